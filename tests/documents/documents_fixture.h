#pragma once

#include "support/register/clinical_fixture.h"

#include "platform/office/word_document.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// The card of Иванов Иван Иванович (NOM 1) with every field the documents
// print, two diagnoses with signs, additions and a complication, two
// visits, examinations on three days, laboratory results of two methods,
// additional investigations, two consilia, a vaccination and a
// recommendation sheet, opened in the card's datasets as the card opens
// them. Documents are written into a folder of the test and recorded
// instead of being opened.
class DocumentsTest : public ClinicalTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The card's datasets of patient 1, with the reference books its
    // lookups show.
    void openCard();

    // Runs a print and reads back the one document it showed.
    std::unique_ptr<office::WordDocument> print(const std::function<void()>& command);
    // A template of the program folder, where the program finds them.
    static QString templatePath(const QString& fileName);

    // The patient row with a field changed, unsaved, as the user leaves it.
    void setPatient(const char* field, const QVariant& value);

    // A cell of a table of the document, addressed as Rows(row).Cells(cell),
    // and the cells of one column, row by row.
    static QString cell(const office::WordDocument& document, int table, int row, int cell);
    static QStringList column(const office::WordDocument& document, int table, int cell);

    // The document's paragraphs (table cells' too), in order.
    static QStringList lines(const office::WordDocument& document);
    // Placeholders left in a text: "#" followed by a letter.
    static QStringList placeholdersIn(const QString& text);

    QTemporaryDir output;
    QStringList opened;
};
