#pragma once
// The encoder output area of the progress window: a list of lines changed only at its end.
// It keeps the newest lines only, so that an encode of a million lines costs the same per line
// at its start and at its end; the lines before them are no longer shown.
//
// The view follows the newest line, also while the area is out of sight, until the user
// scrolls up; it then stays on the lines the user chose until the user scrolls back down to
// the last line.

#include <QPlainTextEdit>

#include <cstddef>
#include <string>

namespace rendomat {

class ProgressOutput : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kShownLines = 5000;

    explicit ProgressOutput(QWidget* parent);

    // The engine's view of the list: how many lines it has given and not taken back.
    std::size_t LineCount() const { return lineCount_; }
    void Truncate(std::size_t lineCount);
    void Append(const std::string& line);
    void Clear();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RemoveLastShown(int count);
    void UserScrolled(int value);
    void ScrollToEndIfFollowing();

    std::size_t lineCount_ = 0; // lines the engine holds
    int shown_ = 0;             // of those, the ones still in the document
    bool followEnd_ = true;     // the view stays on the newest line
    bool changing_ = false;     // the scroll bar moves because the lines change, not the user
};

} // namespace rendomat
