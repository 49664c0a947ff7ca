/*
 * Turns the calls of the Word facade into operations on sessions and documents. Table proxies
 * carry a table node and a position and pass them to the table helpers; the proxies of the
 * application handle carry the address of its session pointer and look the session up through
 * sessionOf at the moment of use. Document work then goes to the session's active WordDocument.
 * The order therefore matters: Create makes the session, Documents.Add gives it a document, and
 * only then can text, tables or the selection be reached; otherwise an OfficeError is thrown.
 */
#include "platform/office/word.h"

#include "platform/office/office_error.h"
#include "platform/office/document_session_p.h"
#include "platform/office/word_document.h"
#include "platform/office/word_table_text.h"
#include "platform/office/word_tables.h"


office::WordApplication WordApp;

namespace office {

// The state behind a WordApplication handle: one "Word instance".
class WordSession : public DocumentSession<WordDocument> {
public:
    bool checkSpelling = true;
    bool checkGrammar = true;

    WordDocument& activeDocument()
    {
        if (!active)
            throw OfficeError(QStringLiteral("В Word нет открытого документа"));
        return *active;
    }
};

namespace {

// Takes the address of the handle's shared pointer instead of a copy, so a proxy sees the session
// its handle holds now. A null address and an unassigned handle both end in the same error.
WordSession& sessionOf(const std::shared_ptr<WordSession>* slot)
{
    if (!slot || !*slot)
        throw OfficeError(QStringLiteral("Word не запущен"));
    return **slot;
}

}  // namespace

namespace word {

CellText& CellText::operator=(const QString& text)
{
    setCellText(cell_, text);
    return *this;
}

CellText::operator QString() const
{
    return cellText(cell_);
}

TableCell TableRow::Cells(int cell) const
{
    return TableCell(cellInRow(table_, row_, cell));
}

TableCell TableColumn::Cells(int row) const
{
    return TableCell(cellInColumn(table_, column_, row));
}

// Widths are handed on in twentieths of a point, rounded to the nearest: 30 points become 600, and
// 12.34 become 246.8, then 247.
ColumnWidth& ColumnWidth::operator=(double points)
{
    setColumnWidth(table_, column_, int(points * 20 + 0.5));
    return *this;
}

BorderLineStyle& BorderLineStyle::operator=(int lineStyle)
{
    setBorderLineStyle(table_, index_, lineStyle);
    return *this;
}

int Table::columnCount() const
{
    return word::columnCount(table_);
}

Table DocumentContent::ConvertToTable() const
{
    return Table(document_->convertToTable());
}

DocumentContent ActiveDocument::Content() const
{
    return DocumentContent(&document());
}

FontSize& FontSize::operator=(double points)
{
    sessionOf(session_).activeDocument().setTypingSize(points);
    return *this;
}

FontSize::operator double() const
{
    return sessionOf(session_).activeDocument().typingSize();
}

void Selection::InsertAfter(const QString& text) const
{
    sessionOf(session_).activeDocument().typeText(text);
}

void DocumentRange::Select() const
{
    document_->select(start_, end_);
}

WordDocument& ActiveDocument::document() const
{
    return sessionOf(session_).activeDocument();
}

Table ActiveDocument::Tables(int index) const
{
    return Table(document().table(index));
}

DocumentRange ActiveDocument::Range(int start, int end) const
{
    return DocumentRange(&document(), start, end);
}

void Documents::Add(const QString& templatePath) const
{
    WordSession& session = sessionOf(session_);
    // Loading comes before session.add, so a template that cannot be read throws and leaves the
    // session's documents as they were. The flags are inverted on the way: checking switched off
    // means marks hidden.
    std::shared_ptr<WordDocument> doc(WordDocument::fromTemplate(templatePath));
    doc->hideProofingMarks(!session.checkSpelling, !session.checkGrammar);
    session.add(std::move(doc));
}

Flag& Flag::operator=(bool on)
{
    WordSession& session = sessionOf(session_);
    switch (which_) {
    case Which::CheckSpelling: session.checkSpelling = on; break;
    case Which::CheckGrammar: session.checkGrammar = on; break;
    case Which::Visible: session.setVisible(on, QStringLiteral("docx")); break;
    }
    return *this;
}

Flag::operator bool() const
{
    const WordSession& session = sessionOf(session_);
    switch (which_) {
    case Which::CheckSpelling: return session.checkSpelling;
    case Which::CheckGrammar: return session.checkGrammar;
    case Which::Visible: return session.visible;
    }
    return false;
}

}  // namespace word

WordApplication WordApplication::Create()
{
    WordApplication app;
    app.session_ = std::make_shared<WordSession>();
    return app;
}

// Copies the session pointer alone. The proxies keep the address of this handle's own session_, so
// they must stay untouched to follow the new session.
WordApplication& WordApplication::operator=(const WordApplication& o)
{
    session_ = o.session_;
    return *this;
}

bool WordApplication::Find_rep(const QString& placeholder, const QString& value)
{
    return sessionOf(&session_).activeDocument().replaceFirst(placeholder, value);
}

int WordApplication::Find_repAuto(const QString& placeholder, const QString& value)
{
    return sessionOf(&session_).activeDocument().replaceInTextBoxes(placeholder, value);
}

}  // namespace office
