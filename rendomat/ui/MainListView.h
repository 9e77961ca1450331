#pragma once
// The list view of the main window: a table over InputListModel whose drags inside the list
// swap two rows, and which passes files dropped from a file manager to the main window.

#include <QTableView>

namespace rendomat {

class TFormMain;

class TInputListView : public QTableView {
    Q_OBJECT
public:
    TInputListView(TFormMain& form, QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool IsOwnDrag(const QDropEvent* event) const;

    TFormMain& form_;
};

} // namespace rendomat
