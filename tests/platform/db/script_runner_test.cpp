/*
 * Feeds scripts of several statements to a temporary database and checks how they are split,
 * committed, rolled back and blamed for errors, judging the outcome by the rows that
 * countCommitted() finds.
 */
#include "dataset_helpers.h"
#include "platform/db/error.h"
#include "platform/db/script_runner.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptRunnerTest, RunsTermSwitchedBodiesCommentsAndCommits)
{
    testsupport::TempDatabase fixture;
    // Semicolons inside comments and quoted strings must not end a statement, nor those in the
    // procedure body while ^ is the terminator. FILL(3) inserts 0, 1 and 2, and the final INSERT
    // makes four rows.
    fixture.exec(QStringLiteral(R"sql(
        SET SQL DIALECT 3;
        -- a comment with a ; inside
        CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(20));
        /* ; here too */
        SET TERM ^ ;
        CREATE PROCEDURE FILL (N INTEGER) AS
          DECLARE VARIABLE I INTEGER = 0;
        BEGIN
          WHILE (I < :N) DO
          BEGIN
            INSERT INTO T VALUES (:I, 'a;b');
            I = I + 1;
          END
        END^
        SET TERM ; ^
        EXECUTE PROCEDURE FILL(3);
        INSERT INTO T VALUES (10, 'it''s; fine');
    )sql"));
    EXPECT_FALSE(fixture.transaction().inTransaction());  // the work is committed at the end
    EXPECT_EQ(countCommitted(fixture, "T"), 4);
    EXPECT_EQ(countCommitted(fixture, "T WHERE NAME = 'it''s; fine'"), 1);
}

TEST(ScriptRunnerTest, RollbackIsHonouredAndErrorsNameTheLine)
{
    testsupport::TempDatabase fixture("CREATE TABLE T (ID INTEGER);");
    fixture.exec("INSERT INTO T VALUES (1);\nROLLBACK;\nINSERT INTO T VALUES (2);\nCOMMIT;");
    EXPECT_EQ(countCommitted(fixture, "T"), 1);
    try {
        fixture.exec("INSERT INTO T VALUES (3);\n\n  INSERT INTO NOWHERE VALUES (4);");
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Строка 3"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("NOWHERE"));
        EXPECT_EQ(e.sqlCode(), -204);
    }
}

}  // namespace
