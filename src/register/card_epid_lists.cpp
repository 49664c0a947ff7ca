// The lists of the card's tab "Эпид.учет": showing the tab, adding and
// deleting rows, "V" and the copy of the card's addresses. Rows added or
// deleted stay in the lists' caches until "V" writes them or the card's
// save stores them; only a new registration entry is written at once.

#include "register/patient_card.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/modal.h"
#include "register/card_list_rows.h"
#include "register/contact_search.h"

#include <QTabWidget>

namespace {

void appendRow(db::Query& list)
{
    list.append();
}

void deleteRow(db::Query& list)
{
    if (list.active() && !list.isEmpty())
        list.deleteRecord();
}

// The card's value of an integer key, NULL when it is below 1.
QVariant keyOrNull(db::Query& patient, const char* field)
{
    const db::Field& key = patient.fieldByName(QLatin1String(field));
    return key.isNull() || key.asInteger() < 1 ? QVariant() : QVariant(key.asInteger());
}

QVariant textOrNull(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// The citizenship row (when the card names a country) and the main
// address, from the card's current values.
void insertCardAddresses(db::Statement& statement, db::Query& patient)
{
    const QVariant nom = patient.fieldByName(QStringLiteral("NOM")).value();
    const QVariant country = keyOrNull(patient, "COD_GOS");
    statement.close();
    if (!country.isNull()) {
        statement.setSql(QStringLiteral("insert into ADRES_BOL (NOM, PRIZ, COD_GOS) values (:nom, '1', :cod_gos)"));
        statement.paramByName(QStringLiteral("nom")).setValue(nom);
        statement.paramByName(QStringLiteral("cod_gos")).setValue(country);
        statement.execQuery();
        statement.close();
    }
    statement.setSql(QStringLiteral("insert into ADRES_BOL (NOM, PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES) "
                                    "values (:nom, '2', :cod_gos, :cod_ter, :raion, :nas_punkt, :adres)"));
    statement.paramByName(QStringLiteral("nom")).setValue(nom);
    statement.paramByName(QStringLiteral("cod_gos")).setValue(country);
    statement.paramByName(QStringLiteral("cod_ter")).setValue(keyOrNull(patient, "COD_TER"));
    // The district as the passport tab names it.
    statement.paramByName(QStringLiteral("raion"))
        .setValue(keyOrNull(patient, "COD_RAION").isNull()
                      ? QVariant()
                      : QVariant(patient.fieldByName(QStringLiteral("name_raion")).asString()));
    statement.paramByName(QStringLiteral("nas_punkt"))
        .setValue(textOrNull(patient.fieldByName(QStringLiteral("NAS_PUNKT")).asString()));
    statement.paramByName(QStringLiteral("adres"))
        .setValue(textOrNull(patient.fieldByName(QStringLiteral("ADRES")).asString()));
    statement.execQuery();
    statement.close();
}

}  // namespace

// In the order "V" writes them: pregnancies, addresses, contacts,
// registration entries, detection records, course of the disease.
std::vector<db::Query*> TForm7::epidLists() const
{
    TdmV& m = *dmV;
    return {&m.IBQuery70, &m.IBQuery74, &m.IBQuery75, &m.IBQuery76, &m.IBQuery77, &m.IBQuery78};
}

void TForm7::TabSheet10Show()
{
    TdmV& m = *dmV;
    for (db::Query* book : {&m.IBQuery79, &m.IBQuery81, &m.IBQuery72, &m.IBQuery100, &m.IBQuery101, &m.IBQuery35,
                            &m.IBQuery102, &m.IBQuery103, &m.IBQuery104, &m.IBQuery105, &m.IBQuery106, &m.IBQuery107,
                            &m.IBQuery108, &m.IBQuery109, &m.IBQuery110, &m.IBQuery111})
        book->reopen();
    for (db::Query* list : epidLists())
        patients::reopenForPatient(*list);
    PageControl2->setCurrentIndex(0);
}

void TForm7::BitBtn30Click()
{
    appendRow(dmV->IBQuery74);
}

void TForm7::BitBtn31Click()
{
    deleteRow(dmV->IBQuery74);
}

// The contact list's own changes are stored first, so reading it again
// after the search loses none of them.
void TForm7::BitBtn32Click()
{
    db::Query& contacts = dmV->IBQuery75;
    {
        db::UnitOfWork work(contacts);
        work.save({&contacts});
    }
    ui::showModal(ui::ensureCreated(Form15));
    contacts.reopen(QStringLiteral("nom"), data::currentValue(dmV->IBQuery1, "NOM"));
}

void TForm7::BitBtn33Click()
{
    deleteRow(dmV->IBQuery75);
}

void TForm7::BitBtn40Click()
{
    appendRow(dmV->IBQuery70);
}

void TForm7::BitBtn41Click()
{
    deleteRow(dmV->IBQuery70);
}

void TForm7::BitBtn36Click()
{
    appendRow(dmV->IBQuery77);
}

void TForm7::BitBtn37Click()
{
    deleteRow(dmV->IBQuery77);
}

// A registration entry is written as soon as it is added; the card's next
// save commits it.
void TForm7::BitBtn34Click()
{
    db::Query& entries = dmV->IBQuery76;
    entries.append();
    entries.post();
    entries.applyUpdates();
}

void TForm7::BitBtn35Click()
{
    deleteRow(dmV->IBQuery76);
}

void TForm7::BitBtn38Click()
{
    appendRow(dmV->IBQuery78);
}

void TForm7::BitBtn39Click()
{
    deleteRow(dmV->IBQuery78);
}

// "V": the lists' changes go into the open transaction; the card's next
// save commits them. On an error nothing stays half written and every
// list keeps its changes.
void TForm7::BitBtn16Click()
{
    db::Transaction& transaction = dmV->IBTransaction1;
    try {
        for (db::Query* list : epidLists()) {
            if (!list->active())
                continue;
            list->post();
            if (list->updatesPending())
                list->applyUpdates();
        }
    } catch (...) {
        if (transaction.inTransaction())
            transaction.rollbackRetaining();
        throw;
    }
}

// "Копировать из карты": a patient without addresses gets the card's
// country and main address as rows of the list.
void TForm7::BitBtn49Click()
{
    db::Query& addresses = dmV->IBQuery74;
    if (addresses.active() && !addresses.isEmpty())
        return;
    {
        db::UnitOfWork work(dmV->IBTransaction1);
        insertCardAddresses(dmV->IBSQL1, dmV->IBQuery1);
        // Rows the user deleted from the list are stored with the copy.
        if (addresses.active() && addresses.updatesPending())
            work.save({&addresses});
    }
    addresses.reopen(QStringLiteral("nom"), data::currentValue(dmV->IBQuery1, "NOM"));
}
