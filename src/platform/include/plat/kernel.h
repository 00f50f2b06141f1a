// Kernel services of the platform: files and folders over POSIX, modules over
// dlopen, processes started with an argument vector, time and environment.
//
// Every path goes through plat_resolvePath (plat/root.h): backslashes are
// separators, a drive letter maps to its root, a network path is refused
// (ERROR_BAD_NETPATH) and existing files and folders are found ignoring
// case. Paths the calls return are host paths. Failures set the last error.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "plat/core.h"

// Files.

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
// Share modes are accepted; POSIX does not enforce them.
#define FILE_SHARE_READ 0x1u
#define FILE_SHARE_WRITE 0x2u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u

#define FILE_ATTRIBUTE_READONLY 0x1u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_NORMAL 0x80u
// The one flag that is kept: the last part of the path is not followed when
// it is a link (the open fails), so a link put in its place is not written
// through.
#define FILE_FLAG_OPEN_REPARSE_POINT 0x00200000u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

// Creation dispositions as Windows has them: CREATE_ALWAYS and OPEN_ALWAYS
// on an existing file succeed with the last error ERROR_ALREADY_EXISTS;
// CREATE_NEW on one fails with ERROR_FILE_EXISTS. A folder cannot be opened
// (ERROR_ACCESS_DENIED). Flags and attributes are ignored but for
// FILE_FLAG_OPEN_REPARSE_POINT.
// Sharing: a share mode of 0 holds the file exclusively, any share flag
// shares it with other sharing opens; an open that conflicts with one held,
// in this process or another, fails with ERROR_SHARING_VIOLATION and
// changes nothing (a file to truncate is truncated only once it is held).
// Sharing for reading apart from sharing for writing is not modelled.
// Closing the handle releases the file.
HANDLE CreateFile(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                  DWORD flagsAndAttributes, HANDLE templateFile);
// Reading at the end of the file succeeds with 0 bytes. `overlapped` must be
// null.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPVOID overlapped);
// With `distanceHigh` the distance is 64 bits and the new position's high
// half comes back there. A position before the start fails with
// ERROR_NEGATIVE_SEEK.
DWORD SetFilePointer(HANDLE file, LONG distance, LPLONG distanceHigh, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
// The file ends at the handle's position: cut there, or grown with zero bytes.
// A handle without write access fails with ERROR_ACCESS_DENIED.
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
// The host keeps no creation time: it is reported as the last write time,
// and a creation time given to SetFileTime is ignored. A null time stays.
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite);
BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
// Closes a file or process handle.
BOOL CloseHandle(HANDLE object);

// The old modules' calls on HFILE handles (the value of a file HANDLE).
#define OF_READ 0x0u
#define OF_WRITE 0x1u
#define OF_READWRITE 0x2u
#define OF_SHARE_COMPAT 0x0u
#define OF_SHARE_EXCLUSIVE 0x10u
#define OF_CREATE 0x1000u
// Fills the structure's path only; answers 0.
#define OF_PARSE 0x0100u
// Deletes the file; answers 1, or HFILE_ERROR.
#define OF_DELETE 0x0200u
// Opens the file and closes it again; answers the closed handle's value.
#define OF_EXIST 0x4000u

// Opens an existing file for OF_READ, OF_WRITE or OF_READWRITE.
HFILE _lopen(LPCSTR path, int mode);
// Creates or truncates a file, open for reading and writing; `attribute` is
// ignored.
HFILE _lcreat(LPCSTR path, int attribute);
// Byte counts, or HFILE_ERROR as an unsigned count.
UINT _lread(HFILE file, LPVOID buffer, UINT count);
UINT _lwrite(HFILE file, LPCSTR buffer, UINT count);
// The new position from FILE_BEGIN, FILE_CURRENT or FILE_END, or HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);
// 0 when closed, HFILE_ERROR otherwise.
HFILE _lclose(HFILE file);
// _lopen with an open-file structure: OF_CREATE creates or truncates (open
// for reading and writing), OF_PARSE, OF_DELETE and OF_EXIST as noted at
// their values, otherwise the access bits as for _lopen. OF_SHARE_EXCLUSIVE
// holds the file exclusively, otherwise it is shared (as for CreateFile); a
// conflict fails with ERROR_ACCESS_DENIED. Fills `info` with the path opened, or with the error
// code of a failure (also the last error). The name is not searched for in
// other folders.
HFILE OpenFile(LPCSTR path, LPOFSTRUCT info, UINT style);
// A file without a name that holds a copy of `size` bytes, open for reading
// and writing at its start, so that a file reader can take an image held in
// memory through its own calls; it is gone when closed. HFILE_ERROR with the
// last error when the system has no room for it.
HFILE plat_openMemoryFile(const void* data, size_t size);
// Such a file's bytes become a copy of `size` others, open at their start:
// one file serves image after image, and the pages it keeps need not be
// made again. FALSE with the last error for a handle that is no file or
// when the system has no room.
BOOL plat_refillMemoryFile(HFILE file, const void* data, size_t size);

// Text-mode streams for the files the system writes as text: fopen over a
// resolved path where a mode without 'b' writes "\n" as CR LF and reads CR LF
// as "\n" (a lone CR stays). Positions are file offsets; while reading a text
// stream use them only to go back to the start or to the end. An "n" in the
// mode refuses to open through a symbolic link standing at the path.
FILE* plat_fopen(const char* path, const char* mode);

// Folders and file names.

// FILE_ATTRIBUTE_DIRECTORY for a folder, with FILE_ATTRIBUTE_READONLY when
// its owner cannot write it; FILE_ATTRIBUTE_NORMAL for a plain file; or
// INVALID_FILE_ATTRIBUTES.
DWORD GetFileAttributes(LPCSTR path);
// Copies contents, permissions and last write time.
BOOL CopyFile(LPCSTR from, LPCSTR to, BOOL failIfExists);
BOOL DeleteFile(LPCSTR path);

#define MOVEFILE_REPLACE_EXISTING 0x1u
#define MOVEFILE_COPY_ALLOWED 0x2u
// MoveFile never replaces (ERROR_ALREADY_EXISTS) and copies a file across
// devices; MoveFileEx does each only when its flag is given. Replacing
// refuses a read-only file (ERROR_ACCESS_DENIED) and gives the moved file
// the permissions of the one it replaces. TRUE exactly when the file is
// under its new name.
BOOL MoveFile(LPCSTR from, LPCSTR to);
BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags);
// Puts the entries of the folder that holds `path` on disk, so that a move
// into it survives a power loss. Its own call after the move, so that a
// move that failed is told from one made but not yet safe.
BOOL plat_syncFolderOf(LPCSTR path);
// A second name for an existing file (a hard link); `newName` must not exist.
BOOL CreateHardLink(LPCSTR newName, LPCSTR existing, LPSECURITY_ATTRIBUTES security);
BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(LPCSTR path);

// Lists the folder of `pattern` whose last part may hold '*' (any run) and
// '?' (one character), matched ignoring case; "*.*" matches every name. The
// entries, "." and ".." included, come in the order of their upper-cased
// names. No match: INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND; the end of
// the list: FALSE with ERROR_NO_MORE_FILES.
HANDLE FindFirstFile(LPCSTR pattern, LPWIN32_FIND_DATA data);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE find);

// Names a file "<folder>\<up to 3 prefix characters><4 hex digits>.TMP". With
// `unique` 0 the number is chosen and the file created exclusively (so two
// callers never get one name), otherwise the name is only formed. The
// separator is '\' when the folder is written with backslashes or a drive,
// else '/'. Returns the number used, 0 on failure.
UINT GetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR out);
// The absolute host path, "." and ".." resolved by name. Returns its length,
// or the size needed (terminator included) when the buffer is too small.
DWORD GetFullPathName(LPCSTR path, DWORD size, LPSTR out, LPSTR* filePart);
// Same result convention as GetFullPathName.
DWORD GetCurrentDirectory(DWORD size, LPSTR out);
// Relative paths of every later call are then taken from `path`; a file
// there fails with ERROR_DIRECTORY.
BOOL SetCurrentDirectory(LPCSTR path);

// Time, through the replaceable clock of plat/clock.h.

void GetSystemTime(LPSYSTEMTIME time);
void GetLocalTime(LPSYSTEMTIME time);
BOOL FileTimeToSystemTime(LPCFILETIME fileTime, LPSYSTEMTIME time);
// Applies the local zone's offset at that time.
BOOL FileTimeToLocalFileTime(LPCFILETIME fileTime, LPFILETIME localTime);
// On the virtual clock, moves the clock instead of waiting.
void Sleep(DWORD ms);

// Modules.

// Finds a module by its Windows name: "qavrhm32", "QAVRHM32.DLL" or a path
// ending in it, any case, is the library libqavrhm32.so, looked for in the
// added module folders and beside libkwbplat.so, never by the loader's
// search. A path ending in ".so" is loaded as given, a bare name ending in
// ".so" looked for in the same folders.
HMODULE LoadLibrary(LPCSTR name);
// Finds an export by its name; a decorated name ("_name@8", "name@8") also
// finds the plain one.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// A module already loaded, without loading it; null: the program.
HMODULE GetModuleHandle(LPCSTR name);
// The file of a module, or of the program for null. Returns the length, or
// `size` with ERROR_INSUFFICIENT_BUFFER when the name was cut.
DWORD GetModuleFileName(HMODULE module, LPSTR out, DWORD size);
// Adds a host folder that LoadLibrary tries, for a Windows name, before the
// folder of libkwbplat.so (tests provide stand-in modules this way).
void plat_addModuleFolder(const std::string& folder);

// Processes. Nothing is started through a shell.

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x0u
#define WAIT_TIMEOUT 0x102u
#define WAIT_FAILED 0xFFFFFFFFu
#define STILL_ACTIVE 259u

// Splits a command line into arguments by the Windows rules: blanks and tabs
// separate; double quotes group and are dropped; inside quotes "" is one
// quote; 2n backslashes before a quote give n and the quote groups, 2n+1 give
// n and a literal quote; other backslashes are literal. The first argument,
// the program, ends at the closing quote or the first blank.
std::vector<std::string> plat_splitCommandLine(const char* commandLine);

// Starts argv[0] (a path, or a name looked up in PATH; "x.exe" also finds
// "x") with exactly these arguments, in `folder` when it is not null.
// A program that cannot be started fails with its error.
BOOL plat_startProcess(const std::vector<std::string>& argv, const char* folder, LPPROCESS_INFORMATION info);
// The same with the program's file named apart: argv[0] is the program's
// name as its caller shows it, `program` the file started (a path or a
// name looked up as above).
BOOL plat_startProgram(const std::string& program, const std::vector<std::string>& argv, const char* folder,
                       LPPROCESS_INFORMATION info);
// Starts the program and waits for its end.
BOOL plat_runProcess(const std::vector<std::string>& argv, const char* folder, LPDWORD exitCode);

// A watcher of started programs, for diagnosis and tests: called with the
// arguments of every start that gets as far as looking for the program.
using PlatProcessHook = void (*)(const std::vector<std::string>& argv);
// Installs the hook (null: none) and gives the one it replaces.
PlatProcessHook plat_setProcessHook(PlatProcessHook hook);

// The program is `application` when given, else the first argument of the
// command line; the arguments are the split command line. `environment`
// must be null (the child gets ours); the creation flags and the start-up
// block are ignored; the child inherits no handle but the standard ones. The
// thread handle waits like the process handle.
BOOL CreateProcess(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES processSecurity,
                   LPSECURITY_ATTRIBUTES threadSecurity, BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                   LPCSTR folder, LPSTARTUPINFO startup, LPPROCESS_INFORMATION info);
// Waits for a process to end: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE object, DWORD ms);
// STILL_ACTIVE while running; a process ended by signal n gives 128 + n.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

// Breaks into a debugger that traces the process (SIGTRAP); without one it
// does nothing, so that a developer's break never ends a user's run.
void DebugBreak();

// Environment. Names are looked up exactly first, then ignoring case.

// Returns the value's length, or the size needed (terminator included) when
// the buffer is too small; 0 with ERROR_ENVVAR_NOT_FOUND when not set.
DWORD GetEnvironmentVariable(LPCSTR name, LPSTR out, DWORD size);
// A null value removes the variable.
BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value);
