#pragma once
// Where each file of a batch writes: its output path under the existing-output policy, with the
// files on the list and the outputs the batch has handed out kept from being replaced. A run of
// one file after another asks as it reaches each file; a run of several files at once asks for
// every file, in list order, before any encode starts, and so gets the same names.

#include "platform/Files.h"
#include "rendomat/core/OutputNaming.h"
#include "rendomat/core/OutputReservations.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rendomat {

class InputFileList;
struct BatchRunSettings;
struct InputFileEntry;

// IN of an entry: its folder, a separator and its name; an entry without a folder gives the
// name alone, and doubled separators are made single.
std::string BatchInputPath(const InputFileEntry& entry);

// BatchInputPath of every checked entry, in list order: the files a run goes through.
std::vector<std::string> CheckedInputPaths(const InputFileList& list);

class OutputPlan {
public:
    explicit OutputPlan(const BatchRunSettings& settings) : settings_(settings) {}

    // Every file on the list, however reached: an output that is one of them is never replaced.
    void NoteInputs(const InputFileList& list);

    // The output of `in` and what the policy made of it; nothing when the output folder cannot
    // be made (FolderToMake names it).
    std::optional<OutputDecision> Decide(const std::string& in) const;

    // Hands `out` out; again once it is written, so that another path to it is held too.
    void Reserve(const std::string& out) { outputs_.Reserve(out); }

    const std::string& FolderToMake() const;

private:
    const BatchRunSettings& settings_;
    std::set<morvek::platform::FileIdentity> inputs_;
    OutputReservations outputs_;
};

} // namespace rendomat
