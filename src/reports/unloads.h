#pragma once

#include <QString>

// The unloads of patient data into workbooks.
namespace reports {

// "Выгрузка файлов для рассылки": for every institution some patient is
// attached to, asks whether to unload it (Yes, No, or Cancel to stop); on
// Yes writes its registered patients with their diagnoses into a workbook
// from "Файл для рассылки", saves it into `folder` under the institution's
// name and shows it. An institution without such patients gets no file.
void mailingUnload(const QString& folder);

// Where the mailing files go: the program's folder when it is writable,
// else the user's documents folder.
QString mailingFolder(const QString& programFolder);

// "<name>.xlsx" with each character a file name may not hold (the path
// separators among them) replaced by "_", so the file stays in its folder.
QString mailingFileName(const QString& institution);

// "Выгрузить вновь поступивших": the patients with a visit in a period,
// one row per visit, in a new empty workbook.
void newlyAdmitted();

}  // namespace reports
