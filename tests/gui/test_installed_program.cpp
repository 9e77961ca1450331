// The suite as a package installs it: this build installed with `cmake --install` into a
// temporary DESTDIR, the installed suite folder made read-only (or left writable, as it is for
// the superuser), and the installed programs run under a temporary HOME. What they write goes to
// the user's folder, never beside the programs.

#include "MainWindowFixture.h"

#include "rendomat/localization/LangIniList.h"
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"
#include "tolvix/Registry.h"

#include <QComboBox>

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace rendomat::test {
namespace {

namespace fs = std::filesystem;
using morvek::test::RunCommand;
using morvek::test::ScopedEnv;
using morvek::test::ScopedTempHome;
using morvek::test::TempDir;

using Tree = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;

// Every entry below the folder with its size and modification time.
Tree Snapshot(const fs::path& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const bool file = entry.is_regular_file() && !entry.is_symlink();
        tree[entry.path().string()] = {file ? entry.file_size() : 0,
                                       fs::symlink_status(entry).type() == fs::file_type::symlink
                                           ? fs::file_time_type{}
                                           : entry.last_write_time()};
    }
    return tree;
}

void SetWritable(const fs::path& root, bool writable) {
    const auto perms = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto how = writable ? fs::perm_options::add : fs::perm_options::remove;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_symlink())
            fs::permissions(entry.path(), writable ? fs::perms::owner_write : perms, how);
    fs::permissions(root, writable ? fs::perms::owner_write : perms, how);
}

class InstalledProgramTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() { Install(false); }
    static void TearDownTestSuite() {
        SetWritable(Suite(), true);
        delete before_;
        delete stage_;
    }
    static void Install(bool writable) {
        stage_ = new TempDir;
        const auto installed = [] {
            const ScopedEnv destDir("DESTDIR", Root().string());
            return RunCommand({"cmake", "--install", MORVEK_BINARY_DIR, "--prefix", "/usr"});
        }();
        ASSERT_EQ(installed.exitCode, 0) << installed.output;
        if (!writable)
            SetWritable(Suite(), false);
        before_ = new Tree(Snapshot(Root()));
    }

    void SetUp() override {
        MainWindowTest::SetUp();
        programDir = Suite() / "Tolvix_Suite" / "Rendomat";
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        EXPECT_EQ(Snapshot(Root()), *before_) << "something was written beside the programs";
    }

    static fs::path Root() { return stage_->path() / "root"; }
    static fs::path Suite() { return Root() / "usr" / "lib" / "morvek"; }
    static fs::path Bin(const char* program) { return Root() / "usr" / "bin" / program; }
    fs::path UserDir() const { return home / ".config" / "morvek"; }

    ScopedTempHome home;

private:
    static inline TempDir* stage_ = nullptr;
    static inline Tree* before_ = nullptr;
};

TEST_F(InstalledProgramTest, CommandLineToolConvertsWithAProfileOfTheUsersFolder) {
    const fs::path clip = morvek::test::MakeClip(tmp / "clip.avi", 1.0);
    fs::create_directories(UserDir() / "profiles");
    SaveProfile((UserDir() / "profiles" / "mine.ini").string(),
                DefaultEncoderSettings(DefaultAutoText));

    const auto run = RunCommand({Bin("rendomat-cli").string(), "--profile", "mine.ini", "--out",
                                 (tmp / "out").string(), clip.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Done\t" + clip.string()), std::string::npos) << run.output;
    EXPECT_GT(fs::file_size(tmp / "out" / "clip.avi"), 0u);
}

// The installed bash completion offers every option the installed tool's --help names, and
// the values of an option with choices; after an option taking a number it offers nothing.
TEST_F(InstalledProgramTest, BashCompletionOffersEveryOptionOfTheTool) {
    const fs::path completion =
        Root() / "usr" / "share" / "bash-completion" / "completions" / "rendomat-cli";
    ASSERT_TRUE(fs::is_regular_file(completion));
    // The words bash offers when the cursor ends `words`.
    const auto offered = [&completion](const std::vector<std::string>& words) {
        std::vector<std::string> argv{"bash", "-c",
                                      "source \"$0\" && COMP_WORDS=(\"$@\") && "
                                      "COMP_CWORD=$(($# - 1)) && _rendomat_cli && "
                                      "printf '%s\\n' \"${COMPREPLY[@]}\"",
                                      completion.string(), "rendomat-cli"};
        argv.insert(argv.end(), words.begin(), words.end());
        const auto run = RunCommand(argv);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> lines;
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(line);
        return lines;
    };

    const auto help = RunCommand({Bin("rendomat-cli").string(), "--help"});
    ASSERT_EQ(help.exitCode, 0) << help.output;
    std::vector<std::string> named;
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        for (std::string word; words >> word && word[0] == '-';)
            named.push_back(word.back() == ',' ? word.substr(0, word.size() - 1) : word);
    }
    ASSERT_GT(named.size(), 10u) << help.output;
    const std::vector<std::string> options = offered({"-"});
    for (const std::string& option : named)
        EXPECT_THAT(options, testing::Contains(option));
    EXPECT_EQ(options.size(), named.size()) << testing::PrintToString(options);

    EXPECT_EQ(offered({"--if-exists", ""}),
              (std::vector<std::string>{"rename", "overwrite", "skip"}));
    EXPECT_EQ(offered({"--jobs", ""}), std::vector<std::string>{});
}

// The installed window itself, started from the search path's link: it makes its profiles
// folder in the user's folder as it starts.
TEST_F(InstalledProgramTest, InstalledWindowMakesItsFoldersInTheUsersFolder) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string program = Bin("rendomat").string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int status = 0;
    bool ended = false;
    while (!fs::is_directory(UserDir() / "profiles") && !ended &&
           std::chrono::steady_clock::now() < giveUp) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_FALSE(ended) << "the window ended by itself, status " << status;
    EXPECT_TRUE(fs::is_directory(UserDir() / "profiles"));
}

TEST_F(InstalledProgramTest, WindowKeepsItsSettingsInTheUsersFolderAndOffersProfilesSavedThere) {
    {
        TFormMain& form = Start();
        EXPECT_EQ(Ctx().Params->UserDir, UserDir().string());
        EXPECT_GT(Ctx().LangList->Count(), 1u); // the shipped language files
        form.close();
        ASSERT_TRUE(form.Closed());
    }
    EXPECT_TRUE(fs::is_regular_file(UserDir() / "rendomat.ini"));
    EXPECT_TRUE(fs::is_regular_file(UserDir() / "profiles" / "__Last.ini"));
    program.reset();

    SaveProfile((UserDir() / "profiles" / "Evening.ini").string(),
                DefaultEncoderSettings(DefaultAutoText));
    Start();
    const QComboBox* chooser = Find<QComboBox>("cbProfile");
    ASSERT_NE(chooser, nullptr);
    EXPECT_NE(chooser->findText(QStringLiteral("Evening")), -1);
}

// The installed folders as the superuser finds them: writable. The install's marker, not the
// permission, says the programs are installed.
class WritableInstalledProgramTest : public InstalledProgramTest {
protected:
    static void SetUpTestSuite() { Install(true); }
};

TEST_F(WritableInstalledProgramTest, WindowKeepsItsSettingsInTheUsersFolder) {
    TFormMain& form = Start();
    EXPECT_EQ(Ctx().Params->UserDir, UserDir().string());
    form.close();
    ASSERT_TRUE(form.Closed());
    EXPECT_TRUE(fs::is_regular_file(UserDir() / "rendomat.ini"));
    EXPECT_TRUE(fs::is_regular_file(UserDir() / "profiles" / "__Last.ini"));
}

// The installed registry names the converter relative to the launcher's folder, so the launcher
// starts the converter of its own tree wherever the tree was put.
TEST_F(WritableInstalledProgramTest, LauncherStartsTheConverterOfItsOwnTree) {
    const fs::path launcherDir = Suite() / "Tolvix_Suite";
    const tolvix::RunPlan plan =
        tolvix::PlanRunApp(tolvix::ConfigFilePath(launcherDir.string()), "Rendomat");
    EXPECT_EQ(plan.verdict, tolvix::RunVerdict::Start);
    EXPECT_EQ(plan.executable, (launcherDir / "Rendomat" / "rendomat").string());
    EXPECT_EQ(tolvix::PositionFilePath(launcherDir.string()), (UserDir() / "tolvix.ini").string());
}

} // namespace
} // namespace rendomat::test
