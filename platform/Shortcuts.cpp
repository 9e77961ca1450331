#include "platform/Shortcuts.h"

#include "platform/Paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace morvek::platform {

namespace fs = std::filesystem;

namespace {

std::string LinkPath(const std::string& folderName, const std::string& linkName) {
    const std::string folder = ShellFolderPath(folderName);
    if (folder.empty() || linkName.empty())
        return "";
    return (fs::path(folder) / linkName).string();
}

bool WriteWhole(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

std::string GetDesktopDir() {
    return DesktopDirectory();
}

std::string ShellFolderPath(const std::string& folderName) {
    return folderName == "Desktop" ? GetDesktopDir() : "";
}

std::string DesktopStringValue(const std::string& text) {
    std::string value;
    for (const char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    // Blanks at the start of a value would be read as belonging to the "=".
    if (value.starts_with(' '))
        value = "\\s" + value.substr(1);
    return value;
}

std::string DesktopExecArgument(const std::string& path) {
    // Inside double quotes, `"`, `` ` ``, `$` and `\` take a backslash; a literal percent sign
    // is doubled so that it does not read as a field code. The whole argument is then escaped
    // once more as a string value, which doubles each of those backslashes.
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    return DesktopStringValue(quoted);
}

std::string DesktopEntryText(const std::string& description, const std::string& target,
                             const std::string& icon) {
    const std::string folder = fs::path(target).parent_path().string();
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Version=1.0\n";
    text += "Name=" + DesktopStringValue(description) + "\n";
    text += "Comment=" + DesktopStringValue(description) + "\n";
    text += "Exec=" + DesktopExecArgument(target) + "\n";
    text += "Path=" + DesktopStringValue(folder) + "\n";
    if (!icon.empty())
        text += "Icon=" + DesktopStringValue(icon) + "\n";
    text += "Terminal=false\n";
    return text;
}

bool ShortcutExists(const std::string& folderName, const std::string& linkName) {
    const std::string link = LinkPath(folderName, linkName);
    std::error_code error;
    return !link.empty() && fs::is_regular_file(link, error);
}

void CreateShortcut(const std::string& description, const std::string& target,
                    const std::string& folderName, const std::string& linkName,
                    const std::string& icon) {
    const std::string link = LinkPath(folderName, linkName);
    if (link.empty())
        return;
    std::error_code error;
    fs::create_directories(fs::path(link).parent_path(), error);
    // Written beside the old entry and renamed over it, so a desktop watching the folder
    // never sees half an entry.
    const fs::path temporary = link + ".part";
    if (!WriteWhole(temporary, DesktopEntryText(description, target, icon))) {
        fs::remove(temporary, error);
        return;
    }
    fs::permissions(temporary,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace, error);
    fs::rename(temporary, link, error);
    if (error)
        fs::remove(temporary, error);
}

void DeleteShortcut(const std::string& folderName, const std::string& linkName) {
    const std::string link = LinkPath(folderName, linkName);
    std::error_code error;
    if (!link.empty() && fs::is_regular_file(link, error))
        fs::remove(link, error);
}

} // namespace morvek::platform
