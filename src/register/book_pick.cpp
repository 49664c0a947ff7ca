/*
 * Wraps one showing of the shared window un_spr; the guard is set before the buttons go off, so
 * even an exception leaves them enabled, whatever their earlier state.
 */
#include "register/book_pick.h"

#include "refbooks/book_commands.h"
#include "refbooks/universal_book.h"

#include <QPushButton>
#include <QScopeGuard>

namespace patients {

void pickFromBook(int16_t mode, const QString& caption, db::DataSource& book)
{
    const auto enableAgain = qScopeGuard([] {
        un_spr->Button2->setEnabled(true);
        un_spr->Button4->setEnabled(true);
    });
    un_spr->Button2->setEnabled(false);
    un_spr->Button4->setEnabled(false);
    refbooks::showBook(mode, caption, book);
}

}  // namespace patients
