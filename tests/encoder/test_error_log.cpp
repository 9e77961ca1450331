/*
 * Tests the error log by comparing its lines exactly. Most tests build the log with a clock lambda
 * that returns fixed date and time texts, so every entry carries a known stamp. An entry with a
 * number above zero reads "Error # n", ten hyphens, the date line, the text's lines and sixty-nine
 * hyphens. Renumbering on append, re-wording on a language switch, clearing, saving and the
 * default locale clock are each checked on top of that layout.
 */
#include "rendomat/encoder/ErrorLog.h"

#include "platform/LocalTimeFormat.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using rendomat::ErrorLog;
using rendomat::ErrorLogTimeTexts;
using Lines = std::vector<std::string>;

namespace {

// Every entry made through this log gets the same stamp, so whole line lists can be compared.
ErrorLog FixedLog() {
    return ErrorLog([] { return ErrorLogTimeTexts{"2013-04-03", "14:05:09"}; });
}

} // namespace

TEST(ErrorLog, EntriesAreNumberedAndFramedByHyphens) {
    ErrorLog log = FixedLog();
    int number = log.IncrementErrorCount();
    // CR LF, a lone LF and a lone CR each end a line, so this one text becomes four lines of the
    // entry.
    log.AddErrorLogEntry("ExitCode: 1\r\nfirst line\nsecond line\rthird line", number);
    log.AddErrorLogEntry("ExitCode: 2", log.IncrementErrorCount());

    // The short rule follows only a numbered heading; the long rule closes every entry.
    const std::string shortRule(10, '-');
    const std::string longRule(69, '-');
    EXPECT_EQ(log.Lines(),
              (Lines{"Error # 1", shortRule, "Date & Time: 2013-04-03 / 14:05:09", "ExitCode: 1",
                     "first line", "second line", "third line", longRule, "Error # 2", shortRule,
                     "Date & Time: 2013-04-03 / 14:05:09", "ExitCode: 2", longRule}));
    EXPECT_EQ(log.ErrorCount(), 2);
    EXPECT_EQ(rendomat::ErrorLogCaption("Errors", log.ErrorCount()), "Errors (2)");
}

// A language switch re-words the headings of the entries made before it, their numbers and
// moments kept, and those made after.
TEST(ErrorLog, HeadingsFollowTheWordsGivenLast) {
    ErrorLog log = FixedLog();
    log.AddErrorLogEntry("ExitCode: 1", log.IncrementErrorCount());
    // Number 0 gives no heading, so after the switch this entry gains only the re-worded date
    // prefix.
    log.AddErrorLogEntry("a note", 0);
    // The %s in the heading format is where the entry's number goes.
    log.SetHeadings({"Fehler # %s", "Datum & Uhrzeit:"});
    log.AddErrorLogEntry("ExitCode: 2", log.IncrementErrorCount());

    const std::string shortRule(10, '-');
    const std::string longRule(69, '-');
    const std::string when = "Datum & Uhrzeit: 2013-04-03 / 14:05:09";
    EXPECT_EQ(log.Lines(),
              (Lines{"Fehler # 1", shortRule, when, "ExitCode: 1", longRule, when, "a note",
                     longRule, "Fehler # 2", shortRule, when, "ExitCode: 2", longRule}));
}

// Several files at once: each file's log is appended, in list order, numbered on from the
// batch's count and stamped with the moment its entry was made, not the moment of merging.
TEST(ErrorLog, AppendedEntriesAreNumberedOnAndKeepTheirMoment) {
    // The batch's clock differs from the file's, so a merged entry showing the file's stamp proves
    // the moment was kept.
    ErrorLog batch([] { return ErrorLogTimeTexts{"merge", "time"}; });
    batch.AddErrorLogEntry("first file", batch.IncrementErrorCount());
    ErrorLog file = FixedLog();
    file.AddErrorLogEntry("a warning", 0);
    file.AddErrorLogEntry("ExitCode: 1", file.IncrementErrorCount());

    batch.AppendEntriesOf(file);

    EXPECT_EQ(batch.ErrorCount(), 2);
    const Lines& lines = batch.Lines();
    // The batch entry has 5 lines, the unnumbered note 3 and the error 5, which makes 13. The
    // file's "Error # 1" becomes "Error # 2" because the batch count was already 1.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[5], "Date & Time: 2013-04-03 / 14:05:09");
    EXPECT_EQ(lines[6], "a warning");
    EXPECT_EQ(Lines(lines.begin() + 8, lines.end() - 1),
              (Lines{"Error # 2", std::string(10, '-'), "Date & Time: 2013-04-03 / 14:05:09",
                     "ExitCode: 1"}));
}

TEST(ErrorLog, NumberZeroOrBelowHasNoErrorHeading) {
    for (int number : {0, -1}) {
        ErrorLog log = FixedLog();
        // Even an empty text leaves one empty line between the date line and the rule.
        log.AddErrorLogEntry("", number);
        EXPECT_EQ(log.Lines(),
                  (Lines{"Date & Time: 2013-04-03 / 14:05:09", "", std::string(69, '-')}))
            << number;
    }
}

TEST(ErrorLog, ClearingTheLogAndClearingTheLinesDifferInTheCount) {
    ErrorLog log = FixedLog();
    int changes = 0;
    log.SetChangedHandler([&] { ++changes; });
    log.AddErrorLogEntry("x", log.IncrementErrorCount());
    log.AddErrorLogEntry("y", log.IncrementErrorCount());

    log.ClearLines();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(log.ErrorCount(), 2);

    log.AddErrorLogEntry("z", 3);
    log.ClearErrorLog();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(log.ErrorCount(), 0);
    // Two adds, ClearLines, one add and ClearErrorLog make 5, so each of these calls fires the
    // handler once. ClearLines keeps the count, while ClearErrorLog resets it.
    EXPECT_EQ(changes, 5);
}

TEST(ErrorLog, SavesEveryLineWithCrLfAndReportsAFailedWrite) {
    morvek::test::TempDir dir;
    ErrorLog log = FixedLog();
    log.AddErrorLogEntry("ExitCode: 1\nout", 1);
    auto file = dir / rendomat::ErrorLogDefaultFileName;
    log.SaveToFile(file.string());
    // Every line, the last one included, ends with CR LF.
    EXPECT_EQ(morvek::test::ReadFile(file),
              "Error # 1\r\n----------\r\nDate & Time: 2013-04-03 / 14:05:09\r\nExitCode: 1\r\n"
              "out\r\n" +
                  std::string(69, '-') + "\r\n");
    EXPECT_EQ(log.Text().substr(0, 21), "Error # 1\r\n----------");

    Lines before = log.Lines();
    // A file that cannot be written raises the error and leaves the lines in memory as they were.
    EXPECT_THROW(log.SaveToFile((dir / "missing-folder" / "x.log").string()), std::runtime_error);
    EXPECT_EQ(log.Lines(), before);
}

TEST(ErrorLog, DefaultClockUsesTheLocaleFormats) {
    // The POSIX locale: %x is month/day/two-digit year, %X the 24-hour time with seconds.
    setenv("LC_ALL", "C", 1);
    morvek::platform::ScopedTestClock clock(
        [] { return morvek::platform::LocalDateTime{2013, 4, 3, 14, 5, 9, 42}; });
    ErrorLog log;
    log.AddErrorLogEntry("x", 1);
    // With no clock passed in, the date and time texts come from the test clock in the locale's
    // formats.
    EXPECT_EQ(log.Lines()[2], "Date & Time: 04/03/13 / 14:05:09");
}
