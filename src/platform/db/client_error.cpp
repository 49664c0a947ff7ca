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

// Whether any engine code of the status vector, not only the first, meets
// `test`: the first is often only the general code of a failed statement.
template <typename Test>
bool anyCode(const ISC_STATUS* status, Test test)
{
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds && test(*p))
            return true;
        p += kind == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

// What the user reads in place of the engine's English when the status
// vector carries `code`: what happened and what to do.
struct Explanation {
    ISC_STATUS code;
    const char* text;
};

// The particular codes come before the general one of a statement the
// engine could not compile (isc_dsql_error), which heads many vectors.
const Explanation kExplanations[] = {
    {isc_read_only_trans,
     "Эта работа только читает данные, а действие изменило бы их. Ничего не изменено: изменяйте данные в окне, "
     "предназначенном для этого."},
    {isc_check_constraint,
     "База данных не принимает такое значение: оно нарушает правило (ограничение CHECK) таблицы. Ничего не "
     "сохранено: исправьте значение и сохраните снова."},
    {isc_no_priv,
     "Недостаточно прав для этого действия: его не разрешает роль, с которой выполнен вход, или эта роль не выдана "
     "пользователю. Обратитесь к администратору базы данных."},
    {isc_login,
     "Неверное имя пользователя или пароль. Проверьте раскладку клавиатуры и регистр букв и введите их снова."},
    {isc_imp_exc,
     "Запрос слишком длинный или сложный для базы данных (превышен её предел). Сократите или упростите текст "
     "запроса."},
    {isc_dsql_error,
     "База данных не поняла текст запроса: в нём синтаксическая ошибка или неизвестное имя столбца, таблицы или "
     "функции. Исправьте текст запроса."},
};

// The sentence for the user, with the engine's text below it as a detail;
// the engine's text alone when no sentence fits.
QString explained(const ISC_STATUS* status, const QString& serverText)
{
    for (const Explanation& explanation : kExplanations)
        if (anyCode(status, [&](ISC_STATUS code) { return code == explanation.code; }))
            return QString::fromUtf8(explanation.text) + QStringLiteral("\n\n") + serverText;
    return serverText;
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
    if (anyCode(status, meansLostConnection)) {
        if (connecting)
            throw ConnectionLost(kServerUnreachable + QStringLiteral("\n\n") + serverText, sqlCode, engineCode);
        Database::dropLostConnections();
        throw ConnectionLost(kConnectionLost + QStringLiteral("\n\n") + serverText, sqlCode, engineCode);
    }
    throw DatabaseError(explained(status, serverText), sqlCode, engineCode);
}

}  // namespace db
