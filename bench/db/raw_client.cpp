/*
 * Turns SQL text into rows moved through plain memory buffers by way of the Firebird DSQL calls. A
 * statement passes through the same stages whichever call runs it: prepare, describe its variables
 * in an XSQLDA, point them at buffers, execute, fetch if it yields a cursor, drop, commit. The
 * XSQLDA holds only addresses, so the vectors that own the buffers must outlive it and keep their
 * size while it is in use. Nearly every API call writes a status vector that goes straight to a
 * check, which ends the process on an error, so the code after it can assume success.
 */
#include "raw_client.h"

#include "trace_replay.h"

#include "platform/text/cp1251.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Sizes the descriptors in fetchAll and insertCards, and must equal the number of "?" marks in the
// INSERT text.
constexpr int kCardColumns = 12;

void check(const ISC_STATUS* status, const char* what)
{
    // A first element of 1 followed by a non-zero code marks an error; a vector that holds only
    // warnings passes.
    if (!(status[0] == 1 && status[1] != 0))
        return;
    char message[512];
    const ISC_STATUS* vector = status;
    std::fprintf(stderr, "raw client, %s:\n", what);
    // fb_interpret moves `vector` on to the next message at each call and returns 0 after the
    // last, so a chained error prints in full.
    while (fb_interpret(message, sizeof message, &vector) > 0)
        std::fprintf(stderr, "  %s\n", message);
    // std::exit does not unwind the stack, so a RawClient that is a local variable is not
    // destroyed and does not detach on this path.
    std::exit(1);
}

// An XSQLDA for `n` variables.
std::unique_ptr<char[]> descriptor(int n)
{
    auto memory = std::make_unique<char[]>(XSQLDA_LENGTH(n));
    auto* sqlda = reinterpret_cast<XSQLDA*>(memory.get());
    std::memset(sqlda, 0, XSQLDA_LENGTH(n));
    sqlda->version = SQLDA_VERSION1;
    // sqln is the capacity the caller offers; the engine reports the number it needs in sqld,
    // which can be larger.
    sqlda->sqln = ISC_SHORT(n);
    return memory;
}

// Points every described variable at a buffer of its own size and an indicator.
void allocate(XSQLDA* sqlda, std::vector<char>& data, std::vector<ISC_SHORT>& indicators)
{
    // Two passes are needed: addresses can be taken only once `data` has its final size, because
    // growing a vector may move its storage.
    std::vector<std::size_t> offsets;
    std::size_t total = 0;
    for (int i = 0; i < sqlda->sqld; ++i) {
        const XSQLVAR& v = sqlda->sqlvar[i];
        offsets.push_back(total);
        // A VARCHAR needs two more bytes for its length prefix, and each slot is rounded up to a
        // multiple of 8 so that the next one starts aligned. A VARCHAR(40) in a one-byte character
        // set takes 40 + 2 = 42, rounded to 48; a SMALLINT takes 8. The low bit of sqltype is only
        // the nullable flag, hence the mask.
        total += (std::size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0) + 7) / 8 * 8;
    }
    data.assign(total, 0);
    indicators.assign(sqlda->sqld, 0);
    for (int i = 0; i < sqlda->sqld; ++i) {
        sqlda->sqlvar[i].sqldata = data.data() + offsets[i];
        sqlda->sqlvar[i].sqlind = &indicators[i];
    }
}

// `output` may be null for a statement that returns nothing. When it is given, the caller has to
// compare sqld with sqln, since variables beyond the capacity are not described. The length of 0
// passed to prepare means that the text ends at its zero byte.
isc_stmt_handle prepared(isc_db_handle& database, isc_tr_handle& transaction, const char* sql, XSQLDA* output)
{
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, &database, &statement);
    check(status, "allocate");
    isc_dsql_prepare(status, &transaction, &statement, 0, sql, SQL_DIALECT_V6, output);
    check(status, sql);
    return statement;
}

// Writes the VARCHAR form, a two-byte length and then the characters without a terminator. The
// size is not compared with sqllen here, so the caller must know that the bytes fit.
void setVarying(XSQLVAR& v, const QByteArray& bytes)
{
    const auto length = ISC_USHORT(bytes.size());
    std::memcpy(v.sqldata, &length, 2);
    std::memcpy(v.sqldata + 2, bytes.constData(), length);
}

// T decides how many bytes are written, so it must match the variable's described type: ISC_SHORT
// for SQL_SHORT, ISC_LONG for SQL_LONG.
template <typename T>
void setNumber(XSQLVAR& v, T value)
{
    std::memcpy(v.sqldata, &value, sizeof value);
}

// std::tm counts years from 1900 and months from 0: 1 February 1961 becomes tm_year 61, tm_mon 1,
// tm_mday 1.
std::tm calendarTime(int year, int month, int day, int hour = 0, int minute = 0)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

// A traced text prepared once: the statement with "?" for each parameter,
// the names in their order, and the described input and output.
struct Prepared {
    // The handle is not released when a Prepared is destroyed; replay drops it explicitly.
    isc_stmt_handle statement = 0;
    bool select = false;
    QStringList names;
    std::unique_ptr<char[]> inputMemory;
    std::vector<char> inputData;
    std::vector<ISC_SHORT> inputIndicators;
    std::unique_ptr<char[]> outputMemory;
    std::vector<char> outputData;
    std::vector<ISC_SHORT> outputIndicators;
    XSQLDA* input() const { return reinterpret_cast<XSQLDA*>(inputMemory.get()); }
    XSQLDA* output() const { return reinterpret_cast<XSQLDA*>(outputMemory.get()); }
};

// The statement's output (isc_dsql_describe) or input (isc_dsql_describe_bind)
// described, with a buffer for each of its variables.
using Describe = decltype(&isc_dsql_describe);
// Asks first with room for one variable and repeats with the right size if sqld reports more: 12
// parameters give sqld 12 on the first call and are all described on the second. With none, sqld
// is 0 and the buffers stay empty.
std::unique_ptr<char[]> described(Describe describe, isc_stmt_handle& statement, std::vector<char>& data,
                                  std::vector<ISC_SHORT>& indicators)
{
    ISC_STATUS_ARRAY status;
    auto memory = descriptor(1);
    describe(status, &statement, SQLDA_VERSION1, reinterpret_cast<XSQLDA*>(memory.get()));
    check(status, "describe");
    if (const int n = reinterpret_cast<XSQLDA*>(memory.get())->sqld; n > 1) {
        memory = descriptor(n);
        describe(status, &statement, SQLDA_VERSION1, reinterpret_cast<XSQLDA*>(memory.get()));
        check(status, "describe");
    }
    allocate(reinterpret_cast<XSQLDA*>(memory.get()), data, indicators);
    return memory;
}

bool isSelect(isc_stmt_handle& statement)
{
    ISC_STATUS_ARRAY status;
    const char item = isc_info_sql_stmt_type;
    char answer[16];
    isc_dsql_sql_info(status, &statement, 1, &item, sizeof answer, answer);
    check(status, "statement type");
    // The answer is one item byte, a two-byte length with the low byte first, then the value,
    // which therefore starts at offset 3.
    const short length = short(isc_vax_integer(answer + 1, 2));
    return isc_vax_integer(answer + 3, length) == isc_info_sql_stmt_select;
}

std::unique_ptr<Prepared> prepareTraced(isc_db_handle& database, isc_tr_handle& transaction, const QString& sql)
{
    auto p = std::make_unique<Prepared>();
    const QString text = replaceParameters(sql, [&](const QString& name) {
        p->names << name;
        return QStringLiteral("?");
    });
    // This one-variable descriptor only gives prepare somewhere to write; the full description
    // replaces it two lines below.
    p->outputMemory = descriptor(1);
    p->statement = prepared(database, transaction, text::toCp1251(text).constData(), p->output());
    p->outputMemory = described(isc_dsql_describe, p->statement, p->outputData, p->outputIndicators);
    p->inputMemory = described(isc_dsql_describe_bind, p->statement, p->inputData, p->inputIndicators);
    p->select = isSelect(p->statement);
    return p;
}

// Puts `value` into the parameter in the form the statement describes.
void bind(XSQLVAR& v, const QVariant& value)
{
    v.sqltype |= 1;  // every parameter takes a NULL
    *v.sqlind = value.isNull() ? -1 : 0;
    // The buffer keeps its former contents for a NULL, as the engine looks only at the indicator.
    if (value.isNull())
        return;
    switch (v.sqltype & ~1) {
    case SQL_VARYING: {
        const QByteArray bytes = text::toCp1251(value.toString());
        if (bytes.size() > v.sqllen) {
            std::fprintf(stderr, "raw client: a value longer than its parameter\n");
            std::exit(1);
        }
        setVarying(v, bytes);
        break;
    }
    case SQL_TEXT: {
        // CHAR has no length prefix, so the value is filled with blanks, or cut, to exactly sqllen
        // bytes.
        const QByteArray bytes = text::toCp1251(value.toString()).leftJustified(v.sqllen, ' ', true);
        std::memcpy(v.sqldata, bytes.constData(), std::size_t(v.sqllen));
        break;
    }
    // sqlscale is zero or negative, so a NUMERIC(9,3) with scale -3 stores 72.125 as 72.125 * 1000
    // = 72125. Rounding keeps a product that lands just below the whole number from losing one
    // unit.
    case SQL_SHORT: setNumber(v, ISC_SHORT(std::llround(value.toDouble() * std::pow(10, -v.sqlscale)))); break;
    case SQL_LONG: setNumber(v, ISC_LONG(std::llround(value.toDouble() * std::pow(10, -v.sqlscale)))); break;
    case SQL_INT64: setNumber(v, ISC_INT64(std::llround(value.toDouble() * std::pow(10, -v.sqlscale)))); break;
    case SQL_DOUBLE: setNumber(v, value.toDouble()); break;
    case SQL_FLOAT: setNumber(v, float(value.toDouble())); break;
    case SQL_TYPE_DATE: {
        const QDate d = value.toDate();
        std::tm t = calendarTime(d.year(), d.month(), d.day());
        ISC_DATE date;
        isc_encode_sql_date(&t, &date);
        setNumber(v, date);
        break;
    }
    case SQL_TIMESTAMP: {
        const QDateTime at = value.toDateTime();
        std::tm t = calendarTime(at.date().year(), at.date().month(), at.date().day(), at.time().hour(),
                                 at.time().minute());
        t.tm_sec = at.time().second();
        ISC_TIMESTAMP stamp;
        isc_encode_timestamp(&t, &stamp);
        setNumber(v, stamp);
        break;
    }
    default: std::fprintf(stderr, "raw client: a parameter of type %d\n", v.sqltype & ~1); std::exit(1);
    }
}

}  // namespace

RawClient::RawClient(const QString& path, const QString& password)
{
    QByteArray dpb;
    // Each entry is an item code, one length byte and the value, so a value can have at most 255
    // bytes.
    const auto add = [&](char item, const QByteArray& value) {
        dpb += item;
        dpb += char(value.size());
        dpb += value;
    };
    dpb += char(isc_dpb_version1);
    add(isc_dpb_user_name, "SYSDBA");
    if (!password.isEmpty())
        add(isc_dpb_password, password.toUtf8());
    add(isc_dpb_lc_ctype, "WIN1251");
    const QByteArray file = QFile::encodeName(path);
    ISC_STATUS_ARRAY status;
    isc_attach_database(status, 0, file.constData(), &database_, short(dpb.size()), dpb.constData());
    check(status, "attach");
}

RawClient::~RawClient()
{
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &database_);
}

void RawClient::startTransaction()
{
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    ISC_STATUS_ARRAY status;
    isc_start_transaction(status, &transaction_, 1, &database_, sizeof tpb, tpb);
    check(status, "start transaction");
}

void RawClient::commit()
{
    ISC_STATUS_ARRAY status;
    // A successful commit sets the handle back to zero, which the next isc_start_transaction
    // requires.
    isc_commit_transaction(status, &transaction_);
    check(status, "commit");
}

int RawClient::fetchAll(const char* sql)
{
    startTransaction();
    ISC_STATUS_ARRAY status;
    const auto memory = descriptor(kCardColumns);
    auto* output = reinterpret_cast<XSQLDA*>(memory.get());
    isc_stmt_handle statement = prepared(database_, transaction_, sql, output);
    // This must come before allocate, which walks sqld entries and would run past the end of a
    // descriptor with room for fewer.
    if (output->sqld > output->sqln) {
        std::fprintf(stderr, "raw client: more than %d columns\n", kCardColumns);
        std::exit(1);
    }
    std::vector<char> data;
    std::vector<ISC_SHORT> indicators;
    allocate(output, data, indicators);
    isc_dsql_execute(status, &transaction_, &statement, SQLDA_VERSION1, nullptr);
    check(status, "execute");
    int rows = 0;
    while (isc_dsql_fetch(status, &statement, SQLDA_VERSION1, output) == 0)
        ++rows;
    // The loop stops at the end of the rows (code 100) and on an error alike; only the status
    // vector tells them apart.
    check(status, "fetch");
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    commit();
    return rows;
}

void RawClient::insertCards(const char* table, int rows)
{
    const QByteArray sql = QByteArray("INSERT INTO ") + table + " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    startTransaction();
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = prepared(database_, transaction_, sql.constData(), nullptr);
    const auto memory = descriptor(kCardColumns);
    auto* input = reinterpret_cast<XSQLDA*>(memory.get());
    isc_dsql_describe_bind(status, &statement, SQLDA_VERSION1, input);
    check(status, "describe bind");
    std::vector<char> data;
    std::vector<ISC_SHORT> indicators;
    allocate(input, data, indicators);

    // The values every row shares, in the columns' storage forms.
    XSQLVAR* v = input->sqlvar;
    // The positions follow the table's column order, with the key at 0 and the surname at 1. The
    // indicators stay 0 from allocate, so no value is NULL.
    setVarying(v[2], text::toCp1251(QStringLiteral("Екатерина")));
    setVarying(v[3], text::toCp1251(QStringLiteral("Сергеевна")));
    std::tm birth = calendarTime(1961, 2, 1);
    ISC_DATE date;
    isc_encode_sql_date(&birth, &date);
    setNumber(v[4], date);
    v[5].sqldata[0] = text::toCp1251(QStringLiteral("Ж"))[0];
    setVarying(v[6], text::toCp1251(QStringLiteral("г. Новосибирск, ул. Ленина, д. 5")));
    setNumber<ISC_LONG>(v[7], 7);
    setNumber<ISC_LONG>(v[8], 72125);  // numeric(9,3): 72.125
    std::tm entered = calendarTime(2010, 2, 1, 9, 30);
    ISC_TIMESTAMP stamp;
    isc_encode_timestamp(&entered, &stamp);
    setNumber(v[9], stamp);
    setNumber<ISC_SHORT>(v[10], 3);
    setVarying(v[11], QByteArrayLiteral("123-456-789 01"));

    // The surname's number is written after its fixed letters, in place.
    setVarying(v[1], text::toCp1251(QStringLiteral("Преображенская")));
    ISC_USHORT letters;
    std::memcpy(&letters, v[1].sqldata, 2);
    char* number = v[1].sqldata + 2 + letters;
    // For VARCHAR(40) and the 14 letters of this surname, 26 bytes remain. Row 10000 adds five
    // digits, which makes the length 19.
    const int room = v[1].sqllen - letters;  // with the terminating zero snprintf writes
    for (int i = 1; i <= rows; ++i) {
        setNumber<ISC_LONG>(v[0], i);
        const auto length = ISC_USHORT(letters + std::snprintf(number, room, "%d", i));
        std::memcpy(v[1].sqldata, &length, 2);
        isc_dsql_execute(status, &transaction_, &statement, SQLDA_VERSION1, input);
        check(status, "insert");
    }
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    commit();
}

long RawClient::replay(const std::vector<db::TraceEntry>& statements)
{
    startTransaction();
    long rows = 0;
    std::unordered_map<QString, std::unique_ptr<Prepared>> texts;
    ISC_STATUS_ARRAY status;
    for (const db::TraceEntry& entry : statements) {
        // A text met for the first time yields a null pointer here, which is the sign to prepare
        // it.
        std::unique_ptr<Prepared>& p = texts[entry.sql];
        if (!p)
            p = prepareTraced(database_, transaction_, entry.sql);
        for (int i = 0; i < p->names.size(); ++i)
            bind(p->input()->sqlvar[i], boundValue(entry, p->names[i]));
        if (!p->select) {
            // execute2 puts the single row of a statement such as INSERT ... RETURNING straight
            // into the output buffers, without a cursor. Such a row is not counted in `rows`.
            isc_dsql_execute2(status, &transaction_, &p->statement, SQLDA_VERSION1, p->input(),
                              p->output()->sqld > 0 ? p->output() : nullptr);
            check(status, "execute");
            continue;
        }
        isc_dsql_execute(status, &transaction_, &p->statement, SQLDA_VERSION1, p->input());
        check(status, "execute");
        while (isc_dsql_fetch(status, &p->statement, SQLDA_VERSION1, p->output()) == 0)
            ++rows;
        check(status, "fetch");
        // DSQL_close ends only the cursor and keeps the statement prepared, so the same text can
        // be executed again later in the trace.
        isc_dsql_free_statement(status, &p->statement, DSQL_close);
        check(status, "close");
    }
    for (auto& [sql, p] : texts)
        isc_dsql_free_statement(status, &p->statement, DSQL_drop);
    commit();
    return rows;
}
