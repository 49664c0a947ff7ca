// The card's save, cancel and closing.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/error_display.h"
#include "settings/shared_settings.h"

#include <QScopedValueRollback>

namespace {

// The current visit's end date was set or changed by this card.
bool visitEndDateChanged(db::Query& visits)
{
    if (!visits.active() || visits.isEmpty())
        return false;
    const db::Field& end = visits.fieldByName(QStringLiteral("DATE_VIP"));
    if (end.isNull())
        return false;
    switch (visits.updateStatus()) {
    case db::UpdateStatus::Inserted: return true;
    case db::UpdateStatus::Modified: return end.value() != end.oldValue();
    default: return false;
    }
}

// Every diagnosis of the patient takes the visit's end date as the date
// it was refined.
void setDiagnosisRefinementDates(db::Statement& statement, const QDate& date, qint64 nom)
{
    statement.close();
    statement.setSql({QStringLiteral("Update DIAG_PACIEN set DAT_UT_DIAG=:dat"),
                      QStringLiteral("Where nom=:nom and (DAT_UT_DIAG<>:dat or DAT_UT_DIAG is null)")});
    statement.paramByName(QStringLiteral("dat")).setAsDate(date);
    statement.paramByName(QStringLiteral("nom")).setAsInteger(nom);
    statement.execQuery();
    statement.close();
}

// What the card's lists wrote into the transaction since the last save (a
// new registration entry, "V", rows added or deleted at once) is rolled
// back: it is then pending in the lists again, for the cancel to drop. A
// connection lost meanwhile has had the server roll it back already.
void rollBackUnsaved(db::Transaction& transaction)
{
    if (!transaction.inTransaction())
        return;
    try {
        transaction.rollbackRetaining();
    } catch (const db::ConnectionLost&) {
    }
}

void postPending(db::Query& query)
{
    if (!query.active())
        return;
    if (query.state() == db::DataSetState::Edit || query.state() == db::DataSetState::Insert)
        query.post();
}

}  // namespace

// The epidemiological records first, whichever tab is active, so that
// leaving their tab never loses an edit; then the rest of the card, the
// patient row last.
std::vector<db::Query*> TForm7::savedDatasets() const
{
    return {&dmV->IBQuery70, &dmV->IBQuery74, &dmV->IBQuery75, &dmV->IBQuery76, &dmV->IBQuery77,
            &dmV->IBQuery78, &dmV->IBQuery80, &dmV->IBQuery23, &dmV->IBQuery43, &dmV->IBQuery44,
            &dmV->IBQuery46, &dmV->IBQuery34, &dmV->IBQuery29, &dmV->IBQuery1};
}

void TForm7::Button5Click()
{
    const std::vector<db::Query*> datasets = savedDatasets();
    {
        db::UnitOfWork work(dmV->IBTransaction1);
        for (db::Query* query : datasets)
            postPending(*query);
        db::Query& visits = dmV->IBQuery43;
        // A cancelled new patient's rows go with the card row (the
        // database's delete trigger); no date is refined for it.
        if (removedPatient_ == 0 && visitEndDateChanged(visits))
            setDiagnosisRefinementDates(dmV->IBSQL1, visits.fieldByName(QStringLiteral("DATE_VIP")).asDate(),
                                        visits.fieldByName(QStringLiteral("NOM")).asInteger());
        work.save(datasets);
    }
    removedPatient_ = 0;
    db::Query& diagnoses = dmV->IBQuery34;
    if (diagnoses.active())
        diagnoses.reopen();
    // The save reached the database: what a lost connection left closed is shown again.
    shownLists_.reopenClosed();
}

// "Отменить" drops every change of the card that no save stored, those of
// the epidemiological lists included, and closes the card whatever
// happens: when dropping the changes fails (a list that follows them
// cannot be read again with the connection gone) the user is told, and
// the card closes all the same.
void TForm7::Button3Click()
{
    const QScopedValueRollback<Closing> discarding(closing_, Closing::Discarding);
    try {
        rollBackUnsaved(dmV->IBTransaction1);
        db::Query& patient = dmV->IBQuery1;
        const bool removeNewPatient =
            NewCard == 1 && patient.active() && patient.fieldByName(QStringLiteral("NOM")).asInteger() > 0;
        for (db::Query* query : savedDatasets()) {
            if (!query->active())
                continue;
            query->cancel();
            query->cancelUpdates();
        }
        // A patient just added and cancelled is removed whole: nothing the
        // card held for the patient is written after the removal.
        if (removeNewPatient) {
            removedPatient_ = patient.fieldByName(QStringLiteral("NOM")).asInteger();
            patient.deleteRecord();
        }
    } catch (...) {
        ui::showException(std::current_exception(), this);
        closing_ = Closing::DiscardFailed;
    }
    close();
}

void TForm7::Button2Click()
{
    close();
}

// A failed save is shown and keeps the card open with the user's changes;
// after "Отменить" it is shown and the card closes all the same (the
// connection may be gone for good, and the user chose to drop the changes).
// When dropping them failed already, no save is tried.
void TForm7::FormClose()
{
    if (closing_ != Closing::DiscardFailed) {
        try {
            Button5Click();
        } catch (...) {
            if (closing_ == Closing::Normal)
                throw;
            ui::showException(std::current_exception(), this);
        }
    }
    shownLists_.forget();
    closeCardDatasets();
}

// The second view of the registration entries goes before the entries it
// follows: closed after them it would be read again for no entry, which
// needs the server even when the connection is gone.
std::vector<db::Query*> TForm7::cardDatasets()
{
    TdmV& m = *dmV;
    return {&m.IBQuery4,   &m.IBQuery5,   &m.IBQuery7,   &m.IBQuery45,  &m.IBQuery23,  &m.IBQuery24,  &m.IBQuery27,
            &m.IBQuery34,  &m.IBQuery29,  &m.IBQuery30,  &m.IBQuery35,  &m.IBQuery43,  &m.IBQuery44,  &m.IBQuery46,
            &m.IBQuery41,  &m.IBQuery42,  &m.IBQuery47,  &m.IBQuery48,  &m.IBQuery49,  &m.IBQuery50,  &m.IBQuery51,
            &m.IBQuery52,  &m.IBQuery53,  &m.IBQuery61,  &m.IBQuery67,  &m.IBQuery69,  &m.IBQuery70,  &m.IBQuery72,
            &m.IBQuery74,  &m.IBQuery75,  &m.IBQuery80,  &m.IBQuery76,  &m.IBQuery77,  &m.IBQuery78,  &m.IBQuery79,
            &m.IBQuery81,  &m.IBQuery100, &m.IBQuery101, &m.IBQuery102, &m.IBQuery103, &m.IBQuery104, &m.IBQuery105,
            &m.IBQuery106, &m.IBQuery107, &m.IBQuery108, &m.IBQuery109, &m.IBQuery110, &m.IBQuery111, &IBQuery3,
            &IBQuery2};
}

void TForm7::closeCardDatasets()
{
    for (db::Query* query : cardDatasets())
        query->close();
    dmV->IBSQL1.close();
}
