// Writing a changed row: only the columns this user changed, each on the
// condition that it still holds the value this user started from, so that
// a save never puts back what another user stored meanwhile.

#include "platform/db/error.h"
#include "platform/db/query_p.h"

#include <QRegularExpression>
#include <optional>

namespace db {

namespace {

// One "A = :NEW_A" item of the set list; the parameter is kept without its colon.
struct Assignment {
    QString column;
    QString param;
};

// "update T set A = :A, B = :NEW_B where <condition>" in its parts; none
// when the statement has another form, which then runs as written.
struct ModifyParts {
    QString head;  // "update T set"
    std::vector<Assignment> assignments;
    QString condition;
};

// Accepts only plain "column = :param" items. The list is split at commas, so a call such as
// coalesce(:A, 0) breaks into pieces that fail the pattern, and the whole statement is then left
// as designed.
std::optional<ModifyParts> splitModify(const QString& sql)
{
    static const QRegularExpression whole(QStringLiteral(R"(^\s*(update\s+\S+\s+set)\s+(.+?)\s+where\s+(.+?)\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression assignment(
        QStringLiteral(R"(^\s*("?[A-Za-z_][\w$]*"?)\s*=\s*:([A-Za-z_][\w$]*)\s*$)"));
    const QRegularExpressionMatch parts = whole.match(sql);
    if (!parts.hasMatch())
        return std::nullopt;
    ModifyParts result{parts.captured(1), {}, parts.captured(3)};
    for (const QString& item : parts.captured(2).split(QLatin1Char(','))) {
        const QRegularExpressionMatch a = assignment.match(item);
        if (!a.hasMatch())
            return std::nullopt;
        result.assignments.push_back({a.captured(1), a.captured(2)});
    }
    return result;
}

}  // namespace

// The full name is tried first, so a field that is itself called NEW_X wins over a field X.
int Query::Impl::fieldOfParam(const QString& param) const
{
    const int column = fieldIndex(param);
    if (column >= 0 || !param.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive))
        return column;
    return fieldIndex(param.mid(4));
}

// Builds the statement for one row. If only B differs, "update T set A = :A, B = :NEW_B where ID =
// :OLD_ID" becomes "update T set B = :NEW_B where (ID = :OLD_ID) and B is not distinct from
// :OLD_B". A null string means that no column differs; the designed text comes back when it cannot
// be taken apart or there are no old values.
QString Query::Impl::changedColumnsUpdate(const std::vector<QVariant>& values,
                                          const std::vector<QVariant>& oldValues) const
{
    const QString& designed = q.updateSql.modifySql;
    const std::optional<ModifyParts> parts = splitModify(designed);
    if (!parts || oldValues.empty())
        return designed;
    QStringList assignments;
    QStringList unchanged;
    for (const Assignment& a : parts->assignments) {
        const int column = fieldOfParam(a.param);
        if (column < 0)
            return designed;  // its error names the parameter
        if (values[column] == oldValues[column])
            continue;
        assignments << a.column + QStringLiteral(" = :") + a.param;
        // "is not distinct from" also matches null with null, where "=" would find no row for a
        // column that was empty before.
        unchanged << a.column + QStringLiteral(" is not distinct from :OLD_") + fields[column]->fieldName();
    }
    if (assignments.isEmpty())
        return QString();
    // The parentheses keep an "or" in the designed condition from escaping the added tests.
    return parts->head + QLatin1Char(' ') + assignments.join(QStringLiteral(", ")) + QStringLiteral(" where (") +
           parts->condition + QStringLiteral(") and ") + unchanged.join(QStringLiteral(" and "));
}

// Returns false when there was nothing to write. No affected row means that the condition no
// longer held, which ends in an UpdateConflict. A null row, as post passes, leaves the pending row
// untouched in that case.
bool Query::Impl::runModify(const std::vector<QVariant>& values, const std::vector<QVariant>& oldValues, Row* row)
{
    const QString sqlText = changedColumnsUpdate(values, oldValues);
    if (sqlText.isNull())
        return false;
    runUpdate(modifyStatement, sqlText, values, oldValues);
    if (modifyStatement->rowsAffected() == 0)
        throwChangedMeanwhile(row, values, oldValues);
    return true;
}

// Does not return: each path ends in an UpdateConflict. With a refresh statement it first reads
// the stored row, to tell a deleted record from a changed one and to name the values in conflict.
void Query::Impl::throwChangedMeanwhile(Row* row, const std::vector<QVariant>& values,
                                        const std::vector<QVariant>& oldValues)
{
    if (QStringView(q.updateSql.refreshSql).trimmed().isEmpty())
        throw UpdateConflict(QStringLiteral("Другой пользователь уже изменил или удалил эту запись, пока вы её "
                                            "правили. Ничего не сохранено."));
    Row stored;
    stored.values() = values;
    runUpdate(refreshStatement, q.updateSql.refreshSql, values, oldValues);
    const bool exists = !refreshStatement->eof();
    if (exists) {
        for (int i = 0; i < refreshStatement->fieldCount(); ++i) {
            Field& f = refreshStatement->field(i);
            const int column = fieldIndex(f.fieldName());
            if (column >= 0 && column < dataFieldCount)
                stored.values()[column] = f.value();
        }
    }
    // Closed before either exception below, so the shared statement is not left open.
    refreshStatement->close();
    if (!exists) {
        if (row)
            markClean(*row);  // nothing is left to write the change into
        throw UpdateConflict(QStringLiteral("Другой пользователь удалил эту запись, пока вы её правили. Ничего не "
                                            "сохранено; изменения этой записи сохранить нельзя."));
    }
    QStringList changed;
    for (int i = 0; i < dataFieldCount; ++i) {
        // Only fields changed on both sides are named. Started from 10, edited to 12 and now
        // stored as 11, the field is listed with 11; if either side still has 10, it is not.
        if (values[i] == oldValues[i] || stored.values()[i] == oldValues[i])
            continue;
        const Field& f = *fields[i];
        changed << QStringLiteral("«%1» — теперь «%2»").arg(f.displayLabel, f.displayTextOf(stored.values()[i]));
    }
    // The next save compares with what is stored now and writes the user's values.
    if (row)
        rebaseOnto(*row, stored);
    const QString what = changed.isEmpty() ? QString() : QStringLiteral(": ") + changed.join(QStringLiteral("; "));
    throw UpdateConflict(QStringLiteral("Другой пользователь уже изменил эти данные, пока вы их правили%1. Ничего не "
                                        "сохранено: проверьте значения и сохраните ещё раз.")
                             .arg(what));
}

// Keeps the user's changes and takes the stored values elsewhere. With originals A=1, B=2, pending
// A=5, B=2 and stored A=3, B=4, the row becomes A=5, B=4 over originals A=3, B=4. The pending row
// must already have its originals, and they are replaced last because the loop compares with them.
void Query::Impl::rebaseOnto(Row& pending, const Row& stored) const
{
    for (int i = 0; i < dataFieldCount; ++i)
        if (pending.values()[i] == pending.original()[i])
            pending.values()[i] = stored.values()[i];
    pending.setOriginal(stored.values());
}

}  // namespace db
