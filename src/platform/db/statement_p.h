#pragma once

#include "client_p.h"
#include "error.h"
#include "named_params_p.h"
#include "sqlda_p.h"
#include "statement.h"

#include <memory>
#include <vector>

namespace db {

// A parameter's text that Windows-1251 cannot hold. It tells which
// parameter (its place in the statement's parameters), so that a dataset
// can name the field the value came from.
class ParamEncodingError : public DatabaseError {
public:
    ParamEncodingError(const QString& message, int param) : DatabaseError(message), param(param) {}
    int param;
};

// The prepared state of a Statement. Queries use it too, to fetch their
// rows straight from the output buffers.
struct Statement::Impl {
    explicit Impl(Statement& owner) : self(owner) {}

    Statement& self;
    QString name;
    QStringList sql;
    Params params;
    QString paramsText;  // the text `params` was built from
    // Off for texts whose ":name" words are not parameters (the bodies of
    // triggers and procedures in a schema script).
    bool namedParams = true;

    // Prepared on `preparedOn` for `preparedText`; kept while the text
    // stays the same, so running it again skips the prepare.
    isc_stmt_handle handle = 0;
    Database* preparedOn = nullptr;  // not owned
    QString preparedText;
    QStringList markers;
    std::vector<int> markerParams;  // per marker: its parameter's place in `params`
    int statementType = 0;
    Sqlda input;
    Sqlda output;
    std::vector<std::unique_ptr<Field>> fields;

    // The current row of a SELECT, or the one row of EXECUTE PROCEDURE.
    std::vector<QVariant> row;
    bool cursorOpen = false;
    bool hasRow = false;
    Transaction* cursorTransaction = nullptr;  // not owned
    quint64 cursorGeneration = 0;
    int rowsAffected = -1;  // -1: not asked yet

    // The lines as one text, joined again only after they changed: an
    // update statement runs once per row and compares its text each time.
    const QString& text() const;
    mutable QStringList joinedLines;
    mutable QString joinedText;
    void syncParams();
    Database& database();
    Transaction& transaction();

    void prepare();
    // Binds the parameters and runs the statement; a SELECT leaves its
    // cursor open before the first row. `values`, when given, are the
    // parameters' values in the order of `params`, read in place instead of
    // the parameters' own: an update statement takes them from its row.
    void execute(const QVariant* const* values = nullptr);
    // execute(); then a SELECT's first row is current (none at its end).
    void execQuery(const QVariant* const* values = nullptr);
    // Reads the next row of the open cursor into the output buffers; false
    // at the end, which closes the cursor.
    bool fetchNext();
    // The same, decoding the row into `values` (one per column).
    bool fetchInto(QVariant* values);
    void closeCursor();
    // Frees the server's statement (the connection closes, or the owner goes).
    void release();
    bool isSelect() const;
    int countAffectedRows();
};

}  // namespace db
