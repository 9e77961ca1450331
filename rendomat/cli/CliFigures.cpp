// Writing the run's time figures onto one progress line.
#include "rendomat/cli/CliFigures.h"

namespace rendomat::cli {

std::string CliFiguresText(const CliFigures& figures, const std::string& batchLabel) {
    if (figures.fileTime.empty() && figures.batchText.empty())
        return {};
    return figures.fileTime + "  ::::  " + batchLabel + " " + std::to_string(figures.batchPercent) +
           " %, " + figures.batchText;
}

} // namespace rendomat::cli
