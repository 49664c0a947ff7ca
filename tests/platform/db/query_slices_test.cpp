// A dataset fetched in slices: the first rows at once, the rest from the
// event loop, and every row for whatever needs them all.

#include "dataset_helpers.h"
#include "platform/db/data_source.h"
#include "platform/db/query_model.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "test_schema.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using db::Query;

namespace {

// Enough rows that the first slice cannot hold them all, and a multiple of 100, so that the last
// card has a note.
constexpr int kCards = 1500;

class SlicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every hundredth card has a note.
        fixture.exec(QStringLiteral(
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN\n"
            "INSERT INTO KARTA (NOM, FAM, PRIM) VALUES (:I, 'Фамилия' || :I, IIF(MOD(:I, 100) = 0, 'Заметка ' || :I,"
            " NULL)); I = I + 1; END END^\n"
            "SET TERM ; ^\n")
                         .arg(kCards));
        karta->fetchInSlices = true;
    }
    // Waiting runs the event loop, which is what lets further slices arrive. Returns false if
    // fetching is not over after ten seconds.
    static bool waitForTheRest(Query& q)
    {
        return QTest::qWaitFor([&] { return !q.fetching(); }, 10000);
    }
    // The slices come from an event loop: this binary has no application of its own.
    int argc = 1;
    // QCoreApplication keeps using argc and argv after its constructor, so they are members
    // declared before it and outlive it. The name is a writable array because argv holds non-const
    // pointers.
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    testsupport::TempDatabase fixture{QString::fromUtf8(kTestSchema)};
    std::unique_ptr<Query> karta = kartaQuery(fixture);
};

TEST_F(SlicesTest, OpeningHoldsTheFirstRowsAndTheEventLoopBringsTheRestInOrder)
{
    db::DataSource source{QStringLiteral("DataSource1"), karta.get()};
    db::QueryModel model{&source};
    // Checks the model's signals and indexes while slices are being added, and ends the run on the
    // first inconsistency.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy fetched(karta.get(), &Query::rowsFetched);
    karta->open();
    const int first = karta->fetchedCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, kCards);
    EXPECT_TRUE(karta->fetching());
    EXPECT_EQ(model.rowCount(), first);
    EXPECT_EQ(karta->recNo(), 1);
    EXPECT_FALSE(karta->eof());

    ASSERT_TRUE(waitForTheRest(*karta));
    EXPECT_EQ(model.rowCount(), kCards);
    // A signal carries the first and last row index of its slice. If opening had fetched 200 rows,
    // the first slice would have to start at index 200, and one ending at 399 would have to be
    // followed by one starting at 400. A gap or an overlap breaks the chain.
    int next = first;
    for (const QList<QVariant>& slice : fetched) {
        EXPECT_EQ(slice.at(0).toInt(), next);
        next = slice.at(1).toInt() + 1;
    }
    EXPECT_EQ(next, kCards);
    const int nom = karta->fieldByName("NOM").index();
    const int prim = karta->fieldByName("PRIM").index();
    for (int row = 0; row < kCards; ++row)
        ASSERT_EQ(karta->valueAt(row, nom).toInt(), row + 1) << row;
    // Row indexes start at 0: index 1199 is card 1200, which has a note, and index 1200 is card
    // 1201, whose NULL shows as empty text.
    EXPECT_EQ(model.data(model.index(1199, model.columns().indexOf("PRIM")), Qt::DisplayRole),
              QVariant(QStringLiteral("Заметка 1200")));
    EXPECT_EQ(karta->displayTextAt(1200, prim), QString());
}

// Each command gives on a dataset still fetching what it gives on one
// fetched whole, and leaves every row fetched.
TEST_F(SlicesTest, WhatNeedsEveryRowFetchesTheRestFirst)
{
    const auto nomOf = [](Query& q) { return q.fieldByName("NOM").value(); };
    // The commands return what they did in a comparable form, such as the steps moved, the end
    // flag and the key of the row reached, so one comparison serves them all.
    const std::vector<std::pair<const char*, std::function<QVariant(Query&)>>> commands{
        {"record count", [](Query& q) { return QVariant(q.recordCount()); }},
        {"last", [&](Query& q) { q.last(); return nomOf(q); }},
        {"locate", [&](Query& q) { return QVariantList{q.locate("FAM", {"Фамилия1400"}), nomOf(q)}; }},
        {"record number", [&](Query& q) { q.setRecNo(1300); return nomOf(q); }},
        {"move past the end", [&](Query& q) { return QVariantList{q.moveBy(kCards + 5), q.eof(), nomOf(q)}; }},
        {"walk", [](Query& q) {
             int count = 0;
             for (q.first(); !q.eof(); q.next())
                 ++count;
             return QVariant(count);
         }},
        {"edit", [&](Query& q) {
             q.last();
             q.edit();
             q.fieldByName("FAM").setValue("Другая");
             q.post();
             return QVariantList{nomOf(q), q.valueAt(kCards - 1, q.fieldByName("FAM").index())};
         }},
        {"append", [](Query& q) {
             q.append();
             return QVariant(q.recNo());
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // The reference dataset has the same SQL and update statements but does not turn slices
        // on. Its changes stay in the cache, so the table is the same for the next command.
        Query whole(QStringLiteral("IBQuery2"), &fixture.database());
        whole.setSql(karta->sql());
        whole.cachedUpdates = true;
        whole.updateSql = kartaUpdates();
        whole.generatorField = karta->generatorField;
        whole.open();
        karta->open();
        // Makes sure the command really meets a dataset that is still fetching; otherwise the
        // comparison would prove nothing.
        ASSERT_TRUE(karta->fetching());
        EXPECT_EQ(command(*karta), command(whole));
        EXPECT_FALSE(karta->fetching());
        EXPECT_EQ(karta->fetchedCount(), whole.fetchedCount());
        // Closing drops the edited or appended row, and the next command opens a partly fetched
        // dataset again.
        karta->close();
    }
}

TEST_F(SlicesTest, ACommitRetainingKeepsTheCursorAndAFullCommitClosesTheDataset)
{
    karta->open();
    // Commits in the middle of fetching. The remaining rows, and a note read from the last of
    // them, must still be reachable.
    fixture.transaction().commitRetaining();
    ASSERT_TRUE(waitForTheRest(*karta));
    EXPECT_EQ(karta->fetchedCount(), kCards);
    EXPECT_EQ(karta->displayTextAt(1499, karta->fieldByName("PRIM").index()), QStringLiteral("Заметка 1500"));

    karta->close();
    karta->open();
    ASSERT_TRUE(karta->fetching());
    // A full commit ends the cursor, so the dataset closes instead of staying open with part of
    // its rows.
    fixture.transaction().commit();
    EXPECT_FALSE(karta->active());
    EXPECT_FALSE(karta->fetching());
    // Runs the event loop long enough for a slice that was already scheduled to fire on the closed
    // dataset.
    QTest::qWait(20);  // a slice due now finds nothing to fetch
    EXPECT_EQ(karta->fetchedCount(), 0);
    karta->open();
    EXPECT_EQ(karta->recordCount(), kCards);
}

}  // namespace
