#pragma once

#include <QString>
#include <cstdint>

namespace db {
class DataSource;
}

namespace patients {

// Shows the universal reference book in a pick mode with its own "Запомнить"
// and "Отменить" off, so that the ticks given there are never stored in the
// book; they are on again afterwards, whatever happened while it was shown.
void pickFromBook(int16_t mode, const QString& caption, db::DataSource& book);

}  // namespace patients
