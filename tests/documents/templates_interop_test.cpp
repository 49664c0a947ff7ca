// Every Word template of the card filled by its builder, the table
// document and the examination letter, opened by a real word processor:
// LibreOffice, headless, converts them all to plain text in one run.

#include "documents_fixture.h"
#include "support/office/libreoffice.h"

#include "data/data_module.h"
#include "documents/certificates.h"
#include "documents/consents.h"
#include "documents/epicrises.h"
#include "documents/epid_cards.h"
#include "documents/examination_documents.h"
#include "documents/examination_letter.h"
#include "documents/medical_cards.h"
#include "documents/table_document.h"
#include "platform/db/query.h"
#include "platform/office/word.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <vector>

namespace {

using namespace documents;

// A conversion that takes longer has hung; a loaded machine needs a while
// for some thirty documents.
constexpr int kConversionMs = 300000;

// Ties a template to the deferred call that fills it, so the list can be built first and printed
// later. The name points at a string literal, so nothing owns or frees it, and it holds UTF-8
// bytes that must go through fromUtf8 before they are compared with a file name.
struct Printed {
    const char* templateName;
    std::function<void()> print;
};

class TemplatesInteropTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        // The base class is set up before the skip check because googletest still runs TearDown
        // after a skip in SetUp.
        DocumentsTest::SetUp();
        if (testsupport::soffice().isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        openCard();
        openWith(dm->IBQuery56, "nom", 1);
        dm->IBQuery56.close();
        // A new parameter value counts from the next open, so the query is closed, given n_obsled
        // and opened again.
        dm->IBQuery56.paramByName("n_obsled").setValue(1);
        dm->IBQuery56.open();
    }

    void TearDown() override
    {
        // WordApplication1 outlives the test object. A default-constructed application replaces
        // whatever the printing left in it, before the base class takes its own things down.
        WordApplication1 = office::WordApplication();
        DocumentsTest::TearDown();
    }

    // Nothing is printed here: each entry only carries a closure. The order of the list matters,
    // since the test pairs entry i with the i-th opened file.
    std::vector<Printed> everyDocument()
    {
        // Binds in two steps: the first call takes the builder and its dataset, the second the
        // template name. The dataset is held by reference to the query itself, which must live
        // until print runs; builder and name are copied. The template path is worked out only when
        // print runs.
        const auto word = [this](void (*builder)(const QString&, db::Query&), db::Query& dataset) {
            return [this, builder, &dataset](const char* name) {
                return Printed{name, [=, &dataset] { builder(templatePath(QString::fromUtf8(name)), dataset); }};
            };
        };
        std::vector<Printed> documents = {
            word(TO_WORD_Osmotr, dm->IBQuery29)("Осмотр.dotx"),
            word(TO_WORD_Konsilium, dm->IBQuery44)("Консилиум_ВИЧ.dotx"),
            word(TO_WORD_Konsilium, dm->IBQuery44)("Консилиум_ГЕПАТ.dotx"),
            word(TO_WORD_Konsilium, dm->IBQuery44)("Консилиум_КЭК.dotx"),
            word(TO_WORD_Obsled, dm->IBQuery56)("Обслед.dotx"),
            word(TO_WORD_Epikriz, dm->IBQuery43)("Эпикриз.dotx"),
            word(TO_WORD_EpikrizO, dm->IBQuery43)("ЭпикризО.dotx"),
            word(TO_WORD_SprKons, dm->IBQuery43)("Справка.dotx"),
            word(TO_WORD_Talon, dm->IBQuery43)("Талон.dotx"),
            word(TO_WORD_STAT, dm->IBQuery43)("СтатКарта.dotx"),
            word(TO_WORD_MEDKarta, dm->IBQuery43)("МедКарта.dotx"),
            word(TO_WORD_AmbKarta, dm->IBQuery1)("АмбКарта.dotx"),
            {"МедКарта1.dotx",
             [this] {
                 // This builder also takes a list of visit values, so it does not fit the
                 // signature that word expects. The two entries after it use no template path at
                 // all, and their names serve as labels in failure messages.
                 TO_WORD_MEDKartaREG(templatePath("МедКарта1.dotx"), dm->IBQuery1,
                                     {"02.04.2024", "09:30", "Отделение № 2", "ВИЧ-инфекция", "ВИЧ-инфекция, 4В"});
             }},
            {"Normal.dotx", [] { _Start_Word("№\tФамилия\r"); _End_Word("1\tИванов"); }},
            {"ZAREM", [] { PRINT_OSMOTR(); Zap_Word(); }},
        };
        // These eight forms share one builder and differ only in the template; the next loop does
        // the same for nine more. With the 15 entries above, the list comes to 32 documents.
        for (const char* name : {"Согласие на биопсию печени.dotx", "Согласие на ПВТ.dotx",
                                 "Согласие на проф-ку ВИЧ беременным.dotx", "Согласие на лечение.dotx",
                                 "Согласие_на_обследование.dotx", "Уведомлен_о_рез-те_обслед_ВИЧ.dotx",
                                 "Уведомлен_пац_о_диагнозе_ВИЧ.dotx", "Сертификат_об_отсутствии_ВИЧ.dotx"})
            documents.push_back(word(TO_WORD_Soglas, dm->IBQuery1)(name));
        for (const char* name : {"Карта эпидрасследования.dotx", "Направление_на_клинич_иссл.dotx",
                                 "Направление_на_биохимию.dotx", "Направление_на_ПЦР.dotx",
                                 "Направление_на_ВИЧ_и_гепатиты.dotx", "Направление_на_инфекции.dotx",
                                 "Направление_на_иссл_крови.dotx", "Направление_на_леч.dotx", "Карта_проф_прививок.dotx"})
            documents.push_back(word(TO_WORD_KartaEpid, dm->IBQuery1)(name));
        return documents;
    }

};

// Prints the documents one by one, checks the list against the folder, then converts all the files
// in a single LibreOffice run and reads the texts back.
TEST_F(TemplatesInteropTest, EveryFilledDocumentOpensInLibreOffice)
{
    const std::vector<Printed> documents = everyDocument();
    for (const Printed& d : documents) {
        const qsizetype before = opened.size();
        d.print();
        // Exactly one new file per print keeps opened[i] and documents[i] in step. A miss stops
        // the test, because later failures would name the wrong template.
        ASSERT_EQ(opened.size(), before + 1) << d.templateName;
    }
    // Every template of the program folder is among them.
    const QStringList templates = QDir::current().entryList({"*.dotx"});
    // The check goes one way: a template in the current directory must be in the list, but a list
    // entry such as ZAREM needs no file of that name. The test therefore has to run with the
    // program folder as its current directory.
    for (const QString& name : templates)
        if (name != "Рецепт1.dotx")
            EXPECT_TRUE(std::any_of(documents.begin(), documents.end(),
                                    [&](const Printed& d) { return name == QString::fromUtf8(d.templateName); }))
                << name.toStdString();

    // The texts and the LibreOffice profile both go under the test's output folder. A profile of
    // its own keeps the run apart from a LibreOffice the user may have open.
    const QString folder = output.filePath("txt");
    const testsupport::Conversion run = testsupport::convertWithLibreOffice(
        opened, "txt:Text (encoded):UTF8", folder, output.filePath("lo-profile"), kConversionMs);
    // Checked before the exit code, which means nothing for a run that did not end. The message
    // gives the limit as 300000 / 1000 = 300 s.
    ASSERT_TRUE(run.ended) << "LibreOffice did not convert in " << kConversionMs / 1000 << " s";
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    for (qsizetype i = 0; i < opened.size(); ++i) {
        // LibreOffice names the result after the source with a new extension. completeBaseName
        // drops only the last suffix, so a name with inner dots still matches: "a.b.docx" gives
        // "a.b.txt".
        QFile text(QDir(folder).filePath(QFileInfo(opened[i]).completeBaseName() + ".txt"));
        ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << opened[i].toStdString();
        const QString content = QString::fromUtf8(text.readAll());
        // The surname shows that data reached the document, and the empty placeholder list that no
        // field was left unfilled. Both are EXPECT, so one run reports every faulty document.
        EXPECT_TRUE(content.contains("Иванов")) << documents[size_t(i)].templateName;
        EXPECT_EQ(placeholdersIn(content), QStringList()) << documents[size_t(i)].templateName;
    }
}

}  // namespace
