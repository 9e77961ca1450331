#include "common/RB_FileSystem.h"
#include "rendomat/cli/CliApp.h"

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The same program folder as the windowed program: the one the executable lies in.
    return rendomat::cli::RunCli(args, morvek::GetExeDir());
}
