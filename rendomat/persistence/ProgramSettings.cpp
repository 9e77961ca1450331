/*
 * Reads and writes the program's settings file through IniFile. Loading opens the file once and
 * applies paths, language, output format, window geometry and output/list options in turn. Each
 * key falls back to the value already in the record, and out-of-range values are clamped or
 * ignored. Saving writes both sections in one WriteSettings pass and turns any std::exception into
 * false. LoadProgressSettings reads the PROGRESS section separately for the progress window.
 */
#include "rendomat/persistence/ProgramSettings.h"

#include "common/RB_FileSystem.h"
#include "platform/Ini.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/localization/LangIniList.h"

#include <algorithm>

namespace rendomat {
namespace {

using morvek::platform::IniFile;

constexpr const char* Main = "MAIN";
constexpr const char* Progress = "PROGRESS";
// The name the encoder goes by when the configured path names no file; the lookup of the
// encoder then searches further.
constexpr const char* BareEncoderName = "ffmpeg";

// Reads a choice index; a value outside 0 ... count - 1 keeps the current one.
int ReadChoice(const IniFile& ini, const char* key, int current, int count) {
    int value = ini.ReadInteger(Main, key, current);
    // Example with count 3: a stored 2 is taken, while 3 or -1 leaves `current` unchanged.
    return value >= 0 && value < count ? value : current;
}

void LoadPaths(const IniFile& ini, TAppParams& params) {
    // A missing key stands for the built-in encoder path; a value naming no file falls back to
    // the bare name.
    std::string encoder = ini.ReadString(Main, "ffmpeg", morvek::ExpandFileName(params.FFmpegExe));
    // Only an encoder file that exists is kept; any other value becomes the bare name.
    params.FFmpegExe = morvek::FileExists(encoder) ? encoder : BareEncoderName;
    // The DLL path is taken as stored, only expanded, with no check that the file exists.
    params.MediaInfoDll =
        morvek::ExpandFileName(ini.ReadString(Main, "MediaInfoDll", params.MediaInfoDll));
    std::string tools =
        morvek::CleanDir(morvek::ExpandFileName(ini.ReadString(Main, "ToolsDir", params.ToolsDir)));
    // An override naming no folder leaves the built-in tools folder.
    if (morvek::IsDirectory(tools))
        params.ToolsDir = tools;
}

void LoadLanguage(const IniFile& ini, TAppParams& params, TAppStrings& strings) {
    params.LanguageIni = ini.ReadString(Main, "LanguageIni", params.LanguageIni);
    strings.SetDefaults();
    if (!params.LanguageIni.empty())
        strings.LoadFromLangFile(LangFilePath(LanguageFolders(params), params.LanguageIni));
}

void LoadWindow(const IniFile& ini, ProgramSettings& settings, ScreenSize screen) {
    int left = ini.ReadInteger(Main, "Left", settings.Left);
    // Left may lie off-screen by up to one screen width either way; with a 1920-wide screen, -300
    // is kept and 2500 becomes 0.
    settings.Left = left > screen.Width || left < -screen.Width ? 0 : left;
    int top = ini.ReadInteger(Main, "Top", settings.Top);
    // Top must lie within 0 ... screen height, so a window placed above the screen's top is moved
    // to 0.
    settings.Top = top < 0 || top > screen.Height ? 0 : top;
    // Sizes are only raised to the minimums: a stored width of 500 becomes 600, while a large one
    // stays.
    settings.Width = std::max(ini.ReadInteger(Main, "Width", settings.Width), MainWindowMinWidth);
    settings.Height =
        std::max(ini.ReadInteger(Main, "Height", settings.Height), MainWindowMinHeight);
    settings.Maximized = ini.ReadBool(Main, "Maximized", settings.Maximized);
}

void LoadOutputAndList(const IniFile& ini, ProgramSettings& settings) {
    settings.OutputExists = ReadChoice(ini, "cbOutputExists", settings.OutputExists, 3);
    settings.AfterConversion = ReadChoice(ini, "cbAfterConversion", settings.AfterConversion, 3);
    settings.OutIn = ini.ReadBool(Main, "OutIn", settings.OutIn);
    settings.OutDir = ini.ReadString(Main, "OutDir", settings.OutDir);
    // Keys are numbered from 1, lvColumn1 ... lvColumn5 for the five columns.
    for (size_t i = 0; i < settings.ColumnWidths.size(); ++i) {
        std::string key = "lvColumn" + std::to_string(i + 1);
        settings.ColumnWidths[i] = ini.ReadInteger(Main, key, settings.ColumnWidths[i]);
    }
    settings.GridLines = ini.ReadBool(Main, "GridLines", settings.GridLines);
    std::string lastDir = ini.ReadString(Main, "LastDir", "");
    // A remembered folder that no longer exists leaves the current LastDir.
    if (morvek::IsDirectory(lastDir))
        settings.LastDir = lastDir;
    // Unlike the keys around it, a missing BottomPanelVisible means true, whatever the record
    // held.
    settings.BottomPanelVisible = ini.ReadBool(Main, "BottomPanelVisible", true);
    settings.AddFilesFilter =
        ReadChoice(ini, "dlgOpenFilter", settings.AddFilesFilter, InputFilesFilterCount);
}

bool WriteSettings(const std::string& iniFile, const TAppParams& params,
                   const ProgramSettings& settings, const EncoderSettings& encoder) {
    IniFile ini(iniFile);
    ini.WriteString(Main, "LanguageIni", params.LanguageIni);
    ini.WriteBool(Main, "Maximized", settings.Maximized);
    if (!settings.Maximized) {
        ini.WriteInteger(Main, "Left", settings.Left);
        ini.WriteInteger(Main, "Top", settings.Top);
        ini.WriteInteger(Main, "Width", settings.Width);
        ini.WriteInteger(Main, "Height", settings.Height);
    }
    ini.WriteBool(Main, "BottomPanelVisible", settings.BottomPanelVisible);
    ini.WriteInteger(Main, "cbOutputExists", settings.OutputExists);
    ini.WriteInteger(Main, "cbAfterConversion", settings.AfterConversion);
    ini.WriteBool(Main, "OutIn", settings.OutIn);
    ini.WriteString(Main, "OutDir", settings.OutDir);
    for (size_t i = 0; i < settings.ColumnWidths.size(); ++i)
        ini.WriteInteger(Main, "lvColumn" + std::to_string(i + 1), settings.ColumnWidths[i]);
    ini.WriteBool(Main, "GridLines", settings.GridLines);
    // The output format lives in the encoder record but is stored here as text, which
    // LoadSettingsFromIni reads back through ParseOutputFormat.
    ini.WriteString(Main, "OutputFormat", OutputFormatText(encoder.MAIN.OutputFormat));
    ini.WriteString(Main, "LastDir", settings.LastDir);
    ini.WriteInteger(Main, "dlgOpenFilter", settings.AddFilesFilter);
    ini.WriteBool(Main, "UseInternalAACEncoder", params.UseInternalAACEncoder);

    const ProgressWindowSettings& progress = settings.Progress;
    ini.WriteBool(Progress, "DontShowEncoderOutput", progress.DontShowEncoderOutput);
    ini.WriteInteger(Progress, "Left", progress.Left);
    ini.WriteInteger(Progress, "Top", progress.Top);
    ini.WriteInteger(Progress, "Width", progress.Width);
    ini.WriteInteger(Progress, "Height", progress.Height);
    return ini.Save();
}

} // namespace

bool CheckIniFile(const std::string& iniFile) {
    if (!morvek::FileExists(iniFile))
        return true;
    return IniFile(iniFile).ReadBool(Main, "Left", true);
}

void LoadSettingsFromIni(const std::string& iniFile, TAppParams& params, ProgramSettings& settings,
                         EncoderSettings& encoder, TAppStrings& strings, ScreenSize screen) {
    // A missing file leaves every record, `strings` included, untouched.
    if (!morvek::FileExists(iniFile))
        return;
    IniFile ini(iniFile);
    LoadPaths(ini, params);
    LoadLanguage(ini, params, strings);
    // A missing OutputFormat key is read as "AVI" rather than taken from the record.
    encoder.MAIN.OutputFormat = ParseOutputFormat(ini.ReadString(Main, "OutputFormat", "AVI"));
    LoadWindow(ini, settings, screen);
    LoadOutputAndList(ini, settings);
    // As with BottomPanelVisible, a missing key means true.
    params.UseInternalAACEncoder = ini.ReadBool(Main, "UseInternalAACEncoder", true);
}

bool SaveSettingsToIni(const std::string& iniFile, const TAppParams& params,
                       const ProgramSettings& settings, const EncoderSettings& encoder) {
    try {
        return WriteSettings(iniFile, params, settings, encoder);
    } catch (const std::exception&) {
        return false; // the program must close whatever happens here
    }
}

void LoadProgressSettings(const std::string& iniFile, ProgressWindowSettings& progress) {
    if (!morvek::FileExists(iniFile))
        return;
    IniFile ini(iniFile);
    progress.DontShowEncoderOutput =
        ini.ReadBool(Progress, "DontShowEncoderOutput", progress.DontShowEncoderOutput);
    // Left and Top are not read here; sizes are raised to the minimums, so a stored height of 150
    // becomes 200.
    progress.Width =
        std::max(ini.ReadInteger(Progress, "Width", progress.Width), ProgressWindowMinWidth);
    progress.Height =
        std::max(ini.ReadInteger(Progress, "Height", progress.Height), ProgressWindowMinHeight);
}

} // namespace rendomat
