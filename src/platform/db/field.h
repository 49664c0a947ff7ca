#pragma once

#include "value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {

class Query;
class Field;

// Whoever holds the values a field shows: a dataset's current row or a
// statement's current row.
class FieldOwner {
public:
    virtual ~FieldOwner() = default;
    virtual QVariant fieldValue(const Field& field) const = 0;
    virtual void setFieldValue(Field& field, const QVariant& value) = 0;
    virtual QVariant fieldOldValue(const Field& field) const = 0;
};

enum class FieldKind { Data, Lookup, Calculated };

// One column of a dataset or of a statement's result. Display attributes
// are kept by the dataset across close/open (they are the designer's
// persistent field settings).
class Field {
public:
    Field(FieldOwner* owner, int index, const QString& name, FieldType type, int size = 0, int scale = 0,
          FieldKind kind = FieldKind::Data);

    const QString& fieldName() const { return name_; }
    // Whether `name` names this field, ignoring case as the server's
    // identifiers do. Forms look fields up by name for every value they set,
    // mostly spelled as the server spells them: that case is tried first.
    bool hasName(const QString& name) const
    {
        return name.size() == name_.size() && (name == name_ || name.compare(name_, Qt::CaseInsensitive) == 0);
    }
    int index() const { return index_; }
    FieldType dataType() const { return type_; }
    FieldKind kind() const { return kind_; }
    int size() const { return size_; }    // characters of a text column
    int scale() const { return scale_; }  // digits after the point of a numeric

    // Designer attributes.
    QString displayLabel;  // defaults to the field name
    bool visible = true;
    int displayWidth = 0;   // characters; 0 = from the size
    QString displayFormat;  // "#0.0#", "#0.00", "dd.MM.yyyy"
    QString editFormat;
    QString editMask;  // the register's mask notation: "000\-000\-000 00;1;_", "L00.0"
    bool readOnly = false;
    bool required = false;

    // Lookup fields: the value is lookupResultField of the row of
    // lookupDataSet whose lookupKeyFields equal this dataset's keyFields.
    QString keyFields;
    Query* lookupDataSet = nullptr;  // not owned
    QString lookupKeyFields;
    QString lookupResultField;

    // Value access on the owner's current row.
    QVariant value() const;
    void setValue(const QVariant& value);  // runs validation, then change
    QVariant oldValue() const;             // value before the row's cached change
    bool isNull() const;
    void clear();  // NULL

    QString asString() const;               // numbers with a decimal comma, dates dd.MM.yyyy
    void setAsString(const QString& text);  // parses by type; "" is NULL for non-text types
    qint64 asInteger() const;               // NULL -> 0
    void setAsInteger(qint64 value);
    double asFloat() const;  // NULL -> 0
    void setAsFloat(double value);
    QDate asDate() const;  // NULL -> null QDate
    void setAsDate(const QDate& value);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& value);

    // What a grid or label shows: displayFormat applied, lookups resolved.
    QString displayText() const;
    // The same for a value of any row (the grid's model shows every row).
    QString displayTextOf(const QVariant& value) const;
    // The text of asString() for a value of any row.
    QString textOf(const QVariant& value) const;

    // Events. onValidate sees the new value already in the field; it may
    // throw db::Abort (the old value is restored silently) or any error.
    std::function<void(Field&)> onValidate;
    std::function<void(Field&)> onChange;

    // Converts a value to this field's storage type; throws DatabaseError
    // for a text that is not a number or date.
    QVariant coerce(const QVariant& value) const;

    // The dataset moves a persistent field when its column's position
    // changes between openings.
    void setIndex(int index) { index_ = index; }

private:
    FieldOwner* owner_;  // not owned
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    int scale_;
    FieldKind kind_;
};

}  // namespace db
