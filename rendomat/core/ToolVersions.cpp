/*
 * Gathers the version texts for the About window: the encoder's from its own answer, and a
 * MediaInfo number only when the library gives a non-empty info text.
 */
#include "rendomat/core/ToolVersions.h"

#include "rendomat/encoder/EncoderVersion.h"
#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/settings/AppParams.h"

namespace rendomat {

ToolVersions ReadToolVersions(const TAppParams& params) {
    ToolVersions versions;
    versions.Encoder = ReadEncoderVersion(GetFFmpegPath(params));
    const std::string info = MediaInfoLibraryInfoVersion(params.MediaInfoDll);
    if (!info.empty())
        versions.MediaInfo = MediaInfoVersionNumber(info);
    return versions;
}

} // namespace rendomat
