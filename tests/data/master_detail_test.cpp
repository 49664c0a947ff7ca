// Moving in a master reopens its detail; the data module's work in the
// windows that register with it (the laboratory grid, the result list).

#include "support/data/data_module_fixture.h"

#include "platform/text/formats.h"
#include "settings/shared_settings.h"

#include <QDate>

namespace {

class MasterDetailTest : public DataModuleTest {
protected:
    void seed(const QStringList& statements)
    {
        for (const QString& sql : statements)
            exec(sql);
    }
};

// Each master has two rows: the first with two details, the second with one.
struct ReopeningCase {
    const char* name;
    // Pointers to members let the table name datasets without a module at hand; the loop applies
    // them to the current test's module.
    db::Query TdmV::*master;
    db::Query TdmV::*detail;
    int menuMode;  // 0: the detail follows in every mode
    QStringList seeds;
};

TEST_F(MasterDetailTest, MovingInAMasterReopensItsDetailInTheModesThatAskForIt)
{
    // All the cases run in one register without clearing it in between. The seeds of each case
    // fill two tables that no other case uses, so neither keys nor detail counts mix.
    const ReopeningCase cases[] = {
        {"groups of drugs",
         &TdmV::IBQuery6,
         &TdmV::IBQuery20,
         6,
         {"insert into SP_UCH_GR (N_UCHGR, NAME) values (5, 'G1')",
          "insert into SP_UCH_GR (N_UCHGR, NAME) values (6, 'G2')",
          "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (1, 5, 1)",
          "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (2, 5, 2)",
          "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (3, 6, 1)"}},
        {"drugs",
         &TdmV::IBQuery10,
         &TdmV::IBQuery26,
         0,
         {"insert into SP_LEC2 (N_LEC2, NAME) values (1, 'A')", "insert into SP_LEC2 (N_LEC2, NAME) values (2, 'B')",
          "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (10, 1, 'fa')",
          "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (11, 1, 'fb')",
          "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (12, 2, 'fc')"}},
        {"signs of diagnoses",
         &TdmV::IBQuery38,
         &TdmV::IBQuery40,
         34,
         {"insert into SP_PRIZ_DIAG (N_PRDIAG, NAME) values (4, 'P1')",
          "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME) values (5, 'P2')",
          "insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) values (1, 1, 4)",
          "insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) values (2, 2, 4)",
          "insert into DIAG7_PRIZ (N_DIZGPR, NOM7, N_PRDIAG) values (3, 1, 5)"}},
        {"laboratory methods",
         &TdmV::IBQuery53,
         &TdmV::IBQuery55,
         39,
         {"insert into SP_LAB_ISSLED (N_LISSL, NAME) values (6, 'L1')",
          "insert into SP_LAB_ISSLED (N_LISSL, NAME) values (7, 'L2')",
          "insert into LAB_ISSL_PRIZ (N_LIPR, N_LISSL, N_PRLAB, NPP) values (1, 6, 1, 1)",
          "insert into LAB_ISSL_PRIZ (N_LIPR, N_LISSL, N_PRLAB, NPP) values (2, 6, 2, 2)",
          "insert into LAB_ISSL_PRIZ (N_LIPR, N_LISSL, N_PRLAB, NPP) values (3, 7, 1, 1)"}},
        {"visits",
         &TdmV::IBQuery43,
         &TdmV::IBQuery67,
         0,
         {"insert into HIST_BOL (NOM_H, NOM, DATE_POS) values (30, 101, '2020-01-01')",
          "insert into HIST_BOL (NOM_H, NOM, DATE_POS) values (31, 101, '2020-02-01')",
          "insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (1, 101, 30, 1)",
          "insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (2, 101, 30, 2)",
          "insert into PRIZ_BOL (N_PRIZBOL, NOM, NOM_H, N_PRBOL) values (3, 101, 31, 1)"}},
        {"investigation sections",
         &TdmV::IBQuery61,
         &TdmV::IBQuery62,
         0,
         {"insert into SP_ISSLED (N_ISSL, NAME) values (8, 'I1')",
          "insert into SP_ISSLED (N_ISSL, NAME) values (9, 'I2')",
          "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (1, 8, 'a')",
          "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (2, 8, 'b')",
          "insert into SP_ISSLED2 (N_ISSL2, N_ISSL, NAME) values (3, 9, 'c')"}},
    };
    for (const ReopeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        seed(c.seeds);
        db::Query& master = (*dm).*c.master;
        db::Query& detail = (*dm).*c.detail;
        // A master with a parameter is read for one patient, and 101 is the patient the visits are
        // seeded for.
        if (master.params().count() > 0)
            openWith(master, "nom", 101);
        else
            master.open();
        // MenuMode is shared by the whole program. Each case leaves it at 0, so it has to be set
        // before the moves that are checked.
        MenuMode = int16_t(c.menuMode);
        master.first();
        // The master already stands on its first row after opening, so first() has to bring the
        // detail up to date even when the row does not change.
        EXPECT_EQ(detail.recordCount(), 2);
        master.next();
        EXPECT_EQ(detail.recordCount(), 1);
        // A detail that follows in each mode has no mode in which to show the opposite.
        if (c.menuMode == 0)
            continue;
        // In any other mode the detail keeps what it showed.
        MenuMode = 0;
        // The first row has two details, so a count that stays at 1 proves the detail was not
        // reopened.
        master.first();
        EXPECT_EQ(detail.recordCount(), 1);
    }
}

// A chain of three datasets: the drug in IBQuery10 selects the forms in IBQuery26, and the current
// form selects the groups in IBQuery15. A move in the first must reach the last.
TEST_F(MasterDetailTest, TheReleaseFormsFollowTheDrugAndTheirGroupsTheForm)
{
    seed({"insert into SP_LEC2 (N_LEC2, NAME) values (1, 'A')", "insert into SP_LEC2 (N_LEC2, NAME) values (2, 'B')",
          "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (10, 1, 'fa')",
          "insert into SP_FVVOD (N_FVV, N_LEC2, NAME) values (12, 2, 'fc')",
          "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (1, 5, 10)",
          "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (2, 6, 12)",
          "insert into APT_UCH_GR (N_APUG, N_UCHGR, N_FVV) values (3, 7, 12)"});
    dm->IBQuery10.open();
    // Opening the drugs is enough to fill both datasets below: drug A has form 10, which is in one
    // group. After next(), drug B has form 12, which is in two.
    EXPECT_EQ(dm->IBQuery26.fieldByName("N_FVV").asInteger(), 10);
    EXPECT_EQ(dm->IBQuery15.recordCount(), 1);
    dm->IBQuery10.next();
    EXPECT_EQ(dm->IBQuery26.fieldByName("N_FVV").asInteger(), 12);
    EXPECT_EQ(dm->IBQuery15.recordCount(), 2);
}

TEST_F(MasterDetailTest, BothGridsOfARegistrationEntryShowTheSameRow)
{
    // Both places marked %1 take the same key, so the rows hold 'm1', 'm2' and 'm3'.
    for (int key : {1, 2, 3})
        exec(QStringLiteral("insert into EPID_UCHET (N_EPUCH, NOM, MESTO_REG) values (%1, 101, 'm%1')").arg(key));
    openWith(dm->IBQuery76, "nom", 101);
    dm->IBQuery80.open();
    ASSERT_EQ(dm->IBQuery80.recordCount(), 3);
    // Starts from the last row, so that the first step is a real move away from where both
    // datasets opened.
    for (int recNo : {3, 2, 1}) {
        dm->IBQuery76.setRecNo(recNo);
        EXPECT_EQ(dm->IBQuery80.recNo(), recNo);
        // Equal positions alone would not prove equal rows if the two datasets were sorted
        // differently, so the keys are compared as well.
        EXPECT_EQ(dm->IBQuery80.fieldByName("N_EPUCH").asInteger(), dm->IBQuery76.fieldByName("N_EPUCH").asInteger());
    }
}

// The diagnosis editor's result list, as the editor will provide it.
class ResultListStub : public data::SignResultsView {
public:
    explicit ResultListStub(TdmV& dm) : results_("Form6.IBQuery1", &dm.IBDatabase1, &dm.IBTransaction1)
    {
        // The parameter is left unset and the query unopened here: the module has to fill in the
        // current sign and open it. Sorting by N_PRRES fixes the order of the names the test
        // expects.
        results_.setSql("select NAME from SP_PRIZ_RESULT where N_PRDIAG = :n_prdiag order by N_PRRES");
    }
    db::Query& resultsQuery() override { return results_; }
    void setResultPickList(const QStringList& names) override { pickList = names; }
    // A starting value that no sign produces, so a call that never came cannot pass for a right
    // answer.
    QStringList pickList{"untouched"};

private:
    db::Query results_;
};

TEST_F(MasterDetailTest, TheSignsValueColumnOffersThePossibleResultsOfTheCurrentSign)
{
    seed({"insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (1, 'S', 1)",
          "insert into SP_PRIZ_DIAG (N_PRDIAG, NAME, NPP) values (2, 'T', 2)",
          "insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (1, 1, 'r1')",
          "insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (2, 1, 'r2')",
          "insert into SP_PRIZ_RESULT (N_PRRES, N_PRDIAG, NAME) values (3, 2, 'q1')",
          "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM) values (1, 1, 20, 101)",
          "insert into PRIZ_DIAG (N_PRD, N_PRDIAG, NOM_DP, NOM) values (2, 2, 20, 101)"});
    // Without the editor nothing is filled.
    openWith(dm->IBQuery30, "nom_dp", 20);

    ResultListStub editor(*dm);
    // The module keeps a plain pointer to the local stub. It is set to null at the end because the
    // module outlives the stub.
    dm->signResults = &editor;
    dm->IBQuery30.first();
    // Sign 1 has two possible results and sign 2 has one, so the list must be replaced on each
    // move and not added to.
    EXPECT_EQ(editor.pickList, QStringList({"r1", "r2"}));
    dm->IBQuery30.next();
    EXPECT_EQ(editor.pickList, QStringList({"q1"}));
    dm->signResults = nullptr;
}

// The laboratory tab of the card, as the card will provide it: the dates
// of the method and a pivot with at most four date fields.
class LabCardStub : public data::LabCard {
public:
    explicit LabCardStub(TdmV& dm)
        : dates_("Form7.IBQuery2", &dm.IBDatabase1, &dm.IBTransaction1)
        , pivot_("Form7.IBQuery3", &dm.IBDatabase1, &dm.IBTransaction1)
    {
        // Sorted from the oldest date to the newest, so the dates to be shown are the last ones in
        // the dataset. Several results on one day count as one date.
        dates_.setSql("select distinct DATE_ISSLED from LAB_ISSL_BOL where NOM = :nom and N_LISSL = :n_lissl"
                      " order by DATE_ISSLED");
    }
    bool showsLabTab() const override { return onLabTab; }
    db::Query& studyDates() override { return dates_; }
    db::Query& pivot() override { return pivot_; }
    void createQuery(int mode) override
    {
        // Lets the test tell a grid that was left alone from one rebuilt with the same contents.
        ++builds;
        EXPECT_EQ(mode, 1);
        // LabLastDates is shared with the module and tells it how many date fields the pivot can
        // hold.
        LabLastDates = 4;
        QString select = "select 'indicator', 'unit'";
        // Fields 0 and 1 are the indicator and the unit, so the dates begin at dat2: six dates
        // give dat2 to dat5, two dates give dat2 and dat3. The count is read from the dates
        // dataset, which therefore has to be open before this call.
        for (int k = 2; k < 2 + qMin(4, dates_.recordCount()); ++k)
            select += QStringLiteral(", 'v' as dat%1").arg(k);
        pivot_.close();
        // The table rdb$database has exactly one row, so the constants come back as a single row
        // without any pivot data being seeded.
        pivot_.setSql(select + " from rdb$database");
    }
    // Has to be called before new columns are added, or the second method would find the first
    // one's columns still in the list.
    void clearResultColumns() override { columns.clear(); }
    void addResultColumn(const data::LabColumn& column) override { columns.push_back(column); }
    void setStudyCountText(const QString& text) override { countText = text; }

    bool onLabTab = true;
    int builds = 0;
    std::vector<data::LabColumn> columns;
    QString countText;

private:
    db::Query dates_;
    db::Query pivot_;
};

TEST_F(MasterDetailTest, TheLaboratoryGridShowsTheLastDatesThePivotHolds)
{
    seed({"insert into KARTA (NOM) values (101)", "insert into SP_LAB_ISSLED (N_LISSL, NAME) values (6, 'L1')",
          "insert into SP_LAB_ISSLED (N_LISSL, NAME) values (7, 'L2')"});
    const QDate first(2020, 1, 1);
    // Six study dates, 1 to 6 January, for method 6; that is two more than the pivot can hold.
    for (int day = 0; day < 6; ++day) {
        exec(QStringLiteral("insert into LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED) values (101, 6, 1, '%1')")
                 .arg(first.addDays(day).toString(Qt::ISODate)));
    }
    // Two dates for method 7, 4 and 9 January, which fit without leaving any out.
    for (int day : {3, 8})
        exec(QStringLiteral("insert into LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED) values (101, 7, 1, '%1')")
                 .arg(first.addDays(day).toString(Qt::ISODate)));
    openWith(dm->IBQuery1, "nom", 101);

    LabCardStub card(*dm);
    // Set before the methods are opened, because opening them is what first builds the grid.
    dm->labCard = &card;
    dm->IBQuery53.open();  // on method L1: six dates, four date fields

    // Two fixed columns and the four dates the pivot has room for.
    ASSERT_EQ(card.columns.size(), 6u);
    EXPECT_EQ(card.columns[0].field, 0);
    EXPECT_EQ(card.columns[0].width, 100);
    EXPECT_TRUE(card.columns[0].fixedLook);
    EXPECT_EQ(card.columns[1].field, 1);
    EXPECT_EQ(card.columns[1].width, 80);
    EXPECT_TRUE(card.columns[1].fixedLook);
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(card.columns[i].field, i);
        // Of six dates the first two are dropped, and the date columns begin at index 2, so the
        // two offsets cancel out: column 2 shows 3 January and column 5 shows 6 January.
        EXPECT_EQ(card.columns[i].title, text::formatDate(first.addDays(i)));  // the third date onwards
        EXPECT_EQ(card.columns[i].width, 80);
        EXPECT_TRUE(card.columns[i].centredTitle);
        EXPECT_FALSE(card.columns[i].fixedLook);
    }
    // Counts all the study dates, including the two the grid has no room for.
    EXPECT_EQ(card.countText, "Всего 6 анализов");

    dm->IBQuery53.next();  // method L2: both dates shown
    ASSERT_EQ(card.columns.size(), 4u);
    EXPECT_EQ(card.columns[2].title, text::formatDate(first.addDays(3)));
    EXPECT_EQ(card.columns[3].title, text::formatDate(first.addDays(8)));
    EXPECT_EQ(card.countText, "Всего 2 анализов");

    // Another tab of the card is shown: moving in the methods leaves the grid alone.
    card.onLabTab = false;
    // Taken before the move, so the check does not depend on how many times the earlier steps
    // built the grid.
    const int builds = card.builds;
    dm->IBQuery53.first();
    EXPECT_EQ(card.builds, builds);
    // Method L1 is current again and has six dates; the text still speaks of two because nothing
    // was rebuilt.
    EXPECT_EQ(card.countText, "Всего 2 анализов");
    dm->labCard = nullptr;
    dm->LabIs();  // without a card there is nothing to rebuild
}

}  // namespace
