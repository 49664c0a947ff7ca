// The epidemiologist's commands of the main menu: the chooser's mode and
// prompt, the books it offers, and the report each runs with the key chosen.

#include "support/app/register_session.h"

#include "app/main_window.h"
#include "dialogs/chooser_dialog.h"
#include "dialogs/period_dialog.h"
#include "platform/office/workbook.h"
#include "platform/ui/date_edit.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QLabel>
#include <memory>

using gui_test::ScriptedMessages;
using gui_test::ScriptedModals;

namespace {

// Contingent and disease 10 have one registration and a change of stage of
// 2024; contingent and disease 1 have none, so a report run with key 1
// instead of 10 shows no rows. The registered patient has no citizenship
// and lives in Russia, was pregnant in 2024, has a contact and a detection
// record.
const char* const kRegister = R"sql(
insert into SP_KONTUCH (N_KU, NAME) values (1, 'Доноры');
insert into SP_KONTUCH (N_KU, NAME) values (10, 'Беременные');
insert into SP_ZABOL (N_ZAB, NAME) values (1, 'Гепатит B');
insert into SP_ZABOL (N_ZAB, NAME) values (10, 'ВИЧ-инфекция');
insert into SP_COD_VYV (N_CVYV, COD, NAME) values (1, '109', 'беременные');
insert into SP_ZARAG (N_ZAR, COD, NAME) values (1, '201', 'половой путь');
insert into SP_STADIA (N_STA, NAME) values (1, '3');
insert into SP_STADIA (N_STA, NAME) values (2, '4А');
insert into SP_SOST (N_SOS, NAME) values (1, 'удовлетворительное');
insert into KARTA (NOM, FAM, POL, VOZR) values (1, 'Антонова', 'Ж', '1990-05-01');
insert into EPID_UCHET (N_EPUCH, NOM, N_KU, DAT_REG_EPID, N_CVYV, N_ZAR) values (1, 1, 10, '2024-03-01', 1, 1);
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (1, 1, 10, 1, 1, '2023-06-01', 'B20');
insert into EPID_RAZ_ZAB (N_ERZ, NOM, N_ZAB, N_STA, N_SOS, DAT_SOST, MKB) values (2, 1, 10, 2, 1, '2024-04-01', 'B20');
insert into SP_GOS (COD_GOS, NAME) values (1, 'Россия');
insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, COD_GOS) values (1, 1, '2', 1);
insert into EPID_BEREM (N_BEREM, NOM, DAT_VYV, SROK_BEREM) values (1, 1, '2024-05-01', 20);
insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'половой');
insert into KARTA (NOM, FAM, IMJA, OTCH) values (2, 'Борисов', 'Олег', 'Ильич');
insert into KONTAKT (N_KNT, NOM, NOM_KONT, N_EPID) values (1, 1, 2, 1);
insert into SP_METVYV (N_MV, NAME) values (1, 'ИФА');
insert into EPID_VYV (N_VYV, NOM, N_MV, RESULT) values (1, 1, 1, '1');
)sql";

enum class Offers { Contingents, Diseases, ContingentsAndDiseases };

struct MenuCase {
    const char* item;
    int mode;
    const char* prompt;
    Offers offers;
    // A cell of the shown workbook that only this report, run with key 10,
    // fills this way.
    const char* sheet;
    const char* address;
    const char* text;
    bool asksPeriod = true;
};

void PrintTo(const MenuCase& c, std::ostream* out)
{
    *out << c.item;
}

const MenuCase kItems[] = {
    {"N96", 96, "Контингент учета", Offers::Contingents, "Выявление1", "B9", "109 - беременные"},
    {"N106", 96, "Контингент учета", Offers::Contingents, "Заражение1", "B9", "201 - половой путь"},
    {"N107", 107, "Мониторинг состояния", Offers::Diseases, "Лист1", "B5", "Антонова"},
    {"N108", 108, "Эпидотчет по гражданству", Offers::Contingents, "Гражданство", "C6", "Россия"},
    {"N109", 109, "Эпидотчет по стране проживания", Offers::Contingents, "Гражданство", "B6", "Россия"},
    {"N113", 113, "Эпидотчет по образованию", Offers::Contingents, "Образование", "H6", "1"},
    {"N114", 114, "Эпидотчет по соц.положению", Offers::Contingents, "Социал_положение", "H6", "1"},
    {"N115", 115, "Эпидотчет по семейному положению", Offers::Contingents, "Семейн_положение", "H6", "1"},
    {"N117", 117, "Эпидотчет по беременным", Offers::Contingents, "Состоящие на учёте", "AB6", "20"},
    {"N118", 118, "Эпидотчет по контактным", Offers::Contingents, "Состоящие на учёте", "AD6", "половой", false},
    {"N120", 120, "Эпидотчет по контингентам учета", Offers::Contingents, "Группы учёта", "G6", "109"},
    {"N121", 121, "Эпидотчет по выявлению", Offers::Contingents, "Группы учёта", "E6", "ИФА"},
    {"N122", 122, "Контингент учёта", Offers::ContingentsAndDiseases, "Состоящие на учёте", "AA6", "01.04.2024"},
};

class EpidemiologistMenu : public apptest::ShownRegister, public testing::WithParamInterface<MenuCase> {
protected:
    EpidemiologistMenu() : ShownRegister(kRegister) {}
};

// The chooser as the command prepared it, answered with key 10 in its
// first box and in the disease box when it shows one.
struct SeenChooser {
    int mode = 0;
    QString prompt;
    QString firstKeyField;
    bool diseaseShown = false;
};

ScriptedModals::Script chooseTen(SeenChooser& seen)
{
    return [&seen](QDialog& dialog) {
        auto& chooser = dynamic_cast<TForm2&>(dialog);
        seen = {MenuMode, chooser.Label2->text(),
                chooser.RxDBLookupCombo1->isHidden() ? QString() : chooser.RxDBLookupCombo1->keyField(),
                !chooser.RxDBLookupCombo3->isHidden()};
        chooser.RxDBLookupCombo1->setKeyValue(10);
        if (!chooser.RxDBLookupCombo3->isHidden())
            chooser.RxDBLookupCombo3->setKeyValue(10);
        chooser.BitBtn1Click();
        return chooser.result();
    };
}

ScriptedModals::Script period2024()
{
    return [](QDialog& dialog) {
        auto& period = dynamic_cast<TForm4&>(dialog);
        period.DateEdit1->setDate(QDate(2024, 1, 1));
        period.DateEdit2->setDate(QDate(2024, 12, 31));
        period.BitBtn1Click();
        return int(QDialog::Accepted);
    };
}

TEST_P(EpidemiologistMenu, ChooseWithTheirModeAndPromptAndRunTheirReportWithTheKey)
{
    const MenuCase& c = GetParam();
    QAction* item = Form1->menuItem(c.item);
    ASSERT_NE(item, nullptr);
    SeenChooser seen;
    ScriptedModals modals;
    modals.answer(chooseTen(seen));
    if (c.asksPeriod)
        modals.answer(period2024());
    ScriptedMessages messages;
    messages.answer(ui::MsgResult::OK);
    item->trigger();

    EXPECT_EQ(seen.mode, c.mode);
    EXPECT_EQ(seen.prompt, c.prompt);
    EXPECT_EQ(seen.firstKeyField, c.offers == Offers::Diseases ? "N_ZAB" : "N_KU");
    EXPECT_EQ(seen.diseaseShown, c.offers == Offers::ContingentsAndDiseases);
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXCEL?"});
    ASSERT_EQ(opened.size(), 1);
    const std::unique_ptr<office::Workbook> shown = office::Workbook::fromTemplate(opened[0]);
    const office::Worksheet* sheet = shown->sheet(c.sheet);
    ASSERT_NE(sheet, nullptr) << c.sheet;
    const office::Area cell = office::areaOrThrow(QString::fromLatin1(c.address));
    EXPECT_EQ(sheet->displayText(cell.top, cell.left).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Menu, EpidemiologistMenu, testing::ValuesIn(kItems),
                         [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.item); });

// Left, the chooser runs nothing, even when an earlier command left a key
// behind; no period is asked, no workbook shown.
TEST_P(EpidemiologistMenu, ALeftChooserRunsNothing)
{
    ChooserResult = QStringLiteral("10");
    ScriptedModals modals;
    modals.answer([](QDialog&) { return int(QDialog::Rejected); });
    ScriptedMessages messages;  // a report run by mistake fails here instead of waiting for an answer
    Form1->menuItem(GetParam().item)->trigger();
    EXPECT_EQ(modals.shown, QStringList{"Form2"});
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
