/*
 * Checks roleCommandStates() on its own, without a window or a database. For SYSDBA it returns an
 * empty list, which means that nothing is to be changed; for other users it names all reference
 * commands, each with its enabled flag. Two helpers turn the list into sets, so the order of its
 * entries does not matter to the tests.
 */
#include "app/role_rules.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Must match the names in the rules exactly: a command added there and not here, or the other way
// round, fails each case of RoleTable.
const QSet<QString> kAllReferenceCommands = {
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

QSet<QString> enabledOf(const std::vector<CommandState>& states)
{
    QSet<QString> enabled;
    for (const CommandState& state : states) {
        if (state.enabled)
            enabled.insert(state.name);
    }
    return enabled;
}

QSet<QString> namesOf(const std::vector<CommandState>& states)
{
    QSet<QString> names;
    for (const CommandState& state : states)
        names.insert(state.name);
    return names;
}

struct RoleCase {
    const char* label;
    const char* user;
    const char* role;
    QSet<QString> enabled;
};

void PrintTo(const RoleCase& c, std::ostream* out)
{
    *out << c.label;
}

class RoleTable : public testing::TestWithParam<RoleCase> {};

TEST_P(RoleTable, OtherUsersGetOnlyWhatTheirRoleAllows)
{
    const RoleCase& c = GetParam();
    const auto states = roleCommandStates(QString::fromUtf8(c.user), QString::fromUtf8(c.role));
    // Compared separately because enabledOf() cannot tell a command listed as disabled from one
    // not listed at all.
    EXPECT_EQ(namesOf(states), kAllReferenceCommands);
    EXPECT_EQ(enabledOf(states), c.enabled);
}

// "SYSDBA2" gets the doctor's set and not an empty list, so the whole user name is compared and
// not just its beginning. An empty role, like one in small letters, enables nothing.
INSTANTIATE_TEST_SUITE_P(
    Roles, RoleTable,
    testing::Values(RoleCase{"Doctor",
                             "IVANOVA",
                             "DOK",
                             {"N2", "RxSpeedButton1", "RxSpeedButton2", "RxSpeedButton6", "N51", "N80", "N81"}},
                    RoleCase{"Epidemiologist", "petrov", "EPIDEM", {"N2", "N82"}},
                    RoleCase{"Registry", "REGTEST", "REG", {}}, RoleCase{"RoleInSmallLetters", "REGTEST", "dok", {}},
                    RoleCase{"NoRole", "REGTEST", "", {}},
                    RoleCase{"NameBeginningWithSysdba",
                             "SYSDBA2",
                             "DOK",
                             {"N2", "RxSpeedButton1", "RxSpeedButton2", "RxSpeedButton6", "N51", "N80", "N81"}}),
    [](const testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.label); });

TEST(RoleRules, SysdbaInAnyCaseKeepsEveryCommandAsDesigned)
{
    for (const char* user : {"sysdba", "SYSDBA", "SysDba"}) {
        // The role is varied as well, since for SYSDBA even REG, which otherwise disables
        // everything, must have no effect.
        for (const char* role : {"", "REG", "DOK", "EPIDEM"})
            EXPECT_TRUE(roleCommandStates(user, role).empty()) << user << " " << role;
    }
}

TEST(RoleRules, DoctorsReachTreatmentSchemesByTheButtonOnly)
{
    const QSet<QString> enabled = enabledOf(roleCommandStates("DOCTOR", "DOK"));
    EXPECT_TRUE(enabled.contains("RxSpeedButton6"));
    EXPECT_FALSE(enabled.contains("N56"));
}

}  // namespace
