// The encoder settings model: defaults, the Auto test, the value lists, the two optional data
// files and the audio bitrate table with its info file.

#include "rendomat/core/AudioBitrateTable.h"
#include "rendomat/core/EncoderSettingsLists.h"
#include "rendomat/localization/AppStrings.h"
#include "rendomat/settings/EncoderSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace rendomat;
using morvek::test::ReadFile;
using morvek::test::TempDir;
using morvek::test::WriteFile;

// SetDefaultParams overwrites every field set below, whatever it held. It also writes the given
// Auto word into the text fields that accept Auto.
TEST(EncoderSettings, DefaultsUseTheCurrentAutoWordAndResetEverything) {
    EncoderSettings s;
    s.MAIN.OutputFormat = OutputFormatKind::MPG;
    s.AVI.VideoCodec = 7;
    s.AUDIO.Volume = 5;
    s.ADVANCED.AdditionalParams = {"-ss 10"};
    s.ADVANCED.CropLeft = 16;
    // The Auto word is a parameter, so a translated word is stored exactly as passed.
    SetDefaultParams(s, "Automatycznie");

    EXPECT_EQ(s.MAIN.OutputFormat, OutputFormatKind::AVI);
    EXPECT_EQ(s.AVI.VideoCodec, AviCodecIndex::H264);
    for (const std::string* text :
         {&s.AVI.VideoBitrate, &s.AVI.VideoFPS, &s.AVI.EncoderThreads, &s.MPG.VideoBitrate,
          &s.MPG.VideoFPS, &s.AUDIO.AudioBitrate, &s.AUDIO.AudioSampling}) {
        EXPECT_EQ(*text, "Automatycznie");
    }
    EXPECT_EQ(s.MPG.VideoFormat, MpgVideoIndex::PalVcd);
    EXPECT_EQ(s.AUDIO.Volume, 100);
    EXPECT_EQ(s.ADVANCED.ResWidth, 320);
    EXPECT_EQ(s.ADVANCED.ResHeight, 240);
    EXPECT_EQ(s.ADVANCED.VideoTag, "XVID");
    EXPECT_EQ(s.ADVANCED.CropLeft, 0);
    EXPECT_TRUE(s.ADVANCED.AdditionalParams.empty());
    // DefaultEncoderSettings with the same word must produce an object equal to the one just
    // reset.
    EXPECT_EQ(s, DefaultEncoderSettings("Automatycznie"));
}

TEST(EncoderSettings, AutoIsRecognisedTrimmedAndIgnoringCase) {
    // Surrounding spaces and tabs are trimmed and case is ignored.
    EXPECT_TRUE(IsAutoText("  aUTo ", "Auto"));
    EXPECT_TRUE(IsAutoText("\tAUTO", "Auto"));
    EXPECT_FALSE(IsAutoText("Auto matic", "Auto"));
    // Only the word passed in counts; the English word does not match a different Auto word.
    EXPECT_FALSE(IsAutoText("Auto", "Automatycznie"));
    EXPECT_FALSE(IsAutoText("", "Auto"));
}

TEST(EncoderSettings, OutputFormatTextAndMemoLines) {
    EXPECT_EQ(ParseOutputFormat("mpg"), OutputFormatKind::MPG);
    // Text that is not recognised, even MPEG, falls back to AVI.
    EXPECT_EQ(ParseOutputFormat("MPEG"), OutputFormatKind::AVI);
    EXPECT_EQ(OutputFormatText(OutputFormatKind::MPG), "MPG");

    EXPECT_TRUE(SplitMemoLines("").empty());
    // Either LF or CR LF splits the text, and a final line break adds no empty entry.
    EXPECT_EQ(SplitMemoLines("-ss 10\r\n-t 20\r\n"), (std::vector<std::string>{"-ss 10", "-t 20"}));
    // Empty lines in the middle are kept.
    EXPECT_EQ(SplitMemoLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    // Joining uses LF alone, with no break after the last line.
    EXPECT_EQ(JoinMemoLines({"a", "", "b"}), "a\n\nb");
}

TEST(EncoderValueLists, ListsInOrderWithTranslatedEntries) {
    EncoderListTexts texts;
    texts.Auto = "Automat";
    texts.Custom = "Eigene";
    const auto lists = PrepareControlLists(texts, BuiltInResolutions(), BuiltInVideoTags());

    // Index 0 is the Auto word; bitrates run from 50 at index 1 to 20000 at index 54.
    ASSERT_EQ(lists.cbAviVideoBitrate.size(), 55u);
    EXPECT_EQ(lists.cbAviVideoBitrate[0], "Automat");
    EXPECT_EQ(lists.cbAviVideoBitrate[1], "50");
    EXPECT_EQ(lists.cbAviVideoBitrate[11], "600");
    EXPECT_EQ(lists.cbAviVideoBitrate[20], "1500");
    EXPECT_EQ(lists.cbAviVideoBitrate[21], "1750");
    EXPECT_EQ(lists.cbAviVideoBitrate[54], "20000");
    // The MPG list has 14 more entries than the AVI list: 20500 at index 55 up to 27000 at index
    // 68.
    ASSERT_EQ(lists.cbMpgVideoBitrate.size(), 69u);
    EXPECT_EQ(lists.cbMpgVideoBitrate[55], "20500");
    EXPECT_EQ(lists.cbMpgVideoBitrate[68], "27000");

    // The threads list is the Auto word followed by entries ending at 24.
    EXPECT_EQ(lists.cbAviVideoThreads.size(), 25u);
    EXPECT_EQ(lists.cbAviVideoThreads.back(), "24");
    EXPECT_EQ(lists.cbAudioBitrate.size(), 23u);
    EXPECT_EQ(lists.cbAudioBitrate.back(), "640");
    EXPECT_EQ(lists.cbAviVideoFPS, (std::vector<std::string>{"Automat", "14.985", "24", "23.976",
                                                             "25", "29.97", "30", "50"}));
    EXPECT_EQ(lists.cbMpgVideoFPS, lists.cbAviVideoFPS);
    EXPECT_EQ(lists.cbAviVideoCodec.size(), 10u);
    // texts sets only Auto and Custom, so entries taken from its other fields keep their English
    // defaults.
    EXPECT_EQ(lists.cbAviVideoCodec[9], "Copy original video stream");
    EXPECT_EQ(lists.cbAudioCodec.size(), 9u);
    EXPECT_EQ(lists.cbAudioCodec[0], "Automat");
    EXPECT_EQ(lists.cbMpgVideo[6], "Eigene");
    // The audio track entry is the Auto word followed by the FirstAudioTrack text.
    EXPECT_EQ(lists.cbAudioTrackNo, (std::vector<std::string>{"Automat (first audio track)"}));
    // The resolution list is Auto, then Custom, then the 15 built-in sizes written as "W x H -
    // name".
    ASSERT_EQ(lists.cbResolution.size(), 17u);
    EXPECT_EQ(lists.cbResolution[1], "Eigene");
    EXPECT_EQ(lists.cbResolution[2], "128 x 96 - SQCIF");
    EXPECT_EQ(lists.cbResolution[16], "1920 x 1080 - HD1080");
    EXPECT_EQ(lists.cbVideoTag.size(), 11u);
    EXPECT_EQ(lists.cbVideoTag.back(), "XVID");
    EXPECT_EQ(lists.cbAudioChannels.size(), 4u);
    EXPECT_EQ(lists.cbAudioSampling.back(), "48000");

    // The description is looked up by MPG video index. Index 6, the Custom entry, gives the
    // MpgUserSettings text, and a negative index gives an empty string.
    EXPECT_EQ(MpgVideoDescription(5, texts), "MPEG-2 / 720 x 480 / 29.970 fps / AC3");
    EXPECT_EQ(MpgVideoDescription(6, texts), "User settings");
    EXPECT_EQ(MpgVideoDescription(-1, texts), "");
    EXPECT_EQ(AudioVolumeLabel(0), "0 %");
}

TEST(EncoderValueLists, EntriesComeFromTheMatchingKeysOfTheStringsTable) {
    // Every entry has its own English text, so a crossed key shows here.
    const EncoderListTexts fromTable = EncoderListTextsFrom(TAppStrings{});
    const EncoderListTexts english;
    const auto fields = [](const EncoderListTexts& t) {
        return std::vector<std::string>{t.Auto,
                                        t.Custom,
                                        t.MpgUserSettings,
                                        t.cbAviVideoCodec_HuffYUV,
                                        t.cbAviVideoCodec_Copy,
                                        t.cbAudioCodec_Copy,
                                        t.cbInterlacing_Deinterlace,
                                        t.cbInterlacing_KeepOriginal,
                                        t.FirstAudioTrack,
                                        t.cbOutputExists_Rename,
                                        t.cbOutputExists_Overwrite,
                                        t.cbOutputExists_Skip,
                                        t.cbAfterConversion_DoNothing,
                                        t.cbAfterConversion_CloseApplication,
                                        t.cbAfterConversion_CloseWindows};
    };
    EXPECT_EQ(fields(fromTable), fields(english));

    // Changing only Main.Auto reaches every list's Auto entry, including the combined
    // first-audio-track entry.
    TAppStrings german;
    german.Main.Auto = "Automatisch";
    const auto lists =
        PrepareControlLists(EncoderListTextsFrom(german), BuiltInResolutions(), BuiltInVideoTags());
    EXPECT_EQ(lists.cbAudioSampling[0], "Automatisch");
    EXPECT_EQ(lists.cbAudioTrackNo[0], "Automatisch (first audio track)");
}

TEST(EncoderDataFiles, ResolutionFileReplacesTheBuiltInEntries) {
    TempDir dir;
    const auto file = dir / "resolutions.txt";
    // With no file on disk, the built-in resolutions are used.
    EXPECT_EQ(LoadResolutionEntries(file.string()), BuiltInResolutions());

    // A file's lines replace the built-ins. The UTF-8 byte-order mark, // comment lines and blank
    // lines are skipped, and surrounding spaces are trimmed. Any remaining text is kept unparsed,
    // even "50%".
    WriteFile(file, "\xEF\xBB\xBF// my sizes\r\n\r\n   720 x 404 - wide  \r\n50%\n");
    const auto lists =
        PrepareControlLists(EncoderListTexts{}, file.string(), (dir / "missing.txt").string());
    EXPECT_EQ(lists.cbResolution,
              (std::vector<std::string>{"Auto", "Custom", "720 x 404 - wide", "50%"}));
    EXPECT_EQ(lists.cbVideoTag, BuiltInVideoTags());
}

TEST(EncoderDataFiles, FourccFileTakesTheTagBeforeTheFirstSpace) {
    TempDir dir;
    const auto file = dir / "fourcc_video_tags.txt";
    WriteFile(file, "XVID XviD codec\r\n"
                    "// DIVX commented out\r\n"
                    "DX50\r\n" // tag alone: nothing
                    "\r\n"
                    "  FMP4   ffmpeg mpeg4  \n"
                    "//x y\n"
                    "H264\tTabbed\n"); // no space: nothing
    // A line yields a tag only when the tag is followed by a space and more text. Lone tags and
    // tab-separated lines give nothing, and leading spaces are trimmed first.
    EXPECT_EQ(InitFourccList(file.string()), (std::vector<std::string>{"XVID", "FMP4"}));
    EXPECT_EQ(InitFourccList((dir / "none.txt").string()), BuiltInVideoTags());
}

// A missing file falls back to the built-ins, but an existing file that cannot be opened throws
// runtime_error.
TEST(EncoderDataFiles, UnreadableFileIsAnError) {
    TempDir dir;
    const auto file = dir / "resolutions.txt";
    WriteFile(file, "720 x 404\n");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // Some users can open any file whatever its permissions, so the test first checks that the
    // file really cannot be opened.
    if (std::ifstream(file).good()) {
        GTEST_SKIP() << "running with rights that read any file";
    }
    EXPECT_THROW(LoadResolutionEntries(file.string()), std::runtime_error);
}

// The third argument, 320, is returned for names with no table row, such as pcm_s16le or auto. A
// known name still matches in upper case (MP2) and with options after it (aac -strict -2).
TEST(AudioBitrates, MaxAudioBitrateByEncoderAndRate) {
    struct Case {
        const char* encoder;
        int rate;
        int expected;
    } cases[] = {
        {"AC3", 48000, 640},        {"libvo_aacenc", 16000, 96},
        {"libmp3lame", 11025, 320}, {"aac -strict -2", 44100, 256},
        {"mp2", 22050, 160},        {"MP2", 32000, 384},
        {"wmav2", 44100, 640},      {"wmav1", 16000, 640},
        {"pcm_s16le", 44100, 320},  {"auto", 48000, 320},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaxAudioBitrate(c.encoder, c.rate, 320), c.expected)
            << c.encoder << " " << c.rate;
    }
    // The table is indexed by sampling rate, where 0 is 16000 as in the info file's first block,
    // and then by codec row. Allowed follows the info file's bitrate columns: position 9 is 96 and
    // position 10 is 112.
    const auto& aac16 = AudioBitrateTable()[0][static_cast<int>(AudioBitrateRow::AAC)];
    EXPECT_EQ(aac16.Min, 8);
    EXPECT_EQ(aac16.Max, 96);
    EXPECT_TRUE(aac16.Allowed[9]);   // 96
    EXPECT_FALSE(aac16.Allowed[10]); // 112
}

// The text is made of blocks of eight lines: a rate heading, six codec rows and a blank line, with
// the last blank line left off. Six rates therefore give 6 * 8 - 1 = 47 lines. Each row has one
// four-character column per bitrate, with "-" where that bitrate is not allowed.
TEST(AudioBitrates, InfoFileIsByteExact) {
    const std::string text = AudioBitratesInfoText();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on CR LF; start reaches the end of the text only if the text ends with CR LF.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    // The first LF belongs to the first CR LF, so no bare LF comes before it.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[0], "Sampling rate: 16000");
    EXPECT_EQ(lines[1], " MP3:    8  16  24  32  40  48  56  64  80  96 112 128 160   -   -   -   -"
                        "   -   -   -   -   -");
    EXPECT_EQ(lines[5], "WMA1:    -   -  24  32  40  48  56  64  80  96 112 128 160 192 224 256 320"
                        " 384 448 512 576 640");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "Sampling rate: 22050");
    EXPECT_EQ(lines[40], "Sampling rate: 48000");
    EXPECT_EQ(lines[42],
              " MP2:    -   -   -  32  40  48  56  64  80  96 112 128 160 192 224 256 320"
              " 384   -   -   -   -");
    EXPECT_EQ(lines[46].substr(0, 6), "WMA2: ");

    TempDir dir;
    const auto file = dir / "audio_bitrates.txt";
    // The file already holds longer content, so a write that did not truncate would leave its tail
    // behind.
    WriteFile(file,
              "an older, longer file that must be replaced completely .......................");
    ASSERT_TRUE(WriteAudioBitratesInfo(file.string()));
    EXPECT_EQ(ReadFile(file), text);
    // A folder that does not exist gives false rather than an exception.
    EXPECT_FALSE(WriteAudioBitratesInfo((dir / "no" / "such" / "folder.txt").string()));
}
