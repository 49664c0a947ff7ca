/*
 * Works on whichever list query the caller passes, tying it to the NOM of the current row in
 * dmV->IBQuery1 and following each insert or delete with applyUpdates, without a commit.
 */
#include "register/card_list_rows.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/query.h"
#include "platform/ui/message_box.h"
#include "refbooks/book_saving.h"

namespace patients {

void reopenForPatient(db::Query& list)
{
    // A closed list has no edits to lose, so it goes straight to the reopening.
    if (list.active() && refbooks::hasUnsavedChanges(list))
        return;
    list.reopen(QStringLiteral("nom"), data::currentValue(dmV->IBQuery1, "NOM"));
}

void addListRow(db::Query& list)
{
    list.insert();
    list.applyUpdates();
}

void deleteListRow(db::Query& list)
{
    if (!list.active() || list.isEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbYesNo) != ui::MsgResult::Yes)
        return;
    list.deleteRecord();
    list.applyUpdates();
}

}  // namespace patients
