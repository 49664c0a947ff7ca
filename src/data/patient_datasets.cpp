// The datasets of one patient's card row, benefit categories,
// prescriptions with their lines, and diagnoses with their signs.

#include "data/data_module.h"
#include "data/dataset_setup.h"
#include "data/reference_tables.h"
#include "data/register_tables.h"

using namespace data;
namespace t = data::tables;

namespace {

// Prescriptions (priz_rek "0") or recommendations ("1") of the patient; a
// header without a benefit category is left out by the inner join.
void selectPrescriptions(db::Query& query, const char* prizRek)
{
    // The left join keeps a prescription whose institution is not in SP_LPU, with an empty NAME.
    // prizRek goes into the SQL text itself, not as a parameter, and both calls below pass a
    // constant. Sorting by N_RNAKL after the date gives prescriptions of the same day a fixed
    // order.
    setSelect(query,
              {"select " + columnList(t::RAS_NAKL, "n") + ", l.NAME, c.NAME as KAT", "from RAS_NAKL n",
               "left join SP_LPU l on l.KOD_LPU = n.KOD_LPU", "join SP_KAT_LGOT c on c.N_KATLGOT = n.N_KATLGOT",
               QStringLiteral("where n.NOM = :nom and n.PRIZ_REK = '%1'").arg(prizRek)},
              "n.DAT_NAKL, n.N_RNAKL");
    hideFields(query, {"N_RNAKL", "NOM", "PRIZ_REK", "KOD_LPU", "N_KATLGOT", "N_UCHGR", "N_KRITPAC"});
}

}  // namespace

// The datasets form a chain by parameter: :nom picks the patient's card, prescriptions and
// diagnoses, :n_rnakl the header and lines of one prescription, :nom_dp the signs of one
// diagnosis. No parameter gets its value here, so each must be set before its dataset is opened.
void TdmV::setupPatientDatasets()
{
    // The doctor's names need aliases because the card has FAM and OTCH of its own. The left join
    // matters: with an inner one, a patient without a doctor would give no row and the card would
    // come up empty.
    setSelect(IBQuery1, {"select " + columnList(t::KARTA, "k") + ", k.NOM_AK,",
                         "  v.FAM as FAM_VR, v.NAM as NAM_VR, v.OTCH as OT_VR", "from KARTA k",
                         "left join SP_VR v on v.COD_VR = k.COD_VR", "where k.NOM = :nom"});
    storeIn(IBQuery1, t::KARTA, "GEN_NOM");
    // These names are not joined in the SQL but looked up by code in the datasets of the books, so
    // the card's select returns only the codes. The insurer's name comes from NAME_DOP, the others
    // from NAME.
    IBQuery1.addLookupField("Name_kat", "COD_KAT", &IBQuery7, "COD_KAT", "NAME", db::FieldType::String, 12);
    IBQuery1.addLookupField("name_ter", "COD_TER", &IBQuery17, "COD_TER", "NAME", db::FieldType::String, 30);
    IBQuery1.addLookupField("name_raion", "COD_RAION", &IBQuery14, "COD_RAION", "NAME", db::FieldType::String, 30);
    IBQuery1.addLookupField("name_foms", "COD_FOMS", &IBQuery5, "COD_FOMS", "NAME_DOP", db::FieldType::String, 40);
    IBQuery1.addLookupField("gos", "COD_GOS", &IBQuery73, "COD_GOS", "NAME", db::FieldType::String, 55);
    setLabels(IBQuery1, {{"NOM", "Уник.номер"},
                         {"FAM", "Фамилия"},
                         {"IMJA", "Имя"},
                         {"OTCH", "Отчество"},
                         {"VOZR", "Дата рождения"},
                         {"KOD_SNILS", "СНИЛС"},
                         {"SER_POL", "Серия полиса"},
                         {"NOM_POL", "№ полиса"},
                         {"UID", "Эпид. №"},
                         // The card's captions, for the messages about a field.
                         {"POL", "Пол"},
                         {"SER_DOK", "Серия пасп."},
                         {"NOM_DOK", "№ пасп."},
                         {"KEM_VID", "Кем и когда выдан"},
                         {"NAS_PUNKT", "Нас.пункт"},
                         {"ADRES", "Улица, дом, кв."},
                         {"P_INDEX", "Почт.индекс"},
                         {"FONE", "Телефон"},
                         {"KAT_NERAB", "Категория неработающего"},
                         {"MES_R", "Место работы"},
                         {"DOLG", "Должность"},
                         {"NEPERENOS", "Непереносимость и аллергические реакции"},
                         {"PRIMEC", "Примечания"}});
    // Each doubled backslash is one backslash in the mask, which puts a literal hyphen after the
    // third and the sixth digit, as in 123-456-789 01.
    IBQuery1.fieldSettings("KOD_SNILS").editMask = "000\\-000\\-000 00;1;_";
    // At least one decimal and at most two: 2 shows as 2.0 and 1.85 stays 1.85.
    IBQuery1.fieldSettings("PL_TELA").displayFormat = "#0.0#";

    selectBook(IBQuery2, t::RECV_ST);
    storeIn(IBQuery2, t::RECV_ST);

    // Newest first, unlike the prescriptions, which run from the oldest.
    selectOfPatient(IBQuery23, t::KAT_LGOT, "DAT_LGOT desc");
    storeIn(IBQuery23, t::KAT_LGOT, "GEN_KAT_LGOT_ID");
    IBQuery23.addLookupField("Name_kl", "N_KATLGOT", &IBQuery4, "N_KATLGOT", "NAME", db::FieldType::String, 30);
    // The code is hidden rather than left out of the dataset, because Name_kl is looked up by it.
    hideFields(IBQuery23, {"N_KATLGOT"});
    setLabels(IBQuery23, {{"DAT_LGOT", "Дата устан."}, {"Name_kl", "Наименование"}});

    selectPrescriptions(IBQuery24, "0");
    // OT_VR is a column of the prescription itself here, since the select joins no doctors; in
    // IBQuery1 the same name is the alias of the doctor's patronymic.
    setLabels(IBQuery24, {{"KAT", "Катег."},
                          {"DAT_NAKL", "Дата рецепта"},
                          {"SER_NAKL", "Серия рец."},
                          {"NOM_NAKL", "№ рецепта"},
                          {"OT_VR", "Врач"},
                          {"NAME", "Леч.учр., выдавшее рец."}});
    // The same select as for prescriptions, but captioned by the start and end of the treatment
    // instead of the date, series and number.
    selectPrescriptions(IBQuery27, "1");
    setLabels(IBQuery27, {{"KAT", "Катег."},
                          {"DAT_N", "Дата нач.леч."},
                          {"DAT_K", "Дата оконч.леч."},
                          {"OT_VR", "Врач"},
                          {"NAME", "Леч.учр."}});

    // The two lists above carry joined names and are given no table to store in. This plain select
    // of a header by its key is the one that is, so a header is edited through it.
    setSelect(IBQuery32, {"select " + columnList(t::RAS_NAKL) + " from RAS_NAKL where N_RNAKL = :n_rnakl"}, "NOM_NAKL");
    storeIn(IBQuery32, t::RAS_NAKL, "GEN_RAS_NAKL_ID");

    // The columns are written out by hand, so one added to the definition of RASHOD does not reach
    // this select by itself. A line whose N_FVV is not in SP_FVVOD stays, without a name.
    setSelect(IBQuery13,
              {"select r.N_RAS, r.KOL_VID_UP, r.N_LEC2, r.N_FVV, r.N_RNAKL, f.NAME", "from RASHOD r",
               "left join SP_FVVOD f on f.N_FVV = r.N_FVV", "where r.N_RNAKL = :n_rnakl"},
              "r.N_RAS");
    storeIn(IBQuery13, t::RASHOD, "GEN_RASHOD_ID");
    hideFields(IBQuery13, {"N_RAS", "N_LEC2", "N_FVV", "N_RNAKL"});
    setLabels(IBQuery13, {{"NAME", "Наименование"}, {"KOL_VID_UP", "Кол-во упак."}});

    // Diagnoses: the main one first, then in the order they were added.
    setSelect(IBQuery34,
              {"select " + columnList(t::DIAG_PACIEN, "d") + ", s.KOD, s.NAME", "from DIAG_PACIEN d",
               "join DIAG7 s on s.NOM7 = d.NOM7", "where d.NOM = :nom"},
              "d.PR_OSN desc, d.NOM_DP");
    // Only the columns of DIAG_PACIEN are stored; KOD and NAME come from the joined DIAG7 and are
    // there for display.
    storeIn(IBQuery34, t::DIAG_PACIEN, "GEN_DIAG_PACIEN");
    IBQuery34.addLookupField("epid_anam", "N_EPID", &IBQuery31, "N_EPID", "NAME", db::FieldType::String, 40);
    IBQuery34.addLookupField("protiv_pokaz", "N_PPOK", &IBQuery36, "N_PPOK", "NAME", db::FieldType::String, 40);
    // Neither selected nor stored: its text is worked out for each row and can hold up to 255
    // characters.
    IBQuery34.addCalculatedField("diagnoz", db::FieldType::String, 255);
    // NOM_DP is hidden but still needed, as it is the value the signs below are selected by.
    hideFields(IBQuery34, {"NOM_DP", "NOM7", "NOM", "N_EPID", "N_PPOK"});
    setLabels(IBQuery34,
              {{"KOD", "Код МКБ"}, {"NAME", "Наименование"}, {"PR_OSN", "основной"}, {"DATA_DIAG", "Дата установл."}});

    // Signs follow the numbering of the book, NPP, not the order of entry. The inner join leaves
    // out a sign that SP_PRIZ_DIAG does not hold.
    setSelect(IBQuery30,
              {"select " + columnList(t::PRIZ_DIAG, "p") + ", s.NAME, s.NPP", "from PRIZ_DIAG p",
               "join SP_PRIZ_DIAG s on s.N_PRDIAG = p.N_PRDIAG", "where p.NOM_DP = :nom_dp"},
              "s.NPP");
    storeIn(IBQuery30, t::PRIZ_DIAG, "GEN_PRIZ_DIAG_ID");
    // N_PRDIAG has to stay in the dataset although no grid shows it: fillSignResults reads it from
    // the current row to find the possible results of the sign.
    hideFields(IBQuery30, {"N_PRD", "N_PRDIAG", "NOM_DP", "NOM"});
    setLabels(IBQuery30, {{"NAME", "Признак"}, {"RESULT", "Значение"}, {"NPP", "№ пп"}});
}
