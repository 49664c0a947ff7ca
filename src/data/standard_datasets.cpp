// The standards that tie books together: the ICD-10 table and the signs of
// diagnoses, laboratory methods and their indicators, sections of the
// additional investigations and their templates.

#include "data/data_module.h"
#include "data/dataset_setup.h"
#include "data/reference_tables.h"

using namespace data;
namespace t = data::tables;

// Gives each dataset its select, the table it stores to and its captions, without an open call of
// its own. The select and storeIn take the same TableDef, so the stored columns are also the
// fetched ones, while names added by a join stay outside them.
void TdmV::setupStandardDatasets()
{
    selectBook(IBQuery22, t::DIAG7, "KOD");
    storeIn(IBQuery22, t::DIAG7, "GEN_DIAG7");
    setLabels(IBQuery22, {{"KOD", "Код"}, {"NAME", "Диагноз"}});
    hideFields(IBQuery22, {"VIB"});

    // The standard signs of one ICD-10 row, ticked for picking.
    setSelect(IBQuery11, {"select " + columnList(t::DIAG7_PRIZ, "d") + ", s.NAME", "from DIAG7_PRIZ d",
                          "join SP_PRIZ_DIAG s on s.N_PRDIAG = d.N_PRDIAG", "where d.NOM7 = :nom7"});
    // Only DIAG7_PRIZ is written; s.NAME is for display. The inner join drops a row whose sign is
    // missing from SP_PRIZ_DIAG.
    storeIn(IBQuery11, t::DIAG7_PRIZ, "GEN_DIAG7_PRIZ_ID");
    hideFields(IBQuery11, {"N_DIZGPR", "NOM7", "N_PRDIAG"});
    setLabels(IBQuery11, {{"VIB", "Выбрать"}, {"NAME", "Признак"}});

    selectBook(IBQuery38, t::SP_PRIZ_DIAG, "NAME");
    storeIn(IBQuery38, t::SP_PRIZ_DIAG, "GEN_SP_PRIZ_DIAG_ID");
    setLabels(IBQuery38, {{"NAME", "Признак"}, {"NPP", "№ пп"}});

    setSelect(IBQuery39,
              {"select " + columnList(t::SP_PRIZ_RESULT) + " from SP_PRIZ_RESULT where N_PRDIAG = :n_prdiag"},
              "N_PRRES");
    storeIn(IBQuery39, t::SP_PRIZ_RESULT, "GEN_SP_PRIZ_RESULT_ID");
    // Ties the results to the sign list, whose N_PRDIAG matches the parameter. IBQuery11, 40, 55,
    // 60 and 62 get no master in this method, so their parameters have to be supplied before they
    // open.
    IBQuery39.setMasterSource(&DataSource38);
    hideFields(IBQuery39, {"N_PRRES", "N_PRDIAG"});

    // The ICD-10 rows that carry one sign as a standard.
    setSelect(IBQuery40, {"select " + columnList(t::DIAG7_PRIZ, "d") + ", s.NAME", "from DIAG7_PRIZ d",
                          "left join DIAG7 s on s.NOM7 = d.NOM7", "where d.N_PRDIAG = :n_prdiag"});
    storeIn(IBQuery40, t::DIAG7_PRIZ, "GEN_DIAG7_PRIZ_ID");
    // The same table as in IBQuery11 seen from the sign's side, so the tick VIB is hidden and the
    // diagnosis name is shown instead of the sign's.
    hideFields(IBQuery40, {"N_DIZGPR", "NOM7", "N_PRDIAG", "VIB"});
    setLabels(IBQuery40, {{"NAME", "Диагноз"}});

    selectBook(IBQuery53, t::SP_LAB_ISSLED, "NAME");
    storeIn(IBQuery53, t::SP_LAB_ISSLED, "GEN_SP_LAB_ISSLED_ID");
    setLabels(IBQuery53, {{"NAME", "Наименование"}, {"COD", "Код"}});

    // Every indicator with each method it belongs to (or none).
    setSelect(IBQuery54,
              {"select " + columnList(t::SP_PRIZ_LAB_ISSL, "p") + ", m.NAME as ISSLED", "from SP_PRIZ_LAB_ISSL p",
               "left join LAB_ISSL_PRIZ l on l.N_PRLAB = p.N_PRLAB",
               "left join SP_LAB_ISSLED m on m.N_LISSL = l.N_LISSL"},
              "m.NAME, p.N_PRLAB");
    // An indicator used by two methods comes out as two rows with the same N_PRLAB, and one used
    // by none as a single row with an empty ISSLED. Both rows stand for one stored indicator, so a
    // change made in either concerns both methods.
    storeIn(IBQuery54, t::SP_PRIZ_LAB_ISSL, "GEN_SP_PRIZ_LAB_ISSL_ID");
    hideFields(IBQuery54, {"N_PRLAB"});
    setLabels(IBQuery54, {{"NAME", "Наименование"},
                          {"ED_IZM", "Ед.изм."},
                          {"NORMA", "Норма"},
                          {"COD", "КОД"},
                          {"ISSLED", "Исследование"}});

    // The standard indicators of one method.
    setSelect(IBQuery55,
              {"select " + columnList(t::LAB_ISSL_PRIZ, "l") + ", p.NAME", "from LAB_ISSL_PRIZ l",
               "left join SP_PRIZ_LAB_ISSL p on p.N_PRLAB = l.N_PRLAB", "where l.N_LISSL = :n_lissl"},
              "l.NPP");
    // The left join keeps a standard row whose indicator is not found, with an empty name.
    storeIn(IBQuery55, t::LAB_ISSL_PRIZ, "GEN_LAB_ISSL_PRIZ_ID");
    hideFields(IBQuery55, {"N_LIPR", "N_LISSL", "N_PRLAB"});
    setLabels(IBQuery55, {{"NAME", "Показатель"}, {"NPP", "№ пп"}});

    // Sections of the additional investigations, their investigations and templates.
    selectBook(IBQuery61, t::SP_ISSLED, "NAME");
    storeIn(IBQuery61, t::SP_ISSLED, "GEN_SP_ISSLED_ID");
    setLabels(IBQuery61, {{"NAME", "Наименование"}});

    setSelect(IBQuery62, {"select " + columnList(t::SP_ISSLED2) + " from SP_ISSLED2 where N_ISSL = :n_issl"}, "NAME");
    storeIn(IBQuery62, t::SP_ISSLED2, "GEN_SP_ISSLED2_ID");
    hideFields(IBQuery62, {"N_ISSL2", "N_ISSL"});
    setLabels(IBQuery62, {{"NAME", "Наименование"}});

    setSelect(IBQuery60, {"select " + columnList(t::SHABL_OBSLED) + " from SHABL_OBSLED where N_ISSL = :n_issl"});
    storeIn(IBQuery60, t::SHABL_OBSLED, "GEN_SHABL_OBSLED_ID");
    // OPISAN and RESUME stay in the select although they are hidden, so code can still read them
    // from the current row.
    hideFields(IBQuery60, {"N_SO", "N_ISSL", "N_ISSL2", "OPISAN", "RESUME"});
    setLabels(IBQuery60, {{"VIB", "Выбрать"}, {"NAME", "Наименование"}});
}
