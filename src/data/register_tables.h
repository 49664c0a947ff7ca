#pragma once

#include "data/table_def.h"

// The register's own tables: the patient card and what is recorded about a
// patient, prescriptions and the institution's requisites.
namespace data::tables {

extern const TableDef KARTA;
extern const TableDef KAT_LGOT;
extern const TableDef DIAG_PACIEN;
extern const TableDef PRIZ_DIAG;
extern const TableDef HIST_BOL;
extern const TableDef PRIZ_BOL;
extern const TableDef OSMOTR;
extern const TableDef KONSILIUM;
extern const TableDef VACCINACIA;
extern const TableDef OBSLED;
extern const TableDef RAS_NAKL;
extern const TableDef RASHOD;
extern const TableDef EPID_UCHET;
extern const TableDef EPID_VYV;
extern const TableDef EPID_RAZ_ZAB;
extern const TableDef EPID_BEREM;
extern const TableDef KONTAKT;
extern const TableDef ADRES_BOL;
extern const TableDef RECV_ST;

}  // namespace data::tables
