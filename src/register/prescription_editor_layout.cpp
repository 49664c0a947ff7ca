// The prescription editor's window: the header panel, the drug list, the
// lines and the bottom buttons, bound to the data module's datasets.

#include "register/prescription_editor.h"

#include "data/data_module.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/fonts.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/lookup_combo_box.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The object name repeats the widget's name in the form. The parent owns the label, so callers
// that never change it later need not keep the pointer.
QLabel* label(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// Creates a control bound to one field of the current header row. Any type fits that has a parent
// constructor and the setDataSource and setDataField methods; a new header row needs no rebinding,
// because the binding is to DataSource32 and not to a record.
template <typename Control>
Control* headerControl(const QString& name, const QString& field, QWidget* parent)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setDataSource(&dmV->DataSource32);
    control->setDataField(field);
    return control;
}

// One field name serves twice: as the header column that stores the choice and as the key column
// of the list. With KOD_LPU, the list must therefore have its own KOD_LPU column, besides the NAME
// it displays.
ui::TDBLookupComboboxEh* headerLookup(const QString& name, const QString& field, db::DataSource& list, int rows,
                                      QWidget* parent)
{
    auto* box = headerControl<ui::TDBLookupComboboxEh>(name, field, parent);
    box->setListSource(&list);
    box->setKeyField(field);
    box->setListField(QStringLiteral("NAME"));
    box->setDropDownRows(rows);
    return box;
}

}  // namespace

// dmV must exist before the form is constructed, since the controls take the addresses of its data
// sources. No dataset is opened here; that waits for FormActivate.
TForm17::TForm17(QWidget* parent) : ui::Form(parent)
{
    freeOnClose(Form17);
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Формирование рецепта"));

    auto* middle = new QHBoxLayout;
    // Equal stretch factors share the width evenly between the two grids. The row itself gets the
    // only vertical stretch below, so extra window height goes to the grids and not to the header
    // or buttons.
    middle->addWidget(buildDrugList(), 1);
    middle->addWidget(buildLines(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addLayout(middle, 1);
    layout->addWidget(buildBottomPanel());
    resize(900, 600);
}

// The fields occupy columns 0 to 7 of four grid rows, and the buttons column 8. Series and number
// in row 0 belong to prescriptions, the whole of row 3 to recommendations; showMode hides one set
// or the other, so both are always built.
QWidget* TForm17::buildHeader()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    Label1 = label(QStringLiteral("Label1"), QStringLiteral("РЕЦЕПТ"), panel);
    Label1->setFont(ui::courierNewFont(14, true));
    // The label's palette is copied, changed and set back, so only this label's text colour
    // differs and the rest of its palette stays as it was.
    QPalette maroon = Label1->palette();
    maroon.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    Label1->setPalette(maroon);
    grid->addWidget(Label1, 0, 0, 1, 2);

    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Серия"), panel);
    DBEdit1 = headerControl<ui::TDBEdit>(QStringLiteral("DBEdit1"), QStringLiteral("SER_NAKL"), panel);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("№"), panel);
    DBEdit2 = headerControl<ui::TDBEdit>(QStringLiteral("DBEdit2"), QStringLiteral("NOM_NAKL"), panel);
    DBDateEdit1 = headerControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit1"), QStringLiteral("DAT_NAKL"), panel);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(DBEdit1, 0, 3);
    grid->addWidget(Label3, 0, 4);
    grid->addWidget(DBEdit2, 0, 5);
    // This caption has no member because showMode never hides or changes it; the same holds for
    // Label5, Label6 and Label7.
    grid->addWidget(label(QStringLiteral("Label4"), QStringLiteral("от"), panel), 0, 6);
    grid->addWidget(DBDateEdit1, 0, 7);

    DBComboBoxEh1 = headerControl<ui::TDBComboBoxEh>(QStringLiteral("DBComboBoxEh1"), QStringLiteral("OT_VR"), panel);
    // Editable, so that a doctor missing from the list can still be typed. The list itself is
    // empty until fillDoctors runs on activation.
    DBComboBoxEh1->setEditable(true);
    grid->addWidget(label(QStringLiteral("Label5"), QStringLiteral("Врач"), panel), 1, 0);
    grid->addWidget(DBComboBoxEh1, 1, 1, 1, 3);
    RxDBLookupCombo1 =
        headerLookup(QStringLiteral("RxDBLookupCombo1"), QStringLiteral("KOD_LPU"), dmV->DataSource8, 12, panel);
    // The long caption spans columns 4 and 5, and its box columns 6 and 7, which keeps the row
    // within the eight field columns.
    grid->addWidget(label(QStringLiteral("Label6"), QStringLiteral("Леч.учреждение, выдавшее рецепт"), panel), 1, 4, 1,
                    2);
    grid->addWidget(RxDBLookupCombo1, 1, 6, 1, 2);

    RxDBLookupCombo3 =
        headerLookup(QStringLiteral("RxDBLookupCombo3"), QStringLiteral("N_KATLGOT"), dmV->DataSource4, 5, panel);
    grid->addWidget(label(QStringLiteral("Label7"), QStringLiteral("по ЛЬГОТЕ"), panel), 2, 0);
    grid->addWidget(RxDBLookupCombo3, 2, 1, 1, 3);
    // A new category changes which drugs are offered, so the drug list is queried again at each
    // change of key. This and the other handlers go through ui::guarded, since Qt does not support
    // exceptions leaving a slot.
    connect(RxDBLookupCombo3, &ui::TDBLookupComboboxEh::keyValueChanged, this,
            ui::guarded([this] { RxDBLookupCombo3Change(); }));

    // These three captions are kept as members, unlike the fixed ones, because showMode hides them
    // together with their controls when the header is a prescription.
    Label8 = label(QStringLiteral("Label8"), QStringLiteral("Начало леч."), panel);
    DBDateEdit2 = headerControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit2"), QStringLiteral("DAT_N"), panel);
    Label9 = label(QStringLiteral("Label9"), QStringLiteral("Оконч. леч."), panel);
    DBDateEdit3 = headerControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit3"), QStringLiteral("DAT_K"), panel);
    Label10 = label(QStringLiteral("Label10"), QStringLiteral("Пациент"), panel);
    RxDBLookupCombo2 =
        headerLookup(QStringLiteral("RxDBLookupCombo2"), QStringLiteral("N_KRITPAC"), dmV->DataSource68, 12, panel);
    grid->addWidget(Label8, 3, 0);
    grid->addWidget(DBDateEdit2, 3, 1);
    grid->addWidget(Label9, 3, 2);
    grid->addWidget(DBDateEdit3, 3, 3);
    grid->addWidget(Label10, 3, 4);
    // Starting at column 5 and spanning three, the box ends at column 7, level with the date and
    // institution boxes above.
    grid->addWidget(RxDBLookupCombo2, 3, 5, 1, 3);

    BitBtn2 = ui::formButton(QStringLiteral("BitBtn2"), QStringLiteral("Новый рецепт"), panel);
    BitBtn6 = ui::formButton(QStringLiteral("BitBtn6"), QStringLiteral("Удалить рецепт"), panel);
    BitBtn7 = ui::formButton(QStringLiteral("BitBtn7"), QStringLiteral("Сохранить"), panel);
    BitBtn5 = ui::formButton(QStringLiteral("BitBtn5"), QStringLiteral("Печать рецепта"), panel);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BitBtn2, BitBtn6, BitBtn7, BitBtn5})
        buttons->addWidget(b);
    // The button column spans all four rows, so the buttons stay in place when showMode hides the
    // fields of row 3.
    grid->addLayout(buttons, 0, 8, 4, 1);
    connect(BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn6, &QPushButton::clicked, this, ui::guarded([this] { BitBtn6Click(); }));
    connect(BitBtn7, &QPushButton::clicked, this, ui::guarded([this] { BitBtn7Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this, ui::guarded([this] { BitBtn5Click(); }));
    return panel;
}

QWidget* TForm17::buildDrugList()
{
    auto* box = new QGroupBox(QStringLiteral("Поиск препарата"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    DBGridEh2 = new ui::TDBGridEh(box);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setDataSource(&dmV->DataSource33);
    DBGridEh2->addColumn(QStringLiteral("NAME"));
    // The grid only offers drugs to pick from; the incremental search finds a row by typing, which
    // needs no cell editing.
    DBGridEh2->setReadOnly(true);
    DBGridEh2->setIncrementalSearch(true);
    // A double click does the same as "Включить в список", with the same checks for a header and a
    // current drug inside BitBtn1Click.
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this, ui::guarded([this] { BitBtn1Click(); }));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(DBGridEh2);
    return box;
}

QWidget* TForm17::buildLines()
{
    auto* box = new QGroupBox(QStringLiteral("Список для выдачи"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    DBGridEh4 = new ui::TDBGridEh(box);
    DBGridEh4->setObjectName(QStringLiteral("DBGridEh4"));
    DBGridEh4->setDataSource(&dmV->DataSource13);
    // The drug's name is fixed once the line exists, while KOL_VID_UP stays editable: it is the
    // quantity that BitBtn7Click checks for zero after saving.
    DBGridEh4->addColumn(QStringLiteral("NAME")).setReadOnly(true);
    // The footer adds up the quantities: lines of 2, 1 and 3 show 6. The footer row itself is
    // switched on by the row count that follows.
    DBGridEh4->addColumn(QStringLiteral("KOL_VID_UP")).setFooter(ui::FooterValue::Sum);
    DBGridEh4->setFooterRowCount(1);
    // Marking a column title leads to DBGridEh4SortMarkingChanged, which puts the grid's order
    // clause into the query of the lines.
    DBGridEh4->setTitleSortMarking(true);
    connect(DBGridEh4, &ui::TDBGridEh::sortMarkingChanged, this,
            ui::guarded([this] { DBGridEh4SortMarkingChanged(); }));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(DBGridEh4);
    return box;
}

QWidget* TForm17::buildBottomPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    BitBtn4 = ui::formButton(QStringLiteral("BitBtn4"), QStringLiteral("Удалить препарат"), panel);
    BitBtn1 = ui::formButton(QStringLiteral("BitBtn1"), QStringLiteral("Включить в список"), panel);
    // The order in this list, not the order of creation, places the buttons: including a drug
    // comes before deleting one. The first group is empty.
    panel->setLayout(ui::buttonRow({}, {BitBtn1, BitBtn4}));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, ui::guarded([this] { BitBtn4Click(); }));
    return panel;
}
