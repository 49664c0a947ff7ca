#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace ui {

// Follows a data source and the dataset behind it, for a control that shows
// that dataset: the signals named with follow() stay connected to whatever
// dataset the source holds (none while it holds none), and `changed` runs
// whenever that dataset is replaced, by another source or by the source
// taking another dataset.
//
//   follower_.follow(&db::Query::rowsReset, [this] { fillList(); });
//   follower_.changed = [this] { fillList(); };
//   follower_.setDataSource(source);
class DataSetFollower : public QObject {
    Q_OBJECT
public:
    explicit DataSetFollower(QObject* owner);  // a child of `owner`

    // The same source again changes nothing.
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    db::Query* dataSet() const { return dataSet_; }

    // Connects `signal` of every dataset followed from now on to `handler`
    // (also of the one followed now).
    template <typename Signal, typename Handler>
    void follow(Signal signal, Handler handler)
    {
        connectors_.push_back([this, signal, handler](db::Query* dataSet) { connect(dataSet, signal, this, handler); });
        if (dataSet_)
            connectors_.back()(dataSet_);
    }

    std::function<void()> changed;

private:
    void followDataSet();

    QPointer<db::DataSource> source_;
    QPointer<db::Query> dataSet_;
    std::vector<std::function<void(db::Query*)>> connectors_;
};

}  // namespace ui
