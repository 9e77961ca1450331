#pragma once
// Which files may stand on the input list, and the file dialogs that choose them.

#include "platform/Files.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

// Upper case, without the dot. The order is the order of the open dialog's filter.
inline constexpr std::array<std::string_view, 50> SupportedInputExtensions = {
    "WEBM", "AVI",    "DIVX", "XVID", "MPG",  "MPEG", "MPE",  "WMV", "ASF",  "MP4",
    "M4V",  "MOV",    "QT",   "3GP",  "3GPP", "3G2",  "3GP2", "MKV", "MKA",  "FLV",
    "SWF",  "F4V",    "F4P",  "F4A",  "F4B",  "VOB",  "DAT",  "RM",  "RMVB", "OGM",
    "AMV",  "DVR-MS", "M2TS", "MTS",  "WAV",  "MP3",  "AC3",  "AAC", "MPC",  "MPA",
    "MP2",  "WMA",    "FLAC", "SHN",  "APE",  "OGG",  "M4A",  "WV",  "AMR",  "AIFF"};

// True when the last extension of the path, in upper case, is one of SupportedInputExtensions.
bool IsSupportedInputFile(const std::string& path);

// Whether a file of this kind may stand on the input list: a regular file, a block device, or
// nothing (yet) at the path, which fails as a missing file when it is converted. A named pipe, a
// socket, a character device or a folder is refused: the encoder would wait on it without end
// (the window and the command-line tool both tell the user).
bool IsInputFileKind(morvek::platform::FileKind kind);

// IsInputFileKind of what is at the path (links followed; nothing is opened).
bool IsInputFileKindAt(const std::string& path);

// True for a list file (extension ".lst" in any letter case).
bool IsListFile(const std::string& path);

// One entry of a file dialog's filter: the text shown and the patterns it selects, e.g.
// {"File list (*.LST)", "*.lst"}.
struct FileDialogFilter {
    std::string Description;
    std::string Pattern; // patterns joined by ";"
};

// The four entries of the Add files dialog; the texts come from the current language
// (dlgOpen_Filter1 ... dlgOpen_Filter3, dlgOpen_FilterAll). The one the user chose last is
// preselected (ProgramSettings::AddFilesFilter), at first all supported files.
std::vector<FileDialogFilter> InputFilesDialogFilters(const std::string& flashVideoText,
                                                      const std::string& flashAudioText,
                                                      const std::string& allSupportedText,
                                                      const std::string& allFilesText);

// Indexes into InputFilesDialogFilters.
inline constexpr int AllSupportedFilesFilter = 2;
inline constexpr int InputFilesFilterCount = 4;

// The list-file dialogs' filter (dlgOpenFileList_Filter / dlgSaveFileList_Filter text).
FileDialogFilter ListFileDialogFilter(const std::string& description);

// Description and pattern of every entry joined by "|".
std::string JoinDialogFilter(const std::vector<FileDialogFilter>& filters);

inline constexpr const char* InputFilesDefaultExtension = "webm";
inline constexpr const char* ListFileDefaultExtension = "lst";

} // namespace rendomat
