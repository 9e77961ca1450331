#pragma once
// The visible parts of the progress window that the encoder-output monitor writes on every
// output line. The batch engine's front end (rendomat/core/BatchRunFrontEnd.h) extends it.

#include <cstddef>
#include <string>

namespace rendomat {

class ProgressView {
public:
    virtual ~ProgressView() = default;

    // `lblStatus`: the status text under the progress bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // Repaint `lblStatus` now (the encoder may keep the user-interface thread busy for a while
    // before the next message pump). A front end that repaints anyway may ignore it.
    virtual void RepaintStatus() {}
    // `pbFile`: the bar position, 0 to 100.
    virtual void SetProgressPosition(int percent) = 0;
    // `pbFile` moving without a position: the encode knows neither its frame count nor its
    // duration. Said on every line; the next position makes the bar determinate again.
    virtual void SetProgressIndeterminate(bool /*indeterminate*/) {}
    // The current file's elapsed and remaining time, under the bar.
    virtual void SetFileTimeText(const std::string& /*text*/) {}
    // The batch's bar (0 to 100) and its line: which file of how many, and the time left.
    virtual void SetBatchProgress(int /*percent*/, const std::string& /*text*/) {}
    // Caption of the progress window.
    virtual void SetProgressCaption(const std::string& text) = 0;
    // The application title (task bar text).
    virtual void SetApplicationTitle(const std::string& text) = 0;

    // The output area `me`. It keeps a list of lines, changed only at its end, so that a long
    // encode costs the same per line at its start and at its end:
    // - keep the first `lineCount` lines and drop the rest (a no-op when it has no more);
    virtual void OutputAreaTruncate(std::size_t lineCount) = 0;
    // - add one line at the end.
    virtual void OutputAreaAppend(const std::string& line) = 0;
    // While the encoder output is hidden the area shows one text ("Please wait...") in place of
    // its lines, which are still kept up to date; ShowOutputLines shows the lines again. The
    // switch may happen every few lines, so it must not rebuild the area (a window shows the
    // placeholder in a separate widget over or beside the lines).
    virtual void ShowOutputPlaceholder(const std::string& text) = 0;
    virtual void ShowOutputLines() = 0;
};

} // namespace rendomat
