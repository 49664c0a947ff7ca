// The query builder's criteria: ticking shows a criterion's value panel,
// "Закрыть" takes its value, unticking clears it; "Сформировать" reads the
// panels into the assembly.

#include "reports/query_builder.h"

#include "data/data_module.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

namespace {

// Carries one criterion at a time from its tick to a stored value, and collects the stored values
// into a QueryCriteria. The enumerators are list positions 0 to 14, in the order of kCriteria.
// Mark opens the panel for a tick and locks the criteria list and Button10; closePanel takes the
// value through takeValue, sets the critSet_ flag and unlocks both; ReMark clears the flag on an
// untick. criteria() looks at flagged positions alone and reads most values from the hidden
// controls, but the period, the age's reference date and the doctor from members stored when their
// panels closed.
enum Criterion { Period, Sex, Age, Live, Kat, Nerab, Raion, Lgot, Diag, State, Result, Ishod, Vr, Epid, Soc };

// key names the column whose value keyOf later returns. shown may name several columns separated
// by semicolons, as "KOD;NAME" does for the diagnosis.
ui::TDBLookupComboboxEh* lookup(const char* name, db::DataSource& source, const char* key, const char* shown,
                                QWidget* parent)
{
    auto* box = new ui::TDBLookupComboboxEh(parent);
    box->setObjectName(QLatin1String(name));
    box->setListSource(&source);
    box->setKeyField(QLatin1String(key));
    box->setListField(QLatin1String(shown));
    return box;
}

QComboBox* combo(const char* name, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    // A QComboBox selects its first item when it is filled, so without this an untouched panel
    // would close with, for instance, "города" as its value.
    box->setCurrentIndex(-1);
    return box;
}

std::optional<qint64> keyOf(const ui::TDBLookupComboboxEh* box)
{
    const QVariant key = box->keyValue();
    return key.isValid() && !key.isNull() ? std::optional<qint64>(key.toLongLong()) : std::nullopt;
}

// The result is the item's place in the list, counted from 0: "неизвестно" in ComboBoxLive gives
// 2, and no choice (-1) gives nullopt. The item order is therefore part of what the assembly
// receives and can't be changed just for looks.
std::optional<qint64> indexOf(const QComboBox* box)
{
    return box->currentIndex() >= 0 && !box->currentText().isEmpty() ? std::optional<qint64>(box->currentIndex())
                                                                     : std::nullopt;
}

}  // namespace

// Makes a hidden panel holding just its close button; the caller adds rows and then places the
// button with finish. Object names count from 1, so Period (0) becomes PanelCrit1 and Soc (14)
// PanelCrit15. The box is a child of area but not in its layout, which lets it float over the
// lists.
QGroupBox* Tzad_krit::panel(int position, const QString& caption, QWidget* area)
{
    auto* box = new QGroupBox(caption, area);
    box->setObjectName(QStringLiteral("PanelCrit%1").arg(position + 1));
    box->setAutoFillBackground(true);
    new QFormLayout(box);
    auto* close = ui::formButton(QStringLiteral("ButtonClose%1").arg(position + 1), QStringLiteral("Закрыть"), box);
    connect(close, &QPushButton::clicked, this, ui::guarded([this, position] { closePanel(position); }));
    panels[size_t(position)] = box;
    box->hide();
    return box;
}

void Tzad_krit::buildPanels(QWidget* area)
{
    TdmV& m = *dmV;
    auto form = [](QGroupBox* box) { return static_cast<QFormLayout*>(box->layout()); };
    // Puts the close button in the last row, so it has to run after the panel's other rows are
    // added. The button is found by type, so a second QPushButton in a panel could be taken
    // instead. No layout sizes the panel, hence adjustSize.
    auto finish = [](QGroupBox* box) {
        auto* close = box->findChild<QPushButton*>();
        static_cast<QFormLayout*>(box->layout())->addRow(ui::buttonRow({}, {close}));
        box->adjustSize();
    };

    QGroupBox* p = panel(Period, QStringLiteral("Период"), area);
    form(p)->addRow(QStringLiteral("С"), DateEdit3 = new ui::TDateEdit(p));
    form(p)->addRow(QStringLiteral("ПО"), DateEdit4 = new ui::TDateEdit(p));
    DateEdit3->setObjectName(QStringLiteral("DateEdit3"));
    DateEdit4->setObjectName(QStringLiteral("DateEdit4"));
    // Entering the first date copies it to the second, which makes a one-day period the default. A
    // longer one needs "ПО" set after "С", because changing "С" again overwrites it.
    connect(DateEdit3, &ui::TDateEdit::dateChanged, this, [this](const QDate& date) { DateEdit4->setDate(date); });
    finish(p);

    p = panel(Sex, QStringLiteral("Пол"), area);
    form(p)->addRow(ComboBoxSex = combo("ComboBoxSex", {QString(), QStringLiteral("муж"), QStringLiteral("жен")}, p));
    finish(p);

    p = panel(Age, QStringLiteral("Возраст пациента"), area);
    auto* ages = new QHBoxLayout;
    ages->addWidget(AgeAtLeast = new QRadioButton(QStringLiteral(">="), p));
    ages->addWidget(AgeAtMost = new QRadioButton(QStringLiteral("<="), p));
    ages->addWidget(AgeExactly = new QRadioButton(QStringLiteral("="), p));
    AgeAtLeast->setChecked(true);
    ages->addWidget(EditAge = new QLineEdit(p));
    ages->addWidget(new QLabel(QStringLiteral("ЛЕТ"), p));
    EditAge->setObjectName(QStringLiteral("EditAge"));
    EditAge->setMaxLength(2);
    EditAge->setValidator(new QIntValidator(0, 99, EditAge));  // whole years 0 to 99, nothing else
    form(p)->addRow(ages);
    finish(p);

    p = panel(Live, QStringLiteral("Житель города/села"), area);
    form(p)->addRow(ComboBoxLive = combo("ComboBoxLive",
                                         {QStringLiteral("города"), QStringLiteral("области"),
                                          QStringLiteral("неизвестно"), QStringLiteral("иногородний")},
                                         p));
    finish(p);

    p = panel(Kat, QStringLiteral("Категория "), area);
    form(p)->addRow(LookupKat = lookup("LookupKat", katSource_, "COD_KAT", "NAME", p));
    finish(p);

    p = panel(Nerab, QStringLiteral("Категория неработающего"), area);
    form(p)->addRow(ComboBoxNerab = combo("ComboBoxNerab",
                                          {QStringLiteral("пенсионер"), QStringLiteral("временно неработающий"),
                                           QStringLiteral("состоит на учете в центре занятости")},
                                          p));
    // Free text is allowed beside the three items, which is why criteria() passes the text and not
    // the index. setEditText has no effect on a box that isn't editable, so the order of these two
    // calls matters.
    ComboBoxNerab->setEditable(true);
    ComboBoxNerab->setEditText(QString());
    finish(p);

    p = panel(Raion, QStringLiteral("Район прописки"), area);
    form(p)->addRow(LookupRaion = lookup("LookupRaion", raionSource_, "COD_RAION", "NAME", p));
    finish(p);

    p = panel(Lgot, QStringLiteral("Льготы"), area);
    form(p)->addRow(LookupLgot = lookup("LookupLgot", lgotSource_, "N_LGOT", "KOD_LGOT;NAME", p));
    LookupLgot->view()->setMinimumWidth(600);
    form(p)->addRow(CheckBox1 = new QCheckBox(QStringLiteral("Все льготниики"), p));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // Ticking the box drops the chosen benefit, so criteria() gives either the flag or a key, not
    // both. Unticking, also from ReMark or FormShow, enables the lookup again.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool all) {
        if (all)
            LookupLgot->setKeyValue(QVariant());
        LookupLgot->setEnabled(!all);
    });
    finish(p);

    p = panel(Diag, QStringLiteral("Диагноз"), area);
    form(p)->addRow(QStringLiteral("Код"), EditCode = new QLineEdit(p));
    EditCode->setObjectName(QStringLiteral("EditCode"));
    form(p)->addRow(QStringLiteral("Код+Наименование"),
                    LookupDiag = lookup("LookupDiag", diagSource_, "NOM7", "KOD;NAME", p));
    form(p)->addRow(ComboBoxTumour = combo("ComboBoxTumour",
                                           {QStringLiteral("Злокачественные"), QStringLiteral("Доброкачественные"),
                                            QStringLiteral("Неопухолевые")},
                                           p));
    finish(p);

    p = panel(State, QStringLiteral("Состояние учета"), area);
    form(p)->addRow(ComboBoxState =
                        combo("ComboBoxState",
                              {QStringLiteral("состоит на учете"), QStringLiteral("выбыл"), QStringLiteral("умер"),
                               QStringLiteral("не состоит на учете"), QStringLiteral("не проживает"),
                               QStringLiteral("отказался от обследования и лечения")},
                              p));
    finish(p);

    // The panels of one lookup over a book of the data module.
    auto lookupPanel = [&](int position, const QString& caption, const char* name, db::DataSource& source,
                           const char* key, const char* shown) {
        QGroupBox* box = panel(position, caption, area);
        auto* combo = lookup(name, source, key, shown, box);
        form(box)->addRow(combo);
        finish(box);
        return combo;
    };
    LookupResult =
        lookupPanel(Result, QStringLiteral("Результат обращения"), "LookupResult", m.DataSource48, "COD_RES", "NAME");
    LookupIshod =
        lookupPanel(Ishod, QStringLiteral("Исход обращения"), "LookupIshod", m.DataSource47, "COD_ISH", "NAME");
    LookupVr = lookupPanel(Vr, QStringLiteral("Врачи"), "LookupVr", m.DataSource50, "COD_VR", "FAM;NAM;OTCH");
    LookupEpid = lookupPanel(Epid, QStringLiteral("Эпиданамнез"), "LookupEpid", m.DataSource31, "N_EPID", "NAME");
    LookupSoc = lookupPanel(Soc, QStringLiteral("Соц. статус"), "LookupSoc", m.DataSource35, "N_SS", "NAME");
}

void Tzad_krit::RxCheckListBox1ClickCheck(int position)
{
    if (RxCheckListBox1->checked(position))
        Mark(position);
    else
        ReMark(position);
}

// Locking the list and Button10 keeps one panel open at a time and stops a query from being
// assembled before closePanel has taken the value.
void Tzad_krit::Mark(int position)
{
    RxCheckListBox1->setEnabled(false);
    Button10->setEnabled(false);
    TdmV& m = *dmV;
    // Criteria chosen from a database list have that list reopened on each tick. Positions with
    // fixed choices or typed values, such as Sex and Age, aren't in the map and open no query.
    const std::map<int, db::Query*> lists{{Kat, &kat_},       {Raion, &raion_},       {Lgot, &lgot_},
                                          {Diag, &diag7_},    {Result, &m.IBQuery48}, {Ishod, &m.IBQuery47},
                                          {Vr, &m.IBQuery50}, {Epid, &m.IBQuery31},   {Soc, &m.IBQuery35}};
    if (auto list = lists.find(position); list != lists.end())
        list->second->reopen();
    // The diagnosis criterion also ticks the output field at position 13 of outputFieldItems().
    // ReMark doesn't take this tick back.
    if (position == Diag)
        RxCheckListBox2->setChecked(13, true);
    QGroupBox* p = panels[size_t(position)];
    p->move(130, 80);
    p->setEnabled(true);
    p->show();
    p->raise();
}

void Tzad_krit::ReMark(int position)
{
    // The cleared flag is what removes the criterion from criteria(). Controls without a case
    // below, such as LookupKat and ComboBoxState, aren't cleared here.
    critSet_[size_t(position)] = false;
    ListBox1->item(position)->setText(QString());
    switch (position) {
    case Period:
        DateEdit3->clear();
        DateEdit4->clear();
        periodFrom_ = periodTo_ = QDate();
        break;
    case Sex: ComboBoxSex->setCurrentIndex(-1); break;
    case Age: EditAge->clear(); break;
    case Nerab: ComboBoxNerab->setEditText(QString()); break;
    case Lgot: CheckBox1->setChecked(false); break;
    case Diag: EditCode->clear(); break;
    case Vr: doctorKey_.reset(); break;  // an unticked doctor leaves no filter behind
    }
    LookupDiag->setEnabled(true);
}

void Tzad_krit::closePanel(int position)
{
    RxCheckListBox1->setEnabled(true);
    // The reference date is the end of the period or, without one, today. It is fixed as this
    // panel closes, so a period entered or changed later doesn't move it until the age criterion
    // is taken again.
    if (position == Age)
        ageRefDate_ = DateEdit4->isEmpty() ? QDate::currentDate() : DateEdit4->date();
    // The doctor's key is taken whenever the panel closes, so an emptied
    // lookup leaves no stale filter.
    if (position == Vr)
        doctorKey_ = keyOf(LookupVr);
    // Both dates are stored or neither: one missing date empties the pair. This has to come before
    // takeValue, which judges the period by periodFrom_ alone.
    if (position == Period) {
        if (DateEdit3->isEmpty() || DateEdit4->isEmpty()) {
            periodFrom_ = periodTo_ = QDate();
        } else {
            periodFrom_ = DateEdit3->date();
            periodTo_ = DateEdit4->date();
        }
    }
    // A criterion already set keeps its flag and text. When takeValue returns false the tick
    // stays, but the unset flag makes criteria() leave the criterion out.
    if (!critSet_[size_t(position)]) {
        QString valueText;
        critSet_[size_t(position)] = takeValue(position, valueText);
        ListBox1->item(position)->setText(valueText);
    }
    QGroupBox* p = panels[size_t(position)];
    p->setEnabled(false);
    p->hide();
    Button10->setEnabled(true);
}

// The value text of a criterion and whether it counts as set.
bool Tzad_krit::takeValue(int position, QString& valueText)
{
    // Lgot, Diag, Vr and Soc count as set even with nothing chosen; criteria() then hands over an
    // empty key or code. The other positions need a value.
    switch (position) {
    case Period:
        if (periodFrom_.isNull())
            return false;
        valueText = reports::periodValueText(periodFrom_, periodTo_);
        return true;
    case Sex: valueText = ComboBoxSex->currentText(); return !valueText.isEmpty();
    case Age: {
        const QString comparison = AgeExactly->isChecked()  ? QStringLiteral(" = ")
                                   : AgeAtMost->isChecked() ? QStringLiteral(" <= ")
                                                            : QStringLiteral(" >= ");
        if (EditAge->text().isEmpty())
            return false;
        // With 18 typed and the first button checked this gives " >= 18 лет".
        valueText = comparison + EditAge->text() + QStringLiteral(" лет");
        return true;
    }
    case Live: valueText = ComboBoxLive->currentText(); return !valueText.isEmpty();
    case Kat: valueText = LookupKat->displayText(); return !valueText.isEmpty();
    case Nerab: valueText = ComboBoxNerab->currentText(); return !valueText.isEmpty();
    case Raion: valueText = LookupRaion->displayText(); return !valueText.isEmpty();
    case Lgot:
        valueText = CheckBox1->isChecked() ? QStringLiteral("Все льготники") : LookupLgot->displayText();
        return true;
    case Diag:
        // The tumour class is shown in preference to the lookup's diagnosis, and that in
        // preference to the typed code. This concerns the display alone: with a class chosen and a
        // code typed, the text names the class, yet criteria() passes both.
        valueText = ComboBoxTumour->currentIndex() >= 0 ? ComboBoxTumour->currentText()
                    : keyOf(LookupDiag)                 ? LookupDiag->displayText()
                                                        : EditCode->text();
        return true;
    case State: valueText = ComboBoxState->currentText(); return !valueText.isEmpty();
    case Result: valueText = LookupResult->displayText(); return !valueText.isEmpty();
    case Ishod: valueText = LookupIshod->displayText(); return !valueText.isEmpty();
    case Vr: valueText = LookupVr->displayText(); return true;
    case Epid: valueText = LookupEpid->displayText(); return !valueText.isEmpty();
    case Soc: valueText = LookupSoc->displayText(); return true;
    }
    return false;
}

reports::QueryCriteria Tzad_krit::criteria() const
{
    reports::QueryCriteria c;
    auto set = [this](int position) { return critSet_[size_t(position)]; };
    if (set(Period))
        c.period = reports::QueryCriteria::Period{periodFrom_, periodTo_};
    if (set(Sex))
        c.sex = ComboBoxSex->currentText();
    if (set(Age)) {
        reports::QueryCriteria::Age age;
        if (!EditAge->text().isEmpty())
            age.years = EditAge->text().toInt();
        age.comparison = AgeExactly->isChecked()  ? reports::AgeComparison::Exactly
                         : AgeAtMost->isChecked() ? reports::AgeComparison::AtMost
                                                  : reports::AgeComparison::AtLeast;
        age.refDate = ageRefDate_;
        c.age = age;
    }
    if (set(Live))
        c.residence = indexOf(ComboBoxLive);
    if (set(Kat))
        c.category = keyOf(LookupKat);
    if (set(Nerab))
        c.notWorking = ComboBoxNerab->currentText();
    if (set(Raion))
        c.district = keyOf(LookupRaion);
    if (set(Lgot))
        c.benefit = reports::QueryCriteria::Benefit{CheckBox1->isChecked(), keyOf(LookupLgot)};
    if (set(Diag)) {
        reports::QueryCriteria::Diagnosis d;
        // tumourClass is left alone when no class is chosen: the index is then -1, and 0 already
        // stands for the first class.
        if (ComboBoxTumour->currentIndex() >= 0)
            d.tumourClass = ComboBoxTumour->currentIndex();
        d.code = EditCode->text();
        d.key = keyOf(LookupDiag);
        c.diagnosis = d;
    }
    if (set(State))
        c.registerState = indexOf(ComboBoxState);
    if (set(Result))
        c.result = keyOf(LookupResult);
    if (set(Ishod))
        c.outcome = keyOf(LookupIshod);
    // Uses the key stored by closePanel; ReMark empties it, while LookupVr itself isn't cleared on
    // an untick.
    if (set(Vr))
        c.doctor = doctorKey_;
    if (set(Epid))
        c.epidAnamnesis = keyOf(LookupEpid);
    if (set(Soc))
        c.socialStatus = keyOf(LookupSoc);
    return c;
}
