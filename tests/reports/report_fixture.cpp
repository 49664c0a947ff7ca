/*
 * Gives report tests a data module, a temporary output folder and the two dialogs that reports
 * reach through global pointers. A test first seeds the register, then runShown queues the answers
 * and calls the report. Instead of opening the finished workbook, the opener records its path in
 * `opened`; shownSheet loads that file into `shown`, and the cell helpers read the sheet from
 * there. The globals and the opener refer to the fixture, so TearDown clears them before the
 * objects behind them disappear.
 */
#include "report_fixture.h"

#include "platform/db/script_runner.h"
#include "platform/db/transaction.h"
#include "platform/office/output_folder.h"
#include "platform/ui/date_edit.h"

namespace reports_test {

const char* const kDrugRegister = R"sql(
insert into SP_LPU (KOD_LPU, NAME) values (1, 'Поликлиника № 1');
insert into SP_LPU (KOD_LPU, NAME) values (2, 'Инфекционная больница');
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into SP_RAION (COD_RAION, NAME) values (2, 'Кировский');
insert into SP_LGOT (N_LGOT, NAME) values (1, 'Инвалиды II группы');
insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (1, 'Федеральная льгота');
insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (2, 'Региональная льгота');
insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (3, 'Отказ от льготы');
insert into SP_KRIT_PAC (N_KRITPAC, NAME) values (1, 'продолжающий лечение');
insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Сергей', 'Николаевич');
insert into SP_PROTIV_POKAZ (N_PPOK, NAME) values (1, 'нет');
insert into SP_PROTIV_POKAZ (N_PPOK, NAME) values (2, 'Лист ожидания');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.3', 'Болезнь, вызванная ВИЧ');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B18.2', 'Хронический вирусный гепатит C');
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'Стадия', 1);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (2, 'Фаза', 2);
insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (3, 'Генотип', 3);
insert into SP_LEC2 (N_LEC2, NAME, NAME_KRAT) values (1, 'Вирид', 'Тенофовир');
insert into SP_LEC2 (N_LEC2, NAME, NAME_KRAT) values (2, 'Эпивир', 'Ламивудин');
insert into SP_LEC_FV (N_LFV, NAME) values (1, 'табл.');
insert into SP_LEC_FU (N_LFU, NAME) values (1, 'упаковка');
insert into SP_LEC_1UP (N_L1UP, NAME) values (1, 'мг');
insert into SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD_TEXT, SUT, MES, KVART, DLIT, CENA)
  values (1, 1, 'Тенофовир табл. 300 мг № 30', 1, 1, 1, 300, '300 мг', 1, 30, 90, '30', 1250);
insert into SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD_TEXT, SUT, MES, KVART, DLIT, CENA)
  values (2, 2, 'Ламивудин табл. 150 мг № 60', 1, 1, 1, 150, '150 мг', 2, 60, 180, '30', 980.5);
insert into SP_FVVOD (N_FVV, N_LEC2, NAME, N_LFV, N_LFU, N_L1UP, KOL_1_UP, SOD_TEXT, SUT, MES, KVART, DLIT, CENA)
  values (3, 1, 'Тенофовир табл. 300 мг № 90', 1, 1, 1, 300, '300 мг', 1, 90, 90, '90', 3600);

insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, KOD_SNILS, SER_POL, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES,
    INVALID, INV_DATA, N_LGOT, PRIZ_UCH, KOD_LPU, COD_VR)
  values (1, 'Антонов', 'Борис', 'Викторович', '1980-03-14', '112-345-678 01', '63', '0', 1, 'Самара', 'ул. Гагарина, 1',
    '2', '2018-05-16', 1, '0', 1, 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, INVALID, PRIZ_UCH, KOD_LPU, COD_VR)
  values (2, 'Ковалев', 'Игорь', 'Петрович', '1969-06-03', '0', 1, 'Самара', 'ул. Школьная, 4', '5', '0', 1, 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, INVALID, PRIZ_UCH, KOD_LPU)
  values (3, 'Ковалев', 'Игорь', 'Петрович', '1974-02-21', '0', 1, 'Самара', 'ул. Полевая, 17', '3', '0', 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, KOD_SNILS, PR_LIVE, COD_RAION, NAS_PUNKT, ADRES, PRIZ_UCH, KOD_LPU, COD_VR)
  values (4, 'Белова', 'Татьяна', 'Николаевна', '1962-01-30', '145-678-912 04', '1', 2, 'Чапаевск', 'ул. Советская, 5',
    '0', 2, 99);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, PR_LIVE, COD_RAION, PRIZ_UCH, KOD_LPU)
  values (5, 'Дмитриев', 'Олег', 'Павлович', '1990-11-05', '0', 1, '3', 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, PR_LIVE, COD_RAION, NAS_PUNKT, PRIZ_UCH, KOD_LPU)
  values (6, 'Егорова', 'Мария', 'Ивановна', '1985-07-22', '1', 2, 'Чапаевск', '0', 2);

insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (1, 1, 1);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (2, 2, 1);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (3, 3, 2);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (4, 4, 2);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (5, 4, 1);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (6, 6, 2);

insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DOPOLN, N_PPOK) values (1, 1, 1, '2015-05-20', 'на фоне АРВТ', 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, DAT_POST_UCH, DAT_UT_DIAG, N_PPOK)
  values (2, 1, 2, '2016-02-10', '2016-03-01', '2024-06-01', 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (3, 2, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (5, 3, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DAT_POST_UCH, N_PPOK) values (4, 5, 2, '2020-01-14', 2);
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 2, 1, 1, '');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 1, 1, 1, '4А');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (3, 3, 2, 1, '1b');

insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT, N_KRITPAC)
  values (1, 1, '0', '2024-02-10', 'Иванова Е. П.', 2, 1, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (1, 1, 1, 2);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (2, 1, 1, 2);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (3, 1, 2, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT)
  values (2, 1, '0', '2023-12-29', 2, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (4, 2, 2, 5);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT) values (3, 2, '0', '2024-03-01', 2, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT) values (4, 3, '0', '2024-03-01', 2, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (10, 3, 1, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (11, 4, 1, 1);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (12, 3, 2, 3);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (13, 4, 3, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, OT_VR, KOD_LPU, N_KATLGOT) values (5, 4, '0', '2024-05-05', '', 1, 2);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (20, 5, 2, 2);

insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (6, 1, '1', '2023-11-20', 1, 1, 1, '2023-12-01', '2024-03-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (30, 6, 1, 3);
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (34, 6, 2, 1);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT, DAT_N, DAT_K)
  values (7, 2, '1', '2023-06-01', 1, 1, '2023-06-01', '2023-12-31');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (31, 7, 1, 3);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT, DAT_N, DAT_K)
  values (8, 3, '1', '2023-11-25', 1, 1, '2023-12-01', '2025-06-30');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (32, 8, 2, 6);
insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, KOD_LPU, N_KATLGOT, N_KRITPAC, DAT_N, DAT_K)
  values (9, 4, '1', '2024-12-20', 1, 1, 1, '2025-01-10', '2025-04-10');
insert into RASHOD (N_RAS, N_RNAKL, N_FVV, KOL_VID_UP) values (33, 9, 2, 4);
)sql";

// The base class comes first, since the dialogs and seeding work on the data module it provides.
void ReportTest::SetUp()
{
    DataModuleTest::SetUp();
    // The folder lies inside the fixture's temporary directory, so written workbooks are removed
    // with it.
    office::setOutputFolder(output.filePath("documents"));
    // Recording the path keeps an outside program from starting and lets a test check how many
    // workbooks were shown. The lambda holds `this`, which is why TearDown must replace it.
    office::setOpener([this](const QString& path) { opened << path; });
    periodDialog = std::make_unique<TForm4>();
    // The global only borrows the dialog; periodDialog keeps ownership. Form2 and chooser share
    // the work in the same way.
    Form4 = periodDialog.get();
    chooser = std::make_unique<TForm2>();
    Form2 = chooser.get();
}

void ReportTest::TearDown()
{
    // Both globals are cleared before their dialogs are destroyed, so neither is left pointing at
    // a freed object.
    Form2 = nullptr;
    Form4 = nullptr;
    chooser.reset();
    periodDialog.reset();
    // This drops the lambda that holds the fixture, so a later test cannot write into a destroyed
    // `opened`.
    office::setOpener(nullptr);
    office::setOutputFolder(QString());
    // Last, in reverse of SetUp: the dialogs are gone before the module is.
    DataModuleTest::TearDown();
}

void ReportTest::seed(const QString& script)
{
    // A separate transaction keeps seeding apart from the transactions the reports use. It needs
    // dm, so a derived SetUp may call seed only after ReportTest::SetUp.
    db::Transaction own("seed", &dm->IBDatabase1);
    db::executeScript(dm->IBDatabase1, own, script);
}

gui_test::ScriptedModals::Script ReportTest::period(const QDate& begin, const QDate& end)
{
    // The dates are copied into the lambda, because it runs only when the dialog opens, after
    // period() has returned.
    return [begin, end](QDialog& dialog) {
        // A cast to a reference throws std::bad_cast if some other dialog turns up, so a wrong
        // order of dialogs shows at once.
        auto& form = dynamic_cast<TForm4&>(dialog);
        form.DateEdit1->setDate(begin);
        form.DateEdit2->setDate(end);
        // The dialog's own OK handler runs, so the dates take the same path as when a user presses
        // the button; returning Accepted alone would skip it.
        form.BitBtn1Click();
        return int(QDialog::Accepted);
    };
}

gui_test::ScriptedModals::Script ReportTest::cancel()
{
    return [](QDialog& dialog) {
        // The dialog is rejected as well as answered with Rejected, so its own result and the
        // scripted one agree.
        dialog.reject();
        return int(QDialog::Rejected);
    };
}

office::Worksheet& ReportTest::runShown(const std::function<void()>& builder, const QDate& begin, const QDate& end)
{
    gui_test::ScriptedModals modals;
    // Both answers are queued before the report starts, since its dialogs appear inside the
    // builder() call.
    modals.answer(period(begin, end));
    gui_test::ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    builder();
    // Exactly one message is accepted, so a report that says "Нет данных." fails here as well as
    // in shownSheet.
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    return shownSheet();
}

office::Worksheet& ReportTest::shownSheet()
{
    // EXPECT is used because ASSERT cannot leave a function that returns a value. `opened` grows
    // during the whole test, so a second report shown in one test makes this check fail.
    EXPECT_EQ(opened.size(), 1) << "workbooks shown: " << opened.join(", ").toStdString();
    // Assigning to `shown` destroys the workbook loaded before, so a sheet reference from an
    // earlier call is no longer valid. The returned reference lives as long as `shown` keeps this
    // workbook.
    shown = office::Workbook::fromTemplate(opened.value(0));
    return shown->sheetAt(0);
}

void ReportTest::expectCells(const office::Worksheet& sheet, const std::vector<Cell>& cells)
{
    // A mismatch does not stop the loop, so one run reports all wrong cells with their positions.
    // Cell texts are UTF-8 bytes and are decoded before comparing.
    for (const Cell& cell : cells)
        EXPECT_EQ(sheet.displayText(cell.row, cell.column), QString::fromUtf8(cell.text))
            << "row " << cell.row << ", column " << cell.column;
}

QStringList ReportTest::rowTexts(const office::Worksheet& sheet, int row, int last)
{
    QStringList texts;
    // Sheet columns count from 1 and the list from 0, so column 23 is found at index 22.
    for (int column = 1; column <= last; ++column)
        texts << sheet.displayText(row, column);
    return texts;
}

int ReportTest::dataRows(const office::Worksheet& sheet)
{
    int rows = 0;
    // Data starts at row 5. A row with nothing but spaces in its first 25 columns counts as empty,
    // and rows after the first such gap are not counted: with rows 5 to 11 filled and row 12 blank
    // the result is 7.
    while (!rowTexts(sheet, 5 + rows).join(QString()).trimmed().isEmpty())
        ++rows;
    return rows;
}

}  // namespace reports_test
