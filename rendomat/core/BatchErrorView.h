#pragma once
// What shows the error log of a batch run: the error window of the graphical program, the
// command-line tool's standard error, or a test. One of the three roles of the run's front end
// (BatchRunFrontEnd.h).
//
//   SetErrorWindowCaption       its caption ("Errors", then "Errors (2)")
//   ShowErrorWindow             show it; its text is the ErrorLog given to the engine

#include <string>

namespace rendomat {

class BatchErrorView {
public:
    virtual ~BatchErrorView() = default;

    virtual void SetErrorWindowCaption(const std::string& caption) = 0;
    virtual void ShowErrorWindow() = 0;
};

// An error view that shows nothing: the log stays for whoever reads it after the run.
class QuietBatchErrorView : public BatchErrorView {
public:
    void SetErrorWindowCaption(const std::string&) override {}
    void ShowErrorWindow() override {}
};

} // namespace rendomat
