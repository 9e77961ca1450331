#pragma once
// The run's time figures as the command-line tool appends them to a progress line: the file's
// elapsed and remaining time, then the batch's share done, which file of how many and the
// batch's time left.

#include <string>

namespace rendomat::cli {

struct CliFigures {
    std::string fileTime;  // "Elapsed: 0:12  ::::  Remaining: 0:40"
    std::string batchText; // "file 2 of 5  ::::  Remaining: 3:20"
    int batchPercent = 0;
};

// "Elapsed: 0:12  ::::  Remaining: 0:40  ::::  Batch: 40 %, file 2 of 5  ::::  Remaining: 3:20";
// empty before the first figures arrived.
std::string CliFiguresText(const CliFigures& figures, const std::string& batchLabel);

} // namespace rendomat::cli
