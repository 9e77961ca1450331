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

#include <array>
#include <cstdint>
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
class ProgressView;

// The windows besides the main window, in the order the program creates them.
enum class AppWindowId { About, Progress, Options, FileInfo, Errors, CmdLine };
inline constexpr int AppWindowCount = 6;

// What the main window and the batch run need from the progress window beyond ProgressView
// (which it implements too, for the encoder-output monitor). The main window forwards the
// batch engine's progress-window calls here.
class ProgressWindowView {
public:
    virtual ~ProgressWindowView() = default;
    virtual ProgressView& View() = 0;
    virtual void ShowProgressWindow() = 0;
    virtual void SetInputFileText(const std::string& path) = 0;
    virtual void SetOutputFileText(const std::string& path) = 0;
    // 0x00BBGGRR, or kWindowTextColour (BatchRunFrontEnd.h) for the system's text colour.
    virtual void SetStatusColour(std::uint32_t colour) = 0;
    virtual void SetProgressBarColour(std::uint32_t colour) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual void SetAbortCaption(const std::string& caption) = 0;
    // The "Don't show encoder output" check box.
    virtual bool HideEncoderOutput() const = 0;
    // The window's state for section PROGRESS of the settings file; called before it is written.
    virtual void StoreSettings(ProgressWindowSettings& settings) const = 0;
};

// The File information window: shows a fresh probe (1-based stream choices).
class FileInfoWindowView {
public:
    virtual ~FileInfoWindowView() = default;
    virtual void UpdateList(const ProbeResult& probe, int audioNo, int videoNo) = 0;
};

// The error log window: its caption after a batch ("Errors (2)"); it reads context.Errors.
class ErrorsWindowView {
public:
    virtual ~ErrorsWindowView() = default;
    virtual void SetErrorWindowCaption(const std::string& caption) = 0;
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

    // The typed views; null until the window that implements them registers.
    ProgressWindowView* Progress = nullptr;
    FileInfoWindowView* FileInfo = nullptr;
    ErrorsWindowView* Errors = nullptr;
    CmdLineWindowView* CmdLine = nullptr;

private:
    std::array<QWidget*, AppWindowCount> windows_{};
};

struct AppContext {
    // The program folder; empty means the folder of the running executable. Tests put a
    // temporary folder here.
    std::string ProgramDir;
    // The first command-line argument (a file to put on the list), empty when none.
    std::string CommandLineFile;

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
    // The batch run, created by the main window; the progress window's Abort calls
    // Batch->Abort(). Null before the main window exists.
    BatchRun* Batch = nullptr;

    AppWindows Windows;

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
