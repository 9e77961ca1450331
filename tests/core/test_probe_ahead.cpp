// The next file's probe runs beside the current file's encode: asked for one file, the probe
// service has already started on the next, the run finds that probe made when it gets there,
// and a probe that could not start the encoder fails at its own file.

#include "rendomat/core/ProbeAhead.h"
#include "rendomat/encoder/ConRun.h"
#include "rendomat/persistence/InputFileList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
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

TEST(ProbeAhead, NextFileIsProbedWhileTheCurrentOneRunsAndOnlyOnce) {
    morvek::test::TempDir dir;
    InputFileList list;
    std::vector<std::string> paths;
    for (const char* name : {"a.avi", "broken.avi", "c.avi"}) {
        paths.push_back((dir / name).string());
        morvek::test::WriteFile(paths.back(), "x");
        list.AddToList(paths.back());
    }
    CountingProbe probe;
    BatchRunServices services;
    services.ProbeMediaFile = [&probe](const std::string& path, const std::string&) {
        return probe(path);
    };
    const BatchRunServices ahead = WithProbesAhead(services, list, "/usr/bin/ffmpeg");

    EXPECT_EQ(ahead.ProbeMediaFile(paths[0], "/usr/bin/ffmpeg").FileName, paths[0]);
    probe.WaitForCall(paths[1]);
    EXPECT_THROW(ahead.ProbeMediaFile(paths[1], "/usr/bin/ffmpeg"), EOSError);
    EXPECT_EQ(ahead.ProbeMediaFile(paths[2], "/usr/bin/ffmpeg").FileName, paths[2]);
    for (const std::string& path : paths)
        EXPECT_EQ(probe.Calls(path), 1) << path;
}

} // namespace
