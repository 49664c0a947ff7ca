#pragma once

// The program's forms on a fresh embedded register, as the program body
// creates them, with "Reg.INI" in a folder of the test's own.

#include "support/db/temp_database.h"
#include "support/gui/gui_harness.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace apptest {

// The register's schema scripts in the order they run.
QStringList registerSchemaScripts();

// A new embedded register made from the schema scripts.
testsupport::TempDatabase freshRegister();

// Answers the login prompt with that user name and password.
gui_test::ScriptedModals::Script login(const QString& userName, const QString& password = "any");
// Cancels the login prompt.
gui_test::ScriptedModals::Script cancelLogin();

class RegisterSession : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes section "options" of "Reg.INI" from "key=value" lines.
    void writeSettings(const QStringList& lines);
    // Settings for the test's register with that proposed user and role.
    void writeSettings(const QString& user, const QString& role);

    std::optional<testsupport::TempDatabase> database;
    QTemporaryDir folder;
    QString iniPath;
};

}  // namespace apptest
