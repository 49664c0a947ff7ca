#pragma once

#include "platform/db/update_sql.h"

#include <QString>
#include <QStringList>

namespace data {

// A table of the register as the client writes it: its key and the columns a
// dataset stores (audit columns and columns the client never sets are left
// out, so no update statement touches them).
struct TableDef {
    QString name;
    QString key;
    QStringList columns;  // the key first
};

// "a.COL1, a.COL2, ..." for a select list; no alias gives bare names.
QString columnList(const TableDef& table, const QString& alias = QString());

// The statements that store a dataset's cached rows in `table`: modify and
// delete find the row by the key's original value (:OLD_<key>), insert
// writes every column, refresh reads the row back by its key.
db::UpdateSql updateStatements(const TableDef& table);

}  // namespace data
