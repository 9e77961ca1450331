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
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < FileNameStart(path))
        return std::string::npos;
    return dot;
}

std::string ThreeDigits(int n) {
    return morvek::PadLeft(std::to_string(n), 3, '0');
}

} // namespace

bool OutputFileExists(const std::string& path) {
    return !path.empty() && morvek::FileExists(path);
}

std::string MakeUniqueOutputName(const std::string& path) {
    if (!OutputFileExists(path))
        return path;
    const auto dot = ExtensionDot(path);
    const std::string base = dot == std::string::npos ? path : path.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : path.substr(dot);
    for (int n = 1; n <= kMaxUniqueNumber; ++n) {
        std::string candidate = base + "_" + ThreeDigits(n) + ext;
        if (!OutputFileExists(candidate))
            return candidate;
    }
    return {};
}

std::string ReplaceExtension(const std::string& path, const std::string& extWithDot) {
    return morvek::ChangeFileExt(path, extWithDot);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    if (morvek::SameText(a, b))
        return true;
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec) && !ec;
}

OutputDecision ApplyOutputExistsPolicy(const std::string& in, const std::string& out, int policy) {
    OutputDecision decision{out, OutputResult::Done};
    if (!OutputFileExists(out))
        return decision;
    const bool known = policy >= 0 && policy <= 2;
    const auto choice =
        known ? static_cast<OutputExistsPolicy>(policy) : OutputExistsPolicy::Rename;
    bool renamed = false;
    if (choice == OutputExistsPolicy::Rename || IsSameFile(out, in)) {
        decision.out = MakeUniqueOutputName(out);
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
