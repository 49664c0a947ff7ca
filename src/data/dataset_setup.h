#pragma once

#include "data/table_def.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace db {
class Query;
}

// The designer settings of the data module's datasets, written as calls.
namespace data {

// The dataset's SQL: `lines`, then the ordering clause as its own last line
// ("order by ..." or an empty line), which the grids replace with the
// order their sort markers ask for.
void setSelect(db::Query& query, const QStringList& lines, const QString& orderBy = QString());

// Every column of `table`, in its order; the key is not shown.
void selectBook(db::Query& query, const TableDef& table, const QString& orderBy = QString());

// Caches changes and stores them in `table`; `generator` (when given) fills
// the key of a new row.
void storeIn(db::Query& query, const TableDef& table, const QString& generator = QString());

struct Label {
    const char* field;
    const char* text;
};
void setLabels(db::Query& query, std::initializer_list<Label> labels);
void hideFields(db::Query& query, std::initializer_list<const char*> fields);

// A detail of the current patient: the rows of `table` whose NOM is :nom,
// with NOM and the key hidden.
void selectOfPatient(db::Query& query, const TableDef& table, const QString& orderBy = QString());

}  // namespace data
