#include "rendomat/cli/CliSession.h"

#include "common/RB_FileSystem.h"
#include "platform/Files.h"
#include "platform/Ini.h"
#include "rendomat/core/EncoderSettingsLists.h"
#include "rendomat/media/Procs.h"
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/InputFileTypes.h"
#include "rendomat/persistence/ProgramSettings.h"

#include <fstream>
#include <optional>

namespace rendomat::cli {
namespace {

constexpr std::int64_t kSettingsFileLimit = morvek::platform::kIniFileLimitBytes;
constexpr std::int64_t kNoLimit = -1;

// An explicitly named file must exist and be readable; the converter's own readers ignore a
// missing file silently, which would hide a typing error on a command line. Only a regular
// file is taken: opening a named pipe would wait for a writer, perhaps forever.
std::string ReadableFile(const std::string& path, const std::string& what,
                         std::int64_t limit = kSettingsFileLimit) {
    const std::string full = morvek::ExpandFileName(path);
    const std::optional<std::int64_t> size = morvek::platform::RegularFileSize(full);
    if (!size || !std::ifstream(full, std::ios::binary).is_open())
        throw CliUsageError("cannot read the " + what + " \"" + path + "\"");
    if (limit != kNoLimit && *size > limit)
        throw CliUsageError("the " + what + " \"" + path + "\" is larger than " +
                            std::to_string(limit / (1024 * 1024)) + " MiB");
    return full;
}

// --language: a path, or the name of a file in a language folder.
std::string LanguageFilePath(const std::string& name, const std::vector<std::string>& langDirs) {
    const std::string inLangDir = LangFilePath(langDirs, name);
    if (name.find('/') == std::string::npos && morvek::FileExists(inLangDir))
        return ReadableFile(inLangDir, "language file");
    return ReadableFile(name, "language file");
}

// --profile: a path, or the name of a profile in the profiles folder (the user's, then the
// shipped one of an installed program).
std::string ProfilePath(const std::string& name, const TAppParams& params) {
    if (name.find('/') == std::string::npos && !morvek::FileExists(name)) {
        for (const std::string& folder : {params.ProfilesDir, params.ShippedProfilesDir}) {
            const std::string inFolder = folder + "/" + name;
            if (!folder.empty() && morvek::FileExists(inFolder))
                return ReadableFile(inFolder, "profile");
        }
    }
    return ReadableFile(name, "profile");
}

} // namespace

void LoadCliSession(const CliOptions& options, const std::string& programDir, CliSession& s) {
    InitAppParams(s.params, programDir);
    if (options.settings)
        s.params.IniFile = ReadableFile(*options.settings, "settings file");
    std::string profile;
    if (options.profile)
        profile = ProfilePath(*options.profile, s.params);
    std::string language;
    if (options.language)
        language = LanguageFilePath(*options.language, LanguageFolders(s.params));

    // The order of the converter's start: language, encoder defaults, the last session's
    // encoder settings, then the settings file (which may name another language and decides
    // the output format page).
    const bool firstStart = CheckIniFile(s.params.IniFile);
    s.params.LanguageIni =
        InitLang(s.strings, s.langList, LanguageFolders(s.params), s.params.IniFile, firstStart);
    ProgramSettings programSettings;
    EncoderSettings fromIni = DefaultEncoderSettings(s.strings.Main.Auto);
    LoadSettingsFromIni(s.params.IniFile, s.params, programSettings, fromIni, s.strings,
                        ScreenSize{1920, 1080});
    if (options.language) {
        s.strings.SetDefaults();
        s.strings.LoadFromLangFile(language);
    }
    SetProbeMediaInfoLibrary(s.params.MediaInfoDll);

    EncoderSettings& encoder = s.run.Encoder;
    encoder = DefaultEncoderSettings(s.strings.Main.Auto);
    s.run.ResolutionEntries = LoadResolutionEntries(s.params.ResolutionsFile);
    const int resolutionChoices = static_cast<int>(s.run.ResolutionEntries.size()) + 2;
    if (options.profile) {
        LoadProfile(profile, encoder, resolutionChoices);
    } else {
        if (morvek::FileExists(s.params.LastSessionProfile))
            LoadProfile(s.params.LastSessionProfile, encoder, resolutionChoices);
        encoder.MAIN.OutputFormat = fromIni.MAIN.OutputFormat;
    }
    // The window writes its own language's Auto word into a profile; the tool may run in
    // another language, and would then read that word as a typed value it cannot use.
    std::vector<std::string> autoWords = LanguageAutoWords(s.langList);
    if (options.language) {
        TAppStrings named;
        named.LoadFromLangFile(language);
        autoWords.push_back(named.Main.Auto);
    }
    AdoptAutoText(encoder, autoWords, s.strings.Main.Auto);

    // The window choices of the run come from the command line, not from the settings file:
    // a script behaves the same whatever the window last showed.
    s.run.AudioTrackIndex = options.audioTrack;
    s.run.OutDirIsInDir = !options.outDir.has_value();
    // A relative folder is resolved by the batch run, as for the window.
    s.run.OutDir = options.outDir.value_or(std::string());
    s.run.OutputExists = options.ifExists;
    s.run.AfterConversion = AfterConversionIndex::DoNothing;
    // The waits pace a window's display; a terminal shows each file's line as it comes.
    s.run.FileWaitMs = 0;
}

std::vector<std::string> FillInputList(const CliOptions& options, InputFileList& list) {
    std::vector<std::string> refused;
    InputFileListUpdate update(list);
    for (const CliInput& input : options.inputs) {
        if (input.kind == CliInput::Kind::List) {
            const std::string path = ReadableFile(input.path, "list file", kNoLimit);
            try {
                list.LoadFileList(path);
            } catch (const std::runtime_error&) {
                throw CliUsageError("cannot read the list file \"" + input.path + "\"");
            }
        } else if (!list.AddToList(input.path) && !IsSupportedInputFile(input.path)) {
            // A supported name refused for what it is (a named pipe...) is the list's to tell.
            refused.push_back(input.path);
        }
    }
    return refused;
}

} // namespace rendomat::cli
