#include "rendomat/ui/progress/ProgressOutput.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace rendomat {

ProgressOutput::ProgressOutput(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setMaximumBlockCount(kShownLines);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ProgressOutput::UserScrolled);
}

// A move of the scroll bar that the lines did not cause is the user's: it decides whether the
// view follows.
void ProgressOutput::UserScrolled(int value) {
    if (!changing_)
        followEnd_ = value >= verticalScrollBar()->maximum();
}

void ProgressOutput::ScrollToEndIfFollowing() {
    if (followEnd_)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void ProgressOutput::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    const QScopedValueRollback changing(changing_, true);
    ScrollToEndIfFollowing();
}

void ProgressOutput::Clear() {
    const QScopedValueRollback changing(changing_, true);
    clear();
    lineCount_ = 0;
    shown_ = 0;
    followEnd_ = true;
}

void ProgressOutput::Truncate(std::size_t lineCount) {
    if (lineCount >= lineCount_)
        return;
    const QScopedValueRollback changing(changing_, true);
    const std::size_t dropped = lineCount_ - lineCount;
    lineCount_ = lineCount;
    if (dropped >= static_cast<std::size_t>(shown_)) {
        clear();
        shown_ = 0;
        return;
    }
    RemoveLastShown(static_cast<int>(dropped));
}

void ProgressOutput::RemoveLastShown(int count) {
    QTextDocument* doc = document();
    const int keep = shown_ - count;
    // From the end of the last kept line (its line break goes too) to the end of the text.
    QTextCursor cursor(doc->findBlockByNumber(keep - 1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    shown_ = keep;
}

void ProgressOutput::Append(const std::string& line) {
    const QScopedValueRollback changing(changing_, true);
    const QString text = QString::fromStdString(line);
    // Following the end scrolls the area, and a scroll repaints at once; with updates held the
    // repaint waits for the event loop, where one paint serves every line added meanwhile.
    QWidget* area = viewport();
    const bool updating = area->updatesEnabled();
    area->setUpdatesEnabled(false);
    if (shown_ == 0) {
        // An empty document already has its one (empty) line: fill it.
        setPlainText(text);
    } else {
        appendPlainText(text);
    }
    ++lineCount_;
    shown_ = std::min(shown_ + 1, document()->blockCount());
    if (shown_ == 1)
        moveCursor(QTextCursor::End);
    ScrollToEndIfFollowing();
    area->setUpdatesEnabled(updating);
}

} // namespace rendomat
