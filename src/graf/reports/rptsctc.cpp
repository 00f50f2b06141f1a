// The serial CTC report's connections: which ones a scope takes, their
// order, and the route text of one.
#include "graf/rptsctc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <plat/text.h>

#include "di/objbar.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/sctc.h"
#include "di/view.h"
#include "graf/reportoptions.h"
#include "graf/rptmac.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"

namespace {

constexpr char UNKNOWN_PORT[] = "SWCH_??.??";
constexpr uint16_t CHPID_ORDER_FLAGS = 1;
// The parts of a dynamic route whose port is unknown (split so that no
// compiler reads a trigraph).
constexpr char UNKNOWN_CLOSE[] = "?"
                                 "?) ";
constexpr char UNKNOWN_FROM[] = "(?"
                                "?..";
constexpr char UNKNOWN_TO[] = "(?"
                              "?-";

// A null record counts as not selected, which lets callers pass a path's machine without a test.
bool sctc_selected(const void* record, OCL selection)
{
    return record != nullptr && ocl_getIndex(selection, reinterpret_cast<intptr_t>(record)) >= 0;
}

// A selected object stands for the path when it is its machine, the path
// itself, or a channel subsystem of the path's id on the path's machine.
bool sctc_chosen(const tagPATH* path, const tagHCHPID* chpid, OCL selection)
{
    if (path == nullptr)
        return false;
    const tagMACHINE* machine = path_machine(path);
    if (sctc_selected(path, selection) || sctc_selected(machine, selection))
        return true;
    // The id alone would not do, since channel subsystems of different machines can carry the same
    // id; the machine has to match too.
    for (const tagHEADER* record : ocl_records<tagHEADER>(selection)) {
        if (record->type != TYPE_PCS)
            continue;
        const tagHCS* css = reinterpret_cast<const tagPCS*>(record)->lpHCs;
        if (css != nullptr && css->lpHProc != nullptr && css->ulCssId == chpid->ulCssId &&
            HProc_machine(css->lpHProc) == machine)
            return true;
    }
    return false;
}

bool sctc_visible(const tagPATH* path)
{
    return path != nullptr && rpt_mac_isPathVisible(path);
}

// Yields the text that is both shown for a CHPID and used as its sort key. The zeroed buffer and
// strnlen keep the string within bounds even if the text fills the buffer.
std::string sctc_chpidText(const tagHCHPID* chpid)
{
    char buffer[RINGSTRING_SIZE] = {};
    objectBarText(chpid, buffer, sizeof buffer, CHPID_ORDER_FLAGS);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// The formats use %lX, so the number is widened to unsigned long to match them on platforms where
// the two types differ in size.
std::string sctc_hex(const char* format, uint32_t number)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned long>(number));
    return buffer;
}

// "SW01.C4-" of a static director's port, or the unknown port.
std::string sctc_staticPart(const tagHPORT* port)
{
    if (port == nullptr || port->lpHSwitch == nullptr)
        return UNKNOWN_PORT;
    return rpt_sctc_switchName(port->lpHSwitch) + sctc_hex(".%2.2lX-", port->ulPortNum);
}

// Gives the number of the port at the other end of a dynamic switch's port, which is the port on
// the neighbouring switch. The caller's substitute text is returned when either the port or its
// partner is not known.
std::string sctc_partnerNumber(const tagHPORT* dynamicPort, const char* format, const char* missing)
{
    if (dynamicPort == nullptr || dynamicPort->lpHPortPartner == nullptr)
        return missing;
    return sctc_hex(format, dynamicPort->lpHPortPartner->ulPortNum);
}

// With entry port C4 on SW01, cabled from its port 10 to port 11 of the dynamic switch SW02, and
// port 12 of SW02 cabled to port 20 of SW03, whose exit port is 21, the text is "SW01(C4-10)
// SW02(11..12) SW03(20-21)". An outer switch is left out when its port is already one of the
// dynamic switch.
std::string sctc_dynamicRoute(const tagSCTCCPINFO* info, const tagHSWITCH* dynamic)
{
    const tagHPORT* entry = SCTCCPInfo_getEntryPort(info);
    const tagHPORT* exit = SCTCCPInfo_getExitPort(info);
    const tagHPORT* toCtc = SCTCCPInfo_getDynPortToCTC(info);
    const tagHPORT* toCnc = SCTCCPInfo_getDynPortToCNC(info);
    std::string text;
    // A port the host's records lack is named unknown, as on a static route.
    if (entry == nullptr || entry->lpHSwitch == nullptr)
        text += std::string(UNKNOWN_PORT) + " ";
    else if (entry->lpHSwitch != dynamic)
        text += rpt_sctc_switchName(entry->lpHSwitch) + sctc_hex("(%2.2lX-", entry->ulPortNum) +
                sctc_partnerNumber(toCtc, "%2.2lX) ", UNKNOWN_CLOSE);
    text += rpt_sctc_switchName(dynamic);
    text += toCtc != nullptr ? sctc_hex("(%2.2lX..", toCtc->ulPortNum) : UNKNOWN_FROM;
    text += toCnc != nullptr ? sctc_hex("%2.2lX) ", toCnc->ulPortNum) : UNKNOWN_CLOSE;
    // If the port towards the CNC side is itself the exit port, there is no further switch to
    // name. Two null pointers compare equal as well, so the unknown port shown just before is not
    // repeated.
    if (toCnc != exit) {
        if (exit == nullptr || exit->lpHSwitch == nullptr)
            text += UNKNOWN_PORT;
        else
            text += rpt_sctc_switchName(exit->lpHSwitch) + sctc_partnerNumber(toCnc, "(%2.2lX-", UNKNOWN_TO) +
                    sctc_hex("%2.2lX)", exit->ulPortNum);
    }
    return text;
}

} // namespace

std::string rpt_sctc_shortName(const void* object)
{
    char buffer[RINGSTRING_SIZE] = {};
    shortNameObjectBarText(object, buffer, sizeof buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

// The director object's name is preferred to that of the host's switch record when the two are
// linked. The switch must not be null.
std::string rpt_sctc_switchName(const tagHSWITCH* sw)
{
    return rpt_sctc_shortName(sw->lpDir != nullptr ? static_cast<const void*>(sw->lpDir) : sw);
}

// One matching end is enough to take a connection. Both CHPIDs are dereferenced for the visible
// and selected scopes and so must exist, while their paths may be null. With no selection, or with
// a scope not named here, nothing is added. The result is the size of the whole list.
int32_t rpt_sctc_collectConnections(OCL connections, int32_t scope, OCL* list)
{
    const OCL selection = getOCLSelected();
    for (const tagSCTCCPINFO* info : ocl_records<tagSCTCCPINFO>(connections)) {
        const tagHCHPID* ctc = SCTCCPInfo_getCTCChpid(info);
        const tagHCHPID* cnc = SCTCCPInfo_getCNCChpid(info);
        bool wanted = false;
        if (scope == REPORT_SCOPE_ALL)
            wanted = true;
        else if (scope == REPORT_SCOPE_VISIBLE)
            wanted = sctc_visible(ctc->lpPath) || sctc_visible(cnc->lpPath);
        else if (scope == REPORT_SCOPE_SELECTED && selection != nullptr)
            wanted = sctc_chosen(ctc->lpPath, ctc, selection) || sctc_chosen(cnc->lpPath, cnc, selection);
        if (wanted)
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(info));
    }
    return ocl_size(*list);
}

int32_t rpt_sctc_countConnections(int32_t scope)
{
    OCL all = nullptr;
    SCTC_getAllConnections(&all);
    OclTemplate<tagSCTCCPINFO> chosen(16);
    rpt_sctc_collectConnections(all, scope, chosen.getOclRef());
    // Dummy connections pass the scope filter above like others and are left out only here, so
    // this count can be lower than the size of the collected list.
    int32_t count = 0;
    for (int32_t i = 0; i < chosen.size(); ++i)
        count += rpt_sctc_isDummy(chosen.at(i)) ? 0 : 1;
    // Released only after the loop, because chosen holds pointers to the connections of this set
    // and not copies.
    SCTC_releaseAll(&all);
    return count;
}

bool rpt_sctc_isDummy(const tagSCTCCPINFO* connection)
{
    return bGetDummyFlag(connection) == 1;
}

std::string rpt_sctc_ctcChpidText(const tagSCTCCPINFO* connection)
{
    return sctc_chpidText(SCTCCPInfo_getCTCChpid(connection));
}

std::string rpt_sctc_cncChpidText(const tagSCTCCPINFO* connection)
{
    return sctc_chpidText(SCTCCPInfo_getCNCChpid(connection));
}

// Orders by the displayed text of the CTC side, and by the CNC side only when the first texts are
// equal. The texts are built anew for each comparison, and the order is that of strings, not of
// CHPID numbers.
int32_t rpt_sctc_compareConnections(intptr_t a, intptr_t b)
{
    const auto* x = reinterpret_cast<const tagSCTCCPINFO*>(a);
    const auto* y = reinterpret_cast<const tagSCTCCPINFO*>(b);
    const int32_t byCtc = lstrcmp(rpt_sctc_ctcChpidText(x).c_str(), rpt_sctc_ctcChpidText(y).c_str());
    return byCtc != 0 ? byCtc : lstrcmp(rpt_sctc_cncChpidText(x).c_str(), rpt_sctc_cncChpidText(y).c_str());
}

// Returns the length written, without the terminator. A route that is too long is cut: with a size
// of 10, "Point-to-Point" becomes "Point-to-" and 9 is returned.
int32_t rptSCTC_route(const tagSCTCCPINFO* info, LPSTR text, size_t size)
{
    LOCALASSERT(info != nullptr && text != nullptr);
    std::string route;
    // The dynamic switch is asked for only after point-to-point is ruled out, and what is left is
    // a static route, such as "SW01.C4-..SW02.D0-".
    if (SCTCCPInfo_isPointToPoint(info))
        route = "Point-to-Point";
    else if (const tagHSWITCH* dynamic = SCTCCPInfo_getDynSwitch(info))
        route = sctc_dynamicRoute(info, dynamic);
    else
        route = sctc_staticPart(SCTCCPInfo_getEntryPort(info)) + ".." + sctc_staticPart(SCTCCPInfo_getExitPort(info));
    // This must come before the subtraction below: size is unsigned, so 0 - 1 would wrap to a huge
    // limit and the copy would overrun the buffer.
    if (size == 0)
        return 0;
    const size_t length = std::min(route.size(), size - 1);
    std::memcpy(text, route.data(), length);
    text[length] = '\0';
    return static_cast<int32_t>(length);
}
