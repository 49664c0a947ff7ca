#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace db {
class Statement;
}

// The lists and look-ups the documents read, run on the data module's
// statement dmV.IBSQL1 with every value bound as a parameter.
namespace documents {

// A parameter of a document query: its name and its value.
using Binding = std::pair<const char*, QVariant>;

// Runs `sql` and calls `row` for every row it returns, in order; the
// statement is closed afterwards, also after an error.
void forEachRow(const QString& sql, const std::vector<Binding>& bindings,
                const std::function<void(db::Statement& row)>& row);

// The first column of the first row as text; empty when there is no row.
QString firstValue(const QString& sql, const std::vector<Binding>& bindings);

// The text of a column of the current row, as the documents print values:
// dates dd.MM.yyyy, numbers in plain decimal form ("2", "2,5").
QString columnText(db::Statement& row, const char* column);

}  // namespace documents
