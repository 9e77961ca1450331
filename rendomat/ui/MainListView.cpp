#include "rendomat/ui/MainListView.h"

#include "rendomat/ui/InputListModel.h"
#include "rendomat/ui/MainDrops.h"
#include "rendomat/ui/MainWindow.h"

#include <QDragEnterEvent>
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

void TInputListView::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    form_.lvClick();
}

} // namespace rendomat
