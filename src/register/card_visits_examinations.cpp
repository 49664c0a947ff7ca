// The examinations page of the tab "Обращения": the examination dates, the
// date and text of the current examination, a new examination that goes on
// from the latest one, and the text taken from a template.

#include "register/patient_card.h"

#include "data/data_module.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/error_display.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/message_box.h"
#include "refbooks/book_commands.h"
#include "refbooks/universal_book.h"
#include "register/book_pick.h"
#include "register/bound_control.h"
#include "register/card_list_rows.h"
#include "settings/shared_settings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// An empty date is earlier than any date.
bool earlier(const QDate& date, const QDate& than)
{
    // An empty date is earlier than 5 May, but two empty dates or two equal ones give false, which
    // lets the later listed row win in latestText.
    return than.isValid() && (date.isNull() || date < than);
}

// The text of the latest examination by date (of one date, the last
// listed); empty without examinations.
QString latestText(db::Query& exams)
{
    QString text;
    QDate latest;
    bool found = false;
    // With rows dated 3 May, 7 May, 7 May and one undated, the text of the second 7 May row
    // remains: each of the first three replaces the one before, and the undated row is skipped.
    // The loop leaves the dataset past its last row, so the caller must not count on the current
    // row.
    for (exams.first(); !exams.eof(); exams.next()) {
        const QDate date = exams.fieldByName(QStringLiteral("DAT_OSM")).asDate();
        if (found && earlier(date, latest))
            continue;
        found = true;
        latest = date;
        text = exams.fieldByName(QStringLiteral("TEXT")).asString();
    }
    return text;
}

}  // namespace

void TForm7::buildExaminations()
{
    TdmV& m = *dmV;
    auto* dates = new QGroupBox(QStringLiteral("Дата осмотра"), TabSheet15);
    dates->setObjectName(QStringLiteral("ExamDatesGroup"));
    DBGridEhExams = new ui::TDBGridEh(dates);
    DBGridEhExams->setObjectName(QStringLiteral("DBGridEhExams"));
    DBGridEhExams->setDataSource(&m.DataSource29);
    DBGridEhExams->addColumn(QStringLiteral("DAT_OSM")).setWidth(patients::kDateColumnWidth);
    DBGridEhExams->setReadOnly(true);
    dates->setMaximumWidth(patients::kDatesListWidth);
    (new QVBoxLayout(dates))->addWidget(DBGridEhExams);

    auto* panel2 = new QWidget(TabSheet15);
    // The role rules look up this name, "ExamDatesGroup" and "ExamTextGroup"; a renamed container
    // would be passed over and stay enabled. The date box stands apart from the list of dates so
    // that a role can lock editing and still browse the examinations.
    panel2->setObjectName(QStringLiteral("Panel2"));
    DBDateEdit_DAT_OSM = patients::boundControl<ui::TDBDateEdit>(QStringLiteral("DBDateEdit_DAT_OSM"), m.DataSource29,
                                                                 QStringLiteral("DAT_OSM"), panel2);
    auto* dateRow = new QHBoxLayout(panel2);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(new QLabel(QStringLiteral("Дата осмотра"), panel2));
    dateRow->addWidget(DBDateEdit_DAT_OSM);
    dateRow->addStretch();

    auto* text = new QGroupBox(QStringLiteral("Текст осмотра"), TabSheet15);
    text->setObjectName(QStringLiteral("ExamTextGroup"));
    DBMemo_TEXT = patients::boundControl<ui::TDBMemo>(QStringLiteral("DBMemo_TEXT"), m.DataSource29,
                                                      QStringLiteral("TEXT"), text);
    (new QVBoxLayout(text))->addWidget(DBMemo_TEXT);

    BitBtn17 = ui::formButton(QStringLiteral("BitBtn17"), QStringLiteral("Копировать из шаблона"), TabSheet15);
    BitBtn18 = ui::formButton(QStringLiteral("BitBtn18"), QStringLiteral("Печать осмотра"), TabSheet15);
    BitBtn27 = ui::formButton(QStringLiteral("BitBtn27"), QStringLiteral("Добавить запись"), TabSheet15);
    BitBtn28 = ui::formButton(QStringLiteral("BitBtn28"), QStringLiteral("Удалить запись"), TabSheet15);
    auto* editor = new QVBoxLayout;
    editor->addWidget(panel2);
    editor->addWidget(text, 1);
    editor->addLayout(ui::buttonRow({BitBtn17, BitBtn18}, {BitBtn27, BitBtn28}));
    auto* page = new QHBoxLayout(TabSheet15);
    page->addWidget(dates);
    page->addLayout(editor, 1);

    connect(BitBtn17, &QPushButton::clicked, this, ui::guarded([this] { BitBtn17Click(); }));
    connect(BitBtn18, &QPushButton::clicked, this, ui::guarded([this] { BitBtn18Click(); }));
    connect(BitBtn27, &QPushButton::clicked, this, ui::guarded([this] { BitBtn27Click(); }));
    connect(BitBtn28, &QPushButton::clicked, this, ui::guarded([this] { BitBtn28Click(); }));
}

void TForm7::TabSheet15Show()
{
    // No warning here, since the user only changed the page; the count is still corrected if it no
    // longer fits the dates.
    countSickLeaveDays(false);
}

// The doctor goes on from the latest examination and dates the new one.
void TForm7::BitBtn27Click()
{
    db::Query& exams = dmV->IBQuery29;
    // Must come before the append: the search walks through the rows, and afterwards the new empty
    // row would be among them.
    const QString text = latestText(exams);
    exams.append();
    if (!text.isEmpty())
        exams.fieldByName(QStringLiteral("TEXT")).setAsString(text);
    exams.applyUpdates();
    // No date is filled in by this command, so the cursor goes where the user has to enter it.
    DBDateEdit_DAT_OSM->setFocus();
}

void TForm7::BitBtn28Click()
{
    patients::deleteListRow(dmV->IBQuery29);
}

// The card is saved before the template is picked and after it replaced
// the text.
void TForm7::BitBtn17Click()
{
    MenuMode = 17;
    // An error in this save leaves the method, so the book does not open over changes that could
    // not be stored.
    Button5Click();
    db::Query& exams = dmV->IBQuery29;
    if (!exams.active() || exams.isEmpty()) {
        ui::messageBox(QStringLiteral("Добавьте запись."), ui::MsgKind::Information, ui::mbOK, this);
        return;
    }
    // This result is shared with the card's other picks; without clearing it, closing the book
    // with nothing picked could copy the text of an earlier pick into the examination.
    SprResult.clear();
    {
        // "Корректировать шаблон" may have changed the book's look.
        const auto restore = qScopeGuard([] {
            // Runs when the inner block ends, even by an exception, so the next user of the shared
            // book window finds it in its usual state.
            un_spr->setWindowState(Qt::WindowNoState);
            refbooks::setFieldVisible(dmV->IBQuery25, QStringLiteral("VIB"), true);
            un_spr->hideTemplatePanel();
        });
        patients::pickFromBook(17, QStringLiteral("Шаблоны осмотров"), dmV->DataSource25);
    }
    // Picking nothing keeps the examination's text, unlike the treatment schemes, where ticking
    // none empties the field. A picked template replaces the whole text and is not added to it.
    if (!SprResult.isEmpty()) {
        exams.edit();
        exams.fieldByName(QStringLiteral("TEXT")).setAsString(SprResult);
        exams.applyUpdates();
    }
    Button5Click();
}
