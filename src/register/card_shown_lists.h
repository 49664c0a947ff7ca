#pragma once

#include <QMetaObject>
#include <QVariant>
#include <vector>

namespace db {
class Query;
}

namespace patients {

// The datasets the patient card shows, each with the key of the row it is
// on. Reading a dataset again closes it first, so a read that fails
// because the connection is gone leaves it closed and its grid empty;
// once the connection is back the card opens every such dataset again,
// on the row it was on.
class ShownLists {
public:
    ShownLists() = default;
    ~ShownLists();
    ShownLists(const ShownLists&) = delete;
    ShownLists& operator=(const ShownLists&) = delete;

    // Follows `lists` from now on (each showing of the card), forgetting
    // what the previous showing showed.
    void follow(const std::vector<db::Query*>& lists);
    void forget();

    // Opens every followed dataset that was open and is closed now, with
    // the parameters it was last read with, and moves it to its row.
    void reopenClosed();

private:
    struct Shown {
        db::Query* list;  // not owned
        bool wasOpen = false;
        QVariant key;  // of the current row, by the dataset's generator field
    };
    static void remember(Shown& shown);

    std::vector<Shown> shown_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace patients
