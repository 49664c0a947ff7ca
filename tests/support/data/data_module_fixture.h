#pragma once

#include "data/data_module.h"
#include "support/db/temp_database.h"
#include "support/program/program_state.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>

// Failure messages show texts as texts, line breaks escaped.
inline void PrintTo(const QString& text, std::ostream* os)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    *os << '"' << shown.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{ ";
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(texts[i], os);
    }
    *os << " }";
}

// A data module connected to a fresh register database made from the
// schema scripts of the main database, in the program's start state.
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement on the module's transaction and commits retaining.
    void exec(const QString& sql);
    // The first column of the first row of a query on the module's transaction.
    QVariant scalar(const QString& sql);
    // The first column of every row of a query, as text.
    QStringList column(const QString& sql);
    // The first value a query gives on another connection: what was committed.
    QString committed(const QString& sql);

    // Opens a dataset of the module after setting its parameter.
    static void openWith(db::Query& query, const char* param, const QVariant& value);

    testsupport::ProgramState program_;
    std::optional<testsupport::TempDatabase> register_;
    std::unique_ptr<TdmV> dm;
};
