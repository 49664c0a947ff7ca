#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Query;
}

namespace consilium {

// A doctor of the consilium's members panel.
struct Member {
    bool ticked = false;
    QString fam;
    QString nam;
    QString otch;
    QString zvania;  // the qualification, as the consilium writes it
};

// The members of a consilium as its "Состав" reads: for each ticked doctor
// in the list's order the qualification, the surname, the initials and
// " ; " between two members ("врач Петров П.С. ; врач Андреева А.Л. ");
// empty when nobody is ticked.
QString membersText(const std::vector<Member>& members);

// The doctors shown in the members panel, with the ticks and the
// qualifications given there. They are the dialog's own copy of the
// doctors' book, so nothing typed into the panel can reach the book.
class MembersModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Tick, Surname, Name, Patronymic, Qualification, ColumnCount };

    explicit MembersModel(QObject* parent = nullptr);

    // Every doctor of `doctors`, in its order, none ticked.
    void load(db::Query& doctors);
    const std::vector<Member>& members() const { return members_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Member> members_;
    QStringList titles_;  // the doctors' field labels
};

}  // namespace consilium
