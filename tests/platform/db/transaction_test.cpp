/*
 * Follows changes to a master table KARTA and its detail HIST_BOL from the dataset's cache into
 * the transaction and on to the committed data. post only caches a change, applyUpdates sends it
 * to the server inside the transaction, and a commit makes it last; saveDatasets and UnitOfWork
 * take several datasets through these steps together. The tests use countRows for what the
 * transaction sees and countCommitted for what a commit stored, and updatesPending for what still
 * waits in the cache. The retaining ends of a transaction leave datasets open, the full ends close
 * them and drop what was never applied.
 */
#include "dataset_helpers.h"
#include "platform/db/data_source.h"
#include "platform/db/error.h"
#include "platform/db/save_sequence.h"
#include "platform/db/statement.h"
#include "platform/db/unit_of_work.h"
#include "test_schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using db::DataSetState;
using db::Query;
using db::SaveVariant;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    // Patient 1 gets one visit and patient 2 gets two, so a record count tells whose visits are
    // shown. The generators start at 100, well above the keys used here, so that generated keys
    // cannot clash with them.
    void SetUp() override
    {
        fixture.exec(QStringLiteral("INSERT INTO KARTA (NOM, FAM) VALUES (1, 'Иванов');"
                                    "INSERT INTO KARTA (NOM, FAM) VALUES (2, 'Петров');"
                                    "INSERT INTO HIST_BOL (NOM_H, NOM, NOTE) VALUES (10, 1, 'первый');"
                                    "INSERT INTO HIST_BOL (NOM_H, NOM, NOTE) VALUES (20, 2, 'второй');"
                                    "INSERT INTO HIST_BOL (NOM_H, NOM, NOTE) VALUES (21, 2, 'третий');"
                                    "SET GENERATOR GEN_NOM TO 100; SET GENERATOR GEN_HIST_BOL_ID TO 100;"));
    }
    db::Transaction& tr() { return fixture.transaction(); }
    // Patient 1's visit is changed; the move to patient 2 reopens the detail,
    // which keeps the change pending for the next save.
    void editFirstVisitAndScrollToPatient2(db::DataSource& masterSource)
    {
        visits->setMasterSource(&masterSource);
        karta->open();
        visits->open();
        visits->edit();
        // Not posted on purpose: the scroll below has to take over the open edit as well, and the
        // tests then find it pending.
        visits->fieldByName("NOTE").setValue("исправлено");
        karta->next();
    }

    // First of the three, because both queries are built from it and have to be destroyed before
    // it.
    testsupport::TempDatabase fixture{QString::fromUtf8(kTestSchema)};
    std::unique_ptr<Query> karta = kartaQuery(fixture);
    std::unique_ptr<Query> visits = visitQuery(fixture);
};

TEST_F(TransactionTest, ParameterWordsBuildTheTransaction)
{
    // A transaction of its own beside the database's default one. The words are read when it
    // starts, so they are set before the first statement runs.
    db::Transaction readOnly(QStringLiteral("IBTransaction2"), &fixture.database());
    readOnly.params = QStringList{"read", "concurrency", "nowait"};
    db::Statement statement(QString(), &fixture.database(), &readOnly);
    statement.setSql(QStringLiteral("INSERT INTO SP_TER VALUES (9, 'x')"));
    EXPECT_THROW(statement.execQuery(), db::DatabaseError);  // a read-only transaction
    // execQuery started the transaction, and the refused insert did not end it. A second start is
    // therefore an error until commit has ended the first.
    EXPECT_TRUE(readOnly.inTransaction());
    EXPECT_THROW(readOnly.start(), db::DatabaseError);
    readOnly.commit();
    // A word the transaction does not know makes start fail, instead of being skipped and leaving
    // another isolation in force.
    readOnly.params = QStringList{"read_commited"};
    EXPECT_THROW(readOnly.start(), db::DatabaseError);
}

TEST_F(TransactionTest, RetainingKeepsDatasetsOpenAndFullEndsCloseThem)
{
    karta->open();
    karta->last();
    karta->edit();
    karta->fieldByName("FAM").setValue("Петренко");
    karta->post();
    karta->applyUpdates();
    tr().commitRetaining();
    EXPECT_TRUE(karta->active());
    // Still on the second record, where last() had put it: the retaining commit keeps the position
    // too.
    EXPECT_EQ(karta->recNo(), 2);
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Петренко'"), 1);

    // The same steps as above, but ended by a rollback. They leave a change in the cache that is
    // no longer applied, which the full commit below has to drop.
    karta->edit();
    karta->fieldByName("FAM").setValue("Петрищев");
    karta->post();
    karta->applyUpdates();
    tr().rollbackRetaining();
    EXPECT_TRUE(karta->active());
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Петрищев'"), 0);
    EXPECT_TRUE(karta->updatesPending());  // the rolled-back change is still cached

    tr().commit();  // a full commit closes the dataset and stores nothing no save applied
    EXPECT_FALSE(karta->active());
    EXPECT_FALSE(tr().inTransaction());
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Петрищев'"), 0);
    karta->open();  // starts a new transaction
    EXPECT_TRUE(tr().inTransaction());
    tr().rollback();
    EXPECT_FALSE(karta->active());
}

TEST_F(TransactionTest, ClosingTheConnectionClosesItsDatasetsAndStatementsRunAgainAfter)
{
    karta->open();
    db::Statement statement(QString(), &fixture.database());
    statement.setSql(QStringLiteral("SELECT FAM FROM KARTA WHERE NOM = :nom"));
    statement.paramByName("nom").setValue(2);
    statement.execQuery();
    // Ends the transaction and closes both the dataset and the statement opened on this
    // connection.
    fixture.database().close();
    EXPECT_FALSE(karta->active());
    EXPECT_FALSE(tr().inTransaction());
    EXPECT_FALSE(statement.isOpen());
    // The statement keeps its text and the value 2 bound to :nom across the closing, so the same
    // row comes back without setting either again.
    statement.execQuery();  // connects again and prepares anew
    EXPECT_EQ(statement.field(0).asString(), QStringLiteral("Петров"));
    karta->open();
    EXPECT_EQ(karta->recordCount(), 2);
}

TEST_F(TransactionTest, DetailFollowsItsMasterSource)
{
    db::DataSource masterSource(QStringLiteral("DataSource1"), karta.get());
    visits->setMasterSource(&masterSource);
    karta->open();
    visits->open();
    EXPECT_EQ(visits->recordCount(), 1);
    // Nothing in the test sets this parameter: the detail takes it from the NOM of the master's
    // current row, and reads its rows again when the master moves.
    EXPECT_EQ(visits->paramByName("NOM").value(), QVariant(1LL));
    karta->next();
    EXPECT_EQ(visits->recordCount(), 2);
    EXPECT_EQ(visits->fieldByName("NOTE").asString(), QStringLiteral("второй"));
    karta->append();  // a new master row has no details yet
    EXPECT_TRUE(visits->active());
    EXPECT_EQ(visits->recordCount(), 0);
}

TEST_F(TransactionTest, ReopeningByTheMasterKeepsTheDetailsChangesPendingForTheNextSave)
{
    db::DataSource masterSource(QStringLiteral("DataSource1"), karta.get());
    editFirstVisitAndScrollToPatient2(masterSource);
    EXPECT_EQ(visits->recordCount(), 2);
    // The two rows shown belong to patient 2, yet the detail still reports the change made to the
    // visit of patient 1.
    EXPECT_TRUE(visits->updatesPending());
    EXPECT_EQ(countRows(fixture, "HIST_BOL WHERE NOTE = 'исправлено'"), 0);  // not even in the transaction

    karta->prior();  // back on patient 1: the change is shown again, still pending
    ASSERT_EQ(visits->recordCount(), 1);
    EXPECT_EQ(visits->fieldByName("NOTE").asString(), QStringLiteral("исправлено"));
    EXPECT_EQ(visits->updateStatus(), db::UpdateStatus::Modified);
    // Leaves patient 1 again, so that the save below has to store a change that is not among the
    // rows shown.
    karta->next();

    EXPECT_TRUE(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges));
    EXPECT_EQ(countCommitted(fixture, "HIST_BOL WHERE NOTE = 'исправлено'"), 1);
    EXPECT_FALSE(visits->updatesPending());
}

TEST_F(TransactionTest, CancellingDropsTheChangesAMasterScrollKept)
{
    db::DataSource masterSource(QStringLiteral("DataSource1"), karta.get());
    editFirstVisitAndScrollToPatient2(masterSource);
    // Called while patient 2's visits are shown, and still drops the change kept for patient 1.
    visits->cancelUpdates();
    EXPECT_FALSE(visits->updatesPending());
    // Gives the save something real to store. It commits and returns true, so the 0 below means
    // that the cancelled change did not travel along with it.
    karta->edit();
    karta->fieldByName("FAM").setValue("Петренко");
    EXPECT_TRUE(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges));
    EXPECT_EQ(countCommitted(fixture, "HIST_BOL WHERE NOTE = 'исправлено'"), 0);
    // Reads patient 1's visits again, now with the stored note.
    karta->prior();
    EXPECT_EQ(visits->fieldByName("NOTE").asString(), QStringLiteral("первый"));
}

// What closing does with each kind of change, and what a full end of the
// transaction then stores: only what a save applied.
TEST_F(TransactionTest, ClosingDropsWhatNoSaveAppliedAndAFullCommitStoresOnlyWhatWasApplied)
{
    karta->open();
    karta->edit();
    karta->fieldByName("FAM").setValue("Иваненко");
    // Called without post: the open edit is taken along. The dataset now gets one change of each
    // kind before closing: this one applied, the next only posted, the last still being inserted.
    karta->applyUpdates();  // applied at once, committed by the next commit
    karta->last();
    karta->edit();
    karta->fieldByName("FAM").setValue("Петренко");
    karta->post();  // cached only
    karta->append();
    karta->fieldByName("FAM").setValue("Новикова");  // being inserted
    karta->close();
    EXPECT_FALSE(karta->updatesPending());
    karta->open();
    // Back to the two stored records: the unfinished insert is gone, while the applied change is
    // still visible inside the open transaction.
    EXPECT_EQ(karta->recordCount(), 2);
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Иваненко'"), 1);
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM IN ('Петренко', 'Новикова')"), 0);

    // A rollback retaining puts the applied change back among the pending
    // ones of the closed dataset; the next full commit does not store it.
    karta->close();
    tr().rollbackRetaining();
    // No master source is attached in this test, so the detail's parameter is set by hand.
    visits->paramByName("nom").setValue(1);
    visits->open();
    visits->edit();
    visits->fieldByName("NOTE").setValue("не сохранено");
    // Two unapplied changes meet this commit: the one the rollback gave back to the closed karta
    // and the open edit in visits. Neither may reach the database.
    tr().commit();
    EXPECT_FALSE(visits->active());
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Иваненко'"), 0);
    EXPECT_EQ(countCommitted(fixture, "HIST_BOL WHERE NOTE = 'не сохранено'"), 0);
    karta->open();
    // The change given back by the rollback has gone with the full commit, so it cannot turn up in
    // a later save.
    EXPECT_FALSE(karta->updatesPending());

    karta->edit();
    karta->fieldByName("FAM").setValue("Иваненко");
    karta->applyUpdates();
    tr().commit();  // what was applied is stored by a full commit
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Иваненко'"), 1);
}

TEST_F(TransactionTest, ChangesCarriedByAMasterScrollOutliveAFailedSave)
{
    db::DataSource masterSource(QStringLiteral("DataSource1"), karta.get());
    editFirstVisitAndScrollToPatient2(masterSource);
    // The save now holds a good change carried over from patient 1 and a bad insert for patient 2,
    // and must store both or neither.
    visits->append();
    visits->fieldByName("NOM").setValue(2);  // NOTE left empty: NOT NULL fails at apply
    visits->post();
    EXPECT_THROW(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges), db::DatabaseError);
    EXPECT_EQ(countRows(fixture, "HIST_BOL WHERE NOTE = 'исправлено'"), 0);
    EXPECT_TRUE(visits->updatesPending());

    // The failed save left the detail on the appended record, so it can be completed in place and
    // saved again.
    visits->edit();
    visits->fieldByName("NOTE").setValue("новый");
    EXPECT_TRUE(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges));
    EXPECT_EQ(countCommitted(fixture, "HIST_BOL WHERE NOTE = 'исправлено'"), 1);
    EXPECT_EQ(countCommitted(fixture, "HIST_BOL WHERE NOTE = 'новый'"), 1);
    // False means there was nothing left to store; it does not mean failure, which is reported by
    // an exception.
    EXPECT_FALSE(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges));
}

TEST_F(TransactionTest, RefreshedRowsChangesStayPendingAfterARollbackRetainingAndGoWithAFullRollback)
{
    karta->open();
    karta->append();
    karta->fieldByName("FAM").setValue("Новикова");
    karta->refresh();  // the stored rows are read again; the insert stays pending
    // Two stored rows read again plus the pending insert.
    EXPECT_EQ(karta->recordCount(), 3);
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Новикова'"), 0);
    // The insert was never sent, so this rollback has nothing of it to undo. It must neither lose
    // the pending record nor count it twice.
    tr().rollbackRetaining();
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Новикова'"), 0);
    EXPECT_TRUE(karta->updatesPending());
    EXPECT_TRUE(db::saveDatasets(tr(), {karta.get()}, SaveVariant::KeepChanges));  // inserted once, no key clash
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Новикова'"), 1);

    karta->first();
    karta->edit();
    karta->fieldByName("FAM").setValue("Иваненко");
    karta->refresh();
    // Unlike the retaining rollback above, this one closes the dataset and takes the pending
    // change with it, so the save after reopening finds nothing.
    tr().rollback();
    karta->open();
    EXPECT_FALSE(karta->updatesPending());
    EXPECT_FALSE(db::saveDatasets(tr(), {karta.get()}, SaveVariant::KeepChanges));
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Иваненко'"), 0);
}

TEST_F(TransactionTest, SaveWithNothingChangedDoesNotCommit)
{
    karta->open();
    karta->edit();  // an edit without a change
    db::Statement other(QString(), &fixture.database());
    // Runs in the database's default transaction, the same one karta uses. It stands for other
    // work that an unneeded commit would make permanent.
    other.setSql(QStringLiteral("INSERT INTO SP_TER VALUES (5, 'не сохранять')"));
    other.execQuery();
    EXPECT_FALSE(db::saveDatasets(tr(), {karta.get()}, SaveVariant::KeepChanges));
    // The save also ends the open edit, although nothing in it had changed.
    EXPECT_EQ(karta->state(), DataSetState::Browse);
    // The row inserted by the other statement disappears here, which proves that the save did not
    // commit.
    tr().rollbackRetaining();
    EXPECT_EQ(countRows(fixture, "SP_TER WHERE COD_TER = 5"), 0);
}

TEST_F(TransactionTest, FailedSaveKeepsEveryDatasetsChangesForARetry)
{
    karta->open();
    karta->append();
    karta->fieldByName("FAM").setValue("Новикова");
    // The new master record has its key right after append, before any save, so the visit can
    // refer to it. HIST_BOL.NOM references KARTA, hence the master has to be applied before the
    // detail.
    const qint64 nom = karta->fieldByName("NOM").asInteger();
    visits->paramByName("nom").setValue(nom);
    visits->open();
    visits->append();
    visits->fieldByName("NOM").setValue(nom);  // NOTE left empty: NOT NULL fails at apply
    visits->post();

    // The master first, then the detail: the master's insert succeeds and is rolled back.
    EXPECT_THROW(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges), db::DatabaseError);
    // The master's own insert was accepted, but it goes back with the detail's failure and waits
    // in the cache again.
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Новикова'"), 0);
    EXPECT_TRUE(karta->updatesPending());
    EXPECT_TRUE(visits->updatesPending());

    visits->edit();
    visits->fieldByName("NOTE").setValue("первичный");
    EXPECT_TRUE(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges));
    EXPECT_FALSE(karta->updatesPending());
    EXPECT_FALSE(visits->updatesPending());
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Новикова'"), 1);
    EXPECT_EQ(countCommitted(fixture, QStringLiteral("HIST_BOL WHERE NOM = %1").arg(nom)), 1);
    // Saving again stores nothing twice.
    EXPECT_FALSE(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::KeepChanges));
}

TEST_F(TransactionTest, FailedSaveWithCancelDiscardsEveryDatasetsChanges)
{
    karta->open();
    karta->edit();
    karta->fieldByName("FAM").setValue("Иваненко");
    visits->paramByName("nom").setValue(1);
    visits->open();
    visits->edit();
    visits->fieldByName("NOTE").setValue(QVariant());  // NOT NULL fails
    // With CancelChanges a failure drops the pending changes of both datasets, including the valid
    // one in karta. The fields then show the stored values again, where KeepChanges would have
    // kept the edits for another attempt.
    EXPECT_THROW(db::saveDatasets(tr(), {karta.get(), visits.get()}, SaveVariant::CancelChanges), db::DatabaseError);
    EXPECT_FALSE(karta->updatesPending());
    EXPECT_FALSE(visits->updatesPending());
    EXPECT_EQ(visits->state(), DataSetState::Browse);
    EXPECT_EQ(karta->fieldByName("FAM").asString(), QStringLiteral("Иванов"));
    EXPECT_EQ(visits->fieldByName("NOTE").asString(), QStringLiteral("первый"));
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Иваненко'"), 0);
}

TEST_F(TransactionTest, UnitOfWorkCommitsWhenLeftNormallyAndRollsBackWhenLeftByAnError)
{
    db::Statement statement(QString(), &fixture.database());
    // Writes past the datasets but in the same default transaction, so the work commits it or
    // rolls it back together with the saved records.
    const auto insertTerritory = [&](int key) {
        statement.setSql(QStringLiteral("INSERT INTO SP_TER VALUES (%1, 'новая')").arg(key));
        statement.execQuery();
    };
    karta->open();
    {
        db::UnitOfWork work(*karta);  // the dataset's transaction: the database's default one
        insertTerritory(5);
        karta->edit();
        karta->fieldByName("FAM").setValue("Иваненко");
        EXPECT_TRUE(work.save({karta.get()}));
        // save has applied the change, but the transaction is still open and could be rolled back;
        // the cache lets go of it only when the scope ends with a commit.
        EXPECT_TRUE(karta->updatesPending());  // clean only once committed
    }
    EXPECT_FALSE(karta->updatesPending());
    EXPECT_EQ(countCommitted(fixture, "SP_TER WHERE COD_TER = 5"), 1);
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Иваненко'"), 1);

    karta->edit();
    karta->fieldByName("FAM").setValue("Иванишин");
    try {
        db::UnitOfWork work(tr());
        work.save({karta.get()});
        // Fails after a successful save. The exception leaves the scope and the work rolls back,
        // so the name already applied is undone and becomes pending again.
        insertTerritory(1);  // the key exists
        FAIL() << "a duplicate key was stored";
    } catch (const db::DatabaseError&) {
    }
    EXPECT_EQ(countRows(fixture, "KARTA WHERE FAM = 'Иванишин'"), 0);
    EXPECT_TRUE(karta->updatesPending());

    // A failed save ends the work at once: nothing after it in the scope commits it.
    visits->paramByName("nom").setValue(1);
    visits->open();
    visits->edit();
    visits->fieldByName("NOTE").setValue(QVariant());  // NOT NULL fails
    {
        db::UnitOfWork work(tr());
        // The exception is caught inside the scope, so the work is left the normal way, which in
        // the first block meant a commit. Here it must not store the name that karta had applied
        // before the detail failed.
        EXPECT_THROW(work.save({karta.get(), visits.get()}), db::DatabaseError);
    }
    EXPECT_EQ(countCommitted(fixture, "KARTA WHERE FAM = 'Иванишин'"), 0);
    EXPECT_TRUE(karta->updatesPending());
}

TEST(DatabaseTest, ARefusedDropLeavesNoAttachmentBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drop.fdb"));
    const QStringList params{QStringLiteral("lc_ctype=WIN1251"), QStringLiteral("user_name=SYSDBA")};
    db::Database::create(path, params);
    {
        db::Database user;
        user.databaseName = path;
        user.params = params;
        user.open();
        // The open connection of user makes the server refuse the drop.
        EXPECT_THROW(db::Database::drop(path, params), db::DatabaseError);  // in use
    }
    // The block has closed user by now. This succeeds only if the refused attempt also gave up the
    // connection it had made for itself.
    db::Database::drop(path, params);  // nobody holds the file now
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
