#pragma once
// The launcher's application registry, tolvix.ini: one section per converter naming its folder
// and executable, plus the window position under MAIN. Everything here is free of the window
// toolkit so that the window only shows what these functions decide.

#include "tolvix/AppTable.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvix {

inline constexpr const char* kSuiteName = "Morvek Tolvix Suite";
inline constexpr const char* kProductPageUrl = "https://www.morvek.example/tolvix/";
inline constexpr const char* kHomePageUrl = "https://www.morvek.example/";
inline constexpr const char* kHomePageCaption = "www.morvek.example";
// The section of the suite's own converter: a registry without it is broken.
inline constexpr const char* kConverterSection = "Rendomat";
// The converter's start-up option that chooses its output page.
inline constexpr const char* kOutputPageOption = "--output-format";
// The hint of a button whose program this installation does not have.
inline constexpr const char* kNotInstalledHint = "This program is not part of this installation";

// The configuration file beside the launcher's executable.
std::string ConfigFilePath(const std::string& exeDir);

// Where the window position is kept: the configuration file itself when the launcher's folder
// is writable, else a tolvix.ini of its own in the user's settings folder (an installed
// launcher cannot write beside itself).
std::string PositionFilePath(const std::string& exeDir);

enum class RunVerdict {
    Start,             // start `executable` in `workingDir`
    MissingConfig,     // message M1
    MissingSection,    // message M2
    MissingExecutable, // message M3
};

struct RunPlan {
    RunVerdict verdict = RunVerdict::MissingConfig;
    std::string executable;             // full path
    std::vector<std::string> arguments; // after the executable
    std::string workingDir;             // the section's Dir, resolved like the executable
};

// Starting the program of `section`. A relative Dir resolves against the folder of the
// configuration file, the launcher's own, so that a copied or moved suite folder starts its own
// programs whatever the working folder.
RunPlan PlanRunApp(const std::string& configPath, const std::string& section);

// What pressing the button of `app` does: its own section's program when the registry has one,
// else, for a job the converter does, the converter with the button's output page; else the
// verdict of the missing section.
RunPlan PlanAppButton(const std::string& configPath, const AppSpec& app);

// False for a button whose program this installation does not have: the registry is whole (it
// has the converter's section) but names no program of the button's, and the converter does
// not do its job. A missing or broken registry offers every button, which then says so.
bool IsAppOffered(const std::string& configPath, const AppSpec& app);

// The message for a verdict other than Start.
std::string RunAppMessage(RunVerdict verdict, const std::string& configPath);

// One line of the about list: Name padded to 40, two spaces, Version padded to 6, two spaces,
// Date. Longer names and versions are kept whole and shift the columns.
std::string AboutLine(const std::string& name, const std::string& version, const std::string& date);

// The about list for the sections of `order` that the file has, in that order; empty when the
// file does not exist.
std::vector<std::string> AboutLines(const std::string& configPath,
                                    const std::vector<std::string>& order);

struct WindowPos {
    int left = 0;
    int top = 0;
};

// A stored coordinate past the screen's extent centres the window on that axis; anything else,
// negative or reaching past the far edge, is taken as it is.
int PlaceOnScreen(int stored, int screenExtent, int windowExtent);

// The stored window position, or nothing when the file or its MAIN section is missing (the
// window then stays where it is). A missing key keeps the current coordinate.
std::optional<WindowPos> LoadWindowPos(const std::string& configPath, WindowPos current,
                                       int screenWidth, int screenHeight, int windowWidth,
                                       int windowHeight);

// Stores the position under MAIN when the file exists; a missing file is not created unless
// `createMissing` (the user's own file, made with its folder on demand). False when nothing was
// written.
bool SaveWindowPos(const std::string& configPath, WindowPos pos, bool createMissing = false);

// Left edge of the question label in the title bar.
int CenterLabelWhatLeft(int windowWidth, int labelWidth, int titleLeft, int titleWidth,
                        int minimizeButtonLeft);

} // namespace tolvix
