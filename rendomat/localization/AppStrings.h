#pragma once
// Every text of the converter that a user sees and a translator may change.
//
// Each text is a named member of one of the six section records (named after its key in the
// language file) and is also reachable by section and key through AppStringTable(). The lists
// below are the only place where keys and English defaults are written down: the member
// declarations, the table, the defaults and the language-file reading are all generated from them.
//
// Texts may hold the escapes "\n" and "\t" (backslash + letter, as stored in the language file)
// and up to two "%s"; they are expanded only where a window shows the text through FmtMsg.

#include <span>
#include <string>
#include <string_view>

namespace rendomat {

// The publisher's home page, named at the end of the "encoder not found" message.
inline constexpr std::string_view PublisherHomePage = "www.morvek.example";

// The English "encoder not found" message, which ends with PublisherHomePage.
std::string_view FFmpegNotExistsDefault();

// clang-format off
#define RENDOMAT_MAIN_STRINGS(X) \
    /* choice-list entries and shared words */ \
    X(Auto, "Auto") \
    X(cbInterlacing_Deinterlace, "Deinterlace") \
    X(cbInterlacing_KeepOriginal, "Keep original") \
    X(cbProfile_TheLastSessionSettings, "The last session settings") \
    X(cbProfile_DefaultSettings, "Encoder default settings") \
    X(Custom, "Custom") \
    X(MpgUserSettings, "User settings") \
    X(cbAfterConversion_DoNothing, "Do nothing") \
    X(cbAfterConversion_CloseApplication, "Close application") \
    X(cbAfterConversion_CloseWindows, "Close Windows") \
    X(cbOutputExists_Rename, "Rename file") \
    X(cbOutputExists_Overwrite, "Overwrite it") \
    X(cbOutputExists_Skip, "Skip file") \
    X(cbAviVideoCodec_HuffYUV, "HuffYUV (lossless)") \
    X(cbAviVideoCodec_Copy, "Copy original video stream") \
    X(cbAudioCodec_Copy, "Copy original audio stream") \
    X(FirstAudioTrack, "(first audio track)") \
    X(AudioLanguageUndefined, "(undefined)") \
    X(AudioLanguage, "Language:") \
    X(AudioChannels, "Channels:") \
    /* dialog filter descriptions */ \
    X(dlgSaveProfile_Filter, "Ini files (*.INI)") \
    X(dlgOpenProfile_Filter, "Ini files (*.INI)") \
    X(dlgSaveFileList_Filter, "File list (*.LST)") \
    X(dlgOpenFileList_Filter, "File list (*.LST)") \
    X(dlgSaveBAT_Filter, "Batch files (*.BAT)") \
    X(dlgOpen_Filter1, "Flash video files (FLV, SWF)") \
    X(dlgOpen_Filter2, "Flash audio files (F4A, F4B)") \
    X(dlgOpen_Filter3, "All supported files") \
    /* menus */ \
    X(mnuFile, "File") \
    X(mnuView, "View") \
    X(mnuFileList, "File list") \
    X(mnuEncoder, "Encoder") \
    X(mnuHelp, "Help") \
    /* input list columns */ \
    X(lvColumn_No, "No") \
    X(lvColumn_File, "Video file") \
    X(lvColumn_Directory, "Directory") \
    X(lvColumn_Size, "Size") \
    X(lvColumn_Status, "Status") \
    /* actions: caption and hint */ \
    X(actShowCmdLine, "Show / hide FFmpeg command-line parameters...") \
    X(actLoadSelectedProfile, "<-- Load") \
    X(actConvert, "Convert checked files") \
    X(actExit, "Exit") \
    X(actLoadProfile, "Load encoder settings...") \
    X(actSaveProfile, "Save encoder settings...") \
    X(actAddFiles, "Add files to list...") \
    X(actRemoveChecked, "Remove checked files from list") \
    X(actMinimizeToTray, "Minimize to system tray") \
    X(actShowMainWindow, "Show main window") \
    X(actLoadFileList, "Load file list...") \
    X(actSaveFileList, "Save file list...") \
    X(actCheckAll, "Check all") \
    X(actInvertSelection, "Invert selection") \
    X(actGoToHomePage, "Home page") \
    X(actAbout, "About...") \
    X(actShowOptions, "Options...") \
    X(actBrowseOutDir, "Browse...") \
    X(actExploreOutDir, "Explore...") \
    X(actSaveBAT, "Save BAT file...") \
    X(actSetDefaultEncoderSettings, "Default encoder settings") \
    X(actShowHideFormErrors, "Show / hide error log") \
    X(actShowHideFileInfo, "Show / hide video file properties") \
    X(actShowHideBottomPanel, "Show / hide bottom panel") \
    X(actShowProgressWindow, "Show progress window") \
    X(actExploreDirectory, "Open directory \"%s\"") \
    /* toolbar buttons */ \
    X(btnAdd, "Add files") \
    X(btnRemove, "Remove") \
    X(btnConvert, "CONVERT") \
    X(btnOptions, "Options") \
    X(btnHomePage, "Home page") \
    X(btnAbout, "About") \
    X(btnFileInfo, "File info") \
    /* labels, group boxes, check boxes and edit labels */ \
    X(gbInterlacing, "Deinterlacing") \
    X(lblProfile, "Profile:") \
    X(lblIfOutputExists, "If output file exists:") \
    X(lblAfterConversion, "After conversion:") \
    X(gbOutputDir, "Output directory") \
    X(rbOutDirIsInDir, "Output directory = Input directory") \
    X(lblOutputFormatVideoSettings, "Output file format / Video settings") \
    X(lblAudioSettings, "Audio settings") \
    X(lblAdvancedSettings, "Advanced settings") \
    X(gbAviVideoOptions, "Video options") \
    X(lblAviVideoThreads, "Threads:") \
    X(lblAviVideoCodec, "Video codec:") \
    X(chAviVideo2Pass, "2-pass encoding") \
    X(chAviVideoDontCopy, "Do not copy video stream") \
    X(lblAviVideoBitrate, "Bitrate:") \
    X(lblAviVideoFPS, "FPS:") \
    X(gbMPEGSettings, "MPEG settings") \
    X(lblMpgVideo, "Video settings:") \
    X(lblMpegVersion, "MPEG version:") \
    X(chMpgVideo2Pass, "2-pass encoding") \
    X(chMpgVideoDontCopy, "Do not copy video stream") \
    X(lblMpgVideoBitrate, "Bitrate:") \
    X(lblMpgVideoFPS, "FPS:") \
    X(gbAudioOptions, "Audio settings") \
    X(lblAudioCodec, "Audio codec:") \
    X(lblAudioSampling, "Sampling freq.:") \
    X(lblAudioChannels, "Channels:") \
    X(chAudioDontCopy, "Do not copy audio stream") \
    X(lblAudioBitrate, "Bitrate:") \
    X(gbResolution, "Resolution") \
    X(edResWidth, "Width:") \
    X(edResHeight, "Height:") \
    X(chVideoFourcc, "Force video tag") \
    X(gbCropping, "Cropping") \
    X(edCropTop, "Top:") \
    X(edCropBottom, "Bottom:") \
    X(edCropLeft, "Left:") \
    X(edCropRight, "Right:") \
    X(lblAudioVolume, "Volume:") \
    X(gbFFmpegParams, "Additional FFmpeg command-line parameters:") \
    X(gbAudioTrackNo, "Audio track to convert") \
    /* run words and row statuses */ \
    X(Error, "Error") \
    X(Errors, "Errors") \
    X(Abort, "Abort") \
    X(Aborted, "Aborted") \
    X(Close, "Close") \
    X(Converting, "Converting") \
    X(Done, "Done") \
    X(OK_Renamed, "OK - Renamed") \
    X(Skipped, "Skipped") \
    X(OK_Overwritten, "OK - Overwritten") \
    X(PleaseWait, "Please wait...") \
    X(Ready, "Ready") \
    /* messages and window titles */ \
    X(CantCreateDirectory, "Couldn't create directory \"%s\" !") \
    X(VideoBitrateMustBeInteger, "Video bitrate: %s\\nBitrate must be an integer value!") \
    X(FPSMustBeFloat, "Video FPS: %s\\nFPS must be a float value!") \
    X(AudioBitrateMustBeInteger, "Audio bitrate: %s\\nBitrate must be an integer value!") \
    X(AudioSamplingMustBeInteger, "Audio sampling frequency: %s\\nFrequency must be an integer value!") \
    X(CommandLineInfo, "FFmpeg command-line parameters") \
    X(FFmpegNotExists, FFmpegNotExistsDefault()) \
    /* this program's additions */ \
    X(PowerOffRefused, "The computer could not be switched off: the system refused the request.") \
    X(dlgSaveSH_Filter, "Shell scripts (*.sh)") \
    X(ListFileNamesLeftOut, "These files were not saved in the list file, because their names hold a line break:") \
    X(OutputMissing, "The encoder reported no error, but the output file is missing or empty: %s") \
    X(OutputEndsShort, "Warning: the output ends after %s of the %s seconds found in the input.") \
    X(InputNotAFile, "\"%s\" was not added: it is not a file but a named pipe, a device or a folder, which the encoder would wait on without end.") \
    X(ConversionRunningClose, "A conversion is running. Abort it and close?") \
    X(dlgOpen_FilterAll, "All files") \
    X(FileTooLarge, "The file \"%s\" was not read: it is larger than %s MiB.") \
    X(MediaInfoCannotRead, "The MediaInfo library could not read \"%s\"; the encoder's values are used.")

#define RENDOMAT_ERRORS_STRINGS(X) \
    X(Caption, "Errors") \
    X(actClose, "Close") \
    X(actSaveLog, "Save log...") \
    X(actClearLog, "Clear log") \
    X(dlgSaveLogFilter, "Log file") \
    /* this program's additions */ \
    X(LogErrorNumber, "Error # %s") \
    X(LogDateTime, "Date & Time:")

#define RENDOMAT_FILEINFO_STRINGS(X) \
    X(Caption, "Video file properties") \
    X(lblDataStreams, "Data streams:") \
    X(ColumnTitle_Stream, "Stream") \
    X(ColumnTitle_Details, "Details") \
    X(gbGeneralInfo, "General info") \
    X(lblFileSize, "File size:") \
    X(lblDuration, "Duration:") \
    X(lblFileName, "File name:") \
    X(lblDirectory, "Directory:") \
    X(lblOverallBitrate, "Overall bitrate:") \
    X(lblFormat, "Format:") \
    X(lblNumberOfDataStreams, "Number of all data streams:") \
    X(lblNumberOfVideoStreams, "Number of video streams:") \
    X(lblNumberOfAudioStreams, "Number of audio streams:") \
    X(lblEncodedApplication, "Encoded application:") \
    X(gbVideoStream, "Video stream") \
    X(lblVideoCodec, "Video codec:") \
    X(lblVideoProfile, "Profile:") \
    X(lblVideoBitrate, "Bitrate:") \
    X(lblResolution, "Resolution:") \
    X(lblDisplayAspectRatio, "Display aspect:") \
    X(lblFPS, "Frames / second:") \
    X(lblScanType, "Scan type:") \
    X(lblPixelFormat, "Pixel format:") \
    X(lblBitsPerPixel, "Bits per pixel:") \
    X(lblVideoFrames, "Frames:") \
    X(lblVideoStreamSize, "Stream size:") \
    X(lblVideoEncodedLibrary, "Encoded library:") \
    X(lblVideoStreamIndex, "Stream index:") \
    X(gbAudioStream, "Audio stream") \
    X(lblAudioCodec, "Audio codec:") \
    X(lblAudioProfile, "Profile:") \
    X(lblAudioBitrate, "Bitrate:") \
    X(lblChannels, "Channels:") \
    X(lblSamplingRate, "Sampling rate:") \
    X(lblBitsPerSample, "Bits per sample:") \
    X(lblAudioFrames, "Samples:") \
    X(lblVideoDelay, "Video delay:") \
    X(lblAudioLanguage, "Language:") \
    X(lblAudioStreamSize, "Stream size:") \
    X(lblAudioEncodedLibrary, "Encoded library:") \
    X(lblAudioStreamIndex, "Stream index:") \
    X(actClose, "Close") \
    X(actSave, "Save...") \
    X(dlgSaveFilter, "Text files (*.TXT)") \
    X(Report_Info, "%s - Video file information report") \
    X(Report_File, "File:") \
    X(Report_GeneralInfo, "GENERAL INFO") \
    X(Report_FirstVideoStream, "FIRST VIDEO STREAM") \
    X(Report_VideoStream, "VIDEO STREAM") \
    X(Report_FirstAudioStream, "FIRST AUDIO STREAM") \
    X(Report_AudioStream, "AUDIO STREAM") \
    X(Report_DataStreams, "DATA STREAMS:") \
    X(Report_DataStream, "DATA STREAM") \
    X(ScanType_Interlaced, "interlaced") \
    X(ScanType_Progressive, "progressive") \
    /* this program's additions */ \
    X(CannotCreateFile, "Cannot create file \"%s\".") \
    X(FileUnreadable, "The file could not be read: %s")

#define RENDOMAT_OPTIONS_STRINGS(X) \
    X(Caption, "Options") \
    X(gbShortcuts, "Shortcuts") \
    X(chShortcutDesktop, "On the Desktop") \
    X(chShortcutStartMenu, "In the Start Menu") \
    X(gbLanguage, "Language")

#define RENDOMAT_PROGRESS_STRINGS(X) \
    X(Caption, "Conversion") \
    X(lblEncoderOutput, "Encoder output:") \
    X(lblStatus, "Status:") \
    X(lblInputFile, "Input file:") \
    X(lblOutputFile, "Output file:") \
    X(lblProgress, "Progress:") \
    X(btnAbort, "Abort") \
    X(chHideEncoderOutput, "Don't show encoder output") \
    X(ConvertingFile, "Converting file:") \
    X(Conversion_Pass, "pass") \
    X(Conversion_Speed, "Speed:") \
    X(Conversion_FramesPerSecond, "frames/sec") \
    X(Conversion_Frame, "Frame:") \
    X(Conversion_Complete, "Complete:") \
    /* this program's additions */ \
    X(lblBatch, "Batch:") \
    X(Time_Elapsed, "Elapsed:") \
    X(Time_Remaining, "Remaining:") \
    X(Batch_FileOf, "file %s of %s") \
    X(Notify_Summary, "Conversion finished") \
    X(Notify_Body, "Converted: %s, failed: %s")

#define RENDOMAT_ABOUT_STRINGS(X) \
    X(Caption, "About") \
    X(Donation, "DONATION") \
    /* this program's additions */ \
    X(VersionUnknown, "(version unknown)")
// clang-format on

#define RENDOMAT_STRING_MEMBER(key, english) std::string key;

struct TMainModuleStrings {
    RENDOMAT_MAIN_STRINGS(RENDOMAT_STRING_MEMBER)
};
struct TErrorsModuleStrings {
    RENDOMAT_ERRORS_STRINGS(RENDOMAT_STRING_MEMBER)
};
struct TFileInfoModuleStrings {
    RENDOMAT_FILEINFO_STRINGS(RENDOMAT_STRING_MEMBER)
};
struct TOptionsModuleStrings {
    RENDOMAT_OPTIONS_STRINGS(RENDOMAT_STRING_MEMBER)
};
struct TProgressModuleStrings {
    RENDOMAT_PROGRESS_STRINGS(RENDOMAT_STRING_MEMBER)
};
struct TAboutModuleStrings {
    RENDOMAT_ABOUT_STRINGS(RENDOMAT_STRING_MEMBER)
};

#undef RENDOMAT_STRING_MEMBER

// Language-file section names.
inline constexpr std::string_view SectionInfo = "INFO";
inline constexpr std::string_view SectionMain = "MAIN";
inline constexpr std::string_view SectionErrors = "Errors";
inline constexpr std::string_view SectionFileInfo = "FileInfo";
inline constexpr std::string_view SectionOptions = "Options";
inline constexpr std::string_view SectionProgress = "Progress";
inline constexpr std::string_view SectionAbout = "About";
// Keys of section INFO.
inline constexpr std::string_view KeyLangNameInEnglish = "LangName_InEnglish";
inline constexpr std::string_view KeyLangNameNative = "LangName_Native";

class TAppStrings {
public:
    TMainModuleStrings Main;
    TErrorsModuleStrings Errors;
    TFileInfoModuleStrings FileInfo;
    TOptionsModuleStrings Options;
    TProgressModuleStrings Progress;
    TAboutModuleStrings About;
    // INFO LangName_InEnglish of the loaded file; "English" for the built-in texts.
    std::string LangName_InEnglish;

    TAppStrings(); // starts with the English defaults

    void SetDefaults();
    // Reads every text from the language file at `path`; a key missing from the file keeps the
    // current text, a key with an empty value empties it. A missing file changes nothing.
    void LoadFromLangFile(const std::string& path);
    // As LoadFromLangFile, from a language file's bytes already in memory.
    void LoadFromLangText(std::string_view bytes);

    // The text under section and key (both matched without regard to case; INFO
    // LangName_InEnglish is the language name), or nullptr for an unknown key.
    const std::string* Find(std::string_view section, std::string_view key) const;
    std::string* Find(std::string_view section, std::string_view key);
    // As Find, but an unknown key gives an empty text.
    const std::string& Text(std::string_view section, std::string_view key) const;
};

// One text of the table: where it lives in a language file, its English default and its member.
struct TAppStringDef {
    std::string_view Section;
    std::string_view Key;
    std::string_view Default;
    std::string& (*Member)(TAppStrings&);
};

// Every text of the six sections, section by section in the order MAIN, Errors, FileInfo,
// Options, Progress, About, keys in their listed order. The language name is not part of it.
std::span<const TAppStringDef> AppStringTable();

} // namespace rendomat
