#pragma once
// What shows a batch run as it goes: the progress window of the graphical program, the
// command-line tool's progress lines, or a test. One of the three roles of the run's front end
// (BatchRunFrontEnd.h); ProgressView carries the updates of every encoder line.
//
//   ShowProgressWindow          show it (a conversion, not an export); it stays shown after the
//                               run, its Abort button then reading "Close"
//   SetInputFileText / SetOutputFileText   `lblInputFile`, `lblOutputFile`
//   SetStatusColour             font colour of `lblStatus`: a colour value of TAppParams
//                               (0x00BBGGRR) or kWindowTextColour for the system's text colour
//   SetProgressBarColour        colour of the bar `pbFile` (0x00BBGGRR)
//   SetProgressVisible          `pbFile` and `lblProgress` shown (false for audio-only output)
//   SetAbortCaption             caption of the Abort action ("Abort", then "Close")
//   HideEncoderOutput           the "Don't show encoder output" check box
//   SetFileStatusText           the status text of one of several files running at once
//                               (BatchJobs), named by its input; by default the status text
//
// The Abort action of the window calls BatchRun::Abort(); closing the window during a run does
// the same and hides the window. Abort is only ever pressed from inside the host's
// ProcessMessages(), which the engine calls between two output lines, while the encoder is
// silent, and before each file, so that no other thread is involved.

#include "rendomat/encoder/ProgressView.h"

#include <cstdint>
#include <string>

namespace rendomat {

// The system's window-text colour (as a system-colour value, not a 0x00BBGGRR one).
inline constexpr std::uint32_t kWindowTextColour = 0xFF000008u;

class BatchProgressView : public ProgressView {
public:
    virtual void ShowProgressWindow() = 0;
    virtual void SetInputFileText(const std::string& path) = 0;
    virtual void SetOutputFileText(const std::string& path) = 0;
    virtual void SetStatusColour(std::uint32_t colour) = 0;
    virtual void SetProgressBarColour(std::uint32_t colour) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetAbortCaption(const std::string& caption) = 0;
    virtual bool HideEncoderOutput() const = 0;
    virtual void SetFileStatusText(const std::string& /*in*/, const std::string& text) {
        SetStatusText(text);
    }
};

// A progress view that shows nothing, with the encoder output "shown" (so that the monitor
// keeps filtering it); a front end overrides what it shows.
class QuietBatchProgressView : public BatchProgressView {
public:
    void SetStatusText(const std::string&) override {}
    void SetProgressPosition(int) override {}
    void SetProgressCaption(const std::string&) override {}
    void SetApplicationTitle(const std::string&) override {}
    void OutputAreaTruncate(std::size_t) override {}
    void OutputAreaAppend(const std::string&) override {}
    void ShowOutputPlaceholder(const std::string&) override {}
    void ShowOutputLines() override {}

    void ShowProgressWindow() override {}
    void SetInputFileText(const std::string&) override {}
    void SetOutputFileText(const std::string&) override {}
    void SetStatusColour(std::uint32_t) override {}
    void SetProgressBarColour(std::uint32_t) override {}
    void SetProgressVisible(bool) override {}
    void SetAbortCaption(const std::string&) override {}
    bool HideEncoderOutput() const override { return false; }
};

} // namespace rendomat
