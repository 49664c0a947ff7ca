// The form lifecycle: show handlers once per showing, the close query and
// the close handler, the error policy, forms that free themselves, and
// the buttons of a form.

#include "platform/db/error.h"
#include "platform/ui/form.h"
#include "platform/ui/form_buttons.h"
#include "platform/ui/modal.h"
#include "support/gui/gui_harness.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <stdexcept>

namespace {

// Records which handlers ran; each can be made to throw or refuse.
class NotingForm : public ui::Form {
public:
    using ui::Form::Form;

    QStringList ran;
    bool refuseClose = false;
    std::exception_ptr showError;
    std::exception_ptr closeError;

    void FormShow() override
    {
        ran << "FormShow";
        if (showError)
            std::rethrow_exception(showError);
    }
    void FormActivate() override { ran << "FormActivate"; }
    bool FormCloseQuery() override
    {
        ran << "FormCloseQuery";
        return !refuseClose;
    }
    void FormClose() override
    {
        ran << "FormClose";
        if (closeError)
            std::rethrow_exception(closeError);
    }
};

class FreesItself;
FreesItself* FreeingForm = nullptr;

class FreesItself : public NotingForm {
public:
    explicit FreesItself(QWidget* parent = nullptr) : NotingForm(parent) { freeOnClose(FreeingForm); }
};

}  // namespace

TEST(FormLifecycle, EachShowingRunsTheShowHandlersOnceAndClosingRunsTheCloseHandlers)
{
    gui_test::ScriptedModals modals;
    NotingForm form;
    const auto accept = [](QDialog& d) {
        d.accept();
        return d.result();
    };
    modals.answer(accept).answer(accept);

    EXPECT_EQ(ui::showModal(form), QDialog::Accepted);
    EXPECT_EQ(form.ran, QStringList({"FormShow", "FormActivate", "FormCloseQuery", "FormClose"}));
    form.ran.clear();
    EXPECT_EQ(ui::showModal(form), QDialog::Accepted);
    EXPECT_EQ(form.ran, QStringList({"FormShow", "FormActivate", "FormCloseQuery", "FormClose"}));
}

TEST(FormLifecycle, RefusedCloseQueryKeepsTheFormOpenWithoutItsCloseHandler)
{
    NotingForm form;
    form.show();
    form.refuseClose = true;
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.ran.contains("FormClose"));

    form.refuseClose = false;
    form.close();  // the close box comes to the same place
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ran.count("FormClose"), 1);
}

TEST(FormLifecycle, HandlerErrorsAreShownAndTheProgramGoesOn)
{
    gui_test::RecordedErrors errors;
    NotingForm form;

    form.showError = std::make_exception_ptr(std::runtime_error("show failed"));
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ran, QStringList({"FormShow"}));

    // A failed close keeps the form and what was typed in it; a silent
    // abort (its handler showed its own message) adds no message.
    form.closeError = std::make_exception_ptr(std::runtime_error("save failed"));
    form.accept();
    EXPECT_TRUE(form.isVisible());
    form.closeError = std::make_exception_ptr(db::Abort());
    form.accept();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(errors.messages, QStringList({"show failed", "save failed"}));

    form.closeError = nullptr;
    form.accept();
    EXPECT_FALSE(form.isVisible());
}

TEST(FormLifecycle, FormThatFreesItselfResetsItsVariableAndIsCreatedAgainOnDemand)
{
    QPointer<FreesItself> shown = &ui::ensureCreated(FreeingForm);
    ASSERT_EQ(FreeingForm, shown.data());
    EXPECT_EQ(&ui::ensureCreated(FreeingForm), shown.data());  // an existing form is reused
    shown->show();
    shown->refuseClose = true;
    shown->reject();
    EXPECT_EQ(FreeingForm, shown.data());  // a refused close frees nothing

    shown->refuseClose = false;
    shown->reject();
    EXPECT_EQ(FreeingForm, nullptr);
    gui_test::flushDeletes();
    EXPECT_TRUE(shown.isNull());

    // Deleted without closing (at the end of the program), it still resets
    // its variable.
    FreeingForm = new FreesItself;
    delete FreeingForm;
    EXPECT_EQ(FreeingForm, nullptr);
}

TEST(FormButtons, ButtonsOfAFormAndTheRowTheyStandIn)
{
    QDialog dialog;
    QPushButton* save = ui::formButton("BitBtn7", "Сохранить", &dialog, "Запомнить");
    QPushButton* exit = ui::formButton("Button2", "Выход", &dialog);
    EXPECT_EQ(save->objectName(), "BitBtn7");
    EXPECT_FALSE(save->autoDefault());  // Enter in a grid never presses it
    EXPECT_EQ(save->toolTip(), "Запомнить");
    EXPECT_TRUE(exit->toolTip().isEmpty());

    QHBoxLayout* row = ui::buttonRow({save}, {exit});
    ASSERT_EQ(row->count(), 3);
    EXPECT_EQ(row->itemAt(0)->widget(), save);
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(2)->widget(), exit);
    delete row;
}

TEST(FormButtons, SharedDialogButtonsOkIsDefaultAndCancelRejects)
{
    ui::Form dialog;
    const ui::DialogButtons buttons = ui::addDialogButtons(dialog, "Отмена");
    EXPECT_TRUE(buttons.ok->isDefault());
    EXPECT_EQ(buttons.ok->objectName(), "BitBtn1");
    auto* cancel = dialog.findChild<QPushButton*>("BitBtn2");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Отмена");

    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.show();
    cancel->click();
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
}
