#pragma once
// The program-wide objects that every window of the converter reads, and the way the main window
// reaches the other windows.
//
// One AppContext exists for the whole run of the program. Whoever starts the program (the
// program entry, or a test) creates the objects it points at, keeps them alive until every window
// is gone, and hands the context to each window's constructor. The main window fills the objects
// at its creation (folders, texts, language, settings) and writes them back when it closes.
//
// The other six windows follow one pattern:
//   - constructor (AppContext& context, QWidget* mainWindow): create the window as a modeless
//     window kept on top of `mainWindow`, register it with context.Windows (Register, and the
//     typed view it implements, if any) and with context.LangObservers (its TLangOrder);
//   - destructor: unregister from both.
// Until a window exists its slot is empty, and the main window simply skips it.

#include "rendomat/core/BatchErrorView.h"
#include "rendomat/core/BatchProgressView.h"
#include "rendomat/ui/shared/WindowProbes.h"

#include "rendomat/settings/EncoderSettings.h"

#include <array>
#include <optional>
#include <string>

class QWidget;

namespace rendomat {

struct TAppParams;
class TAppStrings;
class TLangIniList;
class TLangObservers;
struct ProgramSettings;
struct ProgressWindowSettings;
struct EncoderSettings;
struct ConversionState;
struct ProbeResult;
class InputFileList;
class ErrorLog;
class DialogService;
class BatchRun;

// The windows besides the main window, in the order the program creates them.
enum class AppWindowId { About, Progress, Options, FileInfo, Errors, CmdLine };
inline constexpr int AppWindowCount = 6;

// The progress window: the batch run's progress view, which the main window hands to the
// engine, and the window's state for the settings file.
class ProgressWindowView : public BatchProgressView {
public:
    // The window's state for section PROGRESS of the settings file; called before it is written.
    virtual void StoreSettings(ProgressWindowSettings& settings) const = 0;
};

// What the main window shows of a run outside its own window, told by the progress window as it
// shows the same: the application title in the tray hint, the batch's share done on the
// task-bar entry.
class RunProgressWatcher {
public:
    virtual ~RunProgressWatcher() = default;
    virtual void ApplicationTitleShown(const std::string& title) = 0;
    virtual void BatchProgressShown(int percent) = 0;
};

// The File information window: shows a fresh probe (1-based stream choices).
class FileInfoWindowView {
public:
    virtual ~FileInfoWindowView() = default;
    virtual void UpdateList(const ProbeResult& probe, int audioNo, int videoNo) = 0;
};

// The command-line preview: shows a text the main window built, and sets its caption.
class CmdLineWindowView {
public:
    virtual ~CmdLineWindowView() = default;
    virtual void ShowPreviewText(const std::string& text) = 0;
};

// The slots of the six windows. Show/Hide/Toggle on an empty slot do nothing; IsVisible of an
// empty slot is false.
class AppWindows {
public:
    void Register(AppWindowId id, QWidget* window);
    void Unregister(AppWindowId id);
    QWidget* Window(AppWindowId id) const;

    bool IsVisible(AppWindowId id) const;
    // Shows the window modeless on top of its owner and brings it forward.
    void Show(AppWindowId id);
    void Hide(AppWindowId id);
    void Toggle(AppWindowId id);

    // The typed views; null until the window that implements them registers. The error log
    // window is the batch run's error view; it reads context.Errors.
    ProgressWindowView* Progress = nullptr;
    FileInfoWindowView* FileInfo = nullptr;
    BatchErrorView* Errors = nullptr;
    CmdLineWindowView* CmdLine = nullptr;
    // The main window, while it exists.
    RunProgressWatcher* Main = nullptr;

private:
    std::array<QWidget*, AppWindowCount> windows_{};
};

struct AppContext {
    // The program folder; empty means the folder of the running executable. Tests put a
    // temporary folder here.
    std::string ProgramDir;
    // The first command-line argument (a file to put on the list), empty when none.
    std::string CommandLineFile;
    // The output page the command line asked for; it wins over the stored one.
    std::optional<OutputFormatKind> StartOutputFormat;

    TAppParams* Params = nullptr;
    TAppStrings* Strings = nullptr;
    TLangIniList* LangList = nullptr;
    // Every window that shows texts registers here; a language change reaches them all.
    TLangObservers* LangObservers = nullptr;
    ProgramSettings* Settings = nullptr;
    // The encoder choices the main window's controls show.
    EncoderSettings* Encoder = nullptr;
    ConversionState* State = nullptr;
    InputFileList* InputList = nullptr;
    ErrorLog* Errors = nullptr;
    DialogService* Dialogs = nullptr;
    // The batch run going, made by the main window for each run; the progress window's Abort
    // calls Batch->Abort(). Null between runs.
    BatchRun* Batch = nullptr;

    AppWindows Windows;
    // The probes the windows make for a row; the main window stops them when it closes.
    WindowProbes Probes;

    // Set while code fills, re-captions or re-enables controls: change and click handlers that
    // react to user edits do nothing while it is set.
    bool UpdatingControls = false;
};

// Sets UpdatingControls for a scope and restores the previous value when the scope ends, also
// when an exception leaves it.
class UpdatingControlsScope {
public:
    explicit UpdatingControlsScope(AppContext& context)
        : flag_(context.UpdatingControls), previous_(flag_) {
        flag_ = true;
    }
    ~UpdatingControlsScope() { flag_ = previous_; }
    UpdatingControlsScope(const UpdatingControlsScope&) = delete;
    UpdatingControlsScope& operator=(const UpdatingControlsScope&) = delete;

private:
    bool& flag_;
    bool previous_;
};

} // namespace rendomat
