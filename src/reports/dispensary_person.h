#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Statement;
}

// The person rows the dispensary, death and movement lists share: from row
// 5, a running number in RowNo, the person, the diagnoses of the list's
// disease and the others, and the first and last visits.
namespace reports {

inline constexpr int kPersonFirstRow = 5;

// Which diagnoses d7 of a patient are the list's disease, and which are the
// others: conditions on d7.kod.
struct DiseaseTest {
    QString test;
    QString complement;
};

// HIV: the codes of the categories B20 to B24, and Z21.
DiseaseTest hivTest();
// The dispensary lists' disease: "1" HIV, "2" the chronic hepatitis codes
// B18.0, B18.1, B18.2, B18.8 and Z22.5; no disease for another code.
DiseaseTest dispensaryTest(const QString& disease);
// The movement report's disease by the contingent key: "1" HIV, "2" the
// hepatitis codes of the categories B15 to B19, Z20.5 and Z22.5. Another
// contingent has no disease of its own: no target diagnosis, every
// diagnosis among the others.
DiseaseTest contingentTest(const QString& contingent);

// Columns 1 to 15 of a person row, RowNo counted on: the number, fam, imja,
// otch and pol, the age today, the place of living, the district, the
// settlement and address, the first diagnosis of the disease (code, name,
// date, complications), the other diagnoses and the concomitant ones. The
// row names its columns nom, fam, imja, otch, pol, vozr, pr_live, raion,
// nas_punkt, adres and diag_soput.
void writePersonColumns(int row, db::Statement& person, const DiseaseTest& disease);

// Writes every row of `rows` from row 5 while the progress bar counts them
// against 1000, RowNo from 0: the person columns, then `tail` the list's own
// columns of the row (`nom` its patient); frames the rows from column 1 to
// `lastColumn`.
using PersonTail = std::function<void(int row, db::Statement& person, const QVariant& nom)>;
void writePersonRows(db::Statement& rows, const DiseaseTest& disease, int lastColumn, const PersonTail& tail);

// The place-of-death code as the death lists print it: "1" "УИН", "2"
// "другое", nothing for any other.
QString placeOfDeathText(const QString& code);

enum class Visit { First, Last };
// The start date of the patient's visit with the earliest (latest) end,
// written into the cell only when there is one.
void writeVisit(int row, int column, Visit visit, const QVariant& nom);

}  // namespace reports
