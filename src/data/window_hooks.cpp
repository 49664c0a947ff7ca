// What the data module does in the windows that register with it: the
// laboratory grid of the patient card and the result list of the
// diagnosis editor.

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/text/formats.h"
#include "settings/shared_settings.h"

void TdmV::LabIs()
{
    if (!labCard)
        return;
    data::LabCard& card = *labCard;

    db::Query& dates = card.studyDates();
    dates.close();
    dates.paramByName("n_lissl").setValue(data::currentValue(IBQuery53, "N_LISSL"));
    dates.paramByName("nom").setValue(data::currentValue(IBQuery1, "NOM"));
    dates.open();

    card.createQuery(1);
    db::Query& pivot = card.pivot();
    pivot.open();

    // The indicator and its unit, then one column for each date the pivot
    // holds: with more dates than date fields only the last LabLastDates.
    card.clearResultColumns();
    card.addResultColumn({0, QString(), 100, true, false});
    card.addResultColumn({1, QString(), 80, true, false});
    const int total = dates.recordCount();
    const int skipped = pivot.fieldCount() - 2 < total ? qMax(0, total - LabLastDates) : 0;
    int field = 2;
    int index = 0;
    for (dates.first(); !dates.eof() && field < pivot.fieldCount(); dates.next(), ++index) {
        if (index < skipped)
            continue;
        const QString title = text::formatDate(dates.fieldByName("DATE_ISSLED").asDate());
        card.addResultColumn({field++, title, 80, false, true});
    }
    card.setStudyCountText(QStringLiteral("Всего %1 анализов").arg(total));
}

// The possible results of the current sign become the pick list of the
// editor's value column.
void TdmV::fillSignResults()
{
    if (!signResults)
        return;
    db::Query& results = signResults->resultsQuery();
    data::reopenDetail(results, "n_prdiag", IBQuery30, "N_PRDIAG");
    QStringList names;
    for (results.first(); !results.eof(); results.next())
        names << results.fieldByName("NAME").asString();
    signResults->setResultPickList(names);
}
