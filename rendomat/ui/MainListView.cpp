#include "rendomat/ui/MainListView.h"

#include "rendomat/ui/InputListModel.h"
#include "rendomat/ui/MainDrops.h"
#include "rendomat/ui/MainWindow.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace rendomat {

TInputListView::TInputListView(TFormMain& form, QWidget* parent)
    : QTableView(parent), form_(form) {}

bool TInputListView::IsOwnDrag(const QDropEvent* event) const {
    return event->source() == this &&
           event->mimeData()->hasFormat(QString::fromLatin1(InputListModel::RowsMimeType()));
}

void TInputListView::dragEnterEvent(QDragEnterEvent* event) {
    if (IsOwnDrag(event) || HasDroppedFiles(event->mimeData())) {
        event->setDropAction(IsOwnDrag(event) ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
        return;
    }
    event->ignore();
}

void TInputListView::dragMoveEvent(QDragMoveEvent* event) {
    // Every drag over the list is accepted; what a drop does is decided when it happens.
    QTableView::dragMoveEvent(event);
    event->setDropAction(IsOwnDrag(event) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void TInputListView::dropEvent(QDropEvent* event) {
    if (IsOwnDrag(event)) {
        const QModelIndex target = indexAt(event->position().toPoint());
        // The view must not move anything itself: the rows swap their texts instead.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (target.isValid())
            form_.lvDragDrop(target.row());
        return;
    }
    if (HasDroppedFiles(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        form_.DropFiles(DroppedFileNames(event->mimeData()));
        return;
    }
    event->ignore();
}

void TInputListView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    form_.lvClick();
}

void TInputListView::keyPressEvent(QKeyEvent* event) {
    // The mark belongs to the row: the item view would toggle it only from the cell that holds
    // the check box, and after a click on a file name or a move with the arrows that is
    // seldom the current cell.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        currentIndex().isValid()) {
        ToggleCurrentCheck();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TInputListView::ToggleCurrentCheck() {
    const QModelIndex mark = model()->index(currentIndex().row(), InputListModel::ColNo);
    const bool checked = mark.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model()->setData(mark, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void TInputListView::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    form_.lvClick();
}

} // namespace rendomat
