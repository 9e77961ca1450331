/*
 * Keeps the ordered input list and tells observers of every change. Each way of adding (one path,
 * a dialog's paths, list-file lines, a drop) goes through MakeEntry, which filters by extension
 * and file kind. It then goes through AppendEntries, which numbers the rows and brackets the
 * insert with observer notices, and then through Touch, which sends ListChanged at once or defers
 * it to the end of the outermost BeginUpdate/EndUpdate. checkedCount_ is kept in step by every
 * method that changes a check mark or removes rows, so it is read without a scan.
 */
#include "rendomat/persistence/InputFileList.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileTypes.h"
#include "rendomat/persistence/TextFile.h"
#include "rendomat/persistence/TextOrder.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace rendomat {
namespace {

// SizeToText of the file's length; a missing file counts as 0 bytes, any other failure to read
// the length leaves the text empty.
std::string SizeTextOf(const std::string& path) {
    // Any exception from reading the size is caught here, so an unreadable size never stops a row
    // from being added.
    try {
        return morvek::SizeToText(morvek::GetFileSize64(path));
    } catch (const std::exception&) {
        return {};
    }
}

// Most paths (from dialogs, drops and saved lists) are already full and folded; expanding them
// again would cost more than everything else an added row needs.
bool IsFullAndFolded(const std::string& path) {
    // Passes only an absolute path with no empty, "." or ".." part: "/v/clip.flv" passes, while
    // "/v//clip.flv", "/v/./clip.flv" and "/v/" fail and are expanded.
    if (path.empty() || path.front() != '/')
        return false;
    // slash steps from one separator to the next; each pass checks the part between it and the
    // following separator or the end.
    for (size_t slash = 0; slash != std::string::npos; slash = path.find('/', slash + 1)) {
        size_t next = path.find('/', slash + 1);
        std::string_view part(path.data() + slash + 1,
                              (next == std::string::npos ? path.size() : next) - slash - 1);
        if (part.empty() || part == "." || part == "..")
            return false;
    }
    return true;
}

// The row for a path; nothing for an unsupported extension, and nothing for a file of a kind
// that can never be an input, whose path goes to `refused`.
std::optional<InputFileEntry> MakeEntry(const std::string& path, const std::string& status,
                                        std::vector<std::string>& refused) {
    if (!IsSupportedInputFile(path))
        return std::nullopt;
    // Expanding only when needed keeps relative names and paths like "/v/../clip.flv" correct
    // while the common full path is used as it is.
    std::string full = IsFullAndFolded(path) ? path : morvek::ExpandFileName(path);
    // A refused path is kept in its expanded form, which is the form RefusedInputsText later
    // shows.
    if (!IsInputFileKindAt(full)) {
        refused.push_back(full);
        return std::nullopt;
    }
    InputFileEntry entry;
    entry.Texts.FileName = morvek::ExtractFileName(full);
    entry.Texts.Directory = morvek::ExtractFileDir(full);
    entry.Texts.SizeText = SizeTextOf(full);
    entry.Texts.Status = status;
    entry.Checked = true;
    return entry;
}

// A list line re-normalised: its folder cleaned of a trailing separator and of a trailing "/.".
// The root keeps its "/", so that "/clip.flv" does not become relative.
std::string NormaliseListLine(const std::string& line) {
    // A line without any "/" is returned unchanged and is expanded later by MakeEntry.
    size_t slash = line.rfind('/');
    if (slash == std::string::npos)
        return line;
    std::string directory = morvek::CleanDir(line.substr(0, slash + 1));
    std::string name = line.substr(slash + 1);
    // When cleaning leaves the folder empty, as it may for the root in "/clip.flv", "/" is put
    // back so the path stays absolute.
    if (directory.empty())
        return "/" + name;
    return directory + "/" + name;
}

} // namespace

std::string InputFileEntry::FullPath() const {
    // Cleaning first keeps a Directory of "/" from giving "//clip.flv".
    return morvek::CleanDir(Texts.Directory) + "/" + Texts.FileName;
}

void InputFileList::AddObserver(InputFileListObserver* observer) {
    // Null and duplicate observers are ignored, so an observer added twice hears each notice once.
    if (observer != nullptr &&
        std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void InputFileList::RemoveObserver(InputFileListObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <typename Notice> void InputFileList::Notify(Notice notice) {
    for (InputFileListObserver* observer : observers_)
        notice(*observer);
}

void InputFileList::BeginUpdate() {
    ++updateDepth_;
}

void InputFileList::EndUpdate() {
    // Only the outermost EndUpdate sends ListChanged, and only if a Touch happened inside; an
    // EndUpdate at depth 0 does nothing.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && changedInUpdate_) {
        changedInUpdate_ = false;
        Notify([](InputFileListObserver& o) { o.ListChanged(); });
    }
}

// Marks the end of a change: observers hear of it now, or when the outermost update ends.
void InputFileList::Touch() {
    if (updateDepth_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    Notify([](InputFileListObserver& o) { o.ListChanged(); });
}

void InputFileList::AppendEntries(std::vector<InputFileEntry> entries) {
    if (entries.empty())
        return;
    // Numbers continue from the current count: with 3 rows and 2 new ones, first is 3, last is 4,
    // and the new rows get numbers 4 and 5.
    int first = Count();
    int last = first + static_cast<int>(entries.size()) - 1;
    Notify([&](InputFileListObserver& o) { o.RowsAboutToBeInserted(first, last); });
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].Number = first + static_cast<int>(i) + 1;
        checkedCount_ += entries[i].Checked ? 1 : 0;
    }
    // An empty list takes the batch whole by swap; otherwise capacity at least doubles, so
    // repeated small appends stay linear overall.
    if (entries_.empty()) {
        entries_.swap(entries);
    } else {
        if (entries_.capacity() < entries_.size() + entries.size())
            entries_.reserve(std::max(entries_.size() * 2, entries_.size() + entries.size()));
        std::move(entries.begin(), entries.end(), std::back_inserter(entries_));
    }
    // The folder of the last row appended is where the next Add files dialog opens.
    lastAddedDirectory_ = entries_.back().Texts.Directory;
    Notify([&](InputFileListObserver& o) { o.RowsInserted(first, last); });
}

bool InputFileList::AddToList(const std::string& path) {
    std::optional<InputFileEntry> entry = MakeEntry(path, readyText_, refused_);
    if (!entry)
        return false;
    std::vector<InputFileEntry> one;
    one.push_back(std::move(*entry));
    AppendEntries(std::move(one));
    // Touch comes after AppendEntries so that ListChanged follows RowsInserted.
    Touch();
    return true;
}

void InputFileList::AddFiles(const std::vector<std::string>& paths) {
    std::vector<InputFileEntry> added;
    for (const auto& path : paths) {
        if (auto entry = MakeEntry(path, readyText_, refused_))
            added.push_back(std::move(*entry));
    }
    AppendEntries(std::move(added));
    // Touch runs even when no path was accepted, so observers still hear that the operation ended.
    Touch();
}

void InputFileList::AppendListLines(const std::vector<std::string>& lines) {
    std::vector<InputFileEntry> added;
    added.reserve(lines.size());
    for (const auto& line : lines) {
        // Normalised lines pass the same extension and kind checks as dialog paths.
        if (auto entry = MakeEntry(NormaliseListLine(line), readyText_, refused_))
            added.push_back(std::move(*entry));
    }
    AppendEntries(std::move(added));
    Touch();
}

void InputFileList::LoadFileList(const std::string& listFile) {
    TextFileLines file = ReadTextFileLines(listFile);
    AppendListLines(file.lines);
    if (!file.error.empty())
        throw std::runtime_error(file.error);
}

void InputFileList::LoadFileListText(const std::string& text) {
    AppendListLines(SplitTextLines(text));
}

std::vector<std::string> InputFileList::FileListLines(std::vector<std::string>& leftOut) const {
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const auto& entry : entries_) {
        std::string path = entry.FullPath();
        // A path with CR or LF would split into several lines of the file, so it goes to leftOut
        // instead.
        if (path.find_first_of("\r\n") != std::string::npos)
            leftOut.push_back(std::move(path));
        else
            lines.push_back(std::move(path));
    }
    return lines;
}

std::vector<std::string> InputFileList::SaveFileList(const std::string& listFile) const {
    std::vector<std::string> leftOut;
    WriteTextFileLines(listFile, FileListLines(leftOut));
    return leftOut;
}

std::vector<std::string> InputFileList::TakeRefusedInputs() {
    return std::exchange(refused_, {});
}

std::string RefusedInputsText(const std::string& format, const std::vector<std::string>& paths) {
    std::string text;
    for (const auto& path : paths) {
        std::string shown = path;
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return c == '\r' || c == '\n'; }, '|');
        if (!text.empty())
            text += "\n";
        text += morvek::FmtMsg(format, shown);
    }
    return text;
}

std::string LeftOutOfListFileText(const std::string& heading,
                                  const std::vector<std::string>& paths) {
    std::string text = heading;
    for (const auto& path : paths) {
        std::string shown = path;
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return c == '\r' || c == '\n'; }, '|');
        text += "\n" + shown;
    }
    return text;
}

void InputFileList::AddDroppedFiles(std::vector<std::string> names) {
    // Empty names go before sorting; the stable sort keeps names that differ only in letter case
    // in their dropped order.
    names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
    std::stable_sort(names.begin(), names.end(), TextLessIgnoreCase);
    // Every add and load of the drop shares this update; their Touch calls only mark the change,
    // and one ListChanged follows at the end.
    InputFileListUpdate update(*this);
    // Declared after update, Renumber is destroyed first: RenumLv runs before EndUpdate sends
    // ListChanged, also when LoadFileList throws.
    struct Renumber {
        InputFileList& list;
        ~Renumber() { list.RenumLv(); }
    } renumber{*this};
    for (const auto& name : names) {
        if (IsListFile(name))
            LoadFileList(name);
        else
            AddToList(name);
    }
}

void InputFileList::CheckAll() {
    for (auto& entry : entries_)
        entry.Checked = true;
    checkedCount_ = Count();
    // The range 0..Count()-1 is sent only when there are rows; an empty list still gets its Touch.
    if (Count() > 0)
        Notify([&](InputFileListObserver& o) { o.RowsChanged(0, Count() - 1); });
    Touch();
}

void InputFileList::InvertChecks() {
    for (auto& entry : entries_)
        entry.Checked = !entry.Checked;
    // Flipping every mark swaps checked and unchecked: with 5 rows and 2 checked, 3 are checked
    // afterwards.
    checkedCount_ = Count() - checkedCount_;
    if (Count() > 0)
        Notify([&](InputFileListObserver& o) { o.RowsChanged(0, Count() - 1); });
    Touch();
}

void InputFileList::SetChecked(int index, bool checked) {
    // Out-of-range indices and unchanged marks return early, so checkedCount_ moves by one only
    // for a real change.
    if (index < 0 || index >= Count() || entries_[index].Checked == checked)
        return;
    entries_[index].Checked = checked;
    checkedCount_ += checked ? 1 : -1;
    Notify([&](InputFileListObserver& o) { o.RowsChanged(index, index); });
    Touch();
}

void InputFileList::RemoveRange(int first, int last) {
    Notify([&](InputFileListObserver& o) { o.RowsAboutToBeRemoved(first, last); });
    entries_.erase(entries_.begin() + first, entries_.begin() + last + 1);
    Notify([&](InputFileListObserver& o) { o.RowsRemoved(first, last); });
}

// Many scattered runs would cost a shift of the tail each; one pass and a reset is linear.
void InputFileList::RemoveCheckedByReset() {
    Notify([](InputFileListObserver& o) { o.ListAboutToBeReset(); });
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const InputFileEntry& e) { return e.Checked; }),
                   entries_.end());
    // Numbers are set directly rather than by RenumLv, since ListReset already tells views to
    // reread every row.
    for (size_t i = 0; i < entries_.size(); ++i)
        entries_[i].Number = static_cast<int>(i) + 1;
    Notify([](InputFileListObserver& o) { o.ListReset(); });
}

void InputFileList::RemoveChecked() {
    if (checkedCount_ == 0)
        return;
    // Runs of checked rows, found from the end so that earlier indices stay valid.
    std::vector<std::pair<int, int>> runs;
    // Example: rows 1, 2 and 5 (0-based) checked give runs (5,5) then (1,2); removing row 5 first
    // leaves rows 1 and 2 where they were.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!entries_[i].Checked)
            continue;
        int last = i;
        while (i > 0 && entries_[i - 1].Checked)
            --i;
        runs.emplace_back(i, last);
    }
    constexpr size_t kMaxSeparateRuns = 16;
    // Beyond 16 runs one reset replaces a tail shift per run; up to that, views get exact removal
    // notices.
    if (runs.size() > kMaxSeparateRuns) {
        RemoveCheckedByReset();
    } else {
        for (const auto& [first, last] : runs)
            RemoveRange(first, last);
        RenumLv();
    }
    checkedCount_ = 0;
    Touch();
}

void InputFileList::ReplaceLvItems(int a, int b) {
    if (a < 0 || b < 0 || a >= Count() || b >= Count())
        return;
    if (a != b) {
        // Only the texts move; Number and Checked stay with the positions.
        std::swap(entries_[a].Texts, entries_[b].Texts);
        Notify([&](InputFileListObserver& o) {
            o.RowsChanged(a, a);
            o.RowsChanged(b, b);
        });
    }
    RenumLv();
    Touch();
}

void InputFileList::RenumLv() {
    int first = -1;
    int last = -1;
    for (int i = 0; i < Count(); ++i) {
        // Rows already in step are skipped, and one RowsChanged spans the first to the last
        // changed row: numbers 1, 2, 4, 5 give RowsChanged(2, 3).
        if (entries_[i].Number == i + 1)
            continue;
        entries_[i].Number = i + 1;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first >= 0)
        Notify([&](InputFileListObserver& o) { o.RowsChanged(first, last); });
}

void InputFileList::SetStatus(int index, const std::string& status) {
    if (index < 0 || index >= Count())
        return;
    entries_[index].Texts.Status = status;
    // The Text kind marks the status as literal, so TranslateStatuses leaves it as it is.
    entries_[index].Texts.StatusCode = {RowStatusKind::Text};
    Notify([&](InputFileListObserver& o) { o.RowsChanged(index, index); });
}

void InputFileList::SetStatus(int index, RowStatus status, const TMainModuleStrings& strings) {
    if (index < 0 || index >= Count())
        return;
    entries_[index].Texts.Status = RowStatusText(status, strings);
    entries_[index].Texts.StatusCode = status;
    Notify([&](InputFileListObserver& o) { o.RowsChanged(index, index); });
}

void InputFileList::TranslateStatuses(const TMainModuleStrings& strings) {
    readyText_ = strings.Ready;
    for (InputFileEntry& entry : entries_)
        if (entry.Texts.StatusCode.kind != RowStatusKind::Text)
            entry.Texts.Status = RowStatusText(entry.Texts.StatusCode, strings);
    if (!entries_.empty())
        Notify([&](InputFileListObserver& o) { o.RowsChanged(0, Count() - 1); });
}

} // namespace rendomat
