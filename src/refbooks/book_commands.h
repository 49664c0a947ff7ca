#pragma once

#include "refbooks/universal_book.h"

#include <QString>
#include <cstdint>

namespace db {
class DataSource;
class Query;
}  // namespace db

// What the commands of the reference-book menu do: each sets the mode and
// the datasets of an editor, shows it modally and puts back what it
// changed for the next caller.
namespace refbooks {

// A simple book in the universal reference book.
void showBook(int16_t mode, const QString& caption, db::DataSource& source);

// A book of text templates: the grid shows the names only, the text of the
// current template stands in the memo panel beside it, the window is
// maximised. `second` names a second text when the templates have two.
void showTemplateBook(int16_t mode, const QString& caption, db::DataSource& source, const TemplateText& first,
                      const TemplateText& second = {});

// A two-level book (sections and their subsections) in the two-level editor.
struct TwoLevelBook {
    int16_t mode;
    QString title;
    db::DataSource& sections;
    db::DataSource& subsections;
    QString sectionsCaption = QStringLiteral("Раздел");
    QString subsectionsCaption = QStringLiteral("Подраздел");
};
void showTwoLevelBook(const TwoLevelBook& book);

// Which rows of one book belong to each group of another, in the group
// editor. `memberParam` is the members' parameter filled from the current
// group's `groupKey`.
struct GroupBook {
    int16_t mode;
    QString caption;
    db::DataSource& groups;
    db::DataSource& members;
    db::DataSource& candidates;
    QString memberParam;
    QString groupKey;
    bool closeAfterwards = false;  // close the three datasets when the editor is closed
};
void showGroupEditor(const GroupBook& book);

// The drug book with the release forms and their accounting groups.
void showDrugBook();

// The institution's requisites.
void showRequisites();

// Shows or hides a field of a dataset, open or not.
void setFieldVisible(db::Query& query, const QString& fieldName, bool visible);

}  // namespace refbooks
