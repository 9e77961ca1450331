// The list-file reader: any file loads and every row it adds is a proper file name in a folder,
// written back and read again as the same rows (in memory: saving flushes to the disk).

#include "FuzzSupport.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/TextFile.h"

using morvek_fuzz::Require;

namespace {

std::vector<std::string> FullPaths(const rendomat::InputFileList& list) {
    std::vector<std::string> paths;
    for (const auto& entry : list.Entries())
        paths.push_back(entry.FullPath());
    return paths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rendomat::InputFileList list;
    list.LoadFileListText(std::string(morvek_fuzz::Bytes(data, size)));
    for (int i = 0; i < list.Count(); ++i) {
        const rendomat::InputFileEntry& entry = list.Entry(i);
        Require(entry.Number == i + 1, "rows are not numbered in order");
        Require(!entry.Texts.FileName.empty(), "a row without a file name");
        Require(entry.Texts.FileName.find('/') == std::string::npos, "a file name holds a '/'");
        Require(entry.Texts.FileName.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                "a file name holds a line end or NUL");
        Require(!entry.Texts.Directory.empty() && entry.Texts.Directory.front() == '/',
                "a row's folder is not a full path");
    }
    Require(list.GetCheckedCount() == list.Count(), "loaded rows are not all checked");

    // The lines SaveFileList would write, read again; the file itself is never written.
    std::vector<std::string> leftOut;
    rendomat::InputFileList reread;
    reread.LoadFileListText(rendomat::JoinTextLines(list.FileListLines(leftOut)));
    Require(leftOut.empty(), "a loaded row cannot be saved");
    Require(FullPaths(reread) == FullPaths(list), "a saved list reads back differently");
    return 0;
}
