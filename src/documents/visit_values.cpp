/*
 * Turns fields of the current visit into the phrases that documents print. Three of the functions
 * read the row of the given dataset through fieldText, while visitAttributes runs its own query by
 * the visit's key.
 */
#include "documents/visit_values.h"

#include "documents/document_queries.h"
#include "documents/word_values.h"
#include "platform/db/statement.h"

#include <QStringList>

namespace documents {

QString visitPeriodText(db::Query& visits)
{
    return fieldText(visits, "DATE_POS") + QStringLiteral(" - ") + fieldText(visits, "DATE_VIP");
}

QString visitAttributes(const QVariant& visitKey)
{
    QStringList names;
    // The left join keeps an attribute whose N_PRBOL has no entry in SP_PRIZ_BOL. The order
    // follows N_PRIZBOL, so repeated printing gives the same sequence.
    forEachRow(QStringLiteral("select s.NAME from PRIZ_BOL p left join SP_PRIZ_BOL s on s.N_PRBOL = p.N_PRBOL "
                              "where p.NOM_H = :nom_h order by p.N_PRIZBOL"),
               {{"nom_h", visitKey}}, [&](db::Statement& row) { names << columnText(row, "NAME"); });
    return names.join(QStringLiteral(", "));
}

QString caseStateText(db::Query& visits)
{
    const QString state = fieldText(visits, "PR_END");
    if (state == u"0")
        return QStringLiteral("не закончен");
    if (state == u"1")
        return QStringLiteral("закончен");
    return QString();
}

QString sickLeaveText(db::Query& visits)
{
    // toInt gives 0 for an empty text, so a visit without a leave length is treated like one of 0
    // days and yields no phrase.
    const QString days = fieldText(visits, "BLIST_DLIT");
    if (days.toInt() < 1)
        return QString();
    return QStringLiteral("Больничный лист с ") + fieldText(visits, "BLIST_NACH") + QStringLiteral(" по ")
           + fieldText(visits, "BLIST_END") + QStringLiteral(" дней ") + days;
}

}  // namespace documents
