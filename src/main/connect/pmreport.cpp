/*
 * Builds the text that tells what changed between two states of a configuration. A snapshot taken
 * before the change and one taken after it add rows to the same vectors of the report, told apart
 * only by their kind. The writers then sort those vectors in place, match before rows with after
 * rows of the same object, and append a line where the two differ or one is missing. Each writer
 * returns the number of characters it appended. The rows hold pointers to the configuration's
 * objects, so those must still exist when the text is written. The move summary works from port
 * pairs instead and needs no snapshot.
 */
#include "main/connect/pmreport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "di/hitext.h"
#include "di/objbar.h"
#include "hi/hchpid.h"
#include "main/connect/conntexts.h"
#include "main/dir/dcfgcollect.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

namespace {

constexpr size_t kLabelWidth = 34;
// Eight characters, as wide as the values of the dynamic switch and link address sections, so that
// the "To" column stays aligned.
constexpr char kNoValue[] = "--      ";

// A format with one conversion ignores the second number. Text beyond 47 characters is cut.
std::string rptHex(const char* format, unsigned long first, unsigned long second = 0)
{
    char text[48];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

// A label of at least the width; a longer one is kept whole.
std::string rptLabel(std::string label, size_t width)
{
    if (label.size() < width)
        label.append(width - label.size(), ' ');
    return label;
}

// Switch 0x1A with port 0x0C gives "1A.0C". The port must have a switch.
std::string rptPortText(const tagHPORT* port)
{
    return rptHex("%02lX.%02lX", port->lpHSwitch->ulSwitchNum, port->ulPortNum);
}

// By processor id (bytes), channel subsystem and number; two records of
// one key by their address, so that each CHPID's rows stay together.
bool rptChpidLess(const tagHCHPID* a, const tagHCHPID* b)
{
    // The length limit lets an id fill its array without a terminating zero.
    const int byId = std::strncmp(a->lpChpidProc->szProcId, b->lpChpidProc->szProcId, sizeof a->lpChpidProc->szProcId);
    if (byId != 0)
        return byId < 0;
    if (a->ulCssId != b->ulCssId)
        return a->ulCssId < b->ulCssId;
    if (a->ulChpid != b->ulChpid)
        return a->ulChpid < b->ulChpid;
    return std::less<const tagHCHPID*>()(a, b);
}

// Both the sort order of target types and the way to tell what a void pointer refers to. The
// target must begin with a tagHEADER, as its type is read from there.
int32_t rptTargetRank(const void* target)
{
    switch (static_cast<const tagHEADER*>(target)->type) {
    case TYPE_HCHPID:
        return 1;
    case TYPE_HCU:
        return 2;
    case TYPE_HPORT:
        return 3;
    default:
        LOCALASSERT(false);
        return 0;
    }
}

// Same-key targets of different records stay apart by their address, so
// that every target's rows are one run.
bool rptTargetLess(const void* a, const void* b)
{
    // The type is compared first, so the casts below only run on two targets of equal rank.
    const int32_t rankA = rptTargetRank(a);
    const int32_t rankB = rptTargetRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    if (rankA == 1)
        return rptChpidLess(static_cast<const tagHCHPID*>(a), static_cast<const tagHCHPID*>(b));
    if (rankA == 2) {
        const uint32_t numberA = static_cast<const tagHCU*>(a)->ulCuNumber;
        const uint32_t numberB = static_cast<const tagHCU*>(b)->ulCuNumber;
        if (numberA != numberB)
            return numberA < numberB;
    } else {
        auto* portA = static_cast<const tagHPORT*>(a);
        auto* portB = static_cast<const tagHPORT*>(b);
        auto keyA = std::make_pair(portA->lpHSwitch->ulSwitchNum, portA->ulPortNum);
        auto keyB = std::make_pair(portB->lpHSwitch->ulSwitchNum, portB->ulPortNum);
        if (keyA != keyB)
            return keyA < keyB;
    }
    // std::less gives a total order even for unrelated pointers, which the plain operator does not
    // promise.
    return std::less<const void*>()(a, b);
}

bool rptPortToXLess(const PortToX& a, const PortToX& b)
{
    if (a.target != b.target)
        return rptTargetLess(a.target, b.target);
    return std::tie(a.kind, a.index) < std::tie(b.kind, b.index);
}

// One target's run: before rows first, then after rows, each by index.
void rptPairRun(std::vector<PortToX>::iterator first, std::vector<PortToX>::iterator last)
{
    std::vector<PortToX> before;
    std::vector<PortToX> after;
    for (auto row = first; row != last; ++row)
        (row->kind == PMRPT_BEFORE ? before : after).push_back(*row);
    const size_t length = before.size() + after.size();
    const size_t matched = std::min(before.size(), after.size());
    // Points into before and after, which must not grow from here on.
    std::vector<const PortToX*> placed(length, nullptr);
    std::vector<bool> afterPlaced(after.size(), false);
    size_t position = 0;
    // Before row k takes slot 2k. Slot 2k + 1 gets the after row of the same index or stays free
    // for a later one. In the example, slot 1 stays free after this loop.
    for (size_t k = 0; k < matched; ++k) {
        placed[position++] = &before[k];
        for (size_t j = 0; j < after.size(); ++j)
            if (!afterPlaced[j] && after[j].index == before[k].index) {
                placed[position] = &after[j];
                afterPlaced[j] = true;
                break;
            }
        ++position;
    }
    size_t freeAt = 0;
    // Leaves freeAt on the first free slot. It only moves forward, which is enough because a
    // filled slot is not emptied again.
    auto nextFree = [&] {
        while (freeAt < length && placed[freeAt] != nullptr)
            ++freeAt;
        return freeAt;
    };
    for (size_t j = 0; j < after.size(); ++j)
        if (!afterPlaced[j]) {
            LOCALASSERT(nextFree() < length);
            placed[freeAt] = &after[j];
        }
    // All after rows are placed by now, so the free slots are exactly those for the before rows
    // that have no partner.
    LOCALASSERT(std::count(placed.begin(), placed.end(), nullptr) ==
                static_cast<std::ptrdiff_t>(before.size() - matched));
    // These are left without an after row, so the walk reports them with a missing "To" side.
    for (size_t k = matched; k < before.size(); ++k)
        placed[nextFree()] = &before[k];
    std::vector<PortToX> ordered;
    for (const PortToX* row : placed)
        ordered.push_back(*row);
    std::copy(ordered.begin(), ordered.end(), first);
}

// "From" and "To" of sections 2 and 3: a missing side shows "--".
template <typename Row>
void rptWriteValues(std::string& text, const Row* before, const Row* after, std::string (*value)(const Row&))
{
    text += before != nullptr ? value(*before) : kNoValue;
    text += after != nullptr ? value(*after) : kNoValue;
}

// Walks sorted rows of sections 2 and 3: two rows of one key are a pair,
// the before row first.
template <typename Row, typename Same, typename Visit>
void rptWalkPairs(const std::vector<Row>& rows, Same same, Visit visit)
{
    for (size_t i = 0; i < rows.size();) {
        if (i + 1 < rows.size() && same(rows[i], rows[i + 1])) {
            LOCALASSERT(rows[i].kind == PMRPT_BEFORE && rows[i + 1].kind == PMRPT_AFTER);
            visit(&rows[i], &rows[i + 1]);
            i += 2;
        } else {
            const bool isBefore = rows[i].kind == PMRPT_BEFORE;
            visit(isBefore ? &rows[i] : nullptr, isBefore ? nullptr : &rows[i]);
            ++i;
        }
    }
}

// Called just before a changed line is written, so a section without changes adds no text at all.
void rptHeadingOnce(std::string& text, bool& written, int32_t messageId)
{
    if (written)
        return;
    written = true;
    text += "\r\n";
    text += RingString(messageId);
}

int32_t rptAppended(const std::string& text, size_t start)
{
    return static_cast<int32_t>(text.size() - start);
}

std::string rptDynamicSwitchValue(const DynSwChanges& row)
{
    // The padding brings the two digits to eight characters, the width of kNoValue.
    return row.hasDynamicSwitch ? rptHex("%02lX      ", row.dynamicSwitch) : kNoValue;
}

std::string rptLinkAddressValue(const DLAChanges& row)
{
    // Four digits and four blanks, or two digits and six blanks: eight characters either way.
    return rptHex(row.twoByte ? "%4.4lX    " : "%2.2lX      ", row.linkAddress);
}

bool rptYes(uint32_t flag)
{
    return flag == 'Y';
}

// Adds to the rows already there, so one report takes one snapshot of each kind.
void rptSnapshot(ChangeReportData& report, int32_t kind, const std::vector<tagDIRSOC*>& ports)
{
    pmrpt_collectPortConnections(report, kind, ports);
    pmrpt_collectChpidSettings(report, kind);
}

} // namespace

void pmrpt_snapshotBefore(ChangeReportData& report, std::vector<tagDIRSOC*> ports)
{
    rptSnapshot(report, PMRPT_BEFORE, ports);
}

void pmrpt_snapshotAfter(ChangeReportData& report, std::vector<tagDIRSOC*> ports)
{
    rptSnapshot(report, PMRPT_AFTER, ports);
}

// Adds one row for each object attached to a port: its CHPIDs, its control units and its partner
// port.
void pmrpt_collectPortConnections(ChangeReportData& report, int32_t kind, const std::vector<tagDIRSOC*>& ports)
{
    for (size_t i = 0; i < ports.size(); ++i) {
        tagHPORT* port = ports[i]->lpHPort;
        // A skipped entry still uses up its index. The index is the position in ports, and pairing
        // compares it between the two snapshots, so both need the same port order.
        if (port == nullptr)
            continue;
        const int32_t index = static_cast<int32_t>(i);
        for (int32_t c = 0; port->vlaHChpids != nullptr && c < vla_size(port->vlaHChpids); ++c)
            report.portConnections.push_back(
                {kind, port, reinterpret_cast<void*>(vla_get(port->vlaHChpids, c)), index});
        for (int32_t c = 0; port->vlaHCus != nullptr && c < vla_size(port->vlaHCus); ++c)
            report.portConnections.push_back({kind, port, reinterpret_cast<void*>(vla_get(port->vlaHCus, c)), index});
        if (port->lpHPortPartner != nullptr)
            report.portConnections.push_back({kind, port, port->lpHPortPartner, index});
    }
}

// Copies the values themselves, as the objects will hold the new ones by the time the report is
// written.
void pmrpt_collectChpidSettings(ChangeReportData& report, int32_t kind)
{
    OclTemplate<tagHCHPID> chpids(64);
    HChpid_allSet(chpids.getOclRef());
    // CHPIDs without a dynamic switch get a row too, marked by the flag, so that setting or
    // removing one shows up as a changed pair.
    for (tagHCHPID* chpid : chpids.toVector())
        report.dynamicSwitches.push_back(
            {kind, chpid, chpid->ulDynamicSwId, rptYes(chpid->eDynamicSwIdPresent) ? 1 : 0});
    std::vector<tagHCUCHPID*> definitions;
    collectObjectsOfType(TYPE_HCUCHPID, definitions);
    for (const tagHCUCHPID* definition : definitions) {
        // No row here means the side is missing later: an address defined only after the change is
        // shown from "--" to its value.
        if (!rptYes(definition->eDLAFlg))
            continue;
        const bool twoByte = rptYes(definition->eDLA2ByteFlg);
        // A one-byte address counts by its low byte only: 0x1A2B is stored as 0x2B.
        report.linkAddresses.push_back({kind, definition->lpHChpid, definition->lpHCu,
                                        twoByte ? definition->ulDLA : definition->ulDLA & 0xFF, twoByte});
    }
}

// Must run before the rows are walked. Running it again is harmless, because the sort first undoes
// the pairing and the same pairs are then formed anew.
void pmrpt_pairPortConnections(std::vector<PortToX>& rows)
{
    std::sort(rows.begin(), rows.end(), rptPortToXLess);
    for (auto first = rows.begin(); first != rows.end();) {
        // The sort puts rows of one target next to each other, so the run ends at the first
        // different target.
        auto last = std::find_if(first, rows.end(), [&](const PortToX& row) { return row.target != first->target; });
        rptPairRun(first, last);
        first = last;
    }
}

// Visits the rows in the order left by the pairing, with null for a missing side. The visitor
// returns false to end the walk early.
void pmrpt_walkPortConnections(const std::vector<PortToX>& rows,
                               const std::function<bool(const PortToX* before, const PortToX* after)>& visit)
{
    for (size_t i = 0; i < rows.size();) {
        const PortToX& row = rows[i];
        const bool sameTargetNext = i + 1 < rows.size() && rows[i + 1].target == row.target;
        // After pairing, the rows left over in a run are all of one kind, so an after row met here
        // cannot precede a before row of its target.
        LOCALASSERT(!(sameTargetNext && row.kind == PMRPT_AFTER && rows[i + 1].kind == PMRPT_BEFORE));
        bool more = true;
        if (sameTargetNext && row.kind == PMRPT_BEFORE && rows[i + 1].kind == PMRPT_AFTER) {
            more = visit(&row, &rows[i + 1]);
            i += 2;
        } else {
            const bool isBefore = row.kind == PMRPT_BEFORE;
            more = visit(isBefore ? &row : nullptr, isBefore ? nullptr : &row);
            ++i;
        }
        if (!more)
            return;
    }
}

// Appends the three sections to the text as well as returning their total length.
int32_t pmrpt_reportLength(ChangeReportData& report, std::string& text)
{
    const size_t start = text.size();
    pmrpt_writePortChanges(report, text);
    pmrpt_writeDynamicSwitchChanges(report, text);
    pmrpt_writeLinkAddressChanges(report, text);
    return rptAppended(text, start);
}

int32_t pmrpt_writePortChanges(ChangeReportData& report, std::string& text)
{
    const size_t start = text.size();
    bool heading = false;
    pmrpt_pairPortConnections(report.portConnections);
    pmrpt_walkPortConnections(report.portConnections, [&](const PortToX* before, const PortToX* after) {
        // Five dashes match the width of a port such as "1A.0C".
        const std::string from = before != nullptr ? rptPortText(before->port) : "-----";
        const std::string to = after != nullptr ? rptPortText(after->port) : "-----";
        // The texts are compared, not the records: a target that is on the same switch and port
        // number in both snapshots has not moved.
        if (before != nullptr && after != nullptr && from == to)
            return true;
        rptHeadingOnce(text, heading, MSGID_PORT_CONNECTIONS_MOVED_FROM_TO);
        text += rptLabel(pmrpt_objectText((before != nullptr ? before : after)->target), kLabelWidth);
        text += from + "   " + to + "\r\n";
        return true;
    });
    return rptAppended(text, start);
}

int32_t pmrpt_writeDynamicSwitchChanges(ChangeReportData& report, std::string& text)
{
    const size_t start = text.size();
    bool heading = false;
    std::vector<DynSwChanges>& rows = report.dynamicSwitches;
    // The walk below needs the two rows of a CHPID side by side with the before row first, so
    // PMRPT_BEFORE must be less than PMRPT_AFTER.
    std::sort(rows.begin(), rows.end(), [](const DynSwChanges& a, const DynSwChanges& b) {
        if (a.chpid != b.chpid)
            return rptChpidLess(a.chpid, b.chpid);
        return a.kind < b.kind;
    });
    rptWalkPairs(
        rows, [](const DynSwChanges& a, const DynSwChanges& b) { return a.chpid == b.chpid; },
        [&](const DynSwChanges* before, const DynSwChanges* after) {
            if (before != nullptr && after != nullptr && before->hasDynamicSwitch == after->hasDynamicSwitch &&
                before->dynamicSwitch == after->dynamicSwitch)
                return;
            rptHeadingOnce(text, heading, MSGID_DYNAMIC_SWITCH_CHANGES_FROM_TO);
            text += rptLabel(pmrpt_objectText((before != nullptr ? before : after)->chpid), kLabelWidth);
            rptWriteValues(text, before, after, rptDynamicSwitchValue);
            text += "\r\n";
        });
    return rptAppended(text, start);
}

int32_t pmrpt_writeLinkAddressChanges(ChangeReportData& report, std::string& text)
{
    const size_t start = text.size();
    bool heading = false;
    std::vector<DLAChanges>& rows = report.linkAddresses;
    std::sort(rows.begin(), rows.end(), [](const DLAChanges& a, const DLAChanges& b) {
        if (a.chpid != b.chpid)
            return rptChpidLess(a.chpid, b.chpid);
        // Compares control units by number, then by address, so that two records with one number
        // do not mix their rows.
        if (a.cu != b.cu)
            return a.cu->ulCuNumber != b.cu->ulCuNumber ? a.cu->ulCuNumber < b.cu->ulCuNumber
                                                        : std::less<const tagHCU*>()(a.cu, b.cu);
        return a.kind < b.kind;
    });
    rptWalkPairs(
        rows, [](const DLAChanges& a, const DLAChanges& b) { return a.chpid == b.chpid && a.cu == b.cu; },
        [&](const DLAChanges* before, const DLAChanges* after) {
            if (before != nullptr && after != nullptr && before->linkAddress == after->linkAddress)
                return;
            rptHeadingOnce(text, heading, MSGID_DYNAMIC_LINK_ADDRESS_CHANGES_FROM);
            const DLAChanges* row = before != nullptr ? before : after;
            // The message serves as a pattern that takes the names of the CHPID and the control
            // unit.
            text += rptLabel(
                conntexts_withTexts(RingString(MSGID_TO), {pmrpt_objectText(row->chpid), pmrpt_objectText(row->cu)}),
                kLabelWidth);
            rptWriteValues(text, before, after, rptLinkAddressValue);
            text += "\r\n";
        });
    return rptAppended(text, start);
}

int32_t pmrpt_switchConfigNote(ChangeReportData& report, std::string& text)
{
    const size_t start = text.size();
    pmrpt_pairPortConnections(report.portConnections);
    pmrpt_walkPortConnections(report.portConnections, [&](const PortToX* before, const PortToX* after) {
        // Only a target attached to the same switch in both snapshots leads to the note.
        if (before == nullptr || after == nullptr || before->port->lpHSwitch != after->port->lpHSwitch)
            return true;
        text += "\r\nThe switch configurations on switch " + rptHex("%02.2lX", before->port->lpHSwitch->ulSwitchNum) +
                " (if any), will be updated as required.\r\n";
        // One note is enough, so the walk ends at the first such target.
        return false;
    });
    return rptAppended(text, start);
}

int32_t pmrpt_writeMoveSummary(std::string& text, const DirSocPairSet& pairs, bool moveNames)
{
    if (pairs.size() == 0)
        return 0;
    const size_t start = text.size();
    text += RingString(moveNames ? MSGID_PORT_NAMES_WILL_BE_MOVED : MSGID_PORT_NAMES_WILL_NOT_BE);
    text += RingString(MSGID_FOLLOWING_CONNECTIONS_WILL_BE_MOVED);
    char heading[64] = {};
    std::snprintf(heading, sizeof heading, RingString(MSGID_FROM_TO), "");
    text += heading;
    for (int32_t i = 0; i < pairs.size(); ++i) {
        const tagDIRSOC* from = pairs.getFromDirSoc(i);
        const tagDIRSOC* to = pairs.getToDirSoc(i);
        char connection[RINGSTRING_SIZE] = {};
        connectionText(from, connection, sizeof connection);
        // 32 characters and the two blanks that follow make 34, the same as kLabelWidth.
        text += rptLabel(connection, 32);
        text += "  " + rptHex("%02lX.%02lX", from->lpDir->lpHSwitch->ulSwitchNum, from->lPortNum);
        text += "   " + rptHex("%02lX.%02lX", to->lpDir->lpHSwitch->ulSwitchNum, to->lPortNum) + "\r\n";
    }
    text += "\r\n";
    return rptAppended(text, start);
}

// Accepts the target types that rptTargetRank knows. A control unit numbered 0x1A0 starts with "CU
// 01A0", followed by its host text in brackets.
std::string pmrpt_objectText(const void* object)
{
    switch (rptTargetRank(object)) {
    case 1:
        return conntexts_name(object);
    case 2: {
        auto* cu = static_cast<const tagHCU*>(object);
        char hostText[HOST_TEXT_SIZE] = {};
        HCu_text(cu, hostText, 0x02);
        return rptHex("CU %04.4lX", cu->ulCuNumber) + " (" + hostText + ")";
    }
    default:
        return rptPortText(static_cast<const tagHPORT*>(object));
    }
}
