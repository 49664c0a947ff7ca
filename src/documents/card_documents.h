#pragma once

#include <QString>

namespace db {
class Query;
}

// The Excel tables the patient card's pages print. Each takes the path of
// its template and the dataset positioned on the row it describes, and
// leaves the filled workbook open for the user.
namespace documents {

// The temperature and transfusion sheets of the patient.
void TO_Excel_TempList(const QString& templatePath, db::Query& patient);
void TO_Excel_Transfuz(const QString& templatePath, db::Query& patient);

}  // namespace documents
