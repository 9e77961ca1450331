#pragma once
// Shared pieces of the fuzz targets: a scratch file for readers that take a path, and a check
// that stops the run with a message when an invariant breaks.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace morvek_fuzz {

// Aborts so that libFuzzer records the input as a crash.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// A file of the given name in a folder of its own, made once per process and rewritten for
// every input; parallel fuzz jobs get separate folders.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("morvek-fuzz-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / name).string();
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_;
    }
    const std::string& path() const { return path_; }
    std::string Sibling(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
    std::string path_;
};

// Number of UTF-8 characters (bytes that do not continue a sequence).
inline std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace morvek_fuzz
