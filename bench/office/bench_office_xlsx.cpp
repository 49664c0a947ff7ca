// Fills a 100,000-row by 25-column sheet from a template through the Excel
// facade, as a list report does, and writes the same cells to a new file
// with Debian's libxlsxwriter, once in its default mode and once in its
// constant-memory mode (rows streamed to a temporary file). Every writer runs
// in a child process of its own, in turns over several rounds; the figures
// are the medians of the rounds after the first, whose cold run is printed
// apart. Goal: the office layer's time at most that of the faster reference.

#include "bench_child.h"
#include "child_application.h"
#include "runs.h"

#include "platform/office/excel.h"
#include "platform/office/office_error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 25;
// Counted from one, as the facade's Cells() counts; libxlsxwriter counts from zero, so the
// reference subtracts one and both put the first record in sheet row 5.
constexpr int kFirstRow = 5;  // below the template's headings
constexpr int kRounds = 4;    // the cold run and three more

// Decides which typed call the reference uses for a cell and whether the facade's text gets an
// apostrophe in front.
enum class Kind { Text, QuotedText, Number, Date };

const char* const kSurnames[] = {"Иванов",  "Петров",   "Сидоров", "Кузнецов", "Смирнов", "Попов",   "Васильев",
                                 "Соколов", "Михайлов", "Новиков", "Фёдоров",  "Морозов", "Волков",  "Алексеев",
                                 "Лебедев", "Семёнов",  "Егоров",  "Павлов",   "Козлов",  "Степанов"};
const char* const kNames[] = {"Иван", "Пётр", "Сергей", "Андрей", "Алексей", "Дмитрий", "Михаил", "Николай"};
const char* const kPatronymics[] = {"Иванович", "Петрович", "Сергеевич", "Андреевич", "Алексеевич"};
const char* const kDiagnoses[] = {"B20.3", "B18.2", "B18.1", "Z21", "B20.7", "B22.0", "B18.0", "Z22.5"};
const char* const kDistricts[] = {"Центральный", "Ленинский", "Кировский", "Заречный", "Северный", "Южный"};
const char* const kWords[] = {"федеральная", "региональная",     "отказ", "работающий",    "неработающий",
                              "пенсионер",   "состоит на учете", "выбыл", "Сидорова А.П.", "Кузнецов В.В."};

// Columns count from one. The 25 columns split into 8 of numbers, 4 of dates, 1 of quoted text and
// 12 of plain text; cellText and cellNumber rely on this split and must change with it.
Kind kindOf(int column)
{
    switch (column) {
    case 1:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 24: return Kind::Number;
    case 5:
    case 21:
    case 22:
    case 23: return Kind::Date;
    case 7: return Kind::QuotedText;
    default: return Kind::Text;
    }
}

// Depends on nothing but row and column, so every writer gets the same date. Row 1, column 5 gives
// 7 + 565 = 572 days, which is 27.07.1951; the remainder keeps all dates between 1950 and
// mid-2018.
QDate dateOf(int row, int column)
{
    return QDate(1950, 1, 1).addDays((row * 7 + column * 113) % 25000);
}

// The cell's value as the text a report writes (UTF-8); a quoted text without
// its apostrophe, a date as dd.mm.yyyy, a number with a decimal comma.
void cellText(int row, int column, char* out, size_t size)
{
    switch (column) {
    case 1: std::snprintf(out, size, "%d", row); return;
    case 2: std::snprintf(out, size, "%s", kSurnames[row % 20]); return;
    case 3: std::snprintf(out, size, "%s", kNames[row % 8]); return;
    case 4: std::snprintf(out, size, "%s", kPatronymics[row % 5]); return;
    case 6: std::snprintf(out, size, "ул. Ленина, д. %d, кв. %d", row % 300 + 1, row % 97 + 1); return;
    // Sixteen digits are more than the 15 a spreadsheet number keeps, hence a text column. The sum
    // needs long long, since it does not fit in 32 bits.
    case 7: std::snprintf(out, size, "%016lld", 7700000000000000LL + row); return;
    case 8:
        // Row 1234 gives "234-638-042 34": each group keeps the last three digits of its product.
        std::snprintf(out, size, "%03d-%03d-%03d %02d", row % 1000, (row * 7) % 1000, (row * 13) % 1000, row % 100);
        return;
    case 9: std::snprintf(out, size, "%s", kDiagnoses[row % 8]); return;
    // Must agree with cellNumber: row 57 gives "7,7" here and 7.7 there.
    case 10: std::snprintf(out, size, "%d,%d", row % 50, row % 10); return;
    // The two-digit fraction keeps its zero: row 5007 gives "7,07", and cellNumber returns 7.07.
    case 24: std::snprintf(out, size, "%d,%02d", row % 5000, row % 100); return;
    case 25: std::snprintf(out, size, "Примечание к строке %d", row); return;
    // Reached by the number columns 11 to 15, the date columns and the text columns 16 to 20; of
    // the latter only column 20 takes its value from kWords.
    default:
        if (kindOf(column) == Kind::Number)
            std::snprintf(out, size, "%d", (row * column) % 40);
        else if (kindOf(column) == Kind::Date)
            std::snprintf(out, size, "%s",
                          dateOf(row, column).toString(QStringLiteral("dd.MM.yyyy")).toUtf8().constData());
        else
            std::snprintf(out, size, "%s",
                          (column < 20 ? kDistricts[(row + column) % 6] : kWords[(row + column) % 10]));
    }
}

// The numeric twin of cellText, meaningful only where kindOf says Number. The default branch
// serves columns 11 to 15 and repeats the formula used there.
double cellNumber(int row, int column)
{
    switch (column) {
    case 1: return row;
    case 10: return row % 50 + (row % 10) / 10.0;
    case 24: return row % 5000 + (row % 100) / 100.0;
    default: return (row * column) % 40;
    }
}

void fillThroughTheFacade(const QString& templatePath, const QString& file)
{
    ExcelApp = office::ExcelApplication::Create();
    ExcelApp.Application().EnableEvents = false;
    ExcelApp.Application().DisplayAlerts = false;
    ExcelBook = ExcelApp.WorkBooks.Add(templatePath);
    ExcelApp.Cells(2, 1) = "за период с 01.01.2010 по 31.12.2010";
    char text[96];
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            // Records count from one while r starts at zero: r = 0 writes record 1 to sheet row 5,
            // and the last record lands in row 100004.
            cellText(r + 1, c, text, sizeof text);
            const QString value = QString::fromUtf8(text);
            // Numbers and dates are handed over as text too, so whatever the facade does to
            // interpret them counts in its time. The apostrophe marks the long digit string as
            // text.
            ExcelApp.Cells(kFirstRow + r, c) = kindOf(c) == Kind::QuotedText ? u'\'' + value : value;
        }
    ExcelBook.SaveAs(file);
}

void writeWithLibxlsxwriter(const QString& file, bool constantMemory)
{
    lxw_workbook_options options{};
    // In constant-memory mode the library keeps only the current row and flushes it when a later
    // one begins, so cells must be written in row order: the period line first, then the records
    // row by row.
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Лист1");
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    worksheet_write_string(sheet, 1, 0, "за период с 01.01.2010 по 31.12.2010", nullptr);
    char text[96];
    for (int r = 0; r < kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            // Zero-based: r = 0 and c = 1 address row 4, column 0, the cell the facade calls (5,
            // 1).
            const auto row = lxw_row_t(kFirstRow - 1 + r);
            const auto col = lxw_col_t(c - 1);
            switch (kindOf(c)) {
            case Kind::Number: worksheet_write_number(sheet, row, col, cellNumber(r + 1, c), nullptr); break;
            case Kind::Date: {
                const QDate d = dateOf(r + 1, c);
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                // A date is stored as a serial number; without the format the cell would show that
                // number.
                worksheet_write_datetime(sheet, row, col, &dt, dateFormat);
                break;
            }
            case Kind::Text:
            // No apostrophe is needed here, because this call stores a string cell whatever the
            // text looks like.
            case Kind::QuotedText:
                cellText(r + 1, c, text, sizeof text);
                worksheet_write_string(sheet, row, col, text, nullptr);
                break;
            }
        }
    // Closing is what assembles the file, so it belongs in the measured time. It also frees the
    // book with its sheet and format, which must not be used afterwards.
    if (workbook_close(book) != LXW_NO_ERROR) {
        std::fprintf(stderr, "libxlsxwriter failed\n");
        std::exit(1);
    }
}

struct Writer {
    const char* name;
    const char* file;
    // Writes the file; returns the seconds it measured itself, or a
    // negative number to have the whole run timed.
    std::function<double(const QString& file)> write;
    // One entry a round, in round order, so that the cold run comes first; peakKilobytes runs
    // parallel to it.
    std::vector<double> seconds;
    std::vector<double> peakKilobytes;
};

}  // namespace

int main()
{
    QTemporaryDir dir;
    const QString templatePath = QStringLiteral(OFFICE_BENCH_TEMPLATES "/Замер отчёта.xltx");
    constexpr int cells = kRows * kColumns;
    std::printf("sheet of %d rows x %d columns (%d cells), median of %d runs (first run apart)\n", kRows, kColumns,
                cells, kRounds - 1);

    // The order matters: the final ratio takes entries 0 and 1 as the references and entry 2 as
    // the office layer.
    Writer writers[] = {
        {"libxlsxwriter",
         "reference.xlsx",
         [](const QString& file) {
             writeWithLibxlsxwriter(file, false);
             return -1.0;
         },
         {},
         {}},
        {"libxlsxwriter, constant memory",
         "constant.xlsx",
         [](const QString& file) {
             writeWithLibxlsxwriter(file, true);
             return -1.0;
         },
         {},
         {}},
        {"office layer",
         "office.xlsx",
         [&](const QString& file) {
             // The layer sizes rows with the fonts' metrics, which need a
             // GUI application, as the program has; made before the timing.
             ChildApplication<QGuiApplication> app;
             // timeOnce gives milliseconds and ChildRun holds seconds, hence the division. The
             // application object stays out of the time, but its memory counts in the child's
             // peak.
             return timeOnce([&] {
                        try {
                            fillThroughTheFacade(templatePath, file);
                        } catch (const office::OfficeError& e) {
                            std::fprintf(stderr, "%s\n", e.what());
                            // The nonzero status, with no figure sent through the pipe, makes
                            // runInChild stop the whole benchmark.
                            std::exit(1);
                        }
                    }) /
                    1000;
         },
         {},
         {}},
    };
    for (int round = 0; round < kRounds; ++round) {
        for (Writer& w : writers) {
            // Only the seconds, the peak and the file on disk outlive the child; the facade's
            // global objects are never set in this process. Each round writes to the same file
            // name again.
            const ChildRun run = runInChild([&] { return w.write(dir.filePath(QString::fromLatin1(w.file))); });
            w.seconds.push_back(run.seconds);
            w.peakKilobytes.push_back(double(run.peakKilobytes));
        }
    }

    for (const Writer& w : writers) {
        const Figures time = figuresOf(w.seconds);
        const Figures peak = figuresOf(w.peakKilobytes);
        // The size of the last round's file.
        const qint64 fileKilobytes = QFileInfo(dir.filePath(QString::fromLatin1(w.file))).size() / 1024;
        // Peaks are in kilobytes: 244,141 KB over 2,500,000 cells print as 238 MB and 100.0 bytes
        // a cell. This is the peak of the whole process, not its growth over an empty run.
        std::printf("  %-31s %6.2f s (cold run %.2f s)   peak memory %5.0f MB, %5.1f bytes a cell   file %6lld KB\n",
                    w.name, time.median, time.cold, peak.median / 1024, peak.median * 1024 / cells, fileKilobytes);
    }
    const double ours = figuresOf(writers[2].seconds).median;
    const double faster = std::min(figuresOf(writers[0].seconds).median, figuresOf(writers[1].seconds).median);
    const double ratio = ours / faster;
    // The verdict uses the unrounded ratio, so 1.004 prints as 1.00 and still counts as missed. A
    // missed goal leaves the exit status at 0.
    std::printf("  time ratio office layer / faster libxlsxwriter: %.2f (goal: at most 1.0) - %s\n", ratio,
                ratio <= 1.0 ? "met" : "MISSED");
    return 0;
}
