// Sheet 3 of form 61: the patients by the ICD-10 code of their HIV
// diagnosis, and for some codes by a manifestation (sign 9) of it, on the
// register and diagnosed in the period. The template carries the rows'
// captions; the builder writes columns 5 to 12.

#include "statforms/f61_counts.h"
#include "statforms/f61_form.h"
#include "statforms/statistical_module.h"

#include "reports/report_progress.h"

#include <initializer_list>

namespace statforms {

namespace {

using namespace f61;

constexpr int kProgressMaximum = 50;
constexpr int kFirstColumn = 5;
const QString kTuberculosis = QStringLiteral("туберкулеза");

// The manifestations counted on rows of their own below a B20 code's row,
// in the order of the rows.
struct CodeManifestations {
    const char* code;
    std::initializer_list<const char*> captions;
};

const CodeManifestations kB20Manifestations[] = {
    {"B20.0", {"туберкулеза"}},
    {"B20.1", {"орган. поражений", "пораж. ЦНС"}},
    {"B20.2", {"орган. поражений", "пораж. ЦНС"}},
    {"B20.3", {"прост.герпеса", "орган. поражений", "пораж. ЦНС"}},
    {"B20.4", {"орган. поражений", "пораж. ЦНС"}},
    {"B20.8",
     {"протозойн./паразитар. б-ней", "криптоспоридоза", "криптокок. внелёг./с мес.диареей", "криптокок. менингита",
      "токоплазмоза мозга у пац. старше мес."}},
};

// The last two rows: B23 as a whole and B23.2 with its manifestation.
struct CodeRow {
    const char* code;
    const char* caption;
};
const CodeRow kB23Rows[] = {{"B23", ""}, {"B23.2", "с неуточнен. гемат./иммун. наруш."}};

std::initializer_list<const char*> manifestationsOf(const char* code)
{
    for (const CodeManifestations& entry : kB20Manifestations)
        if (qstrcmp(entry.code, code) == 0)
            return entry.captions;
    return {};
}

void writeRow(const QString& code, const QString& caption)
{
    CurCol = kFirstColumn;
    F61_Otchet3_Stroka(code, caption);
    ++CurRow;
}

void startBlock(int row)
{
    StartRow = row;
    CurRow = row;
}

// A code given with its subgroup ("B20.0") takes the codes starting so; a
// heading ("B20") takes its whole category.
Condition codeMatch(const QString& code)
{
    if (code.contains(QLatin1Char('.')))
        return codeStartingWith(code);
    return categoriesBetween(code, code);
}

// A tuberculosis patient also has a diagnosis of stage 4Б, 4В or 5.
Condition lateStage(const Condition& dates)
{
    return diagnosis(signIn(7, {QStringLiteral("4Б"), QStringLiteral("4В"), QStringLiteral("5")}) && dates);
}

}  // namespace

void F61_Otchet3_Stroka(const QString& code, const QString& caption)
{
    if (code.isEmpty())
        return;
    const Condition row = codeMatch(code) && (caption.isEmpty() ? hasSigns() : signIn(9, {caption}));
    const bool tuberculosis = caption == kTuberculosis;
    const Condition registered = beforeEnd(kDiagnosisRegistered);

    Condition onRegister = diagnosis(row && registered) && notDeadBeforePeriod() && onRegisterInPeriod();
    Condition diagnosedInPeriod = diagnosis(row && inPeriod(kDiagnosed)) && notDeadBeforePeriod();
    if (tuberculosis) {
        onRegister = onRegister && lateStage(registered);
        diagnosedInPeriod = diagnosedInPeriod && lateStage({});
    }
    writeCounts(countByAge(onRegister));
    writeCounts(countByAge(diagnosedInPeriod));
}

void F61_Otchet3()
{
    chooseSheet(QStringLiteral("Отчёт3"));
    reports::showProgress(kProgressMaximum);
    startBlock(12);
    for (const char* code : KodB20) {
        writeRow(QString::fromUtf8(code), QString());
        for (const char* caption : manifestationsOf(code))
            writeRow(QString::fromUtf8(code), QString::fromUtf8(caption));
        reports::stepProgress();
    }
    startBlock(38);
    for (const char* code : KodB21) {
        writeRow(QString::fromUtf8(code), QString());
        reports::stepProgress();
    }
    startBlock(46);
    for (const char* code : KodB22) {
        writeRow(QString::fromUtf8(code), QString());
        reports::stepProgress();
    }
    startBlock(50);
    for (const CodeRow& row : kB23Rows)
        writeRow(QString::fromUtf8(row.code), QString::fromUtf8(row.caption));
    reports::stepProgress();
    leaveSheet();
}

}  // namespace statforms
