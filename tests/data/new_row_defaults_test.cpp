// The keys and defaults a new row gets from the data module's handlers.

#include "support/data/data_module_fixture.h"

#include "settings/shared_settings.h"

#include <QDate>

namespace {

// Fixture for rows that are appended and read back but not posted. The data module's handlers fill
// them from generators, book tables and the current rows of master sets, so the masters have to be
// open and standing on the right row before a detail is appended.
class NewRowDefaultsTest : public DataModuleTest {
protected:
    // One patient (NOM 10) with a diagnosis (NOM_DP 20) and a visit (NOM_H 30).
    void seedPatient()
    {
        // Parents go in before the rows that refer to them, and below the patient's set is opened
        // before its details. The keys 10, 20 and 30 differ, so a default taken from the wrong
        // master shows up.
        exec("insert into KARTA (NOM, FAM) values (10, 'Петров')");
        exec("insert into DIAG7 (NOM7, KOD, NAME) values (1, 'B20.0', 'Болезнь')");
        exec("insert into DIAG_PACIEN (NOM_DP, NOM, NOM7, PR_OSN) values (20, 10, 1, '1')");
        exec("insert into HIST_BOL (NOM_H, NOM) values (30, 10)");
        openWith(dm->IBQuery1, "nom", 10);
        openWith(dm->IBQuery34, "nom", 10);
        openWith(dm->IBQuery43, "nom", 10);  // its scroll opens the visit's signs
        openWith(dm->IBQuery30, "nom_dp", 20);
    }
};

TEST_F(NewRowDefaultsTest, ANewCardTakesTheDefaultTerritoryAndCountryWhateverTheBookGridShows)
{
    // Two default territories: the first by name wins; a row without NOM never does.
    exec("insert into SP_TER (COD_TER, NAME, NOM) values (1, 'Бета', 1)");
    // Альфа sorts before Бета, so code 2 is expected although code 1 was inserted first. Codes 3
    // and 4 sort earlier still, but their NOM of 0 and null rules them out.
    exec("insert into SP_TER (COD_TER, NAME, NOM) values (2, 'Альфа', 1)");
    exec("insert into SP_TER (COD_TER, NAME, NOM) values (3, 'Аа', 0)");
    exec("insert into SP_TER (COD_TER, NAME, NOM) values (4, 'А', null)");
    // Unlike a territory, this country is expected as the default even though its NOM is 0.
    exec("insert into SP_GOS (COD_GOS, NAME, NOM) values (7, 'Страна', 0)");

    // A user sorted the territory grid by name: its first row is not the default.
    dm->IBQuery17.sql().last() = " ORDER BY NAME";
    dm->IBQuery17.open();
    dm->IBQuery17.first();

    openWith(dm->IBQuery1, "nom", 0);
    dm->IBQuery1.append();
    db::Query& card = dm->IBQuery1;
    const qint64 nom = card.fieldByName("NOM").asInteger();
    EXPECT_GT(nom, 0);
    EXPECT_EQ(card.fieldByName("COD_TER").asInteger(), 2);
    EXPECT_EQ(card.fieldByName("COD_GOS").asInteger(), 7);
    EXPECT_EQ(card.fieldByName("PRIZ_UCH").asString(), "3");
    // UID is the card's own new number written as text.
    EXPECT_EQ(card.fieldByName("UID").asString(), QString::number(nom));

    // The book's dataset is left as the grid had it.
    EXPECT_TRUE(dm->IBQuery17.active());
    EXPECT_EQ(dm->IBQuery17.recNo(), 1);
    // Code 4, named А, is first in the grid's order. Seeing it still current shows that the search
    // for the default did not move or reopen this set.
    EXPECT_EQ(dm->IBQuery17.fieldByName("COD_TER").asInteger(), 4);
}

TEST_F(NewRowDefaultsTest, EmptyBooksGiveKeyZeroAndEachCardItsOwnNumber)
{
    openWith(dm->IBQuery1, "nom", 0);
    dm->IBQuery1.append();
    EXPECT_EQ(dm->IBQuery1.fieldByName("COD_TER").asInteger(), 0);
    EXPECT_EQ(dm->IBQuery1.fieldByName("COD_GOS").asInteger(), 0);
    const qint64 first = dm->IBQuery1.fieldByName("NOM").asInteger();
    dm->IBQuery1.cancel();
    dm->IBQuery1.append();
    // Cancelling does not give the number back: the generator has moved on, so the second card
    // gets the next one.
    EXPECT_EQ(dm->IBQuery1.fieldByName("NOM").asInteger(), first + 1);
}

TEST_F(NewRowDefaultsTest, DetailsOfThePatientTakeThePatientsNumberAndAKeyOfTheirOwn)
{
    seedPatient();
    // Sets whose new rows must carry the patient's number, whatever other master they also hang
    // on; IBQuery30, for one, takes a diagnosis key as well.
    db::Query* ofPatient[] = {&dm->IBQuery23, &dm->IBQuery32, &dm->IBQuery29, &dm->IBQuery46,
                              &dm->IBQuery56, &dm->IBQuery74, &dm->IBQuery75, &dm->IBQuery76,
                              &dm->IBQuery77, &dm->IBQuery78, &dm->IBQuery70, &dm->IBQuery43,
                              &dm->IBQuery44, &dm->IBQuery34, &dm->IBQuery30, &dm->IBQuery67};
    for (db::Query* detail : ofPatient) {
        SCOPED_TRACE(detail->name().toStdString());
        detail->open();
        detail->append();
        EXPECT_EQ(detail->fieldByName("NOM").asInteger(), 10);
        // The key's column differs from set to set, so its name is read from the set's own
        // generator settings.
        EXPECT_GT(detail->fieldByName(detail->generatorField.field).asInteger(), 0);
        detail->cancel();
    }
}

TEST_F(NewRowDefaultsTest, VisitsConsiliaDiagnosesAndSignsGetTheirOwnDefaults)
{
    // Set before any visit is appended, since the new visit copies this global into MESTO_LECH.
    OtdName = "Отделение 2";
    seedPatient();

    dm->IBQuery43.append();
    EXPECT_EQ(dm->IBQuery43.fieldByName("MESTO_LECH").asString(), "Отделение 2");
    dm->IBQuery43.cancel();

    openWith(dm->IBQuery44, "nom", 10);
    dm->IBQuery44.append();
    EXPECT_EQ(dm->IBQuery44.fieldByName("DATE_KONS").asDate(), QDate::currentDate());

    dm->IBQuery34.append();
    EXPECT_EQ(dm->IBQuery34.fieldByName("PR_OSN").asString(), "0");
    // Dropping the new diagnosis makes row 20 current again, and that is the key the sign appended
    // next must take. The visit was cancelled above for the same reason: IBQuery67 expects visit
    // 30.
    dm->IBQuery34.cancel();

    dm->IBQuery30.append();
    EXPECT_EQ(dm->IBQuery30.fieldByName("NOM_DP").asInteger(), 20);

    dm->IBQuery67.append();
    EXPECT_EQ(dm->IBQuery67.fieldByName("NOM_H").asInteger(), 30);
}

// Members of a book row take the keys of the current rows of their masters.
TEST_F(NewRowDefaultsTest, MembersOfBooksTakeTheKeysOfTheCurrentMasterRows)
{
    // One row per book, so opening a master is enough to make that row current. The keys run from
    // 1 to 8 without a repeat, so a key taken from the wrong book cannot pass.
    exec("insert into SP_LEC2 (N_LEC2, NAME) values (1, 'Препарат')");
    exec("insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (2, 1, 'Таблетки')");
    exec("insert into SP_UCH_GR (N_UCHGR, NAME) values (3, 'Группа')");
    exec("insert into SP_PRIZ_DIAG (N_PRDIAG, NAME) values (4, 'Признак')");
    exec("insert into DIAG7 (NOM7, KOD, NAME) values (5, 'B20', 'Болезнь')");
    exec("insert into SP_LAB_ISSLED (N_LISSL, NAME) values (6, 'Метод')");
    exec("insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME) values (7, 'Показатель')");
    exec("insert into SP_ISSLED (N_ISSL, NAME) values (8, 'Раздел')");
    // All the masters are opened before the first member is appended, because the members' keys
    // are read from their current rows.
    for (db::Query* master : {&dm->IBQuery10, &dm->IBQuery6, &dm->IBQuery21, &dm->IBQuery38, &dm->IBQuery22,
                              &dm->IBQuery53, &dm->IBQuery54, &dm->IBQuery61})
        master->open();

    struct Case {
        // The set that gets the new row, with the master keys expected in it; a member of two
        // books lists two.
        db::Query* member;
        std::vector<std::pair<const char*, qint64>> keys;
    };
    const Case cases[] = {
        {&dm->IBQuery26, {{"N_LEC2", 1}}},
        {&dm->IBQuery15, {{"N_FVV", 2}}},
        {&dm->IBQuery20, {{"N_UCHGR", 3}, {"N_FVV", 2}}},
        {&dm->IBQuery39, {{"N_PRDIAG", 4}}},
        {&dm->IBQuery40, {{"N_PRDIAG", 4}, {"NOM7", 5}}},
        {&dm->IBQuery55, {{"N_LISSL", 6}, {"N_PRLAB", 7}}},
        {&dm->IBQuery62, {{"N_ISSL", 8}}},
        {&dm->IBQuery60, {{"N_ISSL", 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member->name().toStdString());
        c.member->open();
        c.member->append();
        for (const auto& [field, key] : c.keys)
            EXPECT_EQ(c.member->fieldByName(field).asInteger(), key) << field;
        EXPECT_GT(c.member->fieldByName(c.member->generatorField.field).asInteger(), 0);
        c.member->cancel();
    }

    // Comes after the loop because IBQuery10 is itself a master there: an appended row would
    // become its current one and change the key that members take.
    dm->IBQuery10.append();
    EXPECT_EQ(dm->IBQuery10.fieldByName("VIB").asString(), "0");
}

}  // namespace
