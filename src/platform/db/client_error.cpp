#include "platform/db/client_p.h"
#include "platform/db/error.h"
#include "platform/text/cp1251.h"

#include <QStringList>

namespace db {

void throwOnError(const ISC_STATUS* status) {
    if (status[0] != 1 || status[1] == 0) return;
    QStringList lines;
    const ISC_STATUS* cursor = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << text::fromCp1251(QByteArray(buffer));
    const int sqlCode = int(isc_sqlcode(status));
    throw DatabaseError(lines.join(QLatin1Char('\n')), sqlCode, long(status[1]));
}

}  // namespace db
