// The datasets of one patient: the card row and what is recorded about the
// patient (diagnoses, visits, prescriptions, epidemiological records).

#include "data/dataset_setup.h"
#include "data/data_module.h"
#include "data/reference_tables.h"
#include "data/register_tables.h"

using namespace data;
namespace t = data::tables;

namespace {

// A detail of the current patient: the rows of `table` whose NOM is :nom.
void selectOfPatient(db::Query& query, const TableDef& table, const QString& orderBy = QString())
{
    setSelect(query, {QStringLiteral("select %1 from %2 where NOM = :nom").arg(columnList(table), table.name)},
              orderBy);
    hideFields(query, {"NOM"});
    query.fieldSettings(table.key).visible = false;
}

// Prescriptions (priz_rek "0") or recommendations ("1") of the patient; a
// header without a benefit category is left out by the inner join.
void selectPrescriptions(db::Query& query, const char* prizRek)
{
    setSelect(query,
              {"select " + columnList(t::RAS_NAKL, "n") + ", l.NAME, c.NAME as KAT",
               "from RAS_NAKL n",
               "left join SP_LPU l on l.KOD_LPU = n.KOD_LPU",
               "join SP_KAT_LGOT c on c.N_KATLGOT = n.N_KATLGOT",
               QStringLiteral("where n.NOM = :nom and n.PRIZ_REK = '%1'").arg(prizRek)},
              "n.DAT_NAKL, n.N_RNAKL");
    hideFields(query, {"N_RNAKL", "NOM", "PRIZ_REK", "KOD_LPU", "N_KATLGOT", "N_UCHGR", "N_KRITPAC"});
}

// Additional investigations with the names of their method and investigation.
void selectInvestigations(db::Query& query, const QString& where, const QString& orderBy)
{
    setSelect(query,
              {"select " + columnList(t::OBSLED, "o") + ", i.NAME, i2.NAME as NAME1",
               "from OBSLED o",
               "join SP_ISSLED i on i.N_ISSL = o.N_ISSL",
               "join SP_ISSLED2 i2 on i2.N_ISSL2 = o.N_ISSL2",
               where},
              orderBy);
    hideFields(query, {"N_OBSLED", "NOM", "N_ISSL", "N_ISSL2"});
    setLabels(query, {{"DATE_OBSLED", "Дата"}, {"NAME", "Метод исследования"},
                      {"NAME1", "Название исследования"}});
}

}  // namespace

void TdmV::setupPatientDatasets()
{
    setSelect(IBQuery1,
              {"select " + columnList(t::KARTA, "k") + ", k.NOM_AK,",
               "  v.FAM as FAM_VR, v.NAM as NAM_VR, v.OTCH as OT_VR",
               "from KARTA k",
               "left join SP_VR v on v.COD_VR = k.COD_VR",
               "where k.NOM = :nom"});
    storeIn(IBQuery1, t::KARTA, "GEN_NOM");
    IBQuery1.addLookupField("Name_kat", "COD_KAT", &IBQuery7, "COD_KAT", "NAME", db::FieldType::String, 12);
    IBQuery1.addLookupField("name_ter", "COD_TER", &IBQuery17, "COD_TER", "NAME", db::FieldType::String, 30);
    IBQuery1.addLookupField("name_raion", "COD_RAION", &IBQuery14, "COD_RAION", "NAME", db::FieldType::String, 30);
    IBQuery1.addLookupField("name_foms", "COD_FOMS", &IBQuery5, "COD_FOMS", "NAME_DOP", db::FieldType::String, 40);
    IBQuery1.addLookupField("gos", "COD_GOS", &IBQuery73, "COD_GOS", "NAME", db::FieldType::String, 55);
    setLabels(IBQuery1, {{"NOM", "Уник.номер"}, {"FAM", "Фамилия"}, {"IMJA", "Имя"}, {"OTCH", "Отчество"},
                         {"VOZR", "Дата рождения"}, {"KOD_SNILS", "СНИЛС"}, {"SER_POL", "Серия полиса"},
                         {"NOM_POL", "№ полиса"}, {"UID", "Эпид. №"}});
    IBQuery1.fieldSettings("KOD_SNILS").editMask = "000\\-000\\-000 00;1;_";
    IBQuery1.fieldSettings("PL_TELA").displayFormat = "#0.0#";

    selectBook(IBQuery2, t::RECV_ST);
    storeIn(IBQuery2, t::RECV_ST);

    selectOfPatient(IBQuery23, t::KAT_LGOT, "DAT_LGOT desc");
    storeIn(IBQuery23, t::KAT_LGOT, "GEN_KAT_LGOT_ID");
    IBQuery23.addLookupField("Name_kl", "N_KATLGOT", &IBQuery4, "N_KATLGOT", "NAME", db::FieldType::String, 30);
    hideFields(IBQuery23, {"N_KATLGOT"});
    setLabels(IBQuery23, {{"DAT_LGOT", "Дата устан."}, {"Name_kl", "Наименование"}});

    selectPrescriptions(IBQuery24, "0");
    setLabels(IBQuery24, {{"KAT", "Катег."}, {"DAT_NAKL", "Дата рецепта"}, {"SER_NAKL", "Серия рец."},
                          {"NOM_NAKL", "№ рецепта"}, {"OT_VR", "Врач"}, {"NAME", "Леч.учр., выдавшее рец."}});
    selectPrescriptions(IBQuery27, "1");
    setLabels(IBQuery27, {{"KAT", "Катег."}, {"DAT_N", "Дата нач.леч."}, {"DAT_K", "Дата оконч.леч."},
                          {"OT_VR", "Врач"}, {"NAME", "Леч.учр."}});

    setSelect(IBQuery32, {"select " + columnList(t::RAS_NAKL) + " from RAS_NAKL where N_RNAKL = :n_rnakl"},
              "NOM_NAKL");
    storeIn(IBQuery32, t::RAS_NAKL, "GEN_RAS_NAKL_ID");

    setSelect(IBQuery13,
              {"select r.N_RAS, r.KOL_VID_UP, r.N_LEC2, r.N_FVV, r.N_RNAKL, f.NAME",
               "from RASHOD r",
               "left join SP_FVVOD f on f.N_FVV = r.N_FVV",
               "where r.N_RNAKL = :n_rnakl"},
              "r.N_RAS");
    storeIn(IBQuery13, t::RASHOD, "GEN_RASHOD_ID");
    hideFields(IBQuery13, {"N_RAS", "N_LEC2", "N_FVV", "N_RNAKL"});
    setLabels(IBQuery13, {{"NAME", "Наименование"}, {"KOL_VID_UP", "Кол-во упак."}});

    // Diagnoses: the main one first, then in the order they were added.
    setSelect(IBQuery34,
              {"select " + columnList(t::DIAG_PACIEN, "d") + ", s.KOD, s.NAME",
               "from DIAG_PACIEN d",
               "join DIAG7 s on s.NOM7 = d.NOM7",
               "where d.NOM = :nom"},
              "d.PR_OSN desc, d.NOM_DP");
    storeIn(IBQuery34, t::DIAG_PACIEN, "GEN_DIAG_PACIEN");
    IBQuery34.addLookupField("epid_anam", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    IBQuery34.addLookupField("protiv_pokaz", "N_PPOK", &IBQuery36, "N_PPOK", "NAME", db::FieldType::String, 40);
    IBQuery34.addCalculatedField("diagnoz", db::FieldType::String, 255);
    hideFields(IBQuery34, {"NOM_DP", "NOM7", "NOM", "N_EPID", "N_PPOK"});
    setLabels(IBQuery34, {{"KOD", "Код МКБ"}, {"NAME", "Наименование"}, {"PR_OSN", "основной"},
                          {"DATA_DIAG", "Дата установл."}});

    setSelect(IBQuery30,
              {"select " + columnList(t::PRIZ_DIAG, "p") + ", s.NAME, s.NPP",
               "from PRIZ_DIAG p",
               "join SP_PRIZ_DIAG s on s.N_PRDIAG = p.N_PRDIAG",
               "where p.NOM_DP = :nom_dp"},
              "s.NPP");
    storeIn(IBQuery30, t::PRIZ_DIAG, "GEN_PRIZ_DIAG_ID");
    hideFields(IBQuery30, {"N_PRD", "N_PRDIAG", "NOM_DP", "NOM"});
    setLabels(IBQuery30, {{"NAME", "Признак"}, {"RESULT", "Значение"}, {"NPP", "№ пп"}});

    // Visits with the names of their regime, result, outcome and doctor.
    setSelect(IBQuery43,
              {"select " + columnList(t::HIST_BOL, "h") + ",",
               "  g.NAME as REGIM, r.NAME as RESULT, i.NAME as ISHOD, v.FAM as VRACH",
               "from HIST_BOL h",
               "left join SP_REGIM g on g.N_REG = h.N_REG",
               "left join SP_RESULT r on r.COD_RES = h.COD_RES",
               "left join SP_ISHOD i on i.COD_ISH = h.COD_ISH",
               "left join SP_VR v on v.COD_VR = h.COD_VR",
               "where h.NOM = :nom"},
              "h.DATE_POS");
    storeIn(IBQuery43, t::HIST_BOL, "GEN_HIST_BOL_ID");
    hideFields(IBQuery43, {"NOM_H", "NOM", "COD_VR", "COD_ISH", "COD_RES", "N_REG"});
    setLabels(IBQuery43, {{"DATE_POS", "Дата обращения"}, {"DATE_VIP", "Окончание"}});

    setSelect(IBQuery67,
              {"select " + columnList(t::PRIZ_BOL, "p") + ", s.NAME",
               "from PRIZ_BOL p",
               "left join SP_PRIZ_BOL s on s.N_PRBOL = p.N_PRBOL",
               "where p.NOM_H = :nom_h"},
              "p.N_PRIZBOL");
    storeIn(IBQuery67, t::PRIZ_BOL, "GEN_PRIZ_BOL_ID");
    hideFields(IBQuery67, {"N_PRIZBOL", "NOM", "NOM_H", "N_PRBOL"});
    setLabels(IBQuery67, {{"NAME", "Наименование"}});

    selectOfPatient(IBQuery29, t::OSMOTR, "DAT_OSM");
    storeIn(IBQuery29, t::OSMOTR, "GEN_OSMOTR_ID");
    setLabels(IBQuery29, {{"DAT_OSM", "Дата осмотра"}, {"TEXT", "Текст осмотра"}});

    selectOfPatient(IBQuery44, t::KONSILIUM, "DATE_KONS");
    storeIn(IBQuery44, t::KONSILIUM, "GEN_KONSILIUM_ID");
    setLabels(IBQuery44, {{"DATE_KONS", "Дата консилиума"}, {"SOSTAV", "Состав"}, {"PLAN_LECH", "План лечения"}});

    selectOfPatient(IBQuery46, t::VACCINACIA, "DATE_VAK");
    storeIn(IBQuery46, t::VACCINACIA, "GEN_VACCINACIA_ID");
    IBQuery46.addLookupField("profil_inf", "N_PROFIL", &IBQuery42, "N_PROFIL", "NAME", db::FieldType::String, 40);
    hideFields(IBQuery46, {"N_PROFIL"});
    setLabels(IBQuery46, {{"DATE_VAK", "Дата вакцинации"}, {"profil_inf", "Профил-ка инфекции"},
                          {"VACCINA", "Вакцина"}, {"PRIMEC", "Примечание"}});

    selectInvestigations(IBQuery52, "where o.NOM = :nom", "o.DATE_OBSLED");
    selectInvestigations(IBQuery56, "where o.NOM = :nom and o.N_OBSLED = :n_obsled", QString());
    storeIn(IBQuery56, t::OBSLED, "GEN_OBSLED_ID");

    // The epidemiological records.
    selectOfPatient(IBQuery70, t::EPID_BEREM);
    storeIn(IBQuery70, t::EPID_BEREM, "GEN_EPID_BEREM_ID");
    IBQuery70.addLookupField("MERBEREM", "N_MERBEREM", &IBQuery111, "N_MERBEREM", "NAME", db::FieldType::String, 40);
    hideFields(IBQuery70, {"N_MERBEREM"});
    setLabels(IBQuery70, {{"DAT_BEREM", "Дата начала"}, {"DAT_VYV", "Дата выявления"}, {"SROK_BEREM", "Срок"},
                          {"ZAKON", "Чем закончилась"}, {"DAT_ZAKON", "Дата завершения"},
                          {"MERBEREM", "Мероприятия"}});

    selectOfPatient(IBQuery74, t::ADRES_BOL);
    storeIn(IBQuery74, t::ADRES_BOL, "GEN_ADRES_BOL_ID");
    IBQuery74.addLookupField("GOS", "COD_GOS", &IBQuery73, "COD_GOS", "NAME", db::FieldType::String, 55);
    IBQuery74.addLookupField("TER", "COD_TER", &IBQuery17, "COD_TER", "NAME", db::FieldType::String, 30);
    hideFields(IBQuery74, {"COD_GOS", "COD_TER"});
    setLabels(IBQuery74, {{"PRIZ", "Признак"}, {"GOS", "Страна"}, {"TER", "Область"}, {"RAION", "Район"},
                          {"NAS_PUNKT", "Нас. пункт"}, {"ADRES", "Адрес"}});

    setSelect(IBQuery75,
              {"select " + columnList(t::KONTAKT, "k") + ", c.UID",
               "from KONTAKT k",
               "left join KARTA c on c.NOM = k.NOM_KONT",
               "where k.NOM = :nom"});
    storeIn(IBQuery75, t::KONTAKT, "GEN_KONTAKT_ID");
    IBQuery75.addLookupField("TIP_KONT", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    IBQuery75.addCalculatedField("Fio", db::FieldType::String, 60);
    hideFields(IBQuery75, {"N_KNT", "NOM", "NOM_KONT", "N_EPID"});
    setLabels(IBQuery75, {{"UID", "Эпид.№"}, {"TIP_KONT", "Тип контакта"}, {"Fio", "ФИО"}});

    // The registration entries. The card's two grids of one entry both show
    // IBQuery76, each its own columns, so an edit made in one can never be
    // overwritten by the other. IBQuery80 holds the same rows as a dataset
    // of its own and follows IBQuery76 through its master source.
    for (db::Query* entries : {&IBQuery76, &IBQuery80}) {
        selectOfPatient(*entries, t::EPID_UCHET, "N_EPUCH");
        entries->fieldSettings("MKB").editMask = "L00.0";
    }
    storeIn(IBQuery76, t::EPID_UCHET, "GEN_EPID_UCHET_ID");
    IBQuery76.addLookupField("KONTUCH", "N_KU", &IBQuery103, "N_KU", "NAME", db::FieldType::String, 30);
    IBQuery76.addLookupField("GR_EPID", "N_GREPID", &IBQuery102, "N_GREPID", "NAME", db::FieldType::String, 90);
    IBQuery76.addLookupField("PRICH_POST", "PRICH_POST_UCH", &IBQuery72, "N_PPU", "NAME", db::FieldType::String, 55);
    IBQuery76.addLookupField("COD_VYV", "N_CVYV", &IBQuery81, "N_CVYV", "COD", db::FieldType::String, 3);
    IBQuery76.addLookupField("COD_ZAR", "N_ZAR", &IBQuery104, "N_ZAR", "COD", db::FieldType::String, 3);
    IBQuery76.addLookupField("PUT_ZAR", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    hideFields(IBQuery76, {"N_KU", "N_GREPID", "PRICH_POST_UCH", "N_ZAR", "N_CVYV", "N_EPID"});
    setLabels(IBQuery76, {{"KONTUCH", "Контингент учета"}, {"GR_EPID", "Группа учета"}, {"MKB", "МКБ10"},
                          {"DAT_REG_EPID", "Дата регистрации"}, {"PRICH_POST", "Причина регистрации"},
                          {"MESTO_REG", "Место регистрации"}, {"COD_VYV", "Код выявления"},
                          {"COD_ZAR", "Код заражения"}, {"PUT_ZAR", "Путь заражения"},
                          {"HIM_PROFIL", "Химиопрофилактика"}});

    storeIn(IBQuery80, t::EPID_UCHET);
    IBQuery80.setMasterSource(&DataSource76);
    IBQuery80.addLookupField("COD_VYV", "N_CVYV", &IBQuery81, "N_CVYV", "COD", db::FieldType::String, 3);
    IBQuery80.addLookupField("COD_ZAR", "N_ZAR", &IBQuery104, "N_ZAR", "COD", db::FieldType::String, 3);
    IBQuery80.addLookupField("PUT_ZAR", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    hideFields(IBQuery80, {"N_GREPID", "DAT_REG_EPID", "PRICH_POST_UCH", "N_KU", "MKB", "N_ZAR", "N_CVYV",
                           "N_EPID"});
    setLabels(IBQuery80, {{"MESTO_REG", "Место регистрации"}, {"COD_VYV", "Код выявления"},
                          {"COD_ZAR", "Код заражения"}, {"PUT_ZAR", "Путь заражения"},
                          {"HIM_PROFIL", "Химиопрофилактика"}});

    selectOfPatient(IBQuery77, t::EPID_VYV);
    storeIn(IBQuery77, t::EPID_VYV, "GEN_EPID_VYV_ID");
    IBQuery77.addLookupField("COD_OBSLED", "N_CO", &IBQuery105, "N_CO", "COD", db::FieldType::String, 3);
    IBQuery77.addLookupField("LPU", "KOD_LPU_VYV", &IBQuery8, "KOD_LPU", "NAME", db::FieldType::String, 40);
    IBQuery77.addLookupField("METVYV", "N_MV", &IBQuery106, "N_MV", "NAME", db::FieldType::String, 30);
    hideFields(IBQuery77, {"N_CO", "KOD_LPU_VYV", "N_MV"});
    setLabels(IBQuery77, {{"COD_OBSLED", "Код обслед-я"}, {"DAT_ZAB_KR", "Дата забора крови"}, {"LPU", "ЛПУ"},
                          {"METVYV", "Методика"}, {"RESULT", "Результат"}, {"DAT_ANALIZ", "Дата анализа"},
                          {"LABORATORY", "Лаборатория"}, {"PRIM", "Примечание"}});

    selectOfPatient(IBQuery78, t::EPID_RAZ_ZAB);
    storeIn(IBQuery78, t::EPID_RAZ_ZAB, "GEN_EPID_RAZ_ZAB_ID");
    IBQuery78.fieldSettings("MKB").editMask = "L00.0";
    IBQuery78.addLookupField("ZABOL", "N_ZAB", &IBQuery107, "N_ZAB", "NAME", db::FieldType::String, 30);
    IBQuery78.addLookupField("STADIA", "N_STA", &IBQuery108, "N_STA", "NAME", db::FieldType::String, 30);
    IBQuery78.addLookupField("SOST", "N_SOS", &IBQuery109, "N_SOS", "NAME", db::FieldType::String, 30);
    hideFields(IBQuery78, {"N_ZAB", "N_STA", "N_SOS"});
    setLabels(IBQuery78, {{"ZABOL", "Заболевание"}, {"MKB", "МКБ10"}, {"STADIA", "Стадия"}, {"DAT_SOST", "Дата"},
                          {"SOST", "Состояние"}, {"PRIM", "Примечание"}});
}
