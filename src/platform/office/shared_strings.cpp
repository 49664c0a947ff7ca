#include "platform/office/shared_strings.h"

#include "platform/office/office_error.h"
#include "platform/office/xml.h"

#include <QStringEncoder>
#include <pugixml.hpp>

namespace office {
namespace {

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

// A template holds some hundreds of texts. Each entry takes some hundred
// bytes beyond its text once loaded, so a part of a size the package allows
// may hold tens of millions of short texts and take gigabytes; a template
// holds at most as many as a sheet has rows (some 300 MB loaded).
constexpr size_t kMostEntries = size_t(1) << 20;

// The number of <si> elements, counted in the bytes before they are parsed.
size_t countEntries(std::string_view xml)
{
    size_t count = 0;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        const size_t end = xml.find_first_of(" \t\r\n/>", at + 1);
        if (end == std::string_view::npos)
            break;
        std::string_view name = xml.substr(at + 1, end - at - 1);
        if (const size_t colon = name.rfind(':'); colon != std::string_view::npos)
            name.remove_prefix(colon + 1);
        count += name == "si";
    }
    return count;
}

bool needsPreserve(std::string_view text)
{
    // XML consumers may trim or fold such whitespace unless the element carries
    // xml:space="preserve".
    return !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t' ||
                             text.find('\n') != std::string_view::npos);
}

}  // namespace

void SharedStrings::load(const QByteArray& part, const QString& where)
{
    if (countEntries(std::string_view(part.constData(), size_t(part.size()))) > kMostEntries)
        throw OfficeError(QStringLiteral("Файл %1 не открыт: в нём больше %2 текстов, "
                                         "больше, чем бывает в шаблоне документа")
                              .arg(where)
                              .arg(kMostEntries));
    pugi::xml_document doc;
    xml::parse(doc, part, where);
    for (pugi::xml_node si : doc.child("sst").children("si")) {
        const pugi::xml_node t = si.child("t");
        // Every entry keeps its position, duplicates included: cells of the
        // template refer to them by index.
        if (t && !t.next_sibling()) {
            items_.push_back({t.text().get(), false});
            index_.emplace(items_.back().value, uint32_t(items_.size() - 1));
            continue;
        }
        StringWriter writer;
        for (pugi::xml_node child : si.children())
            child.print(writer, "", pugi::format_raw);
        items_.push_back({std::move(writer.out), true});
    }
}

uint32_t SharedStrings::add(std::string_view text)
{
    if (const auto it = index_.find(text); it != index_.end())
        return it->second;
    const auto index = uint32_t(items_.size());
    items_.push_back({std::string(text), false});
    // The key must view the stored copy, not the argument, which may point into utf8_ and be
    // overwritten by the next conversion.
    index_.emplace(items_.back().value, index);
    return index;
}

uint32_t SharedStrings::add(QStringView text)
{
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    // requiredSpace is an upper bound; the end pointer gives the length really written.
    utf8_.resize(size_t(toUtf8.requiredSpace(text.size())));
    char* const end = toUtf8.appendToBuffer(utf8_.data(), text);
    return add(std::string_view(utf8_.data(), size_t(end - utf8_.data())));
}

QString SharedStrings::text(uint32_t index) const
{
    if (index >= items_.size())
        return QString();
    const Item& item = items_[index];
    if (!item.rich)
        return QString::fromStdString(item.value);
    // A formatted entry: the texts of its runs, without phonetic hints.
    pugi::xml_document doc;
    // The value has no single root element, hence parse_fragment; parse_ws_pcdata_single keeps a
    // run that is just a space, which the default parse drops.
    doc.load_buffer(item.value.data(), item.value.size(),
                    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment);
    QString text;
    for (pugi::xml_node node : doc.children()) {
        if (std::string_view(node.name()) == "t")
            text += QString::fromUtf8(node.text().get());
        else if (std::string_view(node.name()) == "r")
            text += QString::fromUtf8(node.child("t").text().get());
    }
    return text;
}

// The returned function reads this object, which must outlive it, and the count goes out with the
// first piece, so add all texts before writing starts. With 10000 items the calls cover 4096, 4096
// and 1808, and the third returns false.
Package::PartStream SharedStrings::stream() const
{
    size_t next = 0;
    return [this, next](std::string& out) mutable {
        if (next == 0) {
            out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" uniqueCount=\"";
            out += std::to_string(items_.size());
            out += "\">";
        }
        const size_t end = std::min(items_.size(), next + 4096);
        for (; next < end; ++next) {
            const Item& item = items_[next];
            if (item.rich) {
                out += "<si>" + item.value + "</si>";
            } else {
                out += needsPreserve(item.value) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
                xml::appendEscaped(out, item.value);
                out += "</t></si>";
            }
        }
        if (next < items_.size())
            return true;
        out += "</sst>";
        return false;
    };
}

}  // namespace office
