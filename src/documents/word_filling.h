#pragma once

#include <QString>
#include <vector>

// How every Word document of the card is produced: the template opened as
// a new document in a new Word instance (WordApp), its placeholders
// replaced one after the other, and the document shown to the user unsaved.
namespace documents {

// A placeholder of a template ("#ФИО&") and its value.
struct Placeholder {
    QString name;
    QString value;
};

// A new Word instance in WordApp, spelling and grammar checked no more as
// one types, and a new document from the template.
void openWordTemplate(const QString& templatePath);

// Each placeholder in turn: its first occurrence in the main text is
// replaced by its value. Every search starts again from the whole text, so
// a value holding a later placeholder gets that one's value too; a
// placeholder listed twice replaces two occurrences.
void fill(const std::vector<Placeholder>& placeholders);

// The selection put at character position 1, and the document shown.
void showWordDocument();

}  // namespace documents
