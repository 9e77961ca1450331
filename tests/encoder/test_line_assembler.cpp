// Line assembly of a child's output, fed in every way the bytes can arrive.
#include "rendomat/encoder/LineAssembler.h"

#include <gtest/gtest.h>

#include <random>

using rendomat::LineAssembler;
using Lines = std::vector<std::string>;

namespace {

// list is the line list the assembler edits, and calls records each callback's text in order, so a
// case can also check lines that were later overwritten in the list.
struct Result {
    Lines list;
    Lines calls;
};

// Feeds `bytes` in chunks of `chunk` bytes (0: one random chunking), then finishes. Every
// callback must already find its text as the list's last line.
Result Assemble(const std::string& bytes, std::size_t chunk, Lines start = {}) {
    Result r;
    r.list = std::move(start);
    // The callback asserts that its text is already the list's last entry, so the list must be
    // updated before the callback runs.
    LineAssembler assembler(&r.list, [&](const std::string& text) {
        EXPECT_FALSE(r.list.empty());
        if (!r.list.empty()) {
            EXPECT_EQ(r.list.back(), text);
        }
        r.calls.push_back(text);
    });
    // The fixed seed makes the random chunking the same on every run, so a failing case can be
    // reproduced.
    std::mt19937 random(42);
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Random sizes run from 1 to 12000, so some chunks are larger than a 10240-character piece
        // and others split one.
        std::size_t n = chunk ? chunk : 1 + random() % 12000;
        n = std::min(n, bytes.size() - at);
        assembler.Feed(bytes.data() + at, n);
        at += n;
    }
    // Finish flushes whatever follows the last line end; as the "no output" case shows, even an
    // empty rest becomes a last entry.
    assembler.Finish();
    return r;
}

std::string X(std::size_t n) {
    return std::string(n, 'x');
}

struct Case {
    const char* name;
    std::string bytes;
    Lines list;
    Lines calls;
};

} // namespace

TEST(LineAssembler, AssemblesLinesWhateverTheChunking) {
    // Each case must give the same list and calls with chunks of 10241 (one over a piece), 1, 3
    // and random sizes. For 25000 characters without a line end, 25000 = 10240 + 10240 + 4520,
    // which gives three callbacks while the list holds two entries.
    const std::vector<Case> cases = {
        {"two CR LF lines", "a\r\nb\r\n", {"a", "b", ""}, {"a", "b", ""}},
        {"status lines then summary",
         "frame=1\rframe=2\rframe=3\r\r\nsummary\r\n",
         {"", "summary", ""},
         {"frame=1", "frame=2", "frame=3", "", "summary", ""}},
        {"text without line end", "text", {"text"}, {"text"}},
        {"text and a bare CR at the end", "text\r", {""}, {"text", ""}},
        {"no output", "", {""}, {""}},
        {"LF alone ends a line like CR LF", "a\nb\n", {"a", "b", ""}, {"a", "b", ""}},
        {"encoder output with LF line ends",
         "banner\nframe=1\rframe=2\rframe=3\nsummary\n",
         {"banner", "frame=3", "summary", ""},
         {"banner", "frame=1", "frame=2", "frame=3", "summary", ""}},
        {"CR CR LF", "a\r\r\nb", {"", "b"}, {"a", "", "b"}},
        {"empty CR LF lines", "\r\n\r\n", {"", "", ""}, {"", "", ""}},
        {"text cut at NUL", std::string("ab\0cd\r\n", 7), {"ab", ""}, {"ab", ""}},
        {"25000 characters without line end",
         X(25000),
         {X(10240), X(4520)},
         {X(10240), X(10240), X(4520)}},
        {"10239 characters and CR LF", X(10239) + "\r\n", {X(10239), ""}, {X(10239), ""}},
        // The full piece is flushed by itself; the CR then flushes an empty rest over it.
        {"10240 characters and CR LF", X(10240) + "\r\n", {"", ""}, {X(10240), "", ""}},
    };
    for (const Case& c : cases) {
        for (std::size_t chunk :
             {std::size_t{10241}, std::size_t{1}, std::size_t{3}, std::size_t{0}}) {
            SCOPED_TRACE(std::string(c.name) + ", chunk " + std::to_string(chunk));
            Result r = Assemble(c.bytes, chunk);
            EXPECT_EQ(r.list, c.list);
            EXPECT_EQ(r.calls, c.calls);
        }
    }
}

TEST(LineAssembler, OnlyAppendsOrOverwritesTheLastLine) {
    // Entries already in the list stay as they are, and the assembled lines follow them.
    Result r = Assemble("a\r\n", 0, {"earlier", "lines"});
    EXPECT_EQ(r.list, (Lines{"earlier", "lines", "a", ""}));

    // A status rewrite overwrites the caller's last line when the mark is clear.
    r = Assemble("a\rb\r", 0, {"old"});
    // The expected {"old", ""} means "a" took a new entry after "old", and the later CR-ended
    // pieces rewrote only that entry.
    EXPECT_EQ(r.list, (Lines{"old", ""}));
}

TEST(LineAssembler, OverwriteOfAnEmptiedListAppends) {
    Lines list;
    bool first = true;
    // The callback empties the list on its first call, so the later rewrite of "b" finds no entry
    // and appends instead. Finish is not called, so the empty rest after the final CR is never
    // added.
    LineAssembler assembler(&list, [&](const std::string&) {
        if (first)
            list.clear(); // its user removes the lines in the meantime
        first = false;
    });
    assembler.Feed("a\rb\r", 4);
    EXPECT_EQ(list, (Lines{"b"}));
}

TEST(LineAssembler, WorksWithoutListOrCallback) {
    Lines calls;
    // Without a list the callback still receives every line, and without a callback the list is
    // still filled.
    LineAssembler noList(nullptr, [&](const std::string& text) { calls.push_back(text); });
    noList.Feed("a\r\nb", 4);
    noList.Finish();
    EXPECT_EQ(calls, (Lines{"a", "b"}));

    Lines list;
    LineAssembler noCallback(&list, nullptr);
    noCallback.Feed("a\r\n", 3);
    noCallback.Finish();
    EXPECT_EQ(list, (Lines{"a", ""}));
}

TEST(LineAssembler, RandomStreamsGiveTheSameLinesInAnyChunking) {
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int pieces = static_cast<int>(random() % 40);
        for (int i = 0; i < pieces; ++i) {
            switch (random() % 8) {
            case 0:
                bytes += '\r';
                break;
            case 1:
                bytes += '\n';
                break;
            case 2:
                bytes += "\r\n";
                break;
            case 3:
                bytes += '\0';
                break;
            case 4: // long runs cross the 10240-character pieces
                bytes += std::string(random() % 25000, 'y');
                break;
            default:
                bytes += std::string(random() % 20, 'a');
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        // A single chunk longer than the stream serves as the reference; an empty stream gets no
        // Feed call at all.
        const Result whole = Assemble(bytes, bytes.size() + 1);
        for (std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{10241}}) {
            Result r = Assemble(bytes, chunk);
            ASSERT_EQ(r.list, whole.list);
            ASSERT_EQ(r.calls, whole.calls);
        }
        // Every reported text fits in one piece and holds no CR, LF or NUL, even though the random
        // streams contain all three.
        for (const std::string& text : whole.calls) {
            ASSERT_LE(text.size(), LineAssembler::kLineCapacity);
            ASSERT_EQ(text.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        }
    }
}
