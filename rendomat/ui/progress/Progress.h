#pragma once
// The progress window: the window side of a batch run. It shows what the batch engine and the
// encoder-output monitor tell it (file, status, bar, the encoder's output), tells the main window
// what it shows outside its own window, and hands the user's Abort to the engine; the rules of
// the run live in the engine.

#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/ui/shared/AppContext.h"
#include "rendomat/ui/shared/SideWindow.h"

#include <QElapsedTimer>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace rendomat {

class ProgressOutput;
class ProgressTimes;

class TFormProgress : public SideWindow, public TLangObserver, public ProgressWindowView {
    Q_OBJECT
public:
    // What pressing Abort (or closing the window during a run) does: the engine's abort, which
    // answers whether the window should close because no run is going.
    using AbortHandler = std::function<bool()>;

    TFormProgress(AppContext& context, QWidget* mainWindow);
    ~TFormProgress() override;

    void SetLang(const TAppStrings& strings) override;

    // BatchProgressView
    void ShowProgressWindow() override;
    void SetInputFileText(const std::string& path) override;
    void SetOutputFileText(const std::string& path) override;
    void SetStatusColour(std::uint32_t colour) override;
    void SetProgressBarColour(std::uint32_t colour) override;
    void SetProgressVisible(bool visible) override;
    void SetAbortCaption(const std::string& caption) override;
    bool HideEncoderOutput() const override;

    // ProgressView
    void SetStatusText(const std::string& text) override;
    void RepaintStatus() override;
    void SetProgressPosition(int percent) override;
    void SetProgressIndeterminate(bool indeterminate) override;
    void SetFileTimeText(const std::string& text) override;
    void SetBatchProgress(int percent, const std::string& text) override;
    void SetProgressCaption(const std::string& text) override;
    void SetApplicationTitle(const std::string& text) override;
    void OutputAreaTruncate(std::size_t lineCount) override;
    void OutputAreaAppend(const std::string& line) override;
    void ShowOutputPlaceholder(const std::string& text) override;
    void ShowOutputLines() override;

    // ProgressWindowView
    void StoreSettings(ProgressWindowSettings& settings) const override;

    // The Abort / Close button.
    void actAbortExecute();
    void SetAbortHandler(AbortHandler handler) { abortHandler_ = std::move(handler); }

    // What the output area shows now: the placeholder text or the lines.
    QString ShownOutput() const;
    ProgressOutput* Output() const { return me_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* AddLabel(const char* name);
    void MakeRoomForStatus(const std::string& status);
    void WriteDiagnostic(const char* key);
    bool Converting() const;

    static constexpr int kStatusRepaintMs = 20;

    AppContext& context_;
    AbortHandler abortHandler_;
    QElapsedTimer statusPainted_;
    QLabel* lblEncoderOutput_;
    QCheckBox* chHideEncoderOutput_;
    QStackedWidget* outputPages_;
    ProgressOutput* me_;
    QPlainTextEdit* placeholder_;
    QLabel* lblStatusDesc_;
    QLabel* lblStatus_;
    QLabel* lblInputFileDesc_;
    QLabel* lblInputFile_;
    QLabel* lblOutputFileDesc_;
    QLabel* lblOutputFile_;
    QLabel* lblProgress_;
    QProgressBar* pbFile_;
    QPushButton* btnAbort_;
    ProgressTimes* times_;
};

} // namespace rendomat
