#pragma once

#include "data/data_module.h"
#include "platform/db/statement.h"
#include "support/db/temp_database.h"

#include <gtest/gtest.h>
#include <optional>

// This program's data module (dmV, SYSDBA) and another desk's connection,
// both on one fresh register on the Firebird server; skipped without a
// server. A derived fixture calls SetUp first and returns when it skipped:
//
//     ServerRegisterTest::SetUp();
//     if (IsSkipped()) return;
class ServerRegisterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on the other desk's transaction and leaves it open.
    void run(const char* sql);

    std::optional<testsupport::TempServerDatabase> sdb;
    db::Database desk{"desk"};
    db::Transaction deskTransaction{"deskTr", &desk};
    db::Statement statement{"desk", &desk, &deskTransaction};
    std::optional<TdmV> module;
};
