// The main window passes the run's time figures and the bar's unknown position on to the
// progress window, like every other progress update of the batch engine.
#include "rendomat/ui/MainWindow.h"
#include "rendomat/ui/shared/AppContext.h"

namespace rendomat {

void TFormMain::SetProgressIndeterminate(bool indeterminate) {
    if (ctx_.Windows.Progress != nullptr)
        ctx_.Windows.Progress->View().SetProgressIndeterminate(indeterminate);
}

void TFormMain::SetFileTimeText(const std::string& text) {
    if (ctx_.Windows.Progress != nullptr)
        ctx_.Windows.Progress->View().SetFileTimeText(text);
}

void TFormMain::SetBatchProgress(int percent, const std::string& text) {
    desktop_.ShowProgress(percent / 100.0);
    if (ctx_.Windows.Progress != nullptr)
        ctx_.Windows.Progress->View().SetBatchProgress(percent, text);
}

} // namespace rendomat
