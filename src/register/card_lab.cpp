// The card's tab "Лаб.иссл.": the methods beside the pivot of the
// patient's results, adding and deleting a study, and opening the results
// of one date. Studies are written and committed at once; nothing of this
// tab waits for the card's save.

#include "register/patient_card.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "dialogs/date_dialog.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/unit_of_work.h"
#include "platform/text/formats.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "register/card_lab_pivot.h"
#include "register/lab_import.h"
#include "register/lab_study_dialog.h"
#include "settings/settings_file.h"
#include "settings/shared_settings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {

constexpr int kMethodsWidth = 260;

using Bindings = std::vector<std::pair<QString, QVariant>>;

// Runs one statement of the tab on IBSQL1; a query leaves its first row
// current for the caller to read.
db::Statement& run(const QString& sql, const Bindings& params)
{
    db::Statement& statement = dmV->IBSQL1;
    statement.close();
    statement.setSql(sql);
    for (const auto& [name, value] : params)
        statement.paramByName(name).setValue(value);
    statement.execQuery();
    return statement;
}

// A change of the tab's studies, committed at once.
void change(const QString& sql, const Bindings& params)
{
    db::UnitOfWork work(dmV->IBSQL1);
    run(sql, params).close();
}

// The patient, the current method and a date, as the tab's statements bind them.
Bindings study(const QDate& date)
{
    return {{QStringLiteral("nom"), data::currentValue(dmV->IBQuery1, "NOM")},
            {QStringLiteral("n_lissl"), data::currentValue(dmV->IBQuery53, "N_LISSL")},
            {QStringLiteral("date_issled"), date}};
}

qint64 currentMethod()
{
    return data::currentValue(dmV->IBQuery53, "N_LISSL").toLongLong();
}

// The date dialog's choice; a null date when it was cancelled.
QDate askDate()
{
    ui::showModal(ui::ensureCreated(Form32));
    return PeriodBegin;
}

}  // namespace

void TForm7::buildLabTab()
{
    IBQuery2.setSql(QStringList{QStringLiteral("select distinct DATE_ISSLED from LAB_ISSL_BOL"),
                                QStringLiteral("where NOM = :nom and N_LISSL = :n_lissl order by DATE_ISSLED")});
    IBQuery2.fieldSettings(QStringLiteral("DATE_ISSLED")).displayLabel = QStringLiteral("Дата иссл.");

    auto* methods = new QGroupBox(QStringLiteral("Виды исследования"), TabSheet8);
    DBGridEhLabMethods = new ui::TDBGridEh(methods);
    DBGridEhLabMethods->setObjectName(QStringLiteral("DBGridEhLabMethods"));
    DBGridEhLabMethods->setDataSource(&dmV->DataSource53);
    DBGridEhLabMethods->addColumn(QStringLiteral("NAME")).setWidth(kMethodsWidth - 40);
    DBGridEhLabMethods->setReadOnly(true);
    methods->setMaximumWidth(kMethodsWidth);
    (new QVBoxLayout(methods))->addWidget(DBGridEhLabMethods);

    auto* results = new QGroupBox(QStringLiteral("Результаты"), TabSheet8);
    DBGridEh11 = new ui::TDBGridEh(results);
    DBGridEh11->setObjectName(QStringLiteral("DBGridEh11"));
    DBGridEh11->setDataSource(&DataSource3);
    DBGridEh11->setReadOnly(true);
    connect(DBGridEh11, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { DBGridEh11DblClick(); }));
    Label86 = new QLabel(results);
    Label86->setObjectName(QStringLiteral("Label86"));
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addWidget(DBGridEh11, 1);
    resultsLayout->addWidget(Label86);

    BitBtn19 = ui::formButton(QStringLiteral("BitBtn19"), QStringLiteral("Добавить запись"), TabSheet8);
    BitBtn24 = ui::formButton(QStringLiteral("BitBtn24"), QStringLiteral("Удалить запись"), TabSheet8);
    RxSpeedButton2 = ui::formButton(QStringLiteral("RxSpeedButton2"), QStringLiteral("Печать результата"), TabSheet8);
    RxSpeedButton5 =
        ui::formButton(QStringLiteral("RxSpeedButton5"), QStringLiteral("Забрать анализы из лаборатории"), TabSheet8);
    connect(BitBtn19, &QPushButton::clicked, this, ui::guarded([this] { BitBtn19Click(); }));
    connect(BitBtn24, &QPushButton::clicked, this, ui::guarded([this] { BitBtn24Click(); }));
    connect(RxSpeedButton2, &QPushButton::clicked, this, ui::guarded([this] { RxSpeedButton2Click(); }));
    connect(RxSpeedButton5, &QPushButton::clicked, this, ui::guarded([this] { RxSpeedButton5Click(); }));

    auto* lists = new QHBoxLayout;
    lists->addWidget(methods);
    lists->addWidget(results, 1);
    auto* layout = new QVBoxLayout(TabSheet8);
    layout->addLayout(lists, 1);
    layout->addLayout(ui::buttonRow({BitBtn19, BitBtn24, RxSpeedButton2}, {RxSpeedButton5}));
}

void TForm7::TabSheet8Show()
{
    dmV->IBQuery53.reopen();
    dmV->LabIs();
}

// A study is the set of results of one method on one date: one empty
// result for each indicator of the method, in its order, which the
// results dialog then lets the user type.
void TForm7::BitBtn19Click()
{
    LabMode = 1;
    const QDate date = askDate();
    if (date.isNull())
        return;
    if (currentMethod() <= 0) {
        warn(QStringLiteral("Задайте метод исследования."));
        return;
    }
    db::Statement& existing = run(QStringLiteral("select count(*) from LAB_ISSL_BOL where NOM = :nom"
                                                 " and N_LISSL = :n_lissl and DATE_ISSLED = :date_issled"),
                                  study(date));
    const bool taken = existing.field(0).asInteger() > 0;
    existing.close();
    if (taken) {
        warn(QStringLiteral("Невозможно добавить исследование.\nИзмените дату или метод исследования."));
        return;
    }
    try {
        change(QStringLiteral("insert into LAB_ISSL_BOL (NOM, N_PRLAB, N_LISSL, DATE_ISSLED)"
                              " select cast(:nom as integer), N_PRLAB, cast(:n_lissl as integer),"
                              " cast(:date_issled as date) from LAB_ISSL_PRIZ where N_LISSL = :n_lissl order by NPP"),
               study(date));
    } catch (const db::DatabaseError& error) {
        // Another desk has stored the study since the look above, or is
        // storing it now: the key of a result refuses a second one.
        if (!db::isDuplicateKey(error.engineCode()))
            throw;
        warn(QStringLiteral("Результаты этого исследования на эту дату уже записаны в базу.\n"
                            "Измените дату или метод исследования."));
        return;
    }
    ui::showModal(ui::ensureCreated(Form11, this));
    dmV->LabIs();
}

// A date without results of the patient and method deletes nothing.
void TForm7::BitBtn24Click()
{
    LabMode = 0;
    const QDate date = askDate();
    if (date.isNull() || currentMethod() <= 0 || !IBQuery3.active() || IBQuery3.isEmpty())
        return;
    if (ui::messageBox(QStringLiteral("Вы уверены?"), ui::MsgKind::Confirmation, ui::mbYesNo, this) !=
        ui::MsgResult::Yes)
        return;
    change(QStringLiteral("delete from LAB_ISSL_BOL where NOM = :nom and N_LISSL = :n_lissl"
                          " and DATE_ISSLED = :date_issled"),
           study(date));
    dmV->LabIs();
}

// Only a date column opens: its title is the date of the results shown.
void TForm7::DBGridEh11DblClick()
{
    const int column = DBGridEh11->currentIndex().column();
    if (column < 0 || column >= DBGridEh11->columnCount())
        return;
    const int position = patients::pivotDateColumn(DBGridEh11->column(column).fieldName());
    if (position == 0 || position >= DBGridEh11->columnCount())
        return;
    LabMode = 2;
    LabDateText = DBGridEh11->column(position).title();
    ui::showModal(ui::ensureCreated(Form11, this));
    dmV->LabIs();
}

// The tab then shows the method of the last study imported, or the one it
// showed before when nothing was imported.
void TForm7::RxSpeedButton5Click()
{
    const QVariant shown = data::currentValue(dmV->IBQuery53, "N_LISSL");
    const QVariant imported = patients::importLabStudies(data::currentValue(dmV->IBQuery1, "NOM"), regIniPath());
    const QVariant method = imported.isNull() ? shown : imported;
    if (!method.isNull())
        dmV->IBQuery53.locate(QStringLiteral("N_LISSL"), {method});
    dmV->LabIs();
}
