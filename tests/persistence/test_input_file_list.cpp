/*
 * Tests InputFileList, which keeps the rows of input files with their check marks, row numbers,
 * texts and statuses. It also tests the helpers that decide which paths count as inputs, build the
 * file-dialog filters and work out which list actions are enabled. ShadowModel registers as an
 * observer and tracks the row count only through the notices it receives, checking each one
 * against Count. This catches notices sent in the wrong order or with wrong ranges. Tests that
 * count the notices of a single operation attach the model just before that operation, so setup
 * calls are not counted.
 */
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/InputFileTypes.h"
#include "rendomat/persistence/InputListActions.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;
using rendomat::InputFileList;

namespace {

// Follows the list only through its notices, as an item model does, and checks at every notice
// that the list is in the state the notice promises.
class ShadowModel : public rendomat::InputFileListObserver {
public:
    // rows_ starts from Count when the model attaches, so it can follow a list that already has
    // rows.
    explicit ShadowModel(InputFileList& list) : list_(list), rows_(list.Count()) {
        list_.AddObserver(this);
    }
    // Removing itself here means the list never notifies a destroyed model. Each model is declared
    // after its list, so it is destroyed first.
    ~ShadowModel() override { list_.RemoveObserver(this); }

    void RowsAboutToBeInserted(int first, int last) override {
        EXPECT_EQ(list_.Count(), rows_);
        // Rows are only ever appended, so an insertion must begin at the current end. pending_
        // carries the row count over to RowsInserted.
        EXPECT_EQ(first, rows_);
        pending_ = last - first + 1;
        ++inserts;
    }
    void RowsInserted(int first, int last) override {
        // The done notice must cover the same number of rows as the about-to notice, and by now
        // Count must have grown by exactly that many.
        EXPECT_EQ(last - first + 1, pending_);
        rows_ += pending_;
        EXPECT_EQ(list_.Count(), rows_);
    }
    void RowsAboutToBeRemoved(int first, int last) override {
        EXPECT_EQ(list_.Count(), rows_);
        // The range must lie within the rows the model knows of and must not be reversed.
        EXPECT_TRUE(first >= 0 && last < rows_ && first <= last);
        pending_ = last - first + 1;
    }
    void RowsRemoved(int, int) override {
        // Here Count must be smaller by exactly the number of rows announced, which catches a list
        // that removes more or fewer rows than it reported.
        rows_ -= pending_;
        EXPECT_EQ(list_.Count(), rows_);
    }
    void RowsChanged(int first, int last) override {
        EXPECT_TRUE(first >= 0 && last < rows_ && first <= last);
    }
    // After a reset there is no range to check, so the model simply resyncs its count.
    void ListReset() override { rows_ = list_.Count(); }
    // A count of one ListChanged per operation: each accepted AddToList sends one, while a bulk
    // load or a RemoveChecked sends a single one.
    void ListChanged() override { ++changes; }

    int inserts = 0;
    int changes = 0;

private:
    InputFileList& list_;
    int rows_;
    int pending_ = 0;
};

std::vector<std::string> Names(const InputFileList& list) {
    std::vector<std::string> names;
    for (const auto& entry : list.Entries())
        names.push_back(entry.Texts.FileName);
    return names;
}

std::vector<bool> Checks(const InputFileList& list) {
    std::vector<bool> checks;
    for (const auto& entry : list.Entries())
        checks.push_back(entry.Checked);
    return checks;
}

// Number is the 1-based position of a row, so it must be redone after each removal or reordering.
void ExpectNumbered(const InputFileList& list) {
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.Entry(i).Number, i + 1);
}

// Runs a block with another current folder.
class CurrentFolder {
public:
    // The old folder is restored in the destructor, so it comes back even when a failed ASSERT
    // returns early.
    explicit CurrentFolder(const fs::path& folder) : old_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() { fs::current_path(old_); }

private:
    fs::path old_;
};

} // namespace

TEST(InputFileTypes, AcceptsOnlyTheLastExtensionFromTheTable) {
    struct Case {
        const char* path;
        bool supported;
    };
    const Case cases[] = {
        {"/v/notes.txt", false},  {"/v/README", false},       {"/v/name.", false},
        {"clip.DVR-MS", true},    {"sound.aiff", true},       {"clip.tar.Flv", true},
        {"/v/x.avi/clip", false}, {"/v/clip.avi.txt", false}, {"", false},
        {"/v/.webm", true},       {"a.3gp2", true},           {"a.mp3 ", false},
    };
    // Only the last extension counts, and case does not matter: "clip.tar.Flv" is accepted,
    // "clip.avi.txt" is not. A trailing space, an empty extension, or an ".avi" that is only a
    // folder name refuses the path. The name ".webm" on its own is accepted.
    for (const auto& c : cases)
        EXPECT_EQ(rendomat::IsSupportedInputFile(c.path), c.supported) << c.path;

    EXPECT_EQ(rendomat::SupportedInputExtensions.size(), 50u);
    EXPECT_EQ(rendomat::SupportedInputExtensions.front(), "WEBM");
    EXPECT_EQ(rendomat::SupportedInputExtensions.back(), "AIFF");
}

// What stands at a path decides too: only what the encoder can read to its end is an input. A
// named pipe (or a device such as a terminal) would hold it for ever; a missing file fails as one
// when it is converted. Every way of adding refuses the same, and keeps the path for the message.
TEST(InputFileTypes, AcceptsOnlyFilesTheEncoderCanReadToTheirEnd) {
    using morvek::platform::FileKind;
    struct Case {
        FileKind kind;
        bool accepted;
    };
    const Case kinds[] = {
        {FileKind::Missing, true},          {FileKind::Regular, true},
        {FileKind::BlockDevice, true},      {FileKind::Directory, false},
        {FileKind::CharacterDevice, false}, {FileKind::Fifo, false},
        {FileKind::Socket, false},          {FileKind::Other, false},
    };
    // A missing path, a regular file and a block device are accepted. Directories, character
    // devices, pipes, sockets and other kinds are refused.
    for (const auto& c : kinds)
        EXPECT_EQ(rendomat::IsInputFileKind(c.kind), c.accepted) << static_cast<int>(c.kind);

    TempDir dir;
    WriteFile(dir.path() / "file.avi", "x");
    ASSERT_EQ(mkfifo((dir.path() / "pipe.avi").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder.avi");
    // The link points at the pipe, and KindOfFile follows it, so link.avi reports Fifo and is
    // refused just like the pipe.
    fs::create_symlink(dir.path() / "pipe.avi", dir.path() / "link.avi");
    struct OnDisk {
        fs::path path;
        FileKind kind;
    };
    const OnDisk paths[] = {
        {dir.path() / "file.avi", FileKind::Regular},
        {dir.path() / "missing.avi", FileKind::Missing},
        {dir.path() / "pipe.avi", FileKind::Fifo},
        {dir.path() / "link.avi", FileKind::Fifo},
        {dir.path() / "folder.avi", FileKind::Directory},
        {"/dev/null", FileKind::CharacterDevice},
    };
    for (const auto& p : paths)
        EXPECT_EQ(morvek::platform::KindOfFile(p.path.string()), p.kind) << p.path;

    InputFileList list;
    EXPECT_TRUE(list.AddToList((dir.path() / "file.avi").string()));
    EXPECT_TRUE(list.AddToList((dir.path() / "missing.avi").string()));
    EXPECT_FALSE(list.AddToList((dir.path() / "pipe.avi").string()));
    list.AddFiles({(dir.path() / "link.avi").string(), (dir.path() / "file.avi").string()});
    WriteFile(dir.path() / "list.lst", (dir.path() / "pipe.avi").string() + "\r\n");
    list.LoadFileList((dir.path() / "list.lst").string());
    list.AddDroppedFiles({(dir.path() / "pipe.avi").string()});
    // Three rows result: file.avi, missing.avi, and file.avi again from AddFiles, since duplicates
    // are kept.
    EXPECT_EQ(list.Count(), 3);
    const std::string pipe = (dir.path() / "pipe.avi").string();
    const std::string link = (dir.path() / "link.avi").string();
    // Refused paths are collected in the order they were refused: the pipe from AddToList, the
    // link from AddFiles, the pipe from the list file and the pipe from the drop. Taking them
    // empties the store.
    EXPECT_EQ(list.TakeRefusedInputs(), (std::vector<std::string>{pipe, link, pipe, pipe}));
    EXPECT_TRUE(list.TakeRefusedInputs().empty());
    // Each path is put through the pattern and the results are joined with newlines. A newline
    // inside a path becomes '|' so it cannot break the message into extra lines.
    EXPECT_EQ(rendomat::RefusedInputsText("[%s]", {pipe, "a\nb.avi"}), "[" + pipe + "]\n[a|b.avi]");
}

TEST(InputFileTypes, DialogFiltersJoinDescriptionsAndPatterns) {
    auto filters = rendomat::InputFilesDialogFilters("Flash video files (FLV, SWF)",
                                                     "Flash audio files (F4A, F4B)",
                                                     "All supported files", "All files");
    std::string joined = rendomat::JoinDialogFilter(filters);
    // Each filter is written as description|pattern, and the filters are joined with '|'. Each
    // pattern lists lower-case "*.ext" entries separated by ';', and "All files" uses "*".
    EXPECT_EQ(joined.rfind("Flash video files (FLV, SWF)|*.flv;*.swf;*.f4v;*.f4p|"
                           "Flash audio files (F4A, F4B)|*.f4a;*.f4b|"
                           "All supported files|*.webm;*.avi;*.divx;",
                           0),
              0u);
    EXPECT_TRUE(joined.ends_with(";*.m4a;*.wv;*.amr;*.aiff|All files|*"));
    ASSERT_EQ(filters.size(), static_cast<std::size_t>(rendomat::InputFilesFilterCount));
    EXPECT_EQ(filters[rendomat::AllSupportedFilesFilter].Description, "All supported files");
    // The all-supported filter, at index 2, covers all 50 extensions, so its pattern has 49
    // separators.
    EXPECT_EQ(std::count(filters[2].Pattern.begin(), filters[2].Pattern.end(), ';'), 49);
    EXPECT_EQ(rendomat::JoinDialogFilter({rendomat::ListFileDialogFilter("File list (*.LST)")}),
              "File list (*.LST)|*.lst");
}

TEST(InputFileList, AddsRowsWithExpandedPathSizeAndReadyStatus) {
    TempDir dir;
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    WriteFile(dir / "a" / "movie.MKV", std::string(1536, 'x'));
    WriteFile(dir / "b" / "movie.mkv", "");

    InputFileList list;
    ShadowModel model(list);
    // Upper-case extensions are accepted, and the file name keeps its case.
    EXPECT_TRUE(list.AddToList(dir.str() + "/a/movie.MKV"));
    // "./" and "../" are resolved, so this row gets the same full path as the next one, and both
    // are kept.
    EXPECT_TRUE(list.AddToList(dir.str() + "/b/./../b/movie.mkv"));
    EXPECT_TRUE(list.AddToList(dir.str() + "/b/movie.mkv"));
    EXPECT_TRUE(list.AddToList(dir.str() + "/gone/missing.flv"));
    EXPECT_FALSE(list.AddToList(dir.str() + "/a/notes.txt"));

    ASSERT_EQ(list.Count(), 4);
    ExpectNumbered(list);
    const auto& first = list.Entry(0).Texts;
    EXPECT_EQ(first.FileName, "movie.MKV");
    EXPECT_EQ(first.Directory, dir.str() + "/a");
    // 1536 bytes is 1536/1024 = 1.5 KB, shown with two decimals.
    EXPECT_EQ(first.SizeText, "1.50 KB");
    EXPECT_EQ(first.Status, "Ready");
    EXPECT_EQ(list.Entry(1).Texts.Directory, dir.str() + "/b");
    EXPECT_EQ(list.Entry(1).FullPath(), list.Entry(2).FullPath());
    EXPECT_EQ(list.Entry(1).Texts.SizeText, " 0 bytes");
    EXPECT_EQ(list.Entry(3).Texts.SizeText, " 0 bytes"); // a missing file is still listed
    EXPECT_EQ(list.GetCheckedCount(), 4);
    // The refused notes.txt does not count, so the last added directory is that of the missing
    // file.
    EXPECT_EQ(list.LastAddedDirectory(), dir.str() + "/gone");
    // Four accepted adds, each sending one ListChanged; the refused path sends none.
    EXPECT_EQ(model.changes, 4);
}

// Rows keep what became of them, not its words: a language switch re-words every row told by
// kind, the rows added later included; a status set as a plain text stays as it is.
TEST(InputFileList, StatusesAreReWordedInTheLanguageSwitchedTo) {
    using rendomat::RowStatus;
    using rendomat::RowStatusKind;
    rendomat::TMainModuleStrings english;
    english.Ready = "Ready";
    english.Done = "Done";
    english.Error = "Error";
    rendomat::TMainModuleStrings german;
    german.Ready = "Bereit";
    german.Done = "Fertig";
    german.Error = "Fehler";
    InputFileList list;
    for (const char* name : {"/a.avi", "/b.avi", "/c.avi", "/d.avi", "/e.avi"})
        list.AddToList(name);
    list.SetStatus(1, RowStatus{RowStatusKind::Done}, english);
    // An exit-code error is worded as "Fehler (1)"; with a pass, as at 8, it becomes "Fehler = 8".
    list.SetStatus(2, RowStatus{RowStatusKind::ErrorExitCode, 1}, english);
    list.SetStatus(3, RowStatus{RowStatusKind::ErrorExitCodePass, 8}, english);
    list.SetStatus(4, "as typed");
    list.ReplaceLvItems(1, 2); // a row's status moves with its texts
    // Every row set by kind is re-worded. The "as typed" text stays, and f.avi, added afterwards,
    // already gets the German Ready text.
    list.TranslateStatuses(german);
    list.AddToList("/f.avi");
    const char* const shown[] = {"Bereit",     "Fehler (1)", "Fertig",
                                 "Fehler = 8", "as typed",   "Bereit"};
    for (int row = 0; row < list.Count(); ++row)
        EXPECT_EQ(list.Entry(row).Texts.Status, shown[row]) << row;
}

TEST(InputFileList, FileInTheRootKeepsItsSlash) {
    InputFileList list;
    // SetReadyText sets the status text that new rows are given.
    list.SetReadyText("Bereit");
    list.AddToList("/clip-that-does-not-exist.flv");
    // The root folder is kept as "/" rather than left empty, so FullPath does not come out with
    // two slashes.
    EXPECT_EQ(list.Entry(0).Texts.Directory, "/");
    EXPECT_EQ(list.Entry(0).FullPath(), "/clip-that-does-not-exist.flv");
    EXPECT_EQ(list.Entry(0).Texts.Status, "Bereit");
}

TEST(InputFileList, RelativePathsResolveAgainstTheCurrentFolder) {
    TempDir dir;
    CurrentFolder here(dir.path());
    InputFileList list;
    // The relative path is resolved against the current folder, and "sub/.." cancels out.
    list.AddToList("sub/../y.flv");
    EXPECT_EQ(list.Entry(0).FullPath(), fs::current_path().string() + "/y.flv");
}

TEST(InputFileList, CheckMarksCountAndFlip) {
    InputFileList list;
    ShadowModel model(list);
    for (const char* name : {"/v/1.avi", "/v/2.avi", "/v/3.avi"})
        list.AddToList(name);
    list.SetChecked(1, false);
    EXPECT_EQ(list.GetCheckedCount(), 2);
    // InvertChecks flips each row: with row 1 unchecked, the marks go from checked, unchecked,
    // checked to unchecked, checked, unchecked.
    list.InvertChecks();
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(list.GetCheckedCount(), 1);
    list.CheckAll();
    EXPECT_EQ(list.GetCheckedCount(), 3);
    list.SetChecked(7, false); // out of range: nothing
    EXPECT_EQ(list.GetCheckedCount(), 3);
}

TEST(InputFileList, RemovingCheckedRowsKeepsOrderAndRenumbers) {
    // Few runs are removed range by range, many scattered ones by one reset; both must leave the
    // same list and consistent notices.
    for (int rows : {5, 60}) {
        InputFileList list;
        for (int i = 1; i <= rows; ++i)
            list.AddToList("/v/" + std::to_string(i) + ".avi");
        // New rows start checked, so inverting leaves all unchecked. Even rows are then checked,
        // and the odd rows are the ones expected to remain.
        list.InvertChecks();
        std::vector<std::string> expected;
        for (int i = 1; i <= rows; ++i) {
            if (i % 2 == 0)
                list.SetChecked(i - 1, true);
            else
                expected.push_back(std::to_string(i) + ".avi");
        }
        // Attached after setup, so changes counts only the removal, which must send one
        // ListChanged.
        ShadowModel model(list);
        list.RemoveChecked();
        EXPECT_EQ(Names(list), expected) << rows;
        ExpectNumbered(list);
        EXPECT_EQ(list.GetCheckedCount(), 0);
        EXPECT_EQ(model.changes, 1);
    }
}

TEST(InputFileList, SwappingRowsMovesTextsButNotCheckMarks) {
    InputFileList list;
    list.AddToList("/a/1.avi");
    list.AddToList("/b/2.avi");
    list.AddToList("/c/3.avi");
    list.SetChecked(2, false);
    list.SetStatus(2, "Done");

    // The texts and status of rows 0 and 2 change places, while their check marks stay where they
    // were, so the unchecked mark remains on row 2.
    list.ReplaceLvItems(0, 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"3.avi", "2.avi", "1.avi"}));
    EXPECT_EQ(list.Entry(0).Texts.Directory, "/c");
    EXPECT_EQ(list.Entry(0).Texts.Status, "Done");
    EXPECT_EQ(list.Entry(2).Texts.Status, "Ready");
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, false}));
    ExpectNumbered(list);

    // The same row, a negative row and a row past the end each leave the list as it is.
    for (auto [a, b] : {std::pair{1, 1}, {-1, 0}, {0, 3}})
        list.ReplaceLvItems(a, b);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"3.avi", "2.avi", "1.avi"}));
}

TEST(InputFileList, SavedListHoldsEveryRowAndLoadsBackAppended) {
    TempDir dir;
    InputFileList list;
    list.AddToList(dir.str() + "/clip one.flv");
    list.AddToList("/root.avi");
    list.SetChecked(1, false);
    list.SetStatus(0, "Done");
    auto file = dir / "files.lst";
    list.SaveFileList(file.string());
    // Every row is saved, checked or not, as its full path followed by CRLF, with the space
    // written as it is.
    EXPECT_EQ(ReadFile(file), dir.str() + "/clip one.flv\r\n/root.avi\r\n");

    ShadowModel model(list);
    // The loaded rows are appended to the existing two, duplicates included. They come in checked
    // and Ready, in one insertion and one change notice.
    list.LoadFileList(file.string());
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Entry(2).FullPath(), list.Entry(0).FullPath());
    EXPECT_EQ(list.Entry(3).FullPath(), "/root.avi");
    EXPECT_TRUE(list.Entry(3).Checked);
    EXPECT_EQ(list.Entry(3).Texts.Status, "Ready");
    ExpectNumbered(list);
    EXPECT_EQ(model.inserts, 1);
    EXPECT_EQ(model.changes, 1);
}

TEST(InputFileList, ListFileLinesAreNormalisedAndLineEndsAllCount) {
    TempDir dir;
    CurrentFolder here(dir.path());
    auto file = dir / "mixed.lst";
    // The byte-order mark is skipped, and the blank line adds nothing. CR, LF and CRLF each end a
    // line, so "notes.txt\r/z/w.mkv" splits into two lines. The last line needs no ending.
    std::string content =
        "\xEF\xBB\xBF/x/./y.flv\r\n\r\ny.flv\nnotes.txt\r/z/w.mkv\r\n/a/b.avi/\n/r.avi";
    // The NUL cuts the line after "/r.avi", and /after/nul.avi is never added.
    content += std::string("\0/after/nul.avi\r\n", 17);
    WriteFile(file, content);
    InputFileList list;
    list.LoadFileList(file.string());
    std::vector<std::string> paths;
    for (const auto& entry : list.Entries())
        paths.push_back(entry.FullPath());
    // y.flv is resolved against the current folder. notes.txt and the trailing-slash path
    // "/a/b.avi/" are not added.
    EXPECT_EQ(paths, (std::vector<std::string>{"/x/y.flv", fs::current_path().string() + "/y.flv",
                                               "/z/w.mkv", "/r.avi"}));
}

TEST(InputFileList, UnreadableListFileRaisesAndLeavesTheList) {
    TempDir dir;
    InputFileList list;
    list.AddToList("/v/keep.avi");
    EXPECT_THROW(list.LoadFileList((dir / "missing.lst").string()), std::runtime_error);
    // Passing a directory as the list file also throws.
    EXPECT_THROW(list.LoadFileList(dir.str()), std::runtime_error);
    EXPECT_THROW(list.SaveFileList((dir / "no" / "such.lst").string()), std::runtime_error);
    EXPECT_EQ(list.Count(), 1);
}

TEST(InputFileList, DroppedNamesAreSortedAndListFilesLoaded) {
    TempDir dir;
    WriteFile(dir / "A.lst", "/from/list.mkv\r\n");
    fs::create_directories(dir / "folder");
    InputFileList list;
    list.AddToList("/v/first.avi");
    ShadowModel model(list);
    // The empty name, the folder and notes.txt are skipped. A.lst is loaded as a list, and the
    // remaining names are sorted, so its row comes before b.flv and c.avi.
    list.AddDroppedFiles({dir.str() + "/c.avi", "", dir.str() + "/b.flv", dir.str() + "/A.lst",
                          dir.str() + "/folder", dir.str() + "/notes.txt"});
    EXPECT_EQ(Names(list), (std::vector<std::string>{"first.avi", "list.mkv", "b.flv", "c.avi"}));
    ExpectNumbered(list);
    // The whole drop sends a single ListChanged.
    EXPECT_EQ(model.changes, 1);

    // A list file that fails still leaves the rows added before it, numbered.
    EXPECT_THROW(list.AddDroppedFiles({dir.str() + "/0.avi", dir.str() + "/gone.LST"}),
                 std::runtime_error);
    // 0.avi sorts before gone.LST and is added before the throw, so the list grows from 4 rows to
    // 5.
    EXPECT_EQ(list.Count(), 5);
    ExpectNumbered(list);
}

TEST(InputListActions, EnabledStatesFollowRowsChecksAndSelection) {
    const std::string text = "Open directory \"%s\"";
    InputFileList list;
    // With no rows and no selection every action is off, and the caption is filled with an empty
    // directory.
    auto empty = rendomat::GetInputListActionStates(list, -1, text);
    EXPECT_FALSE(empty.Convert || empty.SaveBAT || empty.RemoveChecked || empty.CheckAll ||
                 empty.InvertSelection || empty.ShowHideFileInfo || empty.ExploreDirectory);
    EXPECT_EQ(empty.ExploreDirectoryCaption, "Open directory \"\"");

    list.AddToList("/v/a.avi");
    list.AddToList("/w/b.avi");
    list.InvertChecks();
    // The rows exist but none is checked, so Convert, SaveBAT and RemoveChecked stay off.
    // ExploreDirectory follows the selected row, and the caption takes that row's directory.
    auto unchecked = rendomat::GetInputListActionStates(list, 1, text);
    EXPECT_FALSE(unchecked.Convert || unchecked.SaveBAT || unchecked.RemoveChecked);
    EXPECT_TRUE(unchecked.CheckAll && unchecked.InvertSelection && unchecked.ShowHideFileInfo);
    EXPECT_TRUE(unchecked.ExploreDirectory);
    EXPECT_EQ(unchecked.ExploreDirectoryCaption, "Open directory \"/w\"");

    list.SetChecked(0, true);
    auto checked = rendomat::GetInputListActionStates(list, -1, text);
    // One checked row is enough to turn on Convert, SaveBAT and RemoveChecked. With no row
    // selected, ExploreDirectory turns off.
    EXPECT_TRUE(checked.Convert && checked.SaveBAT && checked.RemoveChecked);
    EXPECT_FALSE(checked.ExploreDirectory);
}
