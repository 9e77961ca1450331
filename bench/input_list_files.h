#pragma once
// List files of 100 000 entries for the input-list figures, made once per program run in one
// temporary folder: one naming files that do not exist, one naming 1 000 real files 100 times
// each, and a place to save to.

#include "support/TestSupport.h"

#include <filesystem>
#include <string>

namespace morvek::bench {

constexpr int kListRows = 100000;

struct InputListFiles {
    morvek::test::TempDir dir;
    std::string missingList;
    std::string existingList;
    std::string saveTarget;

    InputListFiles() {
        missingList = (dir / "missing.lst").string();
        existingList = (dir / "existing.lst").string();
        saveTarget = (dir / "saved.lst").string();
        std::filesystem::create_directories(dir / "media");
        std::string missing;
        std::string existing;
        for (int i = 0; i < kListRows; ++i) {
            missing += dir.str() + "/gone/folder " + std::to_string(i % 100) + "/clip " +
                       std::to_string(i) + ".flv\r\n";
            std::string real = dir.str() + "/media/clip " + std::to_string(i % 1000) + ".mkv";
            if (i < 1000)
                morvek::test::WriteFile(real, std::string(static_cast<size_t>(i) * 10, 'x'));
            existing += real + "\r\n";
        }
        morvek::test::WriteFile(missingList, missing);
        morvek::test::WriteFile(existingList, existing);
    }

    static InputListFiles& Shared() {
        static InputListFiles files;
        return files;
    }
};

} // namespace morvek::bench
