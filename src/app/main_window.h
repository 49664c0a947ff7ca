#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QProgressBar;
class QStatusBar;

// The main window: toolbar, picture, information label, progress bar,
// status bar and the main menu from which every window and report is
// reached. Start-up runs when it is first shown; closing it ends the
// program. Menu items are QActions and toolbar buttons QToolButtons, both
// named after their components ("N56", "RxSpeedButton6").
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The settings file read at start-up; tests point it elsewhere.
    QString settingsPath;

    // Start-up: settings, connection with the login loop, requisites, role
    // rules, status bar. False when the user gave up at the failed login;
    // the window then emits programEnded() instead of showing any data.
    bool FormShow();
    // Ends the session: full commit, datasets and connection closed.
    void FormClose();
    // A termination signal: the program ends as the user's closing of the
    // main window ends it, from wherever the user is. Once no command is
    // midway, the open forms are hidden without their own closing (closing
    // the card would save it) and the main window closes.
    void endOnSignal();

    // Components that reports and other windows use.
    QProgressBar* ProgressBar1;  // owned by the window, hidden until a report shows it
    QStatusBar* StatusBar1;      // owned by the window
    QLabel* Label1;              // owned by the window
    QLabel* Image1;              // owned by the window

    // The menu item or submenu entry of that component name; nullptr if none.
    QAction* menuItem(const QString& name) const;

    // Commands of the menu and the toolbar.
    void N4Click();
    void N5Click();
    void N7Click();
    void N11Click();
    void N14Click();
    void N69Click();
    void N116Click();
    // Reference books.
    void N6Click();
    void N43Click();
    void N25Click();
    void N44Click();
    void N45Click();
    void N22Click();
    void N32Click();
    void N52Click();
    void N53Click();
    void N54Click();
    void N55Click();
    void N51Click();
    void N80Click();
    void N81Click();
    void N34Click();
    void N46Click();
    void N40Click();
    void N41Click();
    void N56Click();
    void N87Click();
    void N88Click();
    void N90Click();
    void N91Click();
    void N92Click();
    void N93Click();
    void N94Click();
    void N95Click();
    void N97Click();
    void N98Click();
    void N100Click();
    void N86Click();
    void N101Click();
    void N29Click();
    void N79Click();
    void N83Click();
    void N85Click();
    void N28Click();
    void N30Click();
    void N33Click();
    void N31Click();
    void N35Click();
    void N37Click();
    // Reports.
    void N10Click();
    void N21Click();
    void N63Click();
    void N18Click();
    void N19Click();
    void N20Click();
    void N23Click();
    void N58Click();
    void N111Click();
    void N210Click();
    void N112Click();
    void N212Click();
    void N64Click();
    void N71Click();
    void N42Click();
    void N50Click();
    void N57Click();
    void N59Click();
    void N110Click();
    void N211Click();
    void N39Click();
    void N66Click();
    void N70Click();
    void N73Click();
    void N74Click();
    void N75Click();
    void N62Click();
    void N213Click();
    void N78Click();
    void N67Click();
    void N102Click();
    void N68Click();
    void N103Click();
    void N104Click();
    void N105Click();
    void N96Click();
    void N106Click();
    void N77Click();
    void N107Click();
    void N108Click();
    void N109Click();
    void N113Click();
    void N114Click();
    void N115Click();
    void N117Click();
    void N118Click();
    void N120Click();
    void N121Click();
    void N122Click();
    void N76Click();
    void N310Click();
    void N410Click();
    void N72Click();
    void N61Click();
    void N119Click();
    void N123Click();
    // Service.
    void N26Click();

    // The information label.
    void Label1Click();
    void Label1MouseMove();
    void Label1MouseLeave();

signals:
    // The user gave up at the failed login: the program ends without the
    // close of a session (nothing was connected).
    void programEnded();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildCentralArea();
    bool connectToRegister();
    void loadRequisites();
    void applyRoleRules(const QString& userName);
    void showPatientList(const QStringList& sql);
    void endWhenIdle();

    bool started_ = false;
    bool ending_ = false;
};

extern TForm1* Form1;
