// Private profile (INI) files with the semantics the system relies on.
//
// Section and key names compare ignoring case; values are trimmed and one
// pair of enclosing quotes is dropped; a bare file name ("qavkwb.ini") lives
// in the "Windows folder". The file is read on every call and rewritten
// whole (CR LF lines) on every change, so other programs' edits are seen at
// once. A key is written verbatim: a key holding CR LF becomes several lines,
// which the next read sees as such (lines starting with ';' are comments).
#pragma once

#include "plat/core.h"

// The value of `key` in `section`, or `def` (trailing blanks dropped) when
// missing. A null `section` lists all section names, a null `key` all keys
// of the section, each ended by a NUL and the list by a second NUL. Returns
// the characters copied without the final NUL; when the buffer is too small,
// the text is cut and the result is size-1 (size-2 for a list).
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file);

// The decimal value of the key (leading sign and digits; anything else ends
// it), or `def` when the key is missing or empty.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT def, LPCSTR file);

// All "key=value" lines of the section (values as written, comments left
// out) as a NUL-separated list; returns as for a list above.
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file);

// Sets the key, replacing it in place or adding it at the end of its section;
// a new section goes at the end of the file. A null `value` deletes the key,
// a null `key` the whole section.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// How many times this process rewrote a profile file: a caller that keeps
// what it read may keep it while the count stands. Edits by other programs
// are not counted.
uint64_t plat_profileWriteCount();

inline BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    return WritePrivateProfileString(section, key, value, file);
}
