// Sheets 5 and 6 of form 61: single counts without age bands. Sheet 5 has
// AIDS, HIV with hepatitis B or C and HIV with sexually transmitted
// infections in column 3; sheet 6 the count up to the period's end in
// column 3 and the count of the period in column 4.

#include "statforms/f61_counts.h"
#include "statforms/f61_form.h"
#include "statforms/statistical_module.h"

#include "reports/report_progress.h"

#include <vector>

namespace statforms {

namespace {

using namespace f61;

constexpr int kProgressMaximum = 50;

const QStringList kHepatitisB{"B16", "B16.0", "B16.1", "B16.2", "B16.9", "B18.0", "B18.1"};
const QStringList kHepatitisC{"B17.1", "B18.2"};

Condition aidsCode()
{
    return categoriesBetween("B20", "B23");
}

Condition aidsSign()
{
    return signIn(10, {QStringLiteral("СПИД")});
}

Condition hepatitisBOrC()
{
    return codeIn(kHepatitisB + kHepatitisC);
}

Condition sexuallyTransmitted()
{
    return categoriesBetween("A50", "A64");
}

Condition onRegister()
{
    return onRegisterInPeriod() && notDeadBeforePeriod();
}

// --- sheet 5

// A row of sheet 5: the diagnosis rows its patients have (each one with at
// least one sign) and what their card meets.
struct SignedRow {
    int row;
    std::vector<Condition> diagnoses;
    Condition card;
};

std::vector<SignedRow> sheet5Rows()
{
    const Condition hivRegistered = hivCode() && beforeEnd(kDiagnosisRegistered);
    // HIV on the register and a sexually transmitted infection of these codes.
    const auto withInfection = [&hivRegistered](const Condition& code) {
        return std::vector<Condition>{hivRegistered, code && onOrBeforeEnd(kDiagnosed)};
    };
    return {
        {3, {aidsCode() && beforeEnd(kDiagnosisRegistered)}, onRegister()},
        {4, {aidsCode() && aidsSign() && onOrBeforeEnd(kDiagnosed) && beforeEnd(kDiagnosisRegistered)}, onRegister()},
        {5, {aidsCode() && aidsSign() && inPeriod(kDiagnosed)}, {}},
        {6, {aidsCode() && aidsSign()}, inPeriod(kDied)},
        {8, {hivRegistered, hepatitisBOrC() && onOrBeforeEnd(kDiagnosed)}, onRegister()},
        {9, {hivRegistered, codeIn(kHepatitisC) && onOrBeforeEnd(kDiagnosed)}, onRegister()},
        {10, {hivRegistered, codeIn({QStringLiteral("B17.1")}) && onOrBeforeEnd(kDiagnosed)}, onRegister()},
        {11, {hivCode(), hepatitisBOrC() && inPeriod(kDiagnosed)}, {}},
        {12, {hivCode(), hepatitisBOrC()}, inPeriod(kDied)},
        {14, withInfection(sexuallyTransmitted()), onRegister()},
        {15, withInfection(categoriesBetween("A50", "A53")), onRegister()},
        {16, withInfection(categoriesBetween("A54", "A54")), onRegister()},
        {17, withInfection(categoriesBetween("A59", "A59")), onRegister()},
        {18, withInfection(categoriesBetween("A55", "A56")), onRegister()},
        {19, withInfection(codeIn({QStringLiteral("A63.0")})), onRegister()},
        {20, withInfection(categoriesBetween("A60", "A63")), onRegister()},
        {21,
         {hivCode() && inPeriod(kDiagnosisRegistered), sexuallyTransmitted() && inPeriod(kDiagnosed)},
         onRegister()},
    };
}

// --- sheet 6

// The conditions on the card and on the rarer diagnoses come first, so that
// the database looks for an HIV diagnosis only where they hold.

// A row of sheet 6: the cumulative count's condition and the period's.
struct PairRow {
    int row;
    Condition upToEnd;
    Condition inPeriod;
};

Condition hiv(const Condition& row = {})
{
    return diagnosis(hivCode() && row);
}

std::vector<PairRow> sheet6Rows()
{
    const Condition diagnosed = hiv(onOrBeforeEnd(kDiagnosed));
    const Condition diagnosedInPeriod = hiv(inPeriod(kDiagnosed));
    const Condition registeredInPeriod = hiv(inPeriod(kDiagnosisRegistered));
    const auto withHepatitis = [](int row, const QStringList& codes) {
        return PairRow{row, diagnosis(codeIn(codes) && onOrBeforeEnd(kDiagnosed)) && hiv(),
                       diagnosis(codeIn(codes) && inPeriod(kDiagnosed)) && hiv()};
    };
    return {
        {3, diagnosed, diagnosedInPeriod},
        {4, notForeign() && diagnosed, notForeign() && diagnosedInPeriod},
        {5, notForeign() && homeRegion() && diagnosed, notForeign() && homeRegion() && diagnosedInPeriod},
        {6, died() && onOrBeforeEnd(kDied) && notForeign() && diagnosed,
         died() && inPeriod(kDied) && notForeign() && hiv()},
        {7, onOrBeforeEnd(kDied) && notForeign() && diedOfHiv() && hiv(),
         inPeriod(kDied) && notForeign() && diedOfHiv() && hiv()},
        {8, registeredInPeriod, registeredInPeriod},
        {9, notForeign() && registeredInPeriod, notForeign() && registeredInPeriod},
        withHepatitis(10, kHepatitisB),
        withHepatitis(11, kHepatitisC),
        {12, diagnosis(hepatitisBOrC()) && hiv(beforeEnd(kDiagnosisRegistered)),
         notRemovedAtEnd() && diagnosis(hepatitisBOrC() && inPeriod(kDiagnosed)) &&
             hiv(beforeEnd(kDiagnosisRegistered))},
    };
}

}  // namespace

void F61_Otchet5()
{
    chooseSheet(QStringLiteral("Отчёт5"));
    reports::showProgress(kProgressMaximum);
    StartRow = 3;
    for (const SignedRow& row : sheet5Rows()) {
        // The coinfection, rarer than HIV, is looked for before it.
        Condition cards = row.card;
        for (auto each = row.diagnoses.rbegin(); each != row.diagnoses.rend(); ++each)
            cards = cards && diagnosis(*each && hasSigns());
        CurRow = row.row;
        CurCol = 3;
        writeCount(countCards(cards));
    }
}

void F61_Otchet6()
{
    chooseSheet(QStringLiteral("Отчёт6"));
    reports::showProgress(kProgressMaximum);
    LastCol = 4;
    StartRow = 3;
    for (const PairRow& row : sheet6Rows()) {
        CurRow = row.row;
        CurCol = 3;
        writeCounts(countTwo(row.upToEnd, row.inPeriod));
    }
}

}  // namespace statforms
