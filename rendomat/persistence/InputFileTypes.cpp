/*
 * Decides which paths may be inputs, by extension and by the kind of file at the path, and builds
 * the file dialogs' patterns from the same extension table.
 */
#include "rendomat/persistence/InputFileTypes.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"

#include <algorithm>

namespace rendomat {
bool IsSupportedInputFile(const std::string& path) {
    // The extension comes with its dot and in any case: "clip.Flv" gives ".FLV", compared as
    // "FLV"; a path without extension gives an empty text, which matches no entry.
    std::string extension = morvek::UpperCase(morvek::ExtractFileExt(path));
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    return std::find(SupportedInputExtensions.begin(), SupportedInputExtensions.end(), extension) !=
           SupportedInputExtensions.end();
}

bool IsInputFileKind(morvek::platform::FileKind kind) {
    using morvek::platform::FileKind;
    return kind == FileKind::Regular || kind == FileKind::BlockDevice || kind == FileKind::Missing;
}

bool IsInputFileKindAt(const std::string& path) {
    return IsInputFileKind(morvek::platform::KindOfFile(path));
}

bool IsListFile(const std::string& path) {
    return morvek::UpperCase(morvek::ExtractFileExt(path)) == ".LST";
}

std::vector<FileDialogFilter> InputFilesDialogFilters(const std::string& flashVideoText,
                                                      const std::string& flashAudioText,
                                                      const std::string& allSupportedText,
                                                      const std::string& allFilesText) {
    std::string all;
    // The all-supported pattern follows the table's order in lower case: "*.webm;*.avi;...".
    for (std::string_view extension : SupportedInputExtensions) {
        if (!all.empty())
            all += ';';
        all += "*." + morvek::LowerCase(extension);
    }
    return {{flashVideoText, "*.flv;*.swf;*.f4v;*.f4p"},
            {flashAudioText, "*.f4a;*.f4b"},
            {allSupportedText, all},
            {allFilesText, "*"}};
}

FileDialogFilter ListFileDialogFilter(const std::string& description) {
    return {description, "*.lst"};
}

std::string JoinDialogFilter(const std::vector<FileDialogFilter>& filters) {
    std::string joined;
    for (const auto& filter : filters) {
        if (!joined.empty())
            joined += '|';
        // Descriptions and patterns alternate: two filters give "A|*.x|B|*.y".
        joined += filter.Description + '|' + filter.Pattern;
    }
    return joined;
}

} // namespace rendomat
