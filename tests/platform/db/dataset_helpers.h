/*
 * Builds the KARTA and HIST_BOL queries that the dataset tests work on, each with its select, its
 * four update statements and the generator for its key. The queries come back closed, so a test
 * can still set handlers, field settings and parameters before it opens them. They point at the
 * fixture's database, which must outlive them.
 */
#pragma once

#include "platform/db/query.h"
#include "support/db/read_back.h"
#include "support/db/temp_database.h"

#include <QString>
#include <memory>

// Datasets over the test schema, set up as the data module sets up its own.
inline db::UpdateSql kartaUpdates()
{
    // The order is refresh, update, insert, delete. The OLD_ parameters carry the value from
    // before the edit, so the row is found by the key it has in the database.
    return {QStringLiteral("SELECT * FROM KARTA WHERE NOM = :NOM"),
            QStringLiteral("UPDATE KARTA SET FAM = :FAM, IMJA = :IMJA, PL_TELA = :PL_TELA, COD_TER = :COD_TER"
                           " WHERE NOM = :OLD_NOM"),
            QStringLiteral("INSERT INTO KARTA (NOM, FAM, IMJA, PL_TELA, COD_TER)"
                           " VALUES (:NOM, :FAM, :IMJA, :PL_TELA, :COD_TER)"),
            QStringLiteral("DELETE FROM KARTA WHERE NOM = :OLD_NOM")};
}

// With cached set to false, post and deleteRecord write to the database at once instead of waiting
// for applyUpdates.
inline std::unique_ptr<db::Query> kartaQuery(testsupport::TempDatabase& fixture, bool cached = true)
{
    auto query = std::make_unique<db::Query>(QStringLiteral("IBQuery1"), &fixture.database());
    query->setSql(QStringList{QStringLiteral("SELECT * FROM KARTA"), QStringLiteral(" ORDER BY NOM")});
    query->cachedUpdates = cached;
    query->updateSql = kartaUpdates();
    query->generatorField = {QStringLiteral("NOM"), QStringLiteral("GEN_NOM")};
    return query;
}

inline std::unique_ptr<db::Query> visitQuery(testsupport::TempDatabase& fixture)
{
    auto query = std::make_unique<db::Query>(QStringLiteral("IBQuery43"), &fixture.database());
    // The :nom parameter has to be set before opening; the rows are then the visits of that one
    // card.
    query->setSql(QStringLiteral("SELECT * FROM HIST_BOL WHERE NOM = :nom ORDER BY NOM_H"));
    query->cachedUpdates = true;
    query->updateSql = {
        QStringLiteral("SELECT * FROM HIST_BOL WHERE NOM_H = :NOM_H"),
        QStringLiteral("UPDATE HIST_BOL SET DATE_POS = :DATE_POS, NOTE = :NOTE WHERE NOM_H = :OLD_NOM_H"),
        QStringLiteral("INSERT INTO HIST_BOL (NOM_H, NOM, DATE_POS, NOTE)"
                       " VALUES (:NOM_H, :NOM, :DATE_POS, :NOTE)"),
        QStringLiteral("DELETE FROM HIST_BOL WHERE NOM_H = :OLD_NOM_H")};
    query->generatorField = {QStringLiteral("NOM_H"), QStringLiteral("GEN_HIST_BOL_ID")};
    return query;
}
