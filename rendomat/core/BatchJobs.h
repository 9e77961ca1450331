#pragma once
// The batch run with several files at once: the same engine as BatchRun, one file's run per
// worker thread, for a list too long to convert one file after another.
//
// What holds for one file at a time holds here too. Every output is decided, in list order,
// before any encode starts (OutputPlan), so colliding outputs get the names the serial run
// gives them and none replaces another; each file's run keeps the same-file and on-the-list
// protections and a two-pass folder of its own. The front end hears of the files in list order:
// a file's result is handed on once it and every file before it are done, and the error log
// is put together in list order. Status texts of running files reach the front end as they
// come, through SetFileStatusText. Abort asks every running encoder to finish and starts no
// further file; Kill ends every running encoder at once.

#include "rendomat/core/BatchJobChannel.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/encoder/ErrorLog.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rendomat {

class BatchJobs {
public:
    // `jobs` files at once; 0 means one per processor core.
    BatchJobs(TAppParams& params, const TAppStrings& strings, ConversionState& state,
              InputFileList& list, ErrorLog& errorLog, BatchRunFrontEnd frontEnd, int jobs,
              BatchRunServices services = BatchRunServices::Real());

    // "Convert checked files" with several files at once. Errors raised while starting an
    // encoder propagate, the first in list order, after every file's run has ended.
    void ConvertExecute(const BatchRunSettings& settings);

    // Called on the thread that called ConvertExecute (from ProcessMessages).
    BatchRun::AbortResult Abort();
    void Kill();

    // How many files run at once for a `jobs` value.
    static int WorkerCount(int jobs);

private:
    struct Slot {
        BatchRun::PlannedEntry entry;
        bool toRun = true; // false: decided without an encode (skipped)
        bool done = false; // its result is in place
        bool handedOn = false;
        std::optional<RowStatus> status; // the status its run left
        std::string out;                 // the output file its run named
        std::exception_ptr error;
    };

    bool Prepare();
    bool PlanOutputs(const BatchRunSettings& settings);
    void RunWorkers(const BatchRunSettings& settings);
    void Work(const BatchRunSettings& settings);
    void RunSlot(const BatchRunSettings& settings, std::size_t slot);
    bool NextSlot(std::size_t& slot);
    void TakeEvents(int timeoutMs);
    void HandOnFinished();
    void Finish(const BatchRunSettings& settings, bool planned);

    TAppParams& params_;
    const TAppStrings& strings_;
    ConversionState& state_;
    InputFileList& list_;
    ErrorLog& errorLog_;
    BatchRunFrontEnd ui_;
    int workers_;
    BatchRunServices services_;
    BatchJobChannel channel_;
    std::vector<Slot> slots_;
    std::vector<ErrorLog> logs_;
    std::mutex nextMutex_;
    std::size_t next_ = 0;
    std::atomic<bool> stopped_{false}; // no further file starts: a message ended the run
    std::size_t handedOn_ = 0;
    bool messageShown_ = false;
    bool hideEncoderOutput_ = false;
    std::string readyText_;
};

} // namespace rendomat
