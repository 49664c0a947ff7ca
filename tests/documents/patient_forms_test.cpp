// The one-patient Excel forms of the card, filled from their templates and
// read back from the workbooks they show; and the character boxes.

#include "documents_fixture.h"

#include "data/data_module.h"
#include "documents/card_documents.h"
#include "documents/patient_form_cells.h"
#include "platform/db/query.h"
#include "platform/office/excel.h"
#include "platform/office/office_error.h"
#include "platform/office/workbook.h"
#include "platform/office/worksheet.h"
#include "settings/shared_settings.h"
#include "support/gui/gui_harness.h"

#include <QDate>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace documents;
using Builder = void (*)(const QString&, db::Query&);

// A cell and the value read back from it: a QString for a text cell (a
// code or number written as text included), a QDate for a date, nothing
// for an empty cell.
struct Cell {
    int row;
    int column;
    // A default QVariant, written {} in the tables below, demands that the cell be empty; it does
    // not mean that the cell is left unchecked.
    QVariant value;
};

QVariant text(const char* utf8)
{
    return QVariant(QString::fromUtf8(utf8));
}

// A row of character boxes and the characters read back from them, "_"
// for an empty box.
struct Boxes {
    // The box with index i lies in column + i * step. With column 118, step 4 and count 8 the
    // boxes are in columns 118, 122 and so on up to 146. The characters must be exactly count
    // long, padded with "_", because the whole string is compared.
    int row;
    int column;
    int step;
    int count;
    const char* characters;
};

// These dates must agree with the patient's data: kRegistered and kDeregistered repeat
// DAT_POST_UCH and DAT_SNYAT_UCH from kRows, so a change on one side needs the same change on the
// other.
const QDate kBirth(1970, 5, 1);
const QDate kRegistered(2012, 4, 15);
const QDate kDeregistered(2020, 1, 10);
const QDate kHivDiagnosed(2012, 4, 1);
const QDate kHepatitisDiagnosed(2014, 6, 1);

// Numbers that look like numbers, so that a form writing them as numbers
// would lose their zeros; the stage of the HIV diagnosis (sign 7).
const char* const kRows[] = {
    "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (7, 'Стадия по классификации', 7)",
    "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (7, 7, 10, 1, '4Б')",
    "update KARTA set UID = '00077', NOM_DOK = '012345', P_INDEX = '630099', FONE = '2223344', "
    "DAT_POST_UCH = '2012-04-15', DAT_SNYAT_UCH = '2020-01-10' where NOM = 1",
};

// Adds to the documents fixture the rows that these forms need, and a way to build a form and read
// back the saved workbook, so that the tests compare what a user would open and not the builder's
// internal state.
class PatientFormsTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        // The order matters: the base class creates the data module, the extra rows are then
        // stored, and only after that are the card's datasets opened, so that they load the
        // changed patient row.
        DocumentsTest::SetUp();
        for (const char* sql : kRows)
            exec(QString::fromUtf8(sql));
        openCard();
    }

    // Runs a builder on its template and reads back the one workbook it
    // showed, answering "Закрыть EXCEL?".
    office::Workbook& show(Builder builder, const char* templateName)
    {
        // The answer has to be queued before the builder runs, because the question is asked
        // inside that call.
        gui_test::ScriptedMessages messages;
        messages.answer(ui::MsgResult::OK);
        const qsizetype before = opened.size();
        // The builder receives the live patient dataset, so values that setPatient changed without
        // saving reach the form.
        builder(templatePath(QString::fromUtf8(templateName)), dm->IBQuery1);
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Закрыть EXCEL?")});
        // Exactly one workbook must have been recorded. The count is taken relative to the earlier
        // size because several tests build more than one form.
        EXPECT_EQ(opened.size(), before + 1);
        // The fixture owns the workbook, so the returned reference and any worksheet taken from it
        // stay valid only until the next show(), which replaces book_. Finish checking one form
        // before building another.
        book_ = office::Workbook::fromTemplate(opened.back());
        return *book_;
    }

    static void expectCells(office::Worksheet& sheet, const std::vector<Cell>& cells)
    {
        for (const Cell& cell : cells)
            EXPECT_EQ(sheet.value(cell.row, cell.column), cell.value)
                << sheet.name().toStdString() << " " << cell.row << "," << cell.column;
    }

    // Every box holds one character written as text.
    static void expectBoxes(office::Worksheet& sheet, const std::vector<Boxes>& rows)
    {
        for (const Boxes& boxes : rows) {
            QString read;
            for (int i = 0; i < boxes.count; ++i) {
                // A box is read as a raw value first, so that a digit stored as a number fails the
                // next check even though its text would look the same. An invalid value is an
                // empty box and is read as "_".
                const QVariant value = sheet.value(boxes.row, boxes.column + i * boxes.step);
                EXPECT_TRUE(!value.isValid() || value.typeId() == QMetaType::QString) << boxes.row;
                read += value.isValid() ? value.toString() : QStringLiteral("_");
            }
            EXPECT_EQ(read, QString::fromUtf8(boxes.characters)) << sheet.name().toStdString() << " row " << boxes.row;
        }
    }

    // Eight digits without separators, one for each box: 5 March 2024 gives "05032024".
    static QString today() { return QDate::currentDate().toString(QStringLiteral("ddMMyyyy")); }

private:
    std::unique_ptr<office::Workbook> book_;
};

TEST_F(PatientFormsTest, OutpatientCouponFillsBothSidesAndEndsOnTheFront)
{
    office::Workbook& book = show(TO_Excel_TalonAmb, "Талон_амб_пациента.xltx");
    // The builder writes to both sheets, so the active one shows that it went back to the front
    // before saving.
    EXPECT_EQ(book.activeSheet().name(), "Лист1");
    office::Worksheet& front = book.sheetOrThrow(QStringLiteral("Лист1"));
    expectCells(front, {
                           {5, 1, text("ТАЛОН АМБУЛАТОРНОГО ПАЦИЕНТА")},
                           {2, 1, text("ГИБ №1")},
                           {8, 23, text("00077")},
                           {16, 9, text("1")},
                           {14, 20, text("Иванов Иван Иванович")},
                           {18, 19, text("паспорт  5004 №012345")},
                           {20, 13, text("Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1")},
                           {22, 35, text("1")},
                           {26, 36, text("3")},
                           {30, 15, text("2")},
                           {32, 20, text("Петров Петр Сидорович")},
                           {47, 27, text("СК «Надежда-Мед»")},
                           {48, 27, text("ООО «Ромашка»")},
                           {49, 27, text("инженер")},
                       });
    // Boxes keeps only a raw pointer to its characters, so the bytes need a named variable that
    // outlives the expectBoxes call.
    const QByteArray date = today().toUtf8();
    // The underscores assert that the boxes after the value are empty: the 16 digits in row 10
    // leave 9 of 25 boxes blank, and the 14 characters in row 12 leave 6 of 20.
    expectBoxes(front, {
                           {8, 31, 1, 8, date.constData()},
                           {10, 8, 1, 3, "082"},
                           {10, 21, 1, 25, "5401234567890123_________"},
                           {12, 21, 1, 20, "123-456-789 01______"},
                           {16, 18, 1, 8, "01051970"},
                       });
    office::Worksheet& back = book.sheetOrThrow(QStringLiteral("Лист2"));
    // The diagnosis code appears twice on the back, in rows 1 and 19, and its dot takes a box of
    // its own.
    expectBoxes(back, {{1, 6, 1, 5, "B20.3"}, {19, 6, 1, 5, "B20.3"}});
}

TEST_F(PatientFormsTest, OutpatientCouponCodesOfCategoryAndDisability)
{
    // Each row sets five patient fields and names the two codes they must give. The status
    // outweighs the kind of work: kind 1 alone gives "3" but with status 3 gives "6", and kind 2
    // gives "4" but with status 12 gives "8". Disability "1" and "3" are printed as they are, "5"
    // and "0" leave the cell empty, and "2" together with benefit 26 gives "6".
    const struct {
        const char* name;
        QVariant kind, notWorking, status, disability, benefit;
        const char* category;  // (26,36), empty for none
        const char* disabled;  // (30,15)
    } cases[] = {
        {"working", 1, "-", QVariant(), "1", 1, "3", "1"},
        {"not working, group 3", 2, "-", QVariant(), "3", 1, "4", "3"},
        {"pensioner without category, no group", QVariant(), "пенсионер", QVariant(), "5", 1, "5", ""},
        {"working with status 3, benefit 26", 1, "-", 3, "2", 26, "6", "6"},
        {"not working with status 12", 2, "-", 12, "0", QVariant(), "8", ""},
        {"nothing known", QVariant(), "-", QVariant(), QVariant(), QVariant(), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All five fields are written in every pass, nulls included, so nothing from the previous
        // row of the table carries over.
        setPatient("COD_KAT", c.kind);
        setPatient("KAT_NERAB", c.notWorking);
        setPatient("N_SS", c.status);
        setPatient("INVALID", c.disability);
        setPatient("N_LGOT", c.benefit);
        office::Worksheet& front = show(TO_Excel_TalonAmb, "Талон_амб_пациента.xltx").sheetOrThrow("Лист1");
        // An empty string in the table becomes an invalid QVariant, so that the cell must be truly
        // empty and not hold an empty text.
        const auto code = [](const char* value) { return *value ? text(value) : QVariant(); };
        expectCells(front, {{26, 36, code(c.category)}, {30, 15, code(c.disabled)}});
    }
}

TEST_F(PatientFormsTest, OutpatientCouponLeavesWhatIsNotFoundEmpty)
{
    // Each change makes a value missing, blank or unknown. The cells checked below are filled in
    // OutpatientCouponFillsBothSidesAndEndsOnTheFront, so finding them empty here comes from these
    // changes; the patient's name is checked as well, to show that the form was still filled.
    setPatient("N_LGOT", QVariant());
    setPatient("COD_VR", 99);
    setPatient("COD_FOMS", 0);
    setPatient("POL", "");
    setPatient("PR_LIVE", "2");
    // The rows are deleted in the database while the card's datasets are already open, so the
    // blank code boxes on the back also show that the builder does not print diagnoses loaded
    // earlier.
    exec(QStringLiteral("delete from PRIZ_DIAG"));
    exec(QStringLiteral("delete from DIAG_PACIEN"));
    office::Workbook& book = show(TO_Excel_TalonAmb, "Талон_амб_пациента.xltx");
    office::Worksheet& front = book.sheetOrThrow(QStringLiteral("Лист1"));
    expectCells(front, {{16, 9, {}}, {22, 35, {}}, {32, 20, {}}, {47, 27, {}}, {14, 20, text("Иванов Иван Иванович")}});
    expectBoxes(front, {{10, 8, 1, 3, "___"}});
    expectBoxes(book.sheetOrThrow(QStringLiteral("Лист2")), {{1, 6, 1, 5, "_____"}, {19, 6, 1, 5, "_____"}});
}

TEST_F(PatientFormsTest, ConsentWritesColumnFourWithNumbersAsText)
{
    office::Worksheet& sheet = show(TO_Excel_SoglasObr, "Согласие_на_обработку_данных.xltx").activeSheet();
    // Codes and numbers are expected as text: "012345" stored as a number would lose its leading
    // zero. The date of birth in row 9 is the exception and must come back as a real date.
    expectCells(sheet, {
                           {1, 1, text("СОГЛАСИЕ")},
                           {5, 4, text("Иванов")},
                           {6, 4, text("Иван")},
                           {7, 4, text("Иванович")},
                           {8, 4, text("М")},
                           {9, 4, kBirth},
                           {14, 4, text("5004  012345")},
                           {18, 4, text("ОВД Центрального р-на")},
                           {25, 4, text("5401234567890123")},
                           {27, 4, text("Надежда")},
                           {39, 4, text("123-456-789 01")},
                           {44, 4, text("ООО «Ромашка»")},
                           {46, 4, text("инженер")},
                           {51, 4, text("630099")},
                           {53, 4, text("Новосибирская обл.")},
                           {54, 4, text("Центральный р-он")},
                           {55, 4, text("Новосибирск")},
                           {58, 4, text("ул. Ленина, 1")},
                           {67, 4, text("2223344")},
                       });
}

TEST_F(PatientFormsTest, ImmunoblotAndInfectiousDiseaseNotices)
{
    // The two notices divide the address differently. This one joins region and district in one
    // cell and town and street in another, while the infectious disease notice gives region and
    // district separate cells.
    expectCells(show(TO_Excel_Izv_Blot, "Извещение_1_о_ВИЧ_блоте.xltx").activeSheet(),
                {
                    {5, 1, text("ИЗВЕЩЕНИЕ")},
                    {2, 1, text("ГИБ №1")},
                    {13, 7, text("Иванов")},
                    {14, 4, text("Иван")},
                    {14, 28, text("Иванович")},
                    {16, 4, text("М")},
                    {16, 16, kBirth},
                    {18, 14, text("Новосибирская обл. Центральный р-он")},
                    {19, 5, text("Новосибирск ул. Ленина, 1")},
                    {21, 15, text("ООО «Ромашка»")},
                    {36, 1, text("Петров")},
                });
    // The first diagnosis that is not HIV: the chronic hepatitis.
    expectCells(show(TO_Excel_Izv_InfZab, "Извещение_5_об_инф_заб-нии.xltx").activeSheet(),
                {
                    {5, 1, text("ЭКСТРЕННОЕ ИЗВЕЩЕНИЕ")},
                    {2, 1, text("ГИБ №1")},
                    {12, 1, text("Иванов Иван Иванович")},
                    {14, 6, text("М")},
                    {14, 21, kBirth},
                    {16, 15, text("Новосибирская обл.")},
                    {16, 34, text("Центральный р-он")},
                    {18, 1, text("Новосибирск ул. Ленина, 1")},
                    {21, 1, text("ООО «Ромашка»")},
                    {29, 20, kHepatitisDiagnosed},
                    {49, 17, text("Петров")},
                });
    // With diagnosis 11 gone only the HIV diagnosis is left. The date must then be empty; falling
    // back on the date of the remaining diagnosis would be wrong for this notice.
    exec(QStringLiteral("delete from DIAG_PACIEN where NOM_DP = 11"));
    expectCells(show(TO_Excel_Izv_InfZab, "Извещение_5_об_инф_заб-нии.xltx").activeSheet(), {{29, 20, {}}});
}

TEST_F(PatientFormsTest, HivNoticesByKind)
{
    // The kind decides what rows 25 to 31 mean. Kind 2 prints the date of diagnosis and the
    // registration date, kind 3 leaves the first of them empty, and kind 4 puts registration and
    // deregistration there and drops both the code and the stage.
    const struct {
        const char* name;
        int kind;
        const char* templateName;
        // The effects of these statements add up, because the database is not reset between cases.
        // Once "no stage" has deleted sign 7, the later cases find no stage either, and the code
        // changed to B24.1 stays changed. Reordering the cases would therefore alter their
        // expected cells.
        const char* before;  // SQL run first, or nothing
        std::vector<Cell> cells;
    } cases[] = {
        {"diagnosis established",
         2,
         "Извещение_2_об_установлении_д-за_ВИЧ.xltx",
         nullptr,
         {{25, 22, kHivDiagnosed}, {27, 22, kRegistered}, {29, 22, text("B20.3")}, {31, 29, text("4Б")}}},
        {"arrival: no date of diagnosis",
         3,
         "Извещение_3_прибытие_больного_с_ВИЧ.xltx",
         nullptr,
         {{25, 22, {}}, {27, 22, kRegistered}, {29, 22, text("B20.3")}, {31, 29, text("4Б")}}},
        {"diagnosis withdrawn: the register dates, no diagnosis",
         4,
         "Извещение_4_о_снятии_лаб_диагноза_ВИЧ.xltx",
         nullptr,
         {{25, 22, kRegistered}, {27, 22, kDeregistered}, {29, 22, {}}, {31, 29, {}}}},
        {"no stage",
         2,
         "Извещение_2_об_установлении_д-за_ВИЧ.xltx",
         "delete from PRIZ_DIAG where N_PRDIAG = 7",
         {{25, 22, kHivDiagnosed}, {29, 22, text("B20.3")}, {31, 29, {}}}},
        {"a subcode of B24, the last HIV category",
         2,
         "Извещение_2_об_установлении_д-за_ВИЧ.xltx",
         "update DIAG7 set KOD = 'B24.1' where NOM7 = 3",
         {{25, 22, kHivDiagnosed}, {29, 22, text("B24.1")}, {31, 29, {}}}},
        {"no HIV diagnosis",
         3,
         "Извещение_3_прибытие_больного_с_ВИЧ.xltx",
         "delete from DIAG_PACIEN where NOM_DP = 10",
         {{25, 22, {}}, {27, 22, kRegistered}, {29, 22, {}}, {31, 29, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) {
            // Removes sign 7 from every other diagnosis, so that a stage could only come from
            // diagnosis 10 and the case's own statement decides whether there is one.
            exec(QStringLiteral("delete from PRIZ_DIAG where N_PRDIAG = 7 and NOM_DP <> 10"));
            exec(QString::fromUtf8(c.before));
        }
        // The kind reaches the builder through this global and not as an argument, so it must be
        // set before show() and must fit the template named in the same row.
        IzvKind = c.kind;
        office::Worksheet& sheet = show(TO_Excel_Izv_VICh, c.templateName).activeSheet();
        // These cells are the same for all kinds. The institution is compared with the current
        // setting, so the test does not depend on a particular name.
        expectCells(sheet, {
                               {3, 1, text("ИЗВЕЩЕНИЕ")},
                               {9, 1, QVariant(InstitutionFullName)},
                               {11, 11, text("Иванов Иван Иванович")},
                               {13, 10, text("00077")},
                               {15, 11, kBirth},
                               {18, 1, text("Новосибирская обл. Центральный р-он Новосибирск ул. Ленина, 1")},
                           });
        expectCells(sheet, c.cells);
    }
}

TEST_F(PatientFormsTest, ReferralForHighTechnologyCareFillsBoxesFourColumnsApart)
{
    office::Workbook& book = show(TO_Excel_Napr_VMP, "Направление_на_ВМП.xltx");
    office::Worksheet& sheet = book.activeSheet();
    EXPECT_EQ(sheet.name(), "Лист1");
    // Choices are marked by position: each answer has its own cell, and the cells of the answers
    // not chosen must stay empty. In row 38 group 2 fills column 52 and leaves columns 28 and 75
    // blank.
    expectCells(sheet, {
                           {6, 1, text("НАПРАВЛЕНИЕ")},
                           {22, 12, text("Иванов Иван Иванович")},
                           {24, 20, text("1")},
                           {24, 38, {}},
                           {27, 42, text("Новосибирская обл., Центральный р-н, Новосибирск, ул. Ленина, 1")},
                           {30, 24, text("1")},
                           {30, 42, {}},
                           {38, 28, {}},
                           {38, 52, text("2")},
                           {38, 75, {}},
                       });
    const QByteArray date = today().toUtf8();
    // This form writes some values differently from the coupon: the insurance number has digits
    // only, "12345678901" instead of "123-456-789 01", and the date of birth has dots and a
    // two-digit year, "01.05.70" instead of "01051970".
    expectBoxes(sheet, {
                           {16, 118, 4, 8, date.constData()},
                           {20, 66, 4, 20, "12345678901_________"},
                           {21, 25, 4, 3, "082"},
                           {21, 70, 4, 25, "5401234567890123_________"},
                           {24, 94, 4, 8, "01.05.70"},
                           {26, 115, 4, 4, "5004"},
                           {26, 138, 4, 6, "012345"},
                           {46, 90, 4, 5, "B20.3"},
                       });

    // The second run turns the choices round, so each mark must move to the other cell of its pair
    // and leave the first one empty. It also covers a blank insurance number, whose boxes must
    // stay empty.
    setPatient("POL", "Ж");
    setPatient("PR_LIVE", "1");
    setPatient("INVALID", "3");
    setPatient("VOZR", QDate(1987, 3, 5));
    setPatient("KOD_SNILS", "");
    // From here on the sheet and book references above are no longer valid, since this call
    // replaces the workbook they belong to.
    office::Worksheet& woman = show(TO_Excel_Napr_VMP, "Направление_на_ВМП.xltx").activeSheet();
    expectCells(woman, {{24, 20, {}}, {24, 38, text("2")}, {30, 24, {}}, {30, 42, text("2")}, {38, 75, text("3")}});
    expectBoxes(woman, {{24, 94, 4, 8, "05.03.87"}, {20, 66, 4, 2, "__"}});
}

TEST_F(PatientFormsTest, TemperatureAndTransfusionSheets)
{
    expectCells(show(TO_Excel_TempList, "Температурный_лист.xltx").activeSheet(),
                {{5, 1, text("ТЕМПЕРАТУРНЫЙ ЛИСТ")},
                 {2, 2, text("ГИБ №1")},
                 {7, 6, text("00077")},
                 {7, 24, text("Иванов Иван Иванович")}});
    expectCells(show(TO_Excel_Transfuz, "Трансфузии.xltx").activeSheet(),
                {{5, 1, text("ЛИСТ РЕГИСТРАЦИИ ПЕРЕЛИВАНИЯ ТРАНСФУЗИОННЫХ ЖИДКОСТЕЙ")},
                 {2, 1, text("ГИБ №1")},
                 {7, 5, text("Иванов Иван Иванович")}});
}

TEST_F(PatientFormsTest, MissingTemplateFailsBeforeAnythingIsWritten)
{
    // The builder is called directly because show() expects a question and a new workbook, and
    // neither comes when the template cannot be found.
    EXPECT_THROW(TO_Excel_SoglasObr(templatePath(QStringLiteral("Нет_такого.xltx")), dm->IBQuery1),
                 office::OfficeError);
    EXPECT_TRUE(opened.isEmpty());
}

// One character per box at the step, from the first column; boxes past
// the value keep what the sheet held, characters past the boxes are dropped.
TEST(CharacterBoxes, ShortExactAndOverlongValues)
{
    const struct {
        const char* value;
        // The sixth character, column 23, lies just past the five boxes in columns 3 to 19 and
        // must still be "x". For "12" the first two boxes change and the other three keep their
        // "x", giving "12xxxx"; for "0123456" the last two digits are dropped, giving "01234x".
        const char* row;  // columns 3, 7, ... 23 after writing 5 boxes over "x" in every column
    } cases[] = {
        {"12", "12xxxx"},
        {"01234", "01234x"},
        {"0123456", "01234x"},
        {"", "xxxxxx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // writeBoxes takes no sheet argument, so the global application and book must be set up
        // before it is called. Each case starts with a new workbook, and the Quit at the end
        // closes it.
        ExcelApp = office::ExcelApplication::Create();
        ExcelBook = ExcelApp.WorkBooks.Add();
        // Filling all 30 columns, not only the boxes, makes a write at a wrong step or beyond the
        // last box visible.
        for (int column = 1; column <= 30; ++column)
            ExcelApp.Cells(1, column) = QStringLiteral("x");
        writeBoxes(1, 3, 4, 5, QString::fromUtf8(c.value));
        office::Worksheet& sheet = ExcelBook.workbook().activeSheet();
        QString read;
        for (int column = 3; column <= 23; column += 4)
            read += sheet.displayText(1, column);
        EXPECT_EQ(read, QString::fromUtf8(c.row));
        // In the case with the empty value this cell still holds the "x" written before, which is
        // text too, so the check holds for every row of the table.
        EXPECT_EQ(sheet.value(1, 3).typeId(), QMetaType::QString) << "a digit stays text";
        EXPECT_EQ(sheet.displayText(1, 4), "x") << "the columns between the boxes stay";
        ExcelApp.Quit();
    }
}

}  // namespace
