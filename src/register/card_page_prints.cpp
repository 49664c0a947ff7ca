// The print buttons on the card's examination, vaccination and
// epidemiological pages: each picks the dataset and the template and hands
// them to the document's builder.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "documents/epid_cards.h"
#include "documents/examination_documents.h"
#include "register/card_print_menus.h"
#include "reports/vaccination_list.h"

// What the examination row holds in memory is printed, saved or not.
void TForm7::BitBtn18Click()
{
    db::Query& exams = dmV->IBQuery29;
    if (!exams.active() || exams.isEmpty())
        return;
    documents::TO_WORD_Osmotr(patients::templatePath(QStringLiteral("Осмотр.dotx")), exams);
}

void TForm7::Button6Click()
{
    Button5Click();
    reports::Vakcina(dmV->IBQuery1.fieldByName(QStringLiteral("NOM")).asString());
}

void TForm7::BitBtn47Click()
{
    Button5Click();
    documents::TO_WORD_KartaEpid(patients::templatePath(QStringLiteral("Карта_проф_прививок.dotx")), dmV->IBQuery1);
}

void TForm7::BitBtn1Click()
{
    Button5Click();
    documents::TO_WORD_KartaEpid(patients::templatePath(QStringLiteral("Карта эпидрасследования.dotx")), dmV->IBQuery1);
}
