// Input files whose names hold the shell's special characters, quotes, line breaks, a leading
// dash, letters outside ASCII, or as many bytes as a name may have: they convert, the preview
// probes them, the exported script converts them, and a list file brings them back; none of
// them runs anything or writes anywhere but the chosen output.

#include "test_batch_harness.h"

#include "rendomat/core/ExportScript.h"
#include "rendomat/core/OutputNaming.h"
#include "rendomat/core/Preview.h"

#include <map>
#include <set>

using namespace rendomat;
using namespace rendomat::test;
using morvek::test::ProbeStreams;
using morvek::test::ReadFile;
using morvek::test::RunCommand;
using morvek::test::WriteFile;

namespace {

// Every name that would run a command through a shell creates CANARY in the folder it runs in.
struct HostileName {
    std::string input;
    std::string output; // the name the conversion writes
};

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::vector<HostileName>& Names() {
    static const std::vector<HostileName> names{
        {"it's.avi", "it's.avi"},
        {"say \"hi\".avi", "say \"hi\".avi"},
        {"$HOME $(touch CANARY).avi", "$HOME $(touch CANARY).avi"},
        {"`touch CANARY`.avi", "`touch CANARY`.avi"},
        {"a;touch CANARY & touch CANARY | touch CANARY.avi",
         "a;touch CANARY & touch CANARY | touch CANARY.avi"},
        {"100% %d %s %%.avi", "100% %d %s %%.avi"},
        {"line\nbreak\r.avi", "line\nbreak\r.avi"},
        {"-y -i leading dash.avi", "-y -i leading dash.avi"},
        {"Grüße 日本語 ação.avi", "Grüße 日本語 ação.avi"},
        // 255 bytes, the longest name there is; the output name keeps that length.
        {Repeat("a", 251) + ".avi", Repeat("a", 251) + ".avi"},
        // 255 bytes whose output name would be 256: the name gives way by whole characters.
        {Repeat("é", 126) + ".qt", Repeat("é", 125) + ".avi"},
    };
    return names;
}

// Every file below `root` (links not followed) with its size, for "nothing else was written".
std::map<std::string, std::uintmax_t> Tree(const fs::path& root) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(entry.path(), root).string();
        files[relative] = entry.is_regular_file() ? entry.file_size() : 0;
    }
    return files;
}

// The paths that are in `after` but not in `before`.
std::set<std::string> Added(const std::map<std::string, std::uintmax_t>& before,
                            const std::map<std::string, std::uintmax_t>& after) {
    std::set<std::string> added;
    for (const auto& [path, size] : after)
        if (!before.count(path))
            added.insert(path);
    return added;
}

std::set<std::string> ExpectedOutputs() {
    std::set<std::string> paths;
    for (const auto& name : Names())
        paths.insert("out/" + name.output);
    return paths;
}

void AddHostileClips(BatchHarness& h) {
    fs::create_directories(h.dir / "in");
    for (const auto& name : Names()) {
        // The container is named, since an extension such as ".qt" alone does not choose one.
        morvek::test::MakeMedia(h.Input(name.input),
                                {"-f", "lavfi", "-i", "testsrc=d=0.2:s=96x64:r=25", "-f", "lavfi",
                                 "-i", "sine=d=0.2", "-c:v", "mpeg4", "-c:a", "mp2", "-f", "mov"});
        h.AddEntry(h.Input(name.input));
    }
    ASSERT_EQ(h.list.Count(), static_cast<int>(Names().size()));
}

const std::vector<std::string> kH264Mp3{"h264,video", "mp3,audio"};

} // namespace

// The shell script runs first and the engine second, each into an empty output folder: both
// make exactly the expected files and nothing else, anywhere below the test's folder (which
// holds the program folder, where a one-pass encode runs, and the script's working folder).
TEST(HostileNames, ConvertAndExportedScriptWriteOnlyTheirOutputs) {
    BatchHarness h;
    AddHostileClips(h);
    const fs::path script = h.dir / "batch.sh";
    fs::create_directories(h.dir / "scratch");
    h.run->SaveBatchExecute(h.settings, script.string(), ScriptKind::Sh);
    ASSERT_TRUE(fs::exists(script));
    ASSERT_TRUE(fs::is_directory(h.dir / "out")) << "the export makes the output folder";
    const auto before = Tree(h.dir.path());

    const auto r = RunCommand({"bash", "-c", "cd \"$1\" && bash \"$2\"", "bash",
                               (h.dir / "scratch").string(), script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Added(before, Tree(h.dir.path())), ExpectedOutputs());
    std::vector<std::vector<std::string>> fromScript;
    for (const auto& name : Names())
        fromScript.push_back(ProbeStreams(h.Out(name.output)));
    for (const auto& name : Names())
        fs::remove(h.Out(name.output));

    h.run->ConvertExecute(h.settings);
    EXPECT_EQ(Added(before, Tree(h.dir.path())), ExpectedOutputs());
    for (std::size_t i = 0; i < Names().size(); ++i) {
        const HostileName& name = Names()[i];
        SCOPED_TRACE(name.input);
        EXPECT_EQ(h.Status(static_cast<int>(i)), "Done");
        EXPECT_EQ(ProbeStreams(h.Out(name.output)), kH264Mp3);
        EXPECT_EQ(fromScript[i], kH264Mp3);
    }
    EXPECT_EQ(h.errorLog.ErrorCount(), 0);
}

// The .bat export cannot hold a line break in a path (cmd would run the rest of the name as
// the next command): every file still gets exactly its nine lines.
TEST(HostileNames, BatchFileKeepsEveryPathOnItsLine) {
    BatchHarness h;
    for (const auto& name : Names())
        h.AddEntry(h.Input(name.input));
    const fs::path bat = h.dir / "batch.bat";
    h.run->SaveBatchExecute(h.settings, bat.string(), ScriptKind::Bat);
    const std::string text = ReadFile(bat);
    const auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
    EXPECT_EQ(count('\n'), static_cast<long>(2 + 9 * Names().size() + 2));
    EXPECT_EQ(count('\r'), count('\n')) << "no CR but those of the line ends";
    EXPECT_NE(text.find("line?break?.avi"), std::string::npos);
}

// The preview probes the focused file: the encoder gets its path as one argument, whatever
// the name holds. A recording stand-in takes the encoder's place.
TEST(HostileNames, PreviewProbesTheFocusedFileAsOneArgument) {
    morvek::test::TempDir dir;
    TAppParams params;
    InitAppParams(params, morvek::test::MakeProgramFolder(dir).string());
    params.FFmpegExe = std::string(MORVEK_TEST_TOOLS_DIR) + "/record_args.sh";
    const fs::path record = dir / "args";
    setenv("MORVEK_RECORD_FILE", record.c_str(), 1);
    TAppStrings strings;
    ConversionState state;
    BatchRunSettings settings;
    fs::create_directories(dir / "in");
    for (const auto& name : Names()) {
        SCOPED_TRACE(name.input);
        const fs::path input = dir / "in" / name.input;
        WriteFile(input, "not really a video");
        fs::remove(record);
        const std::string text =
            BuildCommandLinePreview(settings, input.string(), state, params, strings, nullptr);
        EXPECT_EQ(ReadFile(record), std::string("2\0-i\0", 5) + input.string() + '\0');
        EXPECT_EQ(text.find(name.input), std::string::npos) << "placeholders only";
    }
    unsetenv("MORVEK_RECORD_FILE");
    EXPECT_FALSE(fs::exists(fs::current_path() / "CANARY"));
}

// A list file holds one name a line, so a name with a line break cannot be stored: written,
// it would read back as two names, perhaps of other files. Saving leaves it out and says so;
// every other name comes back as it was.
TEST(HostileNames, ListFileBringsBackEveryNameWithoutALineBreak) {
    morvek::test::TempDir dir;
    InputFileList list;
    std::vector<std::string> kept, leftOut;
    for (const auto& name : Names()) {
        const std::string path = (dir / name.input).string();
        ASSERT_TRUE(list.AddToList(path)) << name.input;
        (name.input.find_first_of("\r\n") == std::string::npos ? kept : leftOut).push_back(path);
    }
    ASSERT_EQ(leftOut.size(), 1u);
    const fs::path file = dir / "names.lst";
    EXPECT_EQ(list.SaveFileList(file.string()), leftOut);
    const std::string message = LeftOutOfListFileText("Left out:", leftOut);
    EXPECT_NE(message.find("line|break|.avi"), std::string::npos) << message;

    InputFileList reloaded;
    reloaded.LoadFileList(file.string());
    std::vector<std::string> paths;
    for (const auto& entry : reloaded.Entries())
        paths.push_back(entry.FullPath());
    EXPECT_EQ(paths, kept);
    const fs::path again = dir / "again.lst";
    EXPECT_TRUE(reloaded.SaveFileList(again.string()).empty());
    EXPECT_EQ(ReadFile(again), ReadFile(file));
}

// Names derived from the longest names: another extension or a "_001" suffix shortens the
// part before the extension, never inside a character; shorter names stay as they are.
TEST(HostileNames, DerivedNamesOfTheLongestNamesFit) {
    const std::string a251 = Repeat("a", 251);
    const struct {
        std::string path, ext, expected;
    } cases[] = {
        {"/d/" + a251 + ".flv", ".avi", "/d/" + a251 + ".avi"},
        {"/d/" + a251 + ".qt", ".avi", "/d/" + a251 + ".avi"},
        {"/d/" + Repeat("a", 253) + ".qt", ".mpg", "/d/" + a251 + ".mpg"},
        {"/d/" + Repeat("b", 255), ".avi", "/d/" + Repeat("b", 251) + ".avi"},
        {"/d/" + Repeat("日", 84) + ".qt", ".avi", "/d/" + Repeat("日", 83) + ".avi"},
        {"/d.x/short", ".avi", "/d.x/short.avi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReplaceExtension(c.path, c.ext), c.expected);
    }

    morvek::test::TempDir dir;
    for (const std::string& base : {a251, Repeat("é", 125) + "a"}) {
        const fs::path taken = dir / (base + ".avi");
        WriteFile(taken, "x");
        const std::string unique = MakeUniqueOutputName(taken.string());
        const std::string name = fs::path(unique).filename().string();
        EXPECT_LE(name.size(), MaxFileNameBytes);
        EXPECT_EQ(name.substr(name.size() - 8), "_001.avi");
        EXPECT_EQ(base.compare(0, name.size() - 8, name, 0, name.size() - 8), 0) << name;
        WriteFile(unique, "x"); // the shortened name is one the file system takes
        EXPECT_EQ(fs::path(MakeUniqueOutputName(taken.string())).filename().string(),
                  name.substr(0, name.size() - 8) + "_002.avi");
    }
}
