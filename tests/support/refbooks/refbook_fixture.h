#pragma once

#include "support/data/data_module_fixture.h"
#include "support/gui/gui_harness.h"

#include <QStringList>
#include <ostream>

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{ \"" << texts.join("\", \"").toStdString() << "\" }";
}

// A data module on a fresh register, with the reference-book windows that
// the program creates at start-up (the universal and the two-level book).
// The windows that free themselves are gone when a test ends.
class RefbookTest : public DataModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of every row of a query, as text.
    QStringList column(const QString& sql);
    // Lets the windows that freed themselves go.
    static void flushDeletes();
};
