#pragma once

#include "support/data/data_module_fixture.h"
#include "support/gui/gui_harness.h"

// A data module on a fresh register, with the reference-book windows that
// the program creates at start-up (the universal and the two-level book).
// The windows that free themselves are gone when a test ends.
class RefbookTest : public DataModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
