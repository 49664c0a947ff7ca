// The closing question of every Excel builder.

#include "platform/export/excel_question.h"
#include "support/gui/gui_harness.h"

#include <gtest/gtest.h>

namespace {

// Both answers are tried on the same pair of globals: closing the box has to leave them set, or
// the second call would have nothing to release.
TEST(ExcelQuestionTest, OkQuitsAndTheCloseBoxKeepsTheWorkbook)
{
    gui_test::ScriptedMessages messages;
    ExcelApp = office::ExcelApplication::Create();
    ExcelBook = ExcelApp.WorkBooks.Add();

    messages.answer(ui::MsgResult::Closed);
    EXPECT_FALSE(askCloseExcel(ExcelApp, ExcelBook));
    EXPECT_TRUE(ExcelApp);
    EXPECT_TRUE(ExcelBook);

    messages.answer(ui::MsgResult::OK);
    EXPECT_TRUE(askCloseExcel(ExcelApp, ExcelBook));
    EXPECT_FALSE(ExcelApp);
    EXPECT_FALSE(ExcelBook);

    // Two answers, so two dialogs; the ASSERT stops the test before shown[0] is read from a
    // shorter list.
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Закрыть EXCEL?"));
    EXPECT_EQ(messages.shown[0].kind, ui::MsgKind::Information);
    EXPECT_EQ(messages.shown[0].buttons, int(ui::mbOK));
}

}  // namespace
