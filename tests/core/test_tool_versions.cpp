// The versions of the encoder and the MediaInfo library, as each reports its own: read from the
// real ffmpeg and the real library, and from stand-ins that fail or hang.

#include "rendomat/core/ToolVersions.h"
#include "rendomat/encoder/EncoderVersion.h"
#include "rendomat/media/MediaInfoDll.h"
#include "rendomat/settings/AppParams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rendomat {
namespace {

namespace fs = std::filesystem;
using morvek::test::RunCommand;
using morvek::test::TempDir;
using morvek::test::WriteFile;

fs::path Script(const TempDir& dir, const std::string& name, const std::string& body) {
    const fs::path path = dir / name;
    WriteFile(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    return path;
}

TEST(ToolVersions, EncoderVersionIsTheWordAfterVersionOnTheFirstLine) {
    const struct {
        const char* output;
        const char* version;
    } cases[] = {
        {"ffmpeg version 5.1.6-0+deb12u1 Copyright (c) 2000-2024 the FFmpeg developers\n"
         "  built with gcc 12\n",
         "5.1.6-0+deb12u1"},
        {"ffmpeg version N-51106-g17c1881 Copyright (c) 2000-2013\r\nbuilt on Mar 29 2013\r\n",
         "N-51106-g17c1881"},
        {"FFMPEG VERSION 6.0\n", "6.0"},
        {"  an encoder of another kind  \nversion 2\n", "an encoder of another kind"},
        {"ffmpeg version \n", ""},
        {"\nffmpeg version 5.1\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncoderVersionFromOutput(c.output), c.version) << c.output;
}

// Read without the About window's time limit (the next test holds that): on a loaded machine
// the real encoder's start alone can take longer.
TEST(ToolVersions, TheRealEncoderTellsItsVersion) {
    const std::string firstLine = RunCommand({"ffmpeg", "-version"}).output.substr(0, 200);
    const std::string version = ReadEncoderVersion("ffmpeg", -1);
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(firstLine.starts_with("ffmpeg version " + version + " ")) << firstLine;
}

// An encoder that cannot be run or does not answer gives no version, and a hung one costs no
// more than the time allowed.
TEST(ToolVersions, AnEncoderThatCannotTellGivesNoVersion) {
    TempDir dir;
    const fs::path hung = Script(dir, "hung", "exec sleep 600");
    const fs::path silent = Script(dir, "silent", "exit 1");
    const fs::path notRunnable = dir / "not-runnable";
    WriteFile(notRunnable, "#!/bin/sh\necho ffmpeg version 1.0\n");
    for (const fs::path& encoder : {hung, silent, notRunnable, dir / "missing"})
        EXPECT_EQ(ReadEncoderVersion(encoder.string(), 300), "") << encoder;
    EXPECT_EQ(ReadEncoderVersion(""), "");
}

TEST(ToolVersions, LibraryVersionNumberComesFromItsOwnReport) {
    EXPECT_EQ(MediaInfoVersionNumber("MediaInfoLib - v23.04"), "23.04");
    EXPECT_EQ(MediaInfoVersionNumber("MediaInfoLib - v0.7.62 "), "0.7.62");
    EXPECT_EQ(MediaInfoVersionNumber(" 24.01 "), "24.01");
    EXPECT_EQ(MediaInfoVersionNumber(""), "");

    // The installed library reports the version its package was built from.
    const std::string info = MediaInfoLibraryInfoVersion(std::string(kSystemMediaInfoLibrary));
    EXPECT_TRUE(info.starts_with("MediaInfoLib - v")) << info;
    const std::string package =
        RunCommand({"dpkg-query", "-W", "-f=${Version}", "libmediainfo0v5"}).output;
    const std::string number = MediaInfoVersionNumber(info);
    ASSERT_FALSE(number.empty());
    EXPECT_TRUE(package.starts_with(number)) << package << " / " << number;
    EXPECT_EQ(MediaInfoLibraryInfoVersion(""), "") << "no library configured";
}

// The versions of what a run would use: the configured encoder, and the library of the tools
// folder or else the system's.
TEST(ToolVersions, ReadsTheEncoderTheRunWouldUse) {
    TempDir dir;
    TAppParams params;
    InitAppParams(params, morvek::test::MakeProgramFolder(dir).string());
    params.FFmpegExe =
        Script(dir, "encoder", "echo 'ffmpeg version 9.9-stand-in Copyright'").string();
    const ToolVersions versions = ReadToolVersions(params);
    EXPECT_EQ(versions.Encoder, "9.9-stand-in");
    EXPECT_EQ(versions.MediaInfo,
              MediaInfoVersionNumber(MediaInfoLibraryInfoVersion(params.MediaInfoDll)));
    EXPECT_FALSE(versions.MediaInfo.empty());
}

} // namespace
} // namespace rendomat
