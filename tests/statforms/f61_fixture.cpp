/*
 * Turns a table of patients into insert statements, runs form 61 on them and helps to read the
 * resulting sheets. The books go in at SetUp, before any register, because the diagnoses find
 * their ICD-10 entries by code. run() then seeds the patients, runs the form for the year and
 * hands back the workbook held in `shown`, which the frame check also uses for its styles. The row
 * keys are numbered while the statements are built, and tie signs to their diagnosis and features
 * to their visit.
 */
#include "f61_fixture.h"

#include "platform/office/workbook.h"
#include "statforms/f61_form.h"

namespace f61_test {

namespace {

// Keeps a missing value apart from an empty one: nullptr gives null, "" gives ''. The value is
// quoted as it stands, so the tables of patients must use texts without an apostrophe.
QString text(const char* value)
{
    return value ? QStringLiteral("'%1'").arg(QString::fromUtf8(value)) : QStringLiteral("null");
}

// 0 stands for "no key" and gives null, so no entry of a book may have the key 0.
QString key(int value)
{
    return value ? QString::number(value) : QStringLiteral("null");
}

}  // namespace

// Tests refer to these rows in two ways. Patient::cause and Patient::region are the keys N_PRSM
// and COD_TER, and Sign::kind is N_PRDIAG, so renumbering changes what a patient means. Diagnoses
// go by KOD, which must therefore stay unique here.
const char* const kBooks = R"sql(
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (7, 'Стадия', 1);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (9, 'Проявления', 2);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (10, 'СПИД', 3);
insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (1, 7, '4Б');
insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (2, 7, '4А');
insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (3, 7, '3');
insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (4, 7, '4А');
insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (5, 9, 'туберкулеза');
insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (6, 10, 'СПИД');
insert into SP_PRICH_SMERTI (N_PRSM, NAME, COD) values (1, 'ВИЧ-инфекция', '13');
insert into SP_PRICH_SMERTI (N_PRSM, NAME, COD) values (2, 'туберкулез', '01');
insert into SP_PRICH_SMERTI (N_PRSM, NAME, COD) values (3, 'прочие', '013');
insert into SP_PRICH_SMERTI (N_PRSM, NAME, COD) values (4, 'не установлена', 'н/д');
insert into SP_TER (COD_TER, NAME, NOM) values (1, 'Самарская область', 1);
insert into SP_TER (COD_TER, NAME, NOM) values (2, 'Оренбургская область', 0);
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B20.0', 'с микобактериальной инфекцией');
insert into DIAG7 (NOM7, KOD, NAME) values (3, 'B20.1', 'с бактериальными инфекциями');
insert into DIAG7 (NOM7, KOD, NAME) values (4, 'B20.3', 'с вирусными инфекциями');
insert into DIAG7 (NOM7, KOD, NAME) values (5, 'B20.5', 'с микозами');
insert into DIAG7 (NOM7, KOD, NAME) values (6, 'B20.9', 'с неуточненными болезнями');
insert into DIAG7 (NOM7, KOD, NAME) values (7, 'B20.91', 'уточнение неуточненной');
insert into DIAG7 (NOM7, KOD, NAME) values (8, 'B21.0', 'с саркомой Капоши');
insert into DIAG7 (NOM7, KOD, NAME) values (9, 'B23', 'с другими состояниями');
insert into DIAG7 (NOM7, KOD, NAME) values (10, 'B23.2', 'с гематологическими нарушениями');
insert into DIAG7 (NOM7, KOD, NAME) values (11, 'B24', 'неуточненная');
insert into DIAG7 (NOM7, KOD, NAME) values (12, 'Z21', 'Бессимптомный инфекционный статус');
insert into DIAG7 (NOM7, KOD, NAME) values (13, 'B16', 'Острый гепатит B');
insert into DIAG7 (NOM7, KOD, NAME) values (14, 'B17.1', 'Острый гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (15, 'B18.1', 'Хронический гепатит B');
insert into DIAG7 (NOM7, KOD, NAME) values (16, 'B18.2', 'Хронический гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (17, 'A51', 'Ранний сифилис');
insert into DIAG7 (NOM7, KOD, NAME) values (18, 'A54.9', 'Гонококковая инфекция');
insert into DIAG7 (NOM7, KOD, NAME) values (19, 'A63.0', 'Аногенитальные бородавки');
insert into DIAG7 (NOM7, KOD, NAME) values (20, 'A63.9', 'ИППП неуточненная');
insert into DIAG7 (NOM7, KOD, NAME) values (21, 'A60', 'Аногенитальный герпес');
insert into DIAG7 (NOM7, KOD, NAME) values (22, 'B24.1', 'неуточненная, подрубрика');
insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) values (1, 4, 7);
insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) values (2, 16, 1);
)sql";

QString registerSql(const std::vector<Patient>& patients)
{
    QStringList sql;
    // The keys run on through all the patients and start from 1 at every call. Rows that a test
    // adds by hand need keys well above them, such as 90001.
    int diagnosisKey = 0, signKey = 0, visitKey = 0, featureKey = 0;
    for (const Patient& p : patients) {
        // The first arg() fills both places of %1, so patient 7 is also named 'Пациент 7'. The
        // next one fills %2 to %9 with its eight texts in one step, and the last one is left with
        // %10.
        sql << QStringLiteral("insert into KARTA (NOM, FAM, POL, VOZR, PR_LIVE, DAT_SNYAT_UCH, DATA_SMERTI, "
                              "PRICH_SMERTI, PRIZ_UCH, COD_TER, DAT_POST_UCH) values (%1, 'Пациент %1', %2, %3, %4, "
                              "%5, %6, %7, %8, %9, %10);")
                   .arg(p.nom)
                   .arg(text(p.sex), text(p.birth), text(p.residence), text(p.removed), text(p.died), key(p.cause),
                        text(p.state), key(p.region))
                   .arg(text(p.cardRegistered));
        for (const Diagnosis& d : p.diagnoses) {
            ++diagnosisKey;
            // The inner select must find one entry at most, since several would make the insert
            // fail. A null code, or one the books lack, finds none and leaves NOM7 null.
            sql << QStringLiteral("insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH, DATA_DIAG, N_EPID) "
                                  "values (%1, %2, (select NOM7 from DIAG7 where KOD=%3), %4, %5, %6);")
                       .arg(diagnosisKey)
                       .arg(p.nom)
                       .arg(text(d.code), text(d.registered), text(d.diagnosed), key(d.epid));
            // diagnosisKey still holds the number of the diagnosis just written, which ties the
            // sign to it and not merely to the patient.
            for (const Sign& s : d.signs)
                sql << QStringLiteral("insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) "
                                      "values (%1, %2, %3, %4, %5);")
                           .arg(++signKey)
                           .arg(s.kind)
                           .arg(diagnosisKey)
                           .arg(p.nom)
                           .arg(text(s.result));
        }
        for (const Visit& v : p.visits) {
            ++visitKey;
            sql << QStringLiteral("insert into HIST_BOL (NOM_H, NOM, DATE_POS, N_REG) values (%1, %2, %3, %4);")
                       .arg(visitKey)
                       .arg(p.nom)
                       .arg(text(v.date))
                       .arg(v.regime);
            // The visit's key goes with each feature, so features 2 and 3 on one visit can be told
            // from the same two on separate visits.
            for (const int feature : v.features)
                sql << QStringLiteral("insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (%1, %2, %3, %4);")
                           .arg(++featureKey)
                           .arg(p.nom)
                           .arg(visitKey)
                           .arg(feature);
        }
    }
    // Each statement already ends with its semicolon; the line break only parts them. Without
    // patients the result is an empty string.
    return sql.join(QLatin1Char('\n'));
}

// The base class sets up first, then the books go in, so a derived fixture that overrides this has
// to call it before seeding patients.
void FormTest::SetUp()
{
    ReportTest::SetUp();
    seed(QString::fromUtf8(kBooks));
}

// Adds to what is already seeded and does not replace it. Since registerSql numbers from 1 at
// every call, a test should give all its patients in one call. The reference is to the workbook in
// `shown`, not to a copy.
office::Workbook& FormTest::run(const std::vector<Patient>& patients)
{
    seed(registerSql(patients));
    runShown([] { statforms::Otchet_VICh_F61(); }, reports_test::kYearBegin, reports_test::kYearEnd);
    return *shown;
}

QStringList FormTest::cells(const office::Worksheet& sheet, int row, int first, int last)
{
    // The row is read from column 1 and the columns before `first` are dropped: for 5 to 9, four
    // texts go and five remain.
    return rowTexts(sheet, row, last).mid(first - 1);
}

// The block starts at column 2. Its corners stand for the whole frame, as the cells between them
// are not looked at. The form must have been run before, because the styles come from `shown`.
void FormTest::expectFramed(const office::Worksheet& sheet, int top, int bottom, int last)
{
    const office::StyleSheet& styles = shown->styles();
    for (const auto& [r, c] : {std::pair{top, 2}, {bottom, last}, {top, last}, {bottom, 2}})
        EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(r, c))) << "row " << r << ", column " << c;
    // A frame drawn one row too far down would still pass the corner checks, so the cell under the
    // lower left corner must have no lines; the next check does the same for one column too many.
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(bottom + 1, 2))) << "below the frame";
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(top, last + 1))) << "right of the frame";
}

}  // namespace f61_test
