/*
 * Keeps a registry in one text file under the platform root and serves the Reg calls from it. An
 * open or value call takes the lock, turns its handle into a key path, parses the entire file and,
 * when something changes, writes the entire file back. No parsed keys stay in memory between
 * calls; what does stay is the table of open handles, which maps a number to a path and the access
 * asked for. The table and the file share one lock, and the helpers that touch them expect their
 * caller to hold it.
 */
#include "plat/registry.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <strings.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/root.h"
#include "wholefile.h"

// The file holds one "[key path]" line per key followed by its values as
// "name=type:data". Names, paths and data are percent-encoded outside
// printable ASCII and for the characters that structure a line, so any
// bytes survive and the file stays readable.

namespace {

using plat::sameName;

struct Value {
    std::string name;
    DWORD type;
    std::string data;
};

struct Key {
    std::string path;
    std::vector<Value> values;
};

// Holds a path rather than a pointer to a Key, because the keys are parsed anew on each call and
// such a pointer would not outlive it.
struct OpenKey {
    std::string path;
    REGSAM access;
};

struct Handles {
    std::mutex mutex;
    std::map<uintptr_t, OpenKey> open;
    // Numbers grow by 4 from here and a closed one is not handed out again, so a stale handle
    // fails the lookup instead of reaching another key.
    uintptr_t next = 0x1000;
};

Handles& handles()
{
    static Handles h;
    return h;
}

bool resolveHandle(HKEY key, OpenKey& out)
{
    // The two hives are constants without an entry in the table, and they carry full access.
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE) {
        out = {key == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE", KEY_ALL_ACCESS};
        return true;
    }
    auto it = handles().open.find(reinterpret_cast<uintptr_t>(key));
    if (it == handles().open.end())
        return false;
    out = it->second;
    return true;
}

HKEY newHandle(const std::string& path, REGSAM access)
{
    Handles& h = handles();
    uintptr_t id = h.next;
    h.next += 4;
    h.open[id] = {path, access};
    return reinterpret_cast<HKEY>(id);
}

// Appends the non-empty parts of subKey, so leading, doubled and trailing backslashes vanish:
// "HKEY_CURRENT_USER" with "\A\\B\" gives "HKEY_CURRENT_USER\A\B". A null or empty subKey yields
// the parent's own path.
std::string joinPath(std::string path, LPCSTR subKey)
{
    std::string_view rest = subKey ? subKey : "";
    while (!rest.empty()) {
        size_t sep = rest.find('\\');
        std::string_view part = rest.substr(0, sep);
        if (!part.empty())
            path.append("\\").append(part);
        rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
    }
    return path;
}

bool isPlain(unsigned char c)
{
    // The range test also keeps zero away from strchr, which would find it as the end of the set.
    // A colon stays plain, which parseValue allows for by looking for one only after the equals
    // sign.
    return c >= 0x20 && c < 0x7f && !std::strchr("%=[];", c);
}

std::string encode(std::string_view s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the table index in range: 0xE9 takes hex[14] and hex[9] and becomes
    // "%E9".
    for (unsigned char c : s) {
        if (isPlain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool decode(std::string_view s, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside s: in "%41" i + 2 is 2 and the size 3, giving 4 * 16 + 1 =
        // 65, while "%4" fails. The second digit is read only after the first proved valid, so a
        // short escape never indexes past the end.
        int hi = i + 2 < s.size() ? hexDigit(s[i + 1]) : -1;
        int lo = hi >= 0 ? hexDigit(s[i + 2]) : -1;
        if (lo < 0)
            return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// "name=type:data"; false for a malformed line.
bool parseValue(std::string_view line, Value& v)
{
    size_t eq = line.find('=');
    // encode escapes '=' in names, so the first one ends the name, and the first colon after it
    // ends the type. "a:b=1:x" has eq 3 and colon 5: name "a:b", type 1, data "x".
    size_t colon = line.find(':', eq == std::string_view::npos ? 0 : eq);
    if (eq == std::string_view::npos || colon == std::string_view::npos || colon == eq + 1)
        return false;
    DWORD type = 0;
    for (char c : line.substr(eq + 1, colon - eq - 1)) {
        // The limit is tested before multiplying: 268435455 * 10 + 9 is 2684354559, which still
        // fits a 32-bit DWORD, so the type cannot wrap.
        if (c < '0' || c > '9' || type > 0x0fffffff)
            return false;
        type = type * 10 + static_cast<DWORD>(c - '0');
    }
    v.type = type;
    return decode(line.substr(0, eq), v.name) && decode(line.substr(colon + 1), v.data);
}

// The file is outside input: malformed lines are skipped, never trusted.
std::vector<Key> parseKeys(const std::string& data)
{
    std::vector<Key> keys;
    bool inKey = false;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t nl = data.find('\n', pos);
        size_t end = nl == std::string::npos ? data.size() : nl;
        std::string_view line(data.data() + pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            Key k;
            // A path that does not decode clears inKey, so the values below it are dropped rather
            // than added to the key before.
            inKey = decode(line.substr(1, line.size() - 2), k.path);
            if (inKey)
                keys.push_back(std::move(k));
        } else if (Value v; inKey && parseValue(line, v)) {
            keys.back().values.push_back(std::move(v));
        }
    }
    return keys;
}

LONG loadKeys(std::vector<Key>& keys)
{
    std::string data;
    int err = wholefile_read(plat_getRegistryFile(), data);
    // A file that does not exist yet is no failure. Any other read error ends the call here,
    // before a save could replace contents that were never loaded.
    if (err && err != ENOENT)
        return static_cast<LONG>(plat::errorCodeOfErrno(err));
    keys = parseKeys(data);
    return ERROR_SUCCESS;
}

// Rewrites the full list, so lines that parseKeys skipped are not carried over. Brackets and line
// breaks inside names and data are escaped, so a value line cannot read back as a key line.
LONG saveKeys(const std::vector<Key>& keys)
{
    std::string out;
    for (const Key& k : keys) {
        out += "[" + encode(k.path) + "]\n";
        for (const Value& v : k.values)
            out += encode(v.name) + "=" + std::to_string(v.type) + ":" + encode(v.data) + "\n";
        out += "\n";
    }
    std::error_code ec;
    // ec is not examined; the result comes from the write alone.
    std::filesystem::create_directories(plat_getRoot(), ec);
    return wholefile_write(plat_getRegistryFile(), out) ? ERROR_SUCCESS : static_cast<LONG>(GetLastError());
}

// The pointer goes into the vector and holds only until the vector grows.
Key* findKey(std::vector<Key>& keys, std::string_view path)
{
    for (Key& k : keys)
        if (sameName(k.path, path))
            return &k;
    return nullptr;
}

Value* findValue(Key* key, std::string_view name)
{
    if (key)
        for (Value& v : key->values)
            if (sameName(v.name, name))
                return &v;
    return nullptr;
}

// A hive always exists; a key also exists when only its sub-keys were
// recorded.
bool keyExists(std::vector<Key>& keys, const std::string& path)
{
    if (path.find('\\') == std::string::npos)
        return true;
    // The trailing backslash keeps a search for "A\App" from matching "A\Apple"; only a real
    // sub-key such as "A\App\X" counts.
    std::string prefix = path + "\\";
    for (const Key& k : keys)
        if (sameName(k.path, path) ||
            (k.path.size() > prefix.size() && ::strncasecmp(k.path.c_str(), prefix.c_str(), prefix.size()) == 0))
            return true;
    return false;
}

// The shared part of opening and creating a key.
LONG openKey(HKEY key, LPCSTR subKey, REGSAM access, bool create, PHKEY result, LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    // Held from the handle lookup to the save, so two threads cannot load the same state and then
    // overwrite each other's change.
    std::lock_guard<std::mutex> lock(handles().mutex);
    OpenKey parent;
    if (!resolveHandle(key, parent))
        return ERROR_INVALID_HANDLE;
    std::string path = joinPath(parent.path, subKey);
    std::vector<Key> keys;
    if (LONG rc = loadKeys(keys); rc != ERROR_SUCCESS)
        return rc;
    bool exists = keyExists(keys, path);
    if (!exists && !create)
        return ERROR_FILE_NOT_FOUND;
    // A key known only through its sub-keys counts as existing and gets no line of its own here;
    // RegSetValueEx adds one when a value arrives. Saving comes before newHandle, so a failed
    // write leaves no handle behind.
    if (!exists) {
        keys.push_back({path, {}});
        if (LONG rc = saveKeys(keys); rc != ERROR_SUCCESS)
            return rc;
    }
    if (disposition)
        *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = newHandle(path, access);
    return ERROR_SUCCESS;
}

// The open key and the registry, for a value call needing `right`; the
// caller holds the lock.
LONG loadForValues(HKEY key, REGSAM right, OpenKey& open, std::vector<Key>& keys)
{
    if (!resolveHandle(key, open))
        return ERROR_INVALID_HANDLE;
    if (!(open.access & right))
        return ERROR_ACCESS_DENIED;
    return loadKeys(keys);
}

} // namespace

// Built on each call, so it follows plat_setRoot; handles open at that moment then name the same
// paths in the new root's file.
std::string plat_getRegistryFile()
{
    return plat_getRoot() + "/registry.txt";
}

// The unnamed parameters have no effect: a new key goes to the file whatever options are passed.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, const void*, PHKEY result,
                    LPDWORD disposition)
{
    return openKey(key, subKey, access, true, result, disposition);
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    return openKey(key, subKey, access, false, result, nullptr);
}

LONG RegQueryValueEx(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(handles().mutex);
    OpenKey open;
    std::vector<Key> keys;
    if (LONG rc = loadForValues(key, KEY_QUERY_VALUE, open, keys); rc != ERROR_SUCCESS)
        return rc;
    const Value* found = findValue(findKey(keys, open.path), name ? name : "");
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = found->type;
    DWORD needed = static_cast<DWORD>(found->data.size());
    // Too small a buffer is left untouched, but the caller learns the size needed and already has
    // the type, so it can allocate and ask again. A null data skips this and just reports the
    // size.
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data)
        std::memcpy(data, found->data.data(), needed);
    if (size)
        *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    if (!data && size)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> lock(handles().mutex);
    OpenKey open;
    std::vector<Key> keys;
    if (LONG rc = loadForValues(key, KEY_SET_VALUE, open, keys); rc != ERROR_SUCCESS)
        return rc;
    Key* k = findKey(keys, open.path);
    if (!k) {
        keys.push_back({open.path, {}});
        // Taken after push_back, which may move the elements.
        k = &keys.back();
    }
    std::string bytes = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    if (Value* v = findValue(k, name ? name : "")) {
        v->type = type;
        v->data = std::move(bytes);
    } else {
        // A null name is stored as the empty name, the same one RegQueryValueEx looks up for null.
        k->values.push_back({name ? name : "", type, std::move(bytes)});
    }
    return saveKeys(keys);
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(handles().mutex);
    // erase returns the number removed, so closing a handle twice reports ERROR_INVALID_HANDLE the
    // second time.
    return handles().open.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
