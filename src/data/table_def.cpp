/*
 * Turns a TableDef into SQL text; insert columns and values come from the same list, so their
 * order agrees.
 */
#include "data/table_def.h"

namespace data {

QString columnList(const TableDef& table, const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList items;
    for (const QString& column : table.columns)
        items << prefix + column;
    return items.join(QStringLiteral(", "));
}

db::UpdateSql updateStatements(const TableDef& table)
{
    QStringList assignments;
    QStringList values;
    for (const QString& column : table.columns) {
        values << QLatin1Char(':') + column;
        // The key is not reassigned, so a table needs at least one other column for the set clause
        // to have content.
        if (column != table.key)
            assignments << column + QStringLiteral(" = :") + column;
    }
    // For OSMOTR this gives " where N_OSM = :OLD_N_OSM"; the one argument fills both %1 marks.
    const QString byOldKey = QStringLiteral(" where %1 = :OLD_%1").arg(table.key);

    db::UpdateSql sql;
    sql.refreshSql = QStringLiteral("select %1 from %2 where %3 = :%3").arg(columnList(table), table.name, table.key);
    sql.modifySql = QStringLiteral("update %1 set %2").arg(table.name, assignments.join(", ")) + byOldKey;
    sql.insertSql =
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table.name, columnList(table), values.join(", "));
    sql.deleteSql = QStringLiteral("delete from %1").arg(table.name) + byOldKey;
    return sql;
}

}  // namespace data
