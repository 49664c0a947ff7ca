#pragma once

#include <QDialog>
#include <functional>

class QShowEvent;

namespace ui {

// The life of a form of the register, written once for every window:
//
//   class TForm12 : public ui::Form {
//       Q_OBJECT
//   public:
//       explicit TForm12(QWidget* parent = nullptr) : ui::Form(parent)
//       {
//           freeOnClose(Form12);            // only for a form that frees itself
//           ...
//       }
//       void FormShow() override;           // only the handlers the form has
//       void FormActivate() override;
//       bool FormCloseQuery() override;
//       void FormClose() override;
//   };
//   TForm12* Form12 = nullptr;
//
//   // A caller of a form that frees itself creates it again on demand:
//   ui::showModal(ui::ensureCreated(Form12));
//
// Showing: each showing the program asks for (show(), a modal show) runs
// FormShow, then FormActivate, once; a window the window system restores
// (from the task bar) is not shown anew.
//
// Closing: accept(), reject(), Esc and the close box all end in done():
// FormCloseQuery may refuse (false keeps the form open); then FormClose
// runs, and only then does the form close.
//
// Errors: an exception that escapes a handler is shown in the error display
// and the program goes on. A show handler's error leaves the form shown; a
// close handler's error keeps the form open, so that nothing the user typed
// is lost. A handler that has shown its own message throws db::Abort, which
// keeps the form open without a second message.
//
// Freeing: a form whose constructor calls freeOnClose(variable) is deleted
// once it has closed, and its variable is null from that moment on; the
// variable is reset as well when the form is deleted in any other way.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

    template <typename F>
    void freeOnClose(F*& variable)
    {
        resetVariable_ = [this, &variable] {
            if (static_cast<Form*>(variable) == this)
                variable = nullptr;
        };
    }

private:
    std::function<void()> resetVariable_;  // empty for a form that lives until the end
};

// The form in `variable`, created first (with that parent) when the
// variable is null: forms that free themselves are created again on demand.
template <typename F>
F& ensureCreated(F*& variable, QWidget* parent = nullptr)
{
    if (!variable)
        variable = new F(parent);
    return *variable;
}

}  // namespace ui
