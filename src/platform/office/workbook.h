#pragma once

#include "platform/office/package.h"
#include "platform/office/shared_strings.h"
#include "platform/office/sheet_text_metrics.h"
#include "platform/office/styles.h"
#include "platform/office/worksheet.h"

#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace office {

// A spreadsheet workbook in memory: its sheets, shared strings and formats,
// and every other part of the file it came from.
class Workbook {
public:
    // A new workbook made from a template (.xltx, or a workbook .xlsx): it
    // has everything the template has and is itself a workbook, not a
    // template. Missing, unreadable or corrupt files are an OfficeError that
    // names the file.
    static std::unique_ptr<Workbook> fromTemplate(const QString& path);
    // A new workbook with the one empty sheet "Лист1".
    static std::unique_ptr<Workbook> createEmpty();

    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    ~Workbook();

    int sheetCount() const { return int(sheets_.size()); }
    Worksheet& sheetAt(int index) { return *sheets_.at(size_t(index)); }
    // The sheet of that name, compared as Excel compares (case ignored);
    // nullptr when there is none.
    Worksheet* sheet(const QString& name);
    // The same, an OfficeError that names the sheet when there is none.
    Worksheet& sheetOrThrow(const QString& name);

    Worksheet& activeSheet() { return *sheets_.at(size_t(active_)); }
    void activate(const Worksheet& sheet);

    SharedStrings& strings() { return strings_; }
    StyleSheet& styles() { return styles_; }
    // Text sizes in the workbook's fonts, made when first needed.
    SheetTextMetrics& textMetrics();

    // The template's file name without folder and extension ("LGOTA"), or
    // "Книга1" for an empty workbook: the base of the names it is saved under.
    QString baseName() const { return baseName_; }

    // Writes the workbook as an .xlsx file, replacing a file of that name;
    // formulas are recalculated when the file is opened. Rows whose wrapped
    // texts need more lines than their height shows are made as high as
    // those lines first.
    void save(const QString& path);

private:
    explicit Workbook(Package package);
    void loadParts();
    void writeWorkbookPart();
    QString where(const QString& part) const;

    Package package_;
    QString mainPart_;
    QString stylesPart_;
    QString stringsPart_;
    pugi::xml_document dom_;  // the workbook part
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    SharedStrings strings_;
    StyleSheet styles_;
    std::unique_ptr<SheetTextMetrics> textMetrics_;
    int active_ = 0;
    QString baseName_;
};

}  // namespace office
