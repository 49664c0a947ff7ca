#pragma once

// The state a test of the program starts from: the shared settings and
// dialog results at the values the program starts with, and the program
// folder (where the program looks for its templates) as the current
// folder. Every fixture holds one, so a test passes whatever ran before it,
// in any order, and whichever folder the test binary was started from.

#include <QString>

namespace testsupport {

// Puts every shared setting and dialog result back to its start value.
void resetSharedSettings();

// Resets the shared settings and enters the program folder; at the end
// resets them again, so no setting points at a dataset of the finished
// test, and goes back to the folder it came from.
class ProgramState {
public:
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

private:
    QString previousFolder_;
};

}  // namespace testsupport
