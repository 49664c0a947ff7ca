/*
 * Describes the register's tables as data: a name, a key and the columns a dataset stores.
 * columnList and updateStatements walk the columns, so one list yields the select list, the
 * refresh, the insert and the update assignments. A column added here therefore enters all of
 * those statements and must exist in the database under the same name. The key stands first in
 * each list and has to be spelled exactly like the key member, or the update would assign it. The
 * objects are built at program start, so initialisers of globals in other source files cannot
 * count on them being ready.
 */
#include "data/register_tables.h"

namespace data::tables {

// NOM_AK is only read; EPID_ANAM and SOC_STATUS belong to the query builder;
// the audit columns are filled by the database.
const TableDef KARTA{
    "KARTA", "NOM", {"NOM",        "FAM",         "IMJA",         "OTCH",         "POL",           "VOZR",
                     "KOD_SNILS",  "COD_FOMS",    "SER_POL",      "NOM_POL",      "COD_KAT",       "COD_DOK",
                     "KAT_NERAB",  "SER_DOK",     "NOM_DOK",      "KEM_VID",      "MES_R",         "DOLG",
                     "PR_LIVE",    "COD_TER",     "COD_RAION",    "NAS_PUNKT",    "ADRES",         "P_INDEX",
                     "FONE",       "DATA_SMERTI", "PRICH_SMERTI", "INVALID",      "INV_DATA",      "N_LGOT",
                     "PRIZ_UCH",   "KOD_LPU",     "PRIMEC",       "DAT_POST_UCH", "DAT_SNYAT_UCH", "PRICH_SNYAT_UCH",
                     "DIAG_SOPUT", "NEPERENOS",   "N_PRLECH",     "UID",          "COD_VR",        "DAT_SLED",
                     "N_SY",       "MESTO_SMER",  "DIAG_PATAN",   "VR_EPID",      "COD_GOS",       "N_OBR",
                     "N_SS",       "N_SEM",       "DETI",         "PRIM_EPID",    "PL_TELA",       "ROST",
                     "VES"}};

// NOM repeats the key column of KARTA, as in the other tables here except RASHOD and RECV_ST; the
// row's own key is N_KL.
const TableDef KAT_LGOT{"KAT_LGOT", "N_KL", {"N_KL", "NOM", "N_KATLGOT", "DAT_LGOT"}};

const TableDef DIAG_PACIEN{"DIAG_PACIEN",
                           "NOM_DP",
                           {"NOM_DP", "NOM", "NOM7", "DATA_DIAG", "PR_OSN", "DOPOLN", "OSLOG", "DAT_POST_UCH",
                            "DAT_UT_DIAG", "N_EPID", "N_PPOK"}};

const TableDef PRIZ_DIAG{"PRIZ_DIAG", "N_PRD", {"N_PRD", "N_PRDIAG", "NOM_DP", "NOM", "RESULT"}};

// Visits keep only the codes COD_VR, COD_ISH, COD_RES and N_REG. The names shown for them come
// from joins and stay out of this list, because a name listed here would be written to HIST_BOL.
const TableDef HIST_BOL{"HIST_BOL",
                        "NOM_H",
                        {"NOM_H", "NOM", "DATE_POS", "DATE_VIP", "COD_VR", "COD_ISH", "COD_RES", "N_REG", "PR_END",
                         "MESTO_LECH", "REKOM", "OSOB_LECH", "VPERVYE", "SHEMA_LECH", "DIAGNOZ", "BLIST_N",
                         "BLIST_NACH", "BLIST_END", "BLIST_DLIT"}};

// An update built from this entry reads: update PRIZ_BOL set NOM = :NOM, NOM_H = :NOM_H, N_PRBOL =
// :N_PRBOL where N_PRIZBOL = :OLD_N_PRIZBOL.
const TableDef PRIZ_BOL{"PRIZ_BOL", "N_PRIZBOL", {"N_PRIZBOL", "NOM", "NOM_H", "N_PRBOL"}};

// NOM_H and N_VO exist in the table but the client neither sets nor reads them.
const TableDef OSMOTR{"OSMOTR", "N_OSM", {"N_OSM", "NOM", "DAT_OSM", "TEXT"}};

const TableDef KONSILIUM{"KONSILIUM", "N_KONS", {"N_KONS", "NOM", "DATE_KONS", "SOSTAV", "PLAN_LECH"}};

const TableDef VACCINACIA{"VACCINACIA", "N_VACCIN", {"N_VACCIN", "NOM", "DATE_VAK", "N_PROFIL", "VACCINA", "PRIMEC"}};

const TableDef OBSLED{
    "OBSLED", "N_OBSLED", {"N_OBSLED", "NOM", "N_ISSL", "N_ISSL2", "DATE_OBSLED", "OPISAN", "RESUME", "VRACH"}};

const TableDef RAS_NAKL{"RAS_NAKL",
                        "N_RNAKL",
                        {"N_RNAKL", "NOM", "PRIZ_REK", "SER_NAKL", "NOM_NAKL", "DAT_NAKL", "OT_VR", "KOD_LPU",
                         "N_KATLGOT", "N_UCHGR", "N_KRITPAC", "DAT_N", "DAT_K"}};

// Has no NOM: a row reaches the patient through N_RNAKL, the key of RAS_NAKL.
const TableDef RASHOD{"RASHOD", "N_RAS", {"N_RAS", "N_RNAKL", "N_LEC2", "N_FVV", "KOL_VID_UP"}};

const TableDef EPID_UCHET{"EPID_UCHET",
                          "N_EPUCH",
                          {"N_EPUCH", "NOM", "N_GREPID", "DAT_REG_EPID", "PRICH_POST_UCH", "N_KU", "MKB", "MESTO_REG",
                           "N_ZAR", "N_CVYV", "N_EPID", "HIM_PROFIL"}};

const TableDef EPID_VYV{
    "EPID_VYV",
    "N_VYV",
    {"N_VYV", "NOM", "N_CO", "DAT_ZAB_KR", "KOD_LPU_VYV", "N_MV", "RESULT", "DAT_ANALIZ", "LABORATORY", "PRIM"}};

const TableDef EPID_RAZ_ZAB{
    "EPID_RAZ_ZAB", "N_ERZ", {"N_ERZ", "NOM", "N_ZAB", "N_STA", "DAT_SOST", "N_SOS", "PRIM", "MKB"}};

const TableDef EPID_BEREM{"EPID_BEREM",
                          "N_BEREM",
                          {"N_BEREM", "NOM", "DAT_VYV", "DAT_BEREM", "SROK_BEREM", "ZAKON", "DAT_ZAKON", "N_MERBEREM"}};

const TableDef KONTAKT{"KONTAKT", "N_KNT", {"N_KNT", "NOM", "NOM_KONT", "N_EPID"}};

const TableDef ADRES_BOL{
    "ADRES_BOL", "N_ADRBOL", {"N_ADRBOL", "NOM", "PRIZ", "COD_GOS", "COD_TER", "RAION", "NAS_PUNKT", "ADRES"}};

const TableDef RECV_ST{"RECV_ST",
                       "COD",
                       {"COD", "NAME", "NAME_FULL", "ADRES", "GLAV_VR", "GLAV_VR_DATPAD", "GLAV_BUH", "R_CH", "BANK",
                        "BIK", "KOR_SCHET", "INN", "KPP", "KOD_OGRN"}};

}  // namespace data::tables
