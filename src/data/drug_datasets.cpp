// Drugs, their release forms and the accounting groups of drugs.

#include "data/data_module.h"
#include "data/dataset_setup.h"
#include "data/reference_tables.h"

using namespace data;
namespace t = data::tables;

namespace {

// The release forms as the drug book and the group editor show them.
void releaseFormFields(db::Query& forms)
{
    db::FieldSettings& price = forms.fieldSettings("CENA");
    price.displayFormat = "#0.00";
    price.editFormat = "#0.00";
    hideFields(forms, {"N_FVV", "N_LEC2", "N_LFV", "N_LFU", "N_L1UP"});
    setLabels(forms, {{"UID", "Код препарата"},
                      {"NAME", "Лекарственная форма"},
                      {"SOD", "Кол-во единиц учета"},
                      {"SOD_PROC", "Содержание, %"},
                      {"KOL_1_UP", "Количество вещества"},
                      {"SOD_TEXT", "Содержание"},
                      {"SUT", "Суточная потребность"},
                      {"MES", "Потребность на месяц"},
                      {"KVART", "Потребность на квартал"},
                      {"DLIT", "Длительность приема, дней"},
                      {"CENA", "Предельная цена"}});
}

}  // namespace

void TdmV::setupDrugDatasets()
{
    selectBook(IBQuery6, t::SP_UCH_GR, "NAME");
    storeIn(IBQuery6, t::SP_UCH_GR, "GEN_SP_UCH_GR");
    setLabels(IBQuery6, {{"NAME", "Уч.группа"}});

    selectBook(IBQuery9, t::SP_LEC1, "NAME");

    setSelect(IBQuery10, {"select " + columnList(t::SP_LEC2) + ", N_LEC1, PR_NARK from SP_LEC2"}, "NAME");
    storeIn(IBQuery10, t::SP_LEC2, "GEN_SP_LEC2");
    hideFields(IBQuery10, {"N_LEC2"});
    setLabels(IBQuery10, {{"NAME", "Торговое наименование"}, {"NAME_KRAT", "Междунар. наименование"}});

    selectBook(IBQuery16, t::SP_LEC_1UP);

    selectBook(IBQuery21, t::SP_FVVOD, "NAME");
    releaseFormFields(IBQuery21);

    setSelect(IBQuery26, {"select " + columnList(t::SP_FVVOD) + " from SP_FVVOD where N_LEC2 = :n_lec2"}, "NAME");
    storeIn(IBQuery26, t::SP_FVVOD, "GEN_SP_FVVOD_ID");
    releaseFormFields(IBQuery26);

    // The accounting groups of the current release form.
    setSelect(IBQuery15, {"select " + columnList(t::APT_UCH_GR) + " from APT_UCH_GR where N_FVV = :n_fvv"});
    storeIn(IBQuery15, t::APT_UCH_GR, "GEN_APT_UCH_GR");
    IBQuery15.addLookupField("GR", "N_UCHGR", &IBQuery6, "N_UCHGR", "NAME", db::FieldType::String, 55);
    hideFields(IBQuery15, {"N_APUG", "N_UCHGR", "N_FVV"});
    setLabels(IBQuery15, {{"GR", "Уч.группа"}});

    // The release forms in the current accounting group.
    setSelect(IBQuery20,
              {"select " + columnList(t::APT_UCH_GR, "a") + ", g.NAME as GR, f.NAME as LEC", "from APT_UCH_GR a",
               "left join SP_UCH_GR g on g.N_UCHGR = a.N_UCHGR", "left join SP_FVVOD f on f.N_FVV = a.N_FVV",
               "where a.N_UCHGR = :n_uchgr"},
              "g.NAME, f.NAME");
    storeIn(IBQuery20, t::APT_UCH_GR, "GEN_APT_UCH_GR");
    hideFields(IBQuery20, {"N_APUG", "N_UCHGR", "N_FVV"});

    // The pharmacological groups of the current drug.
    setSelect(IBQuery28, {"select " + columnList(t::SP_LEC3) + " from SP_LEC3 where N_LEC2 = :n_lec2"}, "N_LEC1");
    storeIn(IBQuery28, t::SP_LEC3, "GEN_SP_LEC3");
    IBQuery28.setMasterSource(&DataSource10);
    IBQuery28.addLookupField("NAME", "N_LEC1", &IBQuery9, "N_LEC1", "NAME", db::FieldType::String, 80);
    hideFields(IBQuery28, {"N_LEC3", "N_LEC2", "N_LEC1"});

    // The release forms allowed for a benefit: those in an accounting group
    // whose name starts with :ug, once per such group.
    setSelect(IBQuery33,
              {"select f.NAME, f.N_FVV, f.N_LEC2", "from SP_FVVOD f", "join APT_UCH_GR a on a.N_FVV = f.N_FVV",
               "join SP_UCH_GR g on g.N_UCHGR = a.N_UCHGR", "where g.NAME starting with :ug"},
              "f.NAME");
    hideFields(IBQuery33, {"N_FVV", "N_LEC2"});
}
