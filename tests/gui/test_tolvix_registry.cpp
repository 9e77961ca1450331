// The launcher's registry rules: what a button press does, the about list, the stored position.

#include "platform/SettingsFolder.h"
#include "support/TestSupport.h"
#include "tolvix/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;
using namespace tolvix;

namespace {

// Creates the parent folders, writes a shell header and adds the owner's read, write and execute
// bits, so the run planner finds a runnable file at that path.
void MakeExecutable(const fs::path& file) {
    fs::create_directories(file.parent_path());
    WriteFile(file, "#!/bin/sh\n");
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

} // namespace

// AboutLine pads the name to 40 columns, adds two spaces, pads the version to 8 columns and
// appends the date unpadded. A longer name is kept whole and pushes the rest right. With all three
// fields empty that gives 40 + 2 + 8 = 50 spaces.
TEST(TolvixRegistry, AboutLineColumns) {
    const std::string name40(40, 'n');
    const std::string name41(41, 'n');
    EXPECT_EQ(AboutLine(name40, "1.6", "03.04.2013"), name40 + "  1.6     03.04.2013");
    EXPECT_EQ(AboutLine(name41, "1.6", "03.04.2013"), name41 + "  1.6     03.04.2013");
    EXPECT_EQ(AboutLine("Morvek Rendomat", "1.6", "d"),
              "Morvek Rendomat" + std::string(25, ' ') + "  1.6     d");
    EXPECT_EQ(AboutLine("a", "1.6.10b", "d"), "a" + std::string(39, ' ') + "  1.6.10b  d");
    EXPECT_EQ(AboutLine("", "", ""), std::string(50, ' '));
}

// A missing file yields no lines. Section names match regardless of case, so [a] answers "A". The
// output follows the requested list rather than the file, so Alpha comes before Gamma. An absent
// section (B) adds nothing, a missing Version or Date leaves its field empty, and a section not
// asked for ([MAIN]) plays no part.
TEST(TolvixRegistry, AboutLinesFollowTheFixedOrderAndSkipAbsentSections) {
    TempDir dir;
    const fs::path ini = dir / "tolvix.ini";
    EXPECT_TRUE(AboutLines(ini.string(), {"A"}).empty());
    WriteFile(ini, "[C]\r\nName=Gamma\r\nVersion=3\r\nDate=x\r\n[a]\r\nName=Alpha\r\n"
                   "[MAIN]\r\nLeft=1\r\n");
    EXPECT_EQ(AboutLines(ini.string(), {"A", "B", "C"}),
              (std::vector<std::string>{AboutLine("Alpha", "", ""), AboutLine("Gamma", "3", "x")}));
}

// PlaceOnScreen keeps a stored value up to the screen's extent, including a negative one and one
// that pushes the window past the edge. Beyond that extent the window is centred as screen / 2 -
// window / 2, each half rounded down on its own. For example, 1023 / 2 - 801 / 2 = 511 - 400 =
// 111.
TEST(TolvixRegistry, StoredCoordinateRules) {
    struct Case {
        int stored, screen, window, expected;
    };
    const std::vector<Case> cases = {
        {1024, 1024, 800, 1024}, // at the screen's extent: kept
        {1025, 1024, 800, 112},  // one past: centred
        {5000, 1023, 801, 111},  // odd sizes: each halved on its own
        {-300, 1024, 800, -300}, // negative: kept
        {900, 1024, 800, 900},   // reaching past the edge: kept
        {601, 600, 1001, -200},  // centring a window larger than the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceOnScreen(c.stored, c.screen, c.window), c.expected) << c.stored;
    }
}

// The arguments after the current position are screen width and height, then window width and
// height. Without the file, or without a MAIN section (matched regardless of case), there is no
// result. A key left out keeps the current coordinate.
TEST(TolvixRegistry, LoadWindowPosNeedsTheMainSection) {
    TempDir dir;
    const std::string ini = (dir / "tolvix.ini").string();
    const WindowPos current{10, 20};
    EXPECT_FALSE(LoadWindowPos(ini, current, 1024, 768, 800, 434));
    WriteFile(ini, "[Rendomat]\r\nDir=x\r\n");
    EXPECT_FALSE(LoadWindowPos(ini, current, 1024, 768, 800, 434));

    WriteFile(ini, "[main]\r\nLeft=1025\r\n");
    const auto onlyLeft = LoadWindowPos(ini, current, 1024, 768, 800, 434);
    ASSERT_TRUE(onlyLeft);
    // Left 1025 exceeds 1024, so it is centred: 1024 / 2 - 800 / 2 = 112. Top is absent and stays
    // at the current 20.
    EXPECT_EQ(onlyLeft->left, 112);
    EXPECT_EQ(onlyLeft->top, 20);

    WriteFile(ini, "[MAIN]\r\nLeft=-5\r\nTop=769\r\n");
    const auto both = LoadWindowPos(ini, current, 1024, 768, 800, 434);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->left, -5);
    // Top 769 is past the 768-pixel screen, so it is centred: 768 / 2 - 434 / 2 = 384 - 217 = 167.
    EXPECT_EQ(both->top, 384 - 217);
}

// Saving fails and creates nothing when the file is missing. Into an existing file it adds the
// position while keeping the comment line and the other section, and the values read back
// unchanged.
TEST(TolvixRegistry, SaveWindowPosWritesOnlyIntoAnExistingFile) {
    TempDir dir;
    const fs::path ini = dir / "tolvix.ini";
    EXPECT_FALSE(SaveWindowPos(ini.string(), {1, 2}));
    EXPECT_FALSE(fs::exists(ini));

    WriteFile(ini, "; suite registry\r\n[Rendomat]\r\nDir=Rendomat\r\nExe=rendomat\r\n");
    ASSERT_TRUE(SaveWindowPos(ini.string(), {-7, 33}));
    const std::string saved = ReadFile(ini);
    EXPECT_NE(saved.find("; suite registry"), std::string::npos);
    EXPECT_NE(saved.find("Exe=rendomat"), std::string::npos);
    const auto back = LoadWindowPos(ini.string(), {0, 0}, 1024, 768, 800, 434);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->left, -7);
    EXPECT_EQ(back->top, 33);
}

// An installed launcher keeps its registry beside itself and its position in the user's folder,
// where the file and its folder are made when the window first closes.
TEST(TolvixRegistry, ReadOnlyLauncherFolderKeepsThePositionInTheUserFolder) {
    TempDir dir;
    const fs::path suite = dir / "suite";
    fs::create_directories(suite);
    // A writable launcher folder without the install marker keeps the position in the registry
    // file itself.
    EXPECT_EQ(PositionFilePath(suite.string()), ConfigFilePath(suite.string()));

    // With write permission taken away, the position moves to XDG_CONFIG_HOME/morvek/tolvix.ini.
    // The third argument of SaveWindowPos lets it create that file and its folder, which do not
    // exist yet.
    chmod(suite.c_str(), 0555);
    {
        const morvek::test::ScopedEnv config("XDG_CONFIG_HOME", (dir / "cfg").string());
        const std::string position = PositionFilePath(suite.string());
        EXPECT_EQ(position, (dir / "cfg" / "morvek" / "tolvix.ini").string());
        EXPECT_TRUE(SaveWindowPos(position, {12, 34}, true));
        const auto back = LoadWindowPos(position, {0, 0}, 1024, 768, 800, 434);
        EXPECT_TRUE(back && back->left == 12 && back->top == 34);
    }
    // Write permission comes back before the check, which shows nothing was written into the
    // launcher's folder.
    chmod(suite.c_str(), 0755);
    EXPECT_FALSE(fs::exists(suite / "tolvix.ini"));
}

TEST(TolvixRegistry, RunAppVerdicts) {
    TempDir dir;
    const fs::path ini = dir / "tolvix.ini";
    // The verdicts go from the outside in: first no registry file, then no section for the name,
    // then no file at Dir/Exe.
    EXPECT_EQ(PlanRunApp(ini.string(), "Rendomat").verdict, RunVerdict::MissingConfig);

    WriteFile(ini, "[Rendomat]\r\nDir=Rendomat\r\nExe=rendomat\r\n[NoKeys]\r\n"
                   "[Folder]\r\nDir=.\r\nExe=Rendomat\r\n");
    EXPECT_EQ(PlanRunApp(ini.string(), "Gifomat").verdict, RunVerdict::MissingSection);
    EXPECT_EQ(PlanRunApp(ini.string(), "Rendomat").verdict, RunVerdict::MissingExecutable);
    const RunPlan noKeys = PlanRunApp(ini.string(), "NoKeys");
    EXPECT_EQ(noKeys.verdict, RunVerdict::MissingExecutable);
    // A section without Dir and Exe falls back to "xx" for both, resolved against the registry's
    // folder.
    EXPECT_EQ(noKeys.executable, (dir / "xx" / "xx").string());

    // This also makes dir/Rendomat a folder, which is where the Folder section's Dir=. and
    // Exe=Rendomat point.
    MakeExecutable(dir / "Rendomat" / "rendomat");
    // Section lookup ignores case, so "rendomat" finds [Rendomat]. The command runs with its own
    // folder as the working folder.
    const RunPlan plan = PlanRunApp(ini.string(), "rendomat");
    EXPECT_EQ(plan.verdict, RunVerdict::Start);
    EXPECT_EQ(plan.executable, (dir / "Rendomat" / "rendomat").string());
    EXPECT_EQ(plan.workingDir, (dir / "Rendomat").string());
    // A folder is not an executable.
    EXPECT_EQ(PlanRunApp(ini.string(), "Folder").verdict, RunVerdict::MissingExecutable);
}

// Relative folders resolve against the launcher's folder (that of the configuration file),
// whatever the working folder; absolute ones are taken as they are.
TEST(TolvixRegistry, RunAppResolvesDirAgainstTheLaunchersFolder) {
    TempDir config;
    TempDir sibling;
    TempDir absolute;
    const fs::path ini = config / "tolvix.ini";
    MakeExecutable(sibling / "conv" / "rendomat");
    MakeExecutable(config / "conv" / "other");
    MakeExecutable(absolute / "abs");
    // Rel climbs out of the registry's folder and back into the sibling through a "." step, and
    // the planner returns the normalised path. The Abs folder is written in quotes, which the
    // planner strips.
    WriteFile(ini, "[Rel]\r\nDir=../" + sibling.path().filename().string() +
                       "/./conv\r\nExe=rendomat\r\n[Other]\r\nDir=conv\r\nExe=other\r\n"
                       "[Abs]\r\nDir=\"" +
                       absolute.str() + "\"\r\nExe=abs\r\n");
    // With the working folder set to the sibling, Other's Dir=conv would point at sibling/conv,
    // which holds no "other". Its successful start shows that the registry's folder is the base.
    const morvek::test::ScopedCwd elsewhere(sibling.path());
    const RunPlan rel = PlanRunApp(ini.string(), "Rel");
    EXPECT_EQ(rel.verdict, RunVerdict::Start);
    EXPECT_EQ(rel.executable, (sibling / "conv" / "rendomat").string());
    EXPECT_EQ(rel.workingDir, (sibling / "conv").string());
    const RunPlan other = PlanRunApp(ini.string(), "Other");
    EXPECT_EQ(other.verdict, RunVerdict::Start);
    EXPECT_EQ(other.executable, (config / "conv" / "other").string());
    const RunPlan abs = PlanRunApp(ini.string(), "Abs");
    EXPECT_EQ(abs.verdict, RunVerdict::Start);
    EXPECT_EQ(abs.workingDir, absolute.str());
}

// The build folder is a program folder of its own: its launcher starts the converter beside it,
// and a copy of the folder starts its own converter, not the build's.
TEST(TolvixRegistry, BuildFolderRegistersTheConverterBesideTheLauncher) {
    // The build folder's own registry has a Rendomat section whose executable, rendomat, lies
    // beside it.
    const RunPlan plan = PlanRunApp(ConfigFilePath(MORVEK_PROGRAM_DIR), "Rendomat");
    EXPECT_EQ(plan.verdict, RunVerdict::Start);
    EXPECT_EQ(plan.executable, std::string(MORVEK_PROGRAM_DIR) + "/rendomat");
    EXPECT_EQ(plan.workingDir, MORVEK_PROGRAM_DIR);

    TempDir copy;
    // A copied registry resolves against its new folder, so the plan names the copy's own
    // executable.
    fs::copy_file(ConfigFilePath(MORVEK_PROGRAM_DIR), copy / "tolvix.ini");
    MakeExecutable(copy / "rendomat");
    const RunPlan copied = PlanRunApp((copy / "tolvix.ini").string(), "Rendomat");
    EXPECT_EQ(copied.verdict, RunVerdict::Start);
    EXPECT_EQ(copied.executable, (copy / "rendomat").string());
    EXPECT_EQ(copied.workingDir, copy.str());
}

// An installed launcher's folder is known by the install's marker, not by write permission:
// the superuser, who may write there, keeps the position in the user's folder too.
TEST(TolvixRegistry, InstalledLauncherKeepsThePositionInTheUserFolder) {
    TempDir dir;
    const fs::path suite = dir / "suite";
    fs::create_directories(suite);
    // An empty marker file is enough. The folder stays writable, yet the position goes to the
    // user's configuration folder.
    WriteFile(suite / morvek::platform::InstalledMarkerName, "");
    const morvek::test::ScopedEnv config("XDG_CONFIG_HOME", (dir / "cfg").string());
    EXPECT_EQ(PositionFilePath(suite.string()), (dir / "cfg" / "morvek" / "tolvix.ini").string());
}

TEST(TolvixRegistry, Messages) {
    // These pin the exact texts. The first two verdicts quote the path, and the third names no
    // path and asks for the EXE rather than the INI file.
    const std::string tail = "Please restore original INI file or download the latest version of "
                             "Morvek Tolvix Suite from " +
                             std::string(kProductPageUrl);
    EXPECT_EQ(RunAppMessage(RunVerdict::MissingConfig, "/s/tolvix.ini"),
              "Configuration file \"/s/tolvix.ini\" does not exists!\n\n" + tail);
    EXPECT_EQ(RunAppMessage(RunVerdict::MissingSection, "/s/tolvix.ini"),
              "Invalid configuration file \"/s/tolvix.ini\"!\n\n" + tail);
    EXPECT_EQ(RunAppMessage(RunVerdict::MissingExecutable, "/s/tolvix.ini"),
              "Could not find executable file!\n\nPlease restore original EXE file or download "
              "the latest version of Morvek Tolvix Suite from " +
                  std::string(kProductPageUrl));
}

TEST(TolvixRegistry, CenterLabelWhat) {
    // Window 800, label 300, title at 15 and 250 wide, minimise button at 729.
    EXPECT_EQ(CenterLabelWhatLeft(800, 300, 15, 250, 729), 250 + 132 - 71);
    // Widening the window and the label by one and moving the minimise button one to the right
    // leaves the result unchanged.
    EXPECT_EQ(CenterLabelWhatLeft(801, 301, 15, 250, 730), 250 + 132 - 71);
}
