/*
 * Copies XML attributes into plain lists of name and value, where they can be looked up, changed
 * or removed without the parsed document. The lists are searched from the front and keep their
 * order. Numbers are turned into text independently of the locale, and new elements are placed by
 * the names of those that must precede them.
 */
#pragma once

// What the parts of the worksheet (reading, sizes, writing) share: the
// attribute lists a sheet keeps of its rows, columns and cells, numbers as
// the file writes them, and the place of an element in the sheet's order.

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace office::sheet {

// The view points into the list and is valid only until that attribute changes or the list does. A
// missing attribute and an empty one look the same.
inline std::string_view attribute(const std::vector<std::pair<std::string, std::string>>& attrs, std::string_view name)
{
    for (const auto& [key, value] : attrs)
        if (key == name)
            return value;
    return {};
}

// A changed attribute keeps its place; a new one goes to the end.
inline void setAttribute(std::vector<std::pair<std::string, std::string>>& attrs, std::string_view name,
                         std::string value)
{
    for (auto& [key, v] : attrs)
        if (key == name) {
            v = std::move(value);
            return;
        }
    attrs.emplace_back(std::string(name), std::move(value));
}

inline void removeAttribute(std::vector<std::pair<std::string, std::string>>& attrs, std::string_view name)
{
    std::erase_if(attrs, [&](const auto& a) { return a.first == name; });
}

inline std::vector<std::pair<std::string, std::string>> attributesExcept(pugi::xml_node node,
                                                                         std::initializer_list<const char*> skipped)
{
    std::vector<std::pair<std::string, std::string>> attrs;
    for (pugi::xml_attribute a : node.attributes()) {
        const bool skip =
            std::any_of(skipped.begin(), skipped.end(), [&](const char* s) { return std::strcmp(s, a.name()) == 0; });
        if (!skip)
            attrs.emplace_back(a.name(), a.value());
    }
    return attrs;
}

// Writes the shortest text that reads back as the same double, with a decimal point: 0.1 gives
// "0.1". The buffer has room for any double in this form.
inline void appendNumber(std::string& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

inline void appendInt(std::string& out, long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

inline std::string numberString(double value)
{
    std::string s;
    appendNumber(s, value);
    return s;
}

// Adds the element after the last child named in `before`, or first when there is none. With
// sheetViews and sheetFormatPr in the list, cols lands after sheetFormatPr and ahead of sheetData.
inline pugi::xml_node insertAfterLastOf(pugi::xml_node root, const char* name, const std::vector<const char*>& before)
{
    pugi::xml_node anchor;
    for (pugi::xml_node child : root.children())
        for (const char* b : before)
            if (std::strcmp(child.name(), b) == 0)
                anchor = child;
    return anchor ? root.insert_child_after(name, anchor) : root.prepend_child(name);
}

}  // namespace office::sheet
