// The card's print menus and print buttons on the demo register: every
// document they offer, in the clinic's order, comes out as a file that
// opens; the commands that save first print nothing when the save fails.

#include "support/data/data_module_fixture.h"

#include "documents/admission_card_dialog.h"
#include "platform/db/query.h"
#include "platform/office/office_error.h"
#include "platform/office/output_folder.h"
#include "platform/office/word_document.h"
#include "platform/office/word_tables.h"
#include "platform/office/workbook.h"
#include "platform/office/worksheet.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/message_box.h"
#include "register/patient_card.h"
#include "register/patient_list.h"
#include "settings/shared_settings.h"
#include "support/db/refused_changes.h"
#include "support/gui/gui_harness.h"
#include "support/office/libreoffice.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <string_view>
#include <tuple>

using gui_test::RecordedErrors;
using gui_test::ScriptedModals;

namespace {

// The values are zero-based tab positions passed to PageControl1->setCurrentIndex, so moving or
// inserting a tab on the card means changing them here. A stale value still compiles and opens the
// wrong page.
enum Page { Visits = 2, Vaccinations = 4, Lab = 5, Drugs = 7, Epidemiology = 9 };

// This is the default patient of inCard. The committed() queries further down spell out NOM = 1
// themselves, so a new key has to be changed there too.
constexpr qint64 kPatient = 1;  // Соколов Андрей Викторович of the demo register

// The menu's items as "name caption", a submenu's items indented below it.
QStringList menuLines(const QMenu& menu, const QString& indent = QString())
{
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        // Separators are actions as well, so one in the menu would add a line with an empty
        // caption and break the comparison. Nesting shows as two more spaces per level: the
        // consent N6 below MenuItem1 becomes "  N6 ...".
        lines << indent + action->objectName() + QLatin1Char(' ') + action->text();
        if (action->menu())
            lines << menuLines(*action->menu(), indent + QStringLiteral("  "));
    }
    return lines;
}

// Every text of a workbook's sheets, row by row.
QString workbookText(const QString& path)
{
    // The finished file is opened with the same call that opens a template. Nothing is written
    // back, so the produced workbook stays as the command left it.
    const auto book = office::Workbook::fromTemplate(path);
    QStringList texts;
    for (int i = 0; i < book->sheetCount(); ++i) {
        const office::Worksheet& sheet = book->sheetAt(i);
        const std::optional<office::Area> used = sheet.usedArea();
        // Sheets are counted from 0, but the bounds of the used area are inclusive on both ends. A
        // sheet without a used area fails the `used` test before the first pass, so `used->left`
        // in the inner loop is not reached with an empty optional.
        for (int row = used ? used->top : 1; used && row <= used->bottom; ++row) {
            for (int column = used->left; column <= used->right; ++column) {
                // Empty cells are skipped, so the result says nothing about positions. Its first
                // line is the first filled cell, and the heading check of the drug grids relies on
                // that.
                if (const QString text = sheet.displayText(row, column); !text.isEmpty())
                    texts << text;
            }
        }
    }
    return texts.join(QLatin1Char('\n'));
}

// The menu's items that print, submenus walked, in menu order.
QList<QAction*> leafItems(const QMenu& menu)
{
    QList<QAction*> items;
    // A submenu is replaced by its own items and its parent is left out, because the parent only
    // opens the submenu. PopupMenu2 gives 25 items this way and PopupMenu3 gives 8.
    for (QAction* action : menu.actions())
        items << (action->menu() ? leafItems(*action->menu()) : QList<QAction*>{action});
    return items;
}

// Loads the demo data and replaces the two ways a print command reaches the user, the opener and
// the message boxes, with lambdas that record into `opened` and `messages`. A test works the card
// through inCard and judges a command by what was added to these lists.
class CardPrintMenusTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        const QDir demo(QStringLiteral(REGISTER_DEMO_DIR));
        // Only scripts whose names start with a digit run, in name order. That is text order, in
        // which "10" sorts before "2", so the numeric prefixes need equal lengths to run in
        // sequence.
        for (const QString& name : demo.entryList({QStringLiteral("[0-9]*.sql")}, QDir::Files, QDir::Name))
            register_->exec(testsupport::readScriptFile(demo.filePath(name)));
        office::setOutputFolder(output_.path());
        // The lambda holds `this`, so it must not outlive the fixture; TearDown takes it out
        // again.
        office::setOpener([this](const QString& path) { opened << path; });
        // Every message box is answered OK and recorded: the workbooks ask
        // whether to close Excel.
        previousMessages_ = ui::setMessageService([this](const ui::MessageRequest& request) {
            messages << request.text;
            return ui::MsgResult::OK;
        });
        // The forms are globals that the program's own code uses too, so they are created anew for
        // each test, after the data is loaded and the hooks are set.
        Form3 = new TForm3;
        Form7 = new TForm7;
    }

    void TearDown() override
    {
        // SetUp does not create Form9; it exists only when a test has brought up the admission
        // dialog, and deleting a null pointer does nothing. Each pointer is reset so that the next
        // test does not find a dangling form. The forms go before the base class takes down the
        // data module.
        delete Form9;
        Form9 = nullptr;
        delete Form7;
        Form7 = nullptr;
        delete Form3;
        Form3 = nullptr;
        // The recording service captures `this` as well, so the service that was active before
        // SetUp is put back before the fixture dies.
        ui::setMessageService(previousMessages_);
        office::setOpener(nullptr);
        office::setOutputFolder(QString());
        DataModuleTest::TearDown();
    }

    // Opens a demo patient's card as "Исправить" does, works it with
    // `script` while it is shown and closes it; `more` answers the modal
    // windows the script opens, in their order.
    void inCard(const std::function<void(TForm7&)>& script, std::vector<ScriptedModals::Script> more = {},
                qint64 nom = kPatient)
    {
        Form3->IBQuery2.open();
        // The list has to stand on the patient's row before the edit button is pressed. A failed
        // ASSERT leaves only inCard, not the calling test: the script is then not run, and the
        // test goes on with nothing in `opened`.
        ASSERT_TRUE(Form3->IBQuery2.locate("NOM", {nom}));
        ScriptedModals modals;
        // The card is itself the first modal window, so its answer is queued ahead of those in
        // `more`. Capturing `script` by reference is fine because the answer runs before inCard
        // returns.
        modals.answer([&](QDialog& dialog) {
            script(static_cast<TForm7&>(dialog));
            // An ASSERT that fails inside the script returns from the script only, so the card is
            // still closed here and the modal call can end.
            static_cast<TForm7&>(dialog).Button2Click();
            return int(QDialog::Rejected);
        });
        for (ScriptedModals::Script& answer : more)
            modals.answer(std::move(answer));
        // The card opens inside this call, which is why the answers had to be queued before it.
        Form3->BitBtn3Click();
    }

    // The one document a command produced since `before` documents were
    // opened, read back: a Word document's text or a workbook's cell texts.
    // Empty when there is not exactly one, or it does not open.
    QString producedSince(qsizetype before)
    {
        // The caller takes the size of `opened` before its command and passes it in. With 3 paths
        // before, exactly 4 are expected now; none added or two added both fail. ADD_FAILURE is
        // used because a fatal ASSERT cannot stand in a function that returns a value.
        if (opened.size() != before + 1) {
            ADD_FAILURE() << opened.size() - before << " documents produced instead of one";
            return QString();
        }
        const QString path = opened.last();
        if (!QFileInfo(path).isFile()) {
            ADD_FAILURE() << "no file " << path.toStdString();
            return QString();
        }
        try {
            // The extension picks the reader, and a file of any other type is a failure.
            if (path.endsWith(QLatin1String(".docx")))
                return office::WordDocument::fromTemplate(path)->text();
            if (path.endsWith(QLatin1String(".xlsx")))
                return workbookText(path);
        } catch (const office::OfficeError& error) {
            // A file that cannot be read becomes a failure of this one document, so a test that
            // loops over many commands carries on with the next.
            ADD_FAILURE() << path.toStdString() << ": " << error.what();
            return QString();
        }
        ADD_FAILURE() << "not a document: " << path.toStdString();
        return QString();
    }

    void editSurname(const QString& surname)
    {
        // post() puts the new surname in the card's data set but not in the database:
        // updatesPending() is true afterwards and committed() still returns the old value. The
        // save tests start from this state.
        db::Query& patient = dmV->IBQuery1;
        patient.edit();
        patient.fieldByName("FAM").setAsString(surname);
        patient.post();
    }

    // Paths are kept in the order they were opened and are not cleared during a test, so checks
    // count from a size taken earlier, or from 0 for the first document.
    QStringList opened;
    QStringList messages;

private:
    // The folder is removed with the fixture object, after TearDown, so documents can still be
    // read once inCard has returned.
    QTemporaryDir output_;
    ui::MessageService previousMessages_;
};

// The comparison covers names, captions, nesting and order together. A new printing item also
// needs a row in kItemTemplates, or the test that prints everything will fail.
TEST_F(CardPrintMenusTest, MenusHoldTheDocumentsInTheClinicsOrder)
{
    TForm7& card = *Form7;
    EXPECT_EQ(card.RxSpeedButton4->menu(), card.PopupMenu2);
    EXPECT_EQ(menuLines(*card.PopupMenu2), QStringList({"N30 Печать амбулаторной карты",
                                                        "N31 Печать талона амбулаторного пациента",
                                                        "N32 Печать мед.карты",
                                                        "MenuItem1 Согласие пациента",
                                                        "  N6 Согласие на обработку данных",
                                                        "  N7 Согласие на обследование",
                                                        "  N5 Согласие на лечение",
                                                        "  N4 Согласие на проф-ку ВИЧ беременным",
                                                        "  N2 Согласие на биопсию печени",
                                                        "  N3 Согласие на ПВТ",
                                                        "N18 Извещения",
                                                        "  N25 Извещение об инфекционном заб.",
                                                        "  N19 Извещение о ВИЧ-блоте",
                                                        "  N20 Извещении об установлении диагноза ВИЧ",
                                                        "  N21 Извещение о прибытии больного с ВИЧ",
                                                        "  N22 Извещение о снятии лаб. диагноза ВИЧ",
                                                        "N16 Уведомления",
                                                        "  N23 Уведомление о диагнозе",
                                                        "  N17 Уведомление о положит. результате иссл.",
                                                        "N8 Направления",
                                                        "  N9 на клиническое исследование",
                                                        "  N10 на биохимию",
                                                        "  N11 на ПЦР",
                                                        "  N12 на ВИЧ и гепатиты",
                                                        "  N13 на инфекции",
                                                        "  N14 на иссл. крови",
                                                        "  N15 на лечение",
                                                        "  N24 на ВМП",
                                                        "N1 Сертификат"}));
    // These numbers are the groups that MenuAdd takes in the batch panel test: 1 lists the
    // consents and 2 the referrals.
    EXPECT_EQ(card.findChild<QAction*>("MenuItem1")->data().toInt(), 1);
    EXPECT_EQ(card.findChild<QAction*>("N8")->data().toInt(), 2);

    EXPECT_EQ(card.RxSpeedButton3->menu(), card.PopupMenu3);
    EXPECT_TRUE(card.TabSheet14->isAncestorOf(card.RxSpeedButton3));
    EXPECT_EQ(menuLines(*card.PopupMenu3),
              QStringList({"MenuItem2 Эпикриз", "MenuItem3 Справка-консультация", "MenuItem4 Талон",
                           "MenuItem5 Стат.карта выбывшего", "N26 Выписка", "MenuItem6 Мед. карта",
                           "MenuItem7 Температурный лист", "MenuItem8 Трансфузионный лист"}));

    EXPECT_EQ(menuLines(*card.PopupMenu1),
              QStringList({"Exel1 Выгрузка в Excel", "Excel1 Выгрузка всех анализов в Excel"}));
    // The three grids share one popup menu. Qt emits customContextMenuRequested only under the
    // CustomContextMenu policy, so the policy is checked before the signal is emitted by hand.
    // Hiding the menu after each grid makes the next visibility check prove that the next grid
    // opened it.
    for (ui::TDBGridEh* grid : {card.DBGridEh1, card.DBGridEh4, card.DBGridEh11}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_EQ(grid->contextMenuPolicy(), Qt::CustomContextMenu);
        emit grid->customContextMenuRequested(QPoint(1, 1));
        EXPECT_TRUE(card.PopupMenu1->isVisible());
        card.PopupMenu1->hide();
    }
}

// The template each menu item fills, as its documents are named.
const QMap<QString, QString> kItemTemplates = {
    {"N30", "АмбКарта"},
    {"N31", "Талон_амб_пациента"},
    {"N32", "МедКарта1"},
    {"N6", "Согласие_на_обработку_данных"},
    {"N7", "Согласие_на_обследование"},
    {"N5", "Согласие на лечение"},
    {"N4", "Согласие на проф-ку ВИЧ беременным"},
    {"N2", "Согласие на биопсию печени"},
    {"N3", "Согласие на ПВТ"},
    {"N25", "Извещение_5_об_инф_заб-нии"},
    {"N19", "Извещение_1_о_ВИЧ_блоте"},
    {"N20", "Извещение_2_об_установлении_д-за_ВИЧ"},
    {"N21", "Извещение_3_прибытие_больного_с_ВИЧ"},
    {"N22", "Извещение_4_о_снятии_лаб_диагноза_ВИЧ"},
    {"N23", "Уведомлен_пац_о_диагнозе_ВИЧ"},
    {"N17", "Уведомлен_о_рез-те_обслед_ВИЧ"},
    {"N9", "Направление_на_клинич_иссл"},
    {"N10", "Направление_на_биохимию"},
    {"N11", "Направление_на_ПЦР"},
    {"N12", "Направление_на_ВИЧ_и_гепатиты"},
    {"N13", "Направление_на_инфекции"},
    {"N14", "Направление_на_иссл_крови"},
    {"N15", "Направление_на_леч"},
    {"N24", "Направление_на_ВМП"},
    {"N1", "Сертификат_об_отсутствии_ВИЧ"},
    {"MenuItem2", "Эпикриз"},
    {"MenuItem3", "Справка"},
    {"MenuItem4", "Талон"},
    {"MenuItem5", "СтатКарта"},
    {"N26", "ЭпикризО"},
    {"MenuItem6", "МедКарта"},
    {"MenuItem7", "Температурный_лист"},
    {"MenuItem8", "Трансфузии"},
};

// The notice kind each notice item tells its builder.
const QMap<QString, int> kNoticeKinds = {{"N25", 5}, {"N19", 1}, {"N20", 2}, {"N21", 3}, {"N22", 4}};

// Every item and print button, one after another on one card, as a user
// would print the patient's whole file.
TEST_F(CardPrintMenusTest, EveryItemProducesADocumentThatOpens)
{
    // Collects displayed errors over the whole run; the list is compared with an empty one after
    // the card has closed.
    RecordedErrors errors;
    // Runs a command and reads back the one document it produced, from
    // the template `base`.
    const auto produces = [&](const QString& command, const QString& base, const std::function<void()>& run) {
        SCOPED_TRACE(command.toStdString());
        // Both baselines are taken just before the command, so documents and messages left by
        // earlier commands are not counted for this one.
        const qsizetype before = opened.size();
        messages.clear();
        run();
        const QString content = producedSince(before);
        // producedSince has already reported the wrong count. Going on would check a path from
        // another command, or call last() on an empty list.
        if (opened.size() != before + 1)
            return content;
        const QString path = opened.last();
        // The space after the base name is part of the check, since several template names begin
        // with another one: "Талон " does not match a file named after "Талон_амб_пациента", nor
        // does "МедКарта " match "МедКарта1".
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(base + QLatin1Char(' '))) << path.toStdString();
        if (path.endsWith(QLatin1String(".docx")))
            EXPECT_TRUE(content.contains(QStringLiteral("Соколов"))) << content.left(300).toStdString();
        else
            EXPECT_FALSE(content.isEmpty());
        // A workbook asks whether to close Excel; a Word document asks nothing.
        EXPECT_EQ(messages, path.endsWith(QLatin1String(".xlsx")) ? QStringList{"Закрыть EXCEL?"} : QStringList{});
        return content;
    };
    const auto printsFromMenu = [&](const QMenu& menu) {
        for (QAction* item : leafItems(menu)) {
            const QString name = item->objectName();
            // An item missing from the table would otherwise get an empty base name from value()
            // and fail with a less telling message.
            EXPECT_TRUE(kItemTemplates.contains(name)) << name.toStdString();
            // The kind is a global that would carry over from the item before. After N25 it is 5;
            // with the reset, N23 must leave it at 0, which is also what value() returns for items
            // that are not notices.
            IzvKind = 0;
            produces(name, kItemTemplates.value(name), [item] { item->trigger(); });
            EXPECT_EQ(IzvKind, kNoticeKinds.value(name)) << name.toStdString();
        }
    };
    // The admission card's dialog prints from its own button.
    ScriptedModals::Script admission = [](QDialog&) {
        // Form9 is read when the dialog is up, not when this lambda is made, at which point the
        // pointer may still be null.
        gui_test::click(Form9->BitBtn48);
        return int(QDialog::Rejected);
    };

    inCard(
        [&](TForm7& card) {
            printsFromMenu(*card.PopupMenu2);

            // The second menu's button sits on a tab of the card, so the visits page is brought up
            // first, as a user would have to.
            card.PageControl1->setCurrentIndex(Visits);
            printsFromMenu(*card.PopupMenu3);
            card.PageControl3->setCurrentIndex(1);
            produces("BitBtn18", "Осмотр", [&] { gui_test::click(card.BitBtn18); });

            card.PageControl1->setCurrentIndex(Vaccinations);
            produces("Button6", "Вакцинация", [&] { gui_test::click(card.Button6); });
            produces("BitBtn47", "Карта_проф_прививок", [&] { gui_test::click(card.BitBtn47); });

            card.PageControl1->setCurrentIndex(Epidemiology);
            produces("BitBtn1", "Карта эпидрасследования", [&] { gui_test::click(card.BitBtn1); });

            // "Выгрузка в Excel" acts on the grid the menu was opened on:
            // before it was opened on any, on none.
            auto* exel1 = card.findChild<QAction*>("Exel1");
            const qsizetype printed = opened.size();
            // This must stay ahead of the signals emitted below: once a grid has opened the menu,
            // the item has a grid to export and would produce a document.
            exel1->trigger();
            EXPECT_EQ(opened.size(), printed);
            card.PageControl1->setCurrentIndex(Drugs);
            const std::tuple<ui::TDBGridEh*, QWidget*, const char*> drugGrids[] = {
                {card.DBGridEh1, card.TabSheet16, "Рецепты"}, {card.DBGridEh4, card.TabSheet17, "Рекомендации"}};
            // The signal is what ties the shared item to a grid. Without it the second pass would
            // export the first grid again. Both exports carry the same LGOTA file name, so only
            // the heading in the first filled cell tells them apart.
            for (const auto& [grid, page, heading] : drugGrids) {
                card.PageControl4->setCurrentWidget(page);
                emit grid->customContextMenuRequested(QPoint(1, 1));
                const QString table = produces(grid->objectName() + " Exel1", "LGOTA", [&] { exel1->trigger(); });
                EXPECT_TRUE(table.startsWith(QString::fromUtf8(heading))) << table.left(100).toStdString();
                card.PopupMenu1->hide();
            }
            card.PageControl1->setCurrentIndex(Lab);
            // If the row is not found, the script ends here and the lab exports are not tried on
            // some other row.
            ASSERT_TRUE(dmV->IBQuery53.locate("N_LISSL", {1}));
            dmV->LabIs();
            emit card.DBGridEh11->customContextMenuRequested(QPoint(1, 1));
            produces("DBGridEh11 Exel1", "Книга1", [&] { exel1->trigger(); });
            produces("Excel1", "Книга1", [&] { card.findChild<QAction*>("Excel1")->trigger(); });
            card.PopupMenu1->hide();
        },
        {admission});
    EXPECT_EQ(errors.messages, QStringList{});
    const QTemporaryDir converted;
    // When everything prints, the list holds 41 paths: 33 menu items, four buttons and four grid
    // exports. They are checked together at the end instead of starting LibreOffice after each
    // command.
    testsupport::expectEachOpensInLibreOffice(opened, converted.path());
}

// A patient without visits gets the visit's documents with the visit's
// placeholders filled with empty values.
TEST_F(CardPrintMenusTest, TheVisitDocumentsOfAPatientWithoutVisitsComeOutEmpty)
{
    constexpr qint64 kNoVisits = 6;  // Захарова
    // Guards the premise: if the demo data later gives this patient a visit, the test stops here
    // instead of passing for the wrong reason. The 6 in the query has to match kNoVisits.
    ASSERT_EQ(scalar("select count(*) from HIST_BOL where NOM = 6").toLongLong(), 0);
    RecordedErrors errors;
    inCard(
        [&](TForm7& card) {
            card.PageControl1->setCurrentIndex(Visits);
            ASSERT_TRUE(dmV->IBQuery43.isEmpty());
            for (QAction* item : leafItems(*card.PopupMenu3)) {
                SCOPED_TRACE(item->objectName().toStdString());
                const qsizetype before = opened.size();
                item->trigger();
                const QString content = producedSince(before);
                EXPECT_FALSE(content.isEmpty());
                // Matches a leftover placeholder such as "#FAM&": a hash, 1 to 40 characters and
                // an ampersand. Excluding line breaks and further hashes keeps a lone "#" from
                // pairing with an unrelated "&" later in the text.
                EXPECT_FALSE(content.contains(QRegularExpression(QStringLiteral("#[^#&\\n]{1,40}&"))))
                    << content.toStdString();
            }
        },
        {}, kNoVisits);
    EXPECT_EQ(errors.messages, QStringList{});
}

// The discharge extract names the prophylaxis of every vaccination,
// although the vaccination tab, which shows them, was never opened.
TEST_F(CardPrintMenusTest, TheExtractNamesTheProphylaxisOfEachVaccination)
{
    // Declared outside the script so that the text can be checked after the card has closed.
    QString content;
    inCard([&](TForm7& card) {
        card.PageControl1->setCurrentIndex(Visits);
        card.findChild<QAction*>("N26")->trigger();
        content = producedSince(0);
    });
    // The third text ends at the comma, so the dose of that vaccination is left open while the
    // first two must name theirs.
    for (const char* line : {"профилактика инфекции: Вирусный гепатит B, вакцина: Энджерикс B, первая доза",
                             "профилактика инфекции: Вирусный гепатит B, вакцина: Энджерикс B, вторая доза",
                             "профилактика инфекции: Грипп, вакцина: Гриппол плюс, "})
        EXPECT_TRUE(content.contains(QString::fromUtf8(line))) << line << "\n" << content.toStdString();
}

// The consents and the notices to the patient carry the patient's passport
// on their passport line.
TEST_F(CardPrintMenusTest, TheConsentsAndNoticesPrintThePassport)
{
    inCard([&](TForm7& card) {
        for (const char* item : {"N7", "N5", "N4", "N2", "N3", "N23", "N17"}) {
            SCOPED_TRACE(item);
            // Taken anew for each item, because the documents of the earlier items stay in
            // `opened`.
            const qsizetype before = opened.size();
            card.findChild<QAction*>(item)->trigger();
            const QString content = producedSince(before);
            EXPECT_TRUE(content.contains(
                QStringLiteral("паспорт: серия 3605 № 123456, выдан ОУФМС России по Самарской обл., 12.04.2005")))
                << content.toStdString();
        }
    });
}

// The visit coupon has a box beside the list of the visit's aims and one
// beside the list of its results, to mark the code in.
TEST_F(CardPrintMenusTest, TheVisitCouponHasBoxesForTheAimAndTheResult)
{
    QString path;
    inCard([&](TForm7& card) {
        card.PageControl1->setCurrentIndex(Visits);
        card.findChild<QAction*>("MenuItem4")->trigger();
        // value(0) gives an empty string when nothing was opened, where indexing would be invalid;
        // the ASSERT after the card closes then ends the test.
        path = opened.value(0);
    });
    ASSERT_FALSE(path.isEmpty());
    const auto coupon = office::WordDocument::fromTemplate(path);
    const pugi::xml_node items = coupon->table(2);
    QStringList boxed;
    for (int row = 1; row <= office::word::rowCount(items); ++row) {
        const pugi::xml_node value = office::word::cellInRow(items, row, 3);
        // A box is the last cell in the first row of a table nested in the value cell. pugixml
        // returns null nodes for missing children, and their names and attributes read as empty,
        // so rows without a nested table simply fail the condition below.
        const pugi::xml_node box = value.child("w:tbl").child("w:tr").last_child();
        const pugi::xml_node borders = box.child("w:tcPr").child("w:tcBorders");
        // Counts only an empty cell with single lines above and below. An ordinary text cell, or
        // one without these borders, is not a box to write in.
        if (std::string_view(box.name()) == "w:tc" && office::word::cellText(box).isEmpty()
            && std::string_view(borders.child("w:top").attribute("w:val").value()) == "single"
            && std::string_view(borders.child("w:bottom").attribute("w:val").value()) == "single")
            boxed << office::word::cellText(office::word::cellInRow(items, row, 2));
    }
    EXPECT_EQ(boxed, QStringList({"Цель посещения", "Результат обращения"}));
}

// The immunoblot notice shows the number of its official form.
TEST_F(CardPrintMenusTest, TheImmunoblotNoticeShowsItsFormNumber)
{
    inCard([&](TForm7& card) { card.findChild<QAction*>("N19")->trigger(); });
    // The card is already closed here, but the file remains in the output folder until the fixture
    // is destroyed.
    EXPECT_TRUE(producedSince(0).contains(QStringLiteral("Форма № 266/у-88")));
}

// The one-page forms come out of LibreOffice on one A4 page each,
// signatures and stamp included.
TEST_F(CardPrintMenusTest, TheOnePageFormsPrintOnOnePage)
{
    if (testsupport::soffice().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    inCard([&](TForm7& card) {
        for (const char* item : {"N6", "N24"})
            card.findChild<QAction*>(item)->trigger();
        card.PageControl1->setCurrentIndex(Visits);
        card.findChild<QAction*>("MenuItem8")->trigger();
    });
    // Checked before converting, so that a document that was not printed shows up as a wrong count
    // and not as a missing PDF.
    ASSERT_EQ(opened.size(), 3);
    const QTemporaryDir converted;
    const testsupport::Conversion run = testsupport::convertWithLibreOffice(
        opened, QStringLiteral("pdf"), converted.path(), converted.filePath(QStringLiteral("lo-profile")), 600000);
    // The exit code is looked at only once the process is known to have ended.
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    for (const QString& file : opened) {
        // completeBaseName drops just the last suffix, so "a.b.docx" leads to "a.b.pdf", the name
        // LibreOffice gives its output.
        const QString pdf = converted.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        EXPECT_EQ(testsupport::pdfPages(pdf), 1) << file.toStdString();
    }
}

TEST_F(CardPrintMenusTest, ACommandThatSavesFirstPrintsNothingWhenTheSaveFails)
{
    // N30 is not listed because it prints without saving, as the test after this one shows.
    const char* const savingFirst[] = {"N31", "N9", "N10", "N11", "N12", "N13", "N14", "N15", "N1"};
    inCard([&](TForm7& card) {
        editSurname("Соколовский");
        // From here on, updates of KARTA fail with this text. The checks look for it in the
        // displayed error, which shows that the failed save, not some other fault, stopped the
        // command.
        testsupport::refuseChanges(dmV->IBDatabase1, dmV->IBTransaction1, "KARTA", "update",
                                   "карта закрыта для изменений");
        std::vector<std::pair<QString, std::function<void()>>> commands;
        for (const char* item : savingFirst) {
            QAction* action = card.findChild<QAction*>(item);
            // The pointer is captured by value, since the loop variable is gone by the time the
            // command runs. Menu items and buttons end up in one list of twelve commands that pass
            // the same checks.
            commands.emplace_back(item, [action] { action->trigger(); });
        }
        for (QPushButton* button : {card.Button6, card.BitBtn47, card.BitBtn1})
            commands.emplace_back(button->objectName(), [button] { gui_test::click(button); });
        for (const auto& [name, run] : commands) {
            SCOPED_TRACE(name.toStdString());
            // A fresh recorder for each command, so the count of one error is this command's own.
            RecordedErrors errors;
            run();
            ASSERT_EQ(errors.messages.size(), 1);
            EXPECT_TRUE(errors.messages.front().contains("карта закрыта для изменений"));
            EXPECT_EQ(opened, QStringList{});
            // The change is kept for the user to save again.
            EXPECT_TRUE(dmV->IBQuery1.updatesPending());
            // The edit surviving is also what the next pass depends on: without a pending change
            // the next command would have nothing to save and nothing to be refused.
            EXPECT_EQ(dmV->IBQuery1.fieldByName("FAM").asString(), "Соколовский");
        }
        card.Button3Click();  // drops the change, so the card closes
    });
    // Read after the card has closed, so closing it must not have stored the dropped surname
    // either.
    EXPECT_EQ(committed("select FAM from KARTA where NOM = 1"), "Соколов");
}

// A document printed without a save shows what the card holds in memory
// and leaves the database as it was; one that saves first stores it.
TEST_F(CardPrintMenusTest, PendingChangesArePrintedAndOnlyTheSavingCommandsStoreThem)
{
    inCard([&](TForm7& card) {
        editSurname("Соколовский");
        card.findChild<QAction*>("N30")->trigger();
        EXPECT_TRUE(producedSince(0).contains("Соколовский"));
        EXPECT_EQ(committed("select FAM from KARTA where NOM = 1"), "Соколов");

        // The first command must leave the surname pending, otherwise this one would have nothing
        // to store. Its document is the second in `opened`, hence producedSince(1).
        card.findChild<QAction*>("N9")->trigger();
        EXPECT_TRUE(producedSince(1).contains("Соколовский"));
        EXPECT_EQ(committed("select FAM from KARTA where NOM = 1"), "Соколовский");
    });
}

TEST_F(CardPrintMenusTest, TheBatchPanelPrintsTheTickedDocumentsOfAGroupInOrder)
{
    TForm7& card = *Form7;
    // The card has not been shown yet, so isVisible() would be false in any case. isVisibleTo asks
    // whether the panel would appear if the card were shown.
    EXPECT_FALSE(card.Panel5->isVisibleTo(&card));
    const auto listed = [&] {
        QStringList captions;
        for (int i = 0; i < card.RxCheckListBox1->count(); ++i)
            captions << card.RxCheckListBox1->item(i)->text();
        return captions;
    };
    card.MenuAdd(2);
    EXPECT_EQ(listed(), QStringList({"на клиническое исследование", "на биохимию", "на ПЦР", "на ВИЧ и гепатиты",
                                     "на инфекции", "на иссл. крови", "на лечение", "на ВМП"}));
    // The second call must replace the list, not add to it: eight referrals are followed by
    // exactly six consents. It also leaves the consents in place for the ticking below.
    card.MenuAdd(1);
    EXPECT_EQ(listed(),
              QStringList({"Согласие на обработку данных", "Согласие на обследование", "Согласие на лечение",
                           "Согласие на проф-ку ВИЧ беременным", "Согласие на биопсию печени", "Согласие на ПВТ"}));

    inCard([&](TForm7& shown) {
        shown.Panel5->show();
        // Row 3 is ticked before row 1 on purpose. The documents must still come out in list
        // order, row 1 first, whatever the order of ticking.
        shown.RxCheckListBox1->item(3)->setCheckState(Qt::Checked);
        shown.RxCheckListBox1->item(1)->setCheckState(Qt::Checked);
        gui_test::click(shown.SpeedButton2);
        EXPECT_FALSE(shown.Panel5->isVisible());
    });
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith("Согласие_на_обследование "));
    EXPECT_TRUE(QFileInfo(opened[1]).fileName().startsWith("Согласие на проф-ку ВИЧ беременным "));

    card.Panel5->show();
    // This button closes the panel without printing, so the count stays at the two documents made
    // before.
    gui_test::click(card.SpeedButton1);
    EXPECT_FALSE(card.Panel5->isVisible());
    EXPECT_EQ(opened.size(), 2);
}

}  // namespace
