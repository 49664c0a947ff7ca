#pragma once

#include "platform/office/package.h"

#include <QString>
#include <memory>
#include <pugixml.hpp>

namespace office {

// A word-processing document in memory: its main text as XML, and every
// other part of the file it came from, carried through unchanged.
class WordDocument {
public:
    // A new document made from a template (.dotx, or a document .docx); it
    // is a document itself, not a template. Missing, unreadable or corrupt
    // files are an OfficeError that names the file.
    static std::unique_ptr<WordDocument> fromTemplate(const QString& path);

    WordDocument(const WordDocument&) = delete;
    WordDocument& operator=(const WordDocument&) = delete;

    // The replacement of the first occurrence of a placeholder in the main
    // text (see word::replaceFirst); headers, footers and text boxes are not
    // searched. Returns whether the placeholder was found.
    bool replaceFirst(const QString& placeholder, const QString& value);

    // Every occurrence of a placeholder in the text boxes of the main text
    // (both copies Word keeps of a drawn box), replaced as replaceFirst
    // replaces one. Returns how many were replaced.
    int replaceInTextBoxes(const QString& placeholder, const QString& value);

    // Typing at the end of the main text (the document's selection when it
    // is being written from scratch), in the size set for typing (points;
    // 0 keeps the paragraph's own), and turning the whole text into a table
    // (word_table_text.h).
    void setTypingSize(double points) { typingSize_ = points; }
    double typingSize() const { return typingSize_; }
    void typeText(const QString& text);
    pugi::xml_node convertToTable();

    // A top-level table of the main text, counted from 1; an OfficeError
    // when there is none.
    pugi::xml_node table(int index) const;

    // The main text: paragraphs (table cells' too) separated by "\n".
    QString text() const;

    // Hides the spelling and grammar marks of the document when Word opens it.
    void hideProofingMarks(bool spelling, bool grammar);

    // A selection as character positions of the main text.
    void select(int start, int end);
    int selectionStart() const { return selectionStart_; }
    int selectionEnd() const { return selectionEnd_; }

    // The template's file name without folder and extension ("Осмотр").
    QString baseName() const { return baseName_; }
    // Writes the document as a .docx file, replacing a file of that name.
    void save(const QString& path);

private:
    explicit WordDocument(Package package);
    pugi::xml_node body() const;

    Package package_;
    QString mainPart_;
    pugi::xml_document dom_;
    QString baseName_;
    int selectionStart_ = 0;
    int selectionEnd_ = 0;
    double typingSize_ = 0;
};

}  // namespace office
