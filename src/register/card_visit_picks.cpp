// What the visit panel takes from elsewhere: the visit's diagnosis features
// and treatment schemes ticked in their books, recommendations appended
// from theirs, and the patient's diagnosis text.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/message_box.h"
#include "refbooks/book_commands.h"
#include "register/book_pick.h"
#include "register/diagnosis_dialog.h"
#include "register/diagnosis_text.h"
#include "settings/shared_settings.h"

// The features belong to a visit, so there must be one; the picked rows
// are committed at once, with whatever the card had written before.
void TForm7::BitBtn44Click()
{
    db::Query& visits = dmV->IBQuery43;
    if (!visits.active() || visits.isEmpty()) {
        ui::messageBox(QStringLiteral("Добавьте запись."), ui::MsgKind::Information, ui::mbOK, this);
        return;
    }
    db::Query& features = dmV->IBQuery67;
    SprQuery3 = &features;
    patients::pickFromBook(11, QString(), dmV->DataSource66);
    {
        db::UnitOfWork work(features);
        work.save({&features});
    }
    features.reopen();
}

void TForm7::BitBtn45Click()
{
    db::Query& features = dmV->IBQuery67;
    features.deleteRecord();
    features.applyUpdates();
}

// The ticked schemes replace the field: ticking none empties it. The
// book's own save stays on, so the schemes can be corrected here.
void TForm7::BitBtn46Click()
{
    SprResult.clear();
    refbooks::showBook(14, QStringLiteral("Справочник схем лечения"), dmV->DataSource49);
    const QString schemes = SprResult.chopped(qMin(qsizetype(2), SprResult.size()));  // the last ", "
    db::Query& visits = dmV->IBQuery43;
    visits.edit();
    visits.fieldByName(QStringLiteral("SHEMA_LECH")).setAsString(schemes);
    visits.applyUpdates();
}

void TForm7::BitBtn42Click()
{
    diagnoses::appendPickedNames({10, QStringLiteral("Рекомендации"), &dmV->DataSource65, &dmV->IBQuery43,
                                  QStringLiteral("REKOM"), QStringLiteral(" ")});
}

// Left for the card's save to store.
void TForm7::BitBtn43Click()
{
    Diagnoz();
    db::Query& visits = dmV->IBQuery43;
    visits.edit();
    visits.fieldByName(QStringLiteral("DIAGNOZ")).setAsString(SprResult);
}
