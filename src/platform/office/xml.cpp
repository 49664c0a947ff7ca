#include "platform/office/xml.h"

#include "platform/office/office_error.h"

namespace office::xml {
namespace {

// Whitespace-only text is kept where it is an element's only child (a
// " " in a Word run) and dropped between elements (indentation).
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

struct ByteArrayWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override
    {
        out.append(static_cast<const char*>(data), qsizetype(size));
    }
};

}  // namespace

void parse(pugi::xml_document& doc, const QByteArray& bytes, const QString& where)
{
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions, pugi::encoding_utf8);
    if (!result)
        throw OfficeError(QStringLiteral("Файл повреждён: %1 (%2)")
                              .arg(where, QString::fromUtf8(result.description())));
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
