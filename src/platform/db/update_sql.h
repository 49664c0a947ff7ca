#pragma once

#include <QString>

namespace db {

// The statements that store a dataset's cached changes: parameters named
// after fields take the row's new values, ":OLD_<field>" its original ones.
struct UpdateSql {
    QString refreshSql;
    QString modifySql;
    QString insertSql;
    QString deleteSql;
};

}  // namespace db
