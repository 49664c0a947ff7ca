#pragma once

// Helpers for GUI tests: answer message boxes, modal dialogs and the error
// display in advance, find controls by objectName, type, click and leave.

#include "platform/ui/message_box.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

class QAbstractButton;
class QComboBox;

namespace ui {
class TDBGridEh;
}

namespace gui_test {

// While alive, message boxes are answered from the queue and recorded. A
// box nobody answered fails the test and counts as closed.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    ScriptedMessages& answer(ui::MsgResult result);
    std::vector<ui::MessageRequest> shown;
    QStringList texts() const;

private:
    std::deque<ui::MsgResult> answers_;
    ui::MessageService previous_;
};

// While alive, modal dialogs are worked by the queued functions: each gets
// the shown dialog and returns its result code (ui::setModalService). A
// dialog nobody expected fails the test and is rejected.
class ScriptedModals {
public:
    using Script = std::function<int(QDialog&)>;
    ScriptedModals();
    ~ScriptedModals();
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

    ScriptedModals& answer(Script script);
    QStringList shown;  // objectName (or window title) of each dialog

private:
    std::deque<Script> scripts_;
    std::function<int(QDialog&)> previous_;
};

// While alive, escaped exceptions are recorded instead of shown.
class RecordedErrors {
public:
    RecordedErrors();
    ~RecordedErrors();
    RecordedErrors(const RecordedErrors&) = delete;
    RecordedErrors& operator=(const RecordedErrors&) = delete;
    QStringList messages;

private:
    std::function<void(const QString&)> previous_;
};

// The child of `root` with that objectName and type; fails the test when
// there is none.
template <typename T>
T* find(QWidget* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found)
        ADD_FAILURE() << "no control " << name.toStdString() << " of the wanted type";
    return found;
}

// Runs the event loop until `condition` holds or `ms` milliseconds passed;
// returns whether it holds (GUI tests wait this way, never on a bare loop).
bool waitFor(const std::function<bool()>& condition, int ms = 2000);
// Lets the windows that freed themselves (deleteLater) go.
void flushDeletes();

// Shows the window of `widget`, makes it active and gives `widget` the focus.
void focus(QWidget* widget);
// Types a text character by character into the focused `widget` (Cyrillic
// included), as key presses; "\r" or "\n" presses Return.
void typeText(QWidget* widget, const QString& text);
void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Takes the focus away from `widget`, as leaving it for another control.
void leave(QWidget* widget);
void click(QAbstractButton* button);
// Presses Return in a grid's cell editor and lets the view store the value
// (item views commit an editor after the key press).
void commitEditor(QWidget* editor);
// Drops the combo box down and clicks its item, as the user chooses it.
void chooseItem(QComboBox* box, int index);
// Clicks the title of a grid column with the given keys held.
void clickTitle(ui::TDBGridEh* grid, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The titles of the grid's shown columns that their columns cut: a line of
// the title wider than the column's width less the title's margins.
QStringList cutTitles(const ui::TDBGridEh& grid);

}  // namespace gui_test
