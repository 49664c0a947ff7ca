/*
 * Prepares a register with one patient for the diagnosis and prescription windows, and cleans up
 * after each test. SetUp fills the tables through the data module, then sets the shared settings
 * and creates the start-up windows; TearDown frees the windows while the data module still exists.
 * Guards with empty answer queues cover the time between, so an unplanned message or dialog fails
 * the test. tickInBook supplies a script that a test can queue for the book's modal showing.
 */
#include "support/register/clinical_fixture.h"

#include "refbooks/universal_book.h"
#include "register/diagnosis_dialog.h"
#include "register/icd_picker.h"
#include "register/prescription_editor.h"
#include "settings/shared_settings.h"

#include <QDialog>

namespace {

// The rows are inserted one by one in this order, so a row comes after those whose numbers it
// uses: the drug before its release forms, the forms and groups before APT_UCH_GR, the district
// and doctor before the patient. Release form 3 stands in two groups, through links 2 and 4.
const char* const kRows[] = {
    "insert into SP_LPU (KOD_LPU, NAME) values (2, 'ЦРБ')",
    "insert into SP_LPU (KOD_LPU, NAME) values (5, 'Амбулатория №3')",
    "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (1, 'Федеральный')",
    "insert into SP_KAT_LGOT (N_KATLGOT, NAME) values (2, 'ВИЧ')",
    "insert into SP_KRIT_PAC (N_KRITPAC, NAME) values (1, 'впервые')",
    "insert into SP_UCH_GR (N_UCHGR, NAME) values (1, 'Федеральная льгота')",
    "insert into SP_UCH_GR (N_UCHGR, NAME) values (2, 'Региональная')",
    "insert into SP_UCH_GR (N_UCHGR, NAME) values (3, 'ВИЧ-инфекция')",
    "insert into SP_LEC2 (N_LEC2, NAME) values (1, 'Ламивудин')",
    "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (1, 1, 'Ламивудин табл.')",
    "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (2, 1, 'Зидовудин капс.')",
    "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (3, 1, 'Рибавирин капс.')",
    "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (1, 1, 1)",
    "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (2, 1, 3)",
    "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (3, 3, 2)",
    "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (4, 2, 3)",
    "insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (1, 'Петров', 'Петр', 'Сидорович')",
    "insert into SP_VR (COD_VR, FAM, NAM, OTCH) values (2, 'Андреева', 'Анна', 'Львовна')",
    "insert into SP_RAION (COD_RAION, NAME) values (1, 'Центральный')",
    "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (1, 'B20.0', 'Болезнь, вызванная ВИЧ', '0')",
    "insert into DIAG7 (NOM7, KOD, NAME, VIB) values (2, 'B18', 'Хронический вирусный гепатит', '0')",
    "insert into KARTA (NOM, FAM, IMJA, OTCH, VOZR, KOD_SNILS, NOM_POL, COD_RAION, NAS_PUNKT, ADRES, COD_VR) "
    "values (1, 'Иванов', 'Иван', 'Иванович', '1970-05-01', '123-456-789 01', '5401234567890123', 1, "
    "'Новосибирск', 'ул. Ленина, 1', 1)",
    "insert into KAT_LGOT (N_KL, NOM, N_KATLGOT, DAT_LGOT) values (1, 1, 1, '2010-01-01')",
};

}  // namespace

void ClinicalTest::SetUp()
{
    DataModuleTest::SetUp();
    // The guards start only after the base SetUp and are reset in reverse order before the base
    // TearDown, so each one ends while whatever it replaced is still in place.
    unexpectedMessages_.emplace();
    unexpectedModals_.emplace();
    for (const char* sql : kRows)
        exec(QString::fromUtf8(sql));
    InstitutionName = QStringLiteral("ГИБ №1");
    PrizRek = 0;
    CurRNakl = 0;
    un_spr = new Tun_spr;
    Form6 = new TForm6;
}

void ClinicalTest::TearDown()
{
    // A test that never opened these windows leaves null pointers here, and deleting null does
    // nothing.
    delete Form17;
    delete Form35;
    gui_test::flushDeletes();
    delete Form6;
    Form6 = nullptr;
    delete un_spr;
    un_spr = nullptr;
    unexpectedModals_.reset();
    unexpectedMessages_.reset();
    DataModuleTest::TearDown();
}

void ClinicalTest::openPatient()
{
    // The three openWith calls pass the patient's number as "nom"; the books in the loop are
    // opened without a parameter.
    openWith(dm->IBQuery1, "nom", 1);
    for (db::Query* book :
         {&dm->IBQuery4, &dm->IBQuery8, &dm->IBQuery14, &dm->IBQuery31, &dm->IBQuery36, &dm->IBQuery50})
        book->open();
    openWith(dm->IBQuery23, "nom", 1);
    openWith(dm->IBQuery34, "nom", 1);
}

std::function<int(QDialog&)> tickInBook(const QStringList& names)
{
    // The names are copied into the script, which may run long after this call. SprQuery2 is read
    // only when the script runs, so it must point to the book's dataset by then.
    return [names](QDialog&) {
        db::Query& book = *SprQuery2;
        for (book.first(); !book.eof(); book.next()) {
            // A listed name that no row has is passed over silently, and rows ticked earlier keep
            // their tick.
            if (!names.contains(book.fieldByName(QStringLiteral("NAME")).asString()))
                continue;
            book.edit();
            book.fieldByName(QStringLiteral("VIB")).setAsString(QStringLiteral("1"));
            book.post();
        }
        return int(QDialog::Accepted);
    };
}
