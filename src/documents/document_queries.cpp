/*
 * Runs parameterised queries on one statement shared through the data module. A guard object
 * closes, prepares and executes it on construction and closes it again on destruction, so the
 * callers only walk or read the rows.
 */
#include "documents/document_queries.h"

#include "data/data_module.h"
#include "documents/word_values.h"
#include "platform/db/statement.h"

namespace documents {
namespace {

// Closes the statement however the walk ends, so the next user of the
// shared statement finds it free.
class OpenStatement {
public:
    OpenStatement(const QString& sql, const std::vector<Binding>& bindings) : statement_(dmV->IBSQL1)
    {
        statement_.close();
        statement_.setSql(sql);
        for (const auto& [name, value] : bindings)
            statement_.paramByName(QString::fromLatin1(name)).setValue(value);
        statement_.execQuery();
    }
    ~OpenStatement() { statement_.close(); }
    OpenStatement(const OpenStatement&) = delete;
    OpenStatement& operator=(const OpenStatement&) = delete;

    db::Statement& operator*() { return statement_; }

private:
    db::Statement& statement_;
};

}  // namespace

void forEachRow(const QString& sql, const std::vector<Binding>& bindings,
                const std::function<void(db::Statement& row)>& row)
{
    // The row callback must not call forEachRow or firstValue: both would close and replace the
    // statement this loop is still reading.
    OpenStatement statement(sql, bindings);
    for (; !(*statement).eof(); (*statement).next())
        row(*statement);
}

QString firstValue(const QString& sql, const std::vector<Binding>& bindings)
{
    OpenStatement statement(sql, bindings);
    // The text is built before the guard's destructor closes the statement, so the field is still
    // readable here.
    return (*statement).eof() ? QString() : valueText((*statement).field(0));
}

QString columnText(db::Statement& row, const char* column)
{
    return valueText(row.fieldByName(QString::fromLatin1(column)));
}

}  // namespace documents
