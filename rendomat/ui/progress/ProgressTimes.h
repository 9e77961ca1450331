#pragma once
// The time rows of the progress window: the current file's elapsed and remaining time under
// its bar, and the whole batch's bar with which file of how many and the batch's time left.
// They sit in the window's grid below the existing rows, so nothing that was there moves away.

#include <QObject>

#include <string>

class QGridLayout;
class QLabel;
class QProgressBar;
class QWidget;

namespace rendomat {

class TAppStrings;

class ProgressTimes : public QObject {
public:
    explicit ProgressTimes(QWidget* parent);

    // Places the rows into `grid` from `firstRow` on: labels in column 0, values in column 1.
    void AddTo(QGridLayout& grid, int firstRow);
    void SetLang(const TAppStrings& strings);

    void SetFileTime(const std::string& text);
    void SetBatch(int percent, const std::string& text);
    // Empty rows at the start of a run, before the first file has printed anything.
    void Clear();

private:
    QLabel* lblFileTime_;
    QLabel* lblBatchDesc_;
    QProgressBar* pbBatch_;
    QLabel* lblBatch_;
};

} // namespace rendomat
