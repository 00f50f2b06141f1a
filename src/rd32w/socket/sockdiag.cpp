#include "sockdiag.h"

#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "sockettrace.h"

inline namespace KWB_SOCKET_COPY {

void hexDump(const void* data, int length)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (!bytes)
        length = 0;
    int offset = 0;
    do {
        char hex[33] = {};
        char chars[17] = {};
        for (int i = 0; i < 16 && offset + i < length; ++i) {
            const unsigned char c = bytes[offset + i];
            std::snprintf(hex + 2 * i, 3, "%02X", c);
            chars[i] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
        }
        std::printf("+%08X:    %-32s   *%-16s*\n", static_cast<unsigned>(offset), hex, chars);
        offset += 16;
    } while (offset < length);
}

namespace {

// One entry: the table is a diagnosis aid, not an allocator.
constexpr int memTableCapacity = 1;

struct MemTable {
    std::mutex lock;
    bool enabled = false;
    int used = 0;
    void* address[memTableCapacity] = {};
    char* name[memTableCapacity] = {};
    int line[memTableCapacity] = {};
    int size[memTableCapacity] = {};
};

MemTable memTable;

char* copyName(const char* name)
{
    const char* text = name ? name : "";
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

void clearEntry(int i)
{
    delete[] memTable.name[i];
    memTable.name[i] = nullptr;
    memTable.address[i] = nullptr;
    memTable.line[i] = 0;
    memTable.size[i] = 0;
}

} // namespace

void* memTableRegister(void* address, const char* name, int line, int size)
{
    if (!memTable.enabled)
        return address;
    std::lock_guard<std::mutex> hold(memTable.lock);
    int entry = -1;
    for (int i = memTable.used - 1; i >= 0 && entry < 0; --i)
        if (!memTable.address[i])
            entry = i;
    if (entry < 0 && memTable.used < memTableCapacity)
        entry = memTable.used++;
    if (entry < 0)
        return address;
    memTable.address[entry] = address;
    memTable.name[entry] = copyName(name);
    memTable.line[entry] = line;
    memTable.size[entry] = size;
    return address;
}

void memTableUnregister(void* address, const char* function, int line)
{
    if (!address || !memTable.enabled)
        return;
    std::lock_guard<std::mutex> hold(memTable.lock);
    for (int i = memTable.used - 1; i >= 0; --i) {
        if (memTable.address[i] == address) {
            clearEntry(i);
            return;
        }
    }
    std::printf("*** WARNING *** Trying to delete object not in table. Function=%s Line=%d\n", function ? function : "",
                line);
}

void memTableDump()
{
    std::lock_guard<std::mutex> hold(memTable.lock);
    for (int i = 0; i < memTable.used; ++i) {
        if (!memTable.address[i])
            continue;
        std::printf("Address=%08" PRIXPTR " Bytes=%d Allocated=%s Line=%d\n",
                    reinterpret_cast<uintptr_t>(memTable.address[i]), memTable.size[i], memTable.name[i],
                    memTable.line[i]);
        hexDump(memTable.address[i], memTable.size[i] < 64 ? memTable.size[i] : 64);
    }
}

void memTableClear()
{
    std::lock_guard<std::mutex> hold(memTable.lock);
    if (!memTable.enabled)
        return;
    for (int i = 0; i < memTable.used; ++i)
        clearEntry(i);
    memTable.used = 0;
    memTable.enabled = false;
}

bool memTableIsEnabled()
{
    return memTable.enabled;
}

void memTableSetEnabled(bool on)
{
    std::lock_guard<std::mutex> hold(memTable.lock);
    memTable.enabled = on;
}

namespace {

struct Unit {
    char letter;
    const char* exponent; // replaces the letter and all after it; null: dropped
    double factor;        // applied to the value read without the letter
};

const Unit units[] = {
    {'K', "E+03", 1}, {'M', "E+06", 1}, {'G', "E+09", 1},     {'T', "E+12", 1},
    {'P', "E+15", 1}, {'E', "E+18", 1}, {'H', nullptr, 3600}, {'%', nullptr, 1},
};

const Unit minutes = {'M', nullptr, 60};

int refuse(char* out, int outSize, double& value)
{
    if (out && outSize > 0)
        out[0] = '\0';
    value = 0;
    return 0;
}

} // namespace

int normalizeValue(const char* in, int inLength, char* out, int outSize, double& value, int mode)
{
    if (!in || !out || inLength < 0 || outSize <= 0 || outSize < inLength + 4) {
        char reason[256];
        std::snprintf(reason, sizeof reason, "NBSTR: normalizeValue: PGM-Error:inLen=%d outLen=%d inStr=%.*s", inLength,
                      outSize, in && inLength > 0 ? (inLength < 128 ? inLength : 128) : 0, in ? in : "");
        socketTrace("NBSTR: * Error * %s", reason);
        return refuse(out, outSize, value);
    }
    // The copy without its commas.
    size_t n = 0;
    for (int i = 0; i < inLength && in[i] != '\0'; ++i)
        if (in[i] != ',')
            out[n++] = in[i];
    out[n] = '\0';

    char* text = out + std::strspn(out, " ");
    if (*text == '\0')
        return refuse(out, outSize, value);
    std::memmove(out, text, std::strlen(text) + 1);
    const size_t sign = out[0] == '+' || out[0] == '-' ? 1 : 0;
    const size_t digits = std::strspn(out + sign, "1234567890.");
    if (digits == 0)
        return refuse(out, outSize, value);
    char* after = out + sign + digits;
    if (*after == '\0' || *after == ' ') {
        *after = '\0';
        value = std::atof(out);
        return 1;
    }

    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(*after)));
    const Unit* unit = mode == 1 && letter == 'M' ? &minutes : nullptr;
    for (const Unit& u : units)
        if (!unit && u.letter == letter)
            unit = &u;
    if (!unit) {
        socketTrace("NBSTR: * Error * normalizeValue: Unexpected char(%c) in '%s'.", *after, out);
        return refuse(out, outSize, value);
    }
    // The letter is at most inLength - 1 characters in, so the exponent
    // fits the inLength + 4 characters of out.
    if (unit->exponent)
        std::strcpy(after, unit->exponent);
    else
        *after = '\0';
    value = std::atof(out) * unit->factor;

    std::string compact = "***";
    for (int precision = outSize - 1; precision >= 4; --precision) {
        char candidate[64];
        const int length = std::snprintf(candidate, sizeof candidate, "%.*g", precision, value);
        if (length >= 0 && length < outSize && static_cast<size_t>(length) < sizeof candidate) {
            compact = candidate;
            break;
        }
    }
    std::snprintf(out, static_cast<size_t>(outSize), "%s", compact.c_str());
    socketTrace("NBSTR: Normalize: '%.*s' to '%s'", inLength, in, out);
    return 1;
}

} // namespace KWB_SOCKET_COPY
