/*
 * Checks the path and locale helpers against a controlled environment: desktop folders parsed from
 * user-dirs text or read from XDG_CONFIG_HOME, the locale taken from LC_ALL, LC_MESSAGES and LANG,
 * and the current and executable paths compared with std::filesystem.
 */
#include "platform/Environment.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace morvek::platform;
using morvek::test::ScopedEnv;
using morvek::test::TempDir;
using morvek::test::WriteFile;

namespace {

// $HOME is replaced by the home passed in, a trailing slash is dropped ("/data/desk/" gives
// "/data/desk"), and leading spaces and CRLF are tolerated; a relative value, only other keys, or
// empty text give no folder.
TEST(Desktop, UserDirsFile) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n", "/home/u/Pulpit"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/D\"\nXDG_DESKTOP_DIR=\"/data/desk/\"\n", "/data/desk"},
        {"  XDG_DESKTOP_DIR=\"$HOME/My Desktop\"\r\n", "/home/u/My Desktop"},
        {"XDG_DESKTOP_DIR=\"relative\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", std::nullopt},
        {"", std::nullopt},
    };
    // The streamed text names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(DesktopFromUserDirs(c.text, "/home/u"), c.expected) << c.text;
}

TEST(Desktop, ConfigFolderOrDefault) {
    TempDir dir;
    ScopedEnv home("HOME", dir.str());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "cfg").string());
    // With no user-dirs.dirs, the desktop falls back to $HOME/Desktop but the videos folder falls
    // back to $HOME itself.
    EXPECT_EQ(DesktopDirectory(), dir.str() + "/Desktop");
    EXPECT_EQ(VideosDirectory(), dir.str());
    std::filesystem::create_directories(dir / "cfg");
    WriteFile(dir / "cfg" / "user-dirs.dirs",
              "XDG_DESKTOP_DIR=\"$HOME/Biurko\"\nXDG_VIDEOS_DIR=\"$HOME/Wideo\"\n");
    // Once the file exists, its entries override both fallbacks, with $HOME taken from the scoped
    // HOME.
    EXPECT_EQ(DesktopDirectory(), dir.str() + "/Biurko");
    EXPECT_EQ(VideosDirectory(), dir.str() + "/Wideo");
}

// The first variable that is set and non-empty wins, in the order LC_ALL, LC_MESSAGES, LANG; an
// empty string counts as unset, and none set gives an empty name.
TEST(Locale, FirstNonEmptyVariable) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        const char* expected;
    } cases[] = {
        {"pl_PL.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "pl_PL.UTF-8"},
        {"", "pt_BR.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8"},
        {std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh_CN.UTF-8"},
        {std::nullopt, "", "C", "C"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // A nullopt value unsets the variable for this scope, so each case starts from a known
        // environment.
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(LocaleName(), c.expected);
    }
}

TEST(Folders, CurrentAndExecutable) {
    EXPECT_EQ(CurrentDirectory(), std::filesystem::current_path().string());
    // ExecutablePath is expected to match the fully resolved target of /proc/self/exe.
    EXPECT_EQ(ExecutablePath(), std::filesystem::canonical("/proc/self/exe").string());
}

} // namespace
