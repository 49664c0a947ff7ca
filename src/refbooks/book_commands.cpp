/*
 * Shows the reference-book editors modally. The book and group commands put the mode, datasets and
 * data sources into shared globals such as SprQuery3 before ui::showModal, because the forms work
 * from them while shown; the group editor reads them as it activates. showModal returns when the
 * form closes, so code after it is clean-up: captions put back, datasets closed.
 */
#include "refbooks/book_commands.h"

#include "data/data_module.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/modal.h"
#include "refbooks/book_saving.h"
#include "refbooks/drug_book.h"
#include "refbooks/group_editor.h"
#include "refbooks/requisites_dialog.h"
#include "refbooks/two_level_book.h"
#include "settings/shared_settings.h"

#include <QGroupBox>
#include <QLabel>

namespace refbooks {

void setFieldVisible(db::Query& query, const QString& fieldName, bool visible)
{
    // The setting reaches a field made at the next opening; a field that
    // exists already is changed directly.
    query.fieldSettings(fieldName).visible = visible;
    if (db::Field* field = query.findField(fieldName))
        field->visible = visible;
}

void showBook(int16_t mode, const QString& caption, db::DataSource& source)
{
    MenuMode = mode;
    un_spr->setWindowTitle(caption);
    SprQuery2 = source.dataSet();
    SprSource2 = &source;
    un_spr->DBGridEh1->setDataSource(&source);
    un_spr->DBNavigator1->setDataSource(&source);
    ui::showModal(*un_spr);
}

void showTemplateBook(int16_t mode, const QString& caption, db::DataSource& source, const TemplateText& first,
                      const TemplateText& second)
{
    db::Query& book = *source.dataSet();
    setFieldVisible(book, QStringLiteral("VIB"), false);
    un_spr->showTemplatePanel(&source, first, second);
    un_spr->setWindowState(Qt::WindowMaximized);
    // Blocks until the book is closed. The lines below then return the shared window and the VIB
    // field to their usual state for the next caller.
    showBook(mode, caption, source);
    un_spr->setWindowState(Qt::WindowNoState);
    setFieldVisible(book, QStringLiteral("VIB"), true);
    un_spr->hideTemplatePanel();
}

void showTwoLevelBook(const TwoLevelBook& book)
{
    MenuMode = book.mode;
    SprQuery3 = book.sections.dataSet();
    SprSource3 = &book.sections;
    SprQuery4 = book.subsections.dataSet();
    SprSource4 = &book.subsections;
    Form8->DBGridEh1->setDataSource(&book.sections);
    Form8->DBGridEh2->setDataSource(&book.subsections);
    Form8->Label1->setText(book.title);
    // The form outlives this call, so its present captions are kept here and put back after the
    // showing; otherwise the next book would inherit this one's.
    const QString sectionsCaption = Form8->GroupBox1->title();
    const QString subsectionsCaption = Form8->GroupBox2->title();
    Form8->GroupBox1->setTitle(book.sectionsCaption);
    Form8->GroupBox2->setTitle(book.subsectionsCaption);
    ui::showModal(*Form8);
    Form8->GroupBox1->setTitle(sectionsCaption);
    Form8->GroupBox2->setTitle(subsectionsCaption);
    book.subsections.dataSet()->close();
    book.sections.dataSet()->close();
}

void showGroupEditor(const GroupBook& book)
{
    TForm12& editor = ui::ensureCreated(Form12);
    MenuMode = book.mode;
    db::Query& groups = *book.groups.dataSet();
    db::Query& members = *book.members.dataSet();
    // The groups are opened before the members, whose parameter comes from the current group: if
    // that row's groupKey holds 7, the members are opened with memberParam set to 7.
    groups.reopen();
    book.candidates.dataSet()->reopen();
    members.reopen(book.memberParam, groups.fieldByName(book.groupKey).value());
    SprQuery3 = &groups;
    SprSource3 = &book.groups;
    SprQuery4 = &members;
    SprSource4 = &book.members;
    SprSource5 = &book.candidates;
    editor.setWindowTitle(book.caption);
    ui::showModal(editor);
    // From here on the code touches the datasets and not the editor, which frees itself on
    // closing.
    if (book.closeAfterwards) {
        groups.close();
        members.close();
        book.candidates.dataSet()->close();
    }
}

void showDrugBook()
{
    TLec& drugs = ui::ensureCreated(Lec);
    dmV->IBQuery10.reopen();
    ui::showModal(drugs);
    // The dependent datasets are closed before the drugs in IBQuery10. IBQuery6, which the form
    // opens on demand for group names, stays open until this loop.
    for (db::Query* book :
         {&dmV->IBQuery15, &dmV->IBQuery26, &dmV->IBQuery28, &dmV->IBQuery6, &dmV->IBQuery9, &dmV->IBQuery10})
        book->close();
}

void showRequisites()
{
    ui::showModal(ui::ensureCreated(Form20));
}

}  // namespace refbooks
