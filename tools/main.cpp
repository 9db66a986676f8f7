// tavolix-batch: grows mazes without windows, for people who make many.
#include "batchoptions.h"
#include "batchrun.h"
#include "tavolix.h"

#include <csignal>
#include <exception>
#include <iostream>

int main(int argc, char **argv)
{
    // A write past a file size limit then fails as an error, and the
    // unfinished temporary file is removed instead of left behind.
    std::signal(SIGXFSZ, SIG_IGN);

    BatchOptions options;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc))) {
        std::cerr << "tavolix-batch: " << options.error() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << BatchOptions::usage();
        return 0;
    }
    if (options.version) {
        std::cout << BatchOptions::versionText();
        return 0;
    }
    try {
        return BatchRun::run(theMaze, options, std::cout, std::cerr);
    } catch (const std::exception &e) {
        std::cerr << "tavolix-batch: " << e.what() << "\n";
        return 1;
    }
}
