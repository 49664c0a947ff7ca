/*
 * Lets the user pick an entry from a book chosen by MenuMode and hands the keys back through
 * shared variables. FormShow opens the books the mode needs and decides which boxes show;
 * BitBtn1Click then reads that visibility, not the mode, to know which box answers. Results are
 * written before the dialog ends, so a caller finds them ready afterwards. The constructor takes
 * the addresses of data sources inside dmV, so the data module must exist before this form.
 */
#include "dialogs/chooser_dialog.h"

#include "data/data_module.h"
#include "platform/ui/form_buttons.h"
#include "settings/shared_settings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TForm2* Form2 = nullptr;

namespace {

// Modes whose first box is the contingent; the last of them adds a disease.
constexpr int kContingentModes[] = {77, 96, 108, 109, 113, 114, 115, 117, 118, 120, 121, 122};
// Must also stand in kContingentModes, because FormShow tests for it only inside the contingent
// branch.
constexpr int kContingentAndDiseaseMode = 122;
constexpr int kDiseaseMode = 107;

bool isContingentMode(int mode)
{
    return std::find(std::begin(kContingentModes), std::end(kContingentModes), mode) != std::end(kContingentModes);
}

ui::TRxDBLookupCombo* lookupBox(const QString& name, db::DataSource* source, const QString& keyField, QWidget* parent)
{
    auto* box = new ui::TRxDBLookupCombo(parent);
    box->setObjectName(name);
    box->setListSource(source);
    box->setKeyField(keyField);
    box->setListField(QStringLiteral("NAME"));
    box->setDropDownRows(6);
    return box;
}

// The key of the box's choice as text, "0" when nothing is chosen.
QString chosenKey(const ui::TRxDBLookupCombo& box)
{
    // An empty display text counts as no choice, whatever key the box may hold.
    return box.displayText().isEmpty() ? QStringLiteral("0") : box.keyValue().toString();
}

}  // namespace

TForm2::TForm2(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Выбор"));

    Label2 = new QLabel(QStringLiteral("Льгота (для рецепта)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    RxDBLookupCombo2 =
        lookupBox(QStringLiteral("RxDBLookupCombo2"), &dmV->DataSource4, QStringLiteral("N_KATLGOT"), this);
    RxDBLookupCombo1 = lookupBox(QStringLiteral("RxDBLookupCombo1"), &dmV->DataSource103, QStringLiteral("N_KU"), this);
    Label1 = new QLabel(QStringLiteral("Заболевание"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    RxDBLookupCombo3 =
        lookupBox(QStringLiteral("RxDBLookupCombo3"), &dmV->DataSource107, QStringLiteral("N_ZAB"), this);

    const ui::DialogButtons buttons = ui::addDialogButtons(*this, QStringLiteral("Выход"));
    connect(buttons.ok, &QPushButton::clicked, this, &TForm2::BitBtn1Click);

    // The two first boxes share one place; at most one of them shows.
    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(RxDBLookupCombo2, 1, 0);
    grid->addWidget(RxDBLookupCombo1, 1, 0);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(RxDBLookupCombo3, 3, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons.box);
    resize(420, 200);
}

// Starts from hidden boxes, since an earlier show may have used another mode. Mode 77 shows the
// contingent alone, 122 adds the disease box, 107 puts diseases in the first box, and a mode
// matching none of the constants gets the benefit categories.
void TForm2::FormShow()
{
    RxDBLookupCombo2->hide();
    RxDBLookupCombo3->hide();
    Label1->hide();
    if (isContingentMode(MenuMode)) {
        dmV->IBQuery103.reopen();
        bindFirstBox(&dmV->DataSource103, QStringLiteral("N_KU"));
        if (MenuMode == kContingentAndDiseaseMode) {
            dmV->IBQuery107.reopen();
            Label1->show();
            RxDBLookupCombo3->show();
        }
    } else if (MenuMode == kDiseaseMode) {
        dmV->IBQuery107.reopen();
        bindFirstBox(&dmV->DataSource107, QStringLiteral("N_ZAB"));
    } else {
        dmV->IBQuery4.reopen();
        RxDBLookupCombo1->hide();
        RxDBLookupCombo2->show();
    }
}

// One box serves two books, so list and key field are switched together: N_KU for contingents,
// N_ZAB for diseases.
void TForm2::bindFirstBox(db::DataSource* source, const QString& keyField)
{
    RxDBLookupCombo1->setListSource(source);
    RxDBLookupCombo1->setKeyField(keyField);
    RxDBLookupCombo1->show();
}

void TForm2::BitBtn1Click()
{
    // isHidden reports the box's own hide call, whatever the state of its parent window.
    const ui::TRxDBLookupCombo& first = RxDBLookupCombo2->isHidden() ? *RxDBLookupCombo1 : *RxDBLookupCombo2;
    ChooserResult = chosenKey(first);
    ChooserText = first.displayText();
    // Outside mode 122 the third box is hidden and ChooserResult2 keeps its earlier value.
    if (!RxDBLookupCombo3->isHidden())
        ChooserResult2 = chosenKey(*RxDBLookupCombo3);
    accept();
}

// Esc, "Выход" and the window's close box: nothing was chosen.
void TForm2::reject()
{
    // Only the key is reset, so a caller has to look for "0" here and not for an empty
    // ChooserText.
    ChooserResult = QStringLiteral("0");
    QDialog::reject();
}

// However the dialog closes, its books close.
void TForm2::FormClose()
{
    dmV->IBQuery4.close();
    dmV->IBQuery103.close();
    dmV->IBQuery107.close();
}
