// The program's entry: from the process's argument vector to WinMain.
#pragma once

#include "plat/core.h"

typedef int (*PlatWinMainProc)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

// Joins argv[1..] with single blanks, as given (no quoting, so that a file
// name with blanks passed as one argument stays one name); installs the
// SIGTERM handling (plat/driver.h: the session ends through the message
// loop); starts the scripted run when KWB_UI_SCRIPT is set (a script that
// cannot be read ends the program with exit code 3); then calls `winMain`
// with the program's instance and returns its result.
int plat_winMainEntry(int argc, char** argv, PlatWinMainProc winMain);
// Overwrites the argument strings and the joined command line with zeros,
// so that a password given on the command line is nowhere in memory nor in
// what the system shows of the process.
void plat_wipeArguments();
