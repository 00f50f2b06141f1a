// What the priming wizard shows: the candidates whose sensed serial number
// or VOLSER differs from the UPKO's, and the summary of the chosen ones,
// formatted into growing strings (the sensed texts come from the host).
#include "main/host/priming.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <plat/text.h>

#include "di/connect.h"
#include "di/hitext.h"
#include "di/nodedesc.h"
#include "hi/hobj.h"
#include "objs/fatal.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"

namespace {

// Stands in the summary where a serial number or VOLSER is empty, so that the From and To columns
// never show a blank.
constexpr char PRIMING_EMPTY_VALUE[] = "-----";
constexpr char PRIMING_NOTICE[] = "\r\n\r\n...no more objects can be viewed in this window. You can view the rest of "
                                  "the report by using the Save this list... button to save the full report to a "
                                  "file.";

// The parameter is a reference to an array of exactly NODEDESC_SIZE bytes. A plain pointer or an
// array of another length does not compile, so the copy cannot read beyond the descriptor.
bool primingSensed(const uint8_t (&descriptor)[NODEDESC_SIZE])
{
    // The descriptor is read from a copy: the record's bytes need not be
    // aligned for it.
    std::array<uint8_t, NODEDESC_SIZE> copy{};
    std::memcpy(copy.data(), descriptor, NODEDESC_SIZE);
    return reinterpret_cast<const BaseDescriptor*>(copy.data())->isValid();
}

// The type code and T must name the same record, because the cast is unchecked. The vector holds
// pointers to the records themselves, not copies.
template <class T> std::vector<T*> primingAll(OBJTYPEID type)
{
    std::vector<tagHEADER*> headers;
    getAllObjectsOfType(type, headers);
    std::vector<T*> out;
    out.reserve(headers.size());
    for (tagHEADER* h : headers)
        out.push_back(reinterpret_cast<T*>(h));
    return out;
}

// Turns a null text into an empty one, so that callers can compare and format without testing for
// null.
std::string primingText(const char* text)
{
    return text != nullptr ? text : "";
}

// Both serials are compared as the texts the user sees. A missing text and an empty one count as
// equal, so an object with neither serial is not a difference. An empty sensed text against a held
// one is, which is why callers first check that something was sensed.
bool primingSerialDiffers(const void* object)
{
    return primingText(HObj_getFormattedTextSensedSN(object)) != primingText(HObj_getTextSerialNumber(object));
}

std::string primingValue(const std::string& text)
{
    return text.empty() ? PRIMING_EMPTY_VALUE : text;
}

// A line of the summary in a growing string.
template <class... Args> std::string primingLine(const char* format, Args... args)
{
    // The first call only measures. For the VOLSER heading with an empty first argument the length
    // is 16 + 15 = 31, so the string gets 31 characters and the second call may write 32 bytes
    // with the terminator. A formatting error gives a negative length, which becomes an empty
    // line.
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string line(static_cast<size_t>(std::max(length, 0)), '\0');
    std::snprintf(line.data(), line.size() + 1, format, args...);
    return line;
}

// Each object's text is made once, not at every comparison.
void primingSortByText(std::vector<tagHOBJ*>& objects)
{
    std::vector<std::pair<std::string, tagHOBJ*>> keyed;
    keyed.reserve(objects.size());
    for (tagHOBJ* o : objects) {
        // The assertion comes before HObj_getText, so that a null or foreign record stops here.
        LOCALASSERT(o != nullptr && HObj_isHObjType(o->hdr.type));
        keyed.emplace_back(primingText(HObj_getText(o)), o);
    }
    // lstrcmp orders by the user's locale rather than by byte value. The sort is stable, so
    // objects with equal texts keep the order in which they were handed in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return lstrcmp(a.first.c_str(), b.first.c_str()) < 0; });
    for (size_t i = 0; i < keyed.size(); ++i)
        objects[i] = keyed[i].second;
}

} // namespace

// The search stops at the first valid descriptor, going through processors, switches, control
// units and devices in turn. It says nothing about whether a value differs, so the wizard can open
// and still have no candidates.
bool prime_anythingSensed()
{
    for (const tagHPROC* p : primingAll<tagHPROC>(TYPE_HPROC))
        if (primingSensed(p->abNodeDescriptor))
            return true;
    for (const tagHSWITCH* s : primingAll<tagHSWITCH>(TYPE_HSWITCH))
        if (primingSensed(s->abNodeDescriptor))
            return true;
    for (const tagHCU* c : primingAll<tagHCU>(TYPE_HCU))
        if (primingSensed(c->abNodeDescriptor))
            return true;
    for (const tagHDEV* d : primingAll<tagHDEV>(TYPE_HDEV))
        if (primingSensed(d->abNodeDescriptor))
            return true;
    return false;
}

// Candidates come out grouped as processors, switches, control units and devices. An object is
// taken when it has sensed data and its sensed serial differs from the held one; control units and
// devices with the coupling facility flag are left out.
std::vector<tagHOBJ*> prime_serialCandidates()
{
    std::vector<tagHOBJ*> out;
    for (tagHPROC* p : primingAll<tagHPROC>(TYPE_HPROC))
        if (primingSensed(p->abNodeDescriptor) && primingSerialDiffers(p))
            out.push_back(reinterpret_cast<tagHOBJ*>(p));
    for (tagHSWITCH* s : primingAll<tagHSWITCH>(TYPE_HSWITCH))
        if (primingSensed(s->abNodeDescriptor) && primingSerialDiffers(s))
            out.push_back(reinterpret_cast<tagHOBJ*>(s));
    // A control unit's serial is its controller's, sensed or not.
    for (tagHCU* c : primingAll<tagHCU>(TYPE_HCU))
        if (c->eCFFlag != 'Y' && !primingText(HObj_getFormattedTextSensedSN(c)).empty() && primingSerialDiffers(c))
            out.push_back(reinterpret_cast<tagHOBJ*>(c));
    for (tagHDEV* d : primingAll<tagHDEV>(TYPE_HDEV))
        if (primingSensed(d->abNodeDescriptor) && d->eCFFlag != 'Y' && primingSerialDiffers(d))
            out.push_back(reinterpret_cast<tagHOBJ*>(d));
    return out;
}

std::vector<tagHOBJ*> prime_volserCandidates()
{
    std::vector<tagHOBJ*> out;
    for (tagHDEV* d : primingAll<tagHDEV>(TYPE_HDEV)) {
        // A device the file has not placed (a refresh can leave one
        // unbound) holds no VOLSER of the configuration to compare.
        if (!primingSensed(d->abNodeDescriptor) || d->eCFFlag == 'Y' || d->lpDevice == nullptr)
            continue;
        // A VOLSER that fills its field has no terminator, so the length is limited by the field
        // size. Comparing the two as strings also ignores whatever bytes follow a terminator.
        const std::string sensed(d->szVOLSER, strnlen(d->szVOLSER, sizeof d->szVOLSER));
        const std::string held(d->lpDevice->szVOLSER, strnlen(d->lpDevice->szVOLSER, sizeof d->lpDevice->szVOLSER));
        if (sensed != held)
            out.push_back(reinterpret_cast<tagHOBJ*>(d));
    }
    return out;
}

// The vectors are taken by value on purpose: sorting them here leaves the caller's choice in its
// own order.
std::vector<std::string> prime_summaryLines(std::vector<tagHOBJ*> serials, std::vector<tagHOBJ*> volsers)
{
    primingSortByText(serials);
    primingSortByText(volsers);
    std::vector<std::string> lines;
    if (serials.empty() && volsers.empty()) {
        lines.emplace_back("\r\nNo UPKO changes need to be made.");
        return lines;
    }
    lines.emplace_back("Prime the UPKO with \"Sensed\" data (serial number and VOLSER).\r\n\r\n");
    if (!serials.empty()) {
        lines.emplace_back("\r\nThe serial numbers in the UPKO will be updated as follows:\r\n\r\n");
        // The heading must match the widths of the rows. The name columns take 10 + 1 + 12 + 2 =
        // 25 characters, so From starts at 25, and To at 25 + 12 + 3 = 40.
        lines.push_back(primingLine("%-10s %-12s  From           To\r\n", "", ""));
        // The held serial is printed under From and the sensed one under To. The temporary strings
        // behind the c_str() calls live until the whole push_back statement ends, which covers
        // both formatting passes in primingLine.
        for (const tagHOBJ* o : serials)
            lines.push_back(primingLine("%-10s %-12s  %-12s   %-12s\r\n", primingText(HObj_getTextClass(o)).c_str(),
                                        primingText(HObj_getText(o)).c_str(),
                                        primingValue(primingText(HObj_getTextSerialNumber(o))).c_str(),
                                        primingValue(primingText(HObj_getFormattedTextSensedSN(o))).c_str()));
        lines.emplace_back("\r\n\r\n");
    }
    if (!volsers.empty()) {
        lines.emplace_back("\r\nThe VOLSERs in the UPKO will be updated as follows:\r\n\r\n");
        lines.push_back(primingLine("%-16s  From     To\r\n", ""));
        for (const tagHOBJ* o : volsers) {
            const auto* d = reinterpret_cast<const tagHDEV*>(o);
            // The devices arrive as general objects, so the type is checked before device fields
            // are read.
            LOCALASSERT(d->hdr.type == TYPE_HDEV);
            const std::string held = d->lpDevice != nullptr ? primingText(d->lpDevice->szVOLSER) : "";
            const std::string sensed(d->szVOLSER, strnlen(d->szVOLSER, sizeof d->szVOLSER));
            lines.push_back(primingLine("%-16s  %-6s   %-6s\r\n", primingText(HObj_getText(d)).c_str(),
                                        primingValue(held).c_str(), primingValue(sensed).c_str()));
        }
        lines.emplace_back("\r\n");
    }
    return lines;
}

std::string prime_summaryText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        // Lines go in whole or not at all. With a limit of 100 and 90 characters so far, a line of
        // 10 still fits, while one of 15 would make 105, so the notice is added and the loop ends.
        // Later lines are not tried even if they are short enough.
        if (text.size() + line.size() > PRIMING_SUMMARY_MAX) {
            text += PRIMING_NOTICE;
            break;
        }
        text += line;
    }
    return text;
}
