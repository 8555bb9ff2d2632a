/*
 * Entry point; hands the command line to runProgram and returns its status.
 */
#include "shell/run_program.h"

int main(int argc, char** argv) {
    return xiaoxi::runProgram(argc, argv);
}
