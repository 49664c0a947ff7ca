/*
 * Runs one SQL statement against Firebird through the isc_dsql calls, from text to decoded rows.
 * Preparation is lazy and repeated only when the text or the database changes; it sizes the two
 * descriptors, maps the parameter markers and builds the fields. Executing binds the parameters
 * and, for a select, opens a cursor whose rows are fetched one at a time into a shared row buffer
 * that the fields read from. The cursor belongs to the transaction that opened it, so its
 * generation is remembered and checked before each fetch or close.
 */
#include "platform/db/statement.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/statement_p.h"
#include "platform/db/trace_p.h"
#include "platform/db/transaction.h"
#include "platform/text/cp1251.h"

#include <QRegularExpression>

namespace db {

namespace {

constexpr unsigned short kDescriptorVersion = SQLDA_VERSION1;

QByteArray encodeSql(const QString& sql)
{
    try {
        return text::toCp1251(sql);
    } catch (const text::EncodingError& e) {
        throw DatabaseError(e.message());
    }
}

// Numbers in the server's info replies are stored low byte first whatever the machine: the bytes
// 4, 0 read as 4.
int infoInteger(const char* p, int length)
{
    return int(isc_vax_integer(p, short(length)));
}

}  // namespace

// ---- Impl ------------------------------------------------------------------

const QString& Statement::Impl::text() const
{
    // Callers can edit the lines through the reference that sql() returns, so a change is found by
    // comparing with the lines last joined.
    if (joinedText.isNull() || sql != joinedLines) {
        joinedLines = sql;
        joinedText = sql.join(QLatin1Char('\n'));
    }
    return joinedText;
}

// Brings the parameter list in line with the current text. It parses only after a change, so
// repeated executions of one text skip the parsing.
void Statement::Impl::syncParams()
{
    const QString& current = text();
    if (current == paramsText && !paramsText.isNull())
        return;
    params.rebuild(namedParams ? parseNamedParams(current).names() : QStringList());
    paramsText = current;
}

Database& Statement::Impl::database()
{
    if (!self.database)
        throw DatabaseError(QStringLiteral("Для %1 не задана база данных").arg(name));
    return *self.database;
}

Transaction& Statement::Impl::transaction()
{
    Transaction* t = self.transaction ? self.transaction : database().defaultTransaction;
    if (!t)
        throw DatabaseError(QStringLiteral("Для %1 не задана транзакция").arg(name));
    return *t;
}

bool Statement::Impl::isSelect() const
{
    return statementType == isc_info_sql_stmt_select || statementType == isc_info_sql_stmt_select_for_upd;
}

// Does nothing if this text is already prepared on this database. Otherwise the old handle is
// dropped and the fields are rebuilt, which invalidates Field pointers and references obtained
// earlier.
void Statement::Impl::prepare()
{
    Database& db = database();
    Transaction& tr = transaction();
    tr.startIfInactive();
    syncParams();
    const QString& current = text();
    if (handle && preparedOn == &db && preparedText == current)
        return;
    release();
    const NamedParamsSql parsed = namedParams ? parseNamedParams(current) : NamedParamsSql{current, {}};
    const QByteArray bytes = encodeSql(parsed.sql);

    Status status;
    isc_dsql_allocate_statement(status, &db.handle().handle, &handle);
    throwOnError(status);
    // Set before anything below can fail, because release() needs it to drop the new handle and to
    // detach from the database.
    preparedOn = &db;
    db.attach(&self);
    try {
        // The length 0 tells the client library that the text ends with a zero byte, which
        // QByteArray supplies.
        isc_dsql_prepare(status, &tr.handle().handle, &handle, 0, bytes.constData(), ISC_USHORT(db.sqlDialect),
                         output.get());
        throwOnError(status);
        // The server reports the true column count even when there is too little room. With room
        // for 16 and 20 columns, reserve() allocates an empty descriptor for 20, which has to be
        // described again before its types can be read.
        if (output.reserve(output.count())) {
            isc_dsql_describe(status, &handle, kDescriptorVersion, output.get());
            throwOnError(status);
        }
        output.allocateOutput();
        isc_dsql_describe_bind(status, &handle, kDescriptorVersion, input.get());
        throwOnError(status);
        if (input.reserve(input.count())) {
            isc_dsql_describe_bind(status, &handle, kDescriptorVersion, input.get());
            throwOnError(status);
        }
        input.keepDescription();

        const char items[] = {isc_info_sql_stmt_type};
        char info[16];
        isc_dsql_sql_info(status, &handle, sizeof items, items, sizeof info, info);
        throwOnError(status);
        // The reply is an item byte, a two-byte length and then the value, hence the offsets 1 and
        // 3.
        statementType = info[0] == isc_info_sql_stmt_type ? infoInteger(info + 3, infoInteger(info + 1, 2)) : 0;
    } catch (...) {
        release();
        throw;
    }
    markers = parsed.markers;
    markerParams.clear();
    // One parameter index per marker, in marker order. If the markers are A, B, A and the
    // parameters A, B, this gives 0, 1, 0, so one value is bound at two places.
    for (const QString& marker : markers)
        markerParams.push_back(params.checkedIndexOf(marker));
    // Recorded only once the markers are mapped: if a name is not found above, the next call
    // prepares again instead of returning early.
    preparedText = current;
    fields.clear();
    for (int i = 0; i < output.count(); ++i) {
        const XSQLVAR& v = output.var(i);
        const FieldType type = fieldTypeOf(v);
        const int size = type == FieldType::String ? v.sqllen : 0;
        // Firebird's scale is a negative power of ten, so a column with sqlscale -2 gets 2
        // decimals.
        fields.push_back(std::make_unique<Field>(&self, i, aliasOf(v), type, size, -v.sqlscale));
    }
    row.assign(fields.size(), QVariant());
}

// Takes the values from `values`, indexed by parameter and not by marker, or from the statement's
// own params when it is null. A select is left before its first row, and the caller must fetch.
void Statement::Impl::execute(const QVariant* const* values)
{
    closeCursor();
    prepare();
    Transaction& tr = transaction();
    hasRow = false;
    // Minus one means not asked yet; the server is queried when rowsAffected() is first called.
    rowsAffected = -1;
    const auto valueOf = [&](int param) -> const QVariant& { return values ? *values[param] : params[param].value(); };
    const BlobContext blobContext{&database().handle().handle, &tr.handle().handle};
    // Declared outside the try so that the handler can tell which parameter failed.
    int marker = 0;
    try {
        for (; marker < int(markers.size()); ++marker)
            input.encode(marker, valueOf(markerParams[marker]), blobContext);
    } catch (const text::EncodingError& e) {
        throw ParamEncodingError(e.message(), markerParams[marker]);
    }
    if (traceActive()) {
        TraceEntry entry{text(), {}};
        for (int i = 0; i < params.count(); ++i)
            entry.params.append({params[i].name(), valueOf(i)});
        trace(entry);
    }
    const XSQLDA* in = input.count() > 0 ? input.get() : nullptr;
    Status status;
    if (isSelect()) {
        isc_dsql_execute(status, &tr.handle().handle, &handle, kDescriptorVersion, in);
        throwOnError(status);
        cursorOpen = true;
        cursorTransaction = &tr;
        cursorGeneration = tr.handle().generation;
    } else if (output.count() > 0) {
        // EXECUTE PROCEDURE and RETURNING give one row without a cursor.
        isc_dsql_execute2(status, &tr.handle().handle, &handle, kDescriptorVersion, in, output.get());
        throwOnError(status);
        for (int i = 0; i < output.count(); ++i)
            row[i] = output.decode(i, blobContext);
        hasRow = true;
    } else {
        isc_dsql_execute(status, &tr.handle().handle, &handle, kDescriptorVersion, in);
        throwOnError(status);
    }
}

void Statement::Impl::execQuery(const QVariant* const* values)
{
    execute(values);
    if (isSelect())
        hasRow = fetchInto(row.data());
}

// Moves the cursor on and leaves the raw row in the output buffer, undecoded. The next fetch
// overwrites it.
bool Statement::Impl::fetchNext()
{
    if (!cursorOpen)
        return false;
    // A transaction that ended and was started again is active but no longer owns this cursor; the
    // differing generation reveals that.
    if (!cursorTransaction->inTransaction() || cursorTransaction->handle().generation != cursorGeneration) {
        cursorOpen = false;
        throw DatabaseError(QStringLiteral("Курсор %1 закрыт: транзакция завершена").arg(name));
    }
    Status status;
    const ISC_STATUS result = isc_dsql_fetch(status, &handle, kDescriptorVersion, output.get());
    // The fetch returns 100 at the end of the cursor, which is not an error.
    if (result == 100) {
        closeCursor();
        return false;
    }
    throwOnError(status);
    return true;
}

// `values` must have room for every output column; it is left untouched when there is no further
// row.
bool Statement::Impl::fetchInto(QVariant* values)
{
    if (!fetchNext())
        return false;
    // Blobs are read in the cursor's own transaction, since the statement's public transaction may
    // have been reassigned after execution.
    const BlobContext blobContext{&preparedOn->handle().handle, &cursorTransaction->handle().handle};
    const int n = output.count();
    for (int i = 0; i < n; ++i)
        values[i] = output.decode(i, blobContext);
    return true;
}

void Statement::Impl::closeCursor()
{
    // Done even without a cursor, so that the single row of a procedure is dropped too.
    hasRow = false;
    if (!cursorOpen)
        return;
    // Cleared before the server call, so a failed close is not attempted again by release().
    cursorOpen = false;
    // A full commit or rollback has already closed it on the server.
    if (cursorTransaction->inTransaction() && cursorTransaction->handle().generation == cursorGeneration) {
        Status status;
        // DSQL_close ends only the cursor; the statement stays prepared and can be executed again.
        isc_dsql_free_statement(status, &handle, DSQL_close);
        throwOnError(status);
    }
}

// Swallows database errors because it runs in the destructor and while another exception is being
// handled. Without a connection the handle is simply forgotten.
void Statement::Impl::release()
{
    try {
        closeCursor();
    } catch (const DatabaseError&) {
        // The statement is dropped below anyway.
    }
    if (handle && preparedOn && preparedOn->connected()) {
        Status status;
        isc_dsql_free_statement(status, &handle, DSQL_drop);
    }
    handle = 0;
    if (preparedOn)
        preparedOn->detach(&self);
    preparedOn = nullptr;
    preparedText.clear();
}

int Statement::Impl::countAffectedRows()
{
    if (!handle)
        return 0;
    const char items[] = {isc_info_sql_records};
    char info[64];
    Status status;
    isc_dsql_sql_info(status, &handle, sizeof items, items, sizeof info, info);
    throwOnError(status);
    if (info[0] != isc_info_sql_records)
        return 0;
    int inserted = 0, updated = 0, deleted = 0;
    // Skips the outer item and length, then walks the counters. Each has an item byte, a two-byte
    // length and a value, so a four-byte value makes a step of 7.
    for (const char* p = info + 3; p < info + sizeof info && *p != isc_info_end;) {
        const int length = infoInteger(p + 1, 2);
        const int value = infoInteger(p + 3, length);
        switch (*p) {
        case isc_info_req_insert_count: inserted = value; break;
        case isc_info_req_update_count: updated = value; break;
        case isc_info_req_delete_count: deleted = value; break;
        default: break;
        }
        p += 3 + length;
    }
    switch (statementType) {
    case isc_info_sql_stmt_insert: return inserted;
    case isc_info_sql_stmt_update: return updated;
    case isc_info_sql_stmt_delete: return deleted;
    // Other statements, such as a procedure call, report the sum: 2 inserted, 3 updated and 1
    // deleted give 6.
    default: return inserted + updated + deleted;
    }
}

// ---- Statement ---------------------------------------------------------------

Statement::Statement(const QString& name, Database* database, Transaction* transaction)
    : database(database), transaction(transaction), d_(std::make_unique<Impl>(*this))
{
    d_->name = name;
}

Statement::~Statement()
{
    d_->release();
}

QString Statement::name() const
{
    return d_->name;
}

void Statement::setSql(const QString& text)
{
    d_->closeCursor();
    d_->sql = text.split(QLatin1Char('\n'));
    // The text is its lines joined again. Keeping it shares the caller's
    // data: an update statement, given the same text once per row, then
    // compares equal by its data pointer instead of character by character.
    d_->joinedLines = d_->sql;
    d_->joinedText = text;
}

void Statement::setSql(const QStringList& lines)
{
    d_->closeCursor();
    d_->sql = lines;
}

QString Statement::sqlText() const
{
    return d_->text();
}
QStringList& Statement::sql()
{
    return d_->sql;
}

Params& Statement::params()
{
    d_->syncParams();
    return d_->params;
}

Param& Statement::paramByName(const QString& name)
{
    return params().byName(name);
}

void Statement::prepare()
{
    d_->prepare();
}
bool Statement::isSelect() const
{
    // The type outlives a released handle, so it counts only while a statement is prepared.
    return d_->handle && d_->isSelect();
}

void Statement::execQuery()
{
    d_->execQuery();
}

bool Statement::eof() const
{
    // Also true before the first execution and after a statement that returns no row.
    return !d_->hasRow;
}

void Statement::next()
{
    // Without a cursor there is no second row, so the single row of a procedure ends here.
    d_->hasRow = d_->cursorOpen && d_->fetchInto(d_->row.data());
}

void Statement::close()
{
    d_->closeCursor();
}
bool Statement::isOpen() const
{
    return d_->cursorOpen;
}

int Statement::rowsAffected() const
{
    if (d_->rowsAffected < 0)
        d_->rowsAffected = d_->countAffectedRows();
    return d_->rowsAffected;
}

int Statement::fieldCount() const
{
    return int(d_->fields.size());
}
Field& Statement::field(int index)
{
    return *d_->fields.at(index);
}

Field* Statement::findField(const QString& name)
{
    // With duplicate column names the first column wins.
    for (auto& f : d_->fields)
        if (f->hasName(name))
            return f.get();
    return nullptr;
}

Field& Statement::fieldByName(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("%1: поле %2 не найдено").arg(d_->name, name));
}

QVariant Statement::fieldValue(const Field& field) const
{
    return d_->hasRow ? d_->row[field.index()] : QVariant();
}

void Statement::setFieldValue(Field& field, const QVariant&)
{
    throw DatabaseError(QStringLiteral("Поле %1 результата запроса только для чтения").arg(field.fieldName()));
}

QVariant Statement::fieldOldValue(const Field& field) const
{
    // Query results cannot be edited, so the old value equals the current one.
    return fieldValue(field);
}

QString generatorSql(const QString& generator, int incrementBy)
{
    // The name becomes part of the SQL text, as an identifier cannot be bound as a parameter. Only
    // a letter followed by letters, digits, _ or $ is accepted.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw DatabaseError(QStringLiteral("Неверное имя генератора: %1").arg(generator));
    // RDB$DATABASE holds exactly one row, so GEN_ID is evaluated once.
    return QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(incrementBy);
}

// Starts the transaction if it is inactive and leaves it running. Generators work outside
// transaction control, so a rollback does not return the number. An increment of 0 reads the
// current value without changing it.
qint64 nextGeneratorValue(Database& database, Transaction& transaction, const QString& generator, int incrementBy)
{
    Statement statement(QStringLiteral("generator"), &database, &transaction);
    statement.setSql(generatorSql(generator, incrementBy));
    statement.execQuery();
    return statement.field(0).asInteger();
}

}  // namespace db
