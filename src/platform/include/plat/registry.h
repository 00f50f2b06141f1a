// The registry as the system uses it: string values under keys of the
// current user and of the machine.
//
// Both hives live in one text file under the platform root, read and
// rewritten (safely) on every call, so each test's root has its own registry.
// Key paths and value names compare ignoring case.
#pragma once

#include <string>

#include "plat/core.h"

typedef HKEY* PHKEY;
typedef DWORD REGSAM;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

#define REG_SZ 1

// Opens the key below `key`, creating it and any missing parents. `keyClass`
// and `security` are ignored (any pointer, usually null).
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                    const void* security, PHKEY result, LPDWORD disposition);
// ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
// A null or empty name is the key's default value. With a null `data` only
// the size is returned; a buffer too small gives ERROR_MORE_DATA with the
// size needed in `*size`; a missing value ERROR_FILE_NOT_FOUND. Needs
// KEY_QUERY_VALUE.
LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Stores `size` bytes as given (for REG_SZ normally with the NUL). Needs
// KEY_SET_VALUE.
LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegCloseKey(HKEY key);

// Host path of the file that holds the registry under the current root.
std::string plat_getRegistryFile();
