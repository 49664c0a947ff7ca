#include "support/gui/gui_harness.h"

#include "platform/ui/db_grid.h"
#include "platform/ui/error_display.h"
#include "platform/ui/modal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTest>

namespace gui_test {

ScriptedMessages::ScriptedMessages()
{
    // The handler captures this object's address, so the object must stay in place until its
    // destructor takes the handler out. The request is recorded before the queue is checked, so an
    // unexpected box also appears in the list.
    previous_ = ui::setMessageService([this](const ui::MessageRequest& request) {
        shown.push_back(request);
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
            return ui::MsgResult::Closed;
        }
        const ui::MsgResult result = answers_.front();
        answers_.pop_front();
        return result;
    });
}

ScriptedMessages::~ScriptedMessages()
{
    ui::setMessageService(previous_);
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " message box answer(s) left unused";
}

ScriptedMessages& ScriptedMessages::answer(ui::MsgResult result)
{
    answers_.push_back(result);
    return *this;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const ui::MessageRequest& request : shown)
        out << request.text;
    return out;
}

ScriptedModals::ScriptedModals()
{
    previous_ = ui::setModalService([this](QDialog& dialog) {
        shown << (dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName());
        if (scripts_.empty()) {
            ADD_FAILURE() << "unexpected modal dialog: " << shown.last().toStdString();
            return int(QDialog::Rejected);
        }
        // The script leaves the queue before it runs, so a dialog opened from inside it gets the
        // next script, not the same one again.
        Script script = std::move(scripts_.front());
        scripts_.pop_front();
        return script(dialog);
    });
}

ScriptedModals::~ScriptedModals()
{
    ui::setModalService(previous_);
    EXPECT_TRUE(scripts_.empty()) << scripts_.size() << " modal script(s) left unused";
}

ScriptedModals& ScriptedModals::answer(Script script)
{
    scripts_.push_back(std::move(script));
    return *this;
}

RecordedErrors::RecordedErrors()
{
    previous_ = ui::setErrorService([this](const QString& message) { messages << message; });
}

RecordedErrors::~RecordedErrors()
{
    ui::setErrorService(previous_);
}

bool waitFor(const std::function<bool()>& condition, int ms)
{
    return QTest::qWaitFor(condition, ms);
}

void flushDeletes()
{
    // A plain processEvents() does not carry out deferred deletions, so they are sent explicitly
    // here; the null receiver covers all objects of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void focus(QWidget* widget)
{
    QWidget* window = widget->window();
    if (!window->isVisible())
        window->show();
    // The window is activated before the focus is set, because a widget in an inactive window gets
    // the focus only once that window becomes active.
    QApplication::setActiveWindow(window);
    widget->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

void typeText(QWidget* widget, const QString& text)
{
    if (!widget->hasFocus())
        focus(widget);
    // The focus may sit in a child or proxy of the widget, so the keys go there. The target is
    // picked once: the whole text goes to it even if a key moves the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    for (const QChar c : text) {
        const bool newLine = c == QLatin1Char('\r') || c == QLatin1Char('\n');
        // Ordinary characters carry key code 0 and only their text, so no key code is needed for
        // Cyrillic: "Я\n" sends key 0 with "Я", then Key_Return with "\r".
        const int key = newLine ? int(Qt::Key_Return) : 0;
        const QString typed = newLine ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(target, &release);
    }
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (!widget->hasFocus())
        focus(widget);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    QTest::keyClick(target, key, modifiers);
}

void leave(QWidget* widget)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == widget || widget->isAncestorOf(focused)))
        focused->clearFocus();
    QCoreApplication::processEvents();
}

void click(QAbstractButton* button)
{
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void commitEditor(QWidget* editor)
{
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void chooseItem(QComboBox* box, int index)
{
    ASSERT_NE(box, nullptr);
    focus(box);
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex item = view->model()->index(index, box->modelColumn());
    ASSERT_TRUE(item.isValid()) << "no item " << index;
    // Scrolling comes first, since an item outside the viewport has no clickable position there.
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(waitFor([view] { return !view->isVisible(); })) << "the drop-down stayed open";
}

void clickTitle(ui::TDBGridEh* grid, int column, Qt::KeyboardModifiers modifiers)
{
    QHeaderView* header = grid->horizontalHeader();
    if (!grid->window()->isVisible())
        grid->window()->show();
    // The middle of the section keeps clear of the resize edges: a column starting at 100, 80
    // wide, in a header 24 high is clicked at (140, 12).
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
}

QStringList cutTitles(const ui::TDBGridEh& grid)
{
    const QHeaderView* header = grid.horizontalHeader();
    const int margins = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStringList cut;
    for (int i = 0; i < grid.columnCount(); ++i) {
        if (grid.isColumnHidden(i))
            continue;
        const QString title = grid.column(i).title();
        // Each line is measured alone: with a margin of 4, a column 100 wide leaves 92, so a line
        // of 93 is cut. A title is listed once per cut line.
        for (const QString& line : title.split(u'\n'))
            if (header->fontMetrics().horizontalAdvance(line) > grid.columnWidth(i) - margins)
                cut << title;
    }
    return cut;
}

}  // namespace gui_test
