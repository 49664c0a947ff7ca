/*
 * Turns a role name into a full set of tab and control states, then puts that set on the card.
 * cardRoleRules starts from the open state built by asDesigned and only takes rights away for the
 * roles it knows. Controls are found by object name, so these lists and the names given to the
 * widgets must change together.
 */
#include "register/card_roles.h"

#include <QTabWidget>

namespace patients {

namespace {

// The values are page indexes of the card's page control and also positions in rules.tabs, so the
// order must match the order of the pages.
enum Tab {
    Passport,
    Diagnosis,
    Visits,
    Consilium,
    Vaccination,
    Laboratory,
    Investigations,
    Drugs,
    Notes,
    Epidemiology
};
constexpr int kTabCount = 10;

// The controls inside the tabs that a role locks: the epidemiological
// tab's inner pages and header, and on the visits tab the visit page and
// the examination editing controls.
constexpr const char* kEpidLocks[] = {"TabSheet11", "TabSheet12", "TabSheet13", "EpidHeaderPanel"};
constexpr const char* kVisitLocks[] = {"TabSheet14", "BitBtn20", "BitBtn21", "BitBtn27",
                                       "BitBtn28",   "BitBtn17", "Panel2",   "ExamTextGroup"};
constexpr const char* kVisitOpen[] = {"TabSheet15", "ExamDatesGroup"};

CardRoleRules asDesigned()
{
    CardRoleRules rules;
    for (int i = 0; i < kTabCount; ++i)
        rules.tabs.push_back({i, true, true});
    for (const char* name : kEpidLocks)
        rules.controls.push_back({name, true});
    for (const char* name : kVisitLocks)
        rules.controls.push_back({name, true});
    for (const char* name : kVisitOpen)
        rules.controls.push_back({name, true});
    return rules;
}

// Compares the text, not the pointers; a name that asDesigned did not list changes nothing.
void lock(CardRoleRules& rules, const char* objectName)
{
    for (ControlRule& control : rules.controls)
        if (QLatin1String(control.objectName) == QLatin1String(objectName))
            control.enabled = false;
}

}  // namespace

CardRoleRules cardRoleRules(const QString& role)
{
    CardRoleRules rules = asDesigned();
    if (role == QLatin1String("REG")) {
        for (TabRule& tab : rules.tabs)
            tab.visible = tab.index == Passport;
    } else if (role == QLatin1String("DOK")) {
        for (const char* name : kEpidLocks)
            lock(rules, name);
    } else if (role == QLatin1String("EPIDEM")) {
        // Visits stays enabled here: a disabled page would also disable the examination dates
        // inside it, so that tab is locked control by control.
        for (int tab : {Drugs, Notes, Diagnosis, Consilium, Vaccination})
            rules.tabs[size_t(tab)].enabled = false;
        for (const char* name : kVisitLocks)
            lock(rules, name);
    }
    return rules;
}

void applyCardRoleRules(const CardRoleRules& rules, QTabWidget& pages, QWidget& card)
{
    for (const TabRule& tab : rules.tabs) {
        pages.setTabVisible(tab.index, tab.visible);
        // widget() gives null for an index without a page, so all ten pages must exist before this
        // runs.
        pages.widget(tab.index)->setEnabled(tab.enabled);
    }
    for (const ControlRule& control : rules.controls)
        if (auto* widget = card.findChild<QWidget*>(QLatin1String(control.objectName)))
            widget->setEnabled(control.enabled);
}

}  // namespace patients
