/*
 * Tests desktop shortcuts in a scratch HOME. CreateShortcut writes an executable desktop entry
 * into the desktop folder named by user-dirs.dirs, and ShortcutExists and DeleteShortcut look it
 * up by folder name and shortcut name. The helpers below undo desktop-entry escaping, so the Exec
 * and Path values can be compared with the real paths. An unknown folder name such as "Start Menu"
 * is ignored by all three calls.
 */
#include "platform/Shortcuts.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::RunCommand;
using morvek::test::TempDir;
using morvek::test::WriteFile;
namespace platform = morvek::platform;

namespace {

// Runs a test with HOME pointing at a fresh folder and no configured desktop.
class ShortcutTest : public ::testing::Test {
protected:
    // Each test gets its own home, so no shortcut from one test can be seen by another.
    morvek::test::ScopedTempHome home;
    // Where the shortcut lands when no user-dirs.dirs names a desktop.
    fs::path Link() const { return home / "Desktop" / platform::DesktopShortcutName; }
};

// The value of `key` in a desktop entry, with the string escapes undone.
std::string EntryValue(const std::string& entry, const std::string& key) {
    // The leading newline anchors the key at the start of a line, so "\nExec=" does not match
    // inside "TryExec=".
    const std::string prefix = "\n" + key + "=";
    const auto at = entry.find(prefix);
    if (at == std::string::npos)
        return "<missing>";
    const auto start = at + prefix.size();
    // On a last line with no newline, find returns npos, and substr clamps the too-large length to
    // the end of the text.
    const std::string raw = entry.substr(start, entry.find('\n', start) - start);
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A lone backslash at the very end is kept as it is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        const char c = raw[++i];
        value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    return value;
}

// The arguments of an Exec value (string escapes already undone), read by the quoting rules of
// desktop entries: double quotes group, and inside them a backslash escapes ", `, $ and \;
// "%%" is a literal percent sign, any other "%" and letter a field code.
std::vector<std::string> ExecArguments(const std::string& exec) {
    std::vector<std::string> arguments;
    std::string current;
    // "any" records that quotes were seen, so an empty quoted pair "" still gives an empty
    // argument.
    bool inQuotes = false, any = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // A backslash escapes only inside quotes, and only before ", `, $ or \; anywhere else it
        // is kept.
        if (inQuotes && c == '\\' && i + 1 < exec.size() &&
            std::string("\"`$\\").find(exec[i + 1]) != std::string::npos) {
            current += exec[++i];
        } else if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
        } else if (c == '%' && i + 1 < exec.size()) {
            // Consumes the letter after %. "%%" adds one %, so "100%%d" gives "100%d", while "%f"
            // adds nothing.
            if (exec[++i] == '%')
                current += '%'; // any other field code expands to nothing here
        } else if (c == ' ' && !inQuotes) {
            // Only unquoted spaces split arguments, and a run of spaces makes no empty arguments.
            if (any || !current.empty())
                arguments.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    // The last argument has no space after it, so it is flushed here.
    if (any || !current.empty())
        arguments.push_back(current);
    return arguments;
}

} // namespace

TEST_F(ShortcutTest, CreateExistsOverwriteDelete) {
    const std::string target = (home / "apps" / "rendomat").string();
    EXPECT_FALSE(platform::ShortcutExists("Desktop", platform::DesktopShortcutName));
    // Deleting a shortcut that does not exist must not fail.
    platform::DeleteShortcut("Desktop", platform::DesktopShortcutName); // nothing to delete

    platform::CreateShortcut("Morvek Rendomat", target, "Desktop", platform::DesktopShortcutName);
    EXPECT_TRUE(platform::ShortcutExists("Desktop", platform::DesktopShortcutName));
    const std::string entry = ReadFile(Link());
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\n"));
    EXPECT_EQ(EntryValue(entry, "Type"), "Application");
    EXPECT_EQ(EntryValue(entry, "Name"), "Morvek Rendomat");
    EXPECT_EQ(EntryValue(entry, "Comment"), "Morvek Rendomat");
    EXPECT_EQ(ExecArguments(EntryValue(entry, "Exec")), std::vector<std::string>{target});
    // Path is the program's own folder.
    EXPECT_EQ(EntryValue(entry, "Path"), (home / "apps").string());
    // The entry carries the owner execute bit.
    EXPECT_NE(fs::status(Link()).permissions() & fs::perms::owner_exec, fs::perms::none);

    const std::string moved = (home / "elsewhere" / "rendomat").string();
    // Creating the shortcut again overwrites it in place: Exec names the new target and the folder
    // still holds one file.
    platform::CreateShortcut("Morvek Rendomat", moved, "Desktop", platform::DesktopShortcutName);
    EXPECT_EQ(ExecArguments(EntryValue(ReadFile(Link()), "Exec")), std::vector<std::string>{moved});
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "Desktop"), fs::directory_iterator()), 1);

    platform::DeleteShortcut("Desktop", platform::DesktopShortcutName);
    EXPECT_FALSE(platform::ShortcutExists("Desktop", platform::DesktopShortcutName));
    EXPECT_FALSE(fs::exists(Link()));
}

TEST_F(ShortcutTest, OddPathGivesAValidEntryNamingTheRealPath) {
    // Quotes, $, backticks, %, backslashes and an apostrophe all need escaping in an entry.
    // Reading them back through EntryValue and ExecArguments must give the exact path.
    const fs::path folder = home / "my \"odd\" $HOME `x` 100%d \\back\\ it's";
    fs::create_directories(folder);
    const fs::path program = folder / "rendomat";
    WriteFile(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_all);

    platform::CreateShortcut("Morvek Rendomat", program.string(), "Desktop",
                             platform::DesktopShortcutName);
    const std::string entry = ReadFile(Link());
    EXPECT_EQ(ExecArguments(EntryValue(entry, "Exec")), std::vector<std::string>{program.string()});
    EXPECT_EQ(EntryValue(entry, "Path"), folder.string());

    // desktop-file-validate must exit with 0, and its output must contain no "error".
    const auto result = RunCommand({"desktop-file-validate", Link().string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("error"), std::string::npos) << result.output << entry;
}

TEST_F(ShortcutTest, DesktopFolderComesFromTheUserDirectoriesAndUnknownFoldersAreIgnored) {
    fs::create_directories(home / ".config");
    WriteFile(home / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    // GetDesktopDir expands $HOME in the user-dirs.dirs entry.
    EXPECT_EQ(platform::GetDesktopDir(), (home / "Schreibtisch").string());
    platform::CreateShortcut("Morvek Rendomat", "/opt/rendomat/rendomat", "Desktop",
                             platform::DesktopShortcutName);
    EXPECT_TRUE(fs::exists(home / "Schreibtisch" / platform::DesktopShortcutName));

    platform::CreateShortcut("Morvek Rendomat", "/opt/rendomat/rendomat", "Start Menu",
                             platform::DesktopShortcutName);
    // An unknown folder name writes nothing and is reported as absent.
    EXPECT_FALSE(platform::ShortcutExists("Start Menu", platform::DesktopShortcutName));
    platform::DeleteShortcut("Start Menu", platform::DesktopShortcutName);
    // Deleting under the unknown name leaves the real desktop shortcut in place.
    EXPECT_TRUE(fs::exists(home / "Schreibtisch" / platform::DesktopShortcutName));
}
