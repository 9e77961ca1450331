#pragma once
// Settings files in the private-profile format: [Section] lines and Key=Value pairs.
//
// Semantics callers rely on:
// - section and key names match without regard to letter case;
// - when a section or key occurs twice, the first occurrence wins;
// - values are trimmed of blanks, then one pair of enclosing double (or single) quotes is
//   dropped; a value is read with at most 2047 characters;
// - a missing key, section or file yields the caller's default;
// - integers accept decimal and "0x" hexadecimal; booleans are written "1" and "0";
// - reading accepts CR LF, LF and CR line ends and skips a leading UTF-8 byte-order mark;
// - writing updates a key in place, appends new keys at the end of their section and new
//   sections at the end of the file, and keeps unknown sections, keys and comments;
// - Save() writes the whole file with CR LF line ends to a temporary file beside it and renames
//   it over the old one, so a crash never leaves half a file;
// - a file larger than kIniFileLimitBytes is not read (it reads as empty) and never written
//   over: Save() then fails and leaves it as it is.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morvek::platform {

// Settings files, profiles and language files are a few kilobytes; a larger file is none of
// them, and reading it would only cost time and memory. The one limit of every reader, the
// command-line tool's and the windows'.
inline constexpr std::int64_t kIniFileLimitBytes = std::int64_t{16} * 1024 * 1024;
inline constexpr std::int64_t kIniFileLimitMiB = kIniFileLimitBytes / (1024 * 1024);

// True when `path` is a regular file larger than kIniFileLimitBytes (links followed).
bool IniFileTooLarge(const std::string& path);

class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file reads as empty, and so does
    // one larger than kIniFileLimitBytes (TooLarge()).
    explicit IniFile(std::string path);
    // Reads `bytes` as the file's content, without touching the file at `path` (where Save()
    // would write): for content that is already in memory.
    IniFile(std::string path, std::string_view bytes);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    const std::string& path() const;
    // The file at path() was larger than kIniFileLimitBytes: it was not read, and Save() will
    // not write over it.
    bool TooLarge() const;

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    // Key names of a section in file order (first occurrences only).
    std::vector<std::string> ReadSectionKeys(const std::string& section) const;
    std::vector<std::string> ReadSections() const;

    // Changes are kept in memory until Save().
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);
    void DeleteKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);

    // Writes the file atomically. Returns false (and leaves the old file whole) on failure, and
    // for a file that was too large to read; `error` then holds the system's message, or says
    // that the file is too large.
    bool Save(std::string* error = nullptr);
    // The bytes Save() writes.
    std::string Render() const;

private:
    struct Document;
    std::unique_ptr<Document> doc_;
};

} // namespace morvek::platform
