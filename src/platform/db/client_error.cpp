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

void throwOnError(const ISC_STATUS* status)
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
    throw DatabaseError(serverText, sqlCode, engineCode);
}

}  // namespace db
