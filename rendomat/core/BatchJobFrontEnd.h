#pragma once
// The front end of one file's run on a worker thread of BatchJobs. It shows nothing itself:
// status texts and messages go to the showing thread through the channel, and the run's abort
// and kill requests reach the file's encoder from here, on the worker's own thread, where the
// encoder is the thread's current child. The file's errors stay in its own log, which the
// showing thread puts together with the others'.

#include "rendomat/core/BatchJobChannel.h"
#include "rendomat/core/BatchRunFrontEnd.h"

#include <cstddef>
#include <string>

namespace rendomat {

class BatchRun;

class BatchJobFrontEnd : public QuietBatchHost, public QuietBatchProgressView {
public:
    BatchJobFrontEnd(BatchJobChannel& channel, std::size_t slot, bool hideEncoderOutput)
        : channel_(channel), slot_(slot), hideEncoderOutput_(hideEncoderOutput) {}

    BatchRunFrontEnd Roles() { return {*this, *this, errors_}; }

    // The file's run, which the requests of the channel act on.
    void Attach(BatchRun* batch) { batch_ = batch; }
    const std::string& OutputFile() const { return outputFile_; }
    bool MessageShown() const { return messageShown_; }

    // BatchProgressView
    void SetStatusText(const std::string& text) override;
    void SetOutputFileText(const std::string& path) override { outputFile_ = path; }
    bool HideEncoderOutput() const override { return hideEncoderOutput_; }

    // BatchHost
    void ShowMessage(const std::string& text) override;
    void ProcessMessages() override;

private:
    BatchJobChannel& channel_;
    std::size_t slot_;
    bool hideEncoderOutput_;
    QuietBatchErrorView errors_;
    BatchRun* batch_ = nullptr;
    std::string outputFile_;
    bool messageShown_ = false;
    bool abortSent_ = false;
    bool killSent_ = false;
};

} // namespace rendomat
