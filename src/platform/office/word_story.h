#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

// The main text of a Word document as Word's Find sees it, and the
// replacement of a found text.
namespace office::word {

// The text of a story, flattened: run texts, a tab for <w:tab/>, a vertical
// tab for a line break, a carriage return at every paragraph end. Text
// boxes (and the fallback copies of drawings) are not part of it.
class StoryText {
public:
    struct Span {
        pugi::xml_node t;  // a <w:t> element
        size_t start;      // where its text begins in utf8(), in bytes
        size_t length;
    };

    explicit StoryText(pugi::xml_node story);
    const std::string& utf8() const { return utf8_; }
    QString text() const { return QString::fromStdString(utf8_); }
    const std::vector<Span>& spans() const { return spans_; }

    // The byte range of the first occurrence of `what` at or after byte
    // `from`, compared as Word's Find compares by default: case ignored
    // (Unicode case folding). Only run texts are searched: a `what` with
    // tabs or line breaks is not found.
    std::optional<std::pair<size_t, size_t>> find(const QString& what, size_t from = 0) const;

private:
    void walk(pugi::xml_node node);

    std::string utf8_;
    std::vector<Span> spans_;
};

// Replaces the first occurrence of `what` in the story (case ignored, as
// Word's Find by default; a placeholder never spans paragraphs, so they are
// searched one by one, in order) by `with`: the value takes the formatting of the
// placeholder's first character, each line break of the value ("\r\n",
// "\r" or "\n") starts a new paragraph with the placeholder paragraph's
// properties, an empty value removes the placeholder. Returns whether it
// was found.
bool replaceFirst(pugi::xml_node story, const QString& what, const QString& with);

// Replaces every occurrence of `what` in the story as replaceFirst replaces
// the first, as Word's Replace All does: the search goes on after each
// replaced text, so a value that holds `what` is not replaced again.
// Returns how many were replaced.
int replaceAll(pugi::xml_node story, const QString& what, const QString& with);

// Inserts, after `after` inside `run` (or first in the run when `after` is
// null), the elements that carry `line`: texts, <w:tab/> for tabs, <w:br/>
// for vertical tabs; characters XML cannot carry are dropped. Returns the
// last element added, or `after` when the line is empty.
pugi::xml_node insertLine(pugi::xml_node run, pugi::xml_node after, const QString& line);

// The lines of a value, split at "\r\n", "\r" and "\n".
QStringList valueLines(const QString& value);

// A new paragraph like `model` (its properties without a section break)
// holding one run with properties `runProperties` and the text `line`.
pugi::xml_node insertParagraphBefore(pugi::xml_node before, pugi::xml_node parent, pugi::xml_node model,
                                     pugi::xml_node runProperties, const QString& line);

}  // namespace office::word
