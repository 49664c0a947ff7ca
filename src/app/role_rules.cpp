/*
 * Turns the connected user's name and role into an enabled flag for each command in one fixed
 * list. The role's set of allowed names is looked up first, then the list is walked in order.
 */
#include "app/role_rules.h"

#include <QSet>

namespace {

// Every item directly under "Справочники" but the separators, the menu
// itself and the buttons that open reference books.
const QStringList kReferenceCommands = {
    "N2",
    "RxSpeedButton1",
    "RxSpeedButton2",
    "RxSpeedButton6",
    "N15",
    "N16",
    "N38",
    "N41",
    "N56",
    "N28",
    "N30",
    "N31",
    "N33",
    "N35",
    "N37",
    "N83",
    "N85",
    "N51",
    "N80",
    "N81",
    "N82",
};

QSet<QString> commandsAllowedTo(const QString& role)
{
    if (role == QLatin1String("DOK"))
        return {"N2", "RxSpeedButton1", "RxSpeedButton2", "RxSpeedButton6", "N51", "N80", "N81"};
    if (role == QLatin1String("EPIDEM"))
        return {"N2", "N82"};
    // An unknown role gets an empty set, so each listed command ends up disabled.
    return {};
}

}  // namespace

std::vector<CommandState> roleCommandStates(const QString& userName, const QString& role)
{
    if (userName.toLower() == QLatin1String("sysdba"))
        return {};
    const QSet<QString> allowed = commandsAllowedTo(role);
    std::vector<CommandState> states;
    states.reserve(kReferenceCommands.size());
    // Only names in kReferenceCommands are reported. "EPIDEM" yields 21 entries, two of them
    // enabled.
    for (const QString& name : kReferenceCommands)
        states.push_back({name, allowed.contains(name)});
    return states;
}
