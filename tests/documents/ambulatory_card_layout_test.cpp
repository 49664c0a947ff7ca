// The ambulatory card's printable layout, printed to PDF for a card and
// read back as text.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/ambulatory_card_layout.h"
#include "platform/db/query.h"
#include "settings/shared_settings.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

namespace {

// The form is built over the open card and released before the card's data goes. Both tests
// therefore work on the patient the base fixture stores, card number 1, with the disability code
// '2' printed as "2 группа".
class AmbulatoryCardLayoutTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        openCard();
        // The card is opened first, since the form prints whatever patient is current in the data
        // module.
        form_ = std::make_unique<TForm28>();
    }

    void TearDown() override
    {
        // The form goes before the base tears its data down. Left to the destructor of the
        // fixture, it would outlive TearDown.
        form_.reset();
        DocumentsTest::TearDown();
    }

    // The text of the printed pages as laid out, blanks collapsed, one
    // string per page; the titles of a table's columns wrap over lines.
    QStringList printedPages()
    {
        const QString pdf = output.filePath(QStringLiteral("card.pdf"));
        {
            // The inner scope ends the writer before the file is read: QPdfWriter completes the
            // PDF when it is destroyed.
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            form_->print(writer);
        }
        QProcess pdftotext;
        // "-layout" keeps the columns side by side as on paper, and the last "-" sends the text to
        // standard output.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                      QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        // These are EXPECT checks because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        EXPECT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
        // pdftotext ends each page with a form feed, so two pages split into three parts, the last
        // one empty and dropped.
        QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (QString& page : pages)
            page = page.replace(blanks, QStringLiteral(" ")).trimmed();
        return pages;
    }

    std::unique_ptr<TForm28> form_;
};

TEST_F(AmbulatoryCardLayoutTest, PrintsTheCardOfTheCurrentPatientOnTwoPages)
{
    const QStringList pages = printedPages();
    // A wrong page count must stop the test here, as both pages are indexed below.
    ASSERT_EQ(pages.size(), 2);
    for (const char* text : {
             "Министерство здравоохранения и социального развития",
             "ГИБ №1",
             "Форма № 025/у-04",
             "МЕДИЦИНСКАЯ КАРТА АМБУЛАТОРНОГО БОЛЬНОГО № Э-77",
             "1. Страховая медицинская организация СК «Надежда-Мед»",
             "2. Номер страхового полиса ОМС 5401234567890123",
             "3. Код льготы 082",
             "4. СНИЛС 123-456-789 01",
             "5. Фамилия Иванов 6. Имя Иван 7. Отчество Иванович",
             "8. Пол М 9. Дата рождения 01.05.1970",
             "обл. Новосибирская обл. район Центральный",
             "нас. пункт Новосибирск ул. ул. Ленина, 1",
             "11. Поликлиника по м.ж. : ЦРБ",
             "12. Телефон : домашний 222-33-44",
             "паспорт 5004 № 123456 ОВД Центрального р-на",
             "14. Инвалидность: 2 группа",
             "15. Место работы ООО «Ромашка» должность инженер",
             "категория больного работающий -",
         })
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text << "\n" << pages[0].toStdString();
    for (const char* text : {
             "16. ПЕРЕМЕНА АДРЕСА И МЕСТА РАБОТЫ",
             "Новый адрес (новое место работы)",
             "17. ЗАБОЛЕВАНИЯ, ПОДЛЕЖАЩИЕ ДИСПАНСЕРНОМУ НАБЛЮДЕНИЮ",
             "Наименование",
             "МКБ-10",
             "Должность Подпись Врач Должность Подпись",
             "18. ГРУППА КРОВИ, Rh",
             "19. ЛЕКАРСТВЕННАЯ НЕПЕРЕНОСИМОСТЬ:",
             "19.3",
         })
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(text))) << text << "\n" << pages[1].toStdString();
    // The blanks around the number make it stand alone: " 1 " is not found in "16." or "19.3".
    for (int row = 1; row <= 9; ++row)
        EXPECT_TRUE(pages[1].contains(QStringLiteral(" %1 ").arg(row))) << row;
    EXPECT_FALSE(form_->IBQuery1.active()) << "the row is closed after printing";
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(AmbulatoryCardLayoutTest, DisabilityText)
{
    // The code is a QVariant so that a null can be told from "0". Both are expected to give a
    // single blank, not an empty string.
    const struct {
        QVariant code;
        const char* text;
    } cases[] = {{"1", "1 группа"},   {"3", "3 группа"}, {"4", "отказался"}, {"5", "нет"},
                 {"6", "неизвестно"}, {"0", " "},        {QVariant(), " "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A null goes into the statement as a bare word, other codes in quotes: INVALID = null,
        // but INVALID = '3'.
        exec(QStringLiteral("update KARTA set INVALID = %1 where NOM = 1")
                 .arg(c.code.isNull() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(c.code.toString())));
        // The handlers that run around printing are called directly, so the field is checked
        // without producing a PDF. AfterPrint closes every case before the next code is stored.
        form_->QuickRep1BeforePrint();
        EXPECT_EQ(form_->IBQuery1.fieldByName(QStringLiteral("inval")).asString(), QString::fromUtf8(c.text));
        form_->QuickRep1AfterPrint();
    }
}

}  // namespace
