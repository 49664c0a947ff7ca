// The query builder over a real register: assembled queries run in both
// modes, the ".sql" files are written and read byte by byte and run again,
// a text that is not a SELECT or takes a generator value is refused leaving
// the data and the generators as they were, and
// sorting orders generated and hand-written texts.

#include "support/data/data_module_fixture.h"
#include "support/gui/gui_harness.h"

#include "platform/db/query.h"
#include "platform/db/script_runner.h"
#include "platform/office/output_folder.h"
#include "platform/office/workbook.h"
#include "platform/text/cp1251.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/lookup_combo_box.h"
#include "reports/query_builder.h"
#include "reports/query_file.h"
#include "reports/query_run.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Drives the builder form Tzad_krit against a small seeded register and reads the results back
// from its query and grid. A typical test ticks a criterion, sets its panel, closes the panel and
// runs with Button10Click, or loads a text file with N4Click. File dialogs and message boxes are
// answered by scripts, which have to be queued before the call that opens the box, since that call
// does not return until the box is closed. The seeded rows are shared by the tests, so a change to
// SetUp shifts the expected surnames, counts and sheet rows further down.
class QueryBuilderTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        exec("insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Врачев', 'Иван', 'Иванович')");
        exec("insert into KARTA (NOM, FAM, IMJA, POL, VOZR) values (1, 'Белова', 'Анна', 'Ж', '1990-05-01')");
        exec("insert into KARTA (NOM, FAM, IMJA, POL, VOZR) values (2, 'Антонов', 'Петр', 'М', '1950-05-01')");
        // The doubled apostrophe stores О'Нил. The sex is a small "ж" here and a capital "Ж" on
        // card 1, so the sex test meets both spellings.
        exec("insert into KARTA (NOM, FAM, IMJA, POL, VOZR) values (3, 'О''Нил', 'Мэри', 'ж', '2000-05-01')");
        exec("insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B18.2', 'Хронический вирусный гепатит C')");
        // Both %1 markers take the same number, so nom = 2 gives "values (2, 2, 1)": each card
        // gets one diagnosis row, and all three point to the same diagnosis.
        for (int nom = 1; nom <= 3; ++nom)
            exec(QStringLiteral("insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (%1, %1, 1)").arg(nom));
        // Case 1 has a doctor and case 2 has none, while card 3 has no case at all. Results per
        // case can therefore hold Белова and Антонов but not О'Нил.
        exec("insert into HIST_BOL (NOM_H, NOM, DATE_VIP, COD_VR) values (1, 1, '2024-01-20', 1)");
        exec("insert into HIST_BOL (NOM_H, NOM, DATE_VIP) values (2, 2, '2024-03-01')");
        builder = std::make_unique<Tzad_krit>();
        // The form must be on screen, because Qt reports a child as visible only when its parents
        // are, and the tests check DBGridEh1->isVisible().
        builder->show();
    }
    void TearDown() override
    {
        // The form is destroyed here because the member itself would live on until after TearDown,
        // when the base fixture has already been taken down under its queries.
        builder.reset();
        DataModuleTest::TearDown();
    }

    // Ticks a criterion as the user does, which shows its panel.
    void tick(int position, bool on = true)
    {
        builder->RxCheckListBox1->item(position)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    void closePanel(int position)
    {
        // Positions count from 0 but the button names from 1, so position 1 presses ButtonClose2.
        // Closing matters: the tests expect a panel's choice to take effect from then on.
        gui_test::click(builder->findChild<QPushButton*>(QStringLiteral("ButtonClose%1").arg(position + 1)));
    }
    QStringList resultColumn(int column)
    {
        // Columns count from 0. In a generated query 2 is the surname and 3 the first name, while
        // ORDER BY counts the same columns from 1.
        QStringList values;
        for (int row = 0; row < builder->IBQuery1.recordCount(); ++row)
            values << builder->IBQuery1.displayTextAt(row, column);
        return values;
    }
    // The open dialog (or the save dialog) answered with `path`.
    static gui_test::ScriptedModals::Script choose(const QString& path)
    {
        // The path is captured by value, as the script runs later, when the caller's string may be
        // gone. The cast holds only for a QFileDialog, so this script must not be queued for
        // another kind of dialog.
        return [path](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(path);
            return int(QDialog::Accepted);
        };
    }
    static gui_test::ScriptedModals::Script cancel()
    {
        return [](QDialog&) { return int(QDialog::Rejected); };
    }
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        // Opening for writing empties an existing file, and the destructor closes it, so the bytes
        // are on disk when the helper returns. A failed ASSERT leaves this helper but not the test
        // that called it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    gui_test::ScriptedMessages messages;  // a box nobody expected fails the test
    std::unique_ptr<Tzad_krit> builder;
    QTemporaryDir dir;
};

TEST_F(QueryBuilderTest, SexCriterionSelectsPersonsOrCasesAndShowsTheFooter)
{
    tick(1);
    gui_test::chooseItem(builder->ComboBoxSex, 2);  // "жен"
    closePanel(1);
    EXPECT_EQ(builder->ListBox1->item(1)->text(), "жен");
    for (int f = 0; f < reports::kOutputFieldCount; ++f)
        builder->RxCheckListBox2->setChecked(f, true);  // every field prepares

    builder->Button10Click();
    EXPECT_TRUE(builder->DBGridEh1->isVisible());
    // Cards 1 and 3 both match although their letters differ in case, and the rows come sorted by
    // surname.
    EXPECT_EQ(resultColumn(2), QStringList({"Белова", "О'Нил"}));
    EXPECT_EQ(builder->DBGridEh1->footerText(0), "Всего");
    EXPECT_EQ(builder->DBGridEh1->footerText(1), "2");

    // Changing the mode hides the old result, and the fields are ticked once more before the
    // second run. Card 3 has no case, so it cannot appear there.
    builder->RadioButtonCases->setChecked(true);
    EXPECT_FALSE(builder->DBGridEh1->isVisible());
    for (int f = 0; f < reports::kOutputFieldCount; ++f)
        builder->RxCheckListBox2->setChecked(f, true);
    builder->Button10Click();
    EXPECT_EQ(resultColumn(2), QStringList({"Белова"}));  // per case only "Ж"
}

// Works below the panels: the criteria go straight to QueryAssembly, and the test asks whether the
// assembled text opens, not which rows it returns.
TEST_F(QueryBuilderTest, EveryCriterionAndFieldRunsInBothModes)
{
    reports::QueryCriteria c;
    c.period = reports::QueryCriteria::Period{QDate(2024, 1, 1), QDate(2024, 12, 31)};
    c.sex = QStringLiteral("жен");
    c.age = reports::QueryCriteria::Age{30, reports::AgeComparison::Exactly, QDate(2024, 6, 1)};
    c.residence = 0;
    c.category = 1;
    // The trailing apostrophe is deliberate data: a value pasted into the text without quoting it
    // would break the statement.
    c.notWorking = QStringLiteral("пенсионер'");
    c.district = 1;
    c.benefit = reports::QueryCriteria::Benefit{true, {}};
    c.diagnosis = reports::QueryCriteria::Diagnosis{{}, QStringLiteral("B18"), {}};
    c.registerState = 0;
    c.result = 1;
    c.outcome = 1;
    c.doctor = 1;
    c.epidAnamnesis = 1;
    c.socialStatus = 1;
    reports::OutputFields all{};
    all.fill(true);
    for (auto mode : {reports::QueryMode::Persons, reports::QueryMode::Cases}) {
        EXPECT_NO_THROW(reports::openSelect(builder->IBQuery1, builder->readTransaction,
                                            reports::QueryAssembly(mode, c, all).lines()));
        EXPECT_TRUE(builder->IBQuery1.active());
    }
    // The diagnosis is now given by its first member instead of the text "B18", and the age by
    // another comparison, so that other branches of the assembly are run too.
    c.diagnosis = reports::QueryCriteria::Diagnosis{0, {}, {}};
    c.age = reports::QueryCriteria::Age{99, reports::AgeComparison::AtMost, QDate(2024, 6, 1)};
    // The empty braces leave every output field off; a query with no chosen field must open as
    // well.
    EXPECT_NO_THROW(reports::openSelect(builder->IBQuery1, builder->readTransaction,
                                        reports::QueryAssembly(reports::QueryMode::Persons, c, {}).lines()));
}

// Ages in full years at the reference date, the period's "ПО" date: on
// 31.12.2024 Гусев, born 31.12.2009, is 15, and Дятлов, born a day later, 14.
TEST_F(QueryBuilderTest, AgeCriterionComparesFullYears)
{
    exec("insert into KARTA (NOM, FAM, POL, VOZR) values (4, 'Гусев', 'М', '2009-12-31')");
    exec("insert into KARTA (NOM, FAM, POL, VOZR) values (5, 'Дятлов', 'М', '2010-01-01')");
    // The period criterion itself stays unticked; its end date still serves as the reference date
    // for the ages.
    builder->DateEdit4->setDate(QDate(2024, 12, 31));
    struct Case {
        QRadioButton* comparison;
        const char* years;
        QStringList surnames;
    };
    // On 31.12.2024 Антонов is 74, Белова 34, О'Нил 24, Гусев 15 and Дятлов 14. "At least 15"
    // therefore leaves out Дятлов alone, and "at most 14" finds him alone.
    const Case cases[] = {
        {builder->AgeExactly, "15", {"Гусев"}},
        {builder->AgeAtLeast, "15", {"Антонов", "Белова", "Гусев", "О'Нил"}},
        {builder->AgeAtMost, "14", {"Дятлов"}},
        {builder->AgeExactly, "14", {"Дятлов"}},
    };
    for (const Case& c : cases) {
        tick(2);
        c.comparison->setChecked(true);
        builder->EditAge->setText(QString::fromLatin1(c.years));
        closePanel(2);
        builder->Button10Click();
        EXPECT_EQ(resultColumn(2), c.surnames) << c.comparison->text().toStdString() << " " << c.years;
        // Unticked so that the next round's tick is a change again and opens the panel afresh.
        tick(2, false);
    }
}

// Residence and register state are codes kept as texts: a card with an
// empty or a non-numeric code is simply not chosen.
TEST_F(QueryBuilderTest, ResidenceAndRegisterStateCompareTheirCodesAsTexts)
{
    // Card 2 alone holds the code "1" in both columns. Comparing as numbers would make Firebird
    // convert the empty text and the letters of the other cards, which ends in a conversion error
    // instead of a result.
    exec("update KARTA set PR_LIVE='1', PRIZ_UCH='1' where NOM=2");
    exec("update KARTA set PR_LIVE='', PRIZ_UCH='' where NOM=1");
    exec("update KARTA set PR_LIVE='г', PRIZ_UCH='у' where NOM=3");
    struct Case {
        int position;
        QComboBox* box;
    };
    for (const Case& c : {Case{3, builder->ComboBoxLive}, Case{9, builder->ComboBoxState}}) {
        SCOPED_TRACE(c.position);
        tick(c.position);
        gui_test::chooseItem(c.box, 1);  // "области", "выбыл": the code "1"
        closePanel(c.position);
        builder->Button10Click();
        EXPECT_EQ(resultColumn(2), QStringList({"Антонов"}));
        tick(c.position, false);
    }
}

TEST_F(QueryBuilderTest, DoctorKeyFollowsTheLookupWhenThePanelCloses)
{
    builder->RadioButtonCases->setChecked(true);
    tick(12);
    builder->LookupVr->setKeyValue(1);
    closePanel(12);
    builder->Button10Click();
    EXPECT_EQ(resultColumn(2), QStringList({"Белова"}));

    tick(12, false);
    tick(12);
    // A null key means no doctor chosen. Case 2, which has no doctor, must come back along with
    // case 1; a key of 1 kept from the first round would still return Белова alone.
    builder->LookupVr->setKeyValue(QVariant());
    closePanel(12);
    builder->Button10Click();
    EXPECT_EQ(resultColumn(2), QStringList({"Антонов", "Белова"}));  // no stale filter
}

TEST_F(QueryBuilderTest, SavedFileIsCp1251WithCrLfAndRunsAgainWithTheSameRows)
{
    tick(0);
    builder->DateEdit3->setDate(QDate(2024, 1, 1));
    builder->DateEdit4->setDate(QDate(2024, 12, 31));
    closePanel(0);
    builder->Button10Click();
    const QStringList generated = resultColumn(2);
    // Both seeded cases ended within 2024, so both persons are found. The check stops the test
    // early, since comparing two empty results later would prove nothing.
    ASSERT_EQ(generated, QStringList({"Антонов", "Белова"}));
    const QStringList text = builder->queryText();

    const QString path = dir.filePath(QStringLiteral("запрос.sql"));
    // The file exists beforehand, so saving has to replace its contents; appended text would fail
    // the byte comparison.
    writeFile(path, "old contents");
    gui_test::ScriptedModals modals;
    modals.answer(choose(path));
    builder->N3Click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expected;
    // Each line ends in CR LF, the last one included, and reading the file back must not turn that
    // final break into an extra empty line.
    for (const QString& line : text)
        expected += text::toCp1251(line) + "\r\n";
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_EQ(reports::readQueryFile(path), text);

    builder->IBQuery1.close();
    // Another text is put in place first, so the check after loading cannot pass merely because
    // the old query was still there.
    builder->IBQuery1.setSql(QStringLiteral("select 1 from rdb$database"));
    modals.answer(choose(path));
    builder->N4Click();
    EXPECT_EQ(builder->queryText(), text);
    EXPECT_EQ(resultColumn(2), generated);
}

TEST_F(QueryBuilderTest, OneLineFileRunsAndCancelRunsTheCurrentText)
{
    const QString path = dir.filePath(QStringLiteral("karta.sql"));
    writeFile(path, "select * from karta\r\n");
    gui_test::ScriptedModals modals;
    modals.answer(choose(path));
    builder->N4Click();
    EXPECT_EQ(builder->IBQuery1.recordCount(), 3);
    EXPECT_EQ(builder->DBGridEh1->footerText(1), "3");

    // The query is closed first, so finding it active afterwards shows that the cancelled dialog
    // still led to a run of the text already loaded.
    builder->IBQuery1.close();
    modals.answer(cancel());
    builder->N4Click();
    EXPECT_TRUE(builder->IBQuery1.active());
    EXPECT_EQ(builder->IBQuery1.recordCount(), 3);
}

TEST_F(QueryBuilderTest, Utf8FileIsReadAsUtf8)
{
    const QByteArray query = QStringLiteral("select fam from karta\r\nwhere fam = 'Белова'\r\n").toUtf8();
    const QString path = dir.filePath(QStringLiteral("utf8.sql"));
    gui_test::ScriptedModals modals;
    // The same query comes without and with a byte order mark. Without it the reader has to
    // recognise UTF-8 from the bytes; with it the mark must not end up in the first line. A
    // wrongly decoded surname would find no card.
    for (const QByteArray& bytes : {query, "\xEF\xBB\xBF" + query}) {
        writeFile(path, bytes);
        modals.answer(choose(path));
        builder->N4Click();
        EXPECT_EQ(builder->queryText(), QStringList({"select fam from karta", "where fam = 'Белова'"}));
        EXPECT_EQ(resultColumn(0), QStringList({"Белова"}));
    }
}

TEST_F(QueryBuilderTest, FileWithANulByteOrLongerThanAQueryIsRefusedByTheOpenCommand)
{
    builder->IBQuery1.setSql(QStringLiteral("select 1 from rdb$database"));
    const QString path = dir.filePath(QStringLiteral("big.sql"));
    // The length 31 is spelled out because the array would otherwise end at the zero byte, after
    // 19 characters. One character in UTF-16 takes at most 3 bytes in UTF-8, so 30 MiB is the most
    // that 10 Mi characters can need, and the last file is one byte beyond that.
    const struct {
        qint64 size;  // a file of this size, blank but for its start
        QByteArray start;
        const char* reason;
    } files[] = {
        {0, QByteArray("select * from karta\0 where 1=1", 31), "нулевой байт"},
        {10 * 1024 * 1024 + 1, "select * from karta", "длиннее"},  // as many characters
        {30 * 1024 * 1024 + 1, "select * from karta", "длиннее"},  // more bytes than UTF-8 needs
    };
    gui_test::ScriptedModals modals;
    for (const auto& file : files) {
        SCOPED_TRACE(file.reason);
        // Fills up with blanks to the wanted size: 10485761 bytes less the 19 of the start leaves
        // 10485742. A size of 0 gives a negative difference, which max turns into no filling at
        // all.
        writeFile(path, file.start + QByteArray(std::max<qint64>(0, file.size - file.start.size()), ' '));
        modals.answer(choose(path));
        messages.answer(ui::MsgResult::OK);
        builder->findChild<QAction*>(QStringLiteral("N1"))->trigger();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown.front().kind, ui::MsgKind::Error);
        EXPECT_TRUE(messages.texts().first().contains(QString::fromUtf8(file.reason)))
            << messages.texts().first().toStdString();
        // Cleared so that the count of one message holds for the next file too.
        messages.shown.clear();
        EXPECT_EQ(builder->queryText(), QStringList({"select 1 from rdb$database"}));
    }
}

TEST_F(QueryBuilderTest, NonSelectTextIsRefusedAndChangesNothing)
{
    // If a refusal ended the shared transaction, this dataset would not stay open; it is checked
    // after the loop.
    dm->IBQuery4.open();  // a dataset on the shared transaction stays open
    gui_test::ScriptedModals modals;
    for (const char* sql :
         {"delete from karta", "update karta set fam='X'", "execute block as begin delete from karta; end"}) {
        SCOPED_TRACE(sql);
        const QString path = dir.filePath(QStringLiteral("bad.sql"));
        writeFile(path, QByteArray(sql) + "\r\n");
        modals.answer(choose(path));
        messages.answer(ui::MsgResult::OK);
        builder->N4Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.texts().first(), "Выполнять можно только запрос на выборку данных (SELECT).");
        messages.shown.clear();
        EXPECT_FALSE(builder->IBQuery1.active());
    }
    EXPECT_TRUE(dm->IBQuery4.active());
    // One count covers all three texts: a delete that ran would lower it, and the update would
    // turn every surname into X and leave 0.
    EXPECT_EQ(committed("select count(*) from karta where fam<>'X'"), "3");
}

TEST_F(QueryBuilderTest, TextsTakingAGeneratorValueAreRefusedAndTheGeneratorStays)
{
    exec("alter sequence GEN_NOM restart with 100");
    // The procedure and the function hide the generator: a text calling them mentions neither
    // gen_id nor "next value", so the refusal has to look behind the name, and the message must
    // give that name.
    exec("create procedure P_NEXT returns (N bigint) as begin N = gen_id(GEN_NOM, 1); suspend; end");
    exec("create function F_NEXT returns bigint as begin return next value for GEN_NOM; end");
    // Generator changes are not undone by a rollback, so refusal has to come before the run. The
    // first text would set the generator to 100 - 100 = 0. In the one with q'{'}' the literal is a
    // single apostrophe; read as ordinary quotes, it would open a new literal that swallows the
    // gen_id call.
    const struct {
        const char* sql;
        const char* told;  // what the message names
    } refused[] = {
        {"select gen_id(GEN_NOM, -gen_id(GEN_NOM, 0)) from rdb$database", "GEN_ID"},
        {"SELECT Gen_Id(gen_nom, 1) FROM RDB$DATABASE", "GEN_ID"},
        {"select k.fam, (select next value for GEN_NOM from rdb$database) from karta k", "GEN_ID"},
        {"select 1 + gen_id/* comment */(GEN_NOM, 1) from rdb$database", "GEN_ID"},
        {"select Next\r\n-- comment\r\nValue For GEN_NOM from rdb$database", "GEN_ID"},
        {"select q'{'}', gen_id(GEN_NOM, 1) from rdb$database", "GEN_ID"},
        {"select N from P_NEXT", "«P_NEXT»"},
        {"select f_next() from rdb$database", "«F_NEXT»"},
        {"execute block returns (N bigint) as begin N = 1; suspend; end", "SELECT"},
    };
    gui_test::ScriptedModals modals;
    const QString path = dir.filePath(QStringLiteral("gen.sql"));
    for (const auto& text : refused) {
        SCOPED_TRACE(text.sql);
        writeFile(path, QByteArray(text.sql) + "\r\n");
        modals.answer(choose(path));
        messages.answer(ui::MsgResult::OK);
        builder->N4Click();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.texts().first().contains(QString::fromUtf8(text.told))) << messages.texts().first().toStdString();
        messages.shown.clear();
        EXPECT_FALSE(builder->IBQuery1.active());
    }
    // A step of 0 reads the generator without moving it.
    EXPECT_EQ(committed("select gen_id(GEN_NOM, 0) from rdb$database"), "100");

    // The opposite cases: the words stand in literals, comments or a quoted name, so the texts
    // must run, as must a query beginning with WITH. In q'{it's ...}' the inner apostrophe does
    // not end the literal. No message is queued here, so a refusal would show as a failure.
    for (const char* sql : {"select 'gen_id(GEN_NOM, 1)', 'next value for GEN_NOM' from rdb$database",
                            "select 1 /* gen_id(GEN_NOM, 1) */ as \"gen_id\" from rdb$database -- next value for x",
                            "select q'{it's gen_id(GEN_NOM, 1)}' from rdb$database",
                            "with t as (select nom from karta) select count(*) from t"}) {
        SCOPED_TRACE(sql);
        writeFile(path, QByteArray(sql) + "\r\n");
        modals.answer(choose(path));
        builder->N4Click();
        EXPECT_TRUE(builder->IBQuery1.active());
        EXPECT_EQ(builder->IBQuery1.recordCount(), 1);
    }
}

TEST_F(QueryBuilderTest, EngineErrorsOfARunAreToldInRussianWithTheEnginesTextBelow)
{
    // The first text fails on its syntax. The second is a valid SELECT, but locking rows counts as
    // writing, which the read-only transaction rejects.
    const struct {
        const char* sql;
        const char* sentence;
        const char* engine;
    } texts[] = {
        {"select fam frm karta", "База данных не поняла текст запроса", "Token unknown"},
        {"select fam from karta with lock", "Эта работа только читает данные", "read-only transaction"},
    };
    const QString path = dir.filePath(QStringLiteral("wrong.sql"));
    gui_test::ScriptedModals modals;
    for (const auto& text : texts) {
        SCOPED_TRACE(text.sql);
        writeFile(path, QByteArray(text.sql) + "\r\n");
        modals.answer(choose(path));
        messages.answer(ui::MsgResult::OK);
        builder->findChild<QAction*>(QStringLiteral("N4"))->trigger();
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString message = messages.texts().first();
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(text.sentence))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(text.engine))) << message.toStdString();
        messages.shown.clear();
    }
}

TEST_F(QueryBuilderTest, SortingOrdersGeneratedAndHandWrittenTextsByPosition)
{
    builder->Button10Click();
    ASSERT_EQ(resultColumn(2), QStringList({"Антонов", "Белова", "О'Нил"}));
    // Title 3 counts from 0 and becomes ORDER BY 4. Sorting by position avoids having to quote a
    // column's name, such as the hand-written alias with dots and a blank further down.
    gui_test::clickTitle(builder->DBGridEh1, 3);  // "Имя"
    EXPECT_EQ(builder->queryText().last(), " ORDER BY 4");
    EXPECT_EQ(resultColumn(3), QStringList({"Анна", "Мэри", "Петр"}));
    gui_test::clickTitle(builder->DBGridEh1, 3);  // marked upward: descending
    EXPECT_EQ(resultColumn(3), QStringList({"Петр", "Мэри", "Анна"}));

    const QString path = dir.filePath(QStringLiteral("hand.sql"));
    writeFile(path, text::toCp1251(QStringLiteral("select nom, fam as \"Фам. пац.\"\r\nfrom karta\r\n")));
    gui_test::ScriptedModals modals;
    modals.answer(choose(path));
    builder->N4Click();
    gui_test::clickTitle(builder->DBGridEh1, 1);
    // The loaded text had no ORDER BY, so the sort is added as a line of its own and the user's
    // lines stay as they were.
    EXPECT_EQ(builder->queryText(), QStringList({"select nom, fam as \"Фам. пац.\"", "from karta", " ORDER BY 2"}));
    EXPECT_EQ(resultColumn(1), QStringList({"Антонов", "Белова", "О'Нил"}));
}

// A result longer than a screen: the grid shows its first rows at once and
// the rest arrives; sorting runs it again the same way, and the export,
// asked for before the rest has arrived, writes every row and every note.
TEST_F(QueryBuilderTest, ALargeResultShowsItsFirstRowsAtOnceAndExportsEveryRow)
{
    // Adds cards 10 to 1009, a thousand, which makes 1003 with the seeded three. Notes go to 250,
    // 500, 750 and 1000 only. SET TERM is needed because the block itself contains semicolons.
    db::executeScript(dm->IBDatabase1, dm->IBTransaction1,
                      "SET TERM ^ ;\n"
                      "EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < 1010) DO BEGIN\n"
                      "INSERT INTO KARTA (NOM, FAM, PRIMEC) VALUES (:I, 'Карта' || :I,"
                      " IIF(MOD(:I, 250) = 0, 'Примечание ' || :I, NULL)); I = I + 1; END END^\n"
                      "SET TERM ; ^\n");
    const QString path = dir.filePath(QStringLiteral("notes.sql"));
    writeFile(path, "select NOM, FAM, PRIMEC from karta\r\norder by NOM\r\n");
    gui_test::ScriptedModals modals;
    modals.answer(choose(path));
    builder->N4Click();
    ui::TDBGridEh& grid = *builder->DBGridEh1;
    // Taken straight after opening: some rows are there but not all, and the footer counts those
    // that have arrived.
    const int shown = grid.model()->rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 1003);
    EXPECT_EQ(grid.footerText(1), QString::number(shown));
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "Белова");

    gui_test::clickTitle(builder->DBGridEh1, 0);
    gui_test::clickTitle(builder->DBGridEh1, 0);  // marked upward: descending
    EXPECT_EQ(builder->queryText().last(), " ORDER BY 1 DESC ");
    // The export below is meaningful only while rows are still arriving; with a finished fetch it
    // would not show that the export waits for the rest.
    EXPECT_TRUE(builder->IBQuery1.fetching());
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "1009");

    QTemporaryDir documents;
    QStringList opened;
    office::setOutputFolder(documents.path());
    office::setOpener([&](const QString& file) { opened << file; });
    messages.answer(ui::MsgResult::OK);
    builder->Exel1Click();
    // Both settings outlive this test, and the opener refers to a local list, so they are reset
    // before the checks, one of which can leave the test early.
    office::setOutputFolder(QString());
    office::setOpener(nullptr);
    EXPECT_EQ(messages.texts(), QStringList{"Закрыть EXEL?"});
    ASSERT_EQ(opened.size(), 1);
    const auto book = office::Workbook::fromTemplate(opened.value(0));
    office::Worksheet& sheet = book->activeSheet();
    // Data begin in row 2 in descending order, so down to card 10 row r holds card 1011 - r: row
    // 11 is card 1000 with its note, row 12 card 999 without one, row 1001 card 10. Cards 3, 2 and
    // 1 fill rows 1002 to 1004, and row 1005 must be empty.
    EXPECT_EQ(sheet.displayText(2, 1), "1009");
    EXPECT_EQ(sheet.displayText(11, 3), "Примечание 1000");
    EXPECT_EQ(sheet.displayText(12, 3), "");
    EXPECT_EQ(sheet.displayText(1001, 2), "Карта10");
    EXPECT_EQ(sheet.displayText(1004, 1), "1");
    EXPECT_EQ(sheet.displayText(1005, 1), "");
    // The export has brought in the remaining rows, so the footer now gives the full count.
    EXPECT_EQ(grid.footerText(1), "1003");
}

}  // namespace
