#pragma once

#include "data/data_module.h"
#include "support/db/temp_database.h"
#include "support/program/program_state.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A data module connected to a fresh register database made from the
// schema scripts of the main database, in the program's start state.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on the module's transaction and commits retaining.
    void exec(const QString& sql);
    // The first column of the first row of a query.
    QVariant scalar(const QString& sql);

    // Opens a dataset of the module after setting its parameter.
    static void openWith(db::Query& query, const char* param, const QVariant& value);

    testsupport::ProgramState program_;
    std::optional<testsupport::TempDatabase> register_;
    std::unique_ptr<TdmV> dm;
};
