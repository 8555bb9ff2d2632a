// Makes the empty archive that ships beside the program. Refuses to touch an
// existing file, so a rebuild never loses saved questions.
#include <cstdio>
#include <cstdlib>

#include "archive/archive_schema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <archive path>\n", argv[0]);
        return EXIT_FAILURE;
    }
    switch (xiaoxi::createEmptyArchive(argv[1])) {
        case xiaoxi::CreateArchiveResult::Created:
            return EXIT_SUCCESS;
        case xiaoxi::CreateArchiveResult::AlreadyExists:
            std::fprintf(stderr, "%s already exists; it is left as it is\n", argv[1]);
            return EXIT_FAILURE;
        case xiaoxi::CreateArchiveResult::Failed:
            break;
    }
    std::fprintf(stderr, "%s could not be made\n", argv[1]);
    return EXIT_FAILURE;
}
