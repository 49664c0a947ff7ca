#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace office {

// The cell formats of a workbook ("xl/styles.xml"). A cell refers to a
// format by its index; changing one property of a cell derives a new format
// from the cell's own, so everything else the template gave it stays.
class StyleSheet {
public:
    struct FontMetrics {
        QString name = QStringLiteral("Calibri");
        double size = 11;
        bool bold = false;
        bool italic = false;
    };

    void load(const QByteArray& part, const QString& where);
    // The formats of a new empty workbook (Calibri 11).
    static QByteArray emptyWorkbookPart();
    QByteArray serialize() const;

    // Derived formats: the format `xf` with one property changed.
    uint32_t withBold(uint32_t xf, bool bold);
    uint32_t withFontColor(uint32_t xf, uint32_t rgb);
    uint32_t withFillColor(uint32_t xf, uint32_t rgb);
    uint32_t withThinBorders(uint32_t xf, bool on);  // every edge of the cell
    uint32_t withDateFormat(uint32_t xf);            // dd.mm.yyyy
    // A number format by its code in the file's notation ("0.00").
    uint32_t withNumberFormat(uint32_t xf, const std::string& code);
    uint32_t withWrap(uint32_t xf);
    uint32_t withQuotePrefix(uint32_t xf);

    bool isDate(uint32_t xf) const;
    // The Text number format ("@"): what is typed into such a cell stays text.
    bool isText(uint32_t xf) const;
    bool wraps(uint32_t xf) const;
    // The decimals of a fixed number format ("0", "0.00"); -1 for any other.
    int fixedDecimals(uint32_t xf) const;
    bool isBold(uint32_t xf) const { return fontMetrics(xf).bold; }
    FontMetrics fontMetrics(uint32_t xf) const;
    // The font of the workbook's normal style, in whose digits columns are measured.
    FontMetrics defaultFont() const;
    // The font colour (RRGGBB) and fill colour of a format; 0 when none is set.
    uint32_t fontColor(uint32_t xf) const;
    uint32_t fillColor(uint32_t xf) const;
    bool hasThinBorders(uint32_t xf) const;

private:
    enum class Change { Bold, FontColor, FillColor, Borders, NumberFormat, Wrap, QuotePrefix };

    // One of the indexed collections (fonts, fills, borders, cellXfs) with
    // an index of its entries by their XML, so equal entries are shared.
    struct Collection {
        pugi::xml_node node;
        std::vector<pugi::xml_node> items;
        std::unordered_map<std::string, uint32_t> byXml;
        uint32_t add(pugi::xml_node detached);
    };

    uint32_t derive(uint32_t xf, Change change, uint32_t value);
    uint32_t changedFont(uint32_t fontId, Change change, uint32_t value);
    uint32_t changedFill(uint32_t value);
    uint32_t changedBorder(uint32_t borderId, bool on);
    uint32_t numberFormatId(const std::string& code);
    pugi::xml_node xfNode(uint32_t xf) const;
    pugi::xml_node fontOf(uint32_t xf) const;
    void bindCollections();

    pugi::xml_document doc_;
    pugi::xml_document scratch_;  // holds copies while they are changed
    Collection fonts_, fills_, borders_, xfs_;
    std::map<std::tuple<uint32_t, Change, uint32_t>, uint32_t> derived_;
    std::map<std::string, uint32_t> numberFormatIds_;
};

}  // namespace office
