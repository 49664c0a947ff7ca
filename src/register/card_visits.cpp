// The card's tab "Обращения": the visit dates beside the inner pages, the
// panel of the current visit, adding and deleting visits, and the count of
// sick-leave days.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/text/formats.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_text.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"
#include "platform/ui/message_box.h"
#include "register/bound_control.h"
#include "register/card_list_rows.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

using patients::boundControl;

namespace {

constexpr int kLongDropDown = 12;

// The days of a sick leave, both days counted; none while a date is
// missing or the leave ends before it starts.
// The most days the visit's BLIST_DLIT, a SMALLINT, can hold.
constexpr qint64 kMostSickLeaveDays = 32767;

std::optional<qint64> sickLeaveDays(const QDate& start, const QDate& end)
{
    // The null tests have to come first: daysTo() returns 0 when a date is missing, which the line
    // below would turn into a leave of one day.
    if (start.isNull() || end.isNull() || end < start)
        return std::nullopt;
    // daysTo() leaves out the first day, hence the 1: from the 3rd to the 5th it gives 2 and the
    // leave is 3 days, and a leave that starts and ends on the same day is 1. The 64-bit result
    // lets a mistyped year be measured in full before it is compared with the limit.
    return start.daysTo(end) + 1;
}

// The captions of the sick leave's dates on the visit panel.
QString sickLeaveDateCaption(const QString& field)
{
    return field == QLatin1String("BLIST_NACH") ? QStringLiteral("с") : QStringLiteral("по");
}

// Turns a NULL count into an empty optional, the same form sickLeaveDays() uses for "no count", so
// that the two can be compared directly.
std::optional<qint64> storedDays(const db::Field& field)
{
    return field.isNull() ? std::nullopt : std::optional<qint64>(field.asInteger());
}

// Shows a coded field as text: the value of `field` in `row` is matched with `key` in `list`, and
// the `shown` fields of the matching row are displayed. Several shown fields are joined with
// semicolons, as in the doctor's "FAM;NAM;OTCH".
ui::TDBLookupComboboxEh* lookup(const QString& field, db::DataSource& row, db::DataSource& list, const QString& key,
                                const QString& shown, QWidget* parent)
{
    // The object name is built from the field alone, so a second box for a field of the same name
    // elsewhere on the card has to be renamed by its caller, as buildVisitPanel() does for COD_VR.
    auto* box =
        boundControl<ui::TDBLookupComboboxEh>(QStringLiteral("DBLookupComboboxEh_") + field, row, field, parent);
    box->setListSource(&list);
    box->setKeyField(key);
    box->setListField(shown);
    box->setDropDownRows(kLongDropDown);
    return box;
}

// A drop-down for a field that stores 0 or 1. Texts and keys are paired by position, so `texts`
// must hold two entries with the meaning of 0 first: for VPERVYE, "впервые" stores 0 and
// "повторно" stores 1. Swapping the texts would change what the stored rows say.
ui::TDBComboBoxEh* codeList(const QString& field, const QStringList& texts, QWidget* parent)
{
    auto* box =
        boundControl<ui::TDBComboBoxEh>(QStringLiteral("DBComboBoxEh_") + field, dmV->DataSource43, field, parent);
    box->setItems(texts);
    box->setKeyItems({QStringLiteral("0"), QStringLiteral("1")});
    return box;
}

ui::TDBMemo* visitMemo(const QString& field, QWidget* parent)
{
    auto* memo = boundControl<ui::TDBMemo>(QStringLiteral("DBMemo_") + field, dmV->DataSource43, field, parent);
    // The cap keeps the three memos of the panel from taking the height that the other lines need.
    memo->setMaximumHeight(70);
    return memo;
}

// A memo with its command beside it, at the top.
QHBoxLayout* withCommand(QWidget* memo, QPushButton* command)
{
    auto* row = new QHBoxLayout;
    row->addWidget(memo, 1, Qt::AlignTop);
    row->addWidget(command, 0, Qt::AlignTop);
    return row;
}

// Captions and controls of one line of the panel, left to right.
QHBoxLayout* line(QWidget* parent, std::initializer_list<std::pair<const char*, QWidget*>> fields)
{
    auto* row = new QHBoxLayout;
    for (const auto& [caption, control] : fields) {
        // A null caption adds no label. It is used for the first control of a line, which already
        // has its caption in the left column from addRow().
        if (caption)
            row->addWidget(new QLabel(QString::fromUtf8(caption), parent));
        row->addWidget(control, 1);
    }
    return row;
}

}  // namespace

void TForm7::buildVisitsTab()
{
    auto* dates = new QGroupBox(QStringLiteral("Дата обращения"), TabSheet14);
    dates->setObjectName(QStringLiteral("VisitDatesGroup"));
    DBGridEhVisits = new ui::TDBGridEh(dates);
    DBGridEhVisits->setObjectName(QStringLiteral("DBGridEhVisits"));
    // The grid shares DataSource43 with the controls of the visit panel, so choosing a date here
    // moves the panel to that visit without further code.
    DBGridEhVisits->setDataSource(&dmV->DataSource43);
    DBGridEhVisits->addColumn(QStringLiteral("DATE_POS")).setWidth(patients::kDateColumnWidth);
    DBGridEhVisits->setReadOnly(true);
    BitBtn20 = ui::formButton(QStringLiteral("BitBtn20"), QStringLiteral("Добавить запись"), dates);
    BitBtn21 = ui::formButton(QStringLiteral("BitBtn21"), QStringLiteral("Удалить запись"), dates);
    dates->setMaximumWidth(patients::kDatesListWidth);
    auto* layout = new QVBoxLayout(dates);
    layout->addWidget(DBGridEhVisits, 1);
    layout->addWidget(BitBtn20);
    layout->addWidget(BitBtn21);
    connect(BitBtn20, &QPushButton::clicked, this, ui::guarded([this] { BitBtn20Click(); }));
    connect(BitBtn21, &QPushButton::clicked, this, ui::guarded([this] { BitBtn21Click(); }));

    // The signal passes an index, which is turned into its page before comparing, so the check
    // holds even if the order of the inner tabs changes.
    connect(PageControl3, &QTabWidget::currentChanged, this, ui::guarded([this](int index) {
                if (PageControl3->widget(index) == TabSheet15)
                    TabSheet15Show();
            }));

    // The panel has to be built before the rest of this method: it creates both Panel10 and the
    // layout of TabSheet14, which are taken up again below.
    buildVisitPanel();
    buildVisitPrintMenu();
    buildExaminations();

    // The visit dates stand on the left of the visit they select, on its
    // page: the examinations' page has only the examinations' buttons.
    auto* page = static_cast<QBoxLayout*>(TabSheet14->layout());
    // Removing the panel from the layout neither deletes it nor changes its parent; it is placed
    // again in the new row beside the dates. The cast above relies on buildVisitPanel() having
    // given the page a box layout.
    page->removeWidget(Panel10);
    auto* row = new QHBoxLayout;
    row->addWidget(dates);
    row->addWidget(Panel10, 1);
    // Position 0 puts the row above whatever else the page's layout holds, and the stretch of 1
    // lets it take the spare height.
    page->insertLayout(0, row, 1);
}

void TForm7::buildVisitPanel()
{
    TdmV& m = *dmV;
    Panel10 = new QWidget(TabSheet14);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    QWidget* p = Panel10;
    const auto date = [&](const QString& name, const QString& field) {
        return boundControl<ui::TDBDateEdit>(name, m.DataSource43, field, p);
    };
    const auto edit = [&](const QString& field) {
        return boundControl<ui::TDBEdit>(QStringLiteral("DBEdit_") + field, m.DataSource43, field, p);
    };

    auto* doctor = lookup(QStringLiteral("COD_VR"), m.DataSource43, m.DataSource50, QStringLiteral("COD_VR"),
                          QStringLiteral("FAM;NAM;OTCH"), p);
    doctor->setObjectName(QStringLiteral("DBLookupComboboxEh_VISIT_COD_VR"));  // the card has the patient's doctor too

    DBMemo_SHEMA_LECH = visitMemo(QStringLiteral("SHEMA_LECH"), p);
    BitBtn46 =
        ui::formButton(QStringLiteral("BitBtn46"), QStringLiteral("..."), p, QStringLiteral("Справочник схем лечения"));
    DBMemo_DIAGNOZ = visitMemo(QStringLiteral("DIAGNOZ"), p);
    BitBtn43 = ui::formButton(QStringLiteral("BitBtn43"), QStringLiteral("Копировать из основного"), p);
    DBMemo_REKOM = visitMemo(QStringLiteral("REKOM"), p);
    BitBtn42 = ui::formButton(QStringLiteral("BitBtn42"), QStringLiteral("..."), p, QStringLiteral("Рекомендации"));

    DBGridEhVisitFeatures = new ui::TDBGridEh(p);
    DBGridEhVisitFeatures->setObjectName(QStringLiteral("DBGridEhVisitFeatures"));
    DBGridEhVisitFeatures->setDataSource(&m.DataSource67);
    DBGridEhVisitFeatures->addColumn(QStringLiteral("NAME"));
    DBGridEhVisitFeatures->setReadOnly(true);
    DBGridEhVisitFeatures->setMaximumHeight(110);
    BitBtn44 = ui::formButton(QStringLiteral("BitBtn44"), QStringLiteral("Добавить диагноз"), p);
    BitBtn45 = ui::formButton(QStringLiteral("BitBtn45"), QStringLiteral("Удалить диагноз"), p);
    auto* featureButtons = new QHBoxLayout;
    featureButtons->addWidget(BitBtn44);
    featureButtons->addWidget(BitBtn45);
    auto* features = new QVBoxLayout;
    features->addWidget(DBGridEhVisitFeatures);
    features->addLayout(featureButtons);
    auto* diagnosis = withCommand(DBMemo_DIAGNOZ, BitBtn43);
    // The features join the memo's row as a third part, with the same stretch as the memo, so the
    // two share the width left by the button.
    diagnosis->addLayout(features, 1);

    // Both dates of the sick leave are kept in members, because they are connected to the day
    // count at the end of this method; the panel's other date boxes are created in place.
    DBDateEdit2 = date(QStringLiteral("DBDateEdit2"), QStringLiteral("BLIST_NACH"));
    DBDateEdit3 = date(QStringLiteral("DBDateEdit3"), QStringLiteral("BLIST_END"));
    // The number of days is shown as text, not typed: countSickLeaveDays() writes it from the two
    // dates.
    DBText_BLIST_DLIT =
        boundControl<ui::TDBText>(QStringLiteral("DBText_BLIST_DLIT"), m.DataSource43, QStringLiteral("BLIST_DLIT"), p);

    auto* grid = new QGridLayout(p);
    const auto addRow = [&](const char* caption, QLayout* content) {
        // Taken once, before anything is added: adding the caption makes the grid grow, so a
        // second rowCount() call would put the content one row below its caption.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromUtf8(caption), p), row, 0, Qt::AlignTop);
        grid->addLayout(content, row, 1);
    };
    addRow("Начало", line(p, {{nullptr, date(QStringLiteral("DBDateEdit_DATE_POS"), QStringLiteral("DATE_POS"))},
                              {"Окончание", date(QStringLiteral("DBDateEdit_DATE_VIP"), QStringLiteral("DATE_VIP"))},
                              {"Режим", lookup(QStringLiteral("N_REG"), m.DataSource43, m.DataSource41,
                                               QStringLiteral("N_REG"), QStringLiteral("NAME"), p)}}));
    addRow(
        "Место проведения лечения",
        line(p, {{nullptr, edit(QStringLiteral("MESTO_LECH"))},
                 {"Обратился впервые/повторно",
                  codeList(QStringLiteral("VPERVYE"), {QStringLiteral("впервые"), QStringLiteral("повторно")}, p)}}));
    addRow("Схема лечения", withCommand(DBMemo_SHEMA_LECH, BitBtn46));
    addRow("Диагноз", diagnosis);
    addRow("Законченность случая",
           line(p, {{nullptr, codeList(QStringLiteral("PR_END"),
                                       {QStringLiteral("не закончен"), QStringLiteral("закончен")}, p)},
                    {"Результат", lookup(QStringLiteral("COD_RES"), m.DataSource43, m.DataSource48,
                                         QStringLiteral("COD_RES"), QStringLiteral("NAME"), p)},
                    {"Исход", lookup(QStringLiteral("COD_ISH"), m.DataSource43, m.DataSource47,
                                     QStringLiteral("COD_ISH"), QStringLiteral("NAME"), p)}}));
    addRow("Рекомендации", withCommand(DBMemo_REKOM, BitBtn42));
    addRow("Врач", line(p, {{nullptr, doctor}}));
    addRow("Больничный лист №", line(p, {{nullptr, edit(QStringLiteral("BLIST_N"))},
                                         {"с", DBDateEdit2},
                                         {"по", DBDateEdit3},
                                         {"дней", DBText_BLIST_DLIT}}));
    // These two controls are bound to DataSource1, not to the visit's DataSource43, so they show
    // and change the row of that source whichever visit is selected.
    addRow("Дата следующей явки",
           line(p, {{nullptr, boundControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit_DAT_SLED"), m.DataSource1,
                                                            QStringLiteral("DAT_SLED"), p)},
                    {"для чего", lookup(QStringLiteral("N_SY"), m.DataSource1, m.DataSource69, QStringLiteral("N_SY"),
                                        QStringLiteral("NAME"), p)}}));
    grid->setColumnStretch(1, 1);
    // rowCount() is one past the last filled row. Giving that empty row the stretch collects the
    // spare height at the bottom instead of spreading the lines apart.
    grid->setRowStretch(grid->rowCount(), 1);

    // buildVisitsTab() fetches this layout from the page and moves Panel10 out of it, so it must
    // stay a box layout set on TabSheet14.
    auto* page = new QVBoxLayout(TabSheet14);
    page->addWidget(Panel10, 1);

    connect(BitBtn44, &QPushButton::clicked, this, ui::guarded([this] { BitBtn44Click(); }));
    connect(BitBtn45, &QPushButton::clicked, this, ui::guarded([this] { BitBtn45Click(); }));
    connect(BitBtn46, &QPushButton::clicked, this, ui::guarded([this] { BitBtn46Click(); }));
    connect(BitBtn42, &QPushButton::clicked, this, ui::guarded([this] { BitBtn42Click(); }));
    connect(BitBtn43, &QPushButton::clicked, this, ui::guarded([this] { BitBtn43Click(); }));
    // A date the user changed has reached its field when the box says so.
    for (ui::TDBDateEdit* leave : {DBDateEdit2, DBDateEdit3})
        connect(leave, &ui::TDateEdit::dateChanged, this,
                ui::guarded([this, leave] { DBDateEdit2Exit(leave->dataField()); }));
}

void TForm7::TabSheet5Show()
{
    TdmV& m = *dmV;
    // The books are read again unconditionally, while the visits and examinations go through
    // reopenForPatient(), which leaves a list alone when it still holds changes from a failed
    // save.
    for (db::Query* book : {&m.IBQuery41, &m.IBQuery47, &m.IBQuery48})
        book->reopen();
    patients::reopenForPatient(m.IBQuery43);
    patients::reopenForPatient(m.IBQuery29);
    // Each showing of the tab starts on the visits page, whichever inner page was left open.
    PageControl3->setCurrentWidget(TabSheet14);
}

void TForm7::BitBtn20Click()
{
    // The row goes into the open transaction at once but is not committed here, so "Отменить" can
    // still roll it back until a save commits it.
    patients::addListRow(dmV->IBQuery43);
}

// The database takes the visit's diagnosis features with it.
void TForm7::BitBtn21Click()
{
    patients::deleteListRow(dmV->IBQuery43);
}

void TForm7::DBDateEdit2Exit(const QString& typedField)
{
    // `true` asks for the message about a leave that ends before it starts; the field name allows
    // a date that makes the leave too long to be emptied.
    countSickLeaveDays(true, typedField);
}

// The visit is changed only when its count changes, so merely looking at
// a visit never gives the card something to save. A leave longer than the
// count can hold is a mistyped date: the date typed is refused and
// emptied, so that the visit stays saveable; such a leave already stored
// is left uncounted.
void TForm7::countSickLeaveDays(bool explain, const QString& typedField)
{
    db::Query& visits = dmV->IBQuery43;
    if (!visits.active() || visits.isEmpty())
        return;
    // Both dates are copied out before a field may be cleared, so the message below can still
    // quote the refused date.
    const QDate start = visits.fieldByName(QStringLiteral("BLIST_NACH")).asDate();
    const QDate end = visits.fieldByName(QStringLiteral("BLIST_END")).asDate();
    std::optional<qint64> days = sickLeaveDays(start, end);
    // An empty optional compares as less than any number, so a leave without a count does not
    // enter this branch. Exactly 32767 days is accepted; 32768 is refused.
    if (days > kMostSickLeaveDays) {
        days.reset();
        // Without a typed field there is no date to blame, so both dates stay as they are and the
        // count is simply left empty.
        if (!typedField.isEmpty()) {
            visits.fieldByName(typedField).clear();
            ui::messageBox(QStringLiteral("Дата «%1» больничного листа не принята: с %2 по %3 выходит %4 дн., а в "
                                          "поле «дней» помещается не больше %5. Проверьте даты.")
                               .arg(sickLeaveDateCaption(typedField), text::formatDate(start), text::formatDate(end))
                               .arg(*sickLeaveDays(start, end))
                               .arg(kMostSickLeaveDays),
                           ui::MsgKind::Warning, ui::mbOK, this);
        }
    }
    // Reached in every case that has a visit, so a count stored earlier is also removed when a
    // date is emptied, reversed or refused.
    db::Field& count = visits.fieldByName(QStringLiteral("BLIST_DLIT"));
    // Two empty optionals are equal, so a visit with no leave is not put into edit. With 3 stored,
    // moving the end one day later gives 4, which is written; emptying a date gives no count,
    // which clears the field.
    if (storedDays(count) != days) {
        visits.edit();
        if (days)
            count.setAsInteger(*days);
        else
            count.clear();
    }
    // The count has been cleared by now and both dates are kept; this part just informs the user.
    // The null tests matter because a null QDate sorts before real dates, so an end not yet
    // entered would be reported as too early.
    if (explain && !start.isNull() && !end.isNull() && end < start)
        ui::messageBox(QStringLiteral("Окончание больничного листа раньше его начала: число дней не подсчитано."),
                       ui::MsgKind::Warning, ui::mbOK, this);
}
