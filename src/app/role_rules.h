#pragma once

#include <QString>
#include <vector>

// The main window's commands that depend on who is connected, by component
// name, with the enabled state the connection gives them.
struct CommandState {
    QString name;
    bool enabled;
};

// For the user "sysdba" (any case) nothing changes and the list is empty.
// Any other user loses the reference-book menu, its items and the template
// and scheme buttons; the role "DOK" gets back the menu, the buttons and the
// template items, the role "EPIDEM" the menu and its epidemiological
// submenu. Roles are compared exactly, so "dok" is just another role.
std::vector<CommandState> roleCommandStates(const QString& userName, const QString& role);
