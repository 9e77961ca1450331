#pragma once
// The front end of one file's run on a worker thread of BatchJobs. It shows nothing itself:
// status texts and messages go to the showing thread through the channel, and the run's abort
// and kill requests reach the file's encoder from here, on the worker's own thread, where the
// encoder is the thread's current child.

#include "rendomat/core/BatchJobChannel.h"
#include "rendomat/core/BatchRunFrontEnd.h"

#include <cstddef>
#include <string>

namespace rendomat {

class BatchRun;
struct ConversionState;

class BatchJobFrontEnd : public BatchRunFrontEnd {
public:
    BatchJobFrontEnd(BatchJobChannel& channel, std::size_t slot, bool hideEncoderOutput)
        : channel_(channel), slot_(slot), hideEncoderOutput_(hideEncoderOutput) {}

    // The file's run, which the requests of the channel act on.
    void Attach(BatchRun* batch, ConversionState* state) {
        batch_ = batch;
        state_ = state;
    }
    const std::string& OutputFile() const { return outputFile_; }
    bool MessageShown() const { return messageShown_; }

    // ProgressView
    void SetStatusText(const std::string& text) override;
    void SetProgressPosition(int) override {}
    void SetProgressCaption(const std::string&) override {}
    void SetApplicationTitle(const std::string&) override {}
    void OutputAreaTruncate(std::size_t) override {}
    void OutputAreaAppend(const std::string&) override {}
    void ShowOutputPlaceholder(const std::string&) override {}
    void ShowOutputLines() override {}

    // BatchRunFrontEnd
    void ShowProgressWindow() override {}
    void SetInputFileText(const std::string&) override {}
    void SetOutputFileText(const std::string& path) override { outputFile_ = path; }
    void SetStatusColour(std::uint32_t) override {}
    void SetProgressBarColour(std::uint32_t) override {}
    void SetProgressVisible(bool) override {}
    void SetAbortCaption(const std::string&) override {}
    bool HideEncoderOutput() const override { return hideEncoderOutput_; }
    void DisableAll() override {}
    void EnableAll() override {}
    void ShowMessage(const std::string& text) override;
    void ProcessMessages() override;
    void CloseProgram() override {}
    bool PowerOff() override { return false; }
    void SetErrorWindowCaption(const std::string&) override {}
    void ShowErrorWindow() override {}

private:
    BatchJobChannel& channel_;
    std::size_t slot_;
    bool hideEncoderOutput_;
    BatchRun* batch_ = nullptr;
    ConversionState* state_ = nullptr;
    std::string outputFile_;
    bool messageShown_ = false;
    bool abortSent_ = false;
    bool killSent_ = false;
};

} // namespace rendomat
