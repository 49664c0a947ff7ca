/*
 * Keeps a workbook's style sheet as an XML tree and makes new cell formats by changing one aspect
 * of an existing one. After load() has parsed the part and indexed its fonts, fills, borders and
 * cell formats, a with...() call goes through derive(), which copies a format into a scratch
 * document, points it at a changed font, fill, border or number format, and stores the copy under
 * a new or already known index. Existing entries are not edited, so cells that use them keep their
 * look. Additions go straight into the tree that serialize() writes, and the read-only queries
 * look at the same entries.
 */
#include "platform/office/styles.h"

#include "platform/office/xml.h"

#include <cstring>

namespace office {
namespace {

// The backslashes make the dots literal characters of the format; isDateCode() skips such pairs.
constexpr const char* kDateFormatCode = "dd\\.mm\\.yyyy";
// numberFormatId() starts counting one below this, so the first code added to a list without
// higher ids gets 164.
constexpr int kFirstCustomFormatId = 164;

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// Raw output adds no indentation or line breaks, so equal elements give equal strings and the
// result can serve as a lookup key. The same attributes in another order give another key, which
// costs a second entry but still yields a valid index.
std::string xmlOf(pugi::xml_node node)
{
    StringWriter writer;
    node.print(writer, "", pugi::format_raw);
    return writer.out;
}

// An attribute that exists is overwritten in place, so calling this twice does not produce a
// duplicate name, which XML forbids.
void setAttribute(pugi::xml_node node, const char* name, const char* value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a)
        a = node.append_attribute(name);
    a.set_value(value);
}

void setAttribute(pugi::xml_node node, const char* name, uint32_t value)
{
    setAttribute(node, name, std::to_string(value).c_str());
}

std::string argb(uint32_t rgb)
{
    // Eight hex digits and the terminating zero. The mask keeps the value to six digits behind the
    // opaque alpha: 0x1F4E79 becomes "FF1F4E79".
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "FF%06X", rgb & 0xFFFFFFu);
    return buffer;
}

// Accepts six or eight digits, since the mask drops the alpha: "FF1F4E79" gives 0x1F4E79. A colour
// given by theme or palette index has no rgb attribute and yields 0, the same as black.
uint32_t rgbOf(pugi::xml_node color)
{
    const char* text = color.attribute("rgb").value();
    return std::strlen(text) >= 6 ? uint32_t(std::strtoul(text, nullptr, 16) & 0xFFFFFFu) : 0;
}

// A font's children in the order the file format prescribes; a new child goes
// before the first existing child that must follow it.
pugi::xml_node insertInOrder(pugi::xml_node parent, const char* name, const std::vector<const char*>& after)
{
    for (pugi::xml_node child : parent.children())
        for (const char* follower : after)
            if (std::strcmp(child.name(), follower) == 0)
                return parent.insert_child_before(name, child);
    return parent.append_child(name);
}

// Looks for a day or year letter outside quotes and brackets. An m alone does not count, as it may
// mean minutes, so "hh:mm" is not a date; in "[Red]0.00" the d lies inside brackets and is passed
// over.
bool isDateCode(const char* code)
{
    bool quoted = false;
    int bracket = 0;
    for (const char* p = code; *p; ++p) {
        // An escaped character is literal text, so neither a letter nor a quote after a backslash
        // may influence the result.
        if (*p == '\\' && p[1]) {
            ++p;
            continue;
        }
        if (*p == '"')
            quoted = !quoted;
        else if (!quoted && *p == '[')
            ++bracket;
        else if (!quoted && *p == ']')
            bracket = std::max(0, bracket - 1);
        else if (!quoted && !bracket && std::strchr("dDyY", *p))
            return true;
    }
    return false;
}

// Ids whose codes the format fixes by number, so the file need not list them. Plain times such as
// 18 to 21 are included, although isDateCode() would not accept a listed code with hours and
// minutes only.
bool isBuiltinDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// An element already present is returned untouched, even when it has no entries; the default item
// is added only to one created here. The followers must name the siblings that come later in the
// schema's order.
pugi::xml_node ensureChild(pugi::xml_node root, const char* name, const char* defaultItem,
                           const std::vector<const char*>& followers)
{
    pugi::xml_node node = root.child(name);
    if (node)
        return node;
    node = insertInOrder(root, name, followers);
    if (defaultItem) {
        pugi::xml_document item;
        item.load_string(defaultItem);
        node.append_copy(item.first_child());
        setAttribute(node, "count", 1u);
    }
    return node;
}

}  // namespace

// Returns the position of an equal entry or appends a copy. The argument stays with the caller,
// who removes it from the scratch document afterwards. Positions are what the file's fontId,
// fillId and similar attributes refer to, so entries may be added at the end but not removed or
// reordered.
uint32_t StyleSheet::Collection::add(pugi::xml_node detached)
{
    std::string key = xmlOf(detached);
    if (const auto it = byXml.find(key); it != byXml.end())
        return it->second;
    const auto index = uint32_t(items.size());
    items.push_back(node.append_copy(detached));
    byXml.emplace(std::move(key), index);
    setAttribute(node, "count", uint32_t(items.size()));
    return index;
}

void StyleSheet::load(const QByteArray& part, const QString& where)
{
    xml::parse(doc_, part, where);
    // The collections hold handles into the tree, so they have to be rebuilt after each parse.
    bindCollections();
}

// Goes through load() like a template's part. The two fills are both needed: Excel reserves the
// first two positions for "none" and "gray125", so a colour of our own has to land at index 2 or
// later.
QByteArray StyleSheet::emptyWorkbookPart()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/>"
        "<family val=\"2\"/><charset val=\"204\"/><scheme val=\"minor\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Обычный\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>");
}

void StyleSheet::bindCollections()
{
    pugi::xml_node root = doc_.child("styleSheet");
    if (!root)
        root = doc_.append_child("styleSheet");
    // One list in schema order serves every call below: each skips the names up to and including
    // its own. Fills start at "borders" (+1), and cellXfs at "cellStyles" (+4).
    const std::vector<const char*> afterFonts{"fills", "borders",     "cellStyleXfs", "cellXfs", "cellStyles",
                                              "dxfs",  "tableStyles", "colors",       "extLst"};
    ensureChild(root, "fonts", "<font><sz val=\"11\"/><name val=\"Calibri\"/></font>", afterFonts);
    ensureChild(root, "fills", "<fill><patternFill patternType=\"none\"/></fill>",
                {afterFonts.begin() + 1, afterFonts.end()});
    ensureChild(root, "borders", "<border><left/><right/><top/><bottom/><diagonal/></border>",
                {afterFonts.begin() + 2, afterFonts.end()});
    ensureChild(root, "cellXfs", "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>",
                {afterFonts.begin() + 4, afterFonts.end()});
    // Runs after all missing elements exist. Every entry takes a slot in items, duplicates too, so
    // that indexes match the file; emplace keeps the first of equal entries, and add() then
    // returns the lowest index.
    const auto bind = [&](Collection& c, const char* name, const char* item) {
        c.node = root.child(name);
        c.items.clear();
        c.byXml.clear();
        for (pugi::xml_node n : c.node.children(item)) {
            c.byXml.emplace(xmlOf(n), uint32_t(c.items.size()));
            c.items.push_back(n);
        }
    };
    bind(fonts_, "fonts", "font");
    bind(fills_, "fills", "fill");
    bind(borders_, "borders", "border");
    bind(xfs_, "cellXfs", "xf");
}

QByteArray StyleSheet::serialize() const
{
    return xml::serialize(doc_);
}

// An index out of range falls back to format 0, which requires at least one entry.
pugi::xml_node StyleSheet::xfNode(uint32_t xf) const
{
    return xf < xfs_.items.size() ? xfs_.items[xf] : xfs_.items.front();
}

pugi::xml_node StyleSheet::fontOf(uint32_t xf) const
{
    const uint32_t id = xfNode(xf).attribute("fontId").as_uint();
    return id < fonts_.items.size() ? fonts_.items[id] : fonts_.items.front();
}

// The result is remembered by format, change and value, so a report that asks for the same
// variation for many cells copies and prints the XML once. Changes chain: the index returned can
// be passed to another with...() call.
uint32_t StyleSheet::derive(uint32_t xf, Change change, uint32_t value)
{
    if (xf >= xfs_.items.size())
        xf = 0;
    const auto key = std::make_tuple(xf, change, value);
    if (const auto it = derived_.find(key); it != derived_.end())
        return it->second;
    // The copy lives outside the real list until it is complete; add() can then compare it as a
    // whole and append nothing if an equal format exists.
    pugi::xml_node copy = scratch_.append_copy(xfNode(xf));
    switch (change) {
    case Change::Bold:
    case Change::FontColor:
        setAttribute(copy, "fontId", changedFont(copy.attribute("fontId").as_uint(), change, value));
        // The apply flags tell the reader that the cell format's own setting counts, not the one
        // of the named style it is based on.
        setAttribute(copy, "applyFont", "1");
        break;
    case Change::FillColor:
        setAttribute(copy, "fillId", changedFill(value));
        setAttribute(copy, "applyFill", "1");
        break;
    case Change::Borders:
        setAttribute(copy, "borderId", changedBorder(copy.attribute("borderId").as_uint(), value != 0));
        setAttribute(copy, "applyBorder", "1");
        break;
    case Change::NumberFormat:
        setAttribute(copy, "numFmtId", value);
        setAttribute(copy, "applyNumberFormat", "1");
        break;
    case Change::Wrap: {
        pugi::xml_node alignment = copy.child("alignment");
        if (!alignment)
            alignment = copy.prepend_child("alignment");
        setAttribute(alignment, "wrapText", "1");
        setAttribute(copy, "applyAlignment", "1");
        break;
    }
    case Change::QuotePrefix: setAttribute(copy, "quotePrefix", "1"); break;
    }
    const uint32_t result = xfs_.add(copy);
    scratch_.remove_child(copy);
    derived_.emplace(key, result);
    return result;
}

// The value is a flag for Bold and an RGB colour otherwise. The original font stays as it is,
// since other formats may refer to it.
uint32_t StyleSheet::changedFont(uint32_t fontId, Change change, uint32_t value)
{
    const pugi::xml_node original = fontId < fonts_.items.size() ? fonts_.items[fontId] : fonts_.items.front();
    pugi::xml_node font = scratch_.append_copy(original);
    if (change == Change::Bold) {
        font.remove_child("b");
        if (value)
            font.prepend_child("b");
    } else {
        // Replaced rather than edited, so that a theme, palette index or tint of the old colour
        // does not remain beside the new rgb.
        font.remove_child("color");
        pugi::xml_node color = insertInOrder(font, "color", {"name", "family", "charset", "scheme", "extLst"});
        setAttribute(color, "rgb", argb(value).c_str());
    }
    const uint32_t id = fonts_.add(font);
    scratch_.remove_child(font);
    return id;
}

// Built from nothing but the colour, so formats given the same colour share one fill. A solid
// pattern paints with its foreground colour, which is also where fillColor() reads.
uint32_t StyleSheet::changedFill(uint32_t rgb)
{
    pugi::xml_node fill = scratch_.append_child("fill");
    pugi::xml_node pattern = fill.append_child("patternFill");
    setAttribute(pattern, "patternType", "solid");
    setAttribute(pattern.append_child("fgColor"), "rgb", argb(rgb).c_str());
    setAttribute(pattern.append_child("bgColor"), "indexed", "64");
    const uint32_t id = fills_.add(fill);
    scratch_.remove_child(fill);
    return id;
}

// Rebuilds the four edges in the schema's order and takes everything else from the original.
// Switching borders off leaves the edge elements empty, without a style.
uint32_t StyleSheet::changedBorder(uint32_t borderId, bool on)
{
    const pugi::xml_node original =
        borderId < borders_.items.size() ? borders_.items[borderId] : borders_.items.front();
    pugi::xml_node border = scratch_.append_child("border");
    for (pugi::xml_attribute a : original.attributes())
        border.append_copy(a);
    for (const char* edge : {"left", "right", "top", "bottom"}) {
        pugi::xml_node e = border.append_child(edge);
        if (on) {
            setAttribute(e, "style", "thin");
            setAttribute(e.append_child("color"), "indexed", "64");
        }
    }
    for (const char* kept : {"diagonal", "vertical", "horizontal"})
        if (pugi::xml_node n = original.child(kept))
            border.append_copy(n);
    if (!border.child("diagonal"))
        insertInOrder(border, "diagonal", {"vertical", "horizontal"});
    const uint32_t id = borders_.add(border);
    scratch_.remove_child(border);
    return id;
}

// Tries the cache, the built-in codes and the codes listed in the file, in that order, and only
// then adds a new one. Codes are compared as exact text.
uint32_t StyleSheet::numberFormatId(const std::string& code)
{
    if (const auto it = numberFormatIds_.find(code); it != numberFormatIds_.end())
        return it->second;
    // The formats every office suite knows by number are not listed in the file.
    static const std::map<std::string, uint32_t> builtin{{"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}, {"@", 49}};
    if (const auto it = builtin.find(code); it != builtin.end())
        return numberFormatIds_[code] = it->second;
    pugi::xml_node root = doc_.child("styleSheet");
    pugi::xml_node formats = root.child("numFmts");
    if (!formats)
        formats = root.prepend_child("numFmts");
    // A new id is one above the highest in use: with 164 and 170 listed it is 171. Listed ids
    // below 164 do not lower the start.
    int highest = kFirstCustomFormatId - 1;
    for (pugi::xml_node f : formats.children("numFmt")) {
        if (f.attribute("formatCode").value() == code)
            return numberFormatIds_[code] = f.attribute("numFmtId").as_uint();
        highest = std::max(highest, f.attribute("numFmtId").as_int());
    }
    pugi::xml_node f = formats.append_child("numFmt");
    setAttribute(f, "numFmtId", uint32_t(highest + 1));
    setAttribute(f, "formatCode", code.c_str());
    setAttribute(formats, "count",
                 uint32_t(std::distance(formats.children("numFmt").begin(), formats.children("numFmt").end())));
    return numberFormatIds_[code] = uint32_t(highest + 1);
}

uint32_t StyleSheet::withBold(uint32_t xf, bool bold)
{
    return derive(xf, Change::Bold, bold ? 1 : 0);
}
uint32_t StyleSheet::withFontColor(uint32_t xf, uint32_t rgb)
{
    return derive(xf, Change::FontColor, rgb);
}
uint32_t StyleSheet::withFillColor(uint32_t xf, uint32_t rgb)
{
    return derive(xf, Change::FillColor, rgb);
}
uint32_t StyleSheet::withThinBorders(uint32_t xf, bool on)
{
    return derive(xf, Change::Borders, on ? 1 : 0);
}
uint32_t StyleSheet::withDateFormat(uint32_t xf)
{
    return withNumberFormat(xf, kDateFormatCode);
}
// The code is turned into its id first, because derive() takes and caches plain numbers.
uint32_t StyleSheet::withNumberFormat(uint32_t xf, const std::string& code)
{
    return derive(xf, Change::NumberFormat, numberFormatId(code));
}
uint32_t StyleSheet::withWrap(uint32_t xf)
{
    return derive(xf, Change::Wrap, 0);
}
uint32_t StyleSheet::withQuotePrefix(uint32_t xf)
{
    return derive(xf, Change::QuotePrefix, 0);
}

bool StyleSheet::isDate(uint32_t xf) const
{
    const int id = xfNode(xf).attribute("numFmtId").as_int();
    if (isBuiltinDate(id))
        return true;
    for (pugi::xml_node f : doc_.child("styleSheet").child("numFmts").children("numFmt"))
        if (f.attribute("numFmtId").as_int() == id)
            return isDateCode(f.attribute("formatCode").value());
    return false;
}

// The decimals of a plain fixed format, or -1 for any other: "0" gives 0, "0.000" gives 5 - 2 = 3,
// while "0.0#" and formats with grouping give -1.
int StyleSheet::fixedDecimals(uint32_t xf) const
{
    const int id = xfNode(xf).attribute("numFmtId").as_int();
    if (id == 1 || id == 2)
        return id == 1 ? 0 : 2;
    for (pugi::xml_node f : doc_.child("styleSheet").child("numFmts").children("numFmt"))
        if (f.attribute("numFmtId").as_int() == id) {
            const std::string_view code = f.attribute("formatCode").value();
            const bool fixed = code == "0" || (code.size() > 2 && code.substr(0, 2) == "0." &&
                                               code.find_first_not_of('0', 2) == std::string_view::npos);
            return fixed ? int(code.size() > 1 ? code.size() - 2 : 0) : -1;
        }
    return -1;
}

bool StyleSheet::isText(uint32_t xf) const
{
    constexpr int kTextFormat = 49;
    const int id = xfNode(xf).attribute("numFmtId").as_int();
    if (id == kTextFormat)
        return true;
    for (pugi::xml_node f : doc_.child("styleSheet").child("numFmts").children("numFmt"))
        if (f.attribute("numFmtId").as_int() == id)
            return std::strcmp(f.attribute("formatCode").value(), "@") == 0;
    return false;
}

// A missing alignment or attribute reads as false, since pugixml's empty handles can be queried
// further.
bool StyleSheet::wraps(uint32_t xf) const
{
    return xfNode(xf).child("alignment").attribute("wrapText").as_bool();
}

namespace {

// A bare b or i element means on, and only an explicit false value turns it off. Where name or sz
// is missing, the struct's own default stays.
StyleSheet::FontMetrics metricsOf(pugi::xml_node font)
{
    StyleSheet::FontMetrics m;
    if (const pugi::xml_node name = font.child("name"))
        m.name = QString::fromUtf8(name.attribute("val").value());
    if (const pugi::xml_node sz = font.child("sz"))
        m.size = sz.attribute("val").as_double(11);
    if (const pugi::xml_node b = font.child("b"))
        m.bold = b.attribute("val").as_bool(true);
    if (const pugi::xml_node i = font.child("i"))
        m.italic = i.attribute("val").as_bool(true);
    return m;
}

}  // namespace

StyleSheet::FontMetrics StyleSheet::fontMetrics(uint32_t xf) const
{
    return metricsOf(fontOf(xf));
}

// The first font in the list is the workbook's default, the one column widths are counted in.
StyleSheet::FontMetrics StyleSheet::defaultFont() const
{
    return fonts_.items.empty() ? FontMetrics() : metricsOf(fonts_.items.front());
}

uint32_t StyleSheet::fontColor(uint32_t xf) const
{
    return rgbOf(fontOf(xf).child("color"));
}

// No fill, an index out of range and a theme colour all give 0, so the caller cannot tell them
// from black.
uint32_t StyleSheet::fillColor(uint32_t xf) const
{
    const uint32_t id = xfNode(xf).attribute("fillId").as_uint();
    if (id >= fills_.items.size())
        return 0;
    return rgbOf(fills_.items[id].child("patternFill").child("fgColor"));
}

// True only if all four edges are thin; their colour and the diagonal do not matter.
bool StyleSheet::hasThinBorders(uint32_t xf) const
{
    const uint32_t id = xfNode(xf).attribute("borderId").as_uint();
    if (id >= borders_.items.size())
        return false;
    for (const char* edge : {"left", "right", "top", "bottom"})
        if (std::strcmp(borders_.items[id].child(edge).attribute("style").value(), "thin") != 0)
            return false;
    return true;
}

}  // namespace office
