#pragma once

#include "platform/office/styles.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>
#include <unordered_map>

namespace office {

// How much room a text takes on a sheet, measured with the real metrics of
// the cell's font (the installed font of that name or the metric-compatible
// one fontconfig puts in its place), at the 96 dots per inch in which column
// widths are counted: a column N characters wide is N digits of the
// workbook's default font plus its padding, as the file format defines it.
// Needs the application's font database (a QGuiApplication).
class SheetTextMetrics {
public:
    explicit SheetTextMetrics(const StyleSheet::FontMetrics& defaultFont);
    ~SheetTextMetrics();

    // The pixels a text may fill in a column `width` characters wide.
    double textRoom(double width) const;
    // The column width, in characters, that shows a line `pixels` wide.
    double widthFor(double pixels) const;
    // The widest line of the text, in pixels.
    double textWidth(const QString& text, const StyleSheet::FontMetrics& font);
    // The lines the text takes wrapped at word boundaries into `room` pixels.
    int wrappedLines(const QString& text, const StyleSheet::FontMetrics& font, double room);
    // The height in points of a row showing `lines` lines of the font.
    double rowHeight(int lines, const StyleSheet::FontMetrics& font);

private:
    struct Measured;
    Measured& measured(const StyleSheet::FontMetrics& font);

    QImage device_;  // a 96 dpi surface the metrics are taken on
    double digitWidth_ = 7;
    std::unordered_map<std::string, std::unique_ptr<Measured>> fonts_;
};

}  // namespace office
