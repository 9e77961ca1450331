#pragma once
// What the batch engine (BatchRun.h) needs from whoever shows it: the main window and the
// progress and error windows of the graphical program, the command-line tool, or a test.
// The engine never touches a window itself; it calls these methods on the user-interface
// thread, in the order the run goes, and expects each of them to return promptly.
//
// Entry statuses are not part of this interface: the engine writes them into the
// InputFileList, whose observers repaint the list.
//
// Progress window (see also ProgressView, which carries the per-line updates):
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
// the same and hides the window. Abort is only ever pressed from inside ProcessMessages(),
// which the engine calls between two output lines, while the encoder is silent, and before
// each file, so that no other thread is involved.
//
// Main window:
//   DisableAll / EnableAll      disable the toolbar, the list, the settings panels and every
//                               action while the run goes; EnableAll re-derives the enabled
//                               states (InitControls)
//   ShowMessage                 a warning box owned by the main window, caption
//                               "Morvek Rendomat", topmost; returns when dismissed
//   ProcessMessages             handle pending window events (clicks on Abort, the check box,
//                               repaints) and return; never blocks
//   CloseProgram                close the main window after the run (after-conversion choice);
//                               the program's closing steps follow once the run has returned
//   PowerOff                    ask the system to power off; true when it accepted. It may take
//                               a while, during which the windows keep painting
//
// Error window:
//   SetErrorWindowCaption       its caption ("Errors", then "Errors (2)")
//   ShowErrorWindow             show it; its text is the ErrorLog given to the engine
//
// Time: NowMs and Sleep are the clock of the run: the two waits of 150 ms per file, the
// 500 ms before a kill, and the 2500 ms abort timer, which the engine keeps itself and checks
// whenever it processes window events. The defaults use the real steady clock.

#include "rendomat/encoder/ProgressView.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace rendomat {

// The system's window-text colour (as a system-colour value, not a 0x00BBGGRR one).
inline constexpr std::uint32_t kWindowTextColour = 0xFF000008u;

class BatchRunFrontEnd : public ProgressView {
public:
    // Progress window.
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

    // Main window.
    virtual void DisableAll() = 0;
    virtual void EnableAll() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ProcessMessages() = 0;
    virtual void CloseProgram() = 0;
    virtual bool PowerOff() = 0;

    // Error window.
    virtual void SetErrorWindowCaption(const std::string& caption) = 0;
    virtual void ShowErrorWindow() = 0;

    // The run has ended (not an export): `done` files converted, `failed` failed. A front end
    // may tell a user who is looking elsewhere.
    virtual void BatchFinished(int /*done*/, int /*failed*/) {}

    // Time.
    virtual std::int64_t NowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    virtual void Sleep(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace rendomat
