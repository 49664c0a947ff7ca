/*
 * Prepares the data and the helpers shared by the document tests. SetUp adds a fully filled card
 * to the rows of ClinicalTest and sends produced documents to a temporary folder, with an opener
 * that records their paths instead of showing them. A test then calls openCard, runs a command
 * through print, which turns the newly recorded path into a loaded document, and reads that by
 * cells, columns or lines. The list of recorded paths is the link between the command and the
 * reading helpers. TearDown resets the folder and the opener, because both outlive the test.
 */
#include "documents_fixture.h"

#include "data/data_module.h"
#include "platform/office/output_folder.h"
#include "platform/office/word_tables.h"
#include "settings/shared_settings.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The statements run from top to bottom, so the lists come first, then the card, then the rows
// that refer to both. The card is updated, not inserted: row 1 of KARTA, like diagnosis 2 of DIAG7
// and the doctors, must already exist after the base SetUp. The tests rely on the keys given here,
// such as visits 100 and 101 or diagnoses 10 and 11, and on exact blanks and line breaks.
// Neighbouring literals form one statement until a comma, so a lost comma would join two
// statements.
const char* const kRows[] = {
    "insert into SP_TER (COD_TER, NAME, NOM) values (1, 'Новосибирская обл.', 1)",
    "insert into SP_KAT (COD_KAT, NAME) values (1, 'работающий')",
    "insert into SP_FOMS (COD_FOMS, NAME, NAME_DOP) values (1, 'СК «Надежда-Мед»', 'Надежда')",
    "insert into SP_GOS (COD_GOS, NAME, NOM) values (1, 'Россия', 1)",
    "insert into SP_LGOT (N_LGOT, NAME, KOD_LGOT) values (1, 'Инвалиды II группы', '082')",
    "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (3, 'B20.3', 'ВИЧ-инфекция с проявлениями вирусных инфекций', '0')",
    "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'Стадия', 1)",
    "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (2, 'Фаза', 2)",
    "insert into SP_REGIM (N_REG, NAME) values (1, 'амбулаторный')",
    "insert into SP_REGIM (N_REG, NAME) values (2, 'дневной стационар')",
    "insert into SP_RESULT (COD_RES, NAME) values (1, 'улучшение')",
    "insert into SP_ISHOD (COD_ISH, NAME) values (3, 'выписан')",
    "insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (1, 'АРВТ', '0')",
    "insert into SP_PRIZ_BOL (N_PRBOL, NAME, VIB) values (2, 'Гепатопротекторы', '0')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME) values (1, 'Общий анализ крови')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME) values (2, 'Биохимия')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (1, 'Гемоглобин', 'г/л')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (2, 'Лейкоциты', '10^9/л')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, ED_IZM) values (3, 'АЛТ', 'Ед/л')",
    "insert into SP_ISSLED (N_ISSL, NAME) values (1, 'УЗИ')",
    "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (1, 1, 'печени')",
    "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (2, 1, 'селезёнки')",
    "insert into SP_PROFILAKTIKA_INF (N_PROFIL, NAME) values (1, 'Гепатит B')",

    "update KARTA set POL = 'М', COD_FOMS = 1, COD_KAT = 1, KAT_NERAB = '-', SER_DOK = '5004', NOM_DOK = '123456', "
    "KEM_VID = 'ОВД Центрального р-на', MES_R = 'ООО «Ромашка»', DOLG = 'инженер', PR_LIVE = '0', COD_TER = 1, "
    "FONE = '222-33-44', INVALID = '2', INV_DATA = '2015-03-10', N_LGOT = 1, KOD_LPU = 2, "
    "DIAG_SOPUT = ' Гипертоническая болезнь' || ascii_char(13) || ascii_char(10) || 'II стадии ', "
    "NEPERENOS = 'пенициллин', UID = 'Э-77', COD_GOS = 1 where NOM = 1",

    // The main diagnosis with an addition over two lines, a sign with a
    // value, one without and a complication; a second one with a blank
    // complication.
    "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, DOPOLN, OSLOG) values (10, 1, 3, '2012-04-01', '1', "
    "' стадия 4Б,' || ascii_char(13) || ascii_char(10) || 'фаза прогрессирования ', 'кандидоз')",
    "insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, DATA_DIAG, PR_OSN, OSLOG) values (11, 1, 2, '2014-06-01', '0', '  ')",
    "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (1, 1, 10, 1, '4Б')",
    "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (2, 2, 10, 1, null)",
    "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM, RESULT) values (3, 2, 11, 1, 'ремиссия')",

    // A finished day-hospital visit with a sick leave, and an open one.
    "insert into HIST_BOL (NOM_H, NOM, DATE_POS, DATE_VIP, COD_VR, COD_ISH, COD_RES, N_REG, PR_END, MESTO_LECH, REKOM, "
    "OSOB_LECH, VPERVYE, SHEMA_LECH, BLIST_NACH, BLIST_END, BLIST_DLIT) values (100, 1, '2024-01-10', '2024-01-20', 2, 3, "
    "1, 2, '1', 'дневной стационар', 'Продолжить АРВТ', 'без особенностей', '0', 'ламивудин + тенофовир', '2024-01-10', "
    "'2024-01-20', 11)",
    "insert into HIST_BOL (NOM_H, NOM, DATE_POS, COD_VR, N_REG, PR_END, MESTO_LECH, REKOM, OSOB_LECH, VPERVYE, "
    "SHEMA_LECH, BLIST_DLIT) values (101, 1, '2024-03-01', 1, 1, '0', 'поликлиника', '   ', ' ', '1', 'без изменений', 0)",
    "insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (1, 1, 100, 1)",
    "insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (2, 1, 100, 2)",

    // Two examinations on 12.01.2024, one later and one earlier.
    "insert into OSMOTR (N_OSM, NOM, DAT_OSM, TEXT) values (1, 1, '2024-01-12', "
    "'Состояние удовлетворительное.' || ascii_char(13) || ascii_char(10) || 'Жалоб нет. ')",
    "insert into OSMOTR (N_OSM, NOM, DAT_OSM, TEXT) values (2, 1, '2024-01-12', ' Второй осмотр')",
    "insert into OSMOTR (N_OSM, NOM, DAT_OSM, TEXT) values (3, 1, '2024-02-01', 'Осмотр после выписки')",
    "insert into OSMOTR (N_OSM, NOM, DAT_OSM, TEXT) values (4, 1, '2023-12-01', 'Ранний осмотр')",

    "insert into KONSILIUM (N_KONS, NOM, DATE_KONS, SOSTAV, PLAN_LECH) values (1, 1, '2024-01-15', "
    "'Петров П.С., Андреева А.Л.', ' Продолжить АРВТ' || ascii_char(13) || ascii_char(10) || 'контроль через 3 мес. ')",
    "insert into KONSILIUM (N_KONS, NOM, DATE_KONS, SOSTAV, PLAN_LECH) values (2, 1, '2024-02-20', 'Петров П.С.', "
    "'Отменить гепатопротекторы')",

    // The blood count of two dates, and the biochemistry of two dates, the
    // first of them without a value.
    "insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (1, 1, 1, 1, '2024-01-11', '120')",
    "insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (2, 1, 1, 2, '2024-01-11', '4,5')",
    "insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (3, 1, 1, 1, '2023-11-01', '110')",
    "insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (4, 1, 2, 3, '2024-01-11', '')",
    "insert into LAB_ISSL_BOL (N_ISBOL, NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) values (5, 1, 2, 3, '2024-02-05', '40')",

    // Three investigations of one day, two of them of the liver entered
    // around one of the spleen, and a later one.
    "insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, OPISAN, RESUME, VRACH) values (1, 1, 1, 1, "
    "'2024-01-13', 'Печень увеличена', 'гепатомегалия', 'Сидоров С.С.')",
    "insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, OPISAN, RESUME) values (2, 1, 1, 2, '2024-01-13', "
    "'Селезёнка не увеличена', 'норма')",
    "insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, OPISAN, RESUME) values (3, 1, 1, 1, '2024-01-13', "
    "'Повторно: без динамики', 'без динамики')",
    "insert into OBSLED (N_OBSLED, NOM, N_ISSL, N_ISSL2, DATE_OBSLED, OPISAN, RESUME) values (4, 1, 1, 1, '2024-03-05', "
    "'Контроль', 'норма')",

    "insert into VACCINACIA (N_VACCIN, NOM, DATE_VAK, N_PROFIL, VACCINA, PRIMEC) values (1, 1, '2023-05-05', 1, "
    "'Энджерикс-B', 'V1')",
    "insert into RAS_NAKL (N_RNAKL, NOM, PRIZ_REK, DAT_NAKL, N_KATLGOT, DAT_N, DAT_K) values (900, 1, '1', '2024-01-15', "
    "1, '2024-02-01', '2024-04-30')",
    "insert into RASHOD (N_RAS, N_RNAKL, N_LEC2, N_FVV, KOL_VID_UP) values (1, 900, 1, 1, 3)",
};

}  // namespace

void DocumentsTest::SetUp()
{
    // The base goes first, because the rows below extend the ones it creates.
    ClinicalTest::SetUp();
    // The literals hold Cyrillic text in UTF-8, so they are converted explicitly.
    for (const char* sql : kRows)
        exec(QString::fromUtf8(sql));
    InstitutionFullName = QStringLiteral("ГБУЗ «Городская инфекционная больница № 1»");
    // Without a temporary folder the documents would have nowhere to go; a fatal failure in SetUp
    // keeps the test body from running.
    ASSERT_TRUE(output.isValid());
    office::setOutputFolder(output.filePath(QStringLiteral("documents")));
    // The opener captures this fixture and stays installed until TearDown removes it. Each
    // document shown adds one path to the list, which print counts.
    office::setOpener([this](const QString& path) { opened << path; });
}

void DocumentsTest::TearDown()
{
    office::setOutputFolder(QString());
    // The opener must not stay behind, since it points to a fixture that is destroyed after the
    // test.
    office::setOpener(nullptr);
    ClinicalTest::TearDown();
}

// This is separate from SetUp, so that tests working only with patient numbers and dates can do
// without an open card, and a test can change stored rows before the card reads them.
void DocumentsTest::openCard()
{
    openPatient();
    // These queries are opened without a parameter; the three after them are bound to card 1.
    // Among them are the benefit list, IBQuery45, and the visits, IBQuery43.
    for (db::Query* book : {&dm->IBQuery5, &dm->IBQuery7, &dm->IBQuery17, &dm->IBQuery42, &dm->IBQuery45, &dm->IBQuery73})
        book->open();
    openWith(dm->IBQuery43, "nom", 1);
    openWith(dm->IBQuery29, "nom", 1);
    openWith(dm->IBQuery44, "nom", 1);
}

// Runs one command and returns the document it produced, or null after reporting a failure. A
// caller therefore has to check the result before reading it, as the tests do with ASSERT_TRUE.
std::unique_ptr<office::WordDocument> DocumentsTest::print(const std::function<void()>& command)
{
    // Only the growth of the list is checked, so one test can print several documents in turn.
    const qsizetype before = opened.size();
    command();
    // Exactly one document must be shown. With two, the last would hide the other; with none,
    // back() would return the document of an earlier call, or fail on an empty list.
    if (opened.size() != before + 1) {
        ADD_FAILURE() << "documents shown: " << opened.size() - before;
        return nullptr;
    }
    // The saved file is loaded again from its path, so the tests see what was written, not what
    // the command held in memory.
    return office::WordDocument::fromTemplate(opened.back());
}

QString DocumentsTest::templatePath(const QString& fileName)
{
    // The templates are looked up in the working directory, so the tests depend on where they are
    // started. The path is only put together here; whether the file exists is not checked.
    return QDir::current().filePath(fileName);
}

// Changes the card through its open query, as editing on screen would, and not through the
// database. Such a change can be dropped with cancelUpdates, which lets a test go through several
// cases on one card.
void DocumentsTest::setPatient(const char* field, const QVariant& value)
{
    dm->IBQuery1.edit();
    dm->IBQuery1.fieldByName(QString::fromLatin1(field)).setValue(value);
    dm->IBQuery1.post();
}

// Tables, rows and cells are counted from 1, unlike the lists returned by the helpers below.
QString DocumentsTest::cell(const office::WordDocument& document, int table, int row, int cell)
{
    return office::word::cellText(office::word::cellInRow(document.table(table), row, cell));
}

// The list starts at index 0 for row 1, so an index of 13 means the fourteenth row. The requested
// cell is read in each row of the table.
QStringList DocumentsTest::column(const office::WordDocument& document, int table, int cell)
{
    QStringList values;
    // The parameter hides the method of the same name, so the call has to be qualified with the
    // class.
    for (int row = 1; row <= office::word::rowCount(document.table(table)); ++row)
        values << DocumentsTest::cell(document, table, row, cell);
    return values;
}

QStringList DocumentsTest::lines(const office::WordDocument& document)
{
    // Empty lines are kept, so the line after a heading is the next item of the list. A search in
    // the list compares complete lines, not parts of them.
    return document.text().split(u'\n');
}

// Lists the marks a command left unreplaced. The tests compare the result with an empty list
// instead of checking a flag, so a failure prints the marks themselves.
QStringList DocumentsTest::placeholdersIn(const QString& text)
{
    // A mark is "#" followed by a word character and whatever comes up to a blank or "&", with the
    // "&" included if present. "#p10 " gives "#p10" and "#p1&" gives "#p1&", while a "#" standing
    // alone before a blank is ordinary text.
    static const QRegularExpression placeholder(QStringLiteral("#\\w[^\\s&]*&?"));
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    return found;
}
