// The progress monitor fed from the line assembly: after every line of any output, the status
// text and the output area equal what a full pass over the whole list gives, and the list holds
// no noise line once it was filtered.

#include "FuzzSupport.h"
#include "rendomat/encoder/LineAssembler.h"
#include "rendomat/encoder/Monitor.h"
#include "rendomat/encoder/OutputFilter.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <optional>

using morvek_fuzz::Require;
using namespace rendomat;

namespace {

// Records what the monitor shows: the last status text, the output area's lines and whether the
// placeholder is up. Any bar position outside 0..100 fails the run; caption and title are ignored.
struct RecordingView : ProgressView {
    std::string status;
    std::vector<std::string> lines;
    bool placeholder = false;

    void SetStatusText(const std::string& text) override { status = text; }
    void SetProgressPosition(int percent) override {
        Require(percent >= 0 && percent <= 100, "a bar position outside 0..100");
    }
    void SetProgressCaption(const std::string&) override {}
    void SetApplicationTitle(const std::string&) override {}
    // Only shrinks: a count at or above the current size leaves the lines as they are.
    void OutputAreaTruncate(std::size_t count) override {
        if (lines.size() > count)
            lines.resize(count);
    }
    void OutputAreaAppend(const std::string& line) override { lines.push_back(line); }
    // While the placeholder is up, Check does not compare the output area with the list.
    void ShowOutputPlaceholder(const std::string&) override { placeholder = true; }
    void ShowOutputLines() override { placeholder = false; }
};

// The status a pass over every line gives: the topmost line that supplies a value wins.
std::string FullPassStatus(const ProgressTexts& texts, const EncodeInfo& info,
                           const std::vector<std::string>& output) {
    std::optional<std::int32_t> frames;
    std::optional<std::string> speed;
    // Walking from the last line up to the first, each later assignment comes from a line nearer
    // the top; frames and speed are taken on their own, so they may come from different lines.
    for (auto line = output.rbegin(); line != output.rend(); ++line) {
        const FrameLineReading reading = ParseFrameLine(*line);
        if (reading.frames)
            frames = reading.frames;
        if (reading.speed)
            speed = reading.speed;
    }
    // With no line giving frames the count is 0 and the speed text empty; totalFrames may be 0 as
    // well.
    const std::int64_t count = frames.value_or(0);
    return BuildProgressStatus(texts, info, count, speed.value_or(""),
                               ComputePercentage(count, info.totalFrames));
}

void Check(const ProgressTexts& texts, const EncodeInfo& info,
           const std::vector<std::string>& output, const RecordingView& view) {
    // The noise check applies only while the output is shown.
    if (!info.hideOutput)
        Require(std::none_of(output.begin(), output.end(),
                             [](const std::string& line) { return IsEncoderNoiseLine(line); }),
                "a noise line survived the filter");
    // Once any line is a multiple-frames line, the status and output area are not compared.
    if (std::any_of(output.begin(), output.end(),
                    [](const std::string& line) { return IsMultipleFramesLine(line); }))
        return; // the status is frozen
    Require(view.status == FullPassStatus(texts, info, output),
            "the status differs from a full pass");
    if (!view.placeholder)
        Require(view.lines == output, "the output area differs from the list");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    EncodeInfo info;
    info.fileNo = 1;
    info.fileCount = 3;
    info.twoPass = provider.ConsumeBool();
    // Pass number 2 in two-pass mode, 0 otherwise; the file numbers are fixed.
    info.passNo = info.twoPass ? 2 : 0;
    info.hideOutput = provider.ConsumeBool();
    info.totalFrames = provider.ConsumeIntegral<std::uint32_t>();
    const std::string stream = provider.ConsumeRemainingBytesAsString();

    const ProgressTexts texts;
    EncoderMonitor monitor(texts);
    RecordingView view;
    std::vector<std::string> output;
    // The assembler appends each line to output before calling back; OnLine runs first so that
    // Check sees the view after the monitor has reacted.
    LineAssembler assembler(&output, [&](const std::string&) {
        monitor.OnLine(output, info, view);
        Check(texts, info, output, view);
    });
    assembler.Feed(stream.data(), stream.size());
    // Finish ends the stream, and its last flush goes through the same callback and Check.
    assembler.Finish();

    // After the final filter no noise line may remain, whether or not the output is hidden.
    monitor.Filter(output);
    Require(std::none_of(output.begin(), output.end(),
                         [](const std::string& line) { return IsEncoderNoiseLine(line); }),
            "a noise line survived the final filter");
    return 0;
}
