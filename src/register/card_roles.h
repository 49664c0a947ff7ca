#pragma once

#include <QString>
#include <vector>

class QTabWidget;
class QWidget;

// What the SQL role lets a user see and change on the patient card.
namespace patients {

// The state of one tab of the card's page control or of one named control
// inside the tabs. A disabled tab can still be selected; its controls
// cannot be used.
struct TabRule {
    int index;  // page index in PageControl1
    bool visible;
    bool enabled;
};
struct ControlRule {
    const char* objectName;
    bool enabled;
};
struct CardRoleRules {
    std::vector<TabRule> tabs;          // all ten tabs
    std::vector<ControlRule> controls;  // every control a role may lock
};

// The rules for a role, compared exactly: "REG" sees the passport tab
// alone; "DOK" has the epidemiological registration locked; "EPIDEM" has
// the clinical tabs locked and only the examinations open on the visits
// tab; any other role sees the card as designed. Every role names every
// tab and control, so applying one role undoes what another set.
CardRoleRules cardRoleRules(const QString& role);

// Applies the rules to the card's page control and the named controls
// below `card`; a control that the card does not hold (yet) is left alone.
void applyCardRoleRules(const CardRoleRules& rules, QTabWidget& pages, QWidget& card);

}  // namespace patients
