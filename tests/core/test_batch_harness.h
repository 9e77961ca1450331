#pragma once
// A batch engine with everything around it for one test: a program folder, the strings, the
// input list, the error log, and a front end that records what the windows would show.

#include "common/RB_FileSystem.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/persistence/InputFileList.h"
#include "rendomat/settings/AppParams.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace rendomat::test {

namespace fs = std::filesystem;

// Plays every role of the run's front end, so that a test reads one record of the run.
struct RecordingFrontEnd : BatchHost, BatchProgressView, BatchErrorView {
    BatchRunFrontEnd Roles() { return {*this, *this, *this}; }

    // Progress window.
    std::vector<std::string> statusTexts; // every status text, in order
    std::vector<std::uint32_t> barColours;
    std::vector<std::string> lines;
    std::optional<std::string> placeholder;
    int position = 0;
    std::vector<std::string> captions; // every progress caption, in order
    std::vector<std::string> batchTexts;
    std::vector<int> batchPercents;
    // Every file time line ("Elapsed: … Remaining: …") with the moment it was shown.
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> fileTimes;
    // Every batch line ("file 2 of 3  ::::  Remaining: …") with the moment it was shown.
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> batchTimes;
    // At each output file shown: the input file and the batch line shown with them.
    std::vector<std::pair<std::string, std::string>> outputsShown;
    std::string progressCaption, applicationTitle, abortCaption, inputFile, outputFile;
    bool progressShown = false;
    bool progressVisible = true;
    bool hideOutput = false;
    // Main and error windows.
    std::vector<std::string> messages;
    int disableCount = 0, enableCount = 0, closeCount = 0, powerOffCount = 0;
    bool powerOffAccepted = true;
    bool errorWindowShown = false;
    std::string errorCaption;
    // What the run said of its end: files done and failed; empty until it said it.
    std::optional<std::pair<int, int>> finished;
    // Called from ProcessMessages: the place where a user's click on Abort arrives.
    std::function<void()> onProcessMessages;

    void SetStatusText(const std::string& t) override { statusTexts.push_back(t); }
    void SetProgressPosition(int p) override { position = p; }
    void SetProgressCaption(const std::string& t) override {
        progressCaption = t;
        captions.push_back(t);
    }
    void SetFileTimeText(const std::string& text) override {
        fileTimes.push_back({std::chrono::steady_clock::now(), text});
    }
    void SetBatchProgress(int percent, const std::string& text) override {
        batchPercents.push_back(percent);
        batchTexts.push_back(text);
        batchTimes.push_back({std::chrono::steady_clock::now(), text});
    }
    void SetApplicationTitle(const std::string& t) override { applicationTitle = t; }
    void OutputAreaTruncate(std::size_t n) override {
        if (lines.size() > n)
            lines.resize(n);
    }
    void OutputAreaAppend(const std::string& l) override { lines.push_back(l); }
    void ShowOutputPlaceholder(const std::string& t) override { placeholder = t; }
    void ShowOutputLines() override { placeholder.reset(); }
    void ShowProgressWindow() override { progressShown = true; }
    void SetInputFileText(const std::string& p) override { inputFile = p; }
    void SetOutputFileText(const std::string& p) override {
        outputFile = p;
        outputsShown.push_back({inputFile, batchTexts.empty() ? std::string() : batchTexts.back()});
    }
    void SetStatusColour(std::uint32_t) override {}
    void SetProgressBarColour(std::uint32_t c) override { barColours.push_back(c); }
    void SetProgressVisible(bool v) override { progressVisible = v; }
    void SetAbortCaption(const std::string& c) override { abortCaption = c; }
    bool HideEncoderOutput() const override { return hideOutput; }
    void DisableAll() override { ++disableCount; }
    void EnableAll() override { ++enableCount; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ProcessMessages() override {
        if (onProcessMessages)
            onProcessMessages();
    }
    void CloseProgram() override { ++closeCount; }
    void BatchFinished(int done, int failed) override { finished = {done, failed}; }
    bool PowerOff() override {
        ++powerOffCount;
        return powerOffAccepted;
    }
    void SetErrorWindowCaption(const std::string& c) override { errorCaption = c; }
    void ShowErrorWindow() override { errorWindowShown = true; }

    bool SawStatusContaining(const std::string& part) const {
        for (const auto& s : statusTexts)
            if (s.find(part) != std::string::npos)
                return true;
        return false;
    }
};

struct BatchHarness {
    morvek::test::TempDir dir;
    // Each test has its own temporary folder, so two-pass folders of parallel tests never meet.
    morvek::test::ScopedEnv tmpDir{"TMPDIR", (dir / "tmp").string()};
    fs::path program;
    TAppParams params;
    TAppStrings strings;
    ConversionState state;
    InputFileList list;
    ErrorLog errorLog;
    RecordingFrontEnd ui;
    BatchRunSettings settings;
    std::optional<BatchRun> run;

    explicit BatchHarness(BatchRunServices services = BatchRunServices::Real()) {
        program = morvek::test::MakeProgramFolder(dir);
        InitAppParams(params, program.string());
        fs::create_directory(dir / "tmp");
        list.SetReadyText(strings.Main.Ready);
        settings.OutDirIsInDir = false;
        settings.OutDir = (dir / "out").string();
        run.emplace(params, strings, state, list, errorLog, ui.Roles(), std::move(services));
    }

    BatchHarness(const BatchHarness&) = delete;
    BatchHarness& operator=(const BatchHarness&) = delete;

    fs::path Input(const std::string& name) const { return dir / "in" / name; }

    // A one-second clip with video and audio; tiny so that encodes take a moment only.
    fs::path AddClip(const std::string& name, bool checked = true, double seconds = 1.0) {
        fs::create_directories(dir / "in");
        const fs::path path = Input(name);
        const std::string d = std::to_string(seconds);
        morvek::test::MakeMedia(path,
                                {"-f", "lavfi", "-i", "testsrc=d=" + d + ":s=160x120:r=25", "-f",
                                 "lavfi", "-i", "sine=d=" + d, "-c:v", "mpeg4", "-c:a", "mp2"});
        AddEntry(path, checked);
        return path;
    }

    void AddEntry(const fs::path& path, bool checked = true) {
        list.AddToList(path.string());
        list.SetChecked(list.Count() - 1, checked);
    }

    std::string Status(int index) const { return list.Entry(index).Texts.Status; }
    fs::path Out(const std::string& name) const { return dir / "out" / name; }
};

} // namespace rendomat::test
