#include "plat/ini.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

#include "kernel_internal.h"
#include "plat/root.h"
#include "plat/shell.h"
#include "wholefile.h"

namespace {

using plat::sameName;

constexpr size_t npos = std::string::npos;

// One line of a profile file, as views into the text that holds it: the
// file's bytes, or a line an edit made. A settings file may hold a hundred
// thousand lines and is read for every key asked, so its lines cost no
// allocation each.
struct Line {
    enum Kind { Other, Section, Entry };
    Kind kind = Other;
    std::string_view text;
    std::string_view name;
    std::string_view value;
    bool hasValue = false;
};

std::string_view trimmed(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

Line parseLine(std::string_view text)
{
    Line line;
    line.text = text;
    std::string_view s = trimmed(text);
    if (s.empty() || s[0] == ';')
        return line;
    if (s[0] == '[') {
        size_t close = s.rfind(']');
        if (close != npos) {
            line.kind = Line::Section;
            line.name = trimmed(s.substr(1, close - 1));
            return line;
        }
    }
    line.kind = Line::Entry;
    size_t eq = s.find('=');
    line.name = trimmed(s.substr(0, eq));
    if (eq != npos) {
        line.value = trimmed(s.substr(eq + 1));
        line.hasValue = true;
    }
    return line;
}

// The lines view the profile's own copies of their text, so it is neither
// copied nor moved.
class Profile {
public:
    Profile() = default;
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    void parse(std::string data)
    {
        data_ = std::move(data);
        const std::string_view all = data_;
        size_t pos = 0;
        while (pos < all.size()) {
            size_t nl = all.find('\n', pos);
            size_t end = nl == npos ? all.size() : nl;
            size_t len = end - pos;
            if (len > 0 && all[end - 1] == '\r')
                --len;
            lines_.push_back(parseLine(all.substr(pos, len)));
            pos = end + 1;
        }
    }

    std::string text() const
    {
        std::string out;
        for (const Line& l : lines_)
            out.append(l.text).append("\r\n");
        return out;
    }

    std::vector<std::string> sectionNames() const
    {
        std::vector<std::string> names;
        for (const Line& l : lines_)
            if (l.kind == Line::Section && !l.name.empty())
                names.emplace_back(l.name);
        return names;
    }

    // The key names of the section, or its "key=value" lines as written.
    std::vector<std::string> entries(std::string_view section, bool withValues) const
    {
        std::vector<std::string> out;
        size_t s = findSection(section);
        if (s == npos)
            return out;
        for (size_t i = s + 1, end = sectionEnd(s); i < end; ++i) {
            const Line& l = lines_[i];
            if (l.kind != Line::Entry)
                continue;
            if (!withValues && l.hasValue && !l.name.empty())
                out.emplace_back(l.name);
            else if (withValues)
                out.push_back(l.hasValue ? std::string(l.name).append("=").append(l.value) : std::string(l.name));
        }
        return out;
    }

    const Line* findEntry(std::string_view section, std::string_view key) const
    {
        size_t s = findSection(section);
        size_t k = s == npos ? npos : findKey(s, key);
        return k == npos ? nullptr : &lines_[k];
    }

    // Each edit returns whether the text changed.
    bool set(const char* section, const char* key, const char* value)
    {
        size_t s = findSection(section);
        if (s == npos) {
            if (!lines_.empty() && !trimmed(lines_.back().text).empty())
                lines_.push_back(Line{});
            lines_.push_back(madeLine(std::string("[") + section + "]"));
            lines_.push_back(madeLine(std::string(key) + "=" + value));
            return true;
        }
        size_t k = findKey(s, key);
        if (k != npos) {
            Line replaced = madeLine(std::string(lines_[k].name) + "=" + value);
            if (replaced.text == lines_[k].text)
                return false;
            lines_[k] = replaced;
            return true;
        }
        // After the section's last non-blank line, so that the blank line
        // before the next section stays where it is.
        size_t at = s + 1;
        for (size_t i = s + 1, end = sectionEnd(s); i < end; ++i)
            if (!trimmed(lines_[i].text).empty())
                at = i + 1;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), madeLine(std::string(key) + "=" + value));
        return true;
    }

    bool removeKey(const char* section, const char* key)
    {
        size_t s = findSection(section);
        size_t k = s == npos ? npos : findKey(s, key);
        if (k == npos)
            return false;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(k));
        return true;
    }

    bool removeSection(const char* section)
    {
        size_t s = findSection(section);
        if (s == npos)
            return false;
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(s),
                     lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(s)));
        return true;
    }

private:
    // A line an edit made, kept where its views stay valid.
    Line madeLine(std::string text)
    {
        made_.push_back(std::move(text));
        return parseLine(made_.back());
    }

    size_t findSection(std::string_view name) const
    {
        name = trimmed(name);
        for (size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].kind == Line::Section && sameName(lines_[i].name, name))
                return i;
        return npos;
    }

    size_t sectionEnd(size_t header) const
    {
        size_t i = header + 1;
        while (i < lines_.size() && lines_[i].kind != Line::Section)
            ++i;
        return i;
    }

    size_t findKey(size_t header, std::string_view key) const
    {
        key = trimmed(key);
        for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (lines_[i].kind == Line::Entry && sameName(lines_[i].name, key))
                return i;
        return npos;
    }

    std::string data_;
    std::deque<std::string> made_;
    std::vector<Line> lines_;
};

std::atomic<uint64_t> g_profileWrites{0};

// Profile calls are serialised, so that two threads' changes cannot undo
// each other; each call still reads the file afresh.
std::mutex& profileMutex()
{
    static std::mutex m;
    return m;
}

// A bare file name lives in the "Windows folder"; anything with a folder or
// drive is an ordinary path.
bool resolveFile(LPCSTR file, std::string& host)
{
    const char* name = file ? file : "win.ini";
    if (!std::strpbrk(name, "\\/:")) {
        std::string folder = plat_getWindowsFolder();
        if (folder.empty())
            return false;
        host = folder + "/" + name;
    } else if (!plat_mapPath(name, host)) {
        return false;
    }
    host = plat_findExisting(host);
    return true;
}

// Loads the profile; a missing file is an empty one. Returns the errno of a
// failed read (ENOENT included).
int loadProfile(LPCSTR file, std::string& host, Profile& profile)
{
    if (!resolveFile(file, host))
        return EINVAL;
    std::string data;
    int err = wholefile_read(host, data);
    if (err)
        SetLastError(plat::errorCodeOfErrno(err));
    profile.parse(std::move(data));
    return err;
}

// The profile as a query sees it: a missing or unreadable file is empty.
void queryProfile(LPCSTR file, Profile& profile)
{
    std::lock_guard<std::mutex> lock(profileMutex());
    std::string host;
    loadProfile(file, host, profile);
}

DWORD copyValue(std::string_view value, LPSTR buffer, DWORD size)
{
    size_t n = value.size() < size ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// A NUL-separated list ending in a second NUL; cut to size-2 characters and
// two NULs when it does not fit.
DWORD copyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size)
{
    std::string all;
    for (const std::string& item : items) {
        all += item;
        all += '\0';
    }
    if (all.size() < size) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = '\0';
        return static_cast<DWORD>(all.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string_view unquoted(std::string_view v)
{
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        return v.substr(1, v.size() - 2);
    return v;
}

std::string_view defaultText(LPCSTR def)
{
    std::string_view d = def ? def : "";
    while (!d.empty() && d.back() == ' ')
        d.remove_suffix(1);
    return d;
}

// Sign and decimal digits, wrapping at 32 bits as on Windows.
UINT parseDecimal(const char* s)
{
    while (*s == ' ' || *s == '\t')
        ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    UINT v = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        v = v * 10 + static_cast<UINT>(*s - '0');
    return negative ? 0u - v : v;
}

} // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file)
{
    if (!buffer || size == 0)
        return 0;
    Profile profile;
    queryProfile(file, profile);
    if (!section)
        return copyList(profile.sectionNames(), buffer, size);
    if (!key) {
        std::vector<std::string> keys = profile.entries(section, false);
        if (!keys.empty())
            return copyList(keys, buffer, size);
    } else if (const Line* entry = profile.findEntry(section, key); entry && entry->hasValue) {
        return copyValue(unquoted(entry->value), buffer, size);
    }
    return copyValue(defaultText(def), buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT def, LPCSTR file)
{
    char value[32];
    if (!section || !key || GetPrivateProfileString(section, key, "", value, sizeof value, file) == 0)
        return static_cast<UINT>(def);
    return parseDecimal(value);
}

DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file)
{
    if (!buffer || size == 0)
        return 0;
    Profile profile;
    queryProfile(file, profile);
    return copyList(section ? profile.entries(section, true) : std::vector<std::string>{}, buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file)
{
    if (!section && !key && !value)
        return TRUE; // a request to flush a cache; there is none
    if (!section) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(profileMutex());
    std::string host;
    Profile profile;
    // Never rewrite a file that exists but could not be read.
    if (int err = loadProfile(file, host, profile); err && err != ENOENT)
        return FALSE;
    bool changed = !key    ? profile.removeSection(section)
                   : value ? profile.set(section, key, value)
                           : profile.removeKey(section, key);
    if (!changed)
        return TRUE;
    g_profileWrites.fetch_add(1, std::memory_order_relaxed);
    return wholefile_write(host, profile.text()) ? TRUE : FALSE;
}

uint64_t plat_profileWriteCount()
{
    return g_profileWrites.load(std::memory_order_relaxed);
}
