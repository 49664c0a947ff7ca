/*
 * Collects the admission details in a form and passes them, together with the card's patient
 * dataset, to the Word printing function. FormShow empties the boxes and centres the form; the
 * button then gathers the texts through entries() and prints. Nothing is stored in the form
 * besides the widgets' own contents, so each press prints what the boxes hold at that moment.
 */
#include "documents/admission_card_dialog.h"

#include "data/data_module.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"

#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TForm9* Form9 = nullptr;

namespace {

// Hours and minutes, the ":" kept in the text.
const ui::EditMask kTimeMask(QStringLiteral("!90:00;1;_"));

QPlainTextEdit* memo(const char* name, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

}  // namespace

TForm9::TForm9(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Печать Мед.карты"));

    DateEdit1 = new ui::TDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setInputMask(kTimeMask.qtInputMask());
    MaskEdit1->setMaxLength(5);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Memo1 = memo("Memo1", this);
    Memo2 = memo("Memo2", this);
    BitBtn48 = ui::formButton(QStringLiteral("BitBtn48"), QStringLiteral("Печать мед.карты"), this);
    connect(BitBtn48, &QPushButton::clicked, this, ui::guarded([this] { BitBtn48Click(); }));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Дата госпитализации"), DateEdit1);
    fields->addRow(QStringLiteral("Время госпитализации"), MaskEdit1);
    fields->addRow(QStringLiteral("Отделение"), Edit1);
    fields->addRow(QStringLiteral("Диагноз при направлении"), Memo1);
    fields->addRow(QStringLiteral("Диагноз при госпитализации"), Memo2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::buttonRow({}, {BitBtn48}));
}

void TForm9::FormShow()
{
    DateEdit1->clear();
    MaskEdit1->clear();
    Edit1->clear();
    Memo1->clear();
    Memo2->clear();
    // Subtracting the form's own centre turns the screen's centre into a top left corner: an
    // available area of 1920 by 1040 and a form of 600 by 400 give (959, 519) - (299, 199) = (660,
    // 320).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm9::BitBtn48Click()
{
    // The template is looked up in the process's current directory, which need not be the
    // program's own folder.
    documents::TO_WORD_MEDKartaREG(QDir::currentPath() + QStringLiteral("/МедКарта1.dotx"), dmV->IBQuery1, entries());
}

documents::AdmissionEntries TForm9::entries() const
{
    // displayText() keeps the mask's blanks in unfilled positions, while text() drops them, so
    // storedValue() gets the time with every position in place.
    return {DateEdit1->text(), kTimeMask.storedValue(MaskEdit1->displayText()), Edit1->text(),
            Memo1->toPlainText(), Memo2->toPlainText()};
}
