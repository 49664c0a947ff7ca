#pragma once

#include <QString>
#include <functional>

namespace db {
class Statement;
}

// The drug lists of the template "LGOTA": one row per drug line of the
// driving statement from row 5, the patient block in columns 1 to 11 and
// the drug line in columns 12 to 24, column 25 where a list writes it.
namespace reports {

class ReportRun;

inline const QString kDrugListTemplate = QStringLiteral("LGOTA");

// Variant 1 writes the patient block on a patient's first row and numbers
// the patients; variant 2 writes it on every row and numbers the rows.
enum class PatientBlock { Once, EveryRow };

enum class DiagnosisText {
    Plain,        // name and " (date)" of the patient's first diagnosis
    WithSigns,    // the same, a blank and the diagnosis' signs and addition
    WaitingList,  // the waiting-list diagnosis with its dates, signs and addition
};

enum class DrugLine {
    Issued,  // issuing institution, drug, quantity of the line, norms, price, date, doctor
    Summed,  // drug, summed quantity ("summa"), norms and price
};

struct DrugListLayout {
    DrugListLayout(PatientBlock block, DiagnosisText diagnosis, DrugLine line)
        : block(block), diagnosis(diagnosis), line(line)
    {}
    PatientBlock block;
    DiagnosisText diagnosis;
    DrugLine line;
    // Column 25 of a row, when the list writes it.
    std::function<QString(db::Statement& row)> column25;
    int lastColumn = 24;  // right edge of the framed block
};

// Writes every row of the run's driving statement into the open workbook
// while the progress bar counts them against 1000, frames the rows, fits
// their heights and shows the workbook.
void writeDrugList(ReportRun& run, const DrugListLayout& layout);

// Cell (1,1): "<what> по Федеральной льготе" for kind "1", "... по
// Региональной льготе" for "2", nothing for another kind; cell (2,1) empty.
void writeKindTitle(const QString& what, const QString& kind);

// Writes every row of `rows` from row 5 while the progress bar counts them
// against 1000: the patient block (columns 1 to 11, the diagnosis as
// `diagnosis` says) where `block` says, then `line` on every row. The rows
// name their columns as the drug lists' statements do (nom, lpu, fam, Imja,
// otch, vozr, raion, nas_punkt, adres, KOD_SNILS, invalid, lgota, inv_data).
// Returns the row after the last one written.
int writePatientRows(db::Statement& rows, PatientBlock block, DiagnosisText diagnosis,
                     const std::function<void(int row, db::Statement& r)>& line);

// The text of a column of the row; empty for NULL.
QString fieldText(db::Statement& row, const char* name);

}  // namespace reports
