#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class DataSource;
}

namespace reports {

// A book the chooser Form2 offers in place of the benefit kinds.
struct ChooserBook {
    int16_t menuMode;
    db::DataSource* source;  // of the book's dataset in the data module
    QString keyField;        // shown by "NAME"
};

// The chooser entry of a command that picks a row of another book: the
// chooser's first box is bound to the book, the book opened for the dialog
// and closed after it, the box bound back to the benefit kinds however the
// dialog ends, and `builder` runs with the chosen key when one was chosen.
void runChosenFromBook(const ChooserBook& book, const QString& prompt,
                       const std::function<void(const QString& key)>& builder);

}  // namespace reports
