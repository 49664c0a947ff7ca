// The datasets of a patient's epidemiological records: pregnancies,
// addresses, contacts, registration entries, detections and the course of
// the disease.

#include "data/data_module.h"
#include "data/dataset_setup.h"
#include "data/reference_tables.h"
#include "data/register_tables.h"

using namespace data;
namespace t = data::tables;

// Each block sets up one detail of the patient: the select filtered by :nom, the statements that
// store changes, then lookups, hidden keys and labels. A lookup names the new field, the key field
// in this row, the book's dataset, the key there and the field to show. The row stores the key, so
// the key stays in the select and is only hidden.
void TdmV::setupEpidDatasets()
{
    selectOfPatient(IBQuery70, t::EPID_BEREM);
    storeIn(IBQuery70, t::EPID_BEREM, "GEN_EPID_BEREM_ID");
    IBQuery70.addLookupField("MERBEREM", "N_MERBEREM", &IBQuery111, "N_MERBEREM", "NAME", db::FieldType::String, 40);
    hideFields(IBQuery70, {"N_MERBEREM"});
    // SROK_BEREM is in whole weeks: connectFieldRules recomputes it when DAT_VYV is entered, so a
    // detection 45 days after DAT_BEREM gives 45 / 7 = 6.
    setLabels(IBQuery70, {{"DAT_BEREM", "Дата начала"},
                          {"DAT_VYV", "Дата выявления"},
                          {"SROK_BEREM", "Срок"},
                          {"ZAKON", "Чем закончилась"},
                          {"DAT_ZAKON", "Дата завершения"},
                          {"MERBEREM", "Мероприятия"}});

    selectOfPatient(IBQuery74, t::ADRES_BOL);
    storeIn(IBQuery74, t::ADRES_BOL, "GEN_ADRES_BOL_ID");
    IBQuery74.addLookupField("GOS", "COD_GOS", &IBQuery73, "COD_GOS", "NAME", db::FieldType::String, 55);
    IBQuery74.addLookupField("TER", "COD_TER", &IBQuery17, "COD_TER", "NAME", db::FieldType::String, 30);
    hideFields(IBQuery74, {"COD_GOS", "COD_TER"});
    setLabels(IBQuery74, {{"PRIZ", "Признак"},
                          {"GOS", "Страна"},
                          {"TER", "Область"},
                          {"RAION", "Район"},
                          {"NAS_PUNKT", "Нас. пункт"},
                          {"ADRES", "Адрес"}});

    // selectOfPatient reads a single table, so the select is written out here to take UID from the
    // card that NOM_KONT points to. The left join keeps a contact whose card is not found, with an
    // empty UID.
    setSelect(IBQuery75, {"select " + columnList(t::KONTAKT, "k") + ", c.UID", "from KONTAKT k",
                          "left join KARTA c on c.NOM = k.NOM_KONT", "where k.NOM = :nom"});
    storeIn(IBQuery75, t::KONTAKT, "GEN_KONTAKT_ID");
    IBQuery75.addLookupField("TIP_KONT", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    // calcContactName fills Fio from the same card and cuts it to 60 characters, so this size and
    // kContactNameSize must change together. Fio is left unset when NOM_KONT is zero or negative,
    // or has no card.
    IBQuery75.addCalculatedField("Fio", db::FieldType::String, 60);
    // NOM has to be listed here, since selectOfPatient did not hide it for this dataset.
    hideFields(IBQuery75, {"N_KNT", "NOM", "NOM_KONT", "N_EPID"});
    setLabels(IBQuery75, {{"UID", "Эпид.№"}, {"TIP_KONT", "Тип контакта"}, {"Fio", "ФИО"}});

    // The registration entries. The card's two grids of one entry both show
    // IBQuery76, each its own columns, so an edit made in one can never be
    // overwritten by the other. IBQuery80 holds the same rows as a dataset
    // of its own and follows IBQuery76 through its master source.
    for (db::Query* entries : {&IBQuery76, &IBQuery80}) {
        selectOfPatient(*entries, t::EPID_UCHET, "N_EPUCH");
        // The mask asks for the shape, as in B20.1, and checkIcdCode then refuses a first letter
        // outside capital A to Z. That check is connected to IBQuery76 but not to IBQuery80, where
        // MKB is hidden.
        entries->fieldSettings("MKB").editMask = "L00.0";
    }
    storeIn(IBQuery76, t::EPID_UCHET, "GEN_EPID_UCHET_ID");
    IBQuery76.addLookupField("KONTUCH", "N_KU", &IBQuery103, "N_KU", "NAME", db::FieldType::String, 30);
    IBQuery76.addLookupField("GR_EPID", "N_GREPID", &IBQuery102, "N_GREPID", "NAME", db::FieldType::String, 90);
    // The key names differ here: PRICH_POST_UCH of the entry is matched with N_PPU of the book.
    IBQuery76.addLookupField("PRICH_POST", "PRICH_POST_UCH", &IBQuery72, "N_PPU", "NAME", db::FieldType::String, 55);
    // This lookup and the next read COD instead of NAME, so the grid shows a short code of up to
    // three characters.
    IBQuery76.addLookupField("COD_VYV", "N_CVYV", &IBQuery81, "N_CVYV", "COD", db::FieldType::String, 3);
    IBQuery76.addLookupField("COD_ZAR", "N_ZAR", &IBQuery104, "N_ZAR", "COD", db::FieldType::String, 3);
    IBQuery76.addLookupField("PUT_ZAR", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    hideFields(IBQuery76, {"N_KU", "N_GREPID", "PRICH_POST_UCH", "N_ZAR", "N_CVYV", "N_EPID"});
    setLabels(IBQuery76, {{"KONTUCH", "Контингент учета"},
                          {"GR_EPID", "Группа учета"},
                          {"MKB", "МКБ10"},
                          {"DAT_REG_EPID", "Дата регистрации"},
                          {"PRICH_POST", "Причина регистрации"},
                          {"MESTO_REG", "Место регистрации"},
                          {"COD_VYV", "Код выявления"},
                          {"COD_ZAR", "Код заражения"},
                          {"PUT_ZAR", "Путь заражения"},
                          {"HIM_PROFIL", "Химиопрофилактика"}});

    // No generator is given, so IBQuery80 has none to fill the key of a new row; IBQuery76 has one
    // for new entries.
    storeIn(IBQuery80, t::EPID_UCHET);
    IBQuery80.setMasterSource(&DataSource76);
    // Lookups belong to one dataset, so the three that IBQuery80 shows are added again. The
    // contingent, group and reason lookups are not, and their keys are hidden below.
    IBQuery80.addLookupField("COD_VYV", "N_CVYV", &IBQuery81, "N_CVYV", "COD", db::FieldType::String, 3);
    IBQuery80.addLookupField("COD_ZAR", "N_ZAR", &IBQuery104, "N_ZAR", "COD", db::FieldType::String, 3);
    IBQuery80.addLookupField("PUT_ZAR", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    // Hides what is left to the columns of IBQuery76, such as MKB and DAT_REG_EPID, along with the
    // keys behind the lookups.
    hideFields(IBQuery80, {"N_GREPID", "DAT_REG_EPID", "PRICH_POST_UCH", "N_KU", "MKB", "N_ZAR", "N_CVYV", "N_EPID"});
    setLabels(IBQuery80, {{"MESTO_REG", "Место регистрации"},
                          {"COD_VYV", "Код выявления"},
                          {"COD_ZAR", "Код заражения"},
                          {"PUT_ZAR", "Путь заражения"},
                          {"HIM_PROFIL", "Химиопрофилактика"}});

    selectOfPatient(IBQuery77, t::EPID_VYV);
    storeIn(IBQuery77, t::EPID_VYV, "GEN_EPID_VYV_ID");
    IBQuery77.addLookupField("COD_OBSLED", "N_CO", &IBQuery105, "N_CO", "COD", db::FieldType::String, 3);
    // The row names the institution KOD_LPU_VYV, while the book's key is KOD_LPU.
    IBQuery77.addLookupField("LPU", "KOD_LPU_VYV", &IBQuery8, "KOD_LPU", "NAME", db::FieldType::String, 40);
    IBQuery77.addLookupField("METVYV", "N_MV", &IBQuery106, "N_MV", "NAME", db::FieldType::String, 30);
    hideFields(IBQuery77, {"N_CO", "KOD_LPU_VYV", "N_MV"});
    setLabels(IBQuery77, {{"COD_OBSLED", "Код обслед-я"},
                          {"DAT_ZAB_KR", "Дата забора крови"},
                          {"LPU", "ЛПУ"},
                          {"METVYV", "Методика"},
                          {"RESULT", "Результат"},
                          {"DAT_ANALIZ", "Дата анализа"},
                          {"LABORATORY", "Лаборатория"},
                          {"PRIM", "Примечание"}});

    selectOfPatient(IBQuery78, t::EPID_RAZ_ZAB);
    storeIn(IBQuery78, t::EPID_RAZ_ZAB, "GEN_EPID_RAZ_ZAB_ID");
    // IBQuery78 has field settings of its own, so the mask is set again; connectFieldRules gives
    // it the same first-letter check.
    IBQuery78.fieldSettings("MKB").editMask = "L00.0";
    IBQuery78.addLookupField("ZABOL", "N_ZAB", &IBQuery107, "N_ZAB", "NAME", db::FieldType::String, 30);
    IBQuery78.addLookupField("STADIA", "N_STA", &IBQuery108, "N_STA", "NAME", db::FieldType::String, 30);
    IBQuery78.addLookupField("SOST", "N_SOS", &IBQuery109, "N_SOS", "NAME", db::FieldType::String, 30);
    hideFields(IBQuery78, {"N_ZAB", "N_STA", "N_SOS"});
    setLabels(IBQuery78, {{"ZABOL", "Заболевание"},
                          {"MKB", "МКБ10"},
                          {"STADIA", "Стадия"},
                          {"DAT_SOST", "Дата"},
                          {"SOST", "Состояние"},
                          {"PRIM", "Примечание"}});
}
