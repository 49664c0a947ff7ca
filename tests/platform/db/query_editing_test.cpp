/*
 * Runs a Query through its editing life against a temporary database and checks events, generated
 * keys, validation, cached updates and saving. A value travels from a field into the edited row,
 * post() puts the row into the cache, applyUpdates() sends cached changes to the transaction, and
 * a commit makes them final. The tests look at these stations from both sides: state, counts and
 * old values on the dataset, and rows found by SQL in the table. They share a fixture that holds
 * two KARTA rows and a generator standing at 100, so expected keys start at 101.
 */
#include "dataset_helpers.h"
#include "platform/db/error.h"
#include "platform/db/trace.h"
#include "platform/db/save_sequence.h"
#include "test_schema.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using db::DataSetState;
using db::Query;
using db::UpdateStatus;

namespace {

class QueryEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The generator is moved well past the literal keys 1 and 2, so generated keys cannot
        // collide with them. The first key drawn is 101, and the numbers expected in the tests
        // below follow from that.
        fixture.exec(QStringLiteral("INSERT INTO KARTA (NOM, FAM, IMJA) VALUES (1, 'Иванов', 'Иван');"
                                    "INSERT INTO KARTA (NOM, FAM, IMJA) VALUES (2, 'Петров', 'Пётр');"
                                    "SET GENERATOR GEN_NOM TO 100;"));
    }
    // Replaces the dataset's handlers with ones that append their own name to the shared log. It
    // is called before open() so that the opening events are caught too.
    void recordEvents(Query& q)
    {
        // A factory for handlers: the returned lambda holds the name as a pointer, which is fine
        // because the callers pass string literals, and these live as long as the program.
        const auto log = [this](const char* name) { return [this, name](Query&) { events << name; }; };
        q.beforeOpen = log("beforeOpen");
        q.afterOpen = log("afterOpen");
        q.beforeClose = log("beforeClose");
        q.afterClose = log("afterClose");
        q.beforeInsert = log("beforeInsert");
        q.afterInsert = log("afterInsert");
        q.beforeEdit = log("beforeEdit");
        q.afterEdit = log("afterEdit");
        q.beforePost = log("beforePost");
        q.afterPost = log("afterPost");
        q.beforeCancel = log("beforeCancel");
        q.afterCancel = log("afterCancel");
        q.beforeDelete = log("beforeDelete");
        q.afterDelete = log("afterDelete");
        q.beforeScroll = log("beforeScroll");
        q.afterScroll = log("afterScroll");
        // Logs the key as well as the name, which shows that the generated NOM is already in the
        // row when this handler runs.
        q.onNewRecord = [this](Query& query) {
            events << QStringLiteral("onNewRecord NOM=%1").arg(query.fieldByName("NOM").asString());
        };
    }
    // Returns the log and leaves it empty, so an expectation sees just the events since the
    // previous take().
    QStringList take() { return std::exchange(events, {}); }

    // Must stay above karta: the dataset is built from the fixture, and members are destroyed in
    // reverse order, so the dataset goes before its database.
    testsupport::TempDatabase fixture{QString::fromUtf8(kTestSchema)};
    std::unique_ptr<Query> karta = kartaQuery(fixture);
    QStringList events;
};

TEST_F(QueryEditingTest, EventsComeInTheOrderOfThePlatform)
{
    recordEvents(*karta);
    karta->fieldSettings("FAM").onValidate = [this](db::Field& f) { events << "validate " + f.asString(); };
    karta->fieldSettings("FAM").onChange = [this](db::Field& f) { events << "change " + f.asString(); };
    karta->open();
    // Opening lands on a first row without leaving another, hence afterScroll with no
    // beforeScroll.
    EXPECT_EQ(take(), (QStringList{"beforeOpen", "afterOpen", "afterScroll"}));
    karta->next();
    EXPECT_EQ(take(), (QStringList{"beforeScroll", "afterScroll"}));
    // The scroll away from the current row falls inside the insert: beforeInsert can still refuse
    // while the cursor has not moved, and afterInsert runs when the new row already has its key.
    karta->append();
    EXPECT_EQ(take(),
              (QStringList{"beforeInsert", "beforeScroll", "onNewRecord NOM=101", "afterInsert", "afterScroll"}));
    // Validation comes before the change event, and both handlers already read the new text
    // through the field.
    karta->fieldByName("FAM").setValue("Сидоров");
    EXPECT_EQ(take(), (QStringList{"validate Сидоров", "change Сидоров"}));
    karta->post();
    EXPECT_EQ(take(), (QStringList{"beforePost", "afterPost"}));
    karta->edit();
    karta->fieldByName("FAM").setValue("Сидоренко");
    karta->first();  // leaving a changed row posts it first
    EXPECT_EQ(take(), (QStringList{"beforeEdit", "afterEdit", "validate Сидоренко", "change Сидоренко", "beforePost",
                                   "afterPost", "beforeScroll", "afterScroll"}));
    // Cancelling an edit stays on the same row, so no scroll events are expected here.
    karta->edit();
    karta->cancel();
    EXPECT_EQ(take(), (QStringList{"beforeEdit", "afterEdit", "beforeCancel", "afterCancel"}));
    // Deleting moves the cursor to another row, so a scroll pair is interleaved with the delete
    // pair.
    karta->deleteRecord();
    EXPECT_EQ(take(), (QStringList{"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    karta->close();
    EXPECT_EQ(take(), (QStringList{"beforeClose", "afterClose"}));
}

TEST_F(QueryEditingTest, GeneratorKeyIsTakenWhenTheRowIsCreated)
{
    qint64 keyInAfterInsert = 0;
    karta->afterInsert = [&](Query& q) { keyInAfterInsert = q.fieldByName("NOM").asInteger(); };
    karta->open();
    karta->insert();
    EXPECT_EQ(keyInAfterInsert, 101);
    EXPECT_EQ(karta->recNo(), 1);  // inserted before the current row
    // The generated key does not count as a change made by the user, so an untouched new row is
    // still unmodified.
    EXPECT_FALSE(karta->modified());
    karta->cancel();  // the cancelled row's key is used up
    EXPECT_EQ(karta->recordCount(), 2);
    // Key 101 went with the cancelled row and is not handed out again, so this row gets 102. It is
    // the third row, after the two fetched ones.
    karta->append();
    EXPECT_EQ(karta->fieldByName("NOM").asInteger(), 102);
    EXPECT_EQ(karta->recNo(), 3);
    karta->fieldByName("FAM").setValue("Новикова");
    karta->post();
    EXPECT_EQ(karta->updateStatus(), UpdateStatus::Inserted);
    karta->applyUpdates();
    EXPECT_EQ(countRows(fixture, "KARTA WHERE NOM = 102 AND FAM = 'Новикова'"), 1);
}

TEST_F(QueryEditingTest, ValidationAbortKeepsTheOldValueSilently)
{
    karta->fieldSettings("FAM").onValidate = [](db::Field& f) {
        // The empty test has to come first, because front() must not be called on an empty string.
        if (f.asString().isEmpty())
            throw db::Abort();
        if (!f.asString().front().isUpper())
            throw db::DatabaseError("Введите заглавную букву");
    };
    karta->open();
    karta->edit();
    EXPECT_THROW(karta->fieldByName("FAM").setValue(""), db::Abort);
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Иванов"));
    EXPECT_THROW(karta->fieldByName("FAM").setValue("иванов"), db::DatabaseError);
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Иванов"));
    // A rejected value leaves the dataset in edit state with nothing changed, so the user can
    // simply type again.
    EXPECT_EQ(karta->state(), DataSetState::Edit);
    EXPECT_FALSE(karta->modified());
    karta->fieldByName("FAM").setValue("Иваненко");
    EXPECT_TRUE(karta->modified());
}

TEST_F(QueryEditingTest, HandlerMayCancelTheWholeEditAndAbort)
{
    // The namesake check's "No": every unsaved change of the row goes, silently.
    karta->open();
    Query* dataset = karta.get();
    // The handler cancels the dataset while setValue() is still running. The Abort then unwinds
    // that call, so the value being set does not end up in the row that was just restored.
    dataset->fieldByName("IMJA").onValidate = [dataset](db::Field&) {
        dataset->cancel();
        throw db::Abort();
    };
    karta->edit();
    karta->fieldByName("FAM").setValue("Смирнов");
    EXPECT_THROW(karta->fieldByName("IMJA").setValue("Семён"), db::Abort);
    EXPECT_EQ(karta->state(), DataSetState::Browse);
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Иванов"));
    EXPECT_EQ(karta->fieldByName("IMJA").asString(), QStringLiteral("Иван"));

    // The same handler on a new row: cancelling an insert removes the row itself, and the count
    // goes from 3 back to 2.
    karta->append();
    EXPECT_THROW(karta->fieldByName("IMJA").setValue("Семён"), db::Abort);
    EXPECT_EQ(karta->recordCount(), 2);  // the new row is gone
}

TEST_F(QueryEditingTest, AbortInABeforeEventStopsTheOperation)
{
    karta->beforeInsert = [](Query&) { throw db::Abort(); };
    karta->beforeDelete = [](Query&) { throw db::Abort(); };
    karta->open();
    EXPECT_THROW(karta->append(), db::Abort);
    EXPECT_THROW(karta->deleteRecord(), db::Abort);
    EXPECT_EQ(karta->state(), DataSetState::Browse);
    EXPECT_EQ(karta->recordCount(), 2);
    EXPECT_FALSE(karta->updatesPending());
}

TEST_F(QueryEditingTest, RequiredFieldMustHaveAValue)
{
    karta->fieldSettings("FAM").required = true;
    karta->fieldSettings("FAM").displayLabel = "Фамилия";
    karta->open();
    karta->append();
    // A try block in place of EXPECT_THROW, since the message has to be read. It must name the
    // field by its display label, not by its column name.
    try {
        karta->post();
        FAIL() << "posted without a surname";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("Фамилия"));
    }
    // A refused post keeps the row in insert state, so the missing value can still be filled in.
    EXPECT_EQ(karta->state(), DataSetState::Insert);
}

TEST_F(QueryEditingTest, CachedChangesKeepOriginalValuesUntilCommittedOrCancelled)
{
    karta->open();
    karta->edit();
    karta->fieldByName("FAM").setValue("Иваненко");
    karta->post();
    EXPECT_EQ(karta->updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(karta->fieldByName("FAM").oldValue(), QVariant("Иванов"));
    karta->next();
    karta->deleteRecord();
    karta->append();
    karta->fieldByName("FAM").setValue("Новый");
    karta->post();
    EXPECT_TRUE(karta->updatesPending());
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Иваненко'"), 0);  // nothing stored yet

    karta->cancelUpdates();
    EXPECT_FALSE(karta->updatesPending());
    // The count alone would prove little: with one row deleted and one appended it was 2 before
    // the cancel as well. The surnames below show that the edit, the delete and the append were
    // all undone.
    ASSERT_EQ(karta->recordCount(), 2);
    karta->first();
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Иванов"));
    karta->next();
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Петров"));
}

TEST_F(QueryEditingTest, ApplyRunsTheUpdateStatementsWithOldValues)
{
    std::vector<db::TraceEntry> trace;
    karta->open();
    karta->edit();
    karta->fieldByName("FAM").setValue("Иваненко");
    karta->post();
    karta->next();
    karta->deleteRecord();
    // The hook writes into the local vector, so the previous hook is put back right after the
    // apply. That also keeps the counting queries below out of the trace.
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& e) { trace.push_back(e); });
    karta->applyUpdates();
    db::setTraceHook(previous);
    EXPECT_TRUE(karta->updatesPending());  // clean only when committed
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Иваненко'"), 1);
    EXPECT_EQ(countRows(fixture, "KARTA WHERE NOM = 2"), 0);
    ASSERT_GE(trace.size(), 2u);
    // The edit was posted before the delete, yet the DELETE is sent first.
    EXPECT_TRUE(trace[0].sql.startsWith("DELETE"));
    // The UPDATE finds its row by the key's old value, here OLD_NOM = 1.
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const db::TraceEntry& e) {
        return e.sql.startsWith("UPDATE") && std::find(e.params.begin(), e.params.end(),
                                                       std::pair<QString, QVariant>("OLD_NOM", 1LL)) != e.params.end();
    }));
    karta->applyUpdates();  // already in the transaction: not stored twice
    fixture.transaction().commitRetaining();
    EXPECT_FALSE(karta->updatesPending());
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Иваненко'"), 1);
}

TEST_F(QueryEditingTest, WithoutCachedUpdatesPostAndDeleteApplyAtOnce)
{
    auto direct = kartaQuery(fixture, false);
    direct->open();
    direct->append();
    direct->fieldByName("FAM").setValue("Прямой");
    direct->post();
    EXPECT_FALSE(direct->updatesPending());
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Прямой'"), 1);
    direct->first();
    direct->deleteRecord();
    EXPECT_EQ(countRows(fixture, "KARTA WHERE NOM = 1"), 0);
    direct->last();
    direct->edit();
    // Text with a decimal comma is accepted and stored as the number 72.125.
    direct->fieldByName("PL_TELA").setValue("72,125");
    direct->post();
    EXPECT_EQ(countRows(fixture, "KARTA WHERE PL_TELA = 72.125"), 1);
}

TEST_F(QueryEditingTest, RefreshStatementBringsBackWhatTriggersSet)
{
    auto visits = visitQuery(fixture);
    visits->paramByName("nom").setValue(1);
    visits->open();
    visits->append();
    visits->fieldByName("NOM").setValue(1);
    visits->fieldByName("NOTE").setValue("-");
    visits->post();
    // The posted note was "-", so the different text read afterwards came back from the database
    // when the row was applied.
    visits->applyUpdates();
    EXPECT_EQ(visits->fieldByName("NOTE").asString(), QStringLiteral("auto: 1"));
}

}  // namespace

namespace {

// Rows appended one after another take their keys in blocks reserved from
// the generator, each as large as the batch so far; a row appended alone
// and saved takes exactly one key, so forms that add a row at a time leave
// no gaps in the numbering.
TEST_F(QueryEditingTest, AppendsThatFollowOneAnotherReserveTheirKeysInGrowingBlocks)
{
    // An increment of 0 reads the generator without moving it.
    const auto generator = [&] { return scalar(fixture, "SELECT GEN_ID(GEN_NOM, 0) FROM RDB$DATABASE").toLongLong(); };
    int reservations = 0;
    const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& e) {
        // Counts increments that begin with 1 to 9, so the reads by generator() with 0 are not
        // taken for reservations.
        static const QRegularExpression reservation(QStringLiteral("^SELECT GEN_ID\\(GEN_NOM, [1-9]"));
        reservations += reservation.match(e.sql).hasMatch() ? 1 : 0;
    });
    karta->open();
    std::vector<qint64> keys;
    for (int i = 0; i < 100; ++i) {
        karta->append();
        keys.push_back(karta->fieldByName("NOM").asInteger());
        karta->fieldByName("FAM").setValue(QStringLiteral("Пациент %1").arg(i));
        karta->post();
    }
    // Taken before the single appends, which add reservations of their own. Seven blocks of 1, 1,
    // 2, 4, 8, 16 and 32 give 64 keys, too few for 100 rows; the eighth, of 64, is enough.
    const int batchReservations = reservations;
    // Saving ends the batch, so the next append starts again with a block of one.
    db::saveDatasets(fixture.transaction(), {karta.get()}, db::SaveVariant::KeepChanges);
    for (int i = 0; i < 3; ++i) {
        const qint64 before = generator();
        karta->append();
        // The key has to come straight off the generator, not from keys the batch reserved and
        // left unused.
        EXPECT_EQ(karta->fieldByName("NOM").asInteger(), before + 1);
        karta->fieldByName("FAM").setValue(QStringLiteral("Один"));
        karta->post();
        db::saveDatasets(fixture.transaction(), {karta.get()}, db::SaveVariant::KeepChanges);
        EXPECT_EQ(generator(), before + 1);
    }
    db::setTraceHook(previous);

    EXPECT_LE(batchReservations, 8);  // blocks of 1, 1, 2, 4, ..., 64
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], 101 + qint64(i));
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE NOM BETWEEN 101 AND 200"), 100);
    EXPECT_EQ(reservations, batchReservations + 3);
}

}  // namespace
