// Saves a large settings file, profile or list file over and over, so that a test can kill it
// in the middle of a save and look at what is left.
//
//   save_in_loop KIND FILE seed   large file: a filler section (list: many rows), then version 0
//   save_in_loop KIND FILE 0|1    saves that version onto FILE once
//   save_in_loop KIND FILE loop   prints "ready", then saves 1, 0, 1, ... for ever
//   save_in_loop KIND FILE stop-at written|synced|renamed
//                                 saves version 1 and, at that step of the replacement,
//                                 prints "stopped" and waits to be killed
//
// KIND is profile, settings or list. The filler section is kept by every save (unknown sections
// stay), so each save rewrites the whole large file while only a few keys differ between the
// two versions.
#include "platform/AtomicFile.h"
#include "platform/Ini.h"
#include "rendomat/persistence/EncoderProfile.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/persistence/ProgramSettings.h"
#include "rendomat/settings/AppParams.h"
#include "rendomat/settings/EncoderSettings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace rendomat;

constexpr int kFillerKeys = 5000;

bool SaveList(const std::string& file, int version) {
    InputFileList list;
    std::vector<std::string> paths;
    for (int i = 0; i < kFillerKeys; ++i)
        paths.push_back((version == 0 ? "/old/videos/a folder of a good length/clip"
                                      : "/new/videos/a folder of a good length/clip") +
                        std::to_string(i) + ".avi");
    list.AddFiles(paths);
    list.SaveFileList(file);
    return true;
}

bool SaveVersion(const std::string& kind, const std::string& file, int version) {
    if (kind == "list")
        return SaveList(file, version);
    EncoderSettings encoder;
    encoder.AVI.VideoBitrate = version == 0 ? "800" : "1600";
    encoder.ADVANCED.AdditionalParams = {version == 0 ? "-metadata title=old"
                                                      : "-metadata "
                                                        "title=new"};
    if (kind == "profile") {
        SaveProfile(file, encoder);
        return true;
    }
    TAppParams params;
    InitAppParams(params, "/opt/program");
    ProgramSettings settings;
    settings.Left = version == 0 ? 10 : 20;
    settings.OutDir = version == 0 ? "/old/out" : "/new/out";
    return SaveSettingsToIni(file, params, settings, encoder);
}

bool Seed(const std::string& kind, const std::string& file) {
    if (kind == "list")
        return SaveVersion(kind, file, 0);
    morvek::platform::IniFile ini(file);
    for (int i = 0; i < kFillerKeys; ++i)
        ini.WriteString("FILLER", "Key" + std::to_string(i), std::string(40, 'a' + i % 26));
    return ini.Save() && SaveVersion(kind, file, 0);
}

using morvek::platform::ReplaceStep;

ReplaceStep stopStep = ReplaceStep::Written;

void StopAtStep(ReplaceStep step) {
    if (step != stopStep)
        return;
    std::printf("stopped\n");
    std::fflush(stdout);
    for (;;)
        pause();
}

bool ParseStep(const char* name, ReplaceStep& step) {
    const std::pair<const char*, ReplaceStep> steps[] = {{"written", ReplaceStep::Written},
                                                         {"synced", ReplaceStep::Synced},
                                                         {"renamed", ReplaceStep::Renamed}};
    for (const auto& [text, value] : steps) {
        if (std::strcmp(name, text) == 0) {
            step = value;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5)
        return 2;
    const std::string kind = argv[1], file = argv[2], what = argv[3];
    if (kind != "profile" && kind != "settings" && kind != "list")
        return 2;
    if (what == "stop-at") {
        if (argc != 5 || !ParseStep(argv[4], stopStep))
            return 2;
        morvek::platform::SetReplaceStepHook(StopAtStep);
        SaveVersion(kind, file, 1);
        return 1; // the hook never returns at its step
    }
    if (argc != 4)
        return 2;
    if (what == "seed")
        return Seed(kind, file) ? 0 : 1;
    if (what == "0" || what == "1")
        return SaveVersion(kind, file, what == "1") ? 0 : 1;
    if (what != "loop")
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int version = 1;; version = 1 - version) {
        if (!SaveVersion(kind, file, version))
            return 1;
    }
}
