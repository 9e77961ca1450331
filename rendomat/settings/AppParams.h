#pragma once
// The converter's folders and file paths, its colours, and the few operations on them:
// which encoder to run, where two-pass log files go, and the text shown when no encoder is
// found. Every path is a full path without a trailing "/".

#include "platform/Clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rendomat {

// A colour as the settings and windows store it: 0x00BBGGRR.
using TColor = std::uint32_t;

struct TRgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const TRgb&) const = default;
};

constexpr TRgb ColorToRgb(TColor color) {
    return {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}
constexpr TColor RgbToColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) |
           (static_cast<TColor>(blue) << 16);
}

inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clRed = 0x0000FF;

inline constexpr const char* ProductName = "Morvek Rendomat";
inline constexpr const char* ProductVersion = "1.6";
// Caption of the main window and title of the application.
inline constexpr const char* MainWindowCaption = "Morvek Rendomat 1.6";
// The archive the program is distributed in, named when the encoder is missing.
inline constexpr const char* DistributionArchiveName = "Morvek_Rendomat_Converter.zip";
// File name of the desktop shortcut (a desktop entry).
inline constexpr const char* DesktopShortcutName = "Morvek Rendomat.desktop";
// Lowest bitrate (kbit/s) the automatic audio bitrate picks.
inline constexpr int AutoAudioBitrateMinimum = 80;

inline constexpr const char* SettingsFileName = "rendomat.ini";
inline constexpr const char* LastSessionProfileName = "__Last.ini";
// Encoder and MediaInfo library below the tools folder.
inline constexpr const char* FFmpegRelativePath = "FFmpeg/ffmpeg";
inline constexpr const char* MediaInfoRelativePath = "MediaInfo/libmediainfo.so.0";
// The encoder's name looked up in the search path when no bundled one exists.
inline constexpr const char* FFmpegProgramName = "ffmpeg";

struct TAppParams {
    std::string LanguageIni;        // language file name (no folder); empty: built-in English
    std::string FFmpegExe;          // encoder as configured; may be relative or missing
    std::string MediaInfoDll;       // MediaInfo library
    std::string ToolsDir;           // program folder + "/tools"
    std::string LangDir;            // program folder + "/lang": the shipped language files
    std::string DataDir;            // program folder + "/data"
    std::string AppDir;             // the program folder
    std::string UserDir;            // empty, or the user's folder when the program folder is not
                                    // writable: settings and profiles live there instead
    std::string UserLangDir;        // user's folder + "/lang"; empty with no user's folder
    std::string IniFile;            // settings folder + "/rendomat.ini"
    std::string FourccTagsFile;     // data folder + "/fourcc_video_tags.txt"
    std::string AudioBitratesFile;  // data folder + "/audio_bitrates.txt"
    std::string ResolutionsFile;    // data folder + "/resolutions.txt"
    std::string ProfilesDir;        // settings folder + "/profiles": where profiles are saved
    std::string ShippedProfilesDir; // program folder + "/profiles" when that differs; else empty
    std::string LastSessionProfile; // profiles folder + "/__Last.ini"
    std::string TwoPassTempDir;     // set by every batch run
    TColor ProgressColour = 0;      // one-pass runs and second passes
    TColor FirstPassColour = 0;
    TColor StatusOkColour = 0;
    TColor StatusErrorColour = 0;
    bool UseInternalAACEncoder = false;
};

// Fills the record for the folder of the running executable.
void InitAppParams(TAppParams& params);
// Fills the record for the given program folder (cleaned first: "/" stands for the root). The
// settings folder is the program folder, or the user's folder when the program folder is not
// writable (an installed program).
void InitAppParams(TAppParams& params, const std::string& programDir);

// The folders language files are read from, the user's first: a user's file shadows a shipped
// one of the same name.
std::vector<std::string> LanguageFolders(const TAppParams& params);

// Full path of the encoder to run, or empty when there is none: FFmpegExe expanded against the
// current folder, else ToolsDir + "/FFmpeg/ffmpeg", else "ffmpeg" from the search path.
std::string GetFFmpegPath(const TAppParams& params);

// A folder path below the temporary folder that does not exist yet, named after the local
// time: <temp>/Morvek_Rendomat_2013-04-03@09_05_07.042. Nothing is created.
std::string MakeTempName();
std::string MakeTempName(const std::string& tempDir, const morvek::platform::LocalDateTime& now);

// The text shown when no encoder is found: `templ` is the strings table's text under MAIN
// FFmpegNotExists, filled with the archive and product names.
std::string FFmpegNotFoundText(const std::string& templ);

// Creates the profiles folder when it is missing (one level; in the user's folder with its
// parents); a failure is ignored.
void EnsureProfilesDir(const TAppParams& params);

} // namespace rendomat
