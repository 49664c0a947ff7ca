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
    // Whether a row is read back with refreshSql after its insert as after
    // its modify. Off where the insert writes every column the refresh reads
    // and the database computes none of them: the row then holds what is
    // stored, and a statement a row is saved.
    bool refreshInserted = true;
};

}  // namespace db
