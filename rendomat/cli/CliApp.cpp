#include "rendomat/cli/CliApp.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"
#include "platform/Interrupts.h"
#include "platform/Process.h"
#include "platform/StandardOutput.h"
#include "rendomat/cli/CliCompletion.h"
#include "rendomat/cli/CliFrontEnd.h"
#include "rendomat/cli/CliInfo.h"
#include "rendomat/cli/CliOptions.h"
#include "rendomat/cli/CliSession.h"
#include "rendomat/cli/CliText.h"
#include "rendomat/core/BatchJobs.h"
#include "rendomat/core/BatchRun.h"
#include "rendomat/core/ConversionState.h"
#include "rendomat/core/ProbeAhead.h"
#include "rendomat/core/ProbePrefetch.h"
#include "rendomat/encoder/ConRun.h"
#include "rendomat/encoder/ErrorLog.h"
#include "rendomat/persistence/InputFileList.h"

#include <iostream>

namespace rendomat::cli {
namespace {

namespace platform = morvek::platform;

int UsageError(const std::string& problem) {
    std::cerr << "rendomat-cli: " << ShowableText(problem)
              << "\nTry 'rendomat-cli --help' for more information.\n";
    return kExitUsage;
}

CliConsole StandardConsole() {
    CliConsole console;
    console.out = &std::cout;
    console.err = &std::cerr;
    console.terminal = platform::IsTerminal(platform::kStandardError);
    console.columns = platform::TerminalColumns(platform::kStandardError);
    return console;
}

bool EncoderFound(const CliSession& session) {
    const std::string encoder = GetFFmpegPath(session.params);
    if (!encoder.empty() && morvek::FileExists(encoder))
        return true;
    std::cerr << "rendomat-cli: "
              << ShowableText(FFmpegNotFoundText(session.strings.Main.FFmpegNotExists)) << '\n';
    return false;
}

std::string AudioTrackCount(int count) {
    if (count == 0)
        return "no audio track";
    return std::to_string(count) + (count == 1 ? " audio track" : " audio tracks");
}

// The engine's services for this session. A chosen audio track that a file does not have is
// told as the file is probed: the encoder then takes the track it prefers, and a script run
// unattended would otherwise convert the wrong language without a word.
// `base` is what the run would use without the warning.
BatchRunServices SessionServices(const CliSession& session, CliFrontEnd& frontEnd,
                                 BatchRunServices base = BatchRunServices::Real()) {
    BatchRunServices services = std::move(base);
    const int track = session.run.AudioTrackIndex;
    if (track <= 0)
        return services;
    services.ProbeMediaFile = [probe = services.ProbeMediaFile, track,
                               &frontEnd](const std::string& path, const std::string& encoder) {
        ProbeResult result = probe(path, encoder);
        if (result.AudioCount < track)
            frontEnd.Warn("\"" + path + "\" has " + AudioTrackCount(result.AudioCount) +
                          ", --audio-track " + std::to_string(track) + " does not apply to it");
        return result;
    };
    return services;
}

int PrintInfo(const CliOptions& options, const CliSession& session) {
    for (const std::string& path : options.info) {
        if (!morvek::FileExists(morvek::ExpandFileName(path)))
            return UsageError("cannot read the file \"" + path + "\"");
    }
    if (!EncoderFound(session))
        return kExitFailed;
    // Every file's report is printed; one the encoder could not read fails the whole.
    bool allRead = true;
    for (const std::string& path : options.info)
        allRead = PrintFileInfo(session, morvek::ExpandFileName(path), std::cout) && allRead;
    return allRead ? kExitOk : kExitFailed;
}

bool AllSucceeded(const InputFileList& list, const TAppStrings& strings) {
    for (const InputFileEntry& entry : list.Entries()) {
        if (!entry.Checked)
            continue;
        const std::string& status = entry.Texts.Status;
        if (status != strings.Main.Done && status != strings.Main.OK_Renamed &&
            status != strings.Main.OK_Overwritten && status != strings.Main.Skipped)
            return false;
    }
    return true;
}

// A run that encodes nothing goes one file after another, writing in list order; its probes
// are made beforehand, several files to one encoder report, `jobs` reports at once.
BatchRunServices ProbingServices(const CliSession& session, const InputFileList& list, int jobs) {
    return WithPrefetchedProbes(BatchRunServices::Real(), list, GetFFmpegPath(session.params),
                                BatchJobs::WorkerCount(jobs));
}

// The engine's run with an encoder that only reports what it would be asked to do.
bool PrintCommands(CliSession& session, InputFileList& list, int jobs) {
    ConversionState state;
    ErrorLog errorLog;
    CliFrontEnd frontEnd(CliFrontEnd::Mode::Silent, StandardConsole(), list, session.strings,
                         errorLog);
    BatchRun* running = nullptr;
    BatchRunServices services =
        SessionServices(session, frontEnd, ProbingServices(session, list, jobs));
    services.RunConsoleProcess = [&running](const std::string&, const std::vector<std::string>&,
                                            std::vector<std::string>*, const TConsoleLineEvent&,
                                            const std::string&, const TConsoleIdleEvent&) {
        std::cout << EscapeRecordField(running->LastCommand().ShownText()) << '\n';
        return std::uint32_t{0};
    };
    // Nothing is encoded, so no output is there to be checked.
    services.InspectOutput = [](const std::string&) { return OutputFileState::Present; };
    BatchRun batch(session.params, session.strings, state, list, errorLog, frontEnd.Roles(),
                   services);
    running = &batch;
    batch.ConvertExecute(session.run);
    std::cout << std::flush;
    // A file whose probe could not start the encoder has no command to print.
    return !frontEnd.MessageShown() && errorLog.ErrorCount() == 0;
}

bool Export(CliSession& session, InputFileList& list, const std::string& path, ScriptKind kind,
            int jobs) {
    ConversionState state;
    ErrorLog errorLog;
    CliFrontEnd frontEnd(CliFrontEnd::Mode::Silent, StandardConsole(), list, session.strings,
                         errorLog);
    BatchRun batch(session.params, session.strings, state, list, errorLog, frontEnd.Roles(),
                   SessionServices(session, frontEnd, ProbingServices(session, list, jobs)));
    batch.SaveBatchExecute(session.run, path, kind);
    return !frontEnd.MessageShown();
}

// One file after another or several at once, the next files' probes made beside the encodes;
// the first Ctrl+C aborts, the second kills.
void ConvertWithJobs(CliSession& session, InputFileList& list, ConversionState& state,
                     ErrorLog& errorLog, CliFrontEnd& frontEnd, int jobs) {
    const BatchRunServices services = SessionServices(
        session, frontEnd,
        WithProbesAhead(BatchRunServices::Real(), list, GetFFmpegPath(session.params)));
    if (BatchJobs::WorkerCount(jobs) <= 1) {
        BatchRun batch(session.params, session.strings, state, list, errorLog, frontEnd.Roles(),
                       services);
        frontEnd.WatchInterrupts(
            platform::InterruptCount, [&batch] { batch.Abort(); }, [&batch] { batch.Kill(); });
        batch.ConvertExecute(session.run);
        return;
    }
    BatchJobs batch(session.params, session.strings, state, list, errorLog, frontEnd.Roles(), jobs,
                    services);
    frontEnd.PrintStatusesAtOnce();
    frontEnd.WatchInterrupts(
        platform::InterruptCount, [&batch] { batch.Abort(); }, [&batch] { batch.Kill(); });
    batch.ConvertExecute(session.run);
}

int Convert(CliSession& session, InputFileList& list, int jobs) {
    ConversionState state;
    ErrorLog errorLog;
    CliFrontEnd frontEnd(CliFrontEnd::Mode::Convert, StandardConsole(), list, session.strings,
                         errorLog);
    platform::InstallInterruptCounter();
    list.AddObserver(&frontEnd);
    try {
        ConvertWithJobs(session, list, state, errorLog, frontEnd, jobs);
    } catch (...) {
        list.RemoveObserver(&frontEnd);
        frontEnd.Finish();
        throw;
    }
    list.RemoveObserver(&frontEnd);
    frontEnd.Finish();
    if (platform::InterruptCount() > 0)
        return 128 + platform::FirstInterruptSignal();
    if (frontEnd.MessageShown() || !AllSucceeded(list, session.strings))
        return kExitFailed;
    return kExitOk;
}

int Run(const CliOptions& options, const std::string& programDir) {
    CliSession session;
    InputFileList list;
    std::vector<std::string> refused;
    try {
        LoadCliSession(options, programDir, session);
        if (!options.info.empty())
            return PrintInfo(options, session);
        list.SetReadyText(session.strings.Main.Ready);
        refused = FillInputList(options, list);
    } catch (const CliUsageError& e) {
        return UsageError(e.what());
    }
    for (const std::string& path : refused)
        std::cerr << "rendomat-cli: not a supported input file, left out: " << ShowableText(path)
                  << '\n';
    // A named pipe, a device or a folder: the list refused it, as the window's list does.
    const std::vector<std::string> notFiles = list.TakeRefusedInputs();
    for (const std::string& path : notFiles)
        std::cerr << "rendomat-cli: "
                  << ShowableText(morvek::FmtMsg(session.strings.Main.InputNotAFile, path)) << '\n';
    if (list.GetCheckedCount() == 0)
        return UsageError("no supported input files");

    bool ok = refused.empty() && notFiles.empty();
    const int jobs = options.jobs;
    if (options.printCommands)
        ok = PrintCommands(session, list, jobs) && ok;
    if (options.exportBat)
        ok = Export(session, list, *options.exportBat, ScriptKind::Bat, jobs) && ok;
    if (options.exportSh)
        ok = Export(session, list, *options.exportSh, ScriptKind::Sh, jobs) && ok;
    if (options.exportJobs)
        ok = Export(session, list, *options.exportJobs, ScriptKind::Jobs, jobs) && ok;
    if (!options.Converts())
        return ok ? kExitOk : kExitFailed;
    const int code = Convert(session, list, jobs);
    return code == kExitOk && !ok ? kExitFailed : code;
}

int RunTool(const std::vector<std::string>& args, const std::string& programDir) {
    const CliParseResult parsed = ParseCliArguments(args);
    if (!parsed.Ok())
        return UsageError(parsed.error);
    if (parsed.options.help) {
        std::cout << CliUsageText();
        return kExitOk;
    }
    if (parsed.options.version) {
        std::cout << CliVersionText();
        return kExitOk;
    }
    if (parsed.options.bashCompletion) {
        std::cout << BashCompletionScript();
        return kExitOk;
    }
    try {
        return Run(parsed.options, programDir);
    } catch (const std::exception& e) {
        std::cerr << "rendomat-cli: " << ShowableText(e.what()) << '\n';
        return kExitFailed;
    }
}

} // namespace

int RunCli(const std::vector<std::string>& args, const std::string& programDir) {
    const int code = RunTool(args, programDir);
    // The status records, commands and reports are what a script reads: when they did not
    // arrive, the run did not succeed, whatever it did besides.
    if (const auto failure = platform::FlushStandardOutput()) {
        std::cerr << "rendomat-cli: cannot write to standard output"
                  << (failure->message.empty() ? "" : ": " + ShowableText(failure->message))
                  << '\n';
        return code == kExitOk ? kExitFailed : code;
    }
    return code;
}

} // namespace rendomat::cli
