/*
 * Defines the storage for the globals that the header declares, so each exists exactly once in the
 * program.
 */
#include "shared_settings.h"

QString DBPath;
QString DBPathLab;
QString DBUser;
QString DBRole;
QString OtdName;

QString InstitutionName;
QString InstitutionFullName;

// A default QDate is null, so before any dialog has run the period reads the same as a cancelled
// one.
QDate PeriodBegin;
QDate PeriodEnd;
QString ChooserResult;
QString ChooserText;
QString ChooserResult2;
int32_t KolMes = 0;
QString SprResult;
QString SprResult2;

int16_t MenuMode = 0;
db::Query* SprQuery2 = nullptr;
db::DataSource* SprSource2 = nullptr;
db::Query* SprQuery3 = nullptr;
db::DataSource* SprSource3 = nullptr;
db::Query* SprQuery4 = nullptr;
db::DataSource* SprSource4 = nullptr;
db::DataSource* SprSource5 = nullptr;
db::Query* SprQuery6 = nullptr;
db::DataSource* SprSource6 = nullptr;
int32_t InsertPicked = 0;
int16_t NewCard = 0;
int16_t NewRecFlag = 0;
int16_t LabLastDates = 0;
QString PriemNom;
int32_t IzvKind = 0;

uint16_t AgeYears = 0;
int32_t RowNo = 0;
