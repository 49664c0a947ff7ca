#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace ui {
class TDBGridEh;
}

namespace icd {

// One search of the ICD-10 list: the condition and ordering lines of the
// list's query and the values of its parameters, in the order of `names`.
struct Search {
    QString where;
    QString orderBy;
    QStringList names;
    QStringList values;
};

// The name search for a text as typed: names that start with the text (in
// upper case, as typed, capitalised) or contain its first word (as typed,
// upper, lower) or the capitalised text; with a second word, the name must
// also contain that word (as typed, upper or lower). Empty when the text is
// blank.
Search nameSearch(const QString& text);
// The code search: codes that start with the text exactly as typed.
Search codeSearch(const QString& text);

}  // namespace icd

// The ICD-10 picker: the user searches the list by name or by code, ticks
// rows with a double click and, when the picker closes, the ticked rows
// become new rows of SprQuery6 (when InsertPicked is 1), which is then
// saved. The picker frees itself when closed.
class TForm35 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm35(QWidget* parent = nullptr);

    // The picker's list of DIAG7 rows; its ticks stay in its cache and are
    // never stored.
    db::Query IBQuery1;
    db::DataSource DataSource1;

    // All owned by the form.
    QPushButton* BitBtn1;  // "Поиск по наименованию"
    QPushButton* BitBtn3;  // "Поиск по коду"
    QLineEdit* Edit1;      // the name text, hidden until BitBtn1
    QLineEdit* Edit2;      // the code text, hidden until BitBtn3
    ui::TDBGridEh* DBGridEh1;

    void FormActivate() override;
    void BitBtn1Click();
    void BitBtn3Click();
    void Edit1Change();
    void Edit2Change();
    void Edit1Exit();
    void Edit2Exit();
    void DBGridEh1DblClick();
    void FormClose() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runSearch(const icd::Search& search);
    void showSearchBox(QLineEdit* shown, QLineEdit* hidden);
    void storeTicked();
    void insertTicked();
    void closeList();
};

extern TForm35* Form35;
