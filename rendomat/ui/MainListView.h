#pragma once
// The list view of the main window: a table over InputListModel whose drags inside the list
// swap two rows, which passes files dropped from a file manager to the main window, and whose
// Space key toggles the check mark of the current row from any of its cells.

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
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool IsOwnDrag(const QDropEvent* event) const;
    void ToggleCurrentCheck();

    TFormMain& form_;
};

} // namespace rendomat
