#include "platform/office/xml.h"

#include "platform/office/office_error.h"

namespace office::xml {
namespace {

// Whitespace-only text is kept where it is an element's only child (a
// " " in a Word run) and dropped between elements (indentation).
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Deeper than any office part nests (tables in tables in text boxes stay
// far below it). The readers walk parts recursively, so a deeper part is
// refused rather than allowed to exhaust the stack.
constexpr int kDeepestNesting = 1000;

// Whether some element lies more than `limit` levels below `root`, found
// without recursion.
bool nestedDeeperThan(const pugi::xml_node& root, int limit)
{
    int depth = 0;
    pugi::xml_node node = root;
    for (;;) {
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            if (++depth > limit)
                return true;
            continue;
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == root)
            return false;
        node = node.next_sibling();
    }
}

struct ByteArrayWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), qsizetype(size)); }
};

}  // namespace

void parse(pugi::xml_document& doc, const QByteArray& bytes, const QString& where)
{
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions, pugi::encoding_utf8);
    if (!result)
        throw OfficeError(
            QStringLiteral("Файл повреждён: %1 (%2)").arg(where, QString::fromUtf8(result.description())));
    if (nestedDeeperThan(doc, kDeepestNesting)) {
        doc.reset();
        throw OfficeError(
            QStringLiteral("Файл повреждён: %1 (элементы вложены глубже %2 уровней)").arg(where).arg(kDeepestNesting));
    }
}

QByteArray serialize(const pugi::xml_node& doc)
{
    ByteArrayWriter writer;
    writer.out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    doc.print(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return writer.out;
}

void appendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')
                out += c;
        }
    }
}

}  // namespace office::xml
