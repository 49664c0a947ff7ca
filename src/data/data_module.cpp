#include "data/data_module.h"

TdmV* dmV = nullptr;

TdmV::TdmV(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmV"));

    // The main database: its name and connection parameters come from
    // start-up; the user logs in through the prompt.
    IBDatabase1.sqlDialect = 3;
    IBDatabase1.defaultTransaction = &IBTransaction1;
    IBDatabase1.loginPrompt = true;
    IBTransaction1.params = {"read_committed", "rec_version", "nowait"};

    // The laboratory import connects the laboratory database itself, with
    // the user and password of the settings.
    IBDatabase2.sqlDialect = 3;
    IBDatabase2.defaultTransaction = &IBTransaction2;
    IBDatabase2.loginPrompt = false;
    IBTransaction2.params = {"read", "concurrency", "nowait"};

    setupPatientDatasets();
    setupVisitDatasets();
    setupEpidDatasets();
    setupBookDatasets();
    setupDrugDatasets();
    setupStandardDatasets();

    connectNewRowDefaults();
    connectDetailReopening();
    connectFieldRules();
}

TdmV::~TdmV()
{
    if (dmV == this)
        dmV = nullptr;
}
