#pragma once

#include "field.h"
#include "param.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

class Database;
class Transaction;

// A single SQL text run directly, without a dataset: set the
// SQL, bind parameters by name, execute, and for a SELECT read row by row.
class Statement : public FieldOwner {
public:
    Statement(const QString& name = QString(), Database* database = nullptr, Transaction* transaction = nullptr);
    ~Statement() override;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    QString name() const;
    Database* database = nullptr;        // not owned
    Transaction* transaction = nullptr;  // not owned; unset: the database's default; starts on demand

    // The SQL text as lines; assigning closes an open cursor.
    void setSql(const QString& text);
    void setSql(const QStringList& lines);
    QString sqlText() const;
    QStringList& sql();  // edit in place, then call execQuery()

    Params& params();
    Param& paramByName(const QString& name);

    void prepare();
    // Whether the prepared statement is a SELECT (false before prepare).
    bool isSelect() const;
    // Runs the statement. For a SELECT the first row is current (eof() when
    // none); other statements run to completion.
    void execQuery();
    bool eof() const;
    void next();
    void close();
    bool isOpen() const;
    int rowsAffected() const;  // for INSERT/UPDATE/DELETE

    int fieldCount() const;
    Field& field(int index);
    Field& fieldByName(const QString& name);  // ignoring case; throws for an unknown name
    Field* findField(const QString& name);

    QVariant fieldValue(const Field& field) const override;
    void setFieldValue(Field& field, const QVariant& value) override;
    QVariant fieldOldValue(const Field& field) const override;

    // The layer's own files (database, transaction, save sequence) reach
    // the private state through this; nothing outside src/platform/db does.
    struct Impl;
    Impl& impl() { return *d_; }

private:
    std::unique_ptr<Impl> d_;
};

// Takes the next value of a generator ("GEN_NOM"): gen_id(name, incrementBy).
qint64 nextGeneratorValue(Database& database, Transaction& transaction, const QString& generator, int incrementBy = 1);
// The statement that does it; throws DatabaseError for a name that is not
// an identifier (generator names cannot be bound as parameters).
QString generatorSql(const QString& generator, int incrementBy);

}  // namespace db
