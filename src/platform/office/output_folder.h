#pragma once

#include <QString>
#include <functional>

// Where shown documents are written, and how they are opened. A shown
// document holds health data: it goes into a folder only its user can enter
// (mode 0700) as a file only its user can read (0600), under a name of its
// own, and is never deleted by the program.
namespace office {

// The folder, created when missing: by default "reg/documents" in the
// user's cache folder.
QString outputFolder();
// Tests point the layer at a folder of their own; an empty path restores
// the default.
void setOutputFolder(const QString& folder);

// "<folder>/<base> <date time>.<extension>", with " (2)", " (3)" ... when
// that name is taken.
QString uniqueOutputPath(const QString& baseName, const QString& extension);

// Writes a file through `write` to a unique path, restricts it to its user
// and opens it; returns the path.
QString saveAndOpen(const QString& baseName, const QString& extension,
                    const std::function<void(const QString& path)>& write);

// Opens a written file for the user. The default opener starts LibreOffice
// ("soffice -n FILE": a new untitled document made from the file, which the
// user saves under a name of their own) when it is installed, else the
// desktop's application for the file type (through xdg-open). Tests put a
// recorder in its place; an empty function restores the default. Returns
// the previous one.
using Opener = std::function<void(const QString& path)>;
Opener setOpener(Opener opener);
void openFile(const QString& path);
// Opens a file saved under a name of its own for the user to work on that
// very file (LibreOffice opens it as it is, not as a new document); through
// the same opener as openFile.
void openSavedFile(const QString& path);

}  // namespace office
