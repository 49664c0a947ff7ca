#pragma once

// Creates the program's forms in their fixed order, each in its form
// variable; the main window comes first. The connection is made later,
// when the main window is first shown.
void createForms();

// Frees the forms in the reverse order and resets their variables.
void destroyForms();
