// The next files' probes run beside the current file's encode: asked for one file, the probe
// service has already started on the next ones, the run finds those probes made when it gets
// there, a probe that could not start the encoder fails at its own file, a file that changed
// after its probe is probed again, and only the probes near the run's place are held.

#include "rendomat/core/OutputPlan.h"
#include "rendomat/core/ProbeAhead.h"
#include "rendomat/core/ProbePrefetch.h"
#include "rendomat/encoder/ConRun.h"
#include "rendomat/persistence/InputFileList.h"
#include "support/HeapUse.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

using namespace rendomat;

namespace {

struct CountingProbe {
    std::mutex mutex;
    std::condition_variable called;
    std::map<std::string, int> calls;

    ProbeResult operator()(const std::string& path) {
        {
            std::lock_guard lock(mutex);
            ++calls[path];
        }
        called.notify_all();
        if (path.find("broken") != std::string::npos)
            throw EOSError(13, "Permission denied");
        ProbeResult result{};
        result.FileName = path;
        return result;
    }

    void WaitForCall(const std::string& path) {
        std::unique_lock lock(mutex);
        called.wait(lock, [&] { return calls.count(path) > 0; });
    }
    int Calls(const std::string& path) {
        std::lock_guard lock(mutex);
        return calls[path];
    }
};

struct ProbeAheadTest : ::testing::Test {
    morvek::test::TempDir dir;
    InputFileList list;
    std::vector<std::string> paths;
    CountingProbe probe;
    BatchRunServices services;

    void SetUp() override {
        for (const char* name : {"a.avi", "broken.avi", "c.avi", "d.avi"}) {
            paths.push_back((dir / name).string());
            morvek::test::WriteFile(paths.back(), "x");
            list.AddToList(paths.back());
        }
        services.ProbeMediaFile = [this](const std::string& path, const std::string&) {
            return probe(path);
        };
        services.ProbeMediaFiles = [this](const std::vector<std::string>& part,
                                          const std::string&) {
            std::vector<ProbeOutcome> outcomes(part.size());
            for (std::size_t i = 0; i < part.size(); ++i) {
                try {
                    outcomes[i].result = probe(part[i]);
                } catch (...) {
                    outcomes[i].error = std::current_exception();
                }
            }
            return outcomes;
        };
    }
};

TEST_F(ProbeAheadTest, NextFilesAreProbedWhileTheCurrentOneRunsAndOnlyOnce) {
    const BatchRunServices ahead = WithProbesAhead(services, list, "/usr/bin/ffmpeg");

    EXPECT_EQ(ahead.ProbeMediaFile(paths[0], "/usr/bin/ffmpeg").FileName, paths[0]);
    probe.WaitForCall(paths[3]);
    EXPECT_THROW(ahead.ProbeMediaFile(paths[1], "/usr/bin/ffmpeg"), EOSError);
    EXPECT_EQ(ahead.ProbeMediaFile(paths[2], "/usr/bin/ffmpeg").FileName, paths[2]);
    EXPECT_EQ(ahead.ProbeMediaFile(paths[3], "/usr/bin/ffmpeg").FileName, paths[3]);
    for (const std::string& path : paths)
        EXPECT_EQ(probe.Calls(path), 1) << path;
}

// The run converts each file as it is when its turn comes, not as it was when probed ahead.
TEST_F(ProbeAheadTest, FileChangedSinceItsProbeIsProbedAgain) {
    const BatchRunServices ahead = WithProbesAhead(services, list, "/usr/bin/ffmpeg");
    probe.WaitForCall(paths[3]);
    morvek::test::WriteFile(paths[2], "grown since");
    std::filesystem::remove(paths[3]);

    EXPECT_EQ(ahead.ProbeMediaFile(paths[0], "/usr/bin/ffmpeg").FileName, paths[0]);
    EXPECT_THROW(ahead.ProbeMediaFile(paths[1], "/usr/bin/ffmpeg"), EOSError);
    EXPECT_EQ(ahead.ProbeMediaFile(paths[2], "/usr/bin/ffmpeg").FileName, paths[2]);
    EXPECT_EQ(ahead.ProbeMediaFile(paths[3], "/usr/bin/ffmpeg").FileName, paths[3]);
    EXPECT_EQ(probe.Calls(paths[0]), 1);
    EXPECT_EQ(probe.Calls(paths[1]), 1);
    EXPECT_EQ(probe.Calls(paths[2]), 2);
    EXPECT_EQ(probe.Calls(paths[3]), 2);
}

// A probe record is large: the probes made ahead are held only for the files near the run's
// place, so a run through a long list holds no more than one through a short one, whether it
// asks for every file, passes most of them unasked (their outputs were there already), or has
// several reports made at once (an export).
TEST(ProbeAheadMemory, ProbesHeldDoNotGrowWithTheList) {
    if (!morvek::test::HeapCounted())
        GTEST_SKIP() << "the allocator's figures are not the C library's";
    constexpr int kFiles = 3000;
    constexpr std::size_t kMostHeld = 32u << 20; // the list holds 3000 probes of over 100 KB
    struct Case {
        bool exporting; // the export's probes: two reports at once
        int askEvery;   // the run asks for every n-th file and passes the others
    };
    for (const Case c : {Case{false, 1}, Case{false, 4}, Case{true, 1}}) {
        SCOPED_TRACE(std::string(c.exporting ? "export" : "conversion") + ", asking every " +
                     std::to_string(c.askEvery));
        InputFileList list;
        for (int i = 0; i < kFiles; ++i)
            list.AddToList("/nowhere/clips/clip " + std::to_string(i) + ".avi");
        const std::vector<std::string> paths = CheckedInputPaths(list);
        ASSERT_EQ(paths.size(), static_cast<std::size_t>(kFiles));
        BatchRunServices services;
        services.ProbeMediaFile = [](const std::string& path, const std::string&) {
            ProbeResult result{};
            result.FileName = path;
            return result;
        };
        services.ProbeMediaFiles = [](const std::vector<std::string>& part, const std::string&) {
            std::vector<ProbeOutcome> outcomes(part.size());
            for (std::size_t i = 0; i < part.size(); ++i)
                outcomes[i].result.FileName = part[i];
            return outcomes;
        };
        const std::size_t before = morvek::test::HeapBytesInUse();
        std::size_t mostHeld = 0;
        {
            const BatchRunServices ahead =
                c.exporting ? WithPrefetchedProbes(services, list, "/usr/bin/ffmpeg", 2)
                            : WithProbesAhead(services, list, "/usr/bin/ffmpeg");
            for (std::size_t i = 0; i < paths.size(); i += static_cast<std::size_t>(c.askEvery)) {
                ASSERT_EQ(ahead.ProbeMediaFile(paths[i], "/usr/bin/ffmpeg").FileName, paths[i]);
                const std::size_t now = morvek::test::HeapBytesInUse();
                mostHeld = std::max(mostHeld, now > before ? now - before : 0);
            }
        }
        EXPECT_LT(mostHeld, kMostHeld) << mostHeld / kFiles << " bytes a file";
    }
}

} // namespace
