// The epidemiologist's commands of the main menu: the chooser's mode and
// prompt, the books it offers, and the report each runs with the key chosen.

#include "support/app/register_session.h"

#include "app/main_window.h"
#include "dialogs/chooser_dialog.h"
#include "dialogs/period_dialog.h"
#include "platform/office/output_folder.h"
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
// instead of 10 shows no rows.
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
};

void PrintTo(const MenuCase& c, std::ostream* out)
{
    *out << c.item;
}

const MenuCase kItems[] = {
    {"N96", 96, "Контингент учета", Offers::Contingents, "Выявление1", "B9", "109 - беременные"},
    {"N106", 96, "Контингент учета", Offers::Contingents, "Заражение1", "B9", "201 - половой путь"},
    {"N107", 107, "Мониторинг состояния", Offers::Diseases, "Лист1", "B5", "Антонова"},
};

class EpidemiologistMenu : public apptest::RegisterSession, public testing::WithParamInterface<MenuCase> {
protected:
    void SetUp() override
    {
        RegisterSession::SetUp();
        database->exec(kRegister);
        office::setOutputFolder(folder.filePath("documents"));
        office::setOpener([this](const QString& path) { opened << path; });
        writeSettings("SYSDBA", "");
        ScriptedModals modals;
        modals.answer(apptest::login("SYSDBA"));
        Form1->show();
    }
    void TearDown() override
    {
        office::setOpener(nullptr);
        office::setOutputFolder(QString());
        RegisterSession::TearDown();
    }

    QStringList opened;
};

// The chooser as the command prepared it, answered with key 10 in its
// first box.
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
    modals.answer(chooseTen(seen)).answer(period2024());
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
    Form1->menuItem(GetParam().item)->trigger();
    EXPECT_EQ(modals.shown, QStringList{"Form2"});
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
