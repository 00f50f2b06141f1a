// The loaders of the physical description files: the controller types and
// string types that the installation describes in plain text files, read
// each time a configuration becomes current.
//
// The files lie in six folders beside this library's file: "CPDFA",
// "CPDFB" and "CPDFC" hold controller descriptions, "SPDFA" to "SPDFC"
// string descriptions; the types a folder defines get its rank (1 to 3).
// The per-user folder's "CPDFA", where the user's saved controller
// descriptions go when this library's folder takes no file, is read after
// the library's own "CPDFA", at its rank.
// In each folder the "*.PDF" files are read, then the "*.txt" files, each
// set in name order without regard to letter case. The first definition of
// a name wins; a later one is an error.
//
// A file with an error stops at it: the definitions before it stay loaded,
// and the user sees the messages and chooses whether loading goes on with
// the next file. The built-in type is created when missing, and the types
// that no file defines any more are removed when nothing uses them. Every
// change is logged in the caller's unit of work.
#pragma once

#include <string>

#include <plat/core.h>

// False when the user chose to stop: the caller abandons the configuration.
bool pdfparse_loadControllerPDFs(HWND window);
bool pdfparse_loadStringPDFs(HWND window);

// The same over the six folders in folder (which ends in a separator).
bool pdfparse_loadControllerPDFsFrom(HWND window, const char* folder);
bool pdfparse_loadStringPDFsFrom(HWND window, const char* folder);

// The folder a saved controller description goes to unless the user chose
// another: "CPDFA" beside this library when a file can be made there, else
// the per-user one (created), which the program's loading reads too.
std::string pdfparse_controllerSaveFolder();
