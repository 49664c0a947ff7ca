/*
 * Checks the item model that shows a query in a table view, in both directions. Opening,
 * inserting, deleting and switching the dataset must change the model's rows and columns, while
 * selecting a row or editing a cell in the model must move or edit the dataset. The model reaches
 * the query through a data source, whose autoEdit flag decides whether a cell may start an edit. A
 * Qt model tester watches the model throughout.
 */
#include "dataset_helpers.h"
#include "platform/db/data_source.h"
#include "platform/db/error.h"
#include "platform/db/query_model.h"
#include "test_schema.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using db::Query;
using db::QueryModel;

namespace {

class QueryModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.exec(QStringLiteral("INSERT INTO KARTA (NOM, FAM, PL_TELA) VALUES (1, 'Иванов', 70.5);"
                                    "INSERT INTO KARTA (NOM, FAM, PL_TELA) VALUES (2, 'Петров', NULL);"
                                    "SET GENERATOR GEN_NOM TO 100;"));
        // Field settings are made while the query is still closed and hold once it opens.
        karta->fieldSettings("PL_TELA").displayFormat = "#0.00";
        karta->fieldSettings("FAM").displayLabel = "Фамилия";
        karta->fieldSettings("NOM").readOnly = true;
    }
    // The order of these members matters: each one refers to the one before it, and destruction
    // runs the other way round.
    testsupport::TempDatabase fixture{QString::fromUtf8(kTestSchema)};
    std::unique_ptr<Query> karta = kartaQuery(fixture);
    db::DataSource source{QStringLiteral("DataSource1"), karta.get()};
    QueryModel model{&source};
    // Follows the model's signals and checks its consistency after each. In Fatal mode a violation
    // ends the test program at once.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(QueryModelTest, ShowsTheRowsAndChosenColumnsOfTheDataset)
{
    EXPECT_EQ(model.rowCount(), 0);
    model.setColumns({"FAM", "PL_TELA"});
    karta->open();
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole), QVariant("Фамилия"));
    // The display text follows the "#0.00" format with a decimal comma, while the edit role gives
    // the exact number: 70500 with 3 decimals is 70.5. A null shows as an empty text, not as zero.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole), QVariant("70,50"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).value<db::Numeric>(), (db::Numeric{70500, 3}));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole), QVariant(QString()));
    // Model columns are counted among the chosen fields only, so column 1 has to be translated
    // into the field's own index in the dataset.
    EXPECT_EQ(model.fieldIndexOfColumn(1), karta->fieldByName("PL_TELA").index());
    karta->close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(QueryModelTest, FollowsInsertsDeletesAndTheCurrentRow)
{
    karta->open();
    QSignalSpy current(&model, &QueryModel::currentRowChanged);
    // Model rows count from 0 and recNo from 1, so row 1 is record 2.
    model.setCurrentRow(1);
    EXPECT_EQ(karta->recNo(), 2);
    EXPECT_EQ(current.last().at(0).toInt(), 1);
    karta->append();
    // The new row shows before it is posted and disappears again with the cancel.
    EXPECT_EQ(model.rowCount(), 3);
    karta->cancel();
    EXPECT_EQ(model.rowCount(), 2);
    karta->first();
    karta->deleteRecord();
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole), QVariant("Петров"));
}

TEST_F(QueryModelTest, EditingACellEditsTheDataset)
{
    karta->open();
    const int fam = 1;  // visible fields in order: NOM, FAM, ...
    ASSERT_EQ(model.fieldIndexOfColumn(fam), karta->fieldByName("FAM").index());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // No edit() call is needed: setData itself moves the dataset to the cell's row and puts it
    // into the Edit state.
    EXPECT_TRUE(model.setData(model.index(1, fam), "Петренко", Qt::EditRole));
    EXPECT_EQ(karta->state(), db::DataSetState::Edit);
    EXPECT_EQ(karta->recNo(), 2);
    EXPECT_EQ(model.data(model.index(1, fam), Qt::DisplayRole), QVariant("Петренко"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);  // NOM is read-only
    EXPECT_FALSE(model.setData(model.index(0, 0), 5, Qt::EditRole));
    // Ends the edit, so that the next attempt has to start one of its own, which is what autoEdit
    // governs.
    karta->post();

    source.autoEdit = false;
    EXPECT_FALSE(model.setData(model.index(0, fam), "Иваненко", Qt::EditRole));
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Иванов"));
    source.autoEdit = true;
    // The Abort does not escape from setData: the model turns it into false and goes on showing
    // the old text.
    karta->fieldByName("FAM").onValidate = [](db::Field&) { throw db::Abort(); };
    EXPECT_FALSE(model.setData(model.index(0, fam), "Иваненко", Qt::EditRole));
    EXPECT_EQ(model.data(model.index(0, fam), Qt::DisplayRole), QVariant("Иванов"));
}

TEST_F(QueryModelTest, FollowsTheDataSourceToAnotherDataset)
{
    karta->open();
    Query territories(QStringLiteral("IBQuery17"), &fixture.database());
    territories.setSql(QStringLiteral("SELECT * FROM SP_TER"));
    territories.open();
    // The model drops the columns of KARTA and takes those of the new dataset, which is already
    // open, so its rows show at once.
    source.setDataSet(&territories);
    EXPECT_EQ(model.query(), &territories);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole), QVariant("Область"));
    karta->next();  // the old dataset no longer reaches the model
    EXPECT_EQ(model.rowCount(), 2);
}

}  // namespace
