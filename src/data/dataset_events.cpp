// New rows get their master's key and their defaults; moving in a master
// reopens its detail.

#include "data/current_row.h"
#include "data/data_module.h"
#include "settings/shared_settings.h"

#include <QDate>

using data::copyCurrent;
using data::reopenDetail;

// A new card takes the default territory and country: the first row of the
// book in the order NOM descending, then NAME (0 when the book is empty).
// The row is read by a query of its own, so a grid's sort order of the
// book's dataset cannot change which row is the default.
void TdmV::setPatientDefaults(db::Query& patient)
{
    struct DefaultBook {
        const char* field;
        const char* book;
    };
    for (const DefaultBook& d : {DefaultBook{"COD_TER", "SP_TER"}, DefaultBook{"COD_GOS", "SP_GOS"}}) {
        defaultsSql_.setSql(QStringLiteral("select first 1 %1 from %2 order by NOM desc, NAME").arg(d.field, d.book));
        defaultsSql_.execQuery();
        const qint64 key = defaultsSql_.eof() ? 0 : defaultsSql_.field(0).asInteger();
        defaultsSql_.close();
        patient.fieldByName(d.field).setAsInteger(key);
    }
    patient.fieldByName("PRIZ_UCH").setAsString("3");
    patient.fieldByName("UID").setAsString(patient.fieldByName("NOM").asString());
}

void TdmV::connectNewRowDefaults()
{
    IBQuery1.afterInsert = [this](db::Query& q) { setPatientDefaults(q); };

    IBQuery34.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "NOM", IBQuery1, "NOM");
        q.fieldByName("PR_OSN").setAsString("0");
    };

    for (db::Query* ofPatient : {&IBQuery23, &IBQuery32, &IBQuery29, &IBQuery46, &IBQuery56, &IBQuery74, &IBQuery75,
                                 &IBQuery76, &IBQuery77, &IBQuery78, &IBQuery70}) {
        ofPatient->afterInsert = [this](db::Query& q) { copyCurrent(q, "NOM", IBQuery1, "NOM"); };
    }

    IBQuery43.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "NOM", IBQuery1, "NOM");
        q.fieldByName("MESTO_LECH").setAsString(OtdName);
    };
    IBQuery44.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "NOM", IBQuery1, "NOM");
        q.fieldByName("DATE_KONS").setAsDate(QDate::currentDate());
    };
    IBQuery30.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "NOM", IBQuery1, "NOM");
        copyCurrent(q, "NOM_DP", IBQuery34, "NOM_DP");
    };
    IBQuery67.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "NOM_H", IBQuery43, "NOM_H");
        copyCurrent(q, "NOM", IBQuery1, "NOM");
    };

    // Drugs, release forms and the members of groups.
    IBQuery10.afterInsert = [](db::Query& q) { q.fieldByName("VIB").setAsString("0"); };
    IBQuery26.afterInsert = [this](db::Query& q) { copyCurrent(q, "N_LEC2", IBQuery10, "N_LEC2"); };
    IBQuery15.afterInsert = [this](db::Query& q) { copyCurrent(q, "N_FVV", IBQuery26, "N_FVV"); };
    IBQuery20.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "N_UCHGR", IBQuery6, "N_UCHGR");
        copyCurrent(q, "N_FVV", IBQuery21, "N_FVV");
    };
    IBQuery39.afterInsert = [this](db::Query& q) { copyCurrent(q, "N_PRDIAG", IBQuery38, "N_PRDIAG"); };
    IBQuery40.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "N_PRDIAG", IBQuery38, "N_PRDIAG");
        copyCurrent(q, "NOM7", IBQuery22, "NOM7");
    };
    IBQuery55.afterInsert = [this](db::Query& q) {
        copyCurrent(q, "N_LISSL", IBQuery53, "N_LISSL");
        copyCurrent(q, "N_PRLAB", IBQuery54, "N_PRLAB");
    };
    for (db::Query* ofSection : {&IBQuery62, &IBQuery60})
        ofSection->afterInsert = [this](db::Query& q) { copyCurrent(q, "N_ISSL", IBQuery61, "N_ISSL"); };
}

// Details that follow their master by the handlers below; the others follow
// through their master data source. The groups, signs and methods reopen
// their members only while the group editor works in the matching mode.
void TdmV::connectDetailReopening()
{
    IBQuery6.afterScroll = [this](db::Query& q) {
        if (MenuMode == 6)
            reopenDetail(IBQuery20, "n_uchgr", q, "N_UCHGR");
    };
    IBQuery10.afterScroll = [this](db::Query& q) { reopenDetail(IBQuery26, "n_lec2", q, "N_LEC2"); };
    IBQuery26.afterScroll = [this](db::Query& q) { reopenDetail(IBQuery15, "n_fvv", q, "N_FVV"); };
    IBQuery38.afterScroll = [this](db::Query& q) {
        if (MenuMode == 34)
            reopenDetail(IBQuery40, "n_prdiag", q, "N_PRDIAG");
    };
    IBQuery43.afterScroll = [this](db::Query& q) { reopenDetail(IBQuery67, "nom_h", q, "NOM_H"); };
    IBQuery53.afterScroll = [this](db::Query& q) {
        if (MenuMode == 39)
            reopenDetail(IBQuery55, "n_lissl", q, "N_LISSL");
        if (labCard && labCard->showsLabTab())
            LabIs();
    };
    IBQuery61.afterScroll = [this](db::Query& q) { reopenDetail(IBQuery62, "n_issl", q, "N_ISSL"); };
    IBQuery30.afterScroll = [this](db::Query&) { fillSignResults(); };

    // The two grids of one registration entry show the same row.
    IBQuery76.afterScroll = [this](db::Query& q) {
        if (IBQuery80.active())
            IBQuery80.setRecNo(q.recNo());
    };
}
