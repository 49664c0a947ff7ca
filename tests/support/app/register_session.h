#pragma once

// Fixtures of the program's own forms: the program body's forms with
// "Reg.INI" in a folder of the test's own, and a fresh embedded register.

#include "support/db/register_schema.h"
#include "support/gui/gui_harness.h"
#include "support/program/program_state.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace apptest {

// Answers the login prompt with that user name and password.
gui_test::ScriptedModals::Script login(const QString& userName, const QString& password = "any");
// Cancels the login prompt.
gui_test::ScriptedModals::Script cancelLogin();

// The forms created as the program creates them in its start state, the
// main window reading "Reg.INI" from the test's folder, the login prompt
// installed.
class ProgramForms : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes section "options" of "Reg.INI" from "key=value" lines.
    void writeSettings(const QStringList& lines);
    // Logs in as SYSDBA and shows the main window; from then on the
    // documents and workbooks the program shows are recorded in `opened`
    // instead of being opened.
    void showLoggedIn();

    QStringList opened;

    testsupport::ProgramState program;
    QTemporaryDir folder;
    QString iniPath;
};

// The program's forms on a fresh embedded register.
class RegisterSession : public ProgramForms {
protected:
    void SetUp() override;
    void TearDown() override;

    using ProgramForms::writeSettings;
    // Settings for the test's register with that proposed user and role.
    void writeSettings(const QString& user, const QString& role);

    std::optional<testsupport::TempDatabase> database;
};

// The program logged in as SYSDBA on a fresh register holding `rows` (an
// SQL script, run before the login so the session sees them), as
// showLoggedIn leaves it.
class ShownRegister : public RegisterSession {
protected:
    explicit ShownRegister(const char* rows) : rows_(rows) {}
    void SetUp() override;

private:
    const char* rows_;
};

}  // namespace apptest
