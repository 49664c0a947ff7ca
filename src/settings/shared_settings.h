#pragma once

// Application-wide settings and dialog results. Start-up fills the settings;
// a caller sets a dialog's inputs right before showing it modally and reads
// its results after it closes. Everything starts zeroed and is touched only
// by the GUI thread. The office objects (WordApp, ExcelApp, ExcelBook) live
// with the office layer.

#include <QDate>
#include <QString>
#include <cstdint>

namespace db {
class Query;
class DataSource;
}  // namespace db

// Settings from "Reg.INI".
extern QString DBPath;
extern QString DBPathLab;
extern QString DBUser;
extern QString DBRole;
extern QString OtdName;

// Requisites of the institution (first row of RECV_ST).
extern QString InstitutionName;
extern QString InstitutionFullName;

// Results of the shared dialogs. A null date is the "0" of a cancelled dialog.
extern QDate PeriodBegin;
extern QDate PeriodEnd;
extern QString ChooserResult;
extern QString ChooserText;
extern QString ChooserResult2;
extern int32_t KolMes;
extern QString SprResult;
extern QString SprResult2;

// Inputs of the shared dialogs.
extern int16_t MenuMode;
extern db::Query* SprQuery2;
extern db::DataSource* SprSource2;
extern db::Query* SprQuery3;
extern db::DataSource* SprSource3;
extern db::Query* SprQuery4;
extern db::DataSource* SprSource4;
extern db::DataSource* SprSource5;
extern db::Query* SprQuery6;
extern db::DataSource* SprSource6;
extern int32_t InsertPicked;
extern int16_t NewCard;
extern int16_t NewRecFlag;
extern int16_t LabLastDates;
extern QString PriemNom;
extern int32_t IzvKind;

// Report values.
extern uint16_t AgeYears;
extern int32_t RowNo;
