// Every dataset of the data module against a fresh register: it opens, its
// update statements prepare, its generator exists, and a grid may replace
// its last line with an order by any shown column.

#include "support/data/data_module_fixture.h"

#include "platform/db/error.h"
#include "platform/db/save_sequence.h"
#include "platform/db/statement.h"
#include "platform/db/trace.h"

#include <QRegularExpression>

namespace {

// The catalogue of the data module, by dataset name.
QStringList catalogue()
{
    // This list is the reference for the other tests. Numbers without a dataset are left out (3,
    // 12, 18 and 82 to 98, for example), and EveryDatasetHasItsNumberedDataSource compares its
    // length with the module's own count, so adding or removing a dataset means editing it here.
    // Number 64 is spelled with a small "ib" because findChild matches object names
    // case-sensitively.
    QStringList names;
    for (int n : {1,  2,  4,  5,  6,  7,  8,  9,  10, 11,  13,  14,  15,  16,  17,  20,  21,  22,  23,  24,  25, 26,
                  27, 28, 29, 30, 31, 32, 33, 34, 35, 36,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48, 49,
                  50, 51, 52, 53, 54, 55, 56, 59, 60, 61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72, 73,
                  74, 75, 76, 77, 78, 79, 80, 81, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111})
        names << (n == 64 ? QStringLiteral("ibQuery64") : QStringLiteral("IBQuery%1").arg(n));
    return names;
}

// The datasets with a design-time query (the scratch IBQuery99 has none).
std::vector<db::Query*> designedDatasets(TdmV& dm)
{
    std::vector<db::Query*> result;
    for (const QString& name : catalogue()) {
        // IBQuery99 has no text to open or prepare, so the loops over designed datasets must not
        // meet it. The other names must exist in the module: callers dereference the pointers
        // directly, and the data source test is the one that asserts they are there.
        if (name != "IBQuery99")
            result.push_back(dm.findChild<db::Query*>(name, Qt::FindDirectChildrenOnly));
    }
    return result;
}

std::string describe(const db::Query& query, const QString& sql, const db::DatabaseError& e)
{
    return (query.name() + ": " + sql + "\n" + e.message()).toStdString();
}

// A column the update statement writes that the new row left empty and
// that takes the text "1" (a text or a number).
db::Field* writtenEmptyField(db::Query& query)
{
    using T = db::FieldType;
    // Call this while the freshly inserted row is current, since isNull() looks at that row. The
    // blank before the name keeps a longer column from matching: for field NOM the text " KOD_NOM
    // = :" does not contain " NOM = :". Null means that no column qualifies, which
    // insertModifyDelete treats as a failure.
    for (db::Field* field : query.fields()) {
        const bool takesOne = field->dataType() == T::String || field->dataType() == T::SmallInt ||
                              field->dataType() == T::Integer || field->dataType() == T::Numeric;
        if (takesOne && field->kind() == db::FieldKind::Data && field->isNull() &&
            query.updateSql.modifySql.contains(" " + field->fieldName() + " = :"))
            return field;
    }
    return nullptr;
}

// The two helpers do the work of the storing test: insertModifyDelete takes one dataset through a
// row's whole life and calls expectHoldsWhatIsStored after the insert, while the new row is still
// current.
class CatalogueTest : public DataModuleTest {
protected:
    void insertModifyDelete(db::Query& query);
    void expectHoldsWhatIsStored(db::Query& query, qint64 id);
};

TEST_F(CatalogueTest, EveryDatasetHasItsNumberedDataSource)
{
    for (const QString& name : catalogue()) {
        SCOPED_TRACE(name.toStdString());
        auto* query = dm->findChild<db::Query*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(query->database, &dm->IBDatabase1);
        EXPECT_EQ(query->transaction, &dm->IBTransaction1);
        // The letters in front are cut off whatever their case, so both "IBQuery1" and "ibQuery64"
        // give a bare number and lead to "DataSource1" and "DataSource64".
        const QString number = QString(name).remove(QRegularExpression("^[A-Za-z]+"));
        auto* source = dm->findChild<db::DataSource*>("DataSource" + number, Qt::FindDirectChildrenOnly);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->dataSet(), query);
    }
    // The loop finds names missing from the module; this count finds the opposite, a query in the
    // module that the catalogue does not list.
    EXPECT_EQ(dm->findChildren<db::Query*>(QString(), Qt::FindDirectChildrenOnly).size(), catalogue().size());
}

TEST_F(CatalogueTest, EveryDatasetOpensOnTheFreshSchema)
{
    for (db::Query* query : designedDatasets(*dm)) {
        // The exception is caught for each dataset, so one broken query is reported with its SQL
        // and the remaining ones are still tried.
        try {
            query->open();
            EXPECT_TRUE(query->active()) << query->name().toStdString();
            query->close();
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << describe(*query, query->sqlText(), e);
        }
    }
}

TEST_F(CatalogueTest, EveryUpdateStatementPrepares)
{
    int prepared = 0;
    for (db::Query* query : designedDatasets(*dm)) {
        const db::UpdateSql& u = query->updateSql;
        // Having a modify statement and caching updates must go together: a dataset with one and
        // not the other fails here.
        EXPECT_EQ(query->cachedUpdates, !u.modifySql.isEmpty()) << query->name().toStdString();
        for (const QString& sql : {u.refreshSql, u.modifySql, u.insertSql, u.deleteSql}) {
            if (sql.isEmpty())
                continue;
            // Each text gets a statement of its own and is only prepared, so the server checks
            // tables, columns and syntax while no row is touched and no parameter needs a value.
            db::Statement statement("update", &dm->IBDatabase1, &dm->IBTransaction1);
            statement.setSql(sql);
            try {
                statement.prepare();
                ++prepared;
            } catch (const db::DatabaseError& e) {
                ADD_FAILURE() << describe(*query, sql, e);
            }
        }
    }
    // Empty statements are skipped above, so without this check the test would also pass if every
    // dataset had lost its update SQL.
    EXPECT_GT(prepared, 0);
}

TEST_F(CatalogueTest, ModifyAndDeleteFindTheRowByItsOriginalKey)
{
    for (db::Query* query : designedDatasets(*dm)) {
        if (!query->cachedUpdates)
            continue;
        SCOPED_TRACE(query->name().toStdString());
        // The \1 repeats the captured column: "where NOM = :OLD_NOM" passes, "where NOM = :NOM"
        // does not. The old value matters when the key itself was edited, because the stored row
        // still carries the former one. The $ rejects any further condition after the key.
        EXPECT_TRUE(query->updateSql.modifySql.contains(QRegularExpression(" where (\\w+) = :OLD_\\1$")));
        EXPECT_TRUE(query->updateSql.deleteSql.contains(QRegularExpression(" where (\\w+) = :OLD_\\1$")));
    }
}

TEST_F(CatalogueTest, GeneratorsExistAndFillAKeyOfTheDataset)
{
    for (db::Query* query : designedDatasets(*dm)) {
        const db::GeneratorField& key = query->generatorField;
        if (!key.isSet())
            continue;
        SCOPED_TRACE(query->name().toStdString());
        try {
            // Asking for a value really advances the generator, so this proves that it exists
            // under that name and yields positive keys.
            EXPECT_GT(db::nextGeneratorValue(dm->IBDatabase1, dm->IBTransaction1, key.generator), 0);
            query->open();
            // The field is looked up between open and close, while the dataset has its result
            // columns.
            EXPECT_NE(query->findField(key.field), nullptr);
            EXPECT_TRUE(query->updateSql.insertSql.contains(":" + key.field));
            query->close();
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// A new row of every dataset that stores its changes goes into its table,
// can be changed there and deleted again.
TEST_F(CatalogueTest, EveryStoringDatasetInsertsModifiesAndDeletesItsRows)
{
    for (db::Query* query : designedDatasets(*dm)) {
        // Both conditions are needed: without cached updates there is nothing for a save to apply,
        // and without a generator the new row would have no key by which to find it again.
        if (query->cachedUpdates && query->generatorField.isSet()) {
            SCOPED_TRACE(query->name().toStdString());
            insertModifyDelete(*query);
        }
    }
}

void CatalogueTest::expectHoldsWhatIsStored(db::Query& query, qint64 id)
{
    // The row is read through a separate statement on the same transaction, so the values come
    // from the database and not from the dataset's buffer. The refresh statement must name its
    // parameter after the key field. Only columns which that statement selects are compared.
    db::Statement stored("stored", &dm->IBDatabase1, &dm->IBTransaction1);
    stored.setSql(query.updateSql.refreshSql);
    stored.paramByName(query.generatorField.field).setValue(id);
    stored.execQuery();
    // A failed ASSERT leaves only this helper; the calling insertModifyDelete goes on with its
    // next step.
    ASSERT_FALSE(stored.eof());
    // A fixed-length text comes back padded with blanks.
    const auto text = [](const db::Field& f) {
        QString t = f.asString();
        while (t.endsWith(u' '))
            t.chop(1);
        return t;
    };
    for (int i = 0; i < stored.fieldCount(); ++i) {
        const db::Field& column = stored.field(i);
        EXPECT_EQ(text(column), text(query.fieldByName(column.fieldName()))) << column.fieldName().toStdString();
    }
    stored.close();
}

void CatalogueTest::insertModifyDelete(db::Query& query)
{
    const QString key = query.generatorField.field;
    // The table name is the word after "insert into": "insert into KARTA (NOM" gives KARTA. The
    // pattern needs this exact lower-case beginning and a blank after the name; otherwise the
    // capture is empty and the assertion below stops the test before a malformed query is built.
    const QString table = QRegularExpression("^insert into (\\w+) ").match(query.updateSql.insertSql).captured(1);
    ASSERT_FALSE(table.isEmpty());
    const auto save = [&] { db::saveDatasets(dm->IBTransaction1, {&query}, db::SaveVariant::KeepChanges); };
    try {
        query.open();
        query.append();
        // The key is read before post, so the dataset must have filled it from the generator by
        // the end of append.
        const qint64 id = query.fieldByName(key).asInteger();
        query.post();
        std::vector<db::TraceEntry> trace;
        // The hook is set only around the save, so neither the append before it nor the read-back
        // after it adds to the count of statements.
        const db::TraceHook previous = db::setTraceHook([&](const db::TraceEntry& e) { trace.push_back(e); });
        save();
        db::setTraceHook(previous);
        // A new row is saved by its insert alone, not read back: what it
        // holds must be what the database stored.
        ASSERT_EQ(trace.size(), 1u);
        EXPECT_TRUE(trace[0].sql.startsWith("insert into"));
        expectHoldsWhatIsStored(query, id);
        const QString count = QStringLiteral("select count(*) from %1 where %2 = %3").arg(table, key).arg(id);
        EXPECT_EQ(scalar(count).toLongLong(), 1);

        db::Field* changed = writtenEmptyField(query);
        ASSERT_NE(changed, nullptr);
        query.edit();
        // The text "1" fits a text column as well as a numeric one, which is why writtenEmptyField
        // offers only those types.
        changed->setAsString("1");
        query.post();
        save();
        // The cast lets one comparison serve every column type: a text "1", an integer 1 and a
        // numeric 1.00 all read back as 1.0.
        EXPECT_EQ(scalar(QStringLiteral("select cast(%1 as double precision) from %2 where %3 = %4")
                             .arg(changed->fieldName(), table, key)
                             .arg(id))
                      .toDouble(),
                  1.0);

        query.deleteRecord();
        save();
        EXPECT_EQ(scalar(count).toLongLong(), 0);
    } catch (const db::DatabaseError& e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    // This also runs after a caught database error, so a failing dataset is not left open for the
    // next one.
    query.close();
}

TEST_F(CatalogueTest, FormatsAndMasksSitOnTheirFields)
{
    struct Case {
        db::Query* query;
        const char* field;
        // A pointer to a member of Field lets one table check the edit mask, the display format
        // and the edit format; the loop applies it with .* to the field it finds.
        QString db::Field::*attribute;
        const char* value;
    };
    const Case cases[] = {
        {&dm->IBQuery1, "KOD_SNILS", &db::Field::editMask, "000\\-000\\-000 00;1;_"},
        {&dm->IBQuery1, "PL_TELA", &db::Field::displayFormat, "#0.0#"},
        {&dm->IBQuery21, "CENA", &db::Field::displayFormat, "#0.00"},
        {&dm->IBQuery21, "CENA", &db::Field::editFormat, "#0.00"},
        {&dm->IBQuery26, "CENA", &db::Field::displayFormat, "#0.00"},
        {&dm->IBQuery26, "CENA", &db::Field::editFormat, "#0.00"},
        {&dm->IBQuery76, "MKB", &db::Field::editMask, "L00.0"},
        {&dm->IBQuery78, "MKB", &db::Field::editMask, "L00.0"},
        {&dm->IBQuery80, "MKB", &db::Field::editMask, "L00.0"},
    };
    for (const Case& c : cases) {
        c.query->open();
        EXPECT_EQ(c.query->fieldByName(c.field).*c.attribute, c.value) << c.query->name().toStdString() << c.field;
    }
}

// Grids put the order their sort markers ask for into the last line.
TEST_F(CatalogueTest, TheLastLineIsTheOrderAndAnyShownColumnCanReplaceIt)
{
    // The last line must be either blank or wholly an order clause, since a grid overwrites it
    // completely. An "order by" in an earlier line would survive that replacement and leave the
    // query with two.
    const QRegularExpression orderLine("^(order by .+)?$", QRegularExpression::CaseInsensitiveOption);
    for (db::Query* query : designedDatasets(*dm)) {
        SCOPED_TRACE(query->name().toStdString());
        // This is a reference to the query's own lines, so assigning to sql.last() below changes
        // what the next open() runs.
        QStringList& sql = query->sql();
        ASSERT_FALSE(sql.isEmpty());
        EXPECT_TRUE(orderLine.match(sql.last()).hasMatch()) << sql.last().toStdString();
        for (int i = 0; i + 1 < sql.size(); ++i)
            EXPECT_FALSE(sql[i].contains("order by", Qt::CaseInsensitive)) << sql[i].toStdString();

        query->open();
        QStringList sortable;
        for (db::Field* field : query->fields()) {
            // Columns are gathered only if the database can sort by them: lookup and calculated
            // fields are not in the select, and memo and blob fields are left out.
            const bool blob = field->dataType() == db::FieldType::Memo || field->dataType() == db::FieldType::Blob;
            if (field->visible && field->kind() == db::FieldKind::Data && !blob)
                sortable << field->fieldName();
        }
        query->close();
        const QString design = sql.last();
        for (const QString& column : sortable) {
            // For a column NOM the last line becomes " ORDER BY NOM DESC", whatever order stood
            // there. The query is closed at this point, and each column is tried by itself so that
            // a failure names the SQL that caused it.
            sql.last() = " ORDER BY " + column + " DESC";
            try {
                query->open();
                query->close();
            } catch (const db::DatabaseError& e) {
                ADD_FAILURE() << describe(*query, query->sqlText(), e);
            }
        }
        // The designed order is put back so that the dataset leaves the loop with its original
        // text.
        sql.last() = design;
    }
}

}  // namespace
