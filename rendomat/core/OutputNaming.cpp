/*
 * Decides output file names: it cuts a name to the file system's byte limit without splitting a
 * UTF-8 character, finds a free numbered name when one is taken, and applies the existing-output
 * policy. Paths are split only at '/', and the extension runs from the last dot of the file-name
 * part. ApplyOutputExistsPolicy builds on MakeUniqueOutputName, which uses JoinFitted so that the
 * numbered suffix and extension survive shortening; whether a name is free is always asked of the
 * caller's taken function.
 */
#include "rendomat/core/OutputNaming.h"

#include "common/RB_FileSystem.h"
#include "common/RB_Strings.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rendomat {
namespace {

constexpr int kMaxUniqueNumber = 100000;

std::size_t FileNameStart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Position of the extension's dot in the file-name part, or npos.
std::size_t ExtensionDot(const std::string& path) {
    // A leading dot counts too: for ".cfg" the whole name is the extension and the part before it
    // is empty.
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < FileNameStart(path))
        return std::string::npos;
    return dot;
}

// Length of the longest prefix of `text` of at most `maxBytes` bytes that ends between two UTF-8
// characters.
std::size_t Utf8PrefixLength(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text.size();
    std::size_t length = maxBytes;
    // Steps back over continuation bytes (10xxxxxx) so that the cut lands before a lead byte; for
    // "é" (C3 A9) with maxBytes 1, text[1] is A9 and the length falls to 0.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

// `stem` (a path) followed by `tail`, with the file-name part of `stem` cut so that the whole
// file name holds at most `maxBytes` bytes.
std::string JoinFitted(const std::string& stem, const std::string& tail, std::size_t maxBytes) {
    const std::size_t nameStart = FileNameStart(stem);
    const std::string name = stem.substr(nameStart);
    // The tail is never cut: with maxBytes 255 and tail "_001.mp4" the name keeps at most 247
    // bytes, and a tail longer than maxBytes leaves no name at all but still goes in whole.
    const std::size_t room = maxBytes > tail.size() ? maxBytes - tail.size() : 0;
    return stem.substr(0, nameStart) + name.substr(0, Utf8PrefixLength(name, room)) + tail;
}

std::string ThreeDigits(int n) {
    return morvek::PadLeft(std::to_string(n), 3, '0');
}

} // namespace

std::string FitFileName(const std::string& path, std::size_t maxBytes) {
    // Only the file-name part is measured; the folders before it may be of any length.
    if (path.size() - FileNameStart(path) <= maxBytes)
        return path;
    const auto dot = ExtensionDot(path);
    if (dot == std::string::npos)
        return JoinFitted(path, "", maxBytes);
    return JoinFitted(path.substr(0, dot), path.substr(dot), maxBytes);
}

std::string AbsoluteOutputFolder(const std::string& folder) {
    return folder.empty() ? folder : morvek::ExpandFileName(folder);
}

bool OutputFileExists(const std::string& path) {
    return !path.empty() && morvek::FileExists(path);
}

std::string MakeUniqueOutputName(const std::string& path, const OutputNameTaken& taken) {
    if (!taken(path))
        return path;
    const auto dot = ExtensionDot(path);
    const std::string base = dot == std::string::npos ? path : path.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : path.substr(dot);
    // ThreeDigits pads only to three places, so 1000 and above appear unpadded; each number tried
    // costs one call of taken.
    for (int n = 1; n <= kMaxUniqueNumber; ++n) {
        // The suffix and extension stay whole; the base gives way when the name is too long.
        std::string candidate = JoinFitted(base, "_" + ThreeDigits(n) + ext, MaxFileNameBytes);
        if (!taken(candidate))
            return candidate;
    }
    return {};
}

std::string ReplaceExtension(const std::string& path, const std::string& extWithDot) {
    return FitFileName(morvek::ChangeFileExt(path, extWithDot));
}

bool IsSameFile(const std::string& a, const std::string& b) {
    if (morvek::SameText(a, b))
        return true;
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

OutputDecision ApplyOutputExistsPolicy(const std::string& in, const std::string& out, int policy,
                                       bool outIsAnInput, const OutputNameTaken& taken) {
    OutputDecision decision{out, OutputResult::Done};
    if (!taken(out))
        return decision;
    // Any other value, negative ones included, falls back to Rename.
    const bool known = policy >= 0 && policy <= 2;
    const auto choice =
        known ? static_cast<OutputExistsPolicy>(policy) : OutputExistsPolicy::Rename;
    bool renamed = false;
    // Renaming comes before the Skip check, so with Skip the returned name may be a renamed one
    // while the result is Skipped; with Overwrite, an output that is its own input or another
    // input is renamed, never Overwritten.
    if (choice == OutputExistsPolicy::Rename || outIsAnInput || IsSameFile(out, in)) {
        decision.out = MakeUniqueOutputName(out, taken);
        decision.result = OutputResult::Renamed;
        renamed = true;
    }
    if (choice == OutputExistsPolicy::Skip) {
        decision.result = OutputResult::Skipped;
        return decision;
    }
    if (choice == OutputExistsPolicy::Overwrite && !renamed)
        decision.result = OutputResult::Overwritten;
    return decision;
}

} // namespace rendomat
