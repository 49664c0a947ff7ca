/*
 * Keeps the register's connections, statements and datasets in one object, so that windows share
 * the same current rows. The constructor configures the connections, then the datasets group by
 * group, and attaches the handlers last. After that, an insert copies keys from the current rows
 * of the masters, and a move in certain masters reopens their details. Members are built in
 * declaration order, so the databases stand before the transactions, and both stand before the
 * statements and datasets that receive their addresses; destruction runs the other way round.
 */
#pragma once

#include "data/window_hooks.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QObject>
#include <QString>

// The data module: the two connections, their transactions, the statement
// objects and every dataset of the register with its data source. Every
// window works on these objects through dmV. The handlers the module puts
// on its datasets keep new rows, details and computed fields consistent
// whichever window changes the data.
class TdmV : public QObject {
    Q_OBJECT
public:
    // Does not itself assign dmV, so the code that creates the module has to do so before other
    // code uses the global pointer.
    explicit TdmV(QObject* parent = nullptr);
    // Clears dmV only if it still points to this object; destroying another instance leaves the
    // global pointer alone.
    ~TdmV() override;

    // Rebuilds the patient card's laboratory grid for the current patient
    // and method; does nothing while no card is registered in labCard.
    void LabIs();

    // The scroll handler of IBQuery53 tests this for null before asking the card which tab it
    // shows. A pointer left here after the card is destroyed would pass that test, so it has to be
    // reset in time.
    data::LabCard* labCard = nullptr;              // not owned; set by the patient card
    data::SignResultsView* signResults = nullptr;  // not owned; set by the diagnosis editor

    // The main database and its one transaction.
    db::Database IBDatabase1{"IBDatabase1"};
    // Runs with read_committed, rec_version and nowait: queries see what other users have
    // committed, and a lock conflict fails at once instead of waiting.
    db::Transaction IBTransaction1{"IBTransaction1", &IBDatabase1};
    // The laboratory database, connected only by the laboratory import.
    db::Database IBDatabase2{"IBDatabase2"};
    // Runs with read, concurrency and nowait: a read-only snapshot, so the import sees one
    // consistent state of the laboratory data and cannot write to it.
    db::Transaction IBTransaction2{"IBTransaction2", &IBDatabase2};

    // Statements whose users put their own SQL text in before running them.
    db::Statement IBSQL1{"IBSQL1", &IBDatabase1, &IBTransaction1};
    // A statement holds one SQL text at a time. Work nested inside a loop over one of them needs a
    // different statement, or the outer loop loses its rows.
    db::Statement IBSQL2{"IBSQL2", &IBDatabase1, &IBTransaction1};
    db::Statement IBSQL3{"IBSQL3", &IBDatabase1, &IBTransaction1};
    // This one and IBSQL5 run on the laboratory connection and its transaction, not on the main
    // ones.
    db::Statement IBSQL4{"IBSQL4", &IBDatabase2, &IBTransaction2};
    db::Statement IBSQL5{"IBSQL5", &IBDatabase2, &IBTransaction2};

    // The datasets, each with its data source.
    db::Query IBQuery1{"IBQuery1", &IBDatabase1, &IBTransaction1, this};
    // Each query stands above the data source that receives its address, so it is already
    // constructed when the source is. Keep this order when adding a pair.
    db::DataSource DataSource1{"DataSource1", &IBQuery1, this};
    db::Query IBQuery2{"IBQuery2", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource2{"DataSource2", &IBQuery2, this};
    db::Query IBQuery4{"IBQuery4", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource4{"DataSource4", &IBQuery4, this};
    db::Query IBQuery5{"IBQuery5", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource5{"DataSource5", &IBQuery5, this};
    // Master of IBQuery20 by N_UCHGR, but a move here reopens that detail only while MenuMode is
    // 6.
    db::Query IBQuery6{"IBQuery6", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource6{"DataSource6", &IBQuery6, this};
    db::Query IBQuery7{"IBQuery7", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource7{"DataSource7", &IBQuery7, this};
    db::Query IBQuery8{"IBQuery8", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource8{"DataSource8", &IBQuery8, this};
    db::Query IBQuery9{"IBQuery9", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource9{"DataSource9", &IBQuery9, this};
    // Top of a chain: a move here reopens IBQuery26 by N_LEC2, and a scroll in IBQuery26 reopens
    // IBQuery15 by N_FVV. New rows start with VIB "0".
    db::Query IBQuery10{"IBQuery10", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource10{"DataSource10", &IBQuery10, this};
    db::Query IBQuery11{"IBQuery11", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource11{"DataSource11", &IBQuery11, this};
    db::Query IBQuery13{"IBQuery13", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource13{"DataSource13", &IBQuery13, this};
    db::Query IBQuery14{"IBQuery14", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource14{"DataSource14", &IBQuery14, this};
    // A new row takes N_FVV from the current row of IBQuery26, and gets NULL if that dataset is
    // closed or empty.
    db::Query IBQuery15{"IBQuery15", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource15{"DataSource15", &IBQuery15, this};
    db::Query IBQuery16{"IBQuery16", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource16{"DataSource16", &IBQuery16, this};
    db::Query IBQuery17{"IBQuery17", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource17{"DataSource17", &IBQuery17, this};
    // Joins two masters: a new row takes N_UCHGR from IBQuery6 and N_FVV from IBQuery21, so both
    // must stand on the intended rows before the insert.
    db::Query IBQuery20{"IBQuery20", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource20{"DataSource20", &IBQuery20, this};
    db::Query IBQuery21{"IBQuery21", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource21{"DataSource21", &IBQuery21, this};
    // Supplies NOM7 to new rows of IBQuery40.
    db::Query IBQuery22{"IBQuery22", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource22{"DataSource22", &IBQuery22, this};
    // One of eleven datasets whose insert handler copies just NOM from IBQuery1; the others are
    // IBQuery29, 32, 46, 56, 70 and 74 to 78.
    db::Query IBQuery23{"IBQuery23", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource23{"DataSource23", &IBQuery23, this};
    db::Query IBQuery24{"IBQuery24", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource24{"DataSource24", &IBQuery24, this};
    db::Query IBQuery25{"IBQuery25", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource25{"DataSource25", &IBQuery25, this};
    // Middle of the chain from IBQuery10: its new rows take N_LEC2 from there, and its own N_FVV
    // selects the rows of IBQuery15.
    db::Query IBQuery26{"IBQuery26", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource26{"DataSource26", &IBQuery26, this};
    db::Query IBQuery27{"IBQuery27", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource27{"DataSource27", &IBQuery27, this};
    db::Query IBQuery28{"IBQuery28", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource28{"DataSource28", &IBQuery28, this};
    db::Query IBQuery29{"IBQuery29", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource29{"DataSource29", &IBQuery29, this};
    // A new row needs two current masters, NOM from IBQuery1 and NOM_DP from IBQuery34. Each
    // scroll here also calls fillSignResults.
    db::Query IBQuery30{"IBQuery30", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource30{"DataSource30", &IBQuery30, this};
    db::Query IBQuery31{"IBQuery31", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource31{"DataSource31", &IBQuery31, this};
    db::Query IBQuery32{"IBQuery32", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource32{"DataSource32", &IBQuery32, this};
    db::Query IBQuery33{"IBQuery33", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource33{"DataSource33", &IBQuery33, this};
    // New rows take NOM from IBQuery1 and start with PR_OSN "0". The current row's NOM_DP goes
    // into new rows of IBQuery30.
    db::Query IBQuery34{"IBQuery34", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource34{"DataSource34", &IBQuery34, this};
    db::Query IBQuery35{"IBQuery35", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource35{"DataSource35", &IBQuery35, this};
    db::Query IBQuery36{"IBQuery36", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource36{"DataSource36", &IBQuery36, this};
    // Gives N_PRDIAG to new rows of IBQuery39 and IBQuery40. A move here reopens only IBQuery40,
    // and only while MenuMode is 34.
    db::Query IBQuery38{"IBQuery38", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource38{"DataSource38", &IBQuery38, this};
    db::Query IBQuery39{"IBQuery39", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource39{"DataSource39", &IBQuery39, this};
    // A new row joins N_PRDIAG from IBQuery38 with NOM7 from IBQuery22.
    db::Query IBQuery40{"IBQuery40", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource40{"DataSource40", &IBQuery40, this};
    db::Query IBQuery41{"IBQuery41", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource41{"DataSource41", &IBQuery41, this};
    db::Query IBQuery42{"IBQuery42", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource42{"DataSource42", &IBQuery42, this};
    // New rows take NOM from IBQuery1 and, as MESTO_LECH, the value OtdName has at the moment of
    // the insert. A move here reopens IBQuery67 by NOM_H.
    db::Query IBQuery43{"IBQuery43", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource43{"DataSource43", &IBQuery43, this};
    // New rows take NOM from IBQuery1 and DATE_KONS from the clock of the computer the program
    // runs on, not from the database server.
    db::Query IBQuery44{"IBQuery44", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource44{"DataSource44", &IBQuery44, this};
    db::Query IBQuery45{"IBQuery45", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource45{"DataSource45", &IBQuery45, this};
    db::Query IBQuery46{"IBQuery46", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource46{"DataSource46", &IBQuery46, this};
    db::Query IBQuery47{"IBQuery47", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource47{"DataSource47", &IBQuery47, this};
    db::Query IBQuery48{"IBQuery48", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource48{"DataSource48", &IBQuery48, this};
    db::Query IBQuery49{"IBQuery49", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource49{"DataSource49", &IBQuery49, this};
    db::Query IBQuery50{"IBQuery50", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource50{"DataSource50", &IBQuery50, this};
    db::Query IBQuery51{"IBQuery51", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource51{"DataSource51", &IBQuery51, this};
    db::Query IBQuery52{"IBQuery52", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource52{"DataSource52", &IBQuery52, this};
    // A move here can do two independent things: reopen IBQuery55 by N_LISSL while MenuMode is 39,
    // and rebuild the card's grid through LabIs while a registered card shows its laboratory tab.
    db::Query IBQuery53{"IBQuery53", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource53{"DataSource53", &IBQuery53, this};
    db::Query IBQuery54{"IBQuery54", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource54{"DataSource54", &IBQuery54, this};
    // A new row joins N_LISSL from IBQuery53 with N_PRLAB from IBQuery54.
    db::Query IBQuery55{"IBQuery55", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource55{"DataSource55", &IBQuery55, this};
    db::Query IBQuery56{"IBQuery56", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource56{"DataSource56", &IBQuery56, this};
    // IBQuery59, IBQuery63, ibQuery64 and IBQuery65 are books ticked for picking and sorted by
    // their ordinal N_PP; IBQuery66 is ticked as well but sorted by name.
    db::Query IBQuery59{"IBQuery59", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource59{"DataSource59", &IBQuery59, this};
    // New rows take N_ISSL from IBQuery61 just as those of IBQuery62 do, but the scroll handler of
    // IBQuery61 does not reopen this dataset.
    db::Query IBQuery60{"IBQuery60", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource60{"DataSource60", &IBQuery60, this};
    // Master of IBQuery62, which is reopened by N_ISSL on each move here, whatever MenuMode is.
    db::Query IBQuery61{"IBQuery61", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource61{"DataSource61", &IBQuery61, this};
    db::Query IBQuery62{"IBQuery62", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource62{"DataSource62", &IBQuery62, this};
    db::Query IBQuery63{"IBQuery63", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource63{"DataSource63", &IBQuery63, this};
    // The lower-case first letter belongs to both the member and its name string, so code and any
    // lookup by name must spell it this way.
    db::Query ibQuery64{"ibQuery64", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource64{"DataSource64", &ibQuery64, this};
    db::Query IBQuery65{"IBQuery65", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource65{"DataSource65", &IBQuery65, this};
    db::Query IBQuery66{"IBQuery66", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource66{"DataSource66", &IBQuery66, this};
    // A new row takes NOM_H from IBQuery43 and NOM from IBQuery1, so it carries the patient's key
    // as well as its master's.
    db::Query IBQuery67{"IBQuery67", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource67{"DataSource67", &IBQuery67, this};
    db::Query IBQuery68{"IBQuery68", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource68{"DataSource68", &IBQuery68, this};
    db::Query IBQuery69{"IBQuery69", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource69{"DataSource69", &IBQuery69, this};
    db::Query IBQuery70{"IBQuery70", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource70{"DataSource70", &IBQuery70, this};
    db::Query IBQuery71{"IBQuery71", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource71{"DataSource71", &IBQuery71, this};
    db::Query IBQuery72{"IBQuery72", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource72{"DataSource72", &IBQuery72, this};
    db::Query IBQuery73{"IBQuery73", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource73{"DataSource73", &IBQuery73, this};
    db::Query IBQuery74{"IBQuery74", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource74{"DataSource74", &IBQuery74, this};
    db::Query IBQuery75{"IBQuery75", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource75{"DataSource75", &IBQuery75, this};
    // Each move here sets IBQuery80 to the same record number, provided IBQuery80 is open.
    db::Query IBQuery76{"IBQuery76", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource76{"DataSource76", &IBQuery76, this};
    db::Query IBQuery77{"IBQuery77", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource77{"DataSource77", &IBQuery77, this};
    db::Query IBQuery78{"IBQuery78", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource78{"DataSource78", &IBQuery78, this};
    db::Query IBQuery79{"IBQuery79", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource79{"DataSource79", &IBQuery79, this};
    // Follows IBQuery76 by position, not by key: record 3 there selects record 3 here. The two
    // therefore have to list the same rows in the same order, and sorting only one of them would
    // pair different entries.
    db::Query IBQuery80{"IBQuery80", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource80{"DataSource80", &IBQuery80, this};
    // Its rows are stored without a generator, so a new row needs its key entered.
    db::Query IBQuery81{"IBQuery81", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource81{"DataSource81", &IBQuery81, this};
    db::Query IBQuery99{"IBQuery99", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource99{"DataSource99", &IBQuery99, this};
    // IBQuery100 to IBQuery111 are books shown under one name column; IBQuery104, IBQuery105 and
    // IBQuery110 label a code as well.
    db::Query IBQuery100{"IBQuery100", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource100{"DataSource100", &IBQuery100, this};
    db::Query IBQuery101{"IBQuery101", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource101{"DataSource101", &IBQuery101, this};
    db::Query IBQuery102{"IBQuery102", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource102{"DataSource102", &IBQuery102, this};
    db::Query IBQuery103{"IBQuery103", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource103{"DataSource103", &IBQuery103, this};
    db::Query IBQuery104{"IBQuery104", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource104{"DataSource104", &IBQuery104, this};
    db::Query IBQuery105{"IBQuery105", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource105{"DataSource105", &IBQuery105, this};
    db::Query IBQuery106{"IBQuery106", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource106{"DataSource106", &IBQuery106, this};
    db::Query IBQuery107{"IBQuery107", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource107{"DataSource107", &IBQuery107, this};
    db::Query IBQuery108{"IBQuery108", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource108{"DataSource108", &IBQuery108, this};
    db::Query IBQuery109{"IBQuery109", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource109{"DataSource109", &IBQuery109, this};
    db::Query IBQuery110{"IBQuery110", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource110{"DataSource110", &IBQuery110, this};
    db::Query IBQuery111{"IBQuery111", &IBDatabase1, &IBTransaction1, this};
    db::DataSource DataSource111{"DataSource111", &IBQuery111, this};

private:
    // Designer settings of the datasets, by group.
    void setupPatientDatasets();
    void setupVisitDatasets();
    void setupEpidDatasets();
    void setupBookDatasets();
    void setupDrugDatasets();
    void setupStandardDatasets();

    // Handlers.
    void connectNewRowDefaults();
    // Assigns afterScroll on each master, one handler per dataset. A further reaction to the same
    // move belongs inside the existing handler, as with the two tests for IBQuery53, because a
    // second assignment would replace the first.
    void connectDetailReopening();
    void connectFieldRules();
    // Works on a row already being inserted into IBQuery1: sets COD_TER and COD_GOS from the first
    // row of each book, or 0 if the book is empty, then PRIZ_UCH to "3", and copies NOM into UID.
    // NOM must therefore have its value before this runs.
    void setPatientDefaults(db::Query& patient);
    void checkNamesakes();
    void calcDiagnosis(db::Query& diagnoses);
    void calcContactName(db::Query& contacts);
    // Called on each scroll of IBQuery30, whichever window causes the move.
    void fillSignResults();

    // The handlers' own statements, so that a report walking IBSQL1 is never
    // disturbed by a dataset event that fires meanwhile.
    db::Statement defaultsSql_{"defaultsSql", &IBDatabase1, &IBTransaction1};
    db::Statement namesakeSql_{"namesakeSql", &IBDatabase1, &IBTransaction1};
    db::Statement diagnosisSql_{"diagnosisSql", &IBDatabase1, &IBTransaction1};
    db::Statement contactSql_{"contactSql", &IBDatabase1, &IBTransaction1};
};

// Null until the module's creator assigns it, and null again once that module is destroyed.
extern TdmV* dmV;
