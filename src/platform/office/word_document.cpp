/*
 * Holds one Word file as a package whose main part is also parsed into a DOM. fromTemplate checks
 * the content type and the presence of a body, after which text and table operations work on that
 * body, mostly through the functions of office::word. Those edits stay in the DOM until save
 * writes it back into the package, whereas hideProofingMarks changes the settings part in the
 * package at once.
 */
#include "platform/office/word_document.h"

#include "platform/office/office_error.h"
#include "platform/office/opc.h"
#include "platform/office/word_story.h"
#include "platform/office/word_table_text.h"
#include "platform/office/xml.h"

#include <QFileInfo>

#include <cstring>

namespace office {
namespace {

const QString kDocumentType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
// Accepted when loading only; save declares the main part as kDocumentType whichever of the two it
// came with.
const QString kTemplateType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");

// The settings that come before the proofing marks in the settings part.
const char* const kBeforeProofing[] = {
    "w:writeProtection",
    "w:view",
    "w:zoom",
    "w:removePersonalInformation",
    "w:removeDateAndTime",
    "w:doNotDisplayPageBoundaries",
    "w:displayBackgroundShape",
    "w:printPostScriptOverText",
    "w:printFractionalCharacterWidth",
    "w:printFormsData",
    "w:embedTrueTypeFonts",
    "w:embedSystemFonts",
    "w:saveSubsetFonts",
    "w:saveFormsData",
    "w:mirrorMargins",
    "w:alignBordersAndEdges",
    "w:bordersDoNotSurroundHeader",
    "w:bordersDoNotSurroundFooter",
    "w:gutterAtTop",
};

bool comesBeforeProofing(const char* name)
{
    for (const char* before : kBeforeProofing)
        if (std::strcmp(before, name) == 0)
            return true;
    return false;
}

void collectTextBoxes(pugi::xml_node node, std::vector<pugi::xml_node>& boxes)
{
    for (pugi::xml_node child : node.children()) {
        if (std::strcmp(child.name(), "w:txbxContent") == 0)
            boxes.push_back(child);  // its text leaves out a box drawn inside it, which comes next
        collectTextBoxes(child, boxes);
    }
}

// Lists tables in document order, which gives them their numbers. Other wrappers are searched, but
// tables in text boxes are left out, so drawing a box with a table in it does not shift the
// numbers.
void collectTables(pugi::xml_node node, std::vector<pugi::xml_node>& tables)
{
    for (pugi::xml_node child : node.children()) {
        if (std::strcmp(child.name(), "w:tbl") == 0)
            tables.push_back(child);  // tables nested in it are not counted
        else if (std::strcmp(child.name(), "w:txbxContent") != 0)
            collectTables(child, tables);
    }
}

}  // namespace

WordDocument::WordDocument(Package package) : package_(std::move(package)) {}

std::unique_ptr<WordDocument> WordDocument::fromTemplate(const QString& path)
{
    std::unique_ptr<WordDocument> doc(new WordDocument(Package::load(path)));
    doc->baseName_ = QFileInfo(path).completeBaseName();
    doc->mainPart_ = opc::mainPartName(doc->package_);
    const QString type = opc::ContentTypes(doc->package_).typeOf(doc->mainPart_);
    if (type != kDocumentType && type != kTemplateType)
        throw OfficeError(QStringLiteral("Файл %1 не является документом Word").arg(path));
    xml::parse(doc->dom_, doc->package_.part(doc->mainPart_), path + QStringLiteral(" (") + doc->mainPart_ + u')');
    // The other methods use body() without testing it, so a document with no body must not get
    // past this point.
    if (!doc->body())
        throw OfficeError(QStringLiteral("Файл повреждён: %1 (нет текста документа)").arg(path));
    return doc;
}

pugi::xml_node WordDocument::body() const
{
    return dom_.child("w:document").child("w:body");
}

bool WordDocument::replaceFirst(const QString& placeholder, const QString& value)
{
    return word::replaceFirst(body(), placeholder, value);
}

int WordDocument::replaceInTextBoxes(const QString& placeholder, const QString& value)
{
    std::vector<pugi::xml_node> boxes;
    // The boxes are gathered before anything is replaced, so the search never walks a tree that is
    // being changed. A box nested in another is an entry of its own and is skipped in the outer
    // one's text, so its matches count once.
    collectTextBoxes(body(), boxes);
    int replaced = 0;
    for (pugi::xml_node box : boxes)
        replaced += word::replaceAll(box, placeholder, value);
    return replaced;
}

void WordDocument::typeText(const QString& text)
{
    // The size is passed in half-points, rounded: 14 points give 28, 10.5 give 21, and an unset
    // size stays 0.
    word::appendText(body(), text, int(typingSize_ * 2 + 0.5));
}

pugi::xml_node WordDocument::convertToTable()
{
    return word::convertToTable(body());
}

pugi::xml_node WordDocument::table(int index) const
{
    std::vector<pugi::xml_node> tables;
    collectTables(body(), tables);
    // The test for less than 1 comes first, so a negative index never reaches the cast to size_t,
    // where it would turn into a huge number.
    if (index < 1 || size_t(index) > tables.size())
        throw OfficeError(QStringLiteral("В документе «%1» нет таблицы %2").arg(baseName_).arg(index));
    return tables[size_t(index) - 1];
}

QString WordDocument::text() const
{
    // StoryText ends each paragraph with "\r", the last one too: "A\rB\r" becomes "A\nB" once the
    // final separator is dropped. Line breaks within a paragraph remain "\v".
    QString text = word::StoryText(body()).text();
    text.replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

void WordDocument::hideProofingMarks(bool spelling, bool grammar)
{
    const opc::Relationships rels(package_, mainPart_);
    const opc::Relationship* settings = rels.firstOfType(QStringLiteral("settings"));
    if (!settings || !package_.contains(settings->target))
        return;  // a document without settings shows Word's defaults
    pugi::xml_document doc;
    xml::parse(doc, package_.part(settings->target), package_.sourcePath());
    pugi::xml_node root = doc.child("w:settings");
    // Marks already present go first, so a false argument really clears its mark and a repeated
    // call adds no duplicate.
    root.remove_child("w:hideSpellingErrors");
    root.remove_child("w:hideGrammaticalErrors");
    // The settings schema fixes the order of the children, so the marks go before the first child
    // that is not in kBeforeProofing, or at the end when there is none. Both are inserted before
    // the same node, which keeps spelling ahead of grammar.
    pugi::xml_node before;
    for (pugi::xml_node child : root.children())
        if (!comesBeforeProofing(child.name())) {
            before = child;
            break;
        }
    const auto add = [&](const char* name) {
        pugi::xml_node n = before ? root.insert_child_before(name, before) : root.append_child(name);
        return n;
    };
    if (spelling)
        add("w:hideSpellingErrors");
    if (grammar)
        add("w:hideGrammaticalErrors");
    package_.setPart(settings->target, xml::serialize(doc));
}

void WordDocument::select(int start, int end)
{
    // The length includes one character for each paragraph end. For the text "AB\r" it is 3, so 3
    // to 3 is accepted as an empty selection at the end, while 2 to 4 throws.
    const int length = int(word::StoryText(body()).text().size());
    if (start < 0 || end < start || end > length)
        throw OfficeError(QStringLiteral("Позиции %1–%2 за пределами текста документа").arg(start).arg(end));
    selectionStart_ = start;
    selectionEnd_ = end;
}

void WordDocument::save(const QString& path)
{
    // A package loaded from a .dotx still declares its main part as a template; without the
    // override the saved .docx would carry the wrong content type.
    opc::ContentTypes types(package_);
    types.setOverride(mainPart_, kDocumentType);
    types.writeTo(package_);
    package_.setPart(mainPart_, xml::serialize(dom_));
    package_.save(path);
}

}  // namespace office
