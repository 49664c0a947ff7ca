#pragma once

#include <QString>

namespace office {
class WordApplication;
}

// A table document written from scratch: lines typed into an empty
// document, then turned into a bordered table. No command of the program
// writes one; the two steps are kept for documents to come.
namespace documents {

// The Word instance of the table document.
extern office::WordApplication WordApplication1;

// A new Word instance in WordApplication1 with a new document from the
// empty template "Normal" of the program's folder, and `text` typed into
// it in 14 points: cells separated by tabs, rows by CR.
void _Start_Word(const QString& text);

// `text` typed after it; then the whole text becomes a table, its first
// column 30 points wide and the others 75, every border a single line, and
// the document is shown.
void _End_Word(const QString& text);

}  // namespace documents
