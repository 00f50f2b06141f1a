// Known folders and file existence, as the shell and kernel report them.
//
// Every folder lives under the platform root and is created on first use:
// roaming application data, documents, the temporary folder and the
// "Windows folder" (where bare profile file names and default files live).
// Paths are returned as host paths; a caller may append "\\sub\\file" and
// pass the result to any path-taking call, which maps the backslashes.
#pragma once

#include <string>

#include "plat/core.h"

typedef LONG HRESULT;

#define S_OK (static_cast<HRESULT>(0))
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

#define CSIDL_PERSONAL 0x0005
#define CSIDL_APPDATA 0x001a
#define CSIDL_FLAG_CREATE 0x8000
#define SHGFP_TYPE_CURRENT 0

// `path` must hold MAX_PATH characters. `owner` and `token` are ignored.
HRESULT SHGetFolderPath(HWND owner, int csidl, HANDLE token, DWORD flags, LPSTR path);
// The folder joined with the relative `subDir` ("Corvell\\Lattimer");
// with CSIDL_FLAG_CREATE missing sub-folders are created, otherwise they must
// exist.
HRESULT SHGetFolderPathAndSubDir(HWND owner, int csidl, HANDLE token, DWORD flags, LPCSTR subDir, LPSTR path);
BOOL SHGetSpecialFolderPath(HWND owner, LPSTR path, int csidl, BOOL create);

// The temporary folder with a trailing separator. Returns its length, or
// the size needed (with the terminating NUL) when `size` is too small, or 0
// on failure.
DWORD GetTempPath(DWORD size, LPSTR buffer);
// The "Windows folder", without a trailing separator; returns as GetTempPath.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

// True when a file or folder exists at the path (found ignoring case).
BOOL PathFileExists(LPCSTR path);

// The shell's "open" of an "http://" URL in the default browser. Nothing is
// started: the request is written as shell open "<url>" to the transcript
// of a scripted run (outside one to standard error). Returns a value above
// 32; 2 (file not found) for any
// other verb or scheme, a URL with a blank or a control character, or
// parameters, which a URL does not take. `owner`, `folder` and `show` are
// not used.
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show);

// Host path of the "Windows folder" for the platform's own use, created on
// first use; empty when it cannot be created (last error set).
std::string plat_getWindowsFolder();
