#pragma once
// The window (or terminal) that starts a batch run and waits for it: the main window of the
// graphical program, the command-line tool, or a test. One of the three roles of the run's
// front end (BatchRunFrontEnd.h).
//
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
//   BatchFinished               the run has ended (not an export): `done` files converted,
//                               `failed` failed; a host may tell a user who is looking elsewhere
//
// Time: NowMs and Sleep are the clock of the run: the two waits of 150 ms per file, the
// 500 ms before a kill, and the 2500 ms abort timer, which the engine keeps itself and checks
// whenever it processes window events. The defaults use the real steady clock.

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace rendomat {

class BatchHost {
public:
    virtual ~BatchHost() = default;

    virtual void DisableAll() = 0;
    virtual void EnableAll() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ProcessMessages() = 0;
    virtual void CloseProgram() = 0;
    virtual bool PowerOff() = 0;
    virtual void BatchFinished(int /*done*/, int /*failed*/) {}

    virtual std::int64_t NowMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    virtual void Sleep(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// A host with no windows to disable, no events of its own and no power to switch off. Its
// messages are still its own to show: a run that ends on one must never end without a word.
class QuietBatchHost : public BatchHost {
public:
    void DisableAll() override {}
    void EnableAll() override {}
    void ProcessMessages() override {}
    void CloseProgram() override {}
    bool PowerOff() override { return false; }
};

} // namespace rendomat
