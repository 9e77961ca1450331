#pragma once
// The program settings file (rendomat.ini): window geometry, list layout, output options,
// language and a few path overrides. Read once at start, written once at close.
//
// The main window fills ProgramSettings with its current state before loading (every key read
// takes the current value as its default) and applies the record afterwards; before saving it
// fills the record again from its controls.

#include "rendomat/persistence/InputFileTypes.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"

#include <array>
#include <string>

namespace rendomat {

class TAppStrings;

struct ScreenSize {
    int Width = 0;
    int Height = 0;
};

// Section PROGRESS: the progress window's own state.
struct ProgressWindowSettings {
    bool DontShowEncoderOutput = false;
    int Left = 0;
    int Top = 0;
    int Width = 600;
    int Height = 200;
};

inline constexpr int MainWindowMinWidth = 600;
inline constexpr int MainWindowMinHeight = 400;
inline constexpr int ProgressWindowMinWidth = 600;
inline constexpr int ProgressWindowMinHeight = 200;

struct ProgramSettings {
    // Main window geometry; Left/Top/Width/Height are the normal (not maximized) bounds.
    bool Maximized = false;
    int Left = 0;
    int Top = 0;
    int Width = 800;
    int Height = 660;
    bool BottomPanelVisible = true;
    int OutputExists = 0;    // cbOutputExists: 0 rename, 1 overwrite, 2 skip
    int AfterConversion = 0; // cbAfterConversion: 0 nothing, 1 close program, 2 power off
    bool OutIn = true;       // output beside each input (rbOutDirIsInDir)
    std::string OutDir;      // edOutDir
    std::array<int, 5> ColumnWidths = {42, 260, 285, 65, 90};
    bool GridLines = true;
    // Initial folder of the Add files dialog. Loading replaces it only with a folder that exists.
    std::string LastDir;
    // The Add files dialog's filter the user chose last, an index into InputFilesDialogFilters.
    int AddFilesFilter = AllSupportedFilesFilter;
    ProgressWindowSettings Progress;
};

// The first-start flag that decides whether the language follows the system locale: true
// without a settings file; otherwise MAIN Left read as a boolean with true as default, so it is
// false only when Left is present and 0.
bool CheckIniFile(const std::string& iniFile);

// Reads section MAIN into the records; does nothing when the file does not exist. The language
// named by LanguageIni is loaded into `strings` (English first, so a missing file leaves English).
// The output format goes to `encoder.MAIN.OutputFormat`. `screen` is the size of the screen the
// main window opens on.
void LoadSettingsFromIni(const std::string& iniFile, TAppParams& params, ProgramSettings& settings,
                         EncoderSettings& encoder, TAppStrings& strings, ScreenSize screen);

// Writes sections MAIN and PROGRESS (the file is replaced atomically). Returns false when the
// file cannot be written; the caller at close ignores that.
bool SaveSettingsToIni(const std::string& iniFile, const TAppParams& params,
                       const ProgramSettings& settings, const EncoderSettings& encoder);

// The progress window's keys of section PROGRESS (DontShowEncoderOutput, Width, Height); nothing
// changes when the file does not exist.
void LoadProgressSettings(const std::string& iniFile, ProgressWindowSettings& progress);

} // namespace rendomat
