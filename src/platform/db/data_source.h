#pragma once

#include <QObject>

namespace db {

class Query;

// Links a dataset to the controls that show it, and a master dataset to its
// details. `autoEdit`: a control that changes a field puts the dataset in
// edit state by itself.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(const QString& name = QString(), Query* dataSet = nullptr, QObject* parent = nullptr);
    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* dataSet);
    bool autoEdit = true;
    bool enabled = true;

signals:
    void dataSetChanged();

private:
    Query* dataSet_ = nullptr;  // not owned
};

}  // namespace db
