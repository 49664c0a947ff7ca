#include "platform/ui/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <utility>
#include <vector>

namespace ui {
namespace {

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A box the caller gives no caption is titled by its kind.
QString defaultCaption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QStringLiteral("Информация");
    case MsgKind::Warning: return QStringLiteral("Предупреждение");
    case MsgKind::Error: return QStringLiteral("Ошибка");
    case MsgKind::Confirmation: return QStringLiteral("Подтверждение");
    }
    return QString();
}

// The buttons in the order the boxes show them, with their Russian texts.
struct ButtonSpec {
    MsgButton flag;
    const char* text;
    QMessageBox::ButtonRole role;
    MsgResult result;
};
constexpr ButtonSpec kButtons[] = {
    {mbYes, "Да", QMessageBox::YesRole, MsgResult::Yes},
    {mbNo, "Нет", QMessageBox::NoRole, MsgResult::No},
    {mbOK, "ОК", QMessageBox::AcceptRole, MsgResult::OK},
    {mbCancel, "Отмена", QMessageBox::RejectRole, MsgResult::Cancel},
};

// QMessageBox turns its close box into a click on its escape button (or
// refuses to close without one); the register's boxes need to know that
// the window was closed, and Escape without a Cancel button just closes.
class RegisterMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool hasCancel = false;

protected:
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && !hasCancel && event->modifiers() == Qt::NoModifier) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

QWidget* ownerOf(QWidget* parent)
{
    if (parent)
        return parent->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A box is as wide as its text needs, and the title bar elides a longer
// title ("Инф…ция"): a row as wide as the title in a bold font, with room
// for the bar's icon and buttons, keeps the whole title readable.
void makeRoomForTitle(QMessageBox& box)
{
    constexpr int kTitleBarExtras = 150;  // pixels of the bar's icon, buttons and margins
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

MsgResult showRealBox(const MessageRequest& request)
{
    RegisterMessageBox box(iconOf(request.kind),
                           request.caption.isEmpty() ? defaultCaption(request.kind) : request.caption, request.text,
                           QMessageBox::NoButton, request.owner);
    box.setWindowFlag(Qt::WindowCloseButtonHint, true);
    makeRoomForTitle(box);
    const int buttons = request.buttons == 0 ? int(mbOK) : request.buttons;
    box.hasCancel = (buttons & mbCancel) != 0;
    std::vector<std::pair<QAbstractButton*, MsgResult>> added;
    for (const ButtonSpec& spec : kButtons) {
        if (buttons & spec.flag)
            added.emplace_back(box.addButton(QString::fromUtf8(spec.text), spec.role), spec.result);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, result] : added) {
        if (button == clicked)
            return result;
    }
    return MsgResult::Closed;
}

MessageService& service()
{
    static MessageService instance;
    return instance;
}

}  // namespace

MsgResult messageBox(const QString& text, MsgKind kind, int buttons, QWidget* parent, const QString& caption)
{
    const MessageRequest request{text, caption, kind, buttons, ownerOf(parent)};
    if (service())
        return service()(request);
    return showRealBox(request);
}

MessageService setMessageService(MessageService newService)
{
    MessageService previous = std::move(service());
    service() = std::move(newService);
    return previous;
}

}  // namespace ui
