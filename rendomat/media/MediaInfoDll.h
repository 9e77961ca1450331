#pragma once
// Completing a probe through the MediaInfo library, loaded at run time and bound by name
// through its C interface with wide-character texts.

#include "rendomat/media/ProbeResult.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rendomat {

// Stream kinds as the library numbers them.
enum class MediaInfoStreamKind : int {
    General = 0,
    Video = 1,
    Audio = 2,
    Text = 3,
    Other = 4,
    Image = 5,
    Menu = 6,
};
inline constexpr int kMediaInfoStreamKinds = 7;

// The library's file name below the tools folder, and the name the system's dynamic loader
// knows it by.
inline constexpr std::string_view kMediaInfoLibraryFileName = "libmediainfo.so.0";
inline constexpr std::string_view kSystemMediaInfoLibrary = "libmediainfo.so.0";

// What the completion asks about one opened file. Texts are UTF-8; unknown parameters give
// an empty text.
class MediaInfoSource {
public:
    virtual ~MediaInfoSource() = default;
    virtual std::size_t Count(MediaInfoStreamKind kind) = 0;
    virtual std::string Get(MediaInfoStreamKind kind, std::size_t streamNumber,
                            std::string_view parameter) = 0;
};

// Loads the library from `path` unless one is loaded already (the first library that loads
// with the functions the completion needs stays loaded for the whole run; later calls reuse
// it, whatever path they name). True when those functions are at hand.
bool LoadMediaInfoLibrary(const std::string& path);

bool IsMediaInfoLibraryLoaded();

// Which library a configured path stands for: the path itself when a file is there, else the
// system's library through the dynamic loader. An empty path stands for none (empty result);
// a bare name is left to the loader.
std::string ResolveMediaInfoLibrary(const std::string& configuredPath);

// Overwrites fields of `probe` with what the library tells about `inputPath`. Does nothing
// when the library cannot be loaded; when it cannot open the file, only sets MediaInfoUnread.
// A name the library cannot take (not UTF-8) is given to it as a private link of a UTF-8 name.
void FillFromMediaInfo(const std::string& inputPath, const std::string& libraryPath,
                       ProbeResult& probe);

// The conversions of FillFromMediaInfo over any source of parameter values.
void FillFromMediaInfoSource(MediaInfoSource& source, ProbeResult& probe);

// The library's version as it reports it (its "Info_Version" option, "MediaInfoLib - v23.04"),
// for the library that FillFromMediaInfo would use. Empty when there is no such library.
std::string MediaInfoLibraryInfoVersion(const std::string& libraryPath);
// The version number of such a text ("23.04"); a text of another form is taken whole, trimmed.
std::string MediaInfoVersionNumber(std::string_view infoVersion);

} // namespace rendomat
