#pragma once

#include "packed_rows_p.h"
#include "query.h"
#include "statement.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace db {

// One row of a dataset with its cached-update state. A fetched row holds
// little more than its packed record: the decoded values and the originals
// of a cached change live apart, made when first needed.
struct Row {
    Row() = default;
    Row(const Row& other) { *this = other; }
    Row& operator=(const Row& other)
    {
        if (this == &other)
            return *this;
        decoded_ = other.decoded_ ? std::make_unique<Decoded>(*other.decoded_) : nullptr;
        packed_ = other.packed_;
        record_ = other.record_;
        id = other.id;
        appliedEpoch = other.appliedEpoch;
        deletedAt = other.deletedAt;
        status = other.status;
        return *this;
    }
    Row(Row&&) noexcept = default;
    Row& operator=(Row&&) noexcept = default;

    // One value per field: data, lookup (unused) and calculated. A row
    // fetched packed is decoded into them when they are first asked for.
    std::vector<QVariant>& values()
    {
        if (record_)
            unpack();
        return decoded().values;
    }
    const std::vector<QVariant>& values() const
    {
        if (record_)
            unpack();
        return decoded().values;
    }
    // One value, read from the packed record without unpacking the row.
    QVariant value(int i) const { return record_ ? packed_->value(record_, i) : decoded().values[i]; }
    bool isPacked() const { return record_ != nullptr; }
    // The text of a text column of a packed row.
    QString packedText(int i) const { return packed_->text(record_, i); }
    void setPacked(std::shared_ptr<const PackedRows> rows, const char* record)
    {
        packed_ = std::move(rows);
        record_ = record;
        decoded_.reset();
    }

    // The stored values before a cached change; empty when none.
    const std::vector<QVariant>& original() const
    {
        static const std::vector<QVariant> none;
        return decoded_ ? decoded_->original : none;
    }
    void setOriginal(std::vector<QVariant> values) { decoded().original = std::move(values); }
    void setOriginal(int i, const QVariant& value) { decoded().original[i] = value; }

    Bookmark id = 0;
    // The transaction epoch in which this row's change was applied; 0 when
    // it is not in the transaction.
    quint64 appliedEpoch = 0;
    int deletedAt = -1;  // a cached delete: where the row stood
    UpdateStatus status = UpdateStatus::Unmodified;

private:
    struct Decoded {
        std::vector<QVariant> values;
        std::vector<QVariant> original;
    };
    Decoded& decoded() const
    {
        if (!decoded_)
            decoded_ = std::make_unique<Decoded>();
        return *decoded_;
    }
    void unpack() const
    {
        decoded().values = packed_->values(record_);
        packed_.reset();
        record_ = nullptr;
    }

    // Unpacking changes how the values are kept, not what they are.
    mutable std::unique_ptr<Decoded> decoded_;
    mutable std::shared_ptr<const PackedRows> packed_;  // keeps the record's block
    mutable const char* record_ = nullptr;
};

// A change a dataset applied into the transaction and then let go of its
// row when it was closed: the statement and its bound values, kept until
// the transaction ends. A commit stores it; a rollback retaining makes it
// pending again, for the next save of the dataset.
struct CarriedChange {
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;
    quint64 appliedEpoch = 0;  // 0 while pending
    bool mustFindRow = false;  // an update: finding no row is an update conflict
};

// The rows of a dataset that hold changes no commit has stored yet: new
// and changed rows, and cached deletes.
struct PendingRows {
    std::vector<Row> rows;
    std::vector<Row> deleted;
    bool empty() const { return rows.empty() && deleted.empty(); }
};

// Pending rows set aside while the dataset shows the rows of another master
// row, under the parameter values they were read with.
struct AsideRows {
    QString paramsKey;
    PendingRows pending;
};

// A lookup or calculated field as declared before opening.
struct ExtraField {
    QString name;
    FieldKind kind;
    FieldType type;
    int size;
    QString keyFields;
    Query* lookupDataSet;  // not owned
    QString lookupKeyFields;
    QString lookupResultField;
};

struct Query::Impl {
    explicit Impl(Query& owner);

    Query& q;
    QString name;
    QStringList sql;
    Params params;
    QString paramsText;
    Statement select;  // reused across openings

    std::map<QString, FieldSettings> settings;  // by upper-case field name
    std::set<QString> settingsTouched;          // asked for while their field existed
    std::vector<ExtraField> extras;
    std::vector<std::unique_ptr<Field>> fields;  // data fields, then the extras
    int dataFieldCount = 0;

    std::vector<Row> rows;
    // The packed rows of the last fetch; their blocks serve the next fetch
    // once no row holds on to them.
    std::shared_ptr<PackedRows> packedRows;
    std::vector<Row> deleted;  // cached deletes, with their original values
    std::vector<CarriedChange> carried;
    // A save applies these wherever they are; they come back among the rows
    // when the dataset shows their master's rows again.
    std::vector<AsideRows> aside;
    QString shownParamsKey;  // the parameter values the rows were read with
    int current = -1;        // 0-based; -1 when empty
    bool bof = true;
    bool eof = true;
    DataSetState state = DataSetState::Inactive;
    Row backup;         // the row before the current edit
    int returnTo = -1;  // the current row again when an insert is cancelled
    bool modified = false;
    quint64 editSerial = 0;  // changes whenever an edit or insert ends
    bool calculating = false;
    Bookmark nextId = 1;
    quint64 changeSerial = 0;  // changes whenever rows change; lookups rebuild on it

    int controlsDisabled = 0;
    int connections = 0;  // to the dataset's signals; a receiver's end may go uncounted
    // Whether the dataset's signals reach anyone: none is emitted while the
    // controls are disabled, or while nothing is connected (a save of many
    // rows would emit several per row).
    bool signalling() const { return !controlsDisabled && connections > 0; }
    bool detailsPending = false;
    QPointer<DataSource> master;
    QPointer<Query> masterQuery;  // the master source's dataset this one is registered with
    QMetaObject::Connection masterChange;
    std::vector<Query*> details;  // not owned: datasets whose master source shows this one

    // Lookup indexes others keep on this dataset: key fields -> (key -> row).
    struct LookupIndex {
        quint64 serial = ~quint64(0);
        QHash<QString, int> rows;
    };
    mutable std::map<QString, LookupIndex> lookupIndexes;

    std::unique_ptr<Statement> modifyStatement, insertStatement, deleteStatement, refreshStatement, generatorStatement,
        carriedStatement;
    // Where each parameter of an update statement takes its value: a
    // column, of the values the row started with when `old`. Resolved once
    // per statement text and fields, not once per row.
    struct ParamSource {
        int column;
        bool old;
    };
    std::map<const Statement*, std::vector<ParamSource>> paramSources;
    // The column each result column of a statement that reads a row back
    // goes into (-1: none), resolved as the parameter sources are.
    std::map<const Statement*, std::vector<int>> resultColumns;
    std::vector<const QVariant*> boundValues;  // the values of one update statement's run
    Database* attachedDatabase = nullptr;        // not owned
    Transaction* attachedTransaction = nullptr;  // not owned

    // -- helpers shared by the implementation files
    Database& database();
    Transaction& transaction();
    QString text() const { return sql.join(QLatin1Char('\n')); }
    void syncParams();
    void emitReset();
    void emitCurrent();
    void emitState();
    void requestUpdateRecord();
    Row& row() { return rows[current]; }
    bool hasRow() const { return current >= 0 && current < int(rows.size()); }
    int fieldIndex(const QString& fieldName) const;  // -1 when none
    mutable std::size_t nextLookedUp = 0;            // where fieldIndex looks first
    Row makeRow();

    // open / close (query.cpp)
    void buildFields();
    // Fetches the first `limit` rows of the cursor just executed.
    void fetchRows(int limit);
    // Appends at most `limit` further rows; `moreRows` tells whether the
    // cursor may hold more.
    void fetchMore(int limit);
    void fetchPacked(int limit);
    // Rows with a column the packed form cannot hold (an array) are decoded
    // as they come, which reports the column's type.
    void fetchDecoded(int limit);
    // Fetching in slices: the rest after the first screen comes one slice
    // per pass of the event loop, told by rowsFetched.
    bool moreRows = false;
    QTimer sliceTimer;
    void fetchSlice(int limit);
    void fetchRest() { fetchSlice(std::numeric_limits<int>::max()); }
    // Reads the rows anew (the first `limit`) and puts back those set aside
    // for the parameter values read with; `rebase` as restorePending says.
    void reload(bool rebase = false, int limit = std::numeric_limits<int>::max());
    void closeDiscarding();  // no events, changes no save applied dropped
    void closeRows();        // no events, pending rows set aside stay
    // Closes and opens again with `setParams` run in between, keeping every
    // change no save applied (the master's scroll).
    void reopenKeeping(const std::function<void()>& setParams);
    QString paramsKey();
    void setAside();  // the pending rows, under shownParamsKey
    void restoreAside(bool rebase);
    void clearRows();
    void attachTo(Database& db, Transaction& tr);
    void detachAll();
    void setParamsFromMaster();
    void masterChanged();
    void notifyDetails();
    void registerWithMaster();
    void unregisterFromMaster();

    // navigation (query_navigation.cpp)
    void checkBrowseMode();
    void scrollTo(int target);  // before/after scroll around the move

    // editing (query_editing.cpp)
    void checkActive() const;
    void checkCanModify(const QString& sqlText, const char* what) const;
    void beginRow(int position);
    void removeCurrentRow();
    void endEdit();  // back to browsing after a post or cancel
    bool rowChangedSinceBackup() const;
    // Runs the calculated fields' handler on a row; inline, since most
    // datasets have none and every edit asks.
    void calculateFields(int rowIndex)
    {
        if (q.onCalcFields)
            calculateAll(rowIndex);
    }
    void calculateAll(int rowIndex);
    // Throws unless the field may be set on the current row now.
    void checkSettable(const Field& field) const;
    [[noreturn]] static void throwTooLong(const Field& field);
    void setLookupValue(Field& field, const QVariant& value);
    // Stores a field's new value and lets its validation handler refuse it,
    // which puts the value before back.
    void storeValidated(Field& field, QVariant value);

    // cached updates (query_updates.cpp)
    // The columns of a ";"-separated list of field names; throws for a name that is not a field.
    std::vector<int> keyColumns(const QString& keyFields) const;
    QVariant lookupValue(const Field& field, const Row& row) const;
    int lookupRow(const QString& keyFields, const QString& key) const;
    Statement& statementFor(std::unique_ptr<Statement>& statement, const QString& sqlText);
    ParamSource paramSource(const QString& param) const;  // throws for a parameter no field answers
    QVariant updateParamValue(const QString& param, const std::vector<QVariant>& values,
                              const std::vector<QVariant>& oldValues) const;
    void runUpdate(std::unique_ptr<Statement>& statement, const QString& sqlText, const std::vector<QVariant>& values,
                   const std::vector<QVariant>& oldValues);
    void refreshRow(Row& row, const std::vector<QVariant>& oldValues);
    void applyRow(Row& row);

    // changed columns only (query_modify.cpp)
    int fieldOfParam(const QString& param) const;  // ":A" or ":NEW_A"; -1 when no field
    // The modify statement narrowed to the columns whose value differs from
    // `oldValues`, each required to still hold it; null when none differs.
    QString changedColumnsUpdate(const std::vector<QVariant>& values, const std::vector<QVariant>& oldValues) const;
    // Runs it; false when nothing was to be written. Finding no row is an
    // update conflict: `row` (when given) then takes the stored row as its
    // original, keeping the user's changes, for a retry.
    bool runModify(const std::vector<QVariant>& values, const std::vector<QVariant>& oldValues, Row* row);
    [[noreturn]] void throwChangedMeanwhile(Row* row, const std::vector<QVariant>& values,
                                            const std::vector<QVariant>& oldValues);
    // The stored row becomes the original; the columns the user did not
    // change take its values.
    void rebaseOnto(Row& pending, const Row& stored) const;
    void applyDeleted(Row& row);
    void applyPending();
    bool hasPending() const;
    // Takes the rows with changes out of the dataset.
    PendingRows takePending();
    // Puts pending rows back among rows just read: a changed or deleted row
    // takes the place of its stored row (found by key), a new row goes at
    // the end. With `rebase` a row no save applied takes the stored row as
    // its original, keeping only the columns the user changed.
    void restorePending(PendingRows pending, bool rebase);
    std::vector<int> rowKeyColumns() const;  // the fields named :OLD_x in the update statements
    // Before the rows go: keeps what they put into the current transaction.
    void carryApplied();
    void transactionEnded(quint64 epoch, bool committed, bool retaining);
    quint64 currentEpoch();
    void markClean(Row& row);
    qint64 nextKey();
    void copyStoredValues(Row& row, Statement& statement);

    // Keys taken from the generator ahead of the rows that get them. A row
    // appended alone takes one key; while appends follow one another
    // without a save, each reservation takes as many keys as the batch has
    // taken so far (at most kMaxReserved), so a form adding many rows asks
    // the database for a key about twice per doubling instead of per row.
    // A save ends the batch and lets the rest go (keys are never reused).
    struct ReservedKeys {
        qint64 next = 0;
        int left = 0;
        int takenInBatch = 0;
    } reservedKeys;
};

// The key text of a set of values in lookup indexes: numbers compare by
// value whatever their storage type.
QString lookupKey(const std::vector<QVariant>& values);

}  // namespace db
