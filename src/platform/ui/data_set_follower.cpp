/*
 * Keeps a list of connectors and replays it on the current dataset whenever the source or its
 * dataset changes, then calls changed.
 */
#include "platform/ui/data_set_follower.h"

namespace ui {

DataSetFollower::DataSetFollower(QObject* owner) : QObject(owner) {}

void DataSetFollower::setDataSource(db::DataSource* source)
{
    if (source_ == source)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &db::DataSource::dataSetChanged, this, &DataSetFollower::followDataSet);
    followDataSet();
}

void DataSetFollower::followDataSet()
{
    // Drops the old connections first, or a dataset announced twice would run each handler twice.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = source_ ? source_->dataSet() : nullptr;
    if (dataSet_) {
        for (const auto& connectTo : connectors_)
            connectTo(dataSet_);
    }
    if (changed)
        changed();
}

}  // namespace ui
