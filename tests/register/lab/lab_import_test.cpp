// The import of a patient's studies from a laboratory database made from
// the laboratory's own schema scripts.

#include "lab_fixture.h"

#include "data/data_module.h"
#include "platform/db/error.h"
#include "register/lab_import.h"
#include "register/patient_card.h"
#include "settings/shared_settings.h"
#include "support/db/read_back.h"
#include "support/db/register_schema.h"
#include "support/db/temp_database.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

namespace {

// The laboratory's methods 11 OAK, 12 BAK and 14 COAG (which the register
// does not know), its indicators 101 HGB, 102 RBC, 120 ALT, 121 AST and 199
// FIBR (unknown to the register), and a results column wider than the
// register's, as another system may keep it.
const char* const kLaboratory[] = {
    "alter table LAB_ISSL_BOL alter RESULT type varchar(40)",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (11, 'ОАК', 'OAK')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (12, 'Биохимия', 'BAK')",
    "insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (14, 'Коагулограмма', 'COAG')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (101, 'Гемоглобин (лаб.)', 'HGB')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (102, 'Эритроциты (лаб.)', 'RBC')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (120, 'АЛТ (лаб.)', 'ALT')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (121, 'АСТ (лаб.)', 'AST')",
    "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (199, 'Фибриноген', 'FIBR')",
};

struct Study {
    int key;
    int nom;
    int method;
    const char* date;
    std::vector<std::pair<int, const char*>> results;  // indicator, result (null: NULL)
};

// The studies, in date order:
//  1  OAK 10.01: a new study, one result empty and one of an unknown indicator;
//  2  BAK 10.01: the register has a result of the method on that day already;
//  3  COAG 01.02: a method the register does not know;
//  4  BAK 01.03: AST too long for the register's column;
//  5, 6  OAK 01.04: two studies of one method on one day, both with HGB;
//  7  of another patient.
const Study kStudies[] = {
    {1, 1, 11, "2024-01-10", {{101, "141"}, {102, ""}, {199, "3,1"}}},
    {2, 1, 12, "2024-01-10", {{120, "99"}}},
    {3, 1, 14, "2024-02-01", {{101, "120"}}},
    {4, 1, 12, "2024-03-01", {{120, "34"}, {121, "гемолиз, повторить забор крови"}}},
    {5, 1, 11, "2024-04-01", {{101, "130"}}},
    {6, 1, 11, "2024-04-01", {{101, "131"}, {102, "4,5"}}},
    {7, 2, 11, "2024-01-10", {{101, "150"}}},
};

class LabImportTest : public LabTest {
protected:
    void SetUp() override
    {
        LabTest::SetUp();
        lab_.emplace(testsupport::TempDatabase::fromFiles(testsupport::labSchemaScripts()));
        for (const char* sql : kLaboratory)
            lab_->exec(QString::fromUtf8(sql));
        for (const Study& study : kStudies) {
            lab_->exec(
                QStringLiteral("insert into ISSLED (N_ISSLED, NOM, N_LISSL, DAT_ISSLED) values (%1, %2, %3, '%4')")
                    .arg(study.key)
                    .arg(study.nom)
                    .arg(study.method)
                    .arg(QString::fromUtf8(study.date)));
            for (const auto& [indicator, result] : study.results)
                lab_->exec(QStringLiteral("insert into LAB_ISSL_BOL (N_ISSLED, N_LISSL, N_PRLAB, RESULT) "
                                          "values (%1, %2, %3, '%4')")
                               .arg(study.key)
                               .arg(study.method)
                               .arg(indicator)
                               .arg(QString::fromUtf8(result)));
        }
        addResult(2, 20, QDate(2024, 1, 10), QStringLiteral("30"));
        DBPathLab = lab_->path();
        ASSERT_TRUE(settings_.isValid());
        writeSettings(QStringLiteral("[options]\r\nDBUser_Lab=SYSDBA\r\n"));
    }

    void TearDown() override
    {
        dm->IBDatabase2.close();
        lab_.reset();
        LabTest::TearDown();
    }

    void writeSettings(const QString& text)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toLatin1());
        file.close();
        QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString settingsPath() const { return settings_.filePath(QStringLiteral("Reg.INI")); }

    // One import that is to show `boxes` messages; the messages it showed.
    QStringList import(int boxes, QVariant* lastMethod = nullptr)
    {
        gui_test::ScriptedMessages messages;
        for (int i = 0; i < boxes; ++i)
            messages.answer(ui::MsgResult::OK);
        const QVariant method = patients::importLabStudies(1, settingsPath());
        if (lastMethod)
            *lastMethod = method;
        return messages.texts();
    }

    std::optional<testsupport::TempDatabase> lab_;
    QTemporaryDir settings_;
};

const QString kFailed = QStringLiteral("Ошибка записи для показателя - АСТ (лаб.)");

TEST_F(LabImportTest, EachStudyIsWrittenWholeOnceAndAFailedOneAgainNextTime)
{
    const QStringList firstImport = {"1 1 2024-01-10 141", "1 2 2024-01-10 null", "1 1 2024-04-01 1",
                                     "1 2 2024-04-01 4,5", "2 20 2024-01-10 30"};
    QVariant lastMethod;
    EXPECT_EQ(import(1, &lastMethod), QStringList{kFailed});
    QStringList stored = storedResults();
    // Of two studies on one day, one result per indicator: either is right.
    stored.replaceInStrings(QRegularExpression("^1 1 2024-04-01 13[01]$"), "1 1 2024-04-01 1");
    EXPECT_EQ(stored, firstImport);
    EXPECT_EQ(lastMethod.toLongLong(), 1);
    EXPECT_EQ(committed("select count(*) from LAB_ISSL_BOL"), "5") << "each study is committed";
    EXPECT_EQ(testsupport::countRows(*lab_, "LAB_ISSL_BOL"), 11) << "the laboratory is only read";
    EXPECT_FALSE(dm->IBTransaction2.inTransaction());
    EXPECT_TRUE(dm->IBDatabase2.connected());

    // The failed study fails again, and nothing else is written twice.
    EXPECT_EQ(import(1), QStringList{kFailed});
    EXPECT_EQ(storedResults().size(), firstImport.size());

    // Once the laboratory's result fits, the study comes in whole.
    lab_->exec("update LAB_ISSL_BOL set RESULT = '28' where N_PRLAB = 121");
    EXPECT_TRUE(import(0, &lastMethod).isEmpty());
    EXPECT_EQ(lastMethod.toLongLong(), 2);
    EXPECT_EQ(column("select N_PRLAB || ' ' || RESULT from LAB_ISSL_BOL where DATE_ISSLED = '2024-03-01' "
                     "order by N_PRLAB"),
              QStringList({"20 34", "21 28"}));
    const QStringList complete = storedResults();

    EXPECT_TRUE(import(0, &lastMethod).isEmpty());
    EXPECT_EQ(storedResults(), complete);
    EXPECT_TRUE(lastMethod.isNull());
    EXPECT_EQ(committed("select count(*) from LAB_ISSL_BOL where NOM = 2"), "0");
}

// The card's pivot reads the day with two studies without a second result
// for an indicator.
TEST_F(LabImportTest, TwoStudiesOfOneMethodOnOneDayShowAsOneColumn)
{
    import(1);
    showMethod(1);
    EXPECT_EQ(Form7->Label86->text(), "Всего 2 анализов");
    EXPECT_EQ(Form7->IBQuery3.recordCount(), 2);
}

TEST_F(LabImportTest, TheLaboratoryIsNotConnectedWithAPasswordOthersCanRead)
{
    writeSettings(QStringLiteral("[options]\r\nDBUser_Lab=SYSDBA\r\nDBPassword_Lab=secret\r\n"));
    QFile::setPermissions(settingsPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    const QStringList messages = import(1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("DBPassword_Lab")) << messages[0].toStdString();
    EXPECT_FALSE(dm->IBDatabase2.connected());
    EXPECT_EQ(storedResults(), QStringList{"2 20 2024-01-10 30"});
}

TEST_F(LabImportTest, AConnectionThatFailsImportsNothing)
{
    DBPathLab = settings_.filePath(QStringLiteral("missing.fdb"));
    gui_test::ScriptedMessages messages;
    EXPECT_THROW(patients::importLabStudies(1, settingsPath()), db::DatabaseError);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(storedResults(), QStringList{"2 20 2024-01-10 30"});
}

// On a server the laboratory is read under the role DOK with the user and
// password of the settings file; a user the laboratory has not given the
// role reads nothing.
TEST_F(LabImportTest, OnAServerTheSettingsLoginReadsUnderTheRoleDok)
{
    REQUIRE_FB_SERVER(server);
    QString schema;
    for (const QString& path : testsupport::labSchemaScripts())
        schema += testsupport::readScriptFile(path) + QLatin1Char('\n');
    schema +=
        QStringLiteral("insert into SP_LAB_ISSLED (N_LISSL, NAME, COD) values (11, 'ОАК', 'OAK');\n"
                       "insert into SP_PRIZ_LAB_ISSL (N_PRLAB, NAME, COD) values (101, 'Гемоглобин', 'HGB');\n"
                       "insert into ISSLED (N_ISSLED, NOM, N_LISSL, DAT_ISSLED) values (1, 1, 11, '2024-05-06');\n"
                       "insert into LAB_ISSL_BOL (N_ISSLED, N_LISSL, N_PRLAB, RESULT) values (1, 11, 101, '128');\n"
                       "commit;\n"
                       "grant DOK to %1;\n"
                       "commit;\n")
            .arg(server.user);
    testsupport::TempServerDatabase laboratory(server, schema);
    DBPathLab = laboratory.databaseName();

    writeSettings(
        QStringLiteral("[options]\r\nDBUser_Lab=%1\r\nDBPassword_Lab=%2\r\n").arg(server.user2, server.user2Password));
    {
        gui_test::ScriptedMessages messages;
        EXPECT_THROW(patients::importLabStudies(1, settingsPath()), db::DatabaseError);
    }
    EXPECT_EQ(storedResults(), QStringList{"2 20 2024-01-10 30"});

    writeSettings(
        QStringLiteral("[options]\r\nDBUser_Lab=%1\r\nDBPassword_Lab=%2\r\n").arg(server.user, server.userPassword));
    EXPECT_TRUE(import(0).isEmpty());
    EXPECT_EQ(storedResults(), QStringList({"1 1 2024-05-06 128", "2 20 2024-01-10 30"}));
    EXPECT_EQ(dm->IBDatabase2.userName().toUpper(), server.user.toUpper());
    dm->IBDatabase2.close();
}

}  // namespace
