#pragma once

#include "field.h"
#include "param.h"
#include "update_sql.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace db {

class Database;
class Transaction;
class DataSource;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Designer settings of a field, given before the dataset is first opened and
// applied to the field when it is created (fields then persist across
// close/open, as designer fields do).
struct FieldSettings {
    QString displayLabel;
    bool visible = true;
    int displayWidth = 0;
    QString displayFormat;
    QString editFormat;
    QString editMask;
    bool readOnly = false;
    bool required = false;
    std::function<void(Field&)> onValidate;
    std::function<void(Field&)> onChange;
};

struct GeneratorField {
    QString field;      // "NOM"
    QString generator;  // "GEN_NOM"
    int incrementBy = 1;
    bool isSet() const { return !field.isEmpty() && !generator.isEmpty(); }
};

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

using Bookmark = qint64;  // 0 is no bookmark

// A dataset over a SELECT: the data-access layer's query with cached
// updates, update statements, generator field, master source and events.
// Rows are fetched when the dataset opens (see fetchInSlices for a grid's
// dataset); record numbers count from 1.
class Query : public QObject, public FieldOwner {
    Q_OBJECT
public:
    using Event = std::function<void(Query&)>;

    explicit Query(const QString& name = QString(), Database* database = nullptr, Transaction* transaction = nullptr,
                   QObject* parent = nullptr);
    ~Query() override;

    QString name() const;
    Database* database = nullptr;        // not owned
    Transaction* transaction = nullptr;  // not owned; the database's default when unset; started on open

    // SQL as lines: callers replace single lines (the last one is often an
    // " ORDER BY " line) and reopen.
    QStringList& sql();
    void setSql(const QString& text);
    void setSql(const QStringList& lines);
    QString sqlText() const;

    Params& params();
    Param& paramByName(const QString& name);

    // Designer settings, lookup and calculated fields (before open). Settings
    // asked for while the dataset is open reach the field at the next opening.
    FieldSettings& fieldSettings(const QString& fieldName);
    void addLookupField(const QString& name, const QString& keyFields, Query* lookupDataSet,
                        const QString& lookupKeyFields, const QString& lookupResultField,
                        FieldType type = FieldType::String, int size = 0);
    void addCalculatedField(const QString& name, FieldType type, int size = 0);
    // Drops the calculated fields declared so far, for a dataset whose
    // computed columns change from one opening to the next (before open).
    void removeCalculatedFields();

    // Cached updates and the statements that store them.
    bool cachedUpdates = false;
    UpdateSql updateSql;  // empty texts: read-only for that kind of change
    GeneratorField generatorField;
    void setMasterSource(DataSource* master);  // parameters named after master fields
    DataSource* masterSource() const;

    // Open / close. Closing drops every change no save applied (a pending
    // edit, cached changes); what was applied stays in the transaction.
    void open();
    void close();
    bool active() const;
    // Closes and opens again, reading the rows anew; the second form sets
    // a parameter in between.
    void reopen();
    void reopen(const QString& param, const QVariant& value);
    // Set by a command that shows the rows in a grid: open() then fetches
    // the first screen of rows and the rest in slices from the event loop,
    // each told by rowsFetched, so the grid paints at once. Whatever needs
    // every row (recordCount, last, locate, a move past the rows fetched,
    // editing) fetches the rest first, so it sees what a complete fetch
    // gives. Off: open() fetches every row.
    bool fetchInSlices = false;
    bool fetching() const;  // rows may remain to be fetched
    void fetchAll();
    int fetchedCount() const;  // what a grid shows while rows arrive
    // The detail of a master that moved to another row: sets the parameter
    // and reads the rows of that row. Changes no save applied are kept
    // pending for the next save, and shown again when the master comes back
    // to their row.
    void followMaster(const QString& param, const QVariant& value);
    // Reads the rows anew on the same record number. Changed rows keep the
    // user's changes over the values now stored, which become their
    // originals; new and deleted rows stay pending.
    void refresh();
    DataSetState state() const;

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const;
    bool bof() const;
    int recNo() const;  // 1-based; 0 when empty
    void setRecNo(int recNo);
    int recordCount() const;
    bool isEmpty() const;
    bool locate(const QString& keyFields, const QVariantList& values, int options = 0);
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark mark) const;
    void gotoBookmark(Bookmark mark);

    // Fields of the open dataset.
    int fieldCount() const;
    Field& field(int index);
    Field& fieldByName(const QString& name);  // ignoring case; throws for an unknown name
    Field* findField(const QString& name);
    std::vector<Field*> fields();

    // Editing.
    void insert();  // new row before the current one
    void append();  // new row at the end
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const;  // the edit buffer holds changes

    // Cached updates.
    bool updatesPending() const;
    UpdateStatus updateStatus() const;  // of the current row
    void applyUpdates();                // runs the update statements; caches stay until commitUpdates
    void commitUpdates();               // marks every row clean
    void cancelUpdates();               // restores the original rows

    // Notifications to the controls.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

    // Events (the handlers of the data module and the forms).
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord, onCalcFields;

    // FieldOwner.
    QVariant fieldValue(const Field& field) const override;
    void setFieldValue(Field& field, const QVariant& value) override;
    QVariant fieldOldValue(const Field& field) const override;

    // The value of a field in any row (for the grid's model); row from 0.
    QVariant valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;

    // The layer's own files (database, transaction, save sequence) reach
    // the private state through this; nothing outside src/platform/db does.
    struct Impl;
    Impl& impl() { return *d_; }

signals:
    void rowsReset();                 // opened, closed, refreshed, rows reloaded
    void rowsFetched(int first, int last);  // appended by a fetch in slices
    void currentRowChanged(int row);  // 0-based; -1 when none
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);  // values of that row changed
    void stateChanged(db::DataSetState state);
    void fieldChanged(db::Field* field);  // a field of the current row changed
    // Emitted before a pending edit is posted (post, and every move or save
    // that posts first): controls write the text they still hold.
    void updateRecordRequested();

protected:
    // Count who listens, so that a form setting every field of many rows
    // with no control attached emits nothing for each value.
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    std::unique_ptr<Impl> d_;
};

}  // namespace db
