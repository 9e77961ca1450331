/*
 * Presents an InputFileList as a flat Qt table with five columns. The list owns the entries and
 * calls this model as an observer; these callbacks wrap the list's changes in Qt's begin/end
 * notifications for inserting, removing and resetting rows. Cells show the texts each entry has
 * already prepared, and the only editable part is the check box in the No column, which is written
 * back through SetChecked. A drag carries the selected row numbers under a private MIME type.
 */
#include "rendomat/ui/InputListModel.h"

#include <QMimeData>

#include <set>

namespace rendomat {

InputListModel::InputListModel(InputFileList& list, QObject* parent)
    : QAbstractTableModel(parent),
      list_(list), titles_{"No", "Video file", "Directory", "Size", "Status"} {
    // The constructor adds this model as an observer and the destructor removes it, so the list
    // must outlive the model.
    list_.AddObserver(this);
}

InputListModel::~InputListModel() {
    list_.RemoveObserver(this);
}

void InputListModel::SetColumnTitles(const QStringList& titles) {
    titles_ = titles;
    // All columns are reported as changed; with fewer titles than columns, headerData gives the
    // missing columns no title.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int InputListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent never has rows.
    return parent.isValid() ? 0 : list_.Count();
}

int InputListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InputListModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the list's current size before Entry is called.
    if (!index.isValid() || index.row() >= list_.Count())
        return {};
    const InputFileEntry& entry = list_.Entry(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case ColNo:
            return QString::number(entry.Number);
        case ColFile:
            return QString::fromStdString(entry.Texts.FileName);
        case ColDirectory:
            return QString::fromStdString(entry.Texts.Directory);
        case ColSize:
            return QString::fromStdString(entry.Texts.SizeText);
        case ColStatus:
            return QString::fromStdString(entry.Texts.Status);
        default:
            return {};
        }
    }
    if (role == Qt::CheckStateRole && index.column() == ColNo)
        return entry.Checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == ColSize)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == ColStatus)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

bool InputListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the check state of the No column can be written. Any value other than Qt::Checked,
    // PartiallyChecked included, unchecks the entry.
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != ColNo)
        return false;
    list_.SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant InputListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= titles_.size())
        return {};
    if (role == Qt::DisplayRole)
        return titles_[section];
    if (role == Qt::TextAlignmentRole) {
        if (section == ColSize)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (section == ColStatus)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags InputListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                          Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == ColNo)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

const char* InputListModel::RowsMimeType() {
    return "application/x-rendomat-input-rows";
}

QStringList InputListModel::mimeTypes() const {
    return {RowsMimeType(), "text/uri-list"};
}

QMimeData* InputListModel::mimeData(const QModelIndexList& indexes) const {
    // The set removes duplicates, since each selected row has one index per column, and it sorts
    // the rows: rows 4 and 1 selected across five columns give ten indexes and the payload "1,4".
    std::set<int> rows;
    for (const QModelIndex& index : indexes)
        rows.insert(index.row());
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    auto* data = new QMimeData;
    // Only the private row type is written; "text/uri-list" appears in mimeTypes for incoming
    // drops only.
    data->setData(RowsMimeType(), numbers.join(',').toUtf8());
    return data;
}

Qt::DropActions InputListModel::supportedDropActions() const {
    // Drops may move or copy, but drags from this view only move.
    return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions InputListModel::supportedDragActions() const {
    return Qt::MoveAction;
}

void InputListModel::RowsAboutToBeInserted(int first, int last) {
    // Each "about to" callback must be followed by its matching done callback before the model is
    // read again, since Qt requires every begin call to be paired with its end call.
    beginInsertRows({}, first, last);
}

void InputListModel::RowsInserted(int, int) {
    endInsertRows();
}

void InputListModel::RowsAboutToBeRemoved(int first, int last) {
    beginRemoveRows({}, first, last);
}

void InputListModel::RowsRemoved(int, int) {
    endRemoveRows();
}

void InputListModel::RowsChanged(int first, int last) {
    // Every column of rows first..last is reported as changed.
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

void InputListModel::ListAboutToBeReset() {
    beginResetModel();
}

void InputListModel::ListReset() {
    endResetModel();
}

void InputListModel::ListChanged() {
    // Changes to the list as a whole are forwarded as the model's listChanged signal.
    emit listChanged();
}

} // namespace rendomat
