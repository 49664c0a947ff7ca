/*
 * Turns textual connection and transaction settings into the client library's parameter blocks.
 * Both blocks open with a version byte; a connection item then carries a code, a length and a
 * value, whereas a transaction item is a bare code.
 */
#include "platform/db/parameter_block_p.h"

#include "platform/db/client_p.h"
#include "platform/db/error.h"
#include "platform/text/cp1251.h"

#include <map>

namespace db {

namespace {

// The length takes a single byte, so 255 bytes is the most an item can hold. A four-byte value
// becomes six bytes: code, 4, then the value.
void appendItem(QByteArray& block, char code, const QByteArray& value)
{
    if (value.size() > 255)
        throw DatabaseError(QStringLiteral("Слишком длинный параметр подключения"));
    block.append(code);
    block.append(char(value.size()));
    block.append(value);
}

}  // namespace

QString paramValue(const QStringList& params, const QString& name)
{
    for (const QString& param : params) {
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        // Requiring eq above 0 skips entries without "=" or without a name. The split is at the
        // first "=", so "a=b=c" yields "b=c"; the value is not trimmed, and the first matching
        // entry wins.
        if (eq > 0 && param.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return param.mid(eq + 1);
    }
    return QString();
}

QByteArray connectionBlock(const QStringList& params, const QString& userName, const QString& password)
{
    QByteArray block(1, char(isc_dpb_version1));
    const QString charset = paramValue(params, QStringLiteral("lc_ctype"));
    if (!charset.isEmpty())
        appendItem(block, isc_dpb_lc_ctype, charset.toLatin1());
    // An empty value adds no item at all, here and for the other settings.
    if (!userName.isEmpty())
        appendItem(block, isc_dpb_user_name, text::toCp1251(userName));
    if (!password.isEmpty())
        appendItem(block, isc_dpb_password, text::toCp1251(password));
    const QString role = paramValue(params, QStringLiteral("sql_role_name"));
    if (!role.isEmpty())
        appendItem(block, isc_dpb_sql_role_name, text::toCp1251(role));
    return block;
}

QByteArray transactionBlock(const QStringList& params)
{
    static const std::map<QString, char> codes = {
        {QStringLiteral("read_committed"), isc_tpb_read_committed},
        {QStringLiteral("rec_version"), isc_tpb_rec_version},
        {QStringLiteral("no_rec_version"), isc_tpb_no_rec_version},
        {QStringLiteral("nowait"), isc_tpb_nowait},
        {QStringLiteral("wait"), isc_tpb_wait},
        {QStringLiteral("read"), isc_tpb_read},
        {QStringLiteral("write"), isc_tpb_write},
        {QStringLiteral("concurrency"), isc_tpb_concurrency},
        {QStringLiteral("consistency"), isc_tpb_consistency},
    };
    QByteArray block(1, char(isc_tpb_version3));
    for (const QString& param : params) {
        const QString word = param.trimmed().toLower();
        if (word.isEmpty())
            continue;
        // Codes follow the order of the words, and repeats are kept: "read_committed", "nowait"
        // gives three bytes, the version and two codes.
        const auto it = codes.find(word);
        if (it == codes.end())
            throw DatabaseError(QStringLiteral("Неизвестный параметр транзакции: %1").arg(param));
        block.append(it->second);
    }
    return block;
}

}  // namespace db
