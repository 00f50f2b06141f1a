// The platform root and the mapping of the system's path forms to this host.
//
// Everything the platform keeps for the user (registry file, known folders,
// printers, spool) lives under one root folder: the environment setting
// KWB_PLATFORM_ROOT, else ~/.kwb. Tests point it at a temporary folder.
#pragma once

#include <string>

// Root folder, without a trailing separator.
const std::string& plat_getRoot();
// Replaces the root (tests); also forgets drive roots set so far.
void plat_setRoot(const std::string& root);
// Back to the root the environment gives, as at start.
void plat_useDefaultRoot();
// True when the root is the user's own ~/.kwb (no KWB_PLATFORM_ROOT, no
// plat_setRoot): the user's documents are then the home folder, else the
// root's Documents.
bool plat_rootIsTheUsers();

// Folder that a drive letter maps to: "<root>/drive_<letter>" unless set.
std::string plat_getDriveRoot(char letter);
void plat_setDriveRoot(char letter, const std::string& folder);

// Turns a path as the system writes it into a host path: a backslash is a
// separator and "X:" stands for the drive root. Network paths ("\\server\share")
// are refused: false, last error ERROR_BAD_NETPATH.
bool plat_mapPath(const char* path, std::string& hostPath);

// For opening existing files: when the mapped path does not exist, looks for
// each component case-insensitively and returns the first match. Components
// from the first one without a match on are kept as given, so a file about to
// be created lands in the existing folder whatever the case it was named in.
std::string plat_findExisting(const std::string& hostPath);

// Both steps, as every file call of the platform takes a path: maps it and
// finds what exists of it ignoring case. False for a refused path.
bool plat_resolvePath(const char* path, std::string& hostPath);
