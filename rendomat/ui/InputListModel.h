#pragma once
// The input list as a Qt item model: five columns (number, file, folder, size, status) answered
// straight from InputFileList, with the check mark in the first column. The model keeps no copy
// of the entries; it follows the list through its observer notices.

#include "rendomat/persistence/InputFileList.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace rendomat {

class InputListModel : public QAbstractTableModel, private InputFileListObserver {
    Q_OBJECT
public:
    enum Column { ColNo, ColFile, ColDirectory, ColSize, ColStatus, ColumnCount };

    explicit InputListModel(InputFileList& list, QObject* parent = nullptr);
    ~InputListModel() override;

    InputFileList& List() { return list_; }

    // The captions of the five columns, in column order.
    void SetColumnTitles(const QStringList& titles);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Rows dragged inside the list carry their row numbers in this format.
    static const char* RowsMimeType();
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    // One user-level change of the list has ended: time to refresh the enabled states.
    void listChanged();

private:
    void RowsAboutToBeInserted(int first, int last) override;
    void RowsInserted(int first, int last) override;
    void RowsAboutToBeRemoved(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void RowsChanged(int first, int last) override;
    void ListAboutToBeReset() override;
    void ListReset() override;
    void ListChanged() override;

    InputFileList& list_;
    QStringList titles_;
};

} // namespace rendomat
