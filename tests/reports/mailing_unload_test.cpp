// The mailing unload: the questions per institution, the files it saves and
// what they hold, read back.

#include "report_fixture.h"

#include "data/data_module.h"
#include "platform/db/transaction.h"
#include "platform/office/office_error.h"
#include "platform/ui/message_box.h"
#include "reports/unloads.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace reports_test {
namespace {

// Institutions by name: "Диспансер" (its one patient left the register),
// "Поликлиника № 1" (Антонов: two diagnoses, two benefit kinds, a sign),
// "ЦРБ: «Северная» / филиал" (Белова, whose register state is not set;
// Ковалев comes from another town) and "Больница" with nobody attached.
const char* const kMailing = R"sql(
insert into SP_LPU (KOD_LPU, NAME) values (1, 'Поликлиника № 1');
insert into SP_LPU (KOD_LPU, NAME) values (2, 'ЦРБ: "Северная" / филиал');
insert into SP_LPU (KOD_LPU, NAME) values (3, 'Больница');
insert into SP_LPU (KOD_LPU, NAME) values (4, 'Диспансер');
insert into SP_FOMS (COD_FOMS, NAME) values (1, 'СМК Надежда');
insert into SP_RAION (COD_RAION, NAME) values (1, 'Ленинский');
insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B18.2', 'Хронический вирусный гепатит C');
insert into DIAG7 (NOM7, KOD, NAME) values (2, 'B20.3', 'Болезнь, вызванная ВИЧ');

insert into KARTA (NOM, FAM, IMJA, OTCH, POL, VOZR, SER_DOK, NOM_DOK, KEM_VID, SER_POL, NOM_POL, COD_FOMS, KOD_SNILS,
    COD_RAION, NAS_PUNKT, ADRES, COD_KAT, PR_LIVE, PRIZ_UCH, INVALID, INV_DATA, KOD_LPU)
  values (1, 'Антонов', 'Борис', 'Викторович', 'М', '1980-03-14', '3605', '123456', 'ОУФМС', '63', '6350001', 1,
    '112-345-678 01', 1, 'Самара', 'ул. Гагарина, 1', 1, '0', '0', '2', '2018-05-16', 1);
insert into KARTA (NOM, FAM, IMJA, OTCH, PR_LIVE, KOD_LPU) values (2, 'Белова', 'Татьяна', 'Николаевна', '1', 2);
insert into KARTA (NOM, FAM, PR_LIVE, PRIZ_UCH, KOD_LPU) values (3, 'Ковалев', '3', '0', 2);
insert into KARTA (NOM, FAM, PR_LIVE, PRIZ_UCH, KOD_LPU) values (4, 'Дмитриев', '0', '1', 4);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (1, 1, 1);
insert into KAT_LGOT (N_KL, NOM, N_KATLGOT) values (2, 1, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG) values (1, 1, 1, '2016-02-10');
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (2, 1, 2);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (3, 2, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (4, 3, 1);
insert into DIAG_PACIEN (NOM_DP, NOM, NOM7) values (5, 4, 1);
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 2, 1, 1, '1b');
insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 1, 1, 1, 'умеренная');
)sql";

// The names the institutions' files get. In the second, the colon, both quotes and the slash of
// the seeded name each become one underscore while the spaces stay, hence the runs of underscore,
// space, underscore.
const QString kClinicFile = "Поликлиника № 1.xlsx";
const QString kBranchFile = "ЦРБ_ _Северная_ _ филиал.xlsx";

// The text of the question for one institution. It has to match the unload's wording exactly,
// because one test also uses it to recognise the moment at which to act.
QString question(const char* institution)
{
    return "Выгружать данные для " + QString::fromUtf8(institution);
}

class MailingUnload : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        seed(kMailing);
        folder = output.filePath("mailing");
        // The unload is given a folder that already exists; this one lies below the fixture's
        // output directory.
        QDir().mkpath(folder);
    }

    QString file(const QString& name) const { return QDir(folder).filePath(name); }
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show
    // up in the comparisons.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    QString folder;
};

TEST_F(MailingUnload, AsksPerInstitutionAndSavesAFileForEachYesThatHasRows)
{
    gui_test::ScriptedMessages messages;
    // Questions and notices take their answers from one queue, in the order they appear, so each
    // notice needs an entry of its own. "Больница" has no patients and is not asked about;
    // "Диспансер" is asked about although its only patient has left the register, and then turns
    // out to have no rows.
    messages
        .answer(ui::MsgResult::Yes)  // Диспансер: nobody registered
        .answer(ui::MsgResult::OK)   // "Нет данных."
        .answer(ui::MsgResult::No)   // Поликлиника № 1
        .answer(ui::MsgResult::Yes)  // ЦРБ
        .answer(ui::MsgResult::OK)   // "Закрыть EXCEL?"
        .answer(ui::MsgResult::OK);  // where the files are
    reports::mailingUnload(folder);
    EXPECT_EQ(messages.texts(),
              QStringList({question("Диспансер"), "Нет данных.", question("Поликлиника № 1"),
                           question("ЦРБ: \"Северная\" / филиал"), "Закрыть EXCEL?",
                           "Файлы для рассылки сохранены в папке " + QDir::toNativeSeparators(folder)}));
    EXPECT_EQ(messages.shown.front().kind, ui::MsgKind::Confirmation);
    EXPECT_EQ(messages.shown.front().buttons, ui::mbYes | ui::mbNo | ui::mbCancel);
    EXPECT_EQ(messages.shown.back().kind, ui::MsgKind::Information);
    // Neither the No for "Поликлиника № 1" nor the Yes without rows for "Диспансер" leaves a file.
    EXPECT_EQ(files(), QStringList{kBranchFile});
    // What the user sees and edits is the saved file itself, not a copy.
    EXPECT_EQ(opened, QStringList{file(kBranchFile)});
    EXPECT_FALSE(dm->IBTransaction1.inTransaction());

    // The cells are read from the file on disk, so the test covers what was saved and not just
    // what was shown.
    const auto book = office::Workbook::fromTemplate(file(kBranchFile));
    const office::Worksheet& sheet = book->sheetAt(0);
    // Only the file name is altered; the sheet keeps the institution's name with its quotes and
    // slash.
    EXPECT_EQ(sheet.displayText(2, 4), "ЦРБ: \"Северная\" / филиал");
    // Index n stands for column n + 1. Entries not set here are empty strings, while some columns
    // hold a single space when there is no value: the benefit kind (1 and 27), the register state
    // (23) and the disability (25) among them.
    QStringList belova(27);
    belova[0] = " ";
    belova[1] = "2";
    belova[2] = "Белова";
    belova[3] = "Татьяна";
    belova[4] = "Николаевна";
    belova[17] = " ";
    belova[18] = "B18.2  Хронический вирусный гепатит C";
    belova[22] = " ";
    belova[24] = " ";
    belova[26] = " ";
    EXPECT_EQ(rowTexts(sheet, 6, 27), belova);
    EXPECT_EQ(sheet.displayText(6, 38), "ЦРБ: \"Северная\" / филиал");
    // Ковалев belongs to the same institution but comes from another town, so no second row
    // follows.
    EXPECT_EQ(rowTexts(sheet, 7, 38).join(QString()), "");
    // Readable by its owner only: passports, SNILS and diagnoses.
    struct stat st {};
    // An assertion rather than an expectation: if stat fails, st holds nothing worth comparing.
    ASSERT_EQ(stat(QFile::encodeName(file(kBranchFile)).constData(), &st), 0);
    // The mask drops the file type bits, which st_mode carries besides the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(MailingUnload, OneRowPerDiagnosisBenefitKindAndSignReplacingAnEarlierFile)
{
    QFile earlier(file(kClinicFile));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier unload");
    earlier.close();
    gui_test::ScriptedMessages messages;
    // The answers are No for "Диспансер", Yes for "Поликлиника № 1", OK to the closing question,
    // No for "ЦРБ" and OK to the final notice.
    messages.answer(ui::MsgResult::No)
        .answer(ui::MsgResult::Yes)
        .answer(ui::MsgResult::OK)
        .answer(ui::MsgResult::No)
        .answer(ui::MsgResult::OK);
    reports::mailingUnload(folder);
    // Five messages in all, so the existing file is replaced without a question about it.
    ASSERT_EQ(messages.texts().size(), 5);

    const auto book = office::Workbook::fromTemplate(file(kClinicFile));
    const office::Worksheet& sheet = book->sheetAt(0);
    QStringList rows;
    // Two diagnoses times two benefit kinds give four rows, 6 to 9. The two signs of the hepatitis
    // do not multiply them: they fill columns 20 and 22 of the same row. The rows are sorted
    // before the comparison, so their order in the sheet is not tested.
    for (int row = 6; row <= 9; ++row)
        rows << QStringList{sheet.displayText(row, 1), sheet.displayText(row, 19), sheet.displayText(row, 20),
                            sheet.displayText(row, 22), sheet.displayText(row, 27)}
                    .join('|');
    rows.sort();
    // Hepatitis C's genotype and activity, and HIV without signs, each for
    // the federal and the regional benefit.
    EXPECT_EQ(rows, QStringList({"рег|B18.2  Хронический вирусный гепатит C|1b|умеренная|рег",
                                 "рег|B20.3  Болезнь, вызванная ВИЧ|||рег",
                                 "фед|B18.2  Хронический вирусный гепатит C|1b|умеренная|фед",
                                 "фед|B20.3  Болезнь, вызванная ВИЧ|||фед"}));
    EXPECT_EQ(rowTexts(sheet, 10, 38).join(QString()), "");
    // The personal columns are the same in each of the four rows, so row 6 will do whichever
    // combination it holds.
    EXPECT_EQ(
        rowTexts(sheet, 6, 18).mid(1),
        QStringList({"1", "Антонов", "Борис", "Викторович", "М", "14.03.1980", "3605", "123456", "ОУФМС", "63",
                     "6350001", "СМК Надежда", "112-345-678 01", "Ленинский", "Самара", "ул. Гагарина, 1", "раб"}));
    EXPECT_EQ(rowTexts(sheet, 6, 26).mid(22), QStringList({"состоит на учете", "", "2 группа", "16.05.2018"}));
}

// The disability is a code kept as text: an empty or unknown one is a blank.
TEST_F(MailingUnload, AnEmptyOrUnknownDisabilityCodeIsABlank)
{
    // The second pass saves over the first one's file, and the code is changed in the card each
    // time before the unload runs.
    for (const char* code : {"", "н"}) {
        SCOPED_TRACE(code);
        seed(QStringLiteral("update KARTA set INVALID='%1' where NOM=1;").arg(QString::fromUtf8(code)));
        // The fixture's list of opened files would otherwise carry over from the first pass.
        opened.clear();
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::No)
            .answer(ui::MsgResult::Yes)
            .answer(ui::MsgResult::OK)
            .answer(ui::MsgResult::No)
            .answer(ui::MsgResult::OK);  // where the files went
        reports::mailingUnload(folder);
        // The third message shows that a workbook was made for "Поликлиника № 1". value gives an
        // empty string if there are fewer messages, so the test fails here instead of reading past
        // the end.
        EXPECT_EQ(messages.texts().value(2), "Закрыть EXCEL?");
        const auto book = office::Workbook::fromTemplate(file(kClinicFile));
        // Only the group turns blank; the date of the disability is still written.
        EXPECT_EQ(rowTexts(book->sheetAt(0), 6, 26).mid(22), QStringList({"состоит на учете", "", " ", "16.05.2018"}));
    }
}

TEST_F(MailingUnload, CancelStopsAtOnceAndKeepsTheTransaction)
{
    gui_test::ScriptedMessages messages;
    // The Cancel answers the second question: "ЦРБ" is not asked about, no closing notice comes,
    // and the transaction stays open, unlike after a run that reaches its end.
    messages.answer(ui::MsgResult::No).answer(ui::MsgResult::Cancel);
    reports::mailingUnload(folder);
    EXPECT_EQ(messages.texts(), QStringList({question("Диспансер"), question("Поликлиника № 1")}));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(dm->IBTransaction1.inTransaction());
}

// Makes every file written meanwhile fail beyond its first bytes.
class FileSizeLimit {
public:
    FileSizeLimit()
    {
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with an error instead, so it has to be ignored before the limit
        // is set.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit small = previous_;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        small.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit goes first, so the signal is still ignored while it
        // is in force.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(MailingUnload, AFailedSaveLeavesTheEarlierFileWhole)
{
    QFile earlier(file(kClinicFile));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // 18 bytes repeated 100 times make 1800, well above the 512 bytes allowed later, so a file cut
    // short or rewritten in part could not pass for the old one. It is written before the limit
    // applies.
    const QByteArray before = QByteArray("an earlier unload ").repeated(100);
    earlier.write(before);
    earlier.close();
    // Declared outside the callback so that the limit outlasts the answer and is still in force
    // when the workbook is saved.
    std::unique_ptr<FileSizeLimit> limit;
    // A service of its own, as the scripted answers cannot act between the question and the save.
    // Questions about other institutions get No, so the first save attempted is the one under the
    // limit.
    const ui::MessageService previous = ui::setMessageService([&](const ui::MessageRequest& request) {
        if (request.text != question("Поликлиника № 1"))
            return ui::MsgResult::No;
        limit = std::make_unique<FileSizeLimit>();  // from here to the save
        return ui::MsgResult::Yes;
    });
    EXPECT_THROW(reports::mailingUnload(folder), office::OfficeError);
    // The limit holds for the whole process, so it is lifted before the checks; the previous
    // service comes back because the callback refers to this test's locals.
    limit.reset();
    ui::setMessageService(previous);
    QFile after(file(kClinicFile));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(files(), QStringList{kClinicFile});  // no temporary left either
    EXPECT_TRUE(opened.isEmpty());
}

TEST(MailingFiles, NamesReplaceWhatAFileNameMayNotHold)
{
    EXPECT_EQ(reports::mailingFileName("Поликлиника № 1"), "Поликлиника № 1.xlsx");
    // Each of the nine characters becomes one underscore, none is dropped.
    EXPECT_EQ(reports::mailingFileName("a/b\\c:d*e?f\"g<h>i|j"), "a_b_c_d_e_f_g_h_i_j.xlsx");
    // Control characters such as the tab are replaced as well. Dots stay, but without the slash
    // they no longer lead to a parent folder.
    EXPECT_EQ(reports::mailingFileName("../x\ty"), ".._x_y.xlsx");
}

TEST(MailingFiles, GoToTheProgramFolderWhenItIsWritableElseToTheDocuments)
{
    QTemporaryDir program;
    EXPECT_EQ(reports::mailingFolder(program.path()), program.path());
    // A folder that does not exist counts as one that cannot be written to.
    EXPECT_EQ(reports::mailingFolder(program.filePath("missing")),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace
}  // namespace reports_test
