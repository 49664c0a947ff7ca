/*
 * Copies the doctors of a query into rows that a grid can tick and edit, and turns the ticked ones
 * into one text. load fills members_; the view then reads it through data and writes it through
 * setData, and membersText walks the same rows in order. A model row is an index into members_, so
 * the rows are replaced only between beginResetModel and endResetModel.
 */
#include "register/consilium_members.h"

#include "platform/db/query.h"

namespace consilium {

QString membersText(const std::vector<Member>& members)
{
    QString text;
    for (const Member& m : members) {
        if (!m.ticked)
            continue;
        text += m.zvania + QLatin1Char(' ') + m.fam + QLatin1Char(' ') + m.nam.left(1) + QLatin1Char('.') +
                m.otch.left(1) + QStringLiteral(". ") + QStringLiteral("; ");
    }
    // On an empty text chop does nothing, so no ticked doctor gives an empty result.
    text.chop(2);  // the "; " after the last member; its blank before stays
    return text;
}

MembersModel::MembersModel(QObject* parent) : QAbstractTableModel(parent) {}

void MembersModel::load(db::Query& doctors)
{
    beginResetModel();
    members_.clear();
    // The empty title belongs to the Tick column; it keeps titles_ in step with Column, so
    // titles_[1] is the label of FAM for Surname.
    titles_ = {QString()};
    for (const char* field : {"FAM", "NAM", "OTCH", "ZVANIA"})
        titles_ << doctors.fieldByName(QLatin1String(field)).displayLabel;
    const int fam = doctors.fieldByName(QStringLiteral("FAM")).index();
    const int nam = doctors.fieldByName(QStringLiteral("NAM")).index();
    const int otch = doctors.fieldByName(QStringLiteral("OTCH")).index();
    const int zvania = doctors.fieldByName(QStringLiteral("ZVANIA")).index();
    for (int row = 0; row < doctors.recordCount(); ++row) {
        members_.push_back({false, doctors.valueAt(row, fam).toString(), doctors.valueAt(row, nam).toString(),
                            doctors.valueAt(row, otch).toString(), doctors.valueAt(row, zvania).toString()});
    }
    endResetModel();
}

int MembersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(members_.size());
}

int MembersModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MembersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const Member& m = members_.at(size_t(index.row()));
    // Other roles get nothing here, so the box has no text beside it.
    if (index.column() == Tick)
        return role == Qt::CheckStateRole ? QVariant(m.ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case Surname: return m.fam;
    case Name: return m.nam;
    case Patronymic: return m.otch;
    case Qualification: return m.zvania;
    default: return QVariant();
    }
}

bool MembersModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    Member& m = members_.at(size_t(index.row()));
    // Qt::Checked is 2; another state, such as Qt::PartiallyChecked with 1, counts as not ticked.
    if (index.column() == Tick && role == Qt::CheckStateRole)
        m.ticked = value.toInt() == Qt::Checked;
    else if (index.column() == Qualification && role == Qt::EditRole)
        m.zvania = value.toString();
    else
        return false;
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags MembersModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // The two columns opened here must be the ones setData accepts, or a change made in the view
    // would be refused.
    if (index.column() == Tick)
        result |= Qt::ItemIsUserCheckable;
    else if (index.column() == Qualification)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant MembersModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Before the first load titles_ is empty, and the base class answers with the section number.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles_.size())
        return titles_.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace consilium
