#pragma once

#include "value.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {

// One named parameter (":name" in the SQL text); one value however often the
// name occurs in the text.
class Param {
public:
    explicit Param(const QString& name) : name_(name) {}
    const QString& name() const { return name_; }

    const QVariant& value() const { return value_; }
    void setValue(const QVariant& value) { value_ = value; }
    bool isNull() const { return db::isNull(value_); }
    void clear() { value_ = QVariant(); }

    QString asString() const;
    void setAsString(const QString& text) { value_ = text; }
    qint64 asInteger() const;
    void setAsInteger(qint64 value) { value_ = value; }
    void setAsFloat(double value) { value_ = value; }
    void setAsDate(const QDate& value) { value_ = value; }
    void setAsDateTime(const QDateTime& value) { value_ = value; }

private:
    QString name_;
    QVariant value_;
};

// The parameters of one SQL text, in order of first occurrence; names
// compare ignoring case, as the server's identifiers do.
class Params {
public:
    void rebuild(const QStringList& names);  // keeps values of names that stay
    Param& byName(const QString& name);      // throws DatabaseError for an unknown name
    Param* find(const QString& name);
    int indexOf(const QString& name) const;         // -1 for an unknown name
    int checkedIndexOf(const QString& name) const;  // throws DatabaseError for an unknown name
    int count() const { return int(items_.size()); }
    Param& operator[](int i) { return items_[i]; }
    const Param& operator[](int i) const { return items_[i]; }

private:
    std::vector<Param> items_;
};

}  // namespace db
