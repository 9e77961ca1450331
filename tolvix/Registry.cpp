/*
 * Reads and writes the INI registry through IniFile and turns it into plans, lines and positions
 * that the window acts on. Each call opens the file afresh, and each first checks that the file
 * exists, giving a fixed verdict, an empty list, nullopt or false when it does not. PlanAppButton
 * and IsAppOffered share one rule: a button whose AppSpec has a converterPage falls back to the
 * converter's section with an output-page option when its own section is missing.
 */
#include "tolvix/Registry.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "platform/Ini.h"
#include "platform/SettingsFolder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace tolvix {

namespace {

constexpr const char* kMain = "MAIN";
// A missing Dir or Exe key reads as this placeholder, which then goes into the paths like any
// other value.
constexpr const char* kMissing = "xx";

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The path made absolute against `base` and cleared of "." and ".." steps.
std::string FullPath(const std::string& path, const std::string& base) {
    // An absolute path replaces base entirely. Example: base "/s" with Dir "." gives "/s/." and
    // then "/s/" after normalising; that has no filename, so parent_path yields "/s". A bare root
    // has no relative path and is left alone.
    fs::path full = (fs::path(base) / path).lexically_normal();
    // "Dir=." names the launcher's folder itself, without a trailing separator.
    if (!full.has_filename() && full.has_relative_path()) {
        full = full.parent_path();
    }
    return full.string();
}

// The launcher's folder: that of its configuration file (ConfigFilePath of the executable's).
std::string LauncherFolder(const std::string& configPath) {
    // For a bare file name this is empty, and relative Dir values then resolve against the
    // process's working folder.
    return fs::path(configPath).parent_path().string();
}

std::string Tail() {
    return std::string("Please restore original INI file or download the latest version of ") +
           kSuiteName + " from " + kProductPageUrl;
}

} // namespace

std::string ConfigFilePath(const std::string& exeDir) {
    return exeDir + "/tolvix.ini";
}

std::string PositionFilePath(const std::string& exeDir) {
    const std::string userDir = morvek::platform::SettingsFolderFor(exeDir);
    // An empty settings folder means the position stays in the configuration file itself.
    return userDir.empty() ? ConfigFilePath(exeDir) : ConfigFilePath(userDir);
}

RunPlan PlanRunApp(const std::string& configPath, const std::string& section) {
    RunPlan plan;
    // Checks run in order: file, section, then the executable itself; the first failure decides
    // the verdict.
    if (!FileExists(configPath)) {
        plan.verdict = RunVerdict::MissingConfig;
        return plan;
    }
    const morvek::platform::IniFile ini(configPath);
    if (!ini.SectionExists(section)) {
        plan.verdict = RunVerdict::MissingSection;
        return plan;
    }
    const std::string dir = ini.ReadString(section, "Dir", kMissing);
    const std::string exe = ini.ReadString(section, "Exe", kMissing);
    const std::string launcherDir = LauncherFolder(configPath);
    // Example: Dir "bin" and Exe "a" under "/s/tolvix.ini" give executable "/s/bin/a" and working
    // folder "/s/bin".
    plan.executable = FullPath(dir + "/" + exe, launcherDir);
    plan.workingDir = FullPath(dir, launcherDir);
    plan.verdict = FileExists(plan.executable) ? RunVerdict::Start : RunVerdict::MissingExecutable;
    return plan;
}

RunPlan PlanAppButton(const std::string& configPath, const AppSpec& app) {
    // The file is opened only when it exists; otherwise PlanRunApp reports MissingConfig. If the
    // converter's own section is missing, the fallback yields MissingSection.
    if (app.converterPage != nullptr && FileExists(configPath) &&
        !morvek::platform::IniFile(configPath).SectionExists(app.section)) {
        RunPlan plan = PlanRunApp(configPath, kConverterSection);
        plan.arguments = {kOutputPageOption, app.converterPage};
        return plan;
    }
    return PlanRunApp(configPath, app.section);
}

bool IsAppOffered(const std::string& configPath, const AppSpec& app) {
    if (app.converterPage != nullptr || !FileExists(configPath)) {
        return true;
    }
    const morvek::platform::IniFile ini(configPath);
    // A registry without the converter's section counts as broken, so the button stays enabled and
    // its press reports the problem.
    return ini.SectionExists(app.section) || !ini.SectionExists(kConverterSection);
}

std::string RunAppMessage(RunVerdict verdict, const std::string& configPath) {
    switch (verdict) {
    case RunVerdict::MissingConfig:
        return "Configuration file \"" + configPath + "\" does not exists!\n\n" + Tail();
    case RunVerdict::MissingSection:
        return "Invalid configuration file \"" + configPath + "\"!\n\n" + Tail();
    case RunVerdict::MissingExecutable:
        return std::string("Could not find executable file!\n\nPlease restore original EXE file "
                           "or download the latest version of Morvek Tolvix Suite from ") +
               kProductPageUrl;
    case RunVerdict::Start:
        break;
    }
    return {};
}

std::string AboutLine(const std::string& name, const std::string& version,
                      const std::string& date) {
    // Example: the version starts at column 42 and the date at column 50 unless the name or
    // version is longer than its width.
    return morvek::PadRight(name, 40, ' ') + "  " + morvek::PadRight(version, 6, ' ') + "  " + date;
}

std::vector<std::string> AboutLines(const std::string& configPath,
                                    const std::vector<std::string>& order) {
    std::vector<std::string> lines;
    if (!FileExists(configPath)) {
        return lines;
    }
    const morvek::platform::IniFile ini(configPath);
    for (const std::string& section : order) {
        if (ini.SectionExists(section)) {
            lines.push_back(AboutLine(ini.ReadString(section, "Name", ""),
                                      ini.ReadString(section, "Version", ""),
                                      ini.ReadString(section, "Date", "")));
        }
    }
    return lines;
}

int PlaceOnScreen(int stored, int screenExtent, int windowExtent) {
    if (stored > screenExtent) {
        // Example: a stored Left of 2000 on a 1920-wide screen with an 800-wide window gives 960 -
        // 400 = 560; a stored 1900 is kept.
        return screenExtent / 2 - windowExtent / 2;
    }
    return stored;
}

std::optional<WindowPos> LoadWindowPos(const std::string& configPath, WindowPos current,
                                       int screenWidth, int screenHeight, int windowWidth,
                                       int windowHeight) {
    if (!FileExists(configPath)) {
        return std::nullopt;
    }
    const morvek::platform::IniFile ini(configPath);
    if (!ini.SectionExists(kMain)) {
        return std::nullopt;
    }
    WindowPos pos;
    pos.left =
        PlaceOnScreen(ini.ReadInteger(kMain, "Left", current.left), screenWidth, windowWidth);
    pos.top = PlaceOnScreen(ini.ReadInteger(kMain, "Top", current.top), screenHeight, windowHeight);
    return pos;
}

bool SaveWindowPos(const std::string& configPath, WindowPos pos, bool createMissing) {
    if (!FileExists(configPath)) {
        // ForceDirectories creates the folder chain for a new user file; if it fails, nothing is
        // written.
        if (!createMissing || !morvek::ForceDirectories(morvek::ExtractFileDir(configPath))) {
            return false;
        }
    }
    morvek::platform::IniFile ini(configPath);
    ini.WriteInteger(kMain, "Left", pos.left);
    ini.WriteInteger(kMain, "Top", pos.top);
    // Saving decides the result, so false also covers a write that failed.
    return ini.Save();
}

int CenterLabelWhatLeft(int windowWidth, int labelWidth, int titleLeft, int titleWidth,
                        int minimizeButtonLeft) {
    // Each division truncates separately. Example: window 800, label 300, title at 15 with width
    // 200, button at 729: (400 - 150) + 107 - 71 = 286.
    return (windowWidth / 2 - labelWidth / 2) + ((titleLeft + titleWidth) / 2) -
           (windowWidth - minimizeButtonLeft);
}

} // namespace tolvix
