/*
 * Gives each test the same global settings and current folder, and puts them back afterwards.
 * ProgramState does this by its lifetime: the constructor remembers the folder before changing it,
 * and the destructor returns there. A shared setting added to the program needs a line in
 * resetSharedSettings, or its value leaks into the next test.
 */
#include "support/program/program_state.h"

#include "settings/shared_settings.h"

#include <QDir>
#include <stdexcept>

namespace testsupport {

void resetSharedSettings()
{
    DBPath.clear();
    DBPathLab.clear();
    DBUser.clear();
    DBRole.clear();
    OtdName.clear();

    InstitutionName.clear();
    InstitutionFullName.clear();

    PeriodBegin = QDate();
    PeriodEnd = QDate();
    ChooserResult.clear();
    ChooserText.clear();
    ChooserResult2.clear();
    KolMes = 0;
    SprResult.clear();
    SprResult2.clear();

    MenuMode = 0;
    // These pointers are only forgotten, not deleted: the datasets belong to others.
    SprQuery2 = nullptr;
    SprSource2 = nullptr;
    SprQuery3 = nullptr;
    SprSource3 = nullptr;
    SprQuery4 = nullptr;
    SprSource4 = nullptr;
    SprSource5 = nullptr;
    SprQuery6 = nullptr;
    SprSource6 = nullptr;
    InsertPicked = 0;
    NewCard = 0;
    NewRecFlag = 0;
    LabLastDates = 0;
    PriemNom.clear();
    IzvKind = 0;

    AgeYears = 0;
    RowNo = 0;
}

ProgramState::ProgramState() : previousFolder_(QDir::currentPath())
{
    resetSharedSettings();
    if (!QDir::setCurrent(QStringLiteral(REGISTER_RUNTIME_DIR)))
        throw std::runtime_error("cannot enter the program folder " REGISTER_RUNTIME_DIR);
}

ProgramState::~ProgramState()
{
    resetSharedSettings();
    QDir::setCurrent(previousFolder_);
}

}  // namespace testsupport
