/*
 * Builds the consilium form and carries out its buttons on the shared dataset dmV->IBQuery44; the
 * fields reach their columns through DataSource44. The handlers that fill a field call edit, set
 * the value and then applyUpdates, and Button5Click is the one place here that commits. NewRecFlag
 * links the handlers: a save clears it, and Button3Click reads it to decide whether the row itself
 * goes. Copying a template and printing both call Button5Click, so either can commit edits typed
 * earlier.
 */
#include "register/consilium_dialog.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/examination_documents.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "refbooks/book_saving.h"
#include "register/book_pick.h"
#include "register/bound_control.h"
#include "register/print_button.h"
#include "settings/shared_settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TForm10* Form10 = nullptr;

using patients::boundControl;

// Members is a value member that also has the form as its QObject parent. It is not deleted twice,
// because members are destroyed before the QObject base deletes its children, and the model leaves
// the child list as it dies.
TForm10::TForm10(QWidget* parent) : ui::Form(parent), Members(this)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Консилиум"));
    auto* body = new QHBoxLayout;
    body->addWidget(buildFields(), 1);
    body->addWidget(buildMembersPanel());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buildButtons());
    resize(900, 560);
}

TForm10::~TForm10()
{
    // Cleared only while it still points to this form, so destroying one TForm10 does not drop the
    // pointer to another.
    if (Form10 == this)
        Form10 = nullptr;
}

QWidget* TForm10::buildFields()
{
    auto* fields = new QWidget(this);
    db::DataSource& consilia = dmV->DataSource44;
    DBDateEdit1 =
        boundControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit1"), consilia, QStringLiteral("DATE_KONS"), fields);
    DBMemo1 = boundControl<ui::TDBMemo>(QStringLiteral("DBMemo1"), consilia, QStringLiteral("SOSTAV"), fields);
    DBMemo2 = boundControl<ui::TDBMemo>(QStringLiteral("DBMemo2"), consilia, QStringLiteral("PLAN_LECH"), fields);
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("..."), fields);
    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));

    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Дата консилиума"), fields), 0, 0);
    grid->addWidget(DBDateEdit1, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Состав"), fields), 1, 0, Qt::AlignTop);
    grid->addWidget(DBMemo1, 1, 1);
    grid->addWidget(BitBtn1, 1, 2, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("План лечения"), fields), 2, 0, Qt::AlignTop);
    grid->addWidget(DBMemo2, 2, 1, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 2);
    grid->setColumnStretch(1, 1);
    return fields;
}

QWidget* TForm10::buildMembersPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    MembersGrid = new QTableView(Panel1);
    MembersGrid->setObjectName(QStringLiteral("MembersGrid"));
    MembersGrid->setModel(&Members);
    MembersGrid->horizontalHeader()->setStretchLastSection(true);
    MembersGrid->verticalHeader()->hide();
    BitBtn19 = ui::formButton(QStringLiteral("BitBtn19"), QString(), Panel1);
    BitBtn19->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(BitBtn19, &QPushButton::clicked, this, ui::guarded([this] { BitBtn19Click(); }));

    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BitBtn19, 0, Qt::AlignRight);
    layout->addWidget(MembersGrid, 1);
    Panel1->setMinimumWidth(480);
    // A child hidden explicitly stays hidden when the form is shown, so the panel appears only
    // through BitBtn1Click.
    Panel1->hide();
    return Panel1;
}

QWidget* TForm10::buildButtons()
{
    auto* row = new QWidget(this);
    BitBtn17 = ui::formButton(QStringLiteral("BitBtn17"), QStringLiteral("Копировать из шаблона"), row);
    const patients::PrintButton print =
        patients::printButton(QStringLiteral("RxSpeedButton1"), QStringLiteral("PopupMenu1"), row);
    RxSpeedButton1 = print.button;
    PopupMenu1 = print.menu;
    const std::pair<const char*, void (TForm10::*)()> items[] = {
        {"Комиссия ВИЧ", &TForm10::N1Click},
        {"Комиссия гепатологическая", &TForm10::N2Click},
        {"КЭК", &TForm10::N3Click},
    };
    int number = 0;
    for (const auto& [caption, handler] : items) {
        QAction* item = PopupMenu1->addAction(QString::fromUtf8(caption));
        item->setObjectName(QStringLiteral("N%1").arg(++number));
        // handler is copied into the lambda by its own initialiser, since C++17 does not let a
        // lambda capture a structured binding by name; the copy also outlives the local table.
        connect(item, &QAction::triggered, this, ui::guarded([this, handler = handler] { (this->*handler)(); }));
    }
    Button5 = ui::formButton(QStringLiteral("Button5"), QStringLiteral("Сохранить"), row);
    Button3 = ui::formButton(QStringLiteral("Button3"), QStringLiteral("Отменить"), row);
    Button2 = ui::formButton(QStringLiteral("Button2"), QStringLiteral("Выход"), row);
    connect(BitBtn17, &QPushButton::clicked, this, ui::guarded([this] { BitBtn17Click(); }));
    connect(Button5, &QPushButton::clicked, this, ui::guarded([this] { Button5Click(); }));
    connect(Button3, &QPushButton::clicked, this, ui::guarded([this] { Button3Click(); }));
    connect(Button2, &QPushButton::clicked, this, ui::guarded([this] { Button2Click(); }));

    QHBoxLayout* layout = ui::buttonRow({BitBtn17, RxSpeedButton1}, {Button5, Button3, Button2});
    layout->setContentsMargins(0, 0, 0, 0);
    row->setLayout(layout);
    return row;
}

void TForm10::loadMembers()
{
    Members.load(dmV->IBQuery50);
    MembersGrid->resizeColumnsToContents();
}

void TForm10::BitBtn1Click()
{
    // The doctors are not read again here, so ticks and edited qualifications from the last use
    // are still there.
    Panel1->show();
}

// The members are written into the open transaction with whatever was
// typed into the consilium; the ticks stay for the next consilium.
void TForm10::BitBtn19Click()
{
    Panel1->hide();
    db::Query& consilia = dmV->IBQuery44;
    consilia.edit();
    // The field is replaced as a whole: names typed there by hand go, and with nobody ticked it
    // becomes empty.
    consilia.fieldByName(QStringLiteral("SOSTAV")).setAsString(consilium::membersText(Members.members()));
    consilia.applyUpdates();
}

void TForm10::BitBtn17Click()
{
    // Emptied first, so that a pick left over from another book is not taken for a template when
    // nothing is chosen here.
    SprResult.clear();
    patients::pickFromBook(12, QStringLiteral("Шаблоны консилиума"), dmV->DataSource71);
    db::Query& consilia = dmV->IBQuery44;
    if (!SprResult.isEmpty() && consilia.active() && !consilia.isEmpty()) {
        consilia.edit();
        consilia.fieldByName(QStringLiteral("PLAN_LECH")).setAsString(SprResult);
        consilia.applyUpdates();
    }
    // Called even when no template was picked; Button5Click decides for itself whether there is
    // anything to commit.
    Button5Click();
}

// Once saved, the consilium is the user's: "Отменить" no longer removes it.
void TForm10::Button5Click()
{
    db::Query& consilia = dmV->IBQuery44;
    // A new consilium has to be committed even when no edit is pending, so both conditions must
    // hold before the save is skipped.
    if (!refbooks::hasUnsavedChanges(consilia) && NewRecFlag == 0)
        return;
    db::UnitOfWork work(consilia);
    work.save({&consilia});
    work.commit();
    // Reached only after the commit: if saving throws, the flag keeps its 1 and Button3Click can
    // still remove the row.
    NewRecFlag = 0;
}

// The unsaved changes go; a consilium the card has just added and nobody
// saved goes with them. The list is read again, so that it shows what the
// transaction holds, on the same consilium.
void TForm10::Button3Click()
{
    db::Query& consilia = dmV->IBQuery44;
    // The key is read before the changes are dropped, because reopening loses the position in the
    // list.
    const QVariant shown = data::currentValue(consilia, "N_KONS");
    refbooks::discardChanges(consilia);
    consilia.reopen();
    // Without a key, or when the row is no longer in the list, there is nothing to go back to.
    // Passing this test also puts the cursor on the same consilium, which the deletion below
    // relies on: it removes the current row.
    if (shown.isNull() || !consilia.locate(QStringLiteral("N_KONS"), {shown}))
        return;
    if (NewRecFlag == 1) {
        consilia.deleteRecord();
        consilia.applyUpdates();
        NewRecFlag = 0;
    }
}

void TForm10::Button2Click()
{
    accept();
}

void TForm10::N1Click()
{
    print(QStringLiteral("Консилиум_ВИЧ.dotx"));
}

void TForm10::N2Click()
{
    print(QStringLiteral("Консилиум_ГЕПАТ.dotx"));
}

void TForm10::N3Click()
{
    print(QStringLiteral("Консилиум_КЭК.dotx"));
}

// The document shows the consilium as saved; a failed save prints nothing.
void TForm10::print(const QString& templateName)
{
    Button5Click();
    // The template is looked for in the working directory of the process, which need not be the
    // folder of the program. With C:/reg as that directory N1Click passes
    // C:/reg/Консилиум_ВИЧ.dotx.
    documents::TO_WORD_Konsilium(QDir::currentPath() + QLatin1Char('/') + templateName, dmV->IBQuery44);
}
