#pragma once

#include <QString>

// The examination letter: examinations of the card written one after
// another into an RTF text, and the letter saved as a file and opened in
// the word processor. No command of the program writes one; the two steps
// are kept for documents to come.
namespace documents {

// The letter written so far: RTF control words and text, every character
// beyond ASCII escaped for the Windows-1251 code page the letter declares.
extern QString RtfText;

// Appends the current examination (dmV.IBQuery29) of the card's patient
// (dmV.IBQuery1): the name right-aligned in 8 points, the date centred and
// the text justified in 10 points, then the diagnoses with their
// additions, signs and complications, and the concomitant pathology.
void PRINT_OSMOTR();

// Writes the letter as "ZAREM" RTF into the private output folder under a
// name of its own, opens it, and starts the next letter empty.
void Zap_Word();

// A text as RTF: "\", "{" and "}" escaped, line breaks as " \par ", tabs
// as "\tab ", characters of Windows-1251 as "\'hh", others as "\uN?".
QString rtfEscaped(const QString& text);

}  // namespace documents
