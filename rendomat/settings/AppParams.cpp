/*
 * Sets up the program's paths and defaults, all derived from the program folder and from a
 * per-user settings folder when the platform gives one. The other functions read the filled
 * TAppParams to find the encoder, the language folders and the profiles folder, and to build temp
 * names and messages.
 */
#include "rendomat/settings/AppParams.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "platform/Paths.h"
#include "platform/SettingsFolder.h"

namespace rendomat {

using morvek::CleanDir;
using morvek::JoinPath;

void InitAppParams(TAppParams& params) {
    InitAppParams(params, morvek::GetExeDir());
}

void InitAppParams(TAppParams& params, const std::string& programDir) {
    const std::string app = CleanDir(programDir);
    // Starting from a fresh record means every field not set below keeps its declared default.
    params = TAppParams{};
    params.ToolsDir = JoinPath(app, "tools");
    params.LangDir = JoinPath(app, "lang");
    params.DataDir = JoinPath(app, "data");
    params.FFmpegExe = JoinPath(params.ToolsDir, FFmpegRelativePath);
    params.MediaInfoDll = JoinPath(params.ToolsDir, MediaInfoRelativePath);
    params.AppDir = app;
    params.LanguageIni.clear();
    params.UserDir = morvek::platform::SettingsFolderFor(app);
    // Without a user folder, the settings file and profiles sit in the program folder, and neither
    // a user language folder nor a shipped profiles folder is set. With a user folder, the
    // program's own profiles folder joins the catalogue.
    const std::string settingsDir = params.UserDir.empty() ? app : params.UserDir;
    if (!params.UserDir.empty()) {
        params.UserLangDir = JoinPath(params.UserDir, "lang");
        params.ShippedProfilesDir = JoinPath(app, "profiles");
    }
    params.IniFile = JoinPath(settingsDir, SettingsFileName);
    params.FourccTagsFile = JoinPath(params.DataDir, "fourcc_video_tags.txt");
    params.AudioBitratesFile = JoinPath(params.DataDir, "audio_bitrates.txt");
    params.ResolutionsFile = JoinPath(params.DataDir, "resolutions.txt");
    params.ProfilesDir = JoinPath(settingsDir, "profiles");
    params.LastSessionProfile = JoinPath(params.ProfilesDir, LastSessionProfileName);
    params.ProgressColour = 6831917;
    params.FirstPassColour = clBlue;
    params.StatusOkColour = clBlue;
    params.StatusErrorColour = clRed;
    params.UseInternalAACEncoder = true;
}

std::vector<std::string> LanguageFolders(const TAppParams& params) {
    if (params.UserLangDir.empty())
        return {params.LangDir};
    return {params.UserLangDir, params.LangDir};
}

std::string GetFFmpegPath(const TAppParams& params) {
    // Tries three places in turn: the configured path (expanded), the default place under
    // ToolsDir, then the program name on the system search path.
    std::string candidate = morvek::ExpandFileName(params.FFmpegExe);
    if (!candidate.empty() && morvek::FileExists(candidate))
        return candidate;
    candidate = JoinPath(params.ToolsDir, FFmpegRelativePath);
    if (morvek::FileExists(candidate))
        return candidate;
    return morvek::platform::FindInSearchPath(FFmpegProgramName);
}

std::string MakeTempName() {
    return MakeTempName(morvek::GetTempDir(), morvek::platform::LocalNow());
}

std::string MakeTempName(const std::string& tempDir, const morvek::platform::LocalDateTime& now) {
    using morvek::PadLeft;
    auto two = [](int value) { return PadLeft(std::to_string(value), 2, '0'); };
    // Fields are zero-padded to two digits, milliseconds to three; month 3 and millisecond 7
    // appear as 03 and 007.
    std::string stamp = std::to_string(now.year) + "-" + two(now.month) + "-" + two(now.day) + "@" +
                        two(now.hour) + "_" + two(now.minute) + "_" + two(now.second) + "." +
                        PadLeft(std::to_string(now.millisecond), 3, '0');
    return JoinPath(CleanDir(tempDir), "Morvek_Rendomat_" + stamp);
}

std::string FFmpegNotFoundText(const std::string& templ) {
    return morvek::FmtMsg(templ, DistributionArchiveName, ProductName);
}

void EnsureProfilesDir(const TAppParams& params) {
    if (morvek::IsDirectory(params.ProfilesDir))
        return;
    // A single CreateDir serves the program-folder case; under a user folder, ForceDirectories
    // also creates any missing parent folders.
    if (params.UserDir.empty())
        morvek::CreateDir(params.ProfilesDir);
    else
        morvek::ForceDirectories(params.ProfilesDir);
}

} // namespace rendomat
