/*
 * Decides whether several control units may be connected together, by comparing their static CHPID
 * links, managed CHPID counts and CUADD values. Record arrays are first copied into vectors of
 * pointers, so sorting for a comparison leaves the records in their own order. One function finds
 * the first broken group rule, and the warning and the yes/no question both build on it. The CUADD
 * order check comes into play when a group rule is broken, and its refusal names the control unit
 * at fault.
 */
#include "main/connect/rchpids.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include <plat/msgbox.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "hi/hchpid.h"
#include "hi/hcuproc.h"
#include "hi/hobj.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

// No default CUADD on the control unit.
constexpr uint32_t NO_DEFAULT_CUADD = 255;

// The three group rules with their warning and their question.
struct GroupRule {
    const char* warning;
    const char* question;
};
constexpr GroupRule RULE_STATIC = {
    "The selected set of control units cannot be connected as a group because they do not currently have the same "
    "static CHPID connectivity.",
    "The selected control units do not\nhave the same static CHPID connectivity.\nDo you wish to continue?"};
constexpr GroupRule RULE_MANAGED = {
    "The selected set of control units cannot be connected as a group because they do not currently have the same "
    "managed CHPID connectivity.",
    "The selected control units do not\nhave the same managed CHPID connectivity.\nDo you wish to continue?"};
constexpr GroupRule RULE_UNIQUE = {
    "The selected set of control units cannot be connected as a group because they do not have unique default "
    "CUADD values.",
    "The selected control units do not\nhave unique default CUADD values.\nDo you wish to continue?"};

constexpr char CUADD_ORDER_INTRO[] = "The selected control units must be arranged such that\ndefined CUADD values are "
                                     "counting upwards from the first selected CU.\nUnconnected control units are "
                                     "expected to 'fill the gaps'.\n";

// A null array gives an empty vector. The pointers still refer to the records in the array, in
// array order.
template <class T> std::vector<T*> collect(const tagVLA* array)
{
    std::vector<T*> items;
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        items.push_back(reinterpret_cast<T*>(vla_get(array, i)));
    return items;
}

// The signed 64-bit key leaves room for -1 as "no link address", which sorts before address 0 and
// cannot be mistaken for it.
int64_t linkAddressKey(const tagHCUCHPID* link)
{
    return link->eDLAFlg == 'Y' ? static_cast<int64_t>(link->ulDLA) : -1;
}

// Either sign is enough: a value other than the not-set marker, or the flag saying that one was
// given.
bool cuAddrDefined(const tagHCUPROC* attachment)
{
    return attachment->ulCuAddr != HCUPROCLINK_CUA_NOTSET || attachment->bCuAddrGiven == HCUPROC_GIVEN_YES;
}

// The first rule the group breaks, or null.
const GroupRule* brokenGroupRule(const std::vector<tagHCU*>& cus)
{
    LOCALASSERT(!cus.empty());
    const tagHCU* first = cus.front();
    std::set<uint32_t> cuAddrs;
    // The first control unit is compared with itself too, which is harmless and puts its default
    // CUADD into the set. Static links are tested before managed counts and CUADDs, so that order
    // decides which message appears.
    for (const tagHCU* cu : cus) {
        if (!rchpids_sameStaticConnectivity(first, cu))
            return &RULE_STATIC;
        if (!rchpids_sameManagedConnectivity(first, cu))
            return &RULE_MANAGED;
        // A second insert of the same value fails, so defaults 01, 02, 01 break the rule at the
        // third. Control units without a default are skipped and may occur repeatedly.
        if (cu->ulDefaultCuAddr != NO_DEFAULT_CUADD && !cuAddrs.insert(cu->ulDefaultCuAddr).second)
            return &RULE_UNIQUE;
    }
    return nullptr;
}

// Formats that use fewer than three numbers ignore the rest. Text beyond 255 characters is cut
// off.
std::string formatted(const char* format, uint32_t a, uint32_t b = 0, uint32_t c = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Returns false so that a check can warn and fail in one statement.
bool refuse(const std::string& text)
{
    gen_messageWarning(text.c_str());
    return false;
}

// Step 8 of the arrangement rule: each CU after the first takes the next
// CUADD, or leaves it to an unconnected one; the detail of the first that
// does not, else empty.
std::string firstMisplaced(const std::vector<tagHCU*>& cus, uint32_t base)
{
    for (size_t i = 1; i < cus.size(); ++i) {
        // The position in the selection fixes the value: with base 05 the second control unit
        // should have 06 and the third 07.
        const uint32_t expected = base + static_cast<uint32_t>(i);
        const std::vector<tagHCUPROC*> attachments = rchpids_collectCuProcLinks(cus[i]);
        const uint32_t number = cus[i]->ulCuNumber;
        if (attachments.empty()) {
            // An unconnected control unit still uses up its number. With base FE, the second gets
            // FF and passes, but an unconnected third would need 100 and is refused.
            if (expected > 0xFF)
                return formatted("Control unit %04X violates this rule (target CUADD would exceed FF).", number);
            continue;
        }
        // Tested before the comparison, so that the not-set marker is not reported as if it were a
        // CUADD.
        if (!cuAddrDefined(attachments.front()))
            return formatted("Control unit %04X violates this rule (connected, but no CUADD defined).", number);
        // Looking at the first attachment is enough, because the caller has already refused
        // control units whose attachments differ in CUADD.
        if (attachments.front()->ulCuAddr != expected)
            return formatted("Control unit %04X with CUADD %02X violates this rule (expected CUADD is %02X).", number,
                             attachments.front()->ulCuAddr, expected);
    }
    return {};
}

} // namespace

tagHCHPID* rchpids_chpidInCss(tagHCHPID* chpid, uint32_t cssId)
{
    return HChpid_instanceInCSS(chpid, cssId);
}

tagHCHPID* rchpids_firstSpannedInstance(tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    return HChpid_firstSpannedInstance(chpid);
}

std::vector<tagHCUCHPID*> rchpids_collectCuChpidLinks(const tagHCU* cu)
{
    RECORD_CHECK(cu, TYPE_HCU);
    return collect<tagHCUCHPID>(cu->vlaHCuChpids);
}

std::vector<tagHCUPROC*> rchpids_collectCuProcLinks(const tagHCU* cu)
{
    RECORD_CHECK(cu, TYPE_HCU);
    return collect<tagHCUPROC>(cu->vlaHCuProcs);
}

// Orders links by processor ID, then CHPID number, then link address, and returns -1, 0 or 1. The
// control unit itself takes no part, so links of two different control units compare equal when
// they lead to the same place.
int rchpids_compareCuChpidLinks(const tagHCUCHPID* a, const tagHCUCHPID* b)
{
    const tagHCHPID* chpidA = a->lpHChpid;
    const tagHCHPID* chpidB = b->lpHChpid;
    RECORD_CHECK(chpidA, TYPE_HCHPID);
    RECORD_CHECK(chpidB, TYPE_HCHPID);
    if (const int byProc = lstrcmp(chpidA->lpChpidProc->szProcId, chpidB->lpChpidProc->szProcId); byProc != 0)
        return byProc < 0 ? -1 : 1;
    if (chpidA->ulChpid != chpidB->ulChpid)
        return chpidA->ulChpid < chpidB->ulChpid ? -1 : 1;
    const int64_t addressA = linkAddressKey(a);
    const int64_t addressB = linkAddressKey(b);
    return addressA == addressB ? 0 : addressA < addressB ? -1 : 1;
}

// Strictly less-than, as std::sort requires: equal counts must give false both ways.
bool rchpids_compareManagedCounts(const tagHCUPROC* a, const tagHCUPROC* b)
{
    return a->ulMngdChpidCount < b->ulMngdChpidCount;
}

bool rchpids_sameStaticConnectivity(const tagHCU* a, const tagHCU* b)
{
    std::vector<tagHCUCHPID*> linksA = rchpids_collectCuChpidLinks(a);
    std::vector<tagHCUCHPID*> linksB = rchpids_collectCuChpidLinks(b);
    // Besides being a quick answer, this keeps the index into linksB in range in the loop below.
    if (linksA.size() != linksB.size())
        return false;
    const auto before = [](const tagHCUCHPID* x, const tagHCUCHPID* y) {
        return rchpids_compareCuChpidLinks(x, y) < 0;
    };
    // The records may list the same links in a different order, so both sides are sorted before
    // being compared pair by pair.
    std::sort(linksA.begin(), linksA.end(), before);
    std::sort(linksB.begin(), linksB.end(), before);
    for (size_t i = 0; i < linksA.size(); ++i)
        if (rchpids_compareCuChpidLinks(linksA[i], linksB[i]) != 0)
            return false;
    return true;
}

bool rchpids_sameManagedConnectivity(const tagHCU* a, const tagHCU* b)
{
    std::vector<tagHCUPROC*> attachmentsA = rchpids_collectCuProcLinks(a);
    std::vector<tagHCUPROC*> attachmentsB = rchpids_collectCuProcLinks(b);
    if (attachmentsA.size() != attachmentsB.size())
        return false;
    // Sorting makes the order of attachments irrelevant: counts 2, 0 and 0, 2 both become 0, 2 and
    // match.
    std::sort(attachmentsA.begin(), attachmentsA.end(), rchpids_compareManagedCounts);
    std::sort(attachmentsB.begin(), attachmentsB.end(), rchpids_compareManagedCounts);
    for (size_t i = 0; i < attachmentsA.size(); ++i)
        if (attachmentsA[i]->ulMngdChpidCount != attachmentsB[i]->ulMngdChpidCount)
            return false;
    return true;
}

// Needs at least one control unit. Without warn it is a silent test, which is how the CUADD order
// check uses it.
bool rchpids_checkCuGroup(const std::vector<tagHCU*>& cus, bool warn)
{
    const GroupRule* broken = brokenGroupRule(cus);
    if (broken != nullptr && warn)
        gen_messageWarning(broken->warning);
    return broken == nullptr;
}

bool rchpids_confirmCuGroup(const std::vector<tagHCU*>& cus, HWND owner)
{
    const GroupRule* broken = brokenGroupRule(cus);
    if (broken == nullptr)
        return true;
    // Starts at 0 so that anything but a Yes counts as a refusal.
    int pressed = 0;
    // Without an owner the box is attached to the main window's last active popup, so it belongs
    // to the dialog in use rather than the window behind it.
    gen_messageBox(&pressed, owner != nullptr ? owner : GetLastActivePopup(main_getMainHwnd()), broken->question,
                   main_getCaption(), MB_YESNO | MB_ICONWARNING);
    return pressed == IDYES;
}

// Returns true when the selection may go ahead; each false comes with a warning already shown.
bool rchpids_checkCuaddOrder(const std::vector<tagHCU*>& cus, HWND)
{
    if (rchpids_checkCuGroup(cus, false))
        return true;
    // Counting starts from the first control unit, so if that one is unconnected there is no base
    // to count from.
    if (rchpids_collectCuProcLinks(cus.front()).empty())
        return true;
    const tagHCU* withCuAddr = nullptr;
    uint32_t foundCuAddr = 0;
    bool allConnected = true;
    for (const tagHCU* cu : cus) {
        const std::vector<tagHCUPROC*> attachments = rchpids_collectCuProcLinks(cu);
        allConnected = allConnected && !attachments.empty();
        // Keeps the first match in selection order, but the loop runs on because allConnected
        // depends on every control unit.
        if (withCuAddr == nullptr && !attachments.empty() && cuAddrDefined(attachments.front())) {
            withCuAddr = cu;
            foundCuAddr = attachments.front()->ulCuAddr;
        }
    }
    // Unconnected control units are the gaps to be filled; without one, there is no order to
    // check.
    if (allConnected)
        return true;
    // The first control unit is known to be connected here, so if the match is a later one, the
    // first has no CUADD on its first attachment.
    if (withCuAddr != nullptr && withCuAddr != cus.front())
        return refuse(formatted("If the first selected control unit has no CUADD defined,\nthen only control units "
                                "without CUADD are allowed in the selection.\nHowever, control unit %04X has CUADD "
                                "%02X defined.",
                                withCuAddr->ulCuNumber, foundCuAddr));
    if (withCuAddr == nullptr)
        return true;
    for (const tagHCU* cu : cus) {
        const std::vector<tagHCUPROC*> attachments = rchpids_collectCuProcLinks(cu);
        // An unconnected control unit skips this loop, so front() is not called on an empty
        // vector.
        for (const tagHCUPROC* attachment : attachments)
            if (attachment->ulCuAddr != attachments.front()->ulCuAddr)
                return refuse(formatted("All selected control units must have at most one defined CUADD.\nControl "
                                        "unit %04X has multiple CUADDs defined.",
                                        cu->ulCuNumber));
    }
    // The base is the first control unit's own CUADD, since the checks above leave no other
    // possibility.
    const std::string detail = firstMisplaced(cus, foundCuAddr);
    return detail.empty() || refuse(CUADD_ORDER_INTRO + detail);
}
