#include "platform/db/client_p.h"
#include "platform/db/error.h"
#include "platform/text/cp1251.h"

#include <QStringList>

namespace db {

namespace {

const QString kHeldByAnotherUser =
    QStringLiteral("Эти данные сейчас изменяет другой пользователь. Ничего не сохранено: "
                   "повторите сохранение немного позже.");

}  // namespace

bool isUpdateConflict(long engineCode)
{
    return engineCode == isc_lock_conflict || engineCode == isc_deadlock || engineCode == isc_update_conflict;
}

bool isDuplicateKey(long engineCode)
{
    return engineCode == isc_unique_key_violation || engineCode == isc_no_dup;
}

namespace {

const QString kServerUnreachable = QStringLiteral("Нет соединения с базой данных: сервер недоступен.");

const QString kConnectionLost =
    QStringLiteral("Соединение с базой данных потеряно: ничего не сохранено. Изменения остались в окне; следующее "
                   "сохранение подключится к базе заново.");

bool meansLostConnection(ISC_STATUS code)
{
    switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown: return true;
    default: return false;
    }
}

// Any line of the status vector, not only the first, may tell it.
bool connectionLost(const ISC_STATUS* status)
{
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds && meansLostConnection(*p))
            return true;
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

}  // namespace

void throwOnError(const ISC_STATUS* status, bool connecting)
{
    if (status[0] != 1 || status[1] == 0)
        return;
    QStringList lines;
    const ISC_STATUS* cursor = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << text::fromCp1251(QByteArray(buffer));
    const QString serverText = lines.join(QLatin1Char('\n'));
    const int sqlCode = int(isc_sqlcode(status));
    const long engineCode = long(status[1]);
    if (isUpdateConflict(engineCode))
        throw UpdateConflict(kHeldByAnotherUser + QStringLiteral("\n\n") + serverText, sqlCode, engineCode);
    if (connectionLost(status)) {
        if (connecting)
            throw ConnectionLost(kServerUnreachable + QStringLiteral("\n\n") + serverText, sqlCode, engineCode);
        Database::dropLostConnections();
        throw ConnectionLost(kConnectionLost + QStringLiteral("\n\n") + serverText, sqlCode, engineCode);
    }
    throw DatabaseError(serverText, sqlCode, engineCode);
}

}  // namespace db
