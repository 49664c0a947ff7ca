// The print commands on the card's visit, examination and vaccination
// pages: each picks the dataset and the template and hands them to the
// document's builder.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "documents/card_documents.h"
#include "documents/certificates.h"
#include "documents/epicrises.h"
#include "documents/epid_cards.h"
#include "documents/examination_documents.h"
#include "documents/medical_cards.h"
#include "platform/ui/error_display.h"
#include "register/print_button.h"
#include "reports/vaccination_list.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString templatePath(const QString& name)
{
    return QDir::currentPath() + QLatin1Char('/') + name;
}

// The documents of the visit page's "Печать", in menu order.
struct VisitDocument {
    const char* item;
    const char* caption;
    const char* templateName;
    void (*build)(const QString&, db::Query&);
    bool ofPatient;  // the patient row rather than the current visit
};

const VisitDocument kVisitDocuments[] = {
    {"MenuItem2", "Эпикриз", "Эпикриз.dotx", documents::TO_WORD_Epikriz, false},
    {"MenuItem3", "Справка-консультация", "Справка.dotx", documents::TO_WORD_SprKons, false},
    {"MenuItem4", "Талон", "Талон.dotx", documents::TO_WORD_Talon, false},
    {"MenuItem5", "Стат.карта выбывшего", "СтатКарта.dotx", documents::TO_WORD_STAT, false},
    {"N26", "Выписка", "ЭпикризО.dotx", documents::TO_WORD_EpikrizO, false},
    {"MenuItem6", "Мед. карта", "МедКарта.dotx", documents::TO_WORD_MEDKarta, false},
    {"MenuItem7", "Температурный лист", "Температурный_лист.xltx", documents::TO_Excel_TempList, true},
    {"MenuItem8", "Трансфузионный лист", "Трансфузии.xltx", documents::TO_Excel_Transfuz, true},
};

}  // namespace

// The visit's documents print what the card holds in memory, saved or not.
void TForm7::buildVisitPrintMenu()
{
    const patients::PrintButton print =
        patients::printButton(QStringLiteral("RxSpeedButton3"), QStringLiteral("PopupMenu3"), TabSheet14);
    RxSpeedButton3 = print.button;
    PopupMenu3 = print.menu;
    for (const VisitDocument& document : kVisitDocuments) {
        QAction* item = PopupMenu3->addAction(QString::fromUtf8(document.caption));
        item->setObjectName(QLatin1String(document.item));
        connect(item, &QAction::triggered, this, ui::guarded([&document] {
                    document.build(templatePath(QString::fromUtf8(document.templateName)),
                                   document.ofPatient ? dmV->IBQuery1 : dmV->IBQuery43);
                }));
    }
    static_cast<QVBoxLayout*>(TabSheet14->layout())->addWidget(RxSpeedButton3, 0, Qt::AlignLeft);
}

// What the examination row holds in memory is printed, saved or not.
void TForm7::BitBtn18Click()
{
    db::Query& exams = dmV->IBQuery29;
    if (!exams.active() || exams.isEmpty())
        return;
    documents::TO_WORD_Osmotr(templatePath(QStringLiteral("Осмотр.dotx")), exams);
}

void TForm7::Button6Click()
{
    Button5Click();
    reports::Vakcina(dmV->IBQuery1.fieldByName(QStringLiteral("NOM")).asString());
}

void TForm7::BitBtn47Click()
{
    Button5Click();
    documents::TO_WORD_KartaEpid(templatePath(QStringLiteral("Карта_проф_прививок.dotx")), dmV->IBQuery1);
}
