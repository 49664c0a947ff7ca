// Text sizes on a sheet from the real metrics of the cells' fonts.

#include "platform/office/sheet_text_metrics.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <vector>

namespace office {

namespace {

constexpr int kDotsPerMeter = 3780;  // 96 dots per inch
constexpr double kPointsPerPixel = 0.75;
constexpr double kCellPadding = 5;     // pixels a column keeps beside its text, as the file format counts
constexpr double kRowPadding = 2;      // pixels a row keeps above and below its lines
constexpr int kMaxCachedLayouts = 100000;

std::string fontKey(const StyleSheet::FontMetrics& f)
{
    return f.name.toStdString() + '/' + std::to_string(f.size) + (f.bold ? "b" : "") + (f.italic ? "i" : "");
}

// Paragraphs of a cell: line feeds, carriage returns and their pairs all
// start a new line, as the office suites show them.
QList<QStringView> paragraphsOf(const QString& text)
{
    QList<QStringView> paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            continue;
        paragraphs << QStringView(text).mid(start, i - start);
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return paragraphs;
}

}  // namespace

// One font: its metrics, the advances of the characters met so far (a sum
// of advances is what most texts need: it tells when a text fits a column
// without laying it out), and the lines of the texts laid out.
struct SheetTextMetrics::Measured {
    Measured(const QFont& f, QPaintDevice* device) : font(f), metrics(f, device), advances(0x10000, -1.0f) {}

    double width(QStringView line)
    {
        double w = 0;
        for (QChar c : line) {
            float& a = advances[c.unicode()];
            if (a < 0)
                a = float(metrics.horizontalAdvance(c));
            w += a;
        }
        return w;
    }

    QFont font;
    QFontMetricsF metrics;
    std::vector<float> advances;
    QHash<QPair<QString, int>, int> lines;
};

SheetTextMetrics::SheetTextMetrics(const StyleSheet::FontMetrics& defaultFont)
    : device_(1, 1, QImage::Format_ARGB32)
{
    device_.setDotsPerMeterX(kDotsPerMeter);
    device_.setDotsPerMeterY(kDotsPerMeter);
    Measured& m = measured(defaultFont);
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, m.metrics.horizontalAdvance(QChar(digit)));
    // Excel counts in whole pixels of the digit, LibreOffice in the exact
    // width: the smaller of the two gives columns that hold their texts in
    // both.
    digitWidth_ = std::max(1.0, std::min(widest, std::round(widest)));
}

SheetTextMetrics::~SheetTextMetrics() = default;

double SheetTextMetrics::textRoom(double width) const
{
    const double pixels = std::trunc((256 * width + std::trunc(128 / digitWidth_)) / 256 * digitWidth_);
    return std::max(1.0, pixels - kCellPadding);
}

double SheetTextMetrics::widthFor(double pixels) const
{
    // Rounded up, so that textRoom() of the width gives the pixels back.
    return std::ceil((std::ceil(pixels) + kCellPadding) / digitWidth_ * 256) / 256;
}

double SheetTextMetrics::textWidth(const QString& text, const StyleSheet::FontMetrics& font)
{
    Measured& m = measured(font);
    double widest = 0;
    for (QStringView line : paragraphsOf(text))
        widest = std::max(widest, m.width(line));
    return widest;
}

int SheetTextMetrics::wrappedLines(const QString& text, const StyleSheet::FontMetrics& font, double room)
{
    Measured& m = measured(font);
    int lines = 0;
    for (QStringView paragraph : paragraphsOf(text)) {
        if (m.width(paragraph) <= room) {
            ++lines;
            continue;
        }
        const QPair<QString, int> key(paragraph.toString(), int(room));
        auto it = m.lines.constFind(key);
        if (it == m.lines.cend()) {
            if (m.lines.size() >= kMaxCachedLayouts)
                m.lines.clear();
            QTextLayout layout(key.first, m.font, &device_);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            int count = 0;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room);
                ++count;
            }
            layout.endLayout();
            it = m.lines.insert(key, std::max(1, count));
        }
        lines += *it;
    }
    return std::max(1, lines);
}

double SheetTextMetrics::rowHeight(int lines, const StyleSheet::FontMetrics& font)
{
    const double pixels = std::round(lines * measured(font).metrics.lineSpacing() + kRowPadding);
    return pixels * kPointsPerPixel;
}

SheetTextMetrics::Measured& SheetTextMetrics::measured(const StyleSheet::FontMetrics& font)
{
    std::unique_ptr<Measured>& m = fonts_[fontKey(font)];
    if (!m) {
        QFont f(font.name);
        f.setPointSizeF(font.size);
        f.setBold(font.bold);
        f.setItalic(font.italic);
        m = std::make_unique<Measured>(f, &device_);
    }
    return *m;
}

}  // namespace office
