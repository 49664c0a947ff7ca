/*
 * Opens a spreadsheet package, from a template file or built in memory, as a set of live objects
 * and writes them back as a workbook file. Both factories go through loadParts, which finds the
 * parts by following relationships from the main part and fills the styles, the shared strings and
 * the sheets. Edits then live in those objects and in the parsed workbook XML, while the package
 * keeps the parts as they were read. Saving reverses the path: row heights first, then content
 * types and relationships, then the live objects put over their old parts, and last the file
 * itself.
 */
#include "platform/office/workbook.h"

#include "platform/office/office_error.h"
#include "platform/office/opc.h"
#include "platform/office/xml.h"

#include <QFileInfo>

#include <cstring>

namespace office {
namespace {

// Decides two things: loading accepts a main part of this type or of the template type below, and
// saving always declares this one, so a book loaded from a template is written as an ordinary
// workbook.
const QString kWorkbookType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
const QString kTemplateType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml");
const QString kStringsType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
const QString kStylesType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
// Adding a relationship takes the full type URI, so this prefix is joined to the short name
// ("styles"). Lookups use the short name alone.
const QString kRelationshipBase =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// The elements that may come before <calcPr> in a workbook part, in file order.
const std::vector<const char*> kBeforeCalcPr{"fileVersion",        "fileSharing",        "workbookPr",
                                             "workbookProtection", "bookViews",          "sheets",
                                             "functionGroups",     "externalReferences", "definedNames"};

// The smallest package loadParts accepts. The ids must agree across parts: the sheet's r:id "rId1"
// in the workbook part is resolved through the workbook's own relationships to
// worksheets/sheet1.xml, a target relative to xl/. There is no shared strings part here; the first
// save adds it with its relationship and content type.
Package emptyWorkbookPackage()
{
    Package p;
    p.setPart(
        QStringLiteral("[Content_Types].xml"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
            "<Override PartName=\"/xl/styles.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
            "</Types>"));
    p.setPart(
        QStringLiteral("_rels/.rels"),
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"));
    p.setPart(QStringLiteral("xl/workbook.xml"),
              QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                                "<bookViews><workbookView/></bookViews>"
                                "<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"));
    p.setPart(
        QStringLiteral("xl/_rels/workbook.xml.rels"),
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                          "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/styles\" Target=\"styles.xml\"/></Relationships>"));
    p.setPart(QStringLiteral("xl/worksheets/sheet1.xml"), Worksheet::emptyPart());
    p.setPart(QStringLiteral("xl/styles.xml"), StyleSheet::emptyWorkbookPart());
    return p;
}

}  // namespace

// Only takes over the package. Nothing is parsed until loadParts runs, so a factory has to call it
// before handing the book out.
Workbook::Workbook(Package package) : package_(std::move(package)) {}

Workbook::~Workbook() = default;

std::unique_ptr<Workbook> Workbook::fromTemplate(const QString& path)
{
    std::unique_ptr<Workbook> book(new Workbook(Package::load(path)));
    // Drops the folder and the last extension only: "report.v2.xltx" gives "report.v2".
    book->baseName_ = QFileInfo(path).completeBaseName();
    book->loadParts();
    return book;
}

std::unique_ptr<Workbook> Workbook::createEmpty()
{
    std::unique_ptr<Workbook> book(new Workbook(emptyWorkbookPackage()));
    book->baseName_ = QStringLiteral("Книга1");
    book->loadParts();
    return book;
}

// Names a part for error messages: "book.xltx (xl/styles.xml)" for a package with a source path,
// just "xl/styles.xml" for one without.
QString Workbook::where(const QString& part) const
{
    return package_.sourcePath().isEmpty() ? part : package_.sourcePath() + QStringLiteral(" (") + part + u')';
}

// Runs once, on a new book. An exception leaves the factory with the half-filled book destroyed by
// its unique_ptr. Styles and strings are filled before the sheets, because each sheet receives a
// reference to this workbook and may reach them through it.
void Workbook::loadParts()
{
    mainPart_ = opc::mainPartName(package_);
    const opc::ContentTypes types(package_);
    const QString mainType = types.typeOf(mainPart_);
    if (mainType != kWorkbookType && mainType != kTemplateType)
        throw OfficeError(QStringLiteral("Файл %1 не является книгой Excel").arg(package_.sourcePath()));
    xml::parse(dom_, package_.part(mainPart_), where(mainPart_));

    opc::Relationships rels(package_, mainPart_);
    // An absent relationship leaves the part name empty, and save relies on that to know that it
    // must register the part itself.
    if (const opc::Relationship* styles = rels.firstOfType(QStringLiteral("styles")))
        stylesPart_ = styles->target;
    if (const opc::Relationship* strings = rels.firstOfType(QStringLiteral("sharedStrings")))
        stringsPart_ = strings->target;
    if (!stylesPart_.isEmpty() && package_.contains(stylesPart_))
        styles_.load(package_.part(stylesPart_), where(stylesPart_));
    else
        styles_.load(StyleSheet::emptyWorkbookPart(), QString());
    if (!stringsPart_.isEmpty() && package_.contains(stringsPart_))
        strings_.load(package_.part(stringsPart_), where(stringsPart_));

    // Sheets keep the order of the workbook part, which is the tab order that activeTab counts in.
    // An entry must lead through its r:id to a worksheet part present in the package; otherwise
    // the whole load fails rather than dropping the sheet.
    for (pugi::xml_node s : dom_.child("workbook").child("sheets").children("sheet")) {
        const opc::Relationship* rel = rels.byId(xml::str(s.attribute("r:id").value()));
        if (!rel || rel->type != QLatin1String("worksheet") || !package_.contains(rel->target))
            throw OfficeError(QStringLiteral("Файл повреждён: %1 (лист «%2»)")
                                  .arg(package_.sourcePath(), xml::str(s.attribute("name").value())));
        // The sheet keeps its place on the heap, so pointers handed out by sheet() stay good when
        // the vector grows.
        auto sheet = std::make_unique<Worksheet>(*this, xml::str(s.attribute("name").value()), rel->target);
        sheet->load(package_.part(rel->target), where(rel->target));
        sheets_.push_back(std::move(sheet));
    }
    if (sheets_.empty())
        throw OfficeError(QStringLiteral("В книге %1 нет ни одного листа").arg(package_.sourcePath()));
    // A missing activeTab reads as 0. The clamp keeps the index inside the list: with 3 sheets, a
    // stored 5 becomes 2. It needs at least one sheet, which the check above ensures.
    const int tab = dom_.child("workbook").child("bookViews").child("workbookView").attribute("activeTab").as_int();
    active_ = std::clamp(tab, 0, int(sheets_.size()) - 1);
    sheets_[size_t(active_)]->setTabSelected(true);
}

// Ignores case, as Excel does for sheet names, so "лист1" finds "Лист1". The workbook keeps
// ownership of the result; null means no such sheet.
Worksheet* Workbook::sheet(const QString& name)
{
    for (const auto& s : sheets_)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

Worksheet& Workbook::sheetOrThrow(const QString& name)
{
    if (Worksheet* s = sheet(name))
        return *s;
    throw OfficeError(QStringLiteral("В книге «%1» нет листа «%2»").arg(baseName_, name));
}

// Compares addresses, not names, so the argument must be one of this workbook's own sheets. The
// loop visits every sheet to leave exactly one tab selected; two selected tabs would open in Excel
// as a group, where typing goes into both.
void Workbook::activate(const Worksheet& sheet)
{
    for (size_t i = 0; i < sheets_.size(); ++i) {
        const bool active = sheets_[i].get() == &sheet;
        sheets_[i]->setTabSelected(active);
        if (active)
            active_ = int(i);
    }
}

void Workbook::writeWorkbookPart()
{
    pugi::xml_node book = dom_.child("workbook");
    pugi::xml_node views = book.child("bookViews");
    // The schema fixes the order of the children, with bookViews ahead of sheets. The sheets
    // element is there to insert before, since loading fails without a sheet.
    if (!views)
        views = book.insert_child_before("bookViews", book.child("sheets"));
    pugi::xml_node view = views.child("workbookView");
    if (!view)
        view = views.append_child("workbookView");
    // Removing first keeps a repeated save from writing the attribute twice, which would be
    // malformed XML; removing an absent attribute does nothing.
    view.remove_attribute("activeTab");
    view.append_attribute("activeTab").set_value(active_);
    // Formulas are stored without results: the office suite computes them on opening.
    pugi::xml_node calc = book.child("calcPr");
    // The anchor ends as the last child whose name is in the list. With bookViews, sheets and
    // definedNames present, calcPr goes after definedNames; in the built-in empty book it goes
    // after sheets.
    if (!calc) {
        pugi::xml_node anchor;
        for (pugi::xml_node child : book.children())
            for (const char* name : kBeforeCalcPr)
                if (std::strcmp(child.name(), name) == 0)
                    anchor = child;
        calc = book.insert_child_after("calcPr", anchor);
    }
    calc.remove_attribute("fullCalcOnLoad");
    calc.append_attribute("fullCalcOnLoad").set_value("1");
    package_.setPart(mainPart_, xml::serialize(dom_));
}

// Made on first use from the default font, so the styles must be loaded by then; later calls
// return the same object.
SheetTextMetrics& Workbook::textMetrics()
{
    if (!textMetrics_)
        textMetrics_ = std::make_unique<SheetTextMetrics>(styles_.defaultFont());
    return *textMetrics_;
}

// Fitting comes first because it works on the live sheets, which must be final before their parts
// are handed over.
void Workbook::save(const QString& path)
{
    for (const auto& sheet : sheets_)
        sheet->fitWrappedRows();
    opc::ContentTypes types(package_);
    opc::Relationships rels(package_, mainPart_);
    types.setOverride(mainPart_, kWorkbookType);
    // The calculation chain lists formula cells; a stale one makes Excel
    // repair the file, and it is rebuilt anyway.
    if (const opc::Relationship* chain = rels.firstOfType(QStringLiteral("calcChain"))) {
        // The relationship is removed last, as its target is still read through the pointer that
        // the lookup returned.
        package_.removePart(chain->target);
        types.removeOverride(chain->target);
        rels.remove(chain->id);
    }
    // Filling in the name also marks the part as registered, so a second save does not add another
    // relationship.
    if (stylesPart_.isEmpty()) {
        stylesPart_ = opc::folderOf(mainPart_) + QStringLiteral("styles.xml");
        rels.add(kRelationshipBase + QStringLiteral("styles"), stylesPart_);
        types.setOverride(stylesPart_, kStylesType);
    }
    if (stringsPart_.isEmpty()) {
        stringsPart_ = opc::folderOf(mainPart_) + QStringLiteral("sharedStrings.xml");
        rels.add(kRelationshipBase + QStringLiteral("sharedStrings"), stringsPart_);
        types.setOverride(stringsPart_, kStringsType);
    }
    // Written only after every change above, since both objects are working copies of what the
    // package holds.
    types.writeTo(package_);
    rels.writeTo(package_);
    writeWorkbookPart();
    package_.setPart(stylesPart_, styles_.serialize());
    // The lambda reads the strings when the package calls it, not on this line, and it holds this
    // workbook by pointer.
    package_.setStreamedPart(stringsPart_, [this] { return strings_.stream(); });
    for (const auto& sheet : sheets_)
        package_.setStreamedPart(sheet->partName(), sheet->partStream());
    package_.save(path);
}

}  // namespace office
