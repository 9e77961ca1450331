#pragma once
// Probing an input file: running the encoder's input report, parsing it into a ProbeResult,
// and the small values the command-line builder derives from a probe.

#include "platform/Process.h"
#include "rendomat/media/ProbeResult.h"
#include "rendomat/settings/AppParams.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rendomat {

// Probes `path` with the encoder at `ffmpegPath` (GetFFmpegPath) and completes the result
// through the MediaInfo library at `mediaInfoLibraryPath` (TAppParams::MediaInfoDll; when no
// file is there, the system's library; an empty path leaves the library out). A missing file
// or encoder gives a result holding only FileName and FileSize. Errors starting the encoder
// (EOSError) reach the caller.
ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath,
                           const std::string& mediaInfoLibraryPath);

ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath,
                           const TAppParams& params);

// The same with the library path last given to SetProbeMediaInfoLibrary; until then the
// default of the running program's folder (tools/MediaInfo/libmediainfo.so.0).
ProbeResult ProbeMediaFile(const std::string& path, const std::string& ffmpegPath);

// What the probe of one of several files gave: its record, or the error starting the encoder
// raised (EOSError), which the one-file probe would have thrown.
struct ProbeOutcome {
    ProbeResult result;
    std::exception_ptr error;
};

// The probes of `paths`, each as ProbeMediaFile gives it, made with one encoder report for all
// of them where the report can be cut back into each file's own; a file the joint report does
// not show whole (one the encoder cannot open, a name holding a line end, a cut report, a tag
// whose line breaks upset the report, stream counts the MediaInfo library does not confirm) is
// probed on its own. The caller chooses how many files share a report.
std::vector<ProbeOutcome> ProbeMediaFiles(const std::vector<std::string>& paths,
                                          const std::string& ffmpegPath,
                                          const std::string& mediaInfoLibraryPath);

// The same with the library path last given to SetProbeMediaInfoLibrary.
std::vector<ProbeOutcome> ProbeMediaFiles(const std::vector<std::string>& paths,
                                          const std::string& ffmpegPath);

// The most of the encoder's input report a probe reads: 1 MiB (the parser uses its first few
// hundred lines). At the limit the probe is ended and what was read is parsed.
inline constexpr std::size_t kProbeReportMaxBytes = std::size_t{1} << 20;

// While an object lives, every probe of the encoder calls `onIdle` at least every 100 ms while it
// waits for the encoder's report (as the console runner does during an encode), and ends the
// probe's whole process group as soon as `stop` answers true (the report read so far is then
// parsed; a probe asked for once `stop` answers true starts nothing and gives the file's name
// and size). For the thread that runs the probes. A scope made while another lives (a run
// started from a window served during a probe) stands in for it until it ends, and the outer
// one's hooks then hold again.
class ProbeEventScope {
public:
    ProbeEventScope(std::function<void()> onIdle, std::function<bool()> stop);
    ~ProbeEventScope();

    // The hooks of this thread's scope, for code that waits for a probe made elsewhere on the
    // thread's behalf: Idle calls `onIdle`, StopRequested asks `stop` (nothing and false
    // without a scope).
    static void Idle();
    static bool StopRequested();
    ProbeEventScope(const ProbeEventScope&) = delete;
    ProbeEventScope& operator=(const ProbeEventScope&) = delete;

private:
    std::function<void()> outerIdle_;
    std::function<bool()> outerStop_;
};

// Process id of the encoder's input report running on this thread; 0 otherwise.
morvek::platform::ProcessId CurrentProbeProcessId();

// The library path the two-argument ProbeMediaFile uses; start-up sets it from TAppParams
// once the settings file is read.
void SetProbeMediaInfoLibrary(const std::string& mediaInfoLibraryPath);

// Parses the encoder's input report (its output lines, in order) into `probe`, which holds
// FileName and FileSize already. A report without an input block gives ReadError, the
// encoder's reason. Pure: no process, no file access.
void ParseProbeReport(const std::vector<std::string>& reportLines, ProbeResult& probe);

// A child's output split into lines at CR LF, LF or CR; no empty line after the last end.
std::vector<std::string> SplitReportLines(std::string_view output);

// "hh:mm:ss.xx" to seconds; "." or "," as decimal separator. Without any ":" the result is 0.
double ParseDurationText(std::string_view text);

// --- Values the command-line builder derives from a probe (the first video stream). ---

// "16:9", "1.7778" or "1,85:1" to numerator and denominator; false when either half is not a
// number (the outputs then mean nothing).
bool ParseAspectRatio(std::string_view text, double& numerator, double& denominator);

// The display aspect of the probed video ("0.0000", "." as decimal point), corrected for the
// cropped borders when croppingOn.
std::string CroppedAspectText(const ProbeResult& probe, int cropTop, int cropBottom, int cropLeft,
                              int cropRight, bool croppingOn);

// kb/s for an output size at the source's bits per pixel, capped at maxBitsPerPixel; `fallback`
// when any input is missing.
int TargetVideoBitrate(int outWidth, int outHeight, int fallback, double fps,
                       double sourceBitsPerPixel, double maxBitsPerPixel);

// The probed video bitrate, lowered to maxBitsPerPixel when the source spends more; 800 when
// nothing is known.
int AutoVideoBitrate(const ProbeResult& probe, double maxBitsPerPixel);

struct VideoSize {
    int Width = 0;
    int Height = 0;
};

// A resolution list entry ("640x480 - VGA", "50%") to a size in multiples of 8.
VideoSize ParseResolutionChoice(std::string_view text, const ProbeResult& probe);

// The nearest multiple of `step` (halves to the even multiple); 0 when step is 0.
int RoundToMultiple(int value, int step);

// The next standard audio bitrate not below `value` (fallback above 640), then raised to
// `floor` when value is below it and lowered to `ceiling` when value exceeds it.
int RoundAudioBitrate(int value, int fallback, int floor, int ceiling);

} // namespace rendomat
