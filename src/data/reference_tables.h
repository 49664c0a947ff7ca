#pragma once

#include "data/table_def.h"

// The reference books, the ICD-10 table, the text templates and the link
// tables between books. In the books that can be ticked for picking, VIB
// comes right after the key, so it is the first column a grid shows.
namespace data::tables {

// Books edited through the universal reference book.
extern const TableDef SP_RAION;
extern const TableDef SP_TER;
extern const TableDef SP_GOS;
extern const TableDef SP_FOMS;
extern const TableDef SP_LPU;
extern const TableDef SP_KAT_LGOT;
extern const TableDef SP_VR;
extern const TableDef SP_UCH_GR;
extern const TableDef DIAG7;
extern const TableDef SP_LAB_ISSLED;
extern const TableDef SP_PRIZ_LAB_ISSL;
extern const TableDef SP_DOPOLN_DIAG;
extern const TableDef SP_OSLOG;
extern const TableDef SP_SOPUT;
extern const TableDef SP_REKOM;
extern const TableDef SP_SHEMA_LECH;
extern const TableDef SP_PROFILAKTIKA_INF;
extern const TableDef SP_OBRAZ;
extern const TableDef SP_SOC_STATUS;
extern const TableDef SP_EPID_ANAM;
extern const TableDef SP_GR_EPID;
extern const TableDef SP_PRICH_POST_UCH;
extern const TableDef SP_PRICH_SNYAT_UCH;
extern const TableDef SP_KONTUCH;
extern const TableDef SP_ZARAG;
extern const TableDef SP_COD_OBSLED;
extern const TableDef SP_METVYV;
extern const TableDef SP_ZABOL;
extern const TableDef SP_STADIA;
extern const TableDef SP_SOST;
extern const TableDef SP_MERBEREM;
extern const TableDef SP_PRICH_SMERTI;
extern const TableDef SHABL_OSMOTR;
extern const TableDef SHABL_KONS;

// Books with editors of their own, and the link tables.
extern const TableDef SP_PRIZ_DIAG;
extern const TableDef SP_PRIZ_RESULT;
extern const TableDef SP_ISSLED;
extern const TableDef SP_ISSLED2;
extern const TableDef SHABL_OBSLED;
extern const TableDef SP_LEC2;
extern const TableDef SP_FVVOD;
extern const TableDef SP_LEC1;
extern const TableDef SP_LEC3;
extern const TableDef APT_UCH_GR;
extern const TableDef DIAG7_PRIZ;
extern const TableDef LAB_ISSL_PRIZ;

// Books no command edits (read-only in the client, or edited only as a list).
extern const TableDef SP_KAT;
extern const TableDef SP_LGOT;
extern const TableDef SP_PRIVER_LECH;
extern const TableDef SP_PROTIV_POKAZ;
extern const TableDef SP_REGIM;
extern const TableDef SP_ISHOD;
extern const TableDef SP_RESULT;
extern const TableDef SP_SLED_YAV;
extern const TableDef SP_SEMPOL;
extern const TableDef SP_KRIT_PAC;
extern const TableDef SP_PRIZ_BOL;
extern const TableDef SP_COD_VYV;
extern const TableDef SP_LEC_1UP;

}  // namespace data::tables
