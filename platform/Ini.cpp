#include "platform/Ini.h"

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/IniText.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace morvek::platform {

namespace {

// One line of the file, or a run of lines nobody reads. Lines nobody writes to (pairs left
// alone, and every comment, blank line and stray text) are written back exactly as they were
// read. Consecutive lines that are no pair are kept as one entry, their texts joined by LF:
// such a line then costs its own bytes and no more, however many of them a file holds.
struct Line {
    bool isPair = false;
    std::string text;  // the whole line, without its line end; for no pair, the run of lines
    std::string key;   // as spelt in the file
    std::string value; // the raw text after '='
};

// The last of the lines an entry that is no pair holds.
std::string_view LastLineOf(const Line& line) {
    const std::string_view text = line.text;
    const std::size_t lf = text.rfind('\n');
    return lf == std::string_view::npos ? text : text.substr(lf + 1);
}

struct Section {
    std::string name;   // as spelt in the file; empty for the lines before the first header
    std::string header; // the header line as read
    std::vector<Line> lines;
    // Lower-cased key -> index into lines of its first occurrence.
    std::unordered_map<std::string, std::size_t> keys;

    void Reindex() {
        keys.clear();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].isPair)
                keys.emplace(ini::FoldCase(lines[i].key), i);
        }
    }
    const Line* Find(const std::string& key) const {
        auto it = keys.find(ini::FoldCase(key));
        return it == keys.end() ? nullptr : &lines[it->second];
    }
};

void ParseLine(std::string_view raw, Section& section) {
    const std::string_view trimmed = ini::TrimmedView(raw);
    const std::size_t eq = trimmed.find('=');
    const bool comment = !trimmed.empty() && (trimmed[0] == ';' || trimmed[0] == '#');
    const std::string_view key = comment || eq == std::string_view::npos
                                     ? std::string_view()
                                     : ini::TrimmedView(trimmed.substr(0, eq));
    if (key.empty()) {
        if (!section.lines.empty() && !section.lines.back().isPair) {
            std::string& run = section.lines.back().text;
            run += '\n';
            run += raw;
        } else {
            Line line;
            line.text = raw;
            section.lines.push_back(std::move(line));
        }
        return;
    }
    Line line;
    line.isPair = true;
    line.key = key;
    line.value = trimmed.substr(eq + 1);
    line.text = raw;
    section.keys.emplace(ini::FoldCase(line.key), section.lines.size());
    section.lines.push_back(std::move(line));
}

// A header is a line whose first non-blank character is '['; the name runs to the next ']'. A
// line without ']' is no header: it is kept as a line of the section it stands in, and the keys
// after it stay in that section.
bool ParseHeader(std::string_view raw, std::string& name) {
    const std::string_view trimmed = ini::TrimmedView(raw);
    if (trimmed.empty() || trimmed[0] != '[')
        return false;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos)
        return false;
    name = ini::TrimmedView(trimmed.substr(1, close - 1));
    return true;
}

// Keys and values are one line each: a line break inside them would forge further lines.
std::string OneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return out;
}

} // namespace

struct IniFile::Document {
    std::string path;
    bool hadBom = false;
    bool tooLarge = false;         // the file was not read; it must not be written over either
    std::vector<Section> sections; // sections[0] holds the lines before the first header
    // Lower-cased section name -> index of its first occurrence (never 0).
    std::unordered_map<std::string, std::size_t> index;

    void Reindex() {
        index.clear();
        for (std::size_t i = 1; i < sections.size(); ++i)
            index.emplace(ini::FoldCase(sections[i].name), i);
    }
    Section* Find(const std::string& name) {
        auto it = index.find(ini::FoldCase(name));
        return it == index.end() ? nullptr : &sections[it->second];
    }
    const Section* Find(const std::string& name) const {
        auto it = index.find(ini::FoldCase(name));
        return it == index.end() ? nullptr : &sections[it->second];
    }
    const Line* FindLine(const std::string& section, const std::string& key) const {
        const Section* s = Find(section);
        return s ? s->Find(key) : nullptr;
    }

    void Parse(std::string_view bytes);
    std::string Render() const;
};

void IniFile::Document::Parse(std::string_view bytes) {
    sections.assign(1, Section{});
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        hadBom = true;
        text.remove_prefix(3);
    }
    std::string name;
    for (std::string_view raw; ini::TakeLine(text, raw);) {
        if (ParseHeader(raw, name)) {
            Section s;
            s.name = name;
            s.header = raw;
            sections.push_back(std::move(s));
            index.emplace(ini::FoldCase(name), sections.size() - 1);
        } else {
            ParseLine(raw, sections.back());
        }
    }
    // A long run of lines grew by doubling; it keeps its own bytes and no more.
    for (Section& s : sections) {
        for (Line& line : s.lines) {
            if (!line.isPair && line.text.capacity() > line.text.size() + line.text.size() / 8)
                line.text.shrink_to_fit();
        }
    }
}

std::string IniFile::Document::Render() const {
    std::string out;
    if (hadBom)
        out += "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        if (i > 0)
            out += s.header + "\r\n";
        for (const Line& line : s.lines) {
            std::string_view rest = line.text;
            for (std::size_t lf; (lf = rest.find('\n')) != std::string_view::npos;) {
                out += rest.substr(0, lf);
                out += "\r\n";
                rest.remove_prefix(lf + 1);
            }
            out += rest;
            out += "\r\n";
        }
    }
    return out;
}

bool IniFileTooLarge(const std::string& path) {
    const std::optional<std::int64_t> size = RegularFileSize(path);
    return size && *size > kIniFileLimitBytes;
}

// Read in one piece: a damaged file may be very large, and a byte-wise read takes seconds. Only
// a regular file is read: a named pipe at the path would block the start.
IniFile::IniFile(std::string path) : doc_(std::make_unique<Document>()) {
    doc_->path = std::move(path);
    std::string bytes;
    if (IniFileTooLarge(doc_->path))
        doc_->tooLarge = true;
    else if (std::optional<std::string> read = ReadRegularFile(doc_->path))
        bytes = std::move(*read);
    // It may have grown between the look at its size and the reading.
    if (static_cast<std::int64_t>(bytes.size()) > kIniFileLimitBytes) {
        doc_->tooLarge = true;
        bytes = std::string();
    }
    doc_->Parse(bytes);
}

IniFile::IniFile(std::string path, std::string_view bytes) : doc_(std::make_unique<Document>()) {
    doc_->path = std::move(path);
    doc_->Parse(bytes);
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

const std::string& IniFile::path() const {
    return doc_->path;
}

bool IniFile::TooLarge() const {
    return doc_->tooLarge;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    const Line* line = doc_->FindLine(section, key);
    if (!line)
        return defaultValue;
    return ini::CutToLimit(ini::Unquote(ini::TrimBlanks(line->value)));
}

int IniFile::ReadInteger(const std::string& section, const std::string& key,
                         int defaultValue) const {
    const Line* line = doc_->FindLine(section, key);
    if (!line)
        return defaultValue;
    return ini::ParseInteger(ReadString(section, key, ""), defaultValue);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key,
                       bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const std::string& section) const {
    return doc_->Find(section) != nullptr;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    return doc_->FindLine(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSectionKeys(const std::string& section) const {
    std::vector<std::string> keys;
    const Section* s = doc_->Find(section);
    if (!s)
        return keys;
    for (std::size_t i = 0; i < s->lines.size(); ++i) {
        const Line& line = s->lines[i];
        if (line.isPair && s->keys.at(ini::FoldCase(line.key)) == i)
            keys.push_back(line.key);
    }
    return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> names;
    for (std::size_t i = 1; i < doc_->sections.size(); ++i) {
        if (doc_->index.at(ini::FoldCase(doc_->sections[i].name)) == i)
            names.push_back(doc_->sections[i].name);
    }
    return names;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    Section* s = doc_->Find(section);
    if (!s) {
        Section& last = doc_->sections.back();
        bool emptyFile = doc_->sections.size() == 1 && last.lines.empty();
        // A blank line keeps a new section apart from what came before it.
        if (!emptyFile &&
            (last.lines.empty() || !ini::TrimmedView(LastLineOf(last.lines.back())).empty())) {
            Line blank;
            last.lines.push_back(blank);
        }
        Section fresh;
        fresh.name = OneLine(section);
        fresh.header = "[" + fresh.name + "]";
        doc_->sections.push_back(std::move(fresh));
        doc_->index.emplace(ini::FoldCase(section), doc_->sections.size() - 1);
        s = &doc_->sections.back();
    }
    std::string folded = ini::FoldCase(key);
    auto it = s->keys.find(folded);
    if (it != s->keys.end()) {
        Line& line = s->lines[it->second];
        line.value = OneLine(value);
        line.text = line.key + "=" + line.value;
        return;
    }
    // New keys go after the last pair, so that blank lines and comments that end the section
    // stay between it and the next header.
    std::size_t at = 0;
    for (std::size_t i = s->lines.size(); i > 0; --i) {
        if (s->lines[i - 1].isPair) {
            at = i;
            break;
        }
    }
    Line line;
    line.isPair = true;
    line.key = OneLine(key);
    line.value = OneLine(value);
    line.text = line.key + "=" + line.value;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    s->keys.emplace(folded, at);
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    Section* s = doc_->Find(section);
    if (!s)
        return;
    std::string folded = ini::FoldCase(key);
    std::erase_if(s->lines,
                  [&](const Line& l) { return l.isPair && ini::FoldCase(l.key) == folded; });
    s->Reindex();
}

void IniFile::EraseSection(const std::string& section) {
    std::string folded = ini::FoldCase(section);
    auto& all = doc_->sections;
    all.erase(std::remove_if(all.begin() + 1, all.end(),
                             [&](const Section& s) { return ini::FoldCase(s.name) == folded; }),
              all.end());
    doc_->Reindex();
}

bool IniFile::Save(std::string* error) {
    // What is written would replace the user's file with the few keys changed here.
    if (doc_->tooLarge) {
        if (error)
            *error = "\"" + doc_->path + "\" is larger than " + std::to_string(kIniFileLimitMiB) +
                     " MiB";
        return false;
    }
    std::string message;
    bool ok = ReplaceFileAtomically(doc_->path, Render(), message);
    if (!ok && error)
        *error = message;
    return ok;
}

std::string IniFile::Render() const {
    return doc_->Render();
}

} // namespace morvek::platform
