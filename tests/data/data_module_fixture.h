#pragma once

#include "data/dm_zarem.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A data module connected to a fresh register database made from the
// schema scripts. The database is made once per test program and copied
// for every test, so each test starts from the same empty register.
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

    std::unique_ptr<TdmV> dm;

private:
    QTemporaryDir dir_;
};
