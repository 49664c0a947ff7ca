#include "app/program.h"

#include "app/forms.h"
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "platform/ui/application.h"
#include "platform/ui/login_dialog.h"

#include <QDir>

int runProgram(int argc, char** argv)
{
    TerminationSignals::block();
    ui::Application application(argc, argv);
    // The documents take their templates from the working directory; the
    // templates lie beside the program, so it works in its own folder
    // wherever it was started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    TerminationSignals termination;
    ui::installLoginPrompt();
    createForms();
    // Giving up at the login ends the program before the main window's
    // close, which would otherwise end the session.
    QObject::connect(Form1, &TForm1::programEnded, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&termination, &TerminationSignals::received, Form1, &TForm1::endOnSignal);
    Form1->show();
    const int code = application.exec();
    destroyForms();
    return code;
}
