// The simple reference books: each dataset shows all rows of one book.

#include "data/data_module.h"
#include "data/dataset_setup.h"
#include "data/reference_tables.h"

using namespace data;
namespace t = data::tables;

namespace {

// A book edited through the universal reference book, shown under one name column.
void nameBook(db::Query& query, const TableDef& table, const char* generator, const QString& orderBy = QString())
{
    // A caller that gives no orderBy, as for IBQuery31, leaves the order of the rows to
    // selectBook.
    selectBook(query, table, orderBy);
    storeIn(query, table, generator);
    setLabels(query, {{"NAME", "Наименование"}});
}

// A book that is ticked for picking: its tick first, then the name and,
// where the book has one, its ordinal.
void pickBook(db::Query& query, const TableDef& table, const char* generator, const char* nameLabel,
              const QString& orderBy)
{
    selectBook(query, table, orderBy);
    storeIn(query, table, generator);
    setLabels(query, {{"VIB", "Выбрать"}, {"NAME", nameLabel}});
    // The ordinal is labelled only where the table's column list has it, so books without N_PP can
    // share this helper.
    if (table.columns.contains("N_PP"))
        setLabels(query, {{"N_PP", "№ пп"}});
}

}  // namespace

// Runs once from the constructor, before any handler is attached. Books take one of three shapes:
// nameBook for edited books, pickBook for books with a tick, and direct calls where neither column
// layout fits.
void TdmV::setupBookDatasets()
{
    nameBook(IBQuery4, t::SP_KAT_LGOT, "GEN_KAT_LGOT_ID", "N_KATLGOT");

    // Sorted by the search name NAME_DOP, while NAME keeps the label nameBook gave it.
    nameBook(IBQuery5, t::SP_FOMS, "GEN_COD_FOMS", "NAME_DOP");
    setLabels(IBQuery5, {{"NAME_DOP", "Наименование для поиска"}});
    hideFields(IBQuery5, {"NOM"});

    // Selected without storeIn, so this setup names no table or generator for saving rows. The
    // same holds for IBQuery36, IBQuery41, IBQuery45, IBQuery47, IBQuery48 and IBQuery51.
    selectBook(IBQuery7, t::SP_KAT, "NAME");

    nameBook(IBQuery8, t::SP_LPU, "GEN_KOD_LPU", "NAME");
    hideFields(IBQuery8, {"NOM"});

    nameBook(IBQuery14, t::SP_RAION, "GEN_COD_RAION", "NAME");
    hideFields(IBQuery14, {"NOM"});

    // Territories and countries: the default row (NOM 1) comes first.
    nameBook(IBQuery17, t::SP_TER, "GEN_SP_TER_ID", "NOM desc, NAME");
    // NOM stays visible here, unlike in IBQuery5, IBQuery8 and IBQuery14, because it marks the
    // default. With NOM 1 on a row "B" and NOM 0 on a row "A", "B" comes first; between two rows
    // with NOM 1 the name decides. setPatientDefaults uses the same order, so a change here should
    // be matched there.
    setLabels(IBQuery17, {{"NOM", "1 - территория по-умолчанию"}});
    nameBook(IBQuery73, t::SP_GOS, "GEN_SP_GOS_ID", "NOM desc, NAME");
    setLabels(IBQuery73, {{"NOM", "1 - государства по-умолчанию"}});

    pickBook(IBQuery25, t::SHABL_OSMOTR, "GEN_SHABL_OSMOTR_ID", "Наименование", "NAME");
    // The template's body is selected but kept out of the grid, where only the tick and the name
    // matter for picking.
    hideFields(IBQuery25, {"TEXT"});
    pickBook(IBQuery71, t::SHABL_KONS, "GEN_SHABL_KONS_ID", "Наименование", "NAME");
    hideFields(IBQuery71, {"TEXT"});

    nameBook(IBQuery31, t::SP_EPID_ANAM, "GEN_SP_EPID_ANAM_ID");
    nameBook(IBQuery35, t::SP_SOC_STATUS, "GEN_SP_SOC_STATUS_ID", "NAME");
    selectBook(IBQuery36, t::SP_PROTIV_POKAZ);
    selectBook(IBQuery41, t::SP_REGIM);
    nameBook(IBQuery42, t::SP_PROFILAKTIKA_INF, "GEN_SP_PROFILAKTIKA_INF_ID", "NAME");
    selectBook(IBQuery45, t::SP_LGOT, "NAME");
    selectBook(IBQuery47, t::SP_ISHOD);
    selectBook(IBQuery48, t::SP_RESULT);
    pickBook(IBQuery49, t::SP_SHEMA_LECH, "GEN_SP_SHEMA_LECH_ID", "Наименование", "NAME");

    // Set up by hand because this book has no single name column: the person's name is spread over
    // three fields, and the rows are sorted by surname.
    selectBook(IBQuery50, t::SP_VR, "FAM");
    storeIn(IBQuery50, t::SP_VR, "GEN_SP_VR_ID");
    setLabels(IBQuery50, {{"FAM", "Фамилия"}, {"NAM", "Имя"}, {"OTCH", "Отчество"}, {"ZVANIA", "Квалификация"}});
    // VIB is hidden here, whereas in the books set up by pickBook it is the labelled tick.
    hideFields(IBQuery50, {"USER_N", "COD_OTD", "SNILS", "VIB"});

    selectBook(IBQuery51, t::SP_PRIVER_LECH);

    // The books of the diagnosis editor and of the visits, ticked for picking.
    pickBook(IBQuery59, t::SP_DOPOLN_DIAG, "GEN_SP_DOPOLN_DIAG_ID", "Наименование", "N_PP");
    pickBook(IBQuery63, t::SP_OSLOG, "GEN_SP_OSLOG_ID", "Натменование", "N_PP");
    pickBook(ibQuery64, t::SP_SOPUT, "GEN_SP_SOPUT_ID", "Наименование", "N_PP");
    pickBook(IBQuery65, t::SP_REKOM, "GEN_SP_REKOM_ID", "Наименование", "N_PP");
    pickBook(IBQuery66, t::SP_PRIZ_BOL, "GEN_SP_PRIZ_BOL_ID", "Наименование", "NAME");

    // Ordered by N_KRITPAC instead of by the name that the grid shows.
    nameBook(IBQuery68, t::SP_KRIT_PAC, "GEN_SP_KRIT_PAC_ID", "N_KRITPAC");
    nameBook(IBQuery69, t::SP_SLED_YAV, "GEN_SP_SLED_YAV_ID", "NAME");
    nameBook(IBQuery72, t::SP_PRICH_POST_UCH, "GEN_SP_PRICH_POST_UCH_ID", "NAME");
    nameBook(IBQuery79, t::SP_PRICH_SNYAT_UCH, "GEN_SP_PRICH_SNYAT_UCH_ID", "NAME");

    // Detection codes carry no generator: their keys are given with the rows.
    selectBook(IBQuery81, t::SP_COD_VYV, "COD");
    storeIn(IBQuery81, t::SP_COD_VYV);
    setLabels(IBQuery81, {{"COD", "Код"}, {"NAME", "Наименование"}});

    nameBook(IBQuery100, t::SP_OBRAZ, "GEN_SP_OBRAZ_ID");
    nameBook(IBQuery101, t::SP_SEMPOL, "GEN_SP_SEMPOL_ID");
    nameBook(IBQuery102, t::SP_GR_EPID, "GEN_SP_GR_EPID_ID");
    nameBook(IBQuery103, t::SP_KONTUCH, "GEN_SP_KONTUCH_ID");
    nameBook(IBQuery104, t::SP_ZARAG, "GEN_SP_ZARAG_ID");
    // nameBook labels only NAME, so books that also show a code add its label afterwards.
    setLabels(IBQuery104, {{"COD", "Код"}});
    nameBook(IBQuery105, t::SP_COD_OBSLED, "GEN_SP_COD_OBSLED_ID");
    setLabels(IBQuery105, {{"COD", "Код"}});
    nameBook(IBQuery106, t::SP_METVYV, "GEN_SP_METVYV_ID");
    nameBook(IBQuery107, t::SP_ZABOL, "GEN_SP_ZABOL_ID");
    nameBook(IBQuery108, t::SP_STADIA, "GEN_SP_STADIA_ID");
    nameBook(IBQuery109, t::SP_SOST, "GEN_SP_SOST_ID");
    // Sorted by code, unlike the other books from IBQuery100 to IBQuery111, which are given no
    // order.
    nameBook(IBQuery110, t::SP_PRICH_SMERTI, "GEN_SP_PRICH_SMERTI_ID", "COD");
    setLabels(IBQuery110, {{"COD", "Код"}});
    nameBook(IBQuery111, t::SP_MERBEREM, "GEN_SP_MERBEREM_ID");
    setLabels(IBQuery111, {{"NAME", "Наитенование"}});
}
