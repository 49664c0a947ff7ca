// The datasets of what the card records about a patient's care: visits
// with their diagnosis features, examinations, consilia, vaccinations and
// additional investigations.

#include "data/data_module.h"
#include "data/dataset_setup.h"
#include "data/reference_tables.h"
#include "data/register_tables.h"

using namespace data;
namespace t = data::tables;

namespace {

// Additional investigations with the names of their method and investigation.
void selectInvestigations(db::Query& query, const QString& where, const QString& orderBy)
{
    // Both books call their column NAME, so the investigation's becomes NAME1 beside the method's
    // NAME. The joins are inner: a row whose method or investigation is missing from its book
    // appears neither in the list nor in the single-row dataset.
    setSelect(query,
              {"select " + columnList(t::OBSLED, "o") + ", i.NAME, i2.NAME as NAME1", "from OBSLED o",
               "join SP_ISSLED i on i.N_ISSL = o.N_ISSL", "join SP_ISSLED2 i2 on i2.N_ISSL2 = o.N_ISSL2", where},
              orderBy);
    hideFields(query, {"N_OBSLED", "NOM", "N_ISSL", "N_ISSL2"});
    setLabels(query, {{"DATE_OBSLED", "Дата"}, {"NAME", "Метод исследования"}, {"NAME1", "Название исследования"}});
}

}  // namespace

// Only the visit's features hang on another dataset here, through :nom_h; the visits and
// investigations are selected by the patient's :nom. The values are not set here and must be in
// place before opening.
void TdmV::setupVisitDatasets()
{
    // Visits with the names of their regime, result, outcome and doctor.
    setSelect(IBQuery43,
              {"select " + columnList(t::HIST_BOL, "h") + ",",
               "  g.NAME as REGIM, r.NAME as RESULT, i.NAME as ISHOD, v.FAM as VRACH", "from HIST_BOL h",
               "left join SP_REGIM g on g.N_REG = h.N_REG", "left join SP_RESULT r on r.COD_RES = h.COD_RES",
               "left join SP_ISHOD i on i.COD_ISH = h.COD_ISH", "left join SP_VR v on v.COD_VR = h.COD_VR",
               "where h.NOM = :nom"},
              "h.DATE_POS");
    // Only HIST_BOL is written. REGIM, RESULT, ISHOD and VRACH are names from left joins, so a
    // visit that has no outcome or doctor yet is still listed.
    storeIn(IBQuery43, t::HIST_BOL, "GEN_HIST_BOL_ID");
    // The codes behind the joined names are hidden, as is NOM_H, the value that the features below
    // are selected by.
    hideFields(IBQuery43, {"NOM_H", "NOM", "COD_VR", "COD_ISH", "COD_RES", "N_REG"});
    setLabels(IBQuery43, {{"DATE_POS", "Дата обращения"},
                          {"DATE_VIP", "Окончание"},
                          {"MESTO_LECH", "Место проведения лечения"}});

    // The features of one visit, sorted by their own key rather than by name. The left join keeps
    // a feature that its book does not hold.
    setSelect(IBQuery67,
              {"select " + columnList(t::PRIZ_BOL, "p") + ", s.NAME", "from PRIZ_BOL p",
               "left join SP_PRIZ_BOL s on s.N_PRBOL = p.N_PRBOL", "where p.NOM_H = :nom_h"},
              "p.N_PRIZBOL");
    storeIn(IBQuery67, t::PRIZ_BOL, "GEN_PRIZ_BOL_ID");
    hideFields(IBQuery67, {"N_PRIZBOL", "NOM", "NOM_H", "N_PRBOL"});
    setLabels(IBQuery67, {{"NAME", "Наименование"}});

    // Examinations, consilia and vaccinations follow one pattern: the patient's rows in date
    // order, stored in the table they are read from.
    selectOfPatient(IBQuery29, t::OSMOTR, "DAT_OSM");
    storeIn(IBQuery29, t::OSMOTR, "GEN_OSMOTR_ID");
    setLabels(IBQuery29, {{"DAT_OSM", "Дата осмотра"}, {"TEXT", "Текст осмотра"}});

    selectOfPatient(IBQuery44, t::KONSILIUM, "DATE_KONS");
    storeIn(IBQuery44, t::KONSILIUM, "GEN_KONSILIUM_ID");
    setLabels(IBQuery44, {{"DATE_KONS", "Дата консилиума"}, {"SOSTAV", "Состав"}, {"PLAN_LECH", "План лечения"}});

    selectOfPatient(IBQuery46, t::VACCINACIA, "DATE_VAK");
    storeIn(IBQuery46, t::VACCINACIA, "GEN_VACCINACIA_ID");
    // The infection's name is looked up in IBQuery42 by N_PROFIL, which therefore stays in the
    // dataset and is only hidden.
    IBQuery46.addLookupField("profil_inf", "N_PROFIL", &IBQuery42, "N_PROFIL", "NAME", db::FieldType::String, 40);
    hideFields(IBQuery46, {"N_PROFIL"});
    setLabels(IBQuery46, {{"DATE_VAK", "Дата вакцинации"},
                          {"profil_inf", "Профил-ка инфекции"},
                          {"VACCINA", "Вакцина"},
                          {"PRIMEC", "Примечание"}});

    // The whole list of the patient, oldest first, for viewing: it is given no table to store in.
    selectInvestigations(IBQuery52, "where o.NOM = :nom", "o.DATE_OBSLED");
    // One investigation by its key, so no order is needed. It takes :n_obsled as well as :nom, and
    // a key belonging to another patient finds nothing.
    selectInvestigations(IBQuery56, "where o.NOM = :nom and o.N_OBSLED = :n_obsled", QString());
    storeIn(IBQuery56, t::OBSLED, "GEN_OBSLED_ID");
}
