#pragma once

// Reports on a data module over a fresh register: the shared dialogs the
// reports ask, answered by scripts, and the workbooks they show, read back.

#include "support/data/data_module_fixture.h"
#include "support/gui/gui_harness.h"

#include "dialogs/chooser_dialog.h"
#include "dialogs/period_dialog.h"
#include "platform/office/workbook.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace reports_test {

// One expected cell of a sheet, as the cell shows.
struct Cell {
    int row;
    int column;
    const char* text;
};

class ReportTest : public DataModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a script on its own transaction of the module's database.
    void seed(const QString& script);

    // The period dialog's answer: the two dates, then OK.
    static gui_test::ScriptedModals::Script period(const QDate& begin, const QDate& end);
    // The period dialog left with "Cancel".
    static gui_test::ScriptedModals::Script cancel();

    // Runs `builder` with the period given, answers "Закрыть EXCEL?" with OK
    // and returns the first sheet of the workbook it showed.
    office::Worksheet& runShown(const std::function<void()>& builder, const QDate& begin, const QDate& end);
    // The first sheet of the one workbook shown so far.
    office::Worksheet& shownSheet();

    static void expectCells(const office::Worksheet& sheet, const std::vector<Cell>& cells);
    // Every text of a row from column 1 to `last`, empty cells included.
    static QStringList rowTexts(const office::Worksheet& sheet, int row, int last = 25);
    // The rows from 5 on that hold anything, counted until the first empty one.
    static int dataRows(const office::Worksheet& sheet);

    QTemporaryDir output;
    QStringList opened;  // workbooks the reports showed
    std::unique_ptr<office::Workbook> shown;
    std::unique_ptr<TForm4> periodDialog;
    std::unique_ptr<TForm2> chooser;
};

// A register for the drug reports, dates around the year 2024:
//  1 Антонов: a federal prescription with two equal lines and a third,
//    an older one of 2023; a recommendation of two lines valid from
//    December 2023 to March 2024; the waiting-list diagnosis second of
//    two; disability 2 with a benefit and its date.
//  2 and 3 Ковалев Игорь Петрович, namesakes in one institution and
//    district: federal prescriptions whose lines were entered alternately;
//    3 has a recommendation valid through all of 2024, 2 one that ended in
//    2023.
//  4 Белова: no diagnosis, a regional prescription without a typed doctor;
//    her card's doctor is not in the book; a recommendation written in
//    December 2024 valid from 2025; lives in the region, two benefit kinds.
//  5 Дмитриев: on the waiting list, no sheets at all; not registered.
//  6 Егорова: regional, registered in the region, no sheets.
extern const char* const kDrugRegister;

inline const QDate kYearBegin{2024, 1, 1};
inline const QDate kYearEnd{2024, 12, 31};

}  // namespace reports_test
