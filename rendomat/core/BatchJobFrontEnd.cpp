#include "rendomat/core/BatchJobFrontEnd.h"

#include "rendomat/core/BatchRun.h"

namespace rendomat {

void BatchJobFrontEnd::SetStatusText(const std::string& text) {
    channel_.Post({BatchJobEvent::Kind::StatusText, slot_, text});
}

void BatchJobFrontEnd::ShowMessage(const std::string& text) {
    messageShown_ = true;
    channel_.Post({BatchJobEvent::Kind::Message, slot_, text});
}

void BatchJobFrontEnd::ProcessMessages() {
    if (batch_ == nullptr)
        return;
    if (channel_.abortRequested && !abortSent_) {
        abortSent_ = true;
        batch_->Abort();
    }
    if (channel_.killRequested && !killSent_) {
        killSent_ = true;
        // A silent or hung encoder prints no line that would let the run kill it; this is
        // called from the runner's idle hook too, on the thread whose child it is.
        batch_->Kill();
    }
}

} // namespace rendomat
