#pragma once

// The Word facade: documents driven by the calls of Word automation, so a
// builder reads like the sequence it implements.
//
// The shared variable `WordApp` (the application of the last builder) is a
// global declared at the end of this header, beside the register's other
// shared variables. A builder assigns it anew:
//
//   WordApp = office::WordApplication::Create();
//   WordApp.Options.CheckSpellingAsYouType = false;
//   WordApp.Options.CheckGrammarAsYouType = false;
//   WordApp.Application().Documents.Add(templatePath);
//   WordApp.Find_rep("#ФИО&", fullName);     // Selection.WholeStory, Find, Text
//   WordApp.ActiveDocument.Tables(2).Rows(2).Cells(4).Range.Text = "B";
//   WordApp.ActiveDocument.Tables(3).Columns(1).Cells(1).Range.Text = "0";
//   WordApp.ActiveDocument.Range(1, 1).Select();
//   WordApp.Visible = true;
//
// A table typed as text and converted, on a document from an empty template:
//
//   WordApp.Selection.Font.Size = 14;
//   WordApp.Selection.InsertAfter("№\tФамилия\r1\tИванов");
//   office::word::Table table = WordApp.ActiveDocument.Content().ConvertToTable();
//   table.Columns(1).Width = 30;                // points
//   table.Borders(1).LineStyle = 1;             // 1 to 6: top ... inside vertical
//
// and the replacement in text boxes: WordApp.Find_repAuto("#ФИО&", name).
//
// Handles share what they refer to, as automation objects do; a
// default-constructed handle is unassigned. Tables, rows and cells are views
// into the open document.
//
// What differs from Word: nothing is shown while the document is filled;
// Visible saves every document of the application under a unique name in
// the private output folder and opens it (output_folder.h). The spelling
// and grammar options hide the marks in the documents added afterwards.

#include <QString>
#include <memory>
#include <pugixml.hpp>

namespace office {

class WordDocument;
class WordSession;

namespace word {

// Range.Text of a table cell.
class CellText {
public:
    explicit CellText(pugi::xml_node cell) : cell_(cell) {}
    CellText& operator=(const QString& text);
    CellText& operator=(const char* utf8) { return *this = QString::fromUtf8(utf8); }
    CellText& operator=(const CellText&) = delete;
    operator QString() const;

private:
    pugi::xml_node cell_;
};

class CellRange {
public:
    explicit CellRange(pugi::xml_node cell) : Text(cell) {}
    CellText Text;
};

class TableCell {
public:
    explicit TableCell(pugi::xml_node cell) : Range(cell) {}
    CellRange Range;
};

class TableRow {
public:
    TableRow(pugi::xml_node table, int row) : table_(table), row_(row) {}
    TableCell Cells(int cell) const;

private:
    pugi::xml_node table_;
    int row_;
};

// Column.Width in points.
class ColumnWidth {
public:
    ColumnWidth(pugi::xml_node table, int column) : table_(table), column_(column) {}
    ColumnWidth& operator=(double points);
    ColumnWidth& operator=(const ColumnWidth&) = delete;

private:
    pugi::xml_node table_;
    int column_;
};

class TableColumn {
public:
    TableColumn(pugi::xml_node table, int column) : table_(table), column_(column), Width(table, column) {}
    TableCell Cells(int row) const;

private:
    pugi::xml_node table_;
    int column_;

public:
    ColumnWidth Width;
};

// Border.LineStyle in Word's line styles (0 none, 1 single ...).
class BorderLineStyle {
public:
    BorderLineStyle(pugi::xml_node table, int index) : table_(table), index_(index) {}
    BorderLineStyle& operator=(int lineStyle);
    BorderLineStyle& operator=(const BorderLineStyle&) = delete;

private:
    pugi::xml_node table_;
    int index_;
};

class TableBorder {
public:
    TableBorder(pugi::xml_node table, int index) : LineStyle(table, index) {}
    BorderLineStyle LineStyle;
};

class Table {
public:
    explicit Table(pugi::xml_node table) : table_(table) {}
    TableRow Rows(int row) const { return TableRow(table_, row); }
    TableColumn Columns(int column) const { return TableColumn(table_, column); }
    // Table.Cell(row, cell), the same as Rows(row).Cells(cell).
    TableCell Cell(int row, int cell) const { return Rows(row).Cells(cell); }
    // Borders(1) to Borders(6): top, left, bottom, right, inside horizontal,
    // inside vertical.
    TableBorder Borders(int index) const { return TableBorder(table_, index); }
    // Columns.Count.
    int columnCount() const;

private:
    pugi::xml_node table_;
};

class DocumentRange {
public:
    DocumentRange(WordDocument* document, int start, int end) : document_(document), start_(start), end_(end) {}
    void Select() const;

private:
    WordDocument* document_;
    int start_, end_;
};

// Document.Content: the whole main text.
class DocumentContent {
public:
    explicit DocumentContent(WordDocument* document) : document_(document) {}
    // Every paragraph a row, its tabs separating the cells (word_table_text.h).
    Table ConvertToTable() const;

private:
    WordDocument* document_;
};

// The proxies of the handle refer to the handle's own field, so assigning
// the handle re-targets them.
class ActiveDocument {
public:
    explicit ActiveDocument(const std::shared_ptr<WordSession>* session) : session_(session) {}
    Table Tables(int index) const;
    DocumentRange Range(int start, int end) const;
    DocumentContent Content() const;
    WordDocument& document() const;

private:
    const std::shared_ptr<WordSession>* session_;
};

class Documents {
public:
    explicit Documents(const std::shared_ptr<WordSession>* session) : session_(session) {}
    // A new document from a template; it becomes the active document.
    void Add(const QString& templatePath) const;

private:
    const std::shared_ptr<WordSession>* session_;
};

class Flag {
public:
    enum class Which { CheckSpelling, CheckGrammar, Visible };
    Flag(const std::shared_ptr<WordSession>* session, Which which) : session_(session), which_(which) {}
    Flag& operator=(bool on);
    Flag& operator=(const Flag&) = delete;
    operator bool() const;

private:
    const std::shared_ptr<WordSession>* session_;
    Which which_;
};

// Selection.Font.Size of the active document, in points.
class FontSize {
public:
    explicit FontSize(const std::shared_ptr<WordSession>* session) : session_(session) {}
    FontSize& operator=(double points);
    FontSize& operator=(const FontSize&) = delete;
    operator double() const;

private:
    const std::shared_ptr<WordSession>* session_;
};

class Font {
public:
    explicit Font(const std::shared_ptr<WordSession>* session) : Size(session) {}
    FontSize Size;
};

// The selection of the active document while it is written from scratch:
// the end of its main text. Text inserted there takes the font size set.
class Selection {
public:
    explicit Selection(const std::shared_ptr<WordSession>* session) : Font(session), session_(session) {}
    word::Font Font;
    // "\r" starts a new paragraph, "\t" is a tab.
    void InsertAfter(const QString& text) const;

private:
    const std::shared_ptr<WordSession>* session_;
};

class Options {
public:
    explicit Options(const std::shared_ptr<WordSession>* session)
        : CheckSpellingAsYouType(session, Flag::Which::CheckSpelling),
          CheckGrammarAsYouType(session, Flag::Which::CheckGrammar)
    {
    }
    Flag CheckSpellingAsYouType;
    Flag CheckGrammarAsYouType;
};

}  // namespace word

class WordApplication {
public:
    WordApplication() = default;
    // A new application, as creating "Word.Application" starts a new
    // instance; an earlier one keeps its documents.
    static WordApplication Create();
    WordApplication(const WordApplication& o) : session_(o.session_) {}
    WordApplication& operator=(const WordApplication& o);

    // The same application, for the calls written as WordApp.Application...
    WordApplication Application() const { return *this; }

private:
    std::shared_ptr<WordSession> session_;

public:
    word::Options Options{&session_};
    word::Documents Documents{&session_};
    word::ActiveDocument ActiveDocument{&session_};
    word::Selection Selection{&session_};
    // True saves and opens every document not shown yet.
    word::Flag Visible{&session_, word::Flag::Which::Visible};

    // The replacement step of the documents: Selection.WholeStory, then
    // Find with the placeholder and, when found, Selection.Text := value, on
    // the active document. The first occurrence in the main text (case
    // ignored, found across runs) is replaced by the value in the
    // placeholder's format; "\r" in the value starts a new paragraph; an
    // empty value removes the placeholder. Returns whether it was found.
    bool Find_rep(const QString& placeholder, const QString& value);

    // The replacement in the text boxes of the active document: in each
    // box's text frame every occurrence of the placeholder is replaced by
    // the value (Find with Replace = wdReplaceAll), as Find_rep replaces one.
    // Returns how many were replaced.
    int Find_repAuto(const QString& placeholder, const QString& value);

    explicit operator bool() const { return session_ != nullptr; }
};

}  // namespace office

// The shared variable of the register.
extern office::WordApplication WordApp;
