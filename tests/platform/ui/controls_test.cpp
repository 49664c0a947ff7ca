// Round trips of the data-aware controls: what the user types or picks
// reaches the field and the database; moving, cancelling and reopening
// show the stored values again.

#include "platform/ui/check_list_box.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/db_text.h"
#include "platform/ui/field_data_link.h"
#include "platform/ui/lookup_combo_box.h"
#include "support/gui/gui_harness.h"
#include "support/gui/patient_form.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QToolButton>

namespace {

using gui_test::leave;
using gui_test::typeText;
using ui_test::PatientForm;

// Follows a value through its stages: the box, the field on leaving, the dataset row on post, and
// the database on save.
TEST(DBEdit, TypedTextReachesTheFieldAndTheDatabase)
{
    PatientForm f;
    auto* edit = f.add<ui::TDBEdit>("DBEdit1");
    edit->setDataSource(&f.source);
    edit->setDataField("FAM");
    EXPECT_EQ(edit->text(), "Иванов");

    gui_test::focus(edit);
    // With the old text selected, typing replaces it instead of adding to it.
    edit->selectAll();
    typeText(edit, "Смирнова");
    // Typing alone puts the dataset into Edit, although the field still holds the old value.
    EXPECT_EQ(f.patients.state(), db::DataSetState::Edit);
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "Иванов") << "written only on leaving";
    leave(edit);
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "Смирнова");
    f.patients.post();
    f.save();
    EXPECT_EQ(f.stored(1, "FAM").toString(), "Смирнова");
}

TEST(DBEdit, CancelAndMovingShowTheStoredValues)
{
    PatientForm f;
    auto* edit = f.add<ui::TDBEdit>("DBEdit1");
    edit->setDataSource(&f.source);
    edit->setDataField("FAM");
    gui_test::focus(edit);
    edit->selectAll();
    typeText(edit, "Новое");
    // Leaving first puts the new text into the field, so the cancel below has to restore both the
    // field and the box.
    leave(edit);
    f.patients.cancel();
    EXPECT_EQ(edit->text(), "Иванов");
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "Иванов");

    f.patients.next();
    EXPECT_EQ(edit->text(), "Петров");
    // Without an open dataset there is no field to write to, so the box goes blank and refuses
    // typing.
    f.patients.close();
    EXPECT_EQ(edit->text(), "");
    EXPECT_TRUE(edit->isReadOnly());
}

// Clicking through code moves no focus, so the box never gets the leave that normally writes its
// text. The post has to collect the pending text itself, or the old name would be kept.
TEST(DBEdit, PendingTextIsWrittenBeforeTheNavigatorPosts)
{
    PatientForm f;
    auto* edit = f.add<ui::TDBEdit>("DBEdit1");
    auto* navigator = f.add<ui::TDBNavigator>("DBNavigator1");
    edit->setDataSource(&f.source);
    edit->setDataField("FAM");
    navigator->setDataSource(&f.source);
    gui_test::focus(edit);
    edit->selectAll();
    typeText(edit, "Кузнецов");
    navigator->click(ui::NavButton::Post);  // the focus stays in the box
    EXPECT_EQ(f.patients.state(), db::DataSetState::Browse);
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "Кузнецов");
}

// Saving and moving have the same problem as posting: the box still has the focus and its text is
// not in the field yet. Both must fetch that text and post the row before they go on.
TEST(DBEdit, PendingTextIsWrittenBeforeASaveOrAMove)
{
    PatientForm f;
    auto* edit = f.add<ui::TDBEdit>("DBEdit1");
    edit->setDataSource(&f.source);
    edit->setDataField("FAM");

    gui_test::focus(edit);
    edit->selectAll();
    typeText(edit, "Кузнецов");
    f.save();  // a toolbar command or a shortcut saves while the box has the focus
    EXPECT_EQ(f.stored(1, "FAM").toString(), "Кузнецов");

    // The box has kept the focus through the save, so it can be typed into again at once.
    edit->selectAll();
    typeText(edit, "Орлов");
    f.patients.next();  // moving posts the pending edit first
    // Going back to the first row shows that the move stored the text in that row and did not drop
    // it.
    f.patients.prior();
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "Орлов");
}

TEST(DBEdit, MaskStoresSnilsWithItsLiterals)
{
    PatientForm f;
    f.patients.next();  // no SNILS yet
    auto* edit = f.add<ui::TDBEdit>("DBEdit14");
    edit->setDataSource(&f.source);
    edit->setDataField("KOD_SNILS");
    // The test sets no mask itself; the box has it once the field is bound. displayText() is
    // compared because text() of a masked QLineEdit leaves out the blanks.
    EXPECT_EQ(edit->displayText(), "___-___-___ __");
    gui_test::focus(edit);
    // Typing in a masked box starts at the cursor. From position 0 the eleven digits fill the
    // places in order and skip the separators, giving 987-654-321 10.
    edit->setCursorPosition(0);
    typeText(edit, "98765432110");
    leave(edit);
    EXPECT_EQ(f.patients.fieldByName("KOD_SNILS").asString(), "987-654-321 10");
    f.patients.post();
    f.save();
    EXPECT_EQ(f.stored(2, "KOD_SNILS").toString(), "987-654-321 10");
}

TEST(DBEdit, IncompleteMaskIsRefusedWithAMessage)
{
    PatientForm f;
    gui_test::ScriptedMessages messages;
    // The answer is prepared first because the message comes up while the box is being left.
    messages.answer(ui::MsgResult::OK);
    auto* edit = f.add<ui::TDBEdit>("DBEdit14");
    edit->setDataSource(&f.source);
    edit->setDataField("KOD_SNILS");
    gui_test::focus(edit);
    edit->selectAll();
    // The old number is removed first; otherwise 555 would overwrite three digits of a complete
    // value and nothing would be refused.
    gui_test::pressKey(edit, Qt::Key_Delete);
    typeText(edit, "555");
    leave(edit);
    // A fatal check, since the next line reads the first message and must not run on an empty
    // list.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("не полностью"));
    // A refused entry changes nothing: the field keeps its value and the box returns to it.
    EXPECT_EQ(f.patients.fieldByName("KOD_SNILS").asString(), "123-456-789 01");
    EXPECT_EQ(edit->displayText(), "123-456-789 01");
}

// Qt gives the memo's text with a bare line feed between lines, while the database holds carriage
// return and line feed. The text is converted both ways, so the added line is stored as \r\n and
// read back as \n.
TEST(DBMemo, LinesAreStoredWithCarriageReturns)
{
    PatientForm f;
    auto* memo = f.add<ui::TDBMemo>("DBMemo1");
    memo->setDataSource(&f.source);
    memo->setDataField("PRIMEC");
    EXPECT_EQ(memo->toPlainText(), "строка");
    gui_test::focus(memo);
    memo->moveCursor(QTextCursor::End);
    typeText(memo, "\rвторая");
    leave(memo);
    f.patients.post();
    f.save();
    EXPECT_EQ(f.stored(1, "PRIMEC").toString(), "строка\r\nвторая");
    // Refreshing makes the memo show the stored text, which tests the way back from the database.
    f.patients.refresh();
    EXPECT_EQ(memo->toPlainText(), "строка\nвторая");
}

TEST(DBCheckBox, ClickStoresTheCheckedAndUncheckedValues)
{
    PatientForm f;
    auto* box = f.add<ui::TDBCheckBox>("DBCheckBox1");
    box->setDataSource(&f.source);
    box->setDataField("VIB");
    // The first value stands for checked, the second for unchecked. The first row's field matches
    // "1", so the box starts ticked.
    box->setValues("1", "0");
    EXPECT_TRUE(box->isChecked());
    box->click();
    // A click is written to the field at once, without waiting for the box to lose the focus.
    EXPECT_EQ(f.patients.fieldByName("VIB").asString(), "0");
    box->click();
    EXPECT_EQ(f.patients.fieldByName("VIB").asString(), "1");
    // The open edit is dropped before moving, because a move would post it.
    f.patients.cancel();
    f.patients.next();
    EXPECT_FALSE(box->isChecked());
}

TEST(DBComboBoxEh, ShowsTextsAndStoresTheirCodes)
{
    PatientForm f;
    auto* combo = f.add<ui::TDBComboBoxEh>("DBComboBoxEh1");
    combo->setItems({"города", "области", "неизвестно", "иногородний", "иностранный гражд."});
    // Codes belong to texts by position: code 3 is the fourth text, иногородний, which the second
    // row shows.
    combo->setKeyItems({"0", "1", "2", "3", "4"});
    combo->setDataSource(&f.source);
    combo->setDataField("PR_LIVE");
    EXPECT_EQ(combo->currentText(), "города");
    f.patients.next();
    EXPECT_EQ(combo->currentText(), "иногородний");
    f.patients.next();
    EXPECT_EQ(combo->currentIndex(), -1) << "no code, no text";

    // Picking from the list writes the code immediately; no leave() is needed before the post.
    gui_test::chooseItem(combo, 1);
    EXPECT_EQ(f.patients.fieldByName("PR_LIVE").asString(), "1");
    f.patients.post();
    f.save();
    EXPECT_EQ(f.stored(3, "PR_LIVE").toString(), "1");
}

TEST(DBComboBoxEh, WithoutCodesTheTextIsStored)
{
    PatientForm f;
    auto* combo = f.add<ui::TDBComboBoxEh>("DBComboBoxEh2");
    combo->setEditable(true);
    combo->setItems({"пенсионер", "студент", ""});
    combo->setDataSource(&f.source);
    combo->setDataField("FAM");
    // The name is not among the items, yet an editable box must show it, or stored free text would
    // seem to be missing.
    EXPECT_EQ(combo->currentText(), "Иванов") << "free text shows as stored";
    gui_test::chooseItem(combo, 1);
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "студент");
    gui_test::focus(combo->lineEdit());
    combo->lineEdit()->selectAll();
    typeText(combo->lineEdit(), "школьник");
    // Typed text, unlike a picked item, goes to the field when the box is left.
    leave(combo);
    EXPECT_EQ(f.patients.fieldByName("FAM").asString(), "школьник");
}

// Two datasets meet here: the list source supplies keys and texts, and the data source holds the
// chosen key in the patient's row. The box shows the text that belongs to that key.
TEST(DBLookupComboboxEh, ShowsTheListTextAndStoresTheKey)
{
    PatientForm f;
    auto* lookup = f.add<ui::TDBLookupComboboxEh>("DBLookupComboboxEh5");
    lookup->setListSource(&f.categorySource);
    lookup->setKeyField("COD_KAT");
    lookup->setListField("NAME");
    lookup->setDataSource(&f.source);
    lookup->setDataField("COD_KAT");
    lookup->setDropDownRows(3);
    // Created after the binding, so signals sent while the box was set up are not counted.
    QSignalSpy changed(lookup, &ui::TDBLookupComboboxEh::keyValueChanged);

    EXPECT_EQ(lookup->displayText(), "работающий");
    f.patients.next();
    EXPECT_EQ(lookup->displayText(), "");
    EXPECT_FALSE(lookup->keyValue().isValid());
    EXPECT_EQ(changed.count(), 0) << "moving the dataset is no change by the user";

    // Entry 0 is the empty choice, so the list rows start at 1 and entry 2 is the second category.
    gui_test::chooseItem(lookup, 2);
    EXPECT_EQ(f.patients.fieldByName("COD_KAT").asInteger(), 2);
    EXPECT_EQ(changed.count(), 1);
    gui_test::chooseItem(lookup, 0);
    EXPECT_TRUE(f.patients.fieldByName("COD_KAT").isNull()) << "the empty choice clears the key";
    EXPECT_EQ(lookup->maxVisibleItems(), 3);
}

// Without a data source the box itself holds the key. Closing the list takes away the text but not
// the choice.
TEST(DBLookupComboboxEh, UnboundBoxKeepsItsKeyAndFollowsItsList)
{
    PatientForm f;
    // Declared after the form and therefore destroyed before it, while the list source still
    // exists.
    ui::TRxDBLookupCombo lookup;
    lookup.setListSource(&f.categorySource);
    lookup.setKeyField("COD_KAT");
    // Several list fields are separated by semicolons and shown in one line with a space between
    // them.
    lookup.setListField("COD_KAT;NAME");
    EXPECT_FALSE(lookup.keyValue().isValid());
    lookup.setKeyValue(2);
    EXPECT_EQ(lookup.keyValue().toInt(), 2);
    EXPECT_EQ(lookup.displayText(), "2 неработающий");
    // The choice outlives closing and reopening the list.
    f.categories.close();
    f.categories.open();
    EXPECT_EQ(lookup.keyValue().toInt(), 2);
    f.categories.close();
    // Only the empty choice is left while the list is closed.
    EXPECT_EQ(lookup.count(), 1);
    EXPECT_EQ(lookup.displayText(), "");
    EXPECT_EQ(lookup.keyValue().toInt(), 2);
    lookup.setKeyValue(QVariant());
    EXPECT_FALSE(lookup.keyValue().isValid());
}

TEST(DBDateEdit, TypedDateEmptyDateAndARefusedText)
{
    PatientForm f;
    gui_test::ScriptedMessages messages;
    auto* date = f.add<ui::TDBDateEdit>("DBDateEdit1");
    date->setDataSource(&f.source);
    date->setDataField("VOZR");
    EXPECT_EQ(date->date(), QDate(1980, 2, 1));
    EXPECT_EQ(date->lineEdit()->text(), "01.02.1980");

    gui_test::focus(date->lineEdit());
    date->lineEdit()->setCursorPosition(0);
    // Only digits are typed, as the mask supplies the dots: 05031990 becomes 05.03.1990.
    typeText(date->lineEdit(), "05031990");
    leave(date->lineEdit());
    EXPECT_EQ(f.patients.fieldByName("VOZR").asDate(), QDate(1990, 3, 5));

    messages.answer(ui::MsgResult::OK);
    gui_test::focus(date->lineEdit());
    date->lineEdit()->setCursorPosition(0);
    // 31 February fits the mask but is no date, so it is refused on leaving, and box and field
    // return to the last accepted date.
    typeText(date->lineEdit(), "31021990");
    leave(date->lineEdit());
    // Counting one message in total also shows that the valid date before it raised none.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, ui::MsgKind::Error);
    EXPECT_EQ(f.patients.fieldByName("VOZR").asDate(), QDate(1990, 3, 5));
    EXPECT_EQ(date->lineEdit()->text(), "05.03.1990");

    date->clear();
    // Clearing from code reaches the field directly and stores null, not some default date.
    EXPECT_TRUE(f.patients.fieldByName("VOZR").isNull());
    f.patients.post();
    f.save();
    EXPECT_TRUE(db::isNull(f.stored(1, "VOZR")));
    f.patients.next();
    EXPECT_TRUE(date->isEmpty());
    EXPECT_EQ(date->lineEdit()->displayText(), "__.__.____");
}

TEST(TDateEdit, EmptyByDefaultAndReportsChanges)
{
    ui::TDateEdit date;
    QSignalSpy changed(&date, &ui::TDateEdit::dateChanged);
    EXPECT_TRUE(date.isEmpty());
    EXPECT_TRUE(date.date().isNull());
    date.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(date.text(), "29.02.2024");
    gui_test::focus(date.lineEdit());
    date.lineEdit()->selectAll();
    gui_test::pressKey(date.lineEdit(), Qt::Key_Delete);
    leave(date.lineEdit());
    EXPECT_TRUE(date.isEmpty());
    // One signal comes from setDate() and one from the emptied text, so this box reports changes
    // made by code as well as by the user.
    EXPECT_EQ(changed.count(), 2);
}

TEST(TDateEdit, CalendarSetsTheDate)
{
    ui::TDateEdit date;
    date.setDate(QDate(2010, 1, 15));
    date.show();
    date.showCalendar();
    // The calendar is looked up inside the open popup; without a popup the pointer stays null and
    // the assertion below ends the test before it is used.
    auto* calendar =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget()->findChild<QCalendarWidget*>() : nullptr;
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2010, 1, 15));
    calendar->setSelectedDate(QDate(2010, 1, 20));
    // Selecting a day does not confirm it. QCalendarWidget sends activated() on Enter or a double
    // click, and that signal makes the box take the date and close the popup.
    emit calendar->activated(QDate(2010, 1, 20));
    EXPECT_EQ(date.date(), QDate(2010, 1, 20));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Post is available only during an edit, and Prior is disabled on the first row. Deleting goes
// ahead only after the question is answered with OK.
TEST(DBNavigator, DeleteAsksFirstAndButtonsFollowTheState)
{
    PatientForm f;
    gui_test::ScriptedMessages messages;
    auto* navigator = f.add<ui::TDBNavigator>("DBNavigator1");
    navigator->setDataSource(&f.source);
    EXPECT_FALSE(navigator->button(ui::NavButton::Post)->isEnabled());
    EXPECT_FALSE(navigator->button(ui::NavButton::Prior)->isEnabled());

    messages.answer(ui::MsgResult::Cancel);
    gui_test::click(navigator->button(ui::NavButton::Delete));
    EXPECT_EQ(f.patients.recordCount(), 3);
    messages.answer(ui::MsgResult::OK);
    gui_test::click(navigator->button(ui::NavButton::Delete));
    EXPECT_EQ(f.patients.recordCount(), 2);
    EXPECT_EQ(messages.shown.at(0).text, "Удалить запись?");
    EXPECT_EQ(messages.shown.at(0).buttons, ui::mbOKCancel);

    gui_test::click(navigator->button(ui::NavButton::Edit));
    EXPECT_TRUE(navigator->button(ui::NavButton::Post)->isEnabled());
    EXPECT_TRUE(navigator->button(ui::NavButton::Cancel)->isEnabled());
    gui_test::click(navigator->button(ui::NavButton::Cancel));
    EXPECT_EQ(f.patients.state(), db::DataSetState::Browse);
    // The deletion has so far changed only the dataset; saving carries it to the database.
    f.save();
    // An invalid QVariant means that the row itself is gone, as NOM is its key.
    EXPECT_FALSE(f.stored(1, "NOM").isValid());
}

// An error raised by a button must end as a shown message and not leave the click handler. The
// dataset stays in Browse, so the form remains usable.
TEST(DBNavigator, ErrorsAreShownAndTheFormGoesOn)
{
    PatientForm f;
    // Created before the click so that the error is recorded.
    gui_test::RecordedErrors errors;
    f.patients.updateSql.modifySql.clear();  // this dataset may not change rows
    auto* navigator = f.add<ui::TDBNavigator>("DBNavigator1");
    navigator->setDataSource(&f.source);
    gui_test::click(navigator->button(ui::NavButton::Edit));
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_EQ(f.patients.state(), db::DataSetState::Browse);
}

TEST(DBText, ShowsTheDisplayTextOfTheCurrentRow)
{
    PatientForm f;
    f.patients.close();
    // The format is set while the dataset is closed and applies from the next open. It fixes two
    // decimals, so 2.5 reads 2,50.
    f.patients.fieldSettings("KOL").displayFormat = "#0.00";
    f.patients.open();
    auto* label = f.add<ui::TDBText>("DBText1");
    label->setDataSource(&f.source);
    label->setDataField("KOL");
    EXPECT_EQ(label->text(), "2,50");
    f.patients.next();
    EXPECT_EQ(label->text(), "1,25");
}

// clickCheck reports ticks made through the item, as a click makes them, and carries the row's
// index. setChecked() changes the same state silently, so a form can fill the list without setting
// off its own handler.
TEST(TRxCheckListBox, ReportsTheUsersTicksOnly)
{
    ui::TRxCheckListBox list;
    QSignalSpy clicked(&list, &ui::TRxCheckListBox::clickCheck);
    list.setItems({"Фамилия", "Имя", "Отчество"});
    list.setChecked(1, true);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(list.checkedIndexes(), QList<int>{1});
    list.item(2)->setCheckState(Qt::Checked);  // what a click does
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(list.checkedIndexes(), QList<int>({1, 2}));
}

}  // namespace
