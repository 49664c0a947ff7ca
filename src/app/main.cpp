#include "app/forms.h"
#include "app/main_window.h"
#include "platform/ui/application.h"
#include "platform/ui/login_dialog.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    ui::installLoginPrompt();
    createForms();
    // Giving up at the login ends the program before the main window's
    // close, which would otherwise end the session.
    QObject::connect(Form1, &TForm1::programEnded, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    Form1->show();
    const int code = application.exec();
    destroyForms();
    return code;
}
