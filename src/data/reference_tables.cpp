/*
 * Defines the tables that datasets are built from, each as a name, a key column and a column list
 * that starts with the key. The select helpers and storeIn work from the same definition, so
 * adding or dropping a column here affects both reading and storing in the datasets that use it.
 * The header has to be included: its extern declarations give these constants external linkage,
 * which a const at namespace scope would otherwise lack.
 */
#include "data/reference_tables.h"

namespace data::tables {

const TableDef SP_RAION{"SP_RAION", "COD_RAION", {"COD_RAION", "NAME", "NOM"}};
const TableDef SP_TER{"SP_TER", "COD_TER", {"COD_TER", "NAME", "NOM"}};
const TableDef SP_GOS{"SP_GOS", "COD_GOS", {"COD_GOS", "NAME", "NOM"}};
// The patient card's lookup by COD_FOMS shows NAME_DOP, so that column has to stay in the list.
const TableDef SP_FOMS{"SP_FOMS", "COD_FOMS", {"COD_FOMS", "NAME", "NAME_DOP", "NOM"}};
const TableDef SP_LPU{"SP_LPU", "KOD_LPU", {"KOD_LPU", "NAME", "NOM"}};
const TableDef SP_KAT_LGOT{"SP_KAT_LGOT", "N_KATLGOT", {"N_KATLGOT", "NAME"}};
// The name is kept in three columns; the patient card's select joins them in as FAM_VR, NAM_VR and
// OT_VR.
const TableDef SP_VR{
    "SP_VR", "COD_VR", {"COD_VR", "FAM", "NAM", "OTCH", "ZVANIA", "USER_N", "COD_OTD", "SNILS", "VIB"}};
// Through selectBook with orderBy "NAME", IBQuery6 reads N_UCHGR and NAME, sorted by NAME, with
// N_UCHGR hidden.
const TableDef SP_UCH_GR{"SP_UCH_GR", "N_UCHGR", {"N_UCHGR", "NAME"}};
// KOD and NAME open the diagnosis text made by calcDiagnosis; IBQuery34 gets them through a join
// on NOM7.
const TableDef DIAG7{"DIAG7", "NOM7", {"NOM7", "KOD", "NAME", "VIB"}};
const TableDef SP_LAB_ISSLED{"SP_LAB_ISSLED", "N_LISSL", {"N_LISSL", "NAME", "COD"}};
const TableDef SP_PRIZ_LAB_ISSL{"SP_PRIZ_LAB_ISSL", "N_PRLAB", {"N_PRLAB", "NAME", "ED_IZM", "NORMA", "COD"}};
const TableDef SP_DOPOLN_DIAG{"SP_DOPOLN_DIAG", "N_DOP", {"N_DOP", "VIB", "NAME", "N_PP"}};
const TableDef SP_OSLOG{"SP_OSLOG", "N_OSLOG", {"N_OSLOG", "VIB", "NAME", "N_PP"}};
const TableDef SP_SOPUT{"SP_SOPUT", "N_SOPUT", {"N_SOPUT", "VIB", "NAME", "N_PP"}};
const TableDef SP_REKOM{"SP_REKOM", "N_REKOM", {"N_REKOM", "VIB", "NAME", "N_PP"}};
const TableDef SP_SHEMA_LECH{"SP_SHEMA_LECH", "N_SLECH", {"N_SLECH", "VIB", "NAME"}};
const TableDef SP_PROFILAKTIKA_INF{"SP_PROFILAKTIKA_INF", "N_PROFIL", {"N_PROFIL", "NAME"}};
const TableDef SP_OBRAZ{"SP_OBRAZ", "N_OBR", {"N_OBR", "NAME"}};
const TableDef SP_SOC_STATUS{"SP_SOC_STATUS", "N_SS", {"N_SS", "NAME"}};
const TableDef SP_EPID_ANAM{"SP_EPID_ANAM", "N_EPID", {"N_EPID", "NAME"}};
const TableDef SP_GR_EPID{"SP_GR_EPID", "N_GREPID", {"N_GREPID", "NAME"}};
// A registration entry holds this key as PRICH_POST_UCH, not as N_PPU, so a lookup must name both.
const TableDef SP_PRICH_POST_UCH{"SP_PRICH_POST_UCH", "N_PPU", {"N_PPU", "NAME"}};
const TableDef SP_PRICH_SNYAT_UCH{"SP_PRICH_SNYAT_UCH", "N_PSU", {"N_PSU", "NAME"}};
const TableDef SP_KONTUCH{"SP_KONTUCH", "N_KU", {"N_KU", "NAME"}};
const TableDef SP_ZARAG{"SP_ZARAG", "N_ZAR", {"N_ZAR", "COD", "NAME"}};
const TableDef SP_COD_OBSLED{"SP_COD_OBSLED", "N_CO", {"N_CO", "COD", "NAME"}};
const TableDef SP_METVYV{"SP_METVYV", "N_MV", {"N_MV", "NAME"}};
const TableDef SP_ZABOL{"SP_ZABOL", "N_ZAB", {"N_ZAB", "NAME"}};
const TableDef SP_STADIA{"SP_STADIA", "N_STA", {"N_STA", "NAME"}};
const TableDef SP_SOST{"SP_SOST", "N_SOS", {"N_SOS", "NAME"}};
const TableDef SP_MERBEREM{"SP_MERBEREM", "N_MERBEREM", {"N_MERBEREM", "NAME"}};
const TableDef SP_PRICH_SMERTI{"SP_PRICH_SMERTI", "N_PRSM", {"N_PRSM", "NAME", "COD"}};
const TableDef SHABL_OSMOTR{"SHABL_OSMOTR", "N_SH", {"N_SH", "VIB", "NAME", "TEXT"}};
const TableDef SHABL_KONS{"SHABL_KONS", "N_SK", {"N_SK", "VIB", "NAME", "TEXT"}};

// NPP sets the order of the signs, both in IBQuery30 and in the diagnosis text.
const TableDef SP_PRIZ_DIAG{"SP_PRIZ_DIAG", "N_PRDIAG", {"N_PRDIAG", "NAME", "NPP"}};
const TableDef SP_PRIZ_RESULT{"SP_PRIZ_RESULT", "N_PRRES", {"N_PRRES", "N_PRDIAG", "NAME", "NAME_FULL"}};
const TableDef SP_ISSLED{"SP_ISSLED", "N_ISSL", {"N_ISSL", "NAME"}};
// N_ISSL ties a row to its parent in SP_ISSLED.
const TableDef SP_ISSLED2{"SP_ISSLED2", "N_ISSL2", {"N_ISSL2", "N_ISSL", "NAME"}};
const TableDef SHABL_OBSLED{"SHABL_OBSLED", "N_SO", {"N_SO", "VIB", "NAME", "N_ISSL", "N_ISSL2", "OPISAN", "RESUME"}};
// N_LEC1 and PR_NARK of a drug are kept as they are: the client never sets them.
const TableDef SP_LEC2{"SP_LEC2", "N_LEC2", {"N_LEC2", "NAME", "NAME_KRAT", "NAME_LAT", "OPISAN", "VIB"}};
// NOM_FOMS and NOM_OKDP of a release form are likewise never set.
const TableDef SP_FVVOD{"SP_FVVOD",
                        "N_FVV",
                        {"N_FVV", "N_LEC2", "NAME", "N_LFV", "N_LFU", "N_L1UP", "SOD_PROC", "KOL_1_UP", "SOD", "SUT",
                         "MES", "KVART", "CENA", "DLIT", "SOD_TEXT", "UID"}};
const TableDef SP_LEC1{"SP_LEC1", "N_LEC1", {"N_LEC1", "NAME"}};
// Links a drug to its groups: IBQuery28 selects by N_LEC2 and finds the group's name through
// N_LEC1. N_LEC3 is the key of the link itself.
const TableDef SP_LEC3{"SP_LEC3", "N_LEC3", {"N_LEC3", "N_LEC2", "N_LEC1"}};
// Read from both ends: IBQuery15 selects by N_FVV, IBQuery20 by N_UCHGR. A release form in two
// groups has two rows, so IBQuery33 returns it twice when both group names start with :ug.
const TableDef APT_UCH_GR{"APT_UCH_GR", "N_APUG", {"N_APUG", "N_UCHGR", "N_FVV"}};
const TableDef DIAG7_PRIZ{"DIAG7_PRIZ", "N_DIZGPR", {"N_DIZGPR", "VIB", "NOM7", "N_PRDIAG"}};
const TableDef LAB_ISSL_PRIZ{"LAB_ISSL_PRIZ", "N_LIPR", {"N_LIPR", "N_LISSL", "N_PRLAB", "NPP"}};

const TableDef SP_KAT{"SP_KAT", "COD_KAT", {"COD_KAT", "NAME", "NOM"}};
const TableDef SP_LGOT{"SP_LGOT", "N_LGOT", {"N_LGOT", "NAME", "KOD_LGOT"}};
const TableDef SP_PRIVER_LECH{"SP_PRIVER_LECH", "N_PRLECH", {"N_PRLECH", "NAME"}};
const TableDef SP_PROTIV_POKAZ{"SP_PROTIV_POKAZ", "N_PPOK", {"N_PPOK", "NAME"}};
const TableDef SP_REGIM{"SP_REGIM", "N_REG", {"N_REG", "NAME"}};
const TableDef SP_ISHOD{"SP_ISHOD", "COD_ISH", {"COD_ISH", "NAME", "PRIZ"}};
const TableDef SP_RESULT{"SP_RESULT", "COD_RES", {"COD_RES", "NAME", "PRIZ"}};
const TableDef SP_SLED_YAV{"SP_SLED_YAV", "N_SY", {"N_SY", "NAME"}};
const TableDef SP_SEMPOL{"SP_SEMPOL", "N_SEM", {"N_SEM", "NAME"}};
const TableDef SP_KRIT_PAC{"SP_KRIT_PAC", "N_KRITPAC", {"N_KRITPAC", "NAME"}};
const TableDef SP_PRIZ_BOL{"SP_PRIZ_BOL", "N_PRBOL", {"N_PRBOL", "VIB", "NAME"}};
const TableDef SP_COD_VYV{"SP_COD_VYV", "N_CVYV", {"N_CVYV", "COD", "NAME"}};
const TableDef SP_LEC_1UP{"SP_LEC_1UP", "N_L1UP", {"N_L1UP", "NAME", "N_LFV"}};

}  // namespace data::tables
