#include "data/dataset_setup.h"

#include "platform/db/query.h"

namespace data {

void setSelect(db::Query& query, const QStringList& lines, const QString& orderBy)
{
    QStringList sql = lines;
    // "NAME" gives "order by NAME". The empty line is added too; without it the last line of the
    // select itself would stand where the ordering is replaced.
    sql << (orderBy.isEmpty() ? QString() : QStringLiteral("order by ") + orderBy);
    query.setSql(sql);
}

void selectBook(db::Query& query, const TableDef& table, const QString& orderBy)
{
    setSelect(query, {QStringLiteral("select %1 from %2").arg(columnList(table), table.name)}, orderBy);
    query.fieldSettings(table.key).visible = false;
}

void storeIn(db::Query& query, const TableDef& table, const QString& generator)
{
    query.cachedUpdates = true;
    query.updateSql = updateStatements(table);
    if (generator.isEmpty())
        return;
    query.generatorField = {table.key, generator};
    // The insert writes every column the refresh reads, and the register's
    // triggers fill only a missing key and the audit columns, which no
    // dataset stores: a new row, its key taken from the generator, already
    // holds what is stored, so it is not read back (a catalogue test
    // compares the two for every such dataset).
    query.updateSql.refreshInserted = false;
}

void setLabels(db::Query& query, std::initializer_list<Label> labels)
{
    for (const Label& label : labels)
        query.fieldSettings(QString::fromUtf8(label.field)).displayLabel = QString::fromUtf8(label.text);
}

void hideFields(db::Query& query, std::initializer_list<const char*> fields)
{
    for (const char* field : fields)
        query.fieldSettings(QString::fromUtf8(field)).visible = false;
}

void selectOfPatient(db::Query& query, const TableDef& table, const QString& orderBy)
{
    setSelect(query, {QStringLiteral("select %1 from %2 where NOM = :nom").arg(columnList(table), table.name)},
              orderBy);
    hideFields(query, {"NOM"});
    query.fieldSettings(table.key).visible = false;
}

}  // namespace data
