/*
 * Builds the converter's program-wide objects, points the shared AppContext at each of them,
 * creates the main window, and then makes the other windows either at once or from the event loop
 * after the main window's first paint. A one-shot event filter parented to the main window handles
 * the delayed case. On destruction the other windows are removed before the main window, newest
 * first.
 */
#include "rendomat/ui/MainProgram.h"

#include "rendomat/core/ConversionState.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LangIniList.h"
#include "rendomat/localization/LanguageSwitch.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/ProgramSettings.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"
#include "rendomat/ui/About.h"
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/Options.h"
#include "rendomat/ui/cmdline/CmdLine.h"
#include "rendomat/ui/errors/Errors.h"
#include "rendomat/ui/fileinfo/FileInfo.h"
#include "rendomat/ui/progress/Progress.h"
#include "rendomat/ui/shared/DialogService.h"

#include <QEvent>
#include <QTimer>

namespace rendomat {

// Held on the heap behind objects_, so the addresses the context stores stay the same for as long
// as the program object lives.
struct RendomatProgram::Objects {
    TAppParams Params;
    TAppStrings Strings;
    TLangIniList LangList;
    TLangObservers LangObservers;
    ProgramSettings Settings;
    EncoderSettings Encoder;
    ConversionState State;
    InputFileList InputList;
    ErrorLog Errors;
};

RendomatProgram::WindowFactories RendomatProgram::DefaultWindows() {
    WindowFactories windows;
    windows.About = [](AppContext& c, QWidget* m) { return new TFormAbout(c, m); };
    windows.Progress = [](AppContext& c, QWidget* m) { return new TFormProgress(c, m); };
    windows.Options = [](AppContext& c, QWidget* m) { return new TFormOptions(c, m); };
    windows.FileInfo = [](AppContext& c, QWidget* m) { return new TFormFileInfo(c, m); };
    windows.Errors = [](AppContext& c, QWidget* m) { return new TFormErrors(c, m); };
    windows.CmdLine = [](AppContext& c, QWidget* m) { return new TFormCmdLine(c, m); };
    return windows;
}

namespace {

// Calls `then` once, from the event loop, after the watched window's first paint has finished.
class AfterFirstPaint : public QObject {
public:
    // Parented to the window, so the filter is deleted with the window if no paint ever arrives.
    AfterFirstPaint(QWidget& window, std::function<void()> then)
        : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
    }

    // Only the first paint event acts; returning false lets every paint go on to the window as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removing the filter before queueing ensures the moved-from then_ is never called a
            // second time.
            watched->removeEventFilter(this);
            // With the watched window as context, the queued call is dropped if the window is
            // destroyed before the timer fires.
            QTimer::singleShot(0, watched, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

RendomatProgram::RendomatProgram(std::string programDir, StartArguments start,
                                 const WindowFactories& factories, OtherWindows timing)
    : objects_(std::make_unique<Objects>()) {
    context_.ProgramDir = std::move(programDir);
    context_.CommandLineFile = std::move(start.File);
    context_.StartOutputFormat = start.OutputFormat;
    context_.Params = &objects_->Params;
    context_.Strings = &objects_->Strings;
    context_.LangList = &objects_->LangList;
    context_.LangObservers = &objects_->LangObservers;
    context_.Settings = &objects_->Settings;
    context_.Encoder = &objects_->Encoder;
    context_.State = &objects_->State;
    context_.InputList = &objects_->InputList;
    context_.Errors = &objects_->Errors;
    context_.Dialogs = &DialogService::instance();

    // Created only after every context pointer is set, because the main window's start-up reads
    // those objects.
    main_ = std::make_unique<TFormMain>(context_);
    if (timing == OtherWindows::WithMainWindow)
        CreateOtherWindows(factories);
    else
        new AfterFirstPaint(*main_, [this, factories] { CreateOtherWindows(factories); });
}

void RendomatProgram::CreateOtherWindows(const WindowFactories& factories) {
    // Fixed order About, Progress, Options, FileInfo, Errors, CmdLine; each window gets the main
    // window as its parent argument.
    for (const WindowFactory& make : {factories.About, factories.Progress, factories.Options,
                                      factories.FileInfo, factories.Errors, factories.CmdLine}) {
        if (make)
            windows_.emplace_back(make(context_, main_.get()));
    }
    // Set even when some factories were empty and their slots were skipped.
    otherWindowsCreated_ = true;
}

RendomatProgram::~RendomatProgram() {
    // The other windows go first: they unregister from the context the main window fills.
    while (!windows_.empty())
        windows_.pop_back();
    main_.reset();
}

} // namespace rendomat
