// The operations on interface keys. Suffixes and marks are searched from
// the end: a replacement happens at the last occurrence.
#include "main/compare/ifkey.h"

#include <cstring>

#include "main/compare/autosel.h"

namespace {

// The leading blank belongs to the mark, so cutting here leaves no blank at the end of the key.
const char* const kMarkStart = " <from";

bool keyEndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

// Patchports are left out because their suffixes are ".front" and ".back". CDI and CHPID keys are
// left out too, so the parallel tests below are false for them whatever they end in.
bool hasPorts(const std::string& key)
{
    return IsConverter(key) || IsCCI(key) || IsSI(key) || IsXCI(key) || IsXCUI(key);
}

// The key without a converter's mark.
std::string unmarked(const std::string& key)
{
    // Does for a const key what NormalizeConverterInterface does in place, but without tracing:
    // "CONVERTR:A.in <from X>" gives "CONVERTR:A.in", and other types come back whole.
    if (!IsConverter(key))
        return key;
    const size_t mark = key.rfind(kMarkStart);
    return mark == std::string::npos ? key : key.substr(0, mark);
}

// Replaces the last `from` by `to`; false when there is none.
bool replaceLast(std::string& key, const char* from, const char* to)
{
    const size_t at = key.rfind(from);
    if (at == std::string::npos)
        return false;
    key.replace(at, std::strlen(from), to);
    return true;
}

// Removes the last ".in", or when there is none the last ".out".
void removeLastPort(std::string& key)
{
    if (!replaceLast(key, ".in", ""))
        replaceLast(key, ".out", "");
}

// Works on a converter key without its mark, which is put back after.
template <typename Change> void withoutMark(std::string& key, Change change)
{
    // Stays empty for keys that are not converters, so the append at the end adds nothing. With
    // the mark off, a change that appends to the key lands ahead of the mark.
    std::string mark;
    if (IsConverter(key))
        AutoSelContext::NormalizeConverterInterface(key, mark);
    change(key);
    key += mark;
}

// Only the order of the numbers counts. Converters, patchports, crossbar keys and unknown types
// share rank 4, between CHPID and CCI.
int rankOf(const std::string& key)
{
    if (IsChpid(key))
        return 5;
    if (IsCCI(key))
        return 3;
    if (IsCDI(key))
        return 2;
    if (IsSI(key))
        return 1;
    return 4;
}

} // namespace

bool HasTypePrefix(const std::string& key, const char* type)
{
    const size_t n = std::strlen(type);
    // The size test comes first so that key[n] exists. The colon must follow directly, so "SI"
    // matches "SI:1" but neither "SIX:1" nor a bare "SI".
    return key.size() > n && key.compare(0, n, type) == 0 && key[n] == ':';
}

bool IsConverter(const std::string& key)
{
    return HasTypePrefix(key, "CONVERTR");
}

bool IsPatchport(const std::string& key)
{
    return HasTypePrefix(key, "PATCHPRT");
}

bool IsCCI(const std::string& key)
{
    return HasTypePrefix(key, "CCI");
}

bool IsCDI(const std::string& key)
{
    return HasTypePrefix(key, "CDI");
}

bool IsSI(const std::string& key)
{
    return HasTypePrefix(key, "SI");
}

bool IsXCI(const std::string& key)
{
    return HasTypePrefix(key, "XCI");
}

bool IsXCUI(const std::string& key)
{
    return HasTypePrefix(key, "XCUI");
}

bool IsChpid(const std::string& key)
{
    return HasTypePrefix(key, "CHPID");
}

bool IsCrossbarInterface(const std::string& key)
{
    return IsXCI(key) || IsXCUI(key);
}

// Looks past a converter's mark, so "CONVERTR:A.in <from X>" counts as an in port although the
// text ends in ">".
bool IsParallelIn(const std::string& key)
{
    return hasPorts(key) && keyEndsWith(unmarked(key), ".in");
}

bool IsParallelOut(const std::string& key)
{
    return hasPorts(key) && keyEndsWith(unmarked(key), ".out");
}

bool IsConverterIn(const std::string& key)
{
    return IsConverter(key) && IsParallelIn(key);
}

bool IsConverterOut(const std::string& key)
{
    return IsConverter(key) && IsParallelOut(key);
}

std::string MakeKey(const char* type, const std::string& name)
{
    return std::string(type) + ":" + name;
}

// Changes the caller's string and returns it for chaining. It cuts at the first colon, so
// "CCI:a:b" becomes "a:b"; a key without a colon stays as it is.
std::string& RemoveTypePrefix(std::string& key)
{
    const size_t colon = key.find(':');
    if (colon != std::string::npos)
        key.erase(0, colon + 1);
    return key;
}

// The name is erased from the caller's string: "CCI:a" becomes "CCI". Pass a copy if the full key
// is still needed.
std::string& GetTypePrefix(std::string& key)
{
    const size_t colon = key.find(':');
    if (colon != std::string::npos)
        key.erase(colon);
    return key;
}

std::string& GetOtherSideOfPatchport(std::string& key)
{
    // The second replacement runs only when there was no ".front". Without that condition a fresh
    // ".back" would be turned straight back into ".front".
    if (IsPatchport(key) && !replaceLast(key, ".front", ".back"))
        replaceLast(key, ".back", ".front");
    return key;
}

std::string& RemoveInterfaceSuffix(std::string& key)
{
    // A converter loses its port but keeps its mark: "CONVERTR:A.in <from X>" becomes "CONVERTR:A
    // <from X>".
    if (hasPorts(key))
        withoutMark(key, removeLastPort);
    else if (IsPatchport(key) && !replaceLast(key, ".front", ""))
        replaceLast(key, ".back", "");
    return key;
}

// Positive when a ranks above b: a CHPID against a CCI gives 5 - 3 = 2. Equal ranks are ordered by
// text in reverse, so "CCI:A" against "CCI:B" gives 1.
int CompareChainEnds(const std::string& a, const std::string& b)
{
    const int ra = rankOf(a);
    const int rb = rankOf(b);
    if (ra != rb)
        return ra - rb;
    const int order = a.compare(b);
    return order < 0 ? 1 : order > 0 ? -1 : 0;
}

void AutoSelContext::NormalizeConverterInterface(std::string& key, std::string& mark)
{
    // Cleared before any return, so callers can append the mark again without asking whether there
    // was one.
    mark.clear();
    if (!IsConverter(key)) {
        AutoSel_Trace(__FILE__, __LINE__, "%s (anomaly): expected converter connection interface: %s",
                      "AutoSelContext::NormalizeConverterInterface", key.c_str());
        return;
    }
    const size_t at = key.rfind(kMarkStart);
    if (at == std::string::npos)
        return;
    // A mark without its closing ">" is only traced; it is still split off below.
    if (!keyEndsWith(key, ">"))
        AutoSel_Trace(__FILE__, __LINE__, "%s (anomaly): expected '>' as the last character in argument %s",
                      "AutoSelContext::NormalizeConverterInterface", key.c_str());
    mark = key.substr(at);
    key.erase(at);
}

// A converter's serial side is its key without a port suffix, so a key already on that side comes
// back unchanged.
std::string& AutoSelContext::GetSerialOut(std::string& key)
{
    if (!IsConverter(key)) {
        AutoSel_Trace(__FILE__, __LINE__, "%s (anomaly): expected converter connection interface: %s",
                      "AutoSelContext::GetSerialOut", key.c_str());
        return key;
    }
    withoutMark(key, removeLastPort);
    return key;
}

namespace {

// The parallel interface `port` (".in" or ".out") of the key's object, the
// other port being `other`.
void toParallel(std::string& key, const char* operation, const char* port, const char* other)
{
    if (!hasPorts(key)) {
        AutoSel_Trace(__FILE__, __LINE__, "%s (anomaly): unexpected connection interface: %s", operation, key.c_str());
        return;
    }
    if (keyEndsWith(unmarked(key), port))
        return;
    const bool converter = IsConverter(key);
    withoutMark(key, [&](std::string& k) {
        // A converter key without a port is the serial side and gets the port appended: with
        // ".out", "CONVERTR:A <from X>" becomes "CONVERTR:A.out <from X>". Other types without a
        // port are left alone.
        if (!replaceLast(k, other, port) && converter)
            k += port;
    });
}

} // namespace

std::string& AutoSelContext::GetParallelOut(std::string& key)
{
    toParallel(key, "AutoSelContext::GetParallelOut", ".out", ".in");
    return key;
}

std::string& AutoSelContext::GetParallelIn(std::string& key)
{
    toParallel(key, "AutoSelContext::GetParallelIn", ".in", ".out");
    return key;
}

// An in port goes to the serial side and an out port to the in port. A serial key goes to the in
// port only when LookupNextUpConnect finds nothing for it; otherwise it stays unchanged.
std::string& AutoSelContext::GetOtherSideOfConverter(int n, std::string& key) const
{
    if (!IsConverter(key)) {
        AutoSel_Trace(__FILE__, __LINE__, "%s (anomaly): expected converter connection interface: %s",
                      "AutoSelContext::GetOtherSideOfConverter", key.c_str());
        return key;
    }
    if (IsParallelIn(key))
        return GetSerialOut(key);
    if (IsParallelOut(key) || LookupNextUpConnect(n, key) == nullptr)
        return GetParallelIn(key);
    return key;
}

std::string& AutoSelContext::RemoveSISuffix(std::string& key)
{
    if (!IsSI(key)) {
        AutoSel_Trace(__FILE__, __LINE__, "%s (anomaly): expected string connection interface (SI): %s",
                      "AutoSelContext::RemoveSISuffix", key.c_str());
        return key;
    }
    // Cuts from the last dot whatever follows it: "SI:a.1.in" becomes "SI:a.1".
    const size_t dot = key.rfind('.');
    if (dot != std::string::npos)
        key.erase(dot);
    return key;
}
