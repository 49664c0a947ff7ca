/*
 * Lays out two fixed-size pages as ordinary widgets and paints them onto a paged device. The
 * constructor builds everything once: labels bound to the fields of IBQuery1 through DataSource1
 * on the first page, ruled tables for handwriting on the second. print() opens the query for the
 * current patient, renders both pages with one painter and closes the query again, so the bound
 * labels have a row only while printing runs. The data module must exist before the form is built,
 * and its patient dataset must stand on the wanted row before print() is called.
 */
#include "documents/ambulatory_card_layout.h"

#include "data/current_row.h"
#include "data/data_module.h"
#include "documents/word_values.h"
#include "platform/ui/db_text.h"
#include "settings/shared_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <initializer_list>
#include <vector>

TForm28* Form28 = nullptr;

namespace {

// A page in the proportions of A4 at 96 dots per inch; printing scales it
// to the device's page.
constexpr QSize kPageSize(794, 1123);
// Half an inch at 96 dots per inch, the same on all four sides; it leaves 794 - 96 = 698 pixels of
// width for the contents.
constexpr int kPageMargin = 48;

// The disability's text for the card: the group, or the word of the
// other codes the documents share; one blank for no code.
QString cardDisabilityText(const QString& code)
{
    // These three codes are themselves the group's number, so "2" becomes "2 группа"; the others
    // go through the wording shared with the Word documents.
    if (code == u"1" || code == u"2" || code == u"3")
        return code + QStringLiteral(" группа");
    const QString other = documents::disabilityText(code);
    return other.isEmpty() ? QStringLiteral(" ") : other;
}

// A ruled table with its column titles and empty rows to be filled by
// hand, numbered in the first column where the form numbers them.
class RuledTable : public QWidget {
public:
    // The title is kept as a bare pointer and read at every painting, so it has to be a string
    // literal or something else that outlives the table. It is decoded as UTF-8.
    struct Column {
        const char* title;
        int width;  // relative to the other columns
    };

    RuledTable(std::vector<Column> columns, int rows, bool numbered, int headerHeight, QWidget* parent)
        : QWidget(parent), columns_(std::move(columns)), rows_(rows), numbered_(numbered), headerHeight_(headerHeight)
    {
        // The extra pixel holds the bottom rule, which drawRect puts just past the last row. Five
        // rows under a header of 22 give 22 + 5 * 22 + 1 = 133.
        setFixedHeight(headerHeight_ + rows_ * kRowHeight + 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont font = painter.font();
        font.setPointSizeF(7);
        painter.setFont(font);
        int total = 0;
        for (const Column& column : columns_)
            total += column.width;
        // drawRect with a one pixel pen covers one pixel more than the rectangle's width, so the
        // right rule would fall outside the widget without the subtraction.
        const int width = this->width() - 1;
        int left = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            // Shares are rounded down, so the last column runs to the right edge and takes up what
            // the others lost. With a usable width of 697 and weights of 1, 4 and nine times 2 (23
            // in all), the columns get 30, 121 and eight times 60, and the last one the remaining
            // 66. Multiplying before dividing keeps the rounding loss below one pixel a column.
            const int right = i + 1 == columns_.size() ? width : left + width * columns_[i].width / total;
            const QRect head(left, 0, right - left, headerHeight_);
            painter.drawRect(head);
            painter.drawText(head.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap,
                             QString::fromUtf8(columns_[i].title));
            for (int row = 0; row < rows_; ++row) {
                const QRect cell(left, headerHeight_ + row * kRowHeight, right - left, kRowHeight);
                painter.drawRect(cell);
                if (numbered_ && i == 0)
                    painter.drawText(cell, Qt::AlignCenter, QString::number(row + 1));
            }
            left = right;
        }
    }

private:
    static constexpr int kRowHeight = 22;
    std::vector<Column> columns_;
    int rows_;
    bool numbered_;
    int headerHeight_;
};

// Makes a blank page with a vertical layout inside its margins. The fixed size is what
// renderPage() scales from, and the constructor relies on the layout being a QVBoxLayout.
QWidget* newPage(QWidget* parent, const char* name)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    page->setFixedSize(kPageSize);
    // Filling the background and fixing both colours keeps a dark desktop theme from reaching the
    // paper.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    page->setPalette(palette);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    layout->setSpacing(6);
    return page;
}

QLabel* label(const QString& text, QWidget* parent, double pointSize = 9, bool bold = false)
{
    auto* caption = new QLabel(text, parent);
    QFont font = caption->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    caption->setFont(font);
    caption->setWordWrap(true);
    return caption;
}

// One printed line of the card: captions, each followed by the value of
// its field when it names one.
struct Part {
    // Both strings are only read while addLine() builds the widgets. A null field makes the part a
    // plain caption, as for the lines to be filled in by hand.
    const char* caption;
    const char* field = nullptr;
};

void addLine(QVBoxLayout* page, db::DataSource& source, std::initializer_list<Part> parts)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    // The layout is installed directly on the page widget, so this is the page itself, which
    // becomes the owner of the labels. A nested layout passed here would also lead to the widget
    // it sits in.
    QWidget* parent = page->parentWidget();
    for (const Part& part : parts) {
        QLabel* caption = label(QString::fromUtf8(part.caption), parent);
        // label() turns wrapping on; here it is turned off so that a caption stays on one line
        // with its value.
        caption->setWordWrap(false);
        line->addWidget(caption);
        if (!part.field)
            continue;
        auto* value = new ui::TDBText(parent);
        value->setObjectName(QLatin1String(part.field));
        QFont font = value->font();
        font.setPointSizeF(9);
        font.setBold(true);
        value->setFont(font);
        value->setDataSource(&source);
        value->setDataField(QLatin1String(part.field));
        line->addWidget(value);
    }
    // The stretch takes the spare width at the right end, which keeps captions and values next to
    // each other instead of spread over the line.
    line->addStretch();
    page->addLayout(line);
}

void renderPage(QPainter& painter, QWidget& page)
{
    // The pages are never shown, so no show event polishes them or lays out their children. Both
    // are done here, after the row and the institution's name have been put in, so that positions
    // follow the current texts.
    page.ensurePolished();
    page.layout()->activate();
    // The smaller ratio fits the page both ways without distorting it. A device of 2480 by 3508
    // dots gives 3.1234 across and 3.1238 down, and 3.1234 is used. The casts to double keep the
    // fraction, which integer division would cut to 3.
    const double scale =
        std::min(painter.device()->width() / double(page.width()), painter.device()->height() / double(page.height()));
    // Both pages share one painter, so the scale must be undone or the second page would be scaled
    // twice.
    painter.save();
    painter.scale(scale, scale);
    page.render(&painter);
    painter.restore();
}

}  // namespace

// The initialisers take addresses inside dmV, so the data module has to be there first and outlive
// the form. IBQuery1 is declared before DataSource1, which points to it, and that order must stay.
TForm28::TForm28(QWidget* parent)
    : ui::Form(parent)
    , IBQuery1(QStringLiteral("IBQuery1"), &dmV->IBDatabase1, &dmV->IBTransaction1)
    , DataSource1(QStringLiteral("DataSource1"), &IBQuery1)
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Медицинская карта амбулаторного больного"));
    // Left joins keep the patient's row when a code is empty or has no entry in its reference
    // table; an inner join would then return no row and leave the whole card blank. The reference
    // tables all call their text NAME, so each needs its own alias, and the bound labels look
    // fields up by those aliases.
    IBQuery1.setSql(QStringList{
        QStringLiteral(
            "select k.NOM, k.UID, k.NOM_POL, k.KOD_SNILS, k.FAM, k.IMJA, k.OTCH, k.POL, k.VOZR, k.NAS_PUNKT,"),
        QStringLiteral("  k.ADRES, k.FONE, k.SER_DOK, k.NOM_DOK, k.KEM_VID, k.INVALID, k.MES_R, k.DOLG, k.KAT_NERAB,"),
        QStringLiteral("  f.NAME as STRAH, t.NAME as OBL, r.NAME as RAI, c.NAME as KATEG, l.KOD_LGOT, l.NAME as LGOT,"),
        QStringLiteral("  p.NAME as LPU"),
        QStringLiteral("from KARTA k"),
        QStringLiteral("left join SP_FOMS f on f.COD_FOMS = k.COD_FOMS"),
        QStringLiteral("left join SP_TER t on t.COD_TER = k.COD_TER"),
        QStringLiteral("left join SP_RAION r on r.COD_RAION = k.COD_RAION"),
        QStringLiteral("left join SP_KAT c on c.COD_KAT = k.COD_KAT"),
        QStringLiteral("left join SP_LGOT l on l.N_LGOT = k.N_LGOT"),
        QStringLiteral("left join SP_LPU p on p.KOD_LPU = k.KOD_LPU"),
        QStringLiteral("where k.NOM = :nom"),
    });
    // A field of its own beside INVALID, which keeps the stored code. The width of 12 has room for
    // the 8 characters of "1 группа"; a longer wording has to be checked against it.
    IBQuery1.addCalculatedField(QStringLiteral("inval"), db::FieldType::String, 12);
    IBQuery1.onCalcFields = [this](db::Query& card) { IBQuery1CalcFields(card); };

    QuickRep1 = newPage(this, "QuickRep1");
    // The cast holds because newPage() installs a QVBoxLayout; it is unchecked, so the two must
    // change together.
    auto* first = static_cast<QVBoxLayout*>(QuickRep1->layout());
    auto* band = new QHBoxLayout;
    auto* ministry = new QVBoxLayout;
    ministry->addWidget(label(
        QStringLiteral("Министерство здравоохранения и социального развития Российской Федерации"), QuickRep1, 8));
    QRLabel1 = label(QString(), QuickRep1, 9, true);
    QRLabel1->setObjectName(QStringLiteral("QRLabel1"));
    ministry->addWidget(QRLabel1);
    // Equal stretch factors on both halves of the band share its width evenly, and the long texts
    // wrap inside their half.
    band->addLayout(ministry, 1);
    band->addWidget(label(QStringLiteral("Медицинская документация Форма № 025/у-04_______ Утверждена приказом "
                                         "Минздравсоцразвития России от 22 ноября 2004г. № 255"),
                          QuickRep1, 8),
                    1);
    first->addLayout(band);
    first->addSpacing(18);
    auto* title = new QHBoxLayout;
    title->addStretch();
    QLabel* heading = label(QStringLiteral("МЕДИЦИНСКАЯ  КАРТА  АМБУЛАТОРНОГО  БОЛЬНОГО  №"), QuickRep1, 12, true);
    // Without wrapping the heading stays on one line, with the card's number right after it; the
    // stretches on both sides centre the pair.
    heading->setWordWrap(false);
    title->addWidget(heading);
    auto* number = new ui::TDBText(QuickRep1);
    number->setObjectName(QStringLiteral("UID"));
    QFont numberFont = number->font();
    numberFont.setPointSizeF(12);
    numberFont.setBold(true);
    number->setFont(numberFont);
    number->setDataSource(&DataSource1);
    number->setDataField(QStringLiteral("UID"));
    title->addWidget(number);
    title->addStretch();
    first->addLayout(title);
    first->addSpacing(12);
    addLine(first, DataSource1, {{"1. Страховая медицинская организация   ", "STRAH"}});
    addLine(first, DataSource1, {{"2. Номер страхового полиса ОМС   ", "NOM_POL"}, {"   3. Код льготы", "KOD_LGOT"}});
    addLine(first, DataSource1, {{"4. СНИЛС   ", "KOD_SNILS"}});
    addLine(first, DataSource1, {{"5. Фамилия   ", "FAM"}, {"   6. Имя   ", "IMJA"}, {"   7. Отчество", "OTCH"}});
    addLine(first, DataSource1, {{"8. Пол", "POL"}, {"   9. Дата рождения   ", "VOZR"}});
    addLine(first, DataSource1, {{"10. Адрес постоянного места жительства :"}});
    addLine(first, DataSource1, {{"обл. ", "OBL"}, {"   район ", "RAI"}});
    addLine(first, DataSource1, {{"нас. пункт ", "NAS_PUNKT"}, {"   ул.", "ADRES"}});
    addLine(first, DataSource1, {{"11. Поликлиника по м.ж. :  ", "LPU"}});
    addLine(first, DataSource1, {{"12. Телефон :  домашний", "FONE"}, {"   служебный ____________________"}});
    addLine(first, DataSource1,
            {{"13. Документ, удостоверяющий право на льготное обеспечение (наименование, №, серия, дата, кем выдан)"}});
    addLine(first, DataSource1, {{"паспорт", "SER_DOK"}, {"№", "NOM_DOK"}, {"", "KEM_VID"}});
    addLine(first, DataSource1, {{"14. Инвалидность:   ", "inval"}});
    addLine(first, DataSource1, {{"15. Место работы  ", "MES_R"}, {"   должность  ", "DOLG"}});
    addLine(first, DataSource1, {{"категория больного ", "KATEG"}, {"", "KAT_NERAB"}});
    addLine(first, DataSource1,
            {{"профессия ______________________________   иждивенец ______________________________"}});
    // Takes up the free height below the last line, so the items stay together at the top of the
    // page.
    first->addStretch();

    QuickRep2 = newPage(this, "QuickRep2");
    auto* second = static_cast<QVBoxLayout*>(QuickRep2->layout());
    second->addWidget(label(QStringLiteral("16. ПЕРЕМЕНА АДРЕСА И МЕСТА РАБОТЫ"), QuickRep2, 9, true));
    second->addWidget(new RuledTable({{"Дата", 1}, {"Новый адрес (новое место работы)", 6}}, 5, false, 22, QuickRep2));
    second->addSpacing(10);
    second->addWidget(
        label(QStringLiteral("17. ЗАБОЛЕВАНИЯ, ПОДЛЕЖАЩИЕ ДИСПАНСЕРНОМУ НАБЛЮДЕНИЮ"), QuickRep2, 9, true));
    second->addWidget(new RuledTable({{"№ п/п", 1},
                                      {"Наименование заболевания", 4},
                                      {"Код по МКБ-10", 2},
                                      {"Дата постановки на дисп. наблюд.", 2},
                                      {"Врач", 2},
                                      {"Должность", 2},
                                      {"Подпись", 2},
                                      {"Дата снятия с дисп. наблюд.", 2},
                                      {"Врач", 2},
                                      {"Должность", 2},
                                      {"Подпись", 2}},
                                     9, true, 48, QuickRep2));
    second->addSpacing(10);
    second->addWidget(label(QStringLiteral("18. ГРУППА КРОВИ, Rh ______________________________"), QuickRep2, 9, true));
    second->addSpacing(10);
    second->addWidget(label(QStringLiteral("19. ЛЕКАРСТВЕННАЯ НЕПЕРЕНОСИМОСТЬ:"), QuickRep2, 9, true));
    for (const char* line : {"19.1", "19.2", "19.3"})
        second->addWidget(label(QString::fromLatin1(line) + QStringLiteral(" ") + QString(90, u'_'), QuickRep2));
    second->addStretch();
}

void TForm28::QuickRep1BeforePrint()
{
    // Reopening with the number from the card's dataset reads the patient afresh at each printing,
    // so edits already stored and visible to the transaction reach the paper. The institution's
    // name is likewise set each time rather than in the constructor.
    IBQuery1.reopen(QStringLiteral("nom"), data::currentValue(dmV->IBQuery1, "NOM"));
    QRLabel1->setText(InstitutionName);
}

void TForm28::QuickRep1AfterPrint()
{
    IBQuery1.close();
}

void TForm28::IBQuery1CalcFields(db::Query& card)
{
    // Turns the stored code into the words shown in item 14. It runs through onCalcFields, so the
    // label bound to inval needs no conversion of its own.
    card.fieldByName(QStringLiteral("inval"))
        .setAsString(cardDisabilityText(card.fieldByName(QStringLiteral("INVALID")).asString()));
}

void TForm28::print(QPagedPaintDevice& device)
{
    QuickRep1BeforePrint();
    // The guard is set only once the row is open, and closes it on every way out, exceptions
    // included. The painter is declared after it and so is destroyed first: painting ends before
    // the row is closed.
    const auto closeRow = qScopeGuard([this] { QuickRep1AfterPrint(); });
    QPainter painter(&device);
    renderPage(painter, *QuickRep1);
    // The new sheet has to be started between the two pages while the painter stays active;
    // otherwise the second page would be drawn over the first.
    device.newPage();
    renderPage(painter, *QuickRep2);
}
