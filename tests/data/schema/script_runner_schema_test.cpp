// The schema and demo scripts run through the dataset layer's script runner
// (a WIN1251 connection fed with the UTF-8 files), as the program's own
// tests and tools run them, and the demo texts come back unchanged.

#include "support/db/read_back.h"
#include "support/db/temp_database.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

QStringList scripts(const char* folder, const QString& pattern)
{
    const QDir dir(QString::fromUtf8(folder));
    QStringList paths;
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

TEST(SchemaScripts, MainSchemaAndDemoRunThroughTheScriptRunner)
{
    auto db = testsupport::TempDatabase::fromFiles(scripts(REGISTER_SCHEMA_DIR, "[0-9]*.sql") +
                                                   scripts(REGISTER_DEMO_DIR, "[0-9]*.sql"));
    EXPECT_EQ(scalar(db, "select fam || ' ' || imja || ' ' || otch from karta where nom = 1").toString(),
              QString::fromUtf8("Соколов Андрей Викторович"));
    EXPECT_EQ(scalar(db, "select name_full from recv_st").toString(),
              QString::fromUtf8("Государственное бюджетное учреждение здравоохранения "
                                "\"Областная клиническая инфекционная больница\""));
    EXPECT_EQ(scalar(db, "select name from diag7 where kod = 'Z22.5'").toString(),
              QString::fromUtf8("Носительство возбудителя вирусного гепатита"));
    // A key left out is filled from the generator, next after the largest
    // demo key (each demo script keeps its own range of keys).
    const qlonglong largest = scalar(db, "select max(nom) from karta").toLongLong();
    db.exec("insert into karta (fam) values ('Новиков');");
    EXPECT_EQ(scalar(db, "select nom from karta where fam = 'Новиков'").toLongLong(), largest + 1);
}

TEST(SchemaScripts, LaboratorySchemaAndDemoRunThroughTheScriptRunner)
{
    auto db = testsupport::TempDatabase::fromFiles(scripts(REGISTER_SCHEMA_DIR, "lab_*.sql") +
                                                   scripts(REGISTER_DEMO_DIR, "lab_*.sql"));
    EXPECT_EQ(scalar(db, "select count(*) from issled i join lab_issl_bol b on b.n_issled = i.n_issled"
                         " where i.nom = 1")
                  .toLongLong(),
              9);
    EXPECT_EQ(scalar(db, "select name from sp_priz_lab_issl where cod = 'HGB'").toString(),
              QString::fromUtf8("Гемоглобин"));
}

}  // namespace
