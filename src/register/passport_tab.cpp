// The patient's own data on the card: the controls of the passport tab,
// of the patient fields on the diagnosis tab and of the benefit categories
// on the drug tab.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_text.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"
#include "register/exit_watcher.h"
#include "register/field_grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using patients::ExitWatcher;
using patients::FieldGrid;

// Lays the tab out as a grid of two columns. The doctor's line spans row 0; person, passport and
// address fill rows 1 to 3 on the left, category, benefits and policy the same rows on the right,
// and the registration box spans row 4. Controls that other methods need are kept in members, the
// others are built where they are added.
void TForm7::buildPassportTab()
{
    TdmV& m = *dmV;
    auto* layout = new QGridLayout(TabSheet1);
    // Holds just the prefix for now. buildDiagnosisPatientFields connects the doctor's box to this
    // label and repeats the same prefix, so the two texts have to be changed together.
    DoctorLabel = new QLabel(QStringLiteral("Врач   "), TabSheet1);
    DoctorLabel->setObjectName(QStringLiteral("DoctorLabel"));
    layout->addWidget(DoctorLabel, 0, 0, 1, 2);

    // The FieldGrid objects are local helpers that end with this method. What remains on the tab
    // is the box each one hands to the layout.
    FieldGrid person(TabSheet1, QString());
    auto* nom = person.bound<ui::TDBText>("NOM", "DBText");
    person.add(QStringLiteral("Уник.номер"), nom);
    // FormShow puts the focus here for a new card.
    DBEdit12 = person.edit("FAM");
    DBEdit12->setObjectName(QStringLiteral("DBEdit12"));
    person.add(QStringLiteral("Фамилия"), DBEdit12);
    DBEdit_IMJA = person.edit("IMJA");
    person.add(QStringLiteral("Имя"), DBEdit_IMJA);
    DBEdit_OTCH = person.edit("OTCH");
    person.add(QStringLiteral("Отчество"), DBEdit_OTCH);
    // Given captions alone, unlike the combos further down, which pair each caption with a
    // separate key.
    person.add(QStringLiteral("Пол"), person.combo("POL", {QStringLiteral("М"), QStringLiteral("Ж")}));
    person.add(QStringLiteral("Дата рождения"), person.date("VOZR"));
    person.add(QStringLiteral("СНИЛС"), person.edit("KOD_SNILS"));
    DBEdit_UID = person.edit("UID");
    person.add(QStringLiteral("Идентификатор"), DBEdit_UID);
    layout->addWidget(person.box(), 1, 0);

    FieldGrid passport(TabSheet1, QStringLiteral("Паспорт  "));
    passport.add(QStringLiteral("Серия пасп."), passport.edit("SER_DOK"));
    passport.add(QStringLiteral("№ пасп."), passport.edit("NOM_DOK"));
    passport.add(QStringLiteral("Кем и когда выдан"), passport.edit("KEM_VID"));
    layout->addWidget(passport.box(), 2, 0);

    FieldGrid address(TabSheet1, QStringLiteral("Адрес регистрации "));
    // A lookup names the card's field, the source of the list, the list's key and the column to
    // show. The field and the key share a name here, but they belong to different tables.
    address.add(QStringLiteral("Страна осн.регистрации"), address.lookup("COD_GOS", m.DataSource73, "COD_GOS", "NAME"));
    address.add(QStringLiteral("Территория"), address.lookup("COD_TER", m.DataSource17, "COD_TER", "NAME"));
    address.add(QStringLiteral("Район/округ"), address.lookup("COD_RAION", m.DataSource14, "COD_RAION", "NAME"));
    address.add(QStringLiteral("Нас.пункт"), address.edit("NAS_PUNKT"));
    address.add(QStringLiteral("Улица, дом, кв."), address.edit("ADRES"));
    address.add(QStringLiteral("Почт.индекс"), address.edit("P_INDEX"));
    address.add(QStringLiteral("Телефон"), address.edit("FONE"));
    // Captions and keys are paired by position: "города" goes with "0" and "неизвестно", the
    // third, with "2". Moving an entry in one list alone would give cards already stored another
    // meaning.
    DBComboBoxEh_PR_LIVE =
        address.combo("PR_LIVE",
                      {QStringLiteral("города"), QStringLiteral("области"), QStringLiteral("неизвестно"),
                       QStringLiteral("иногородний"), QStringLiteral("иностранный гражд.")},
                      {"0", "1", "2", "3", "4"});
    address.add(QStringLiteral("Житель города\\села"), DBComboBoxEh_PR_LIVE);
    layout->addWidget(address.box(), 3, 0);

    FieldGrid category(TabSheet1, QStringLiteral("Категория  "));
    DBLookupComboboxEh5 = category.lookup("COD_KAT", m.DataSource7, "COD_KAT", "NAME", 3);
    DBLookupComboboxEh5->setObjectName(QStringLiteral("DBLookupComboboxEh5"));
    category.add(QStringLiteral("Категория бол-го"), DBLookupComboboxEh5);
    DBComboBoxEh_KAT_NERAB = category.bound<ui::TDBComboBoxEh>("KAT_NERAB", "DBComboBoxEh");
    // The list offers suggestions; the box remains open to other text.
    DBComboBoxEh_KAT_NERAB->setEditable(true);
    DBComboBoxEh_KAT_NERAB->setItems({QStringLiteral("пенсионер"), QStringLiteral("временно неработающий"),
                                      QStringLiteral("состоит на учете в центре занятости"), QStringLiteral("студент"),
                                      QStringLiteral("школьник"), QStringLiteral("дети дошкольного возраста"),
                                      QString()});
    // The label is kept in a member beside its box so that both can be hidden and shown together.
    // They start hidden.
    LabelKatNerab = category.add(QStringLiteral("Категория неработающего"), DBComboBoxEh_KAT_NERAB);
    DBComboBoxEh_KAT_NERAB->hide();
    LabelKatNerab->hide();
    DBEdit_MES_R = category.edit("MES_R");
    LabelMesR = category.add(QStringLiteral("Место работы"), DBEdit_MES_R);
    DBEdit_DOLG = category.edit("DOLG");
    LabelDolg = category.add(QStringLiteral("Должность"), DBEdit_DOLG);
    layout->addWidget(category.box(), 1, 1);

    FieldGrid benefits(TabSheet1, QStringLiteral("Льготы  "));
    // The keys count from 1 here, not from 0 as in the other keyed combos: "1 группа" is "1" and
    // "нет", the fifth caption, is "5".
    benefits.add(QStringLiteral("Инвалидность"),
                 benefits.combo("INVALID",
                                {QStringLiteral("1 группа"), QStringLiteral("2 группа"), QStringLiteral("3 группа"),
                                 QStringLiteral("отказался"), QStringLiteral("нет"), QStringLiteral("неизвестно")},
                                {"1", "2", "3", "4", "5", "6"}));
    // The date goes with the disability above it, so its row has no caption of its own.
    benefits.add(QString(), benefits.date("INV_DATA"));
    auto* benefit = benefits.lookup("N_LGOT", m.DataSource45, "N_LGOT", "NAME");
    // The open list shows the benefit's code beside its name, while the card still keeps the key
    // N_LGOT.
    benefit->setDropDownFields({QStringLiteral("KOD_LGOT"), QStringLiteral("NAME")});
    benefits.add(QStringLiteral("Льгота"), benefit);
    layout->addWidget(benefits.box(), 2, 1);

    FieldGrid policy(TabSheet1, QStringLiteral("Полис  "));
    // FormShow puts the focus here for a card that is not new.
    DBEdit_NOM_POL = policy.edit("NOM_POL");
    policy.add(QStringLiteral("№ полиса"), DBEdit_NOM_POL);
    policy.add(QStringLiteral("Страховая компания"), policy.lookup("COD_FOMS", m.DataSource5, "COD_FOMS", "NAME_DOP"));
    layout->addWidget(policy.box(), 3, 1);

    FieldGrid registration(TabSheet1, QStringLiteral("Состоит на учете  "));
    // Paired by position as well: "состоит на учете" is "0", "умер" is "2" and the refusal, the
    // last, is "5". A new state belongs at the end of both lists.
    DBComboBoxEh_PRIZ_UCH =
        registration.combo("PRIZ_UCH",
                           {QStringLiteral("состоит на учете"), QStringLiteral("выбыл"), QStringLiteral("умер"),
                            QStringLiteral("не состоит на учете"), QStringLiteral("не проживает"),
                            QStringLiteral("отказался от обследования и лечения")},
                           {"0", "1", "2", "3", "4", "5"});
    registration.add(QStringLiteral("Состояние учета"), DBComboBoxEh_PRIZ_UCH);
    DBLookupComboboxEh_KOD_LPU = registration.lookup("KOD_LPU", m.DataSource8, "KOD_LPU", "NAME");
    registration.add(QStringLiteral("Леч.учрежд. по м/ж"), DBLookupComboboxEh_KOD_LPU);
    layout->addWidget(registration.box(), 4, 0, 1, 2);
    // Row 5 is empty and takes the spare height, which keeps the boxes packed at the top of a tall
    // window.
    layout->setRowStretch(5, 1);

    // Leaving a name box or the identifier capitalises the three names.
    for (ui::TDBEdit* box : {DBEdit12, DBEdit_IMJA, DBEdit_OTCH, DBEdit_UID})
        new ExitWatcher(box, box->dataLink(), [this] { DBEdit12Exit(); });
    // The same handler runs from pageShown when this tab is shown, so it has to cope with being
    // called when the category has not changed. It is wrapped in guarded() because Qt does not
    // support exceptions leaving a slot.
    connect(DBLookupComboboxEh5, &ui::TDBLookupComboboxEh::keyValueChanged, this,
            ui::guarded([this] { DBLookupComboboxEh5KeyValueChanged(); }));
}

// Fills the top of the diagnosis tab and creates the tab's layout. It has to run after
// buildPassportTab, as it does in buildPages: the doctor's box writes to DoctorLabel, which is
// created there.
void TForm7::buildDiagnosisPatientFields()
{
    TdmV& m = *dmV;
    FieldGrid fields(TabSheet4, QString());
    // Several columns are named at once, so an entry shows the doctor's surname with both other
    // names. The same text is what displayText() passes on to the passport tab.
    DBLookupComboboxEh_COD_VR = fields.lookup("COD_VR", m.DataSource50, "COD_VR", "FAM;nam;otch");
    fields.add(QStringLiteral("Врач"), DBLookupComboboxEh_COD_VR);
    fields.add(QStringLiteral("Приверженность лечению"), fields.lookup("N_PRLECH", m.DataSource51, "N_PRLECH", "NAME"));
    DBEdit23 = fields.edit("VES");
    DBEdit23->setObjectName(QStringLiteral("DBEdit23"));
    fields.add(QStringLiteral("Вес больного"), DBEdit23, QStringLiteral("кг"));
    DBEdit_ROST = fields.edit("ROST");
    fields.add(QStringLiteral("Рост больного"), DBEdit_ROST, QStringLiteral("см"));
    // A text control, not an edit box: the area is shown here and cannot be typed.
    DBText_PL_TELA = fields.bound<ui::TDBText>("PL_TELA", "DBText");
    fields.add(QStringLiteral("Площадь тела"), DBText_PL_TELA);
    fields.add(QStringLiteral("Непереносимость и аллергические реакции"), fields.edit("NEPERENOS"));
    fields.add(QStringLiteral("Социальное положение"), fields.lookup("N_SS", m.DataSource35, "N_SS", "NAME"));
    fields.add(QStringLiteral("Дата следующей явки"), fields.date("DAT_SLED"));
    fields.add(QStringLiteral("цель"), fields.lookup("N_SY", m.DataSource69, "N_SY", "NAME"));
    auto* layout = new QVBoxLayout(TabSheet4);
    layout->addWidget(fields.box());
    layout->addStretch();

    // One handler serves weight and height. It is not told which box was left, so it has to work
    // from both values.
    for (ui::TDBEdit* box : {DBEdit23, DBEdit_ROST})
        new ExitWatcher(box, box->dataLink(), [this] { DBEdit23Exit(); });
    // The passport tab names the doctor chosen here.
    connect(DBLookupComboboxEh_COD_VR, &ui::TDBLookupComboboxEh::keyValueChanged, this,
            [this] { DoctorLabel->setText(QStringLiteral("Врач   ") + DBLookupComboboxEh_COD_VR->displayText()); });
}

// Needs TabSheet2 to have a box layout already, which buildPages creates just before the call. It
// also has to run before the drug pages are added, since the order of adding is the order from top
// to bottom.
void TForm7::buildBenefitCategories()
{
    auto* group = new QGroupBox(QStringLiteral("Категория льготника   "), TabSheet2);
    DBGridEhKatLgot = new ui::TDBGridEh(group);
    DBGridEhKatLgot->setObjectName(QStringLiteral("DBGridEhKatLgot"));
    DBGridEhKatLgot->setDataSource(&dmV->DataSource23);
    DBGridEhKatLgot->addColumn(QStringLiteral("Name_kl"));
    DBGridEhKatLgot->addColumn(QStringLiteral("DAT_LGOT"));
    BitBtn4 = ui::formButton(QStringLiteral("BitBtn4"), QStringLiteral("Добавить категорию"), group);
    BitBtn5 = ui::formButton(QStringLiteral("BitBtn5"), QStringLiteral("Удалить категорию"), group);
    connect(BitBtn4, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BitBtn4);
    buttons->addWidget(BitBtn5);
    // The stretch below the buttons keeps them together at the top, beside the first rows of the
    // grid.
    buttons->addStretch();
    auto* layout = new QHBoxLayout(group);
    // The grid takes all the spare width; the button column keeps its own.
    layout->addWidget(DBGridEhKatLgot, 1);
    layout->addLayout(buttons);
    // The cast is unchecked: a sheet without a layout, or with one that is not a box layout, would
    // be undefined behaviour.
    static_cast<QBoxLayout*>(TabSheet2->layout())->addWidget(group);
}
