#pragma once

#include "platform/office/package.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace office {

// The workbook's table of shared strings. Cells hold an index into it; a
// text written many times is stored once.
class SharedStrings {
public:
    // Reads "xl/sharedStrings.xml" of a template; formatted (rich) entries
    // are kept as they are.
    void load(const QByteArray& part, const QString& where);

    // The index of a plain text (UTF-8), added when new.
    uint32_t add(std::string_view text);
    // The same for a text as the program holds it; a report adds one for
    // most of its cells, converted in a buffer kept for the next one.
    uint32_t add(QStringView text);
    QString text(uint32_t index) const;
    size_t size() const { return items_.size(); }

    // The part's content, produced while the package is written.
    Package::PartStream stream() const;

private:
    struct Item {
        std::string value;  // the text, or the inner XML of a formatted entry
        bool rich = false;
    };
    std::deque<Item> items_;  // a deque never moves its items: the index keys point into them
    std::unordered_map<std::string_view, uint32_t> index_;
    std::string utf8_;  // the last text added as a QStringView, in UTF-8
};

}  // namespace office
