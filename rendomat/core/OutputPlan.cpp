/*
 * Works out where each file of a batch writes its output. BatchInputPath joins an entry's folder
 * and name, and CheckedInputPaths collects those paths for the checked entries. OutputPlan::Decide
 * then puts the output beside the input, or in the set output folder, with the encoder's
 * extension. NoteInputs has to run before Decide so that files on the list are known by their
 * identity. Decide counts an output that is a list file, or that was handed out before, as kept,
 * and passes it to the existing-output policy, whose taken test also counts the reserved names.
 */
#include "rendomat/core/OutputPlan.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/core/Builder.h"
#include "rendomat/persistence/InputFileList.h"

namespace rendomat {

std::string BatchInputPath(const InputFileEntry& entry) {
    const std::string& directory = entry.Texts.Directory;
    const std::string& fileName = entry.Texts.FileName;
    // An entry with an empty folder gives the bare name, so no leading separator is added.
    std::string in = directory.empty() ? fileName : morvek::CleanDir(directory) + "/" + fileName;
    return morvek::ReplaceAll(in, "//", "/");
}

std::vector<std::string> CheckedInputPaths(const InputFileList& list) {
    std::vector<std::string> paths;
    for (const InputFileEntry& entry : list.Entries())
        if (entry.Checked)
            paths.push_back(BatchInputPath(entry));
    return paths;
}

void OutputPlan::NoteInputs(const InputFileList& list) {
    for (const InputFileEntry& entry : list.Entries())
        if (const auto identity = morvek::platform::IdentifyFile(entry.FullPath()))
            inputs_.insert(*identity);
}

const std::string& OutputPlan::FolderToMake() const {
    return settings_.OutDir;
}

std::optional<OutputDecision> OutputPlan::Decide(const std::string& in) const {
    std::string out = in;
    if (!settings_.OutDirIsInDir) {
        const std::string& folder = settings_.OutDir;
        // Making the folder is tried once, and the second IsDirectory check catches a failure of
        // ForceDirectories; the caller then names the folder through FolderToMake.
        if (!morvek::IsDirectory(folder))
            morvek::ForceDirectories(folder);
        if (!morvek::IsDirectory(folder))
            return std::nullopt;
        out = morvek::CleanDir(folder) + "/" + morvek::ExtractFileName(in);
    }
    out = ReplaceExtension(out, GetExt(settings_.Encoder, true));
    // Inputs of the batch and outputs it has made are kept like the file's own input.
    const auto outIdentity = morvek::platform::IdentifyFile(out);
    const bool kept = (outIdentity && inputs_.count(*outIdentity) > 0) || outputs_.Holds(out);
    return ApplyOutputExistsPolicy(
        in, out, settings_.OutputExists, kept,
        [this](const std::string& path) { return outputs_.Taken(path); });
}

} // namespace rendomat
