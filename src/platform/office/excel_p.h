#pragma once

// The state behind an ExcelApplication handle: one "Excel instance".

#include "platform/office/document_session_p.h"
#include "platform/office/workbook.h"
#include "platform/office/worksheet.h"

#include <optional>

namespace office {

class ExcelSession : public DocumentSession<Workbook> {
public:
    std::optional<Worksheet::CopiedCells> clipboard;  // set while in copy mode
    bool enableEvents = true;
    bool displayAlerts = true;

    Workbook& activeBook();
    Worksheet& activeSheet() { return activeBook().activeSheet(); }
};

}  // namespace office
