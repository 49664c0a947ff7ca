/*
 * Shows one patient's results for one laboratory method on one date in a grid, and stores or drops
 * what was typed. LabMode, and for mode 2 LabDateText, must be set before the form is shown:
 * FormShow turns them into a date and opens the query for the current patient and method of the
 * data module. Edits stay cached in IBQuery2 until Button5Click saves them in a unit of work or
 * Button3Click discards them. FormClose closes the query, so the next showing reads the rows
 * afresh.
 */
#include "register/lab_study_dialog.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "platform/db/unit_of_work.h"
#include "platform/text/formats.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "settings/shared_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int16_t LabMode = 0;
QString LabDateText;
TForm11* Form11 = nullptr;

namespace {

void setUpResults(db::Query& results)
{
    // N_ISBOL breaks ties in NPP: rows with NPP 1, 2, null and null come out in that order, the
    // two nulls by N_ISBOL.
    results.setSql(
        QStringList{QStringLiteral("select b.N_ISBOL, p.NAME, b.RESULT, p.ED_IZM from LAB_ISSL_BOL b"),
                    QStringLiteral("join SP_PRIZ_LAB_ISSL p on p.N_PRLAB = b.N_PRLAB"),
                    // An imported indicator outside the method's standard set is shown too, last.
                    QStringLiteral("left join LAB_ISSL_PRIZ l on l.N_LISSL = b.N_LISSL and l.N_PRLAB = b.N_PRLAB"),
                    QStringLiteral("where b.NOM = :nom and b.N_LISSL = :n_lissl and b.DATE_ISSLED = :date_issled"),
                    QStringLiteral("order by l.NPP nulls last, b.N_ISBOL")});
    // Typed results wait in memory for the save, which is what lets Button3Click drop them without
    // touching the database.
    results.cachedUpdates = true;
    results.updateSql.modifySql =
        QStringLiteral("update LAB_ISSL_BOL set RESULT = :RESULT where N_ISBOL = :OLD_N_ISBOL");
    // Read back when another user changed the result meanwhile: the
    // conflict then names the stored value, and the next save writes the
    // user's result over it.
    results.updateSql.refreshSql = QStringLiteral("select RESULT from LAB_ISSL_BOL where N_ISBOL = :N_ISBOL");
    // Hidden from the user but still selected, because the update and refresh statements find the
    // row by it.
    results.fieldSettings(QStringLiteral("N_ISBOL")).visible = false;
    results.fieldSettings(QStringLiteral("NAME")).displayLabel = QStringLiteral("Показатель");
    results.fieldSettings(QStringLiteral("NAME")).readOnly = true;
    results.fieldSettings(QStringLiteral("RESULT")).displayLabel = QStringLiteral("Результат");
    results.fieldSettings(QStringLiteral("ED_IZM")).displayLabel = QStringLiteral("Ед. изм.");
    results.fieldSettings(QStringLiteral("ED_IZM")).readOnly = true;
}

// The date of the study the dialog opens for; null in any other mode.
QDate studyDate()
{
    switch (LabMode) {
    case 1: return PeriodBegin;
    // Text that does not parse as a date ends as a null date, so FormShow treats it like an
    // unknown mode.
    case 2: return text::parseDate(LabDateText).value_or(QDate());
    default: return QDate();
    }
}

}  // namespace

// Takes addresses inside dmV, so the data module must exist before the form is built.
TForm11::TForm11(QWidget* parent)
    : ui::Form(parent)
    , IBQuery2(QStringLiteral("IBQuery2"), &dmV->IBDatabase1, &dmV->IBTransaction1)
    , DataSource1(QStringLiteral("DataSource1"), &IBQuery2)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Лабораторные исследования"));
    setUpResults(IBQuery2);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBGridEh1 = new ui::TDBGridEh(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(&DataSource1);
    DBGridEh1->addColumn(QStringLiteral("NAME")).setWidth(220).setReadOnly(true);
    DBGridEh1->addColumn(QStringLiteral("RESULT")).setWidth(120);
    DBGridEh1->addColumn(QStringLiteral("ED_IZM")).setWidth(90).setReadOnly(true);
    Button5 = ui::formButton(QStringLiteral("Button5"), QStringLiteral("Сохранить"), this);
    Button3 = ui::formButton(QStringLiteral("Button3"), QStringLiteral("Отменить"), this);
    connect(Button5, &QPushButton::clicked, this, ui::guarded([this] { Button5Click(); }));
    connect(Button3, &QPushButton::clicked, this, ui::guarded([this] { Button3Click(); }));

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("Дата исследования"), this));
    date->addWidget(Label2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(ui::buttonRow({}, {Button5, Button3}));
    resize(480, 520);
}

TForm11::~TForm11()
{
    if (Form11 == this)
        Form11 = nullptr;
}

void TForm11::FormShow()
{
    const QDate date = studyDate();
    Label2->setText(text::formatDate(date));
    // Closed before the date is checked; otherwise a showing without a date would still display
    // the rows of an earlier study.
    IBQuery2.close();
    if (date.isNull())
        return;
    IBQuery2.paramByName(QStringLiteral("nom")).setValue(data::currentValue(dmV->IBQuery1, "NOM"));
    IBQuery2.paramByName(QStringLiteral("n_lissl")).setValue(data::currentValue(dmV->IBQuery53, "N_LISSL"));
    IBQuery2.paramByName(QStringLiteral("date_issled")).setAsDate(date);
    IBQuery2.open();
}

void TForm11::FormClose()
{
    IBQuery2.close();
}

// A failed save keeps the dialog open with what was typed, for a retry.
void TForm11::Button5Click()
{
    {
        // An exception from save() skips accept(). The inner block destroys the unit of work
        // before the dialog closes.
        db::UnitOfWork work(IBQuery2);
        work.save({&IBQuery2});
    }
    accept();
}

void TForm11::Button3Click()
{
    // The query is inactive when the dialog opened without a date. cancel() drops the row still
    // being edited, then cancelUpdates() the changes already posted to the cache.
    if (IBQuery2.active()) {
        IBQuery2.cancel();
        IBQuery2.cancelUpdates();
    }
    reject();
}
