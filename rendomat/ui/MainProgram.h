#pragma once
// The converter as one object: the program-wide objects of AppContext, owned for the whole run,
// and the seven windows, created once in their fixed order with the main window first (its
// creation fills the folders and texts that the others read). The program entry and the tests
// both start the converter through it.
//
// The program entry lets the six other windows wait until the main window has painted itself:
// they start hidden, so the user sees the main window sooner and the others exist a moment
// later, before any input can ask for them (an empty slot is skipped meanwhile).

#include "rendomat/ui/StartArguments.h"
#include "rendomat/ui/shared/AppContext.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace rendomat {

class TFormMain;

class RendomatProgram {
public:
    // Makes one window (About, Progress, ...). Set by the program entry for the windows that
    // exist; an empty factory leaves the slot empty.
    using WindowFactory = std::function<QWidget*(AppContext&, QWidget* mainWindow)>;

    struct WindowFactories {
        WindowFactory About;
        WindowFactory Progress;
        WindowFactory Options;
        WindowFactory FileInfo;
        WindowFactory Errors;
        WindowFactory CmdLine;
    };

    enum class OtherWindows { WithMainWindow, AfterMainWindowPainted };

    // `programDir` empty: the folder of the running executable. `start`: what the command line
    // asked for.
    RendomatProgram(std::string programDir, StartArguments start,
                    const WindowFactories& factories = DefaultWindows(),
                    OtherWindows timing = OtherWindows::WithMainWindow);
    ~RendomatProgram();
    RendomatProgram(const RendomatProgram&) = delete;
    RendomatProgram& operator=(const RendomatProgram&) = delete;

    AppContext& Context() { return context_; }
    TFormMain& Main() { return *main_; }

    // The windows this build of the program has.
    static WindowFactories DefaultWindows();

    // True once the six other windows have been made (at once, or after the first paint).
    bool OtherWindowsCreated() const { return otherWindowsCreated_; }

private:
    void CreateOtherWindows(const WindowFactories& factories);

    struct Objects;
    std::unique_ptr<Objects> objects_;
    AppContext context_;
    std::unique_ptr<TFormMain> main_;
    std::vector<std::unique_ptr<QWidget>> windows_;
    bool otherWindowsCreated_ = false;
};

} // namespace rendomat
