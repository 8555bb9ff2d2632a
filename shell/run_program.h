#pragma once

namespace xiaoxi {

// The program's entry: start-up, the event loop until the main window closes, shut-down.
int runProgram(int argc, char** argv);

}  // namespace xiaoxi
