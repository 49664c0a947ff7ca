// The main window's commands that fill and show the patient list, and the
// journal of the appointment book.
#include "app/main_window.h"

#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "register/appointment_book.h"
#include "register/patient_list.h"
#include "settings/shared_settings.h"

namespace {

const QString kOrderByName = QStringLiteral(" Order by k.fam,k.imja,k.otch");

const QString kAllPatients =
    QStringLiteral("Select k.* ,r.name as raion,lpu.name as LPU,v.fam as vrach  from KARTA k left join sp_raion r "
                   "on k.cod_raion=r.cod_raion left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu left join sp_vr v "
                   "on k.cod_vr=v.cod_vr");

// A card is a possible duplicate when another card has the same surname and
// a first name and patronymic beginning with this card's first three letters.
const QString kPossibleDuplicates =
    QStringLiteral("Select k.nom_ak,k.nom,k.fam,k.imja,k.otch,k.pol,k.vozr,k.pr_live,k.kod_snils,k.ser_dok,"
                   "k.nom_dok,k.ser_pol,k.nom_pol,v.fam as vrach,r.name as Raion,lpu.name as LPU from Karta k "
                   "left join sp_raion r on k.cod_raion=r.cod_raion left join sp_lpu lpu on k.kod_lpu=lpu.kod_lpu "
                   "left join sp_vr v on k.cod_vr=v.cod_vr Where exists (select * from karta k1     "
                   "Where k1.nom<>k.nom        and k1.fam=k.fam        "
                   "and k1.imja starting substring(k.imja FROM 1 FOR 3)        "
                   "and k1.otch starting substring(k.otch FROM 1 FOR 3))");

}  // namespace

void TForm1::N5Click()
{
    ui::showModal(*Form3);
}

void TForm1::N7Click()
{
    const ui::MsgResult answer = ui::messageBox(QStringLiteral("Полный список пациентов слишком велик. Продолжить?"),
                                                ui::MsgKind::Confirmation, ui::mbYesNo, this);
    if (answer != ui::MsgResult::Yes)
        return;
    showPatientList({kAllPatients, kOrderByName});
}

void TForm1::N14Click()
{
    showPatientList({kPossibleDuplicates, kOrderByName});
}

void TForm1::showPatientList(const QStringList& sql)
{
    db::Query& list = Form3->IBQuery2;
    list.close();
    list.setSql(sql);
    list.open();
    ui::showModal(*Form3);
}

// The appointment book of every patient: browsing, cancelling and printing,
// no booking.
void TForm1::N69Click()
{
    MenuMode = 69;
    PriemNom.clear();
    TForm14& book = ui::ensureCreated(Form14);
    book.setWindowTitle(QStringLiteral("Журнал записи на прием"));
    ui::showModal(book);
}
