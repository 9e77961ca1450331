#pragma once
// The ordered, checkable list of input files, independent of any window. Views follow it through
// InputFileListObserver; a Qt item model can answer from Entry() without copying anything.

#include "rendomat/persistence/RowStatus.h"

#include <string>
#include <vector>

namespace rendomat {

struct TMainModuleStrings;

// The four texts of a row; two rows exchange their contents in this unit.
struct TLiRec {
    std::string FileName;  // name with extension, without folder
    std::string Directory; // folder of the expanded path; "/" for a file in the root
    std::string SizeText;  // size when added, empty when it could not be read
    std::string Status;    // StatusCode in the language it was last told, or a text as it is
    RowStatus StatusCode;
};

struct InputFileEntry {
    int Number = 0; // index + 1
    TLiRec Texts;
    bool Checked = true;

    // The directory cleaned of a trailing separator, "/", the file name: the form written to
    // list files and handed to the encoder.
    std::string FullPath() const;
};

// Change notices, in the order a Qt item model needs them: every "about to" call comes before
// the entries change, its partner after. Rows are 0-based and inclusive.
class InputFileListObserver {
public:
    virtual ~InputFileListObserver() = default;
    virtual void RowsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void RowsInserted(int /*first*/, int /*last*/) {}
    virtual void RowsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void RowsRemoved(int /*first*/, int /*last*/) {}
    // Texts, numbers or check marks of these rows changed.
    virtual void RowsChanged(int /*first*/, int /*last*/) {}
    virtual void ListAboutToBeReset() {}
    virtual void ListReset() {}
    // One user-level operation has ended (a whole load, a drop, one added file): time to refresh
    // the enabled states. Never sent more than once per operation, however many rows it added.
    virtual void ListChanged() {}
};

class InputFileList {
public:
    InputFileList() = default;
    InputFileList(const InputFileList&) = delete;
    InputFileList& operator=(const InputFileList&) = delete;

    void AddObserver(InputFileListObserver* observer);
    void RemoveObserver(InputFileListObserver* observer);

    int Count() const { return static_cast<int>(entries_.size()); }
    const InputFileEntry& Entry(int index) const { return entries_.at(static_cast<size_t>(index)); }
    const std::vector<InputFileEntry>& Entries() const { return entries_; }

    // The status text of newly added rows (the "Ready" text of the current language).
    void SetReadyText(std::string text) { readyText_ = std::move(text); }
    const std::string& ReadyText() const { return readyText_; }

    // Appends the path when its extension is supported; does nothing otherwise. Returns whether
    // a row was added. The file need not exist; but a file that is there must be of a kind an
    // input can be (IsInputFileKind): a named pipe, a socket, a character device or a folder is
    // refused, and its path kept for TakeRefusedInputs. So in every way of adding below.
    bool AddToList(const std::string& path);
    // Adds several paths in order as one operation (the Add files dialog).
    void AddFiles(const std::vector<std::string>& paths);
    // Appends every line of a list file. Throws std::runtime_error when the file cannot be read;
    // the rows read before the failure stay.
    void LoadFileList(const std::string& listFile);
    // As LoadFileList, from a list file's text already in memory (which cannot fail).
    void LoadFileListText(const std::string& text);
    // Writes every row, checked or not, one full path per line with CR LF. Throws
    // std::runtime_error when the file cannot be written. A path holding a line break (CR or
    // LF) cannot be one line: written, it would come back as other names, perhaps of other
    // files. Such rows are left out and returned, for the caller to tell the user.
    std::vector<std::string> SaveFileList(const std::string& listFile) const;
    // The lines SaveFileList writes; the rows it leaves out are added to `leftOut`.
    std::vector<std::string> FileListLines(std::vector<std::string>& leftOut) const;
    // Names dropped from a file manager: sorted case-insensitively, list files (".lst") loaded,
    // everything else added. Empty names are skipped. The list is renumbered even when a list
    // file fails to load; that failure is thrown afterwards.
    void AddDroppedFiles(std::vector<std::string> names);

    void CheckAll();
    // Flips every check mark (not the selection).
    void InvertChecks();
    void SetChecked(int index, bool checked);
    // Deletes every checked row and renumbers.
    void RemoveChecked();
    // Exchanges the texts of two rows; the check marks stay with their positions. Does nothing
    // unless both indices are valid.
    void ReplaceLvItems(int a, int b);
    void RenumLv();
    // A status text kept as it is, whatever the language.
    void SetStatus(int index, const std::string& status);
    // A status that a language switch re-words (TranslateStatuses); `strings` word it now.
    void SetStatus(int index, RowStatus status, const TMainModuleStrings& strings);
    // Re-words every row's status, and the status of rows added later, in `strings`.
    void TranslateStatuses(const TMainModuleStrings& strings);

    int GetCheckedCount() const { return checkedCount_; }

    // The full paths refused for their kind since the last call, in the order they came; for
    // the caller to tell the user (RefusedInputsText).
    std::vector<std::string> TakeRefusedInputs();

    // The folder of the last added file: where the next Add files dialog opens ("LastDir").
    const std::string& LastAddedDirectory() const { return lastAddedDirectory_; }

    // Groups operations so that observers get one ListChanged at the end.
    void BeginUpdate();
    void EndUpdate();

private:
    template <typename Notice> void Notify(Notice notice);
    void AppendEntries(std::vector<InputFileEntry> entries);
    void AppendListLines(const std::vector<std::string>& lines);
    void RemoveRange(int first, int last);
    void RemoveCheckedByReset();
    void Touch();

    std::vector<InputFileEntry> entries_;
    std::vector<InputFileListObserver*> observers_;
    std::string readyText_ = "Ready";
    std::string lastAddedDirectory_;
    std::vector<std::string> refused_;
    int checkedCount_ = 0;
    int updateDepth_ = 0;
    bool changedInUpdate_ = false;
};

// The message for rows that SaveFileList left out: the heading (in the user's language), then
// each name on a line of its own, its line breaks shown as "|".
std::string LeftOutOfListFileText(const std::string& heading,
                                  const std::vector<std::string>& paths);

// The message for inputs refused for their kind: `format` (InputNotAFile of the user's language,
// "%s" the path) once per path, a line each; line breaks of a name shown as "|".
std::string RefusedInputsText(const std::string& format, const std::vector<std::string>& paths);

// Keeps a list in one update for the length of a scope.
class InputFileListUpdate {
public:
    explicit InputFileListUpdate(InputFileList& list) : list_(list) { list_.BeginUpdate(); }
    ~InputFileListUpdate() { list_.EndUpdate(); }
    InputFileListUpdate(const InputFileListUpdate&) = delete;
    InputFileListUpdate& operator=(const InputFileListUpdate&) = delete;

private:
    InputFileList& list_;
};

} // namespace rendomat
