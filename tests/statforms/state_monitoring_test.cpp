// The monitoring of state, read back from the workbook it shows.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "settings/shared_settings.h"
#include "statforms/state_monitoring.h"

namespace reports_test {
namespace {

// Disease 1 in 2024:
//  Антонов: an older record of another stage than his one of the period;
//  Белова: two records of the period of different stages, an older one of
//    the first stage, one without a condition, and one of disease 2 of yet
//    another stage;
//  Васильев: records of disease 2 only;
//  Дмитриев: an older record of his period record's stage but another code.
const char* const kCourses = R"sql(
insert into SP_ZABOL (N_ZAB, NAME) values (1, 'ВИЧ-инфекция');
insert into SP_ZABOL (N_ZAB, NAME) values (2, 'Гепатит C');
insert into SP_STADIA (N_STA, NAME) values (1, '3');
insert into SP_STADIA (N_STA, NAME) values (2, '4А');
insert into SP_STADIA (N_STA, NAME) values (3, '4Б');
insert into SP_SOST (N_SOS, NAME) values (1, 'удовлетворительное');
insert into SP_SOST (N_SOS, NAME) values (2, 'средней тяжести');
insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный');
insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Сидорова', 'Анна', 'Петровна');
insert into KARTA (NOM, FAM, IMJA, OTCH, POL, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, VR_EPID)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '0', 1, 'Самара', 'ул. Ленина, 1', 1);
insert into KARTA (NOM, FAM, IMJA, POL, VOZR, PR_LIVE) values (2, 'Белова', 'Анна', 'Ж', '1990-05-01', '3');
insert into KARTA (NOM, FAM, POL) values (3, 'Васильев', 'М');
insert into KARTA (NOM, FAM, POL, PR_LIVE) values (4, 'Дмитриев', 'М', '7');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (1, 1, 1, 1, 1, '2023-05-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (2, 1, 1, 2, 1, '2024-03-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (3, 2, 1, 1, 1, '2024-02-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (4, 2, 1, 2, 2, '2024-05-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (5, 2, 1, 1, 1, '2022-01-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (6, 2, 1, 3, null, '2021-01-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (7, 2, 2, 3, 1, '2024-06-01', 'B18.2');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (8, 3, 2, 1, 1, '2023-01-01', 'B18.2');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (9, 3, 2, 2, 1, '2024-04-01', 'B18.2');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (10, 4, 1, 1, 1, '2024-04-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (11, 4, 1, 1, 1, '2020-04-01', 'B20.0');
)sql";

class StateMonitoring : public ReportTest {
protected:
    // The base set-up comes first, then the courses, so each test starts from the same eleven
    // records.
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kCourses);
        // The report call receives only the disease number; the first test expects this name in
        // the sheet's second row.
        ChooserText = QStringLiteral("ВИЧ-инфекция");
    }
};

// A record is expected when its stage or code differs from that of some period record of the same
// patient and disease. Антонов's 2023 record differs from his 2024 one and is listed, but the 2024
// one has no other period record to differ from. Белова's two period records differ from each
// other, so both appear, and her 2022 record appears once.
TEST_F(StateMonitoring, ListsTheRecordsThatDifferFromARecordOfThePeriodByPatientLatestFirst)
{
    const office::Worksheet& sheet =
        runShown([] { statforms::Monitoring_Sost(QStringLiteral("1")); }, kYearBegin, kYearEnd);
    expectCells(sheet, {{1, 1, "за период с 01.01.2024 по 31.12.2024"}, {2, 1, "ВИЧ-инфекция"}});
    // Белова's age is the whole years since 1 May 1990.
    const QDate today = QDate::currentDate();
    // The age follows the current date and not the period's end, so a fixed number would go stale.
    // On 30 April 2025 this gives 34, on 1 May 2025 it gives 35.
    const QString belova = QString::number(today.year() - 1990 - (today < QDate(today.year(), 5, 1) ? 1 : 0));
    // A patient's number and personal data stand only on the first of their rows. A card without a
    // birth date shows age 0, residence code 7 gives an empty text, and an empty place and address
    // still leave the space that joins them.
    const std::vector<QStringList> rows = {
        {"1", "Антонов", "Борис", "Викторович", "М", "0", "города", "Центральный", "Самара ул. Ленина, 1", "B20", "3",
         "01.05.2023", "удовлетворительное", "Сидорова"},
        {"2", "Белова", "Анна", "", "Ж", belova, "иногородний", "", " ", "B20", "4А", "01.05.2024", "средней тяжести",
         ""},
        {"", "", "", "", "", "", "", "", "", "B20", "3", "01.02.2024", "удовлетворительное", ""},
        {"", "", "", "", "", "", "", "", "", "B20", "3", "01.01.2022", "удовлетворительное", ""},
        {"3", "Дмитриев", "", "", "М", "0", "", "", " ", "B20.0", "3", "01.04.2020", "удовлетворительное", ""},
    };
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rowTexts(sheet, 5 + int(i), 14), rows[i]) << "row " << 5 + i;
    // The five records fill rows 5 to 9, so a wrongly added one, such as Дмитриев's own period
    // record, would push text into row 10.
    EXPECT_TRUE(rowTexts(sheet, 10, 14).join(QString()).isEmpty());
    const office::StyleSheet& styles = shown->styles();
    // Both framed cells are empty, the last doctor and the number on Белова's second row, so the
    // lines must not depend on a cell having text.
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(9, 14)));
    EXPECT_TRUE(styles.hasThinBorders(sheet.formatAt(7, 1)));
    EXPECT_FALSE(styles.hasThinBorders(sheet.formatAt(10, 1)));
    // A finished report ends its transaction, unlike the two early exits in the next test.
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());
}

TEST_F(StateMonitoring, ALeftPeriodOrNoRecordsOpensNoWorkbookAndLeavesTheTransaction)
{
    {
        // The inner block destroys this script of answers before the second one is made.
        gui_test::ScriptedModals modals;
        modals.answer(cancel());
        statforms::Monitoring_Sost(QStringLiteral("1"));
        EXPECT_TRUE(dm->IBTransaction1.inTransaction());
    }
    // Ends the transaction left open by the cancelled run. Otherwise the final check could be met
    // by that one and would say nothing about the second run.
    dm->IBTransaction1.commit();
    // No record of disease 2 lies in 2025.
    gui_test::ScriptedModals modals;
    // Disease 2 does have records in 2023 and 2024, but without one inside the period there is
    // nothing to compare them with.
    modals.answer(period({2025, 1, 1}, {2025, 12, 31}));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    statforms::Monitoring_Sost(QStringLiteral("2"));
    // The whole list is compared, so any further question, such as one about closing Excel, would
    // fail here.
    EXPECT_EQ(messages.texts(), QStringList{"Нет данных."});
    // The list is not cleared between the runs, so this covers the cancelled one as well.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

}  // namespace
}  // namespace reports_test
