/*
 * Defines the form functions with empty bodies: a call returns at once and touches neither the
 * template, the dataset nor the shared Excel objects.
 */
#include "documents/card_documents.h"

namespace documents {

// built next: the forms' cells
void TO_Excel_TalonAmb(const QString&, db::Query&) {}
void TO_Excel_SoglasObr(const QString&, db::Query&) {}
void TO_Excel_Izv_Blot(const QString&, db::Query&) {}
void TO_Excel_Izv_VICh(const QString&, db::Query&) {}
void TO_Excel_Izv_InfZab(const QString&, db::Query&) {}
void TO_Excel_Napr_VMP(const QString&, db::Query&) {}
void TO_Excel_TempList(const QString&, db::Query&) {}
void TO_Excel_Transfuz(const QString&, db::Query&) {}

}  // namespace documents
