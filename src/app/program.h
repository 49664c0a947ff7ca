#pragma once

// The program body: the termination signals, the application object, the
// login prompt, the forms in their order and the message loop until the
// main window closes. Returns the exit code.
int runProgram(int argc, char** argv);
