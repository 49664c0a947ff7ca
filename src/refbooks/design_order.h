#pragma once

#include <QPointer>
#include <QString>

namespace db {
class Query;
}

namespace ui {
class TDBGridEh;
}

namespace refbooks {

// The order a user asks for with a grid's title markers lasts for one
// showing of a book: the dataset's design ordering line is remembered when
// the book is shown and put back when it closes, so that other windows
// that share the dataset keep the order they rely on.
class DesignOrder {
public:
    void remember(db::Query& query);
    // Orders the remembered dataset as the grid's markers say (reopening it).
    void apply(const ui::TDBGridEh& grid);
    // Puts the design line back (reopening the dataset only if it is open)
    // and forgets the dataset.
    void restore();

private:
    QPointer<db::Query> query_;
    QString designLine_;
};

}  // namespace refbooks
