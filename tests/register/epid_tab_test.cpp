// The card's tab "Эпид.учет": the registration entry shown in two grids,
// the copy of the card's addresses, the lists' cached rows and "V".

#include "epid_fixture.h"

#include "platform/db/statement.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "register/patient_card.h"
#include "support/gui/gui_harness.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Names behind the codes the tests use: district 2, for instance, is what the "Complete" copy case
// expects to find written out as "Ленинский".
const char* const kBooks[] = {
    "insert into SP_KONTUCH (N_KU, NAME) values (1, 'больные')",
    "insert into SP_GR_EPID (N_GREPID, NAME) values (1, 'ВИЧ-инфекция')",
    "insert into SP_EPID_ANAM (N_EPID, NAME) values (1, 'половой')",
    "insert into SP_RAION (COD_RAION, NAME) values (2, 'Ленинский')",
};

// The card of patient 7 with a few entries in the epidemiological books.
class EpidTabTest : public EpidCardTest {
protected:
    // The tab is not opened here. Each test first inserts its own rows and then calls showEpidTab,
    // which opens the datasets, so the rows are there when the lists are read.
    void SetUp() override
    {
        EpidCardTest::SetUp();
        for (const char* sql : kBooks)
            exec(QString::fromUtf8(sql));
    }
};

TEST_F(EpidTabTest, BothGridsOfARegistrationEntryEditOneRowAndKeepEachOthersValues)
{
    exec("insert into EPID_UCHET (N_EPUCH, NOM, MKB) values (1, 7, 'B20.0')");
    exec("insert into EPID_UCHET (N_EPUCH, NOM, MKB) values (2, 7, 'B20.0')");
    showEpidTab();
    ui::TDBGridEh* left = card().DBGridEhUchet;
    ui::TDBGridEh* right = card().DBGridEhUchet2;
    ASSERT_EQ(left->dataSet(), right->dataSet()) << "one dataset behind both grids";

    // Row 1: the left grid first; row 2: the right grid first.
    type(left, 0, "MKB", "B20.1");
    // The left grid has just changed MKB in this same row. If the right grid wrote back the values
    // it first read, B20.1 would turn into B20.0 again.
    type(right, 0, "MESTO_REG", "Бердск");
    type(right, 1, "MESTO_REG", "Обь");
    // The same in the other order: the place typed on the right has to survive the code typed on
    // the left.
    type(left, 1, "MKB", "B20.2");
    EXPECT_EQ(left->currentIndex().row(), 1);
    EXPECT_EQ(right->currentIndex().row(), 1) << "moving in one grid moves the other";

    card().Button5Click();
    // In SQL, joining anything with NULL gives NULL, so a value lost by either grid spoils the
    // whole string.
    EXPECT_EQ(committed("select MKB || ' ' || MESTO_REG from EPID_UCHET where N_EPUCH = 1"), "B20.1 Бердск");
    EXPECT_EQ(committed("select MKB || ' ' || MESTO_REG from EPID_UCHET where N_EPUCH = 2"), "B20.2 Обь");
}

// The examination code of a detection record is picked from a list of the
// codes with their names, and the row stores the code picked.
TEST_F(EpidTabTest, TheExaminationCodeIsPickedWithItsName)
{
    exec("insert into SP_COD_OBSLED (N_CO, COD, NAME) values (1, '102', 'наркоманы')");
    exec("insert into SP_COD_OBSLED (N_CO, COD, NAME) values (2, '118', 'доноры')");
    exec("insert into EPID_VYV (N_VYV, NOM, N_CO) values (1, 7, 1)");
    showEpidTab();
    card().PageControl2->setCurrentIndex(1);
    ui::TDBGridEh* grid = card().DBGridEhVyv;
    // The column shows the code, "102", while the row stores the key N_CO, 1. The cell is found by
    // the column's name and not by a fixed position.
    const QModelIndex cell = grid->model()->index(0, grid->columnIndex("COD_OBSLED"));
    ASSERT_EQ(grid->cellText(0, cell.column()), "102");
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // The grid creates its editor as a child of the viewport only when editing starts, so the box
    // cannot be looked up before edit is called.
    auto* box = grid->viewport()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    // The empty first item moves the codes down by one: index 1 is "102", and index 2, chosen
    // below, is "118".
    EXPECT_EQ(items, QStringList({"", "102  наркоманы", "118  доноры"}));
    EXPECT_EQ(box->currentIndex(), 1) << "the row's code is the one chosen";

    gui_test::chooseItem(box, 2);
    gui_test::commitEditor(box);
    EXPECT_EQ(grid->cellText(0, cell.column()), "118");
    gui_test::click(card().BitBtn16);
    // The row must hold 2, the key of the chosen entry, and not its code 118. It is read after
    // BitBtn16, which puts the list's waiting changes into the transaction.
    EXPECT_EQ(scalar("select N_CO from EPID_VYV where N_VYV = 1").toLongLong(), 2);
}

struct CopyCase {
    // Becomes part of the test's name, so it must be unique among the cases and made only of
    // letters, digits and underscores.
    const char* name;
    const char* cardValues;  // the card's address fields, as SQL assignments
    QStringList rows;        // PRIZ|COD_GOS|COD_TER|RAION|NAS_PUNKT|ADRES, "-" for NULL
};

class CopyFromCardTest : public EpidTabTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyFromCardTest, WritesTheCardsCountryAndMainAddress)
{
    // The card's fields are changed before the tab opens the datasets, so the button copies these
    // values and not those the fixture began with.
    exec(QStringLiteral("update KARTA set %1 where NOM = 7").arg(QString::fromUtf8(GetParam().cardValues)));
    showEpidTab();
    gui_test::click(card().BitBtn49);
    QStringList rows;
    db::Statement read("rows", &dmV->IBDatabase1, &dmV->IBTransaction1);
    // Sorted by PRIZ, so the country's row, 1, comes before the main address, 2, as the expected
    // lists have them.
    read.setSql("select PRIZ, COD_GOS, COD_TER, RAION, NAS_PUNKT, ADRES from ADRES_BOL where NOM = 7 order by PRIZ");
    for (read.execQuery(); !read.eof(); read.next()) {
        QStringList values;
        // NULL is written as a dash, so an empty string stored in its place would show as a
        // difference.
        for (int i = 0; i < read.fieldCount(); ++i)
            values << (read.field(i).isNull() ? QStringLiteral("-") : read.field(i).asString());
        rows << values.join('|');
    }
    EXPECT_EQ(rows, GetParam().rows);
    EXPECT_EQ(committed("select count(*) from ADRES_BOL where NOM = 7"), QString::number(rows.size()));
    EXPECT_EQ(dmV->IBQuery74.recordCount(), rows.size()) << "the list shows the rows";
}

// Row 1 holds only the country, and row 2 the territory, the district's name and the texts without
// outer spaces. Country 0 gives no row 1 at all, district 0 and blank texts give NULL. Fields a
// case does not set keep the card's own values, which is where "Центральный" in the second case
// comes from.
INSTANTIATE_TEST_SUITE_P(
    Cards, CopyFromCardTest,
    ::testing::Values(
        CopyCase{"Complete",
                 "COD_GOS = 1, COD_TER = 2, COD_RAION = 2, NAS_PUNKT = '  Бердск ', ADRES = ' ул. Ленина, 1'",
                 {"1|1|-|-|-|-", "2|1|2|Ленинский|Бердск|ул. Ленина, 1"}},
        CopyCase{
            "NoCountry", "COD_GOS = 0, COD_TER = null, NAS_PUNKT = 'Обь', ADRES = null", {"2|-|-|Центральный|Обь|-"}},
        CopyCase{
            "NoDistrictAndBlankTexts", "COD_RAION = 0, NAS_PUNKT = '   ', ADRES = ''", {"1|1|-|-|-|-", "2|1|1|-|-|-"}}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// One address is enough to stop the copy, even of kind 3, which the copy itself does not write.
TEST_F(EpidTabTest, CopyFromCardDoesNothingForAPatientWithAddresses)
{
    exec("insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, ADRES) values (100, 7, '3', 'дача')");
    showEpidTab();
    gui_test::click(card().BitBtn49);
    EXPECT_EQ(scalar("select list(ADRES) from ADRES_BOL where NOM = 7").toString(), "дача");
}

TEST_F(EpidTabTest, CopyFromCardStoresTheAddressesTheUserDeleted)
{
    exec("insert into ADRES_BOL (N_ADRBOL, NOM, PRIZ, ADRES) values (100, 7, '3', 'дача')");
    showEpidTab();
    // Deletes the row from the list only; the table has it until the list's changes are stored.
    // The copy has to store them first, or it would still find an address and do nothing.
    gui_test::click(card().BitBtn31);
    gui_test::click(card().BitBtn49);
    EXPECT_EQ(committed("select list(PRIZ) from ADRES_BOL where NOM = 7"), "1,2");
    // Nothing is left waiting in the list, so a later save has no change to apply a second time.
    EXPECT_FALSE(dmV->IBQuery74.updatesPending());
}

// Additions and deletions stay in the lists until "V" puts them into the
// transaction; the card's save commits. A registration entry is written as
// soon as it is added.
TEST_F(EpidTabTest, ListRowsWaitForVAndTheSaveCommitsThem)
{
    // Stored before the tab opens, so that a deletion is followed through the same steps as the
    // additions.
    exec("insert into EPID_BEREM (N_BEREM, NOM, ZAKON) values (1, 7, 'роды')");
    showEpidTab();
    gui_test::click(card().BitBtn36);  // a detection record
    type(card().DBGridEhVyv, 0, "LABORATORY", "ЦЛ");
    gui_test::click(card().BitBtn41);  // the pregnancy
    gui_test::click(card().BitBtn34);  // a registration entry
    // The plain query reads what the card's transaction already holds: the registration entry is
    // there without "V", the detection record is not.
    EXPECT_EQ(scalar("select count(*) from EPID_UCHET where NOM = 7").toLongLong(), 1);
    EXPECT_EQ(scalar("select count(*) from EPID_VYV where NOM = 7").toLongLong(), 0);

    gui_test::click(card().BitBtn16);
    EXPECT_EQ(scalar("select list(LABORATORY) from EPID_VYV where NOM = 7").toString(), "ЦЛ");
    EXPECT_EQ(scalar("select count(*) from EPID_BEREM where NOM = 7").toLongLong(), 0);
    EXPECT_EQ(committed("select count(*) from EPID_VYV where NOM = 7"), "0") << "\"V\" does not commit";

    card().Button5Click();
    EXPECT_EQ(committed("select count(*) from EPID_VYV where NOM = 7"), "1");
    EXPECT_EQ(committed("select count(*) from EPID_BEREM where NOM = 7"), "0");
    EXPECT_EQ(committed("select count(*) from EPID_UCHET where NOM = 7"), "1");
}

TEST_F(EpidTabTest, ShowingTheTabAgainKeepsRowsNotYetStored)
{
    showEpidTab();
    gui_test::click(card().BitBtn40);
    type(card().DBGridEhBerem, 0, "ZAKON", "роды");
    // Leaves the first inner page, so the check below can tell that showing the tab has gone back
    // to it.
    card().PageControl2->setCurrentIndex(2);
    card().setActivePage(kEpidPage);
    EXPECT_EQ(card().PageControl2->currentIndex(), 0) << "the tab opens on its first page";
    // The added row exists only in the list's cache. Had showing the tab read the list from the
    // table again, the row would be lost.
    ASSERT_EQ(dmV->IBQuery70.recordCount(), 1);
    EXPECT_EQ(dmV->IBQuery70.fieldByName("ZAKON").asString(), "роды");
}

TEST_F(EpidTabTest, LeavingTheChildrenBoxCapitalisesTheNames)
{
    exec("update KARTA set FAM = 'орлов' where NOM = 7");
    showEpidTab();
    // The box must have the focus before it can lose it, and losing it is what sets off the
    // change. The surname is corrected although only the children's box was touched, while the
    // typed "сын" keeps its small letter.
    gui_test::focus(card().DBEdit_DETI);
    gui_test::typeText(card().DBEdit_DETI, "сын");
    gui_test::leave(card().DBEdit_DETI);
    EXPECT_EQ(dmV->IBQuery1.fieldByName("FAM").asString(), "Орлов");
    EXPECT_EQ(dmV->IBQuery1.fieldByName("DETI").asString(), "сын");
}

}  // namespace
