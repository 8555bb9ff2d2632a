// Tries to open the archive named on the command line from a process of its
// own, so that a test can see whether its lock reaches other processes.
#include "tests/archive/archive_open_probe.h"
#include "archive/archive_store.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        return xiaoxi::probe_exit::usage;
    }
    return xiaoxi::openArchive(argv[1]) ? xiaoxi::probe_exit::opened : xiaoxi::probe_exit::refused;
}
