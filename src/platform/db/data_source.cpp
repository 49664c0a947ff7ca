/*
 * Stores which dataset controls are linked to and announces when it is replaced.
 */
#include "platform/db/data_source.h"

namespace db {

DataSource::DataSource(const QString& name, Query* dataSet, QObject* parent) : QObject(parent), dataSet_(dataSet)
{
    setObjectName(name);
}

void DataSource::setDataSet(Query* dataSet)
{
    // Setting the same dataset again emits nothing.
    if (dataSet_ == dataSet)
        return;
    dataSet_ = dataSet;
    emit dataSetChanged();
}

}  // namespace db
