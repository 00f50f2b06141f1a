/*
 * Sends requests about switches, ports and their configurations to the host and translates the
 * records that come back into the caller's LH records. A list is fetched whole into a file-wide
 * reply, walked record by record with the matching next call, and then released. A switch add,
 * update or delete turns the host's reply into the held implied-change reply, and each of them
 * asserts that none is still held when it starts. A switch update also sets up two walkers that
 * point into that held reply, so they can be used only until it is released. Range updates send
 * many records at once and write the answers back over the caller's array.
 */
#include "hi/rhswitch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

constexpr int32_t TRACE_SWITCHES = 40001;
constexpr uint32_t QUAL_PORT_LINKS = 83;
constexpr uint32_t QUAL_NO_PROPAGATE = 94;
// Index of the link records among the groups of PORT_FAMILY. Both the count given by rhPOI_nextPOI
// and the walk of rhPOI_nextCII depend on it, so it has to follow the order of the groups there.
constexpr uint32_t GROUP_LINKS = 0;
// The request of a range holds at most this many records.
constexpr uint32_t RANGE_MAX = 100000;
// LHSWI words of the internal control unit and device.
constexpr uint32_t SWI_CU_FLAG = 0;
constexpr uint32_t SWI_CU_NUMBER = 1;
constexpr uint32_t SWI_DEV_FLAG = 2;
constexpr uint32_t SWI_DEV_NUMBER = 3;

const RHFamily SWITCH_FAMILY = {"SWI ", nullptr, {{nullptr}, {nullptr}}};
// A port's link records come in three types that share group 0, so they are counted and walked
// together; the second group is empty.
const RHFamily PORT_FAMILY = {"POI ", nullptr, {{"CII ", "CXI ", "CX2 "}, {nullptr}}};
// One reply per kind of list, shared by every call that fills it: rhSWI_all and rhSWI_allSwitch
// both use this one, and rhSWI_next cannot tell which of them did.
rhFamilyReply g_switches;
rhFamilyReply g_ports;
rhFamilyReply g_configs;
rhFamilyReply g_portConfigs;

// The records of one kind in the reply of the last switch update.
struct Walker {
    // Records of the walker's type in the whole reply, fixed when the walker is set up.
    uint32_t count;
    // Records already handed out.
    uint32_t index;
    // The record that the next call returns, not the one returned last; null once no further
    // record of the type was found.
    const uint8_t* current;
    // Records of any type from `current` to the end of the reply, `current` included, so 1 means
    // that nothing follows it.
    uint32_t left;
};
// Borrows from the held implied-change reply and owns nothing. rhSWI_release empties it together
// with that reply.
struct SwitchUpdate {
    const uint8_t* buffer; // the implied-change reply it walks
    uint32_t end;
    Walker cus;
    Walker devs;
};
// Set by an rhSWI_update that got a well-formed reply, and used by rhSWI_nextCUI and
// rhSWI_nextDVI.
SwitchUpdate g_update;

// These adapters give the typed translators the untyped signature that the family calls take.
// Casting the function pointers instead would be undefined behaviour when they are called.
void toSWI(const uint8_t* host, void* lh)
{
    rh2lh_SWI(host, static_cast<LHSWI*>(lh));
}
void toPOI(const uint8_t* host, void* lh)
{
    rh2lh_POI(host, static_cast<LHPOI*>(lh));
}
void toSCI(const uint8_t* host, void* lh)
{
    rh2lh_SCI(host, static_cast<LHSCI*>(lh));
}
void toPCI(const uint8_t* host, void* lh)
{
    rh2lh_PCI(host, static_cast<LHPCI*>(lh));
}

// The opposite direction, needed by rhFamily_copy in rhSWI_copy.
void fromSWI(const void* lh, uint8_t* host)
{
    lh2rh_SWI(static_cast<const LHSWI*>(lh), host);
}

uint32_t replyDataNr(const uint8_t* buffer)
{
    // Counts records of all types together, so a caller that wants one type has to tally them.
    return le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR);
}

bool sendFailed(uint32_t rc)
{
    // Result codes travel unsigned here so that status bits can be or-ed in, while rh_failed
    // judges the signed form.
    return rh_failed(static_cast<int32_t>(rc));
}

// The record after `record`, inside the bytes received.
const uint8_t* nextRecordOf(const uint8_t* buffer, uint32_t end, const uint8_t* record)
{
    // The offset is summed in 64 bits, so a huge length in the record cannot wrap round to a small
    // offset that would seem to lie inside the reply.
    return rhFamily_recordAt(buffer, end, static_cast<uint64_t>(record - buffer) + rhHOMRecLength(record), nullptr);
}

// Calls `visit` on each of the reply's n records, in order, with the
// records from it on.
template <typename Visit> void eachRecord(const uint8_t* buffer, uint32_t end, uint32_t n, Visit visit)
{
    // With n of 0 not even the first record is looked up, since the reply need not hold one.
    const uint8_t* record = n > 0 ? rhFamily_recordAt(buffer, end, IOBUF_RECORDS_OFFSET, nullptr) : nullptr;
    for (uint32_t i = 0; i < n; ++i) {
        // The second argument includes the record itself: for n = 3 the visits get 3, 2 and 1.
        visit(record, n - i);
        // No step is taken after the last counted record, because nothing has to follow it.
        if (i + 1 < n)
            record = nextRecordOf(buffer, end, record);
    }
}

// Counts the records of `type`; the first into *first.
struct Tally {
    const char* type;
    uint32_t count = 0;
    const uint8_t* first = nullptr;
    // Records from `first` on, itself included; it becomes the starting `left` of a Walker.
    uint32_t firstLeft = 0;
    void see(const uint8_t* record, uint32_t left)
    {
        // The count rises only on a type match, and the old value 0 marks the first one. For SWI,
        // CUI, CUI a tally of "CUI " ends with count 2, `first` at the second record and firstLeft
        // 2.
        if (rhHOMRecTypeIs(record, type) && count++ == 0) {
            first = record;
            firstLeft = left;
        }
    }
};

// A request carrying one record from the caller's LH record.
template <typename LH>
void putRecord(uint8_t* request, uint32_t at, const char* type, uint32_t size, const LH* lh,
               void (*toHost)(const LH*, uint8_t*))
{
    // `at` is a byte offset behind the start of the records, so record i of a range goes to i *
    // size.
    uint8_t* slot = request + IOBUF_RECORDS_OFFSET + at;
    // The translator writes only the mapped fields, so type and length are handed over here before
    // it runs.
    rhFamily_initRecord(slot, type, size);
    toHost(lh, slot);
}

// A request buffer of n host records of `size` bytes.
uint8_t* recordsRequest(uint32_t n, uint32_t size)
{
    // The bound also keeps n * size within 32 bits for records of up to about 42,000 bytes. The
    // buffer is freed by whoever sends the request: sendRange or rhPOI_moveConnections.
    LOCALASSERT(n < RANGE_MAX);
    return static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + n * size));
}

void nameSwitch(uint8_t* hrb, uint32_t field, uint32_t switchNum)
{
    // `field` chooses whether the switch qualifies the object or the second object of the request;
    // in both cases it takes path slot 0.
    rhFamily_putPath(hrb, field, 0, HRB_SWITCH, nullptr, switchNum);
}

// Lists the objects of one kind that lie under path0 and, unless path1 is HRB_NOO, under path1
// too. The second step is identified by number or by name: rhPOI_allPort gives a switch number,
// rhPCI_all a configuration id with number 0. The result goes to `reply` for the next call of that
// kind.
uint32_t allUnder(rhFamilyReply* reply, uint32_t object, uint32_t path0, uint32_t number0, uint32_t path1,
                  uint32_t number1, const char* name1, const char* text, uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, object, 0, text);
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, path0, nullptr, number0);
    if (path1 != HRB_NOO)
        rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, path1, name1, number1);
    return rhFamily_allQualified(reply, request, count);
}

// The next record of the walker's type after its current one.
void stepWalker(Walker& walker, const char* type)
{
    const uint8_t* record = walker.current;
    // Cleared first, so that a search that runs out leaves null and not the record already handed
    // out.
    walker.current = nullptr;
    // `left` counts the current record, hence the 1. In SWI, CUI, DVI, CUI the "CUI " walker
    // starts with left 3, passes the DVI at 2 and stops on the second CUI at 1.
    while (walker.left > 1) {
        record = nextRecordOf(g_update.buffer, g_update.end, record);
        --walker.left;
        if (rhHOMRecTypeIs(record, type)) {
            walker.current = record;
            break;
        }
    }
}

const uint8_t* walkerNext(Walker& walker, const char* type)
{
    // The walkers hold plain pointers into the held reply, so it must still be the very buffer
    // they were set up on.
    LOCALASSERT(g_update.buffer != nullptr && rhFamily_impliedBuffer() == g_update.buffer);
    // One call more than the count reported by rhSWI_update ends here.
    LOCALASSERT(walker.index < walker.count && walker.current != nullptr);
    const uint8_t* record = walker.current;
    // Moving on before the caller has translated `record` is fine, as the step changes the walker
    // and not the buffer.
    stepWalker(walker, type);
    // A null `current` is right only after the last record; before that, a counted record would
    // have gone missing.
    if (++walker.index < walker.count)
        LOCALASSERT(walker.current != nullptr);
    return record;
}

// The implied-change reply of a builder that keeps its whole reply: the
// "IDI " records among the n counted.
uint32_t holdAll(uint8_t* buffer, uint32_t end, uint32_t n)
{
    Tally implied{"IDI "};
    eachRecord(buffer, end, n, [&](const uint8_t* r, uint32_t left) { implied.see(r, left); });
    // The whole buffer passes to the held reply, so callers must not free it afterwards. Records
    // of other types stay readable in it, which the walkers of rhSWI_update rely on.
    rhFamily_holdImplied(buffer, end, implied.count);
    return implied.count;
}

// A change of a switch that the host answers without its own switch
// record first, or with more than one of a kind: traced, nothing of it kept.
uint32_t badChangeReply(uint8_t* buffer, const char* function, uint32_t n)
{
    obuTrace(TRACE_SWITCHES, __FILE__, __LINE__, "%s: a reply of %lu records not shaped as a switch change", function,
             static_cast<unsigned long>(n));
    // Callers come here before holdAll, so the buffer is still theirs to give up and no held reply
    // is left behind.
    op_freeMem(buffer);
    return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
}

uint32_t withImplied(uint32_t rc, uint32_t count)
{
    // The bit is added to the code and does not replace it, so other status bits in rc reach the
    // caller.
    return count > 0 ? rc | RH_STATUS_IMPLIED : rc;
}

uint32_t portPair(uint32_t function, uint32_t switchA, uint32_t portA, uint32_t switchB, uint32_t portB,
                  const char* text)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_PORT, portA, text);
    // Port A is the object and port B the second object, each qualified by its own switch, so the
    // two ports may lie on different switches.
    nameSwitch(hrb, HRB_OBJ_PATH, switchA);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PORT);
    le_put32(hrb + HRB_SOBJ_NR, portB);
    nameSwitch(hrb, HRB_SOBJ_PATH, switchB);
    // No record goes out and none is taken back; the result is the return code alone.
    return rhFamily_single(request, 0, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
}

// The HRB of a switch-configuration request: the configuration by its id
// under its switch.
uint8_t* configRequest(uint8_t* request, uint32_t function, uint32_t switchNum, const char* configId, const char* text)
{
    // The object number stays 0, because a configuration is identified by its name.
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_SWITCHCON, 0, text);
    rhFamily_putName(hrb, HRB_OBJ_NAME, configId);
    nameSwitch(hrb, HRB_OBJ_PATH, switchNum);
    return hrb;
}

// The HRB of a port-configuration request: the port under its switch and
// configuration.
uint8_t* portConfigRequest(uint8_t* request, uint32_t function, uint32_t switchNum, const char* configId,
                           uint32_t portNum, const char* text)
{
    LOCALASSERT(configId != nullptr);
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_PORTCON, portNum, text);
    // The switch takes path slot 0 and the configuration slot 1, the same order that rhPCI_all
    // uses for its list.
    nameSwitch(hrb, HRB_OBJ_PATH, switchNum);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_SWITCHCON, configId, 0);
    return hrb;
}

} // namespace

uint32_t rhSWI_all(uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    le_put32(rhFamily_initRequest(request, HRB_GET, HRB_SWITCH, 0, "HRB_GET(all SWIs)") + HRB_SCOPE, 4);
    return rhFamily_all(&g_switches, SWITCH_FAMILY, request, 0, count, nullptr);
}

uint32_t rhSWI_allSwitch(uint32_t switchNum, uint32_t* count)
{
    // The switch is named in the path and not as the object number, and the answer is a list in
    // g_switches even if it holds one switch.
    return allUnder(&g_switches, HRB_SWITCH, HRB_SWITCH, switchNum, HRB_NOO, 0, nullptr, "HRB_GET_all_SWIs(SWI)",
                    count);
}

int32_t rhSWI_next(LHSWI* out)
{
    return rhFamily_next(&g_switches, SWITCH_FAMILY, toSWI, out) ? 0 : RH_RC_BAD_HOST_DATA;
}

uint32_t rhSWI_getFromHost(uint32_t switchNum, LHSWI* out)
{
    LOCALASSERT(out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    // Asks for this one object, where the list calls set a wider scope.
    rhFamily_scopeOne(rhFamily_initRequest(request, HRB_GET, HRB_SWITCH, switchNum, "HRB_GET(SWITCHID)"));
    return rhFamily_single(request, 0, RHSingle{"SWI ", RH_SWI_SIZE, "SWI", 0, true}, toSWI, out);
}

// `sw` is both input and output: it is overwritten with the switch as the host made it. `cu` and
// `dev` are written only if the reply has a record for them.
uint32_t rhSWI_add(LHSWI* sw, uint32_t* implied, LHCUI* cu, LHDVI* dev)
{
    LOCALASSERT(sw != nullptr && implied != nullptr && cu != nullptr && dev != nullptr);
    // Control unit and device go together: either both flags are 'Y' or both are 'N'.
    const bool internal = sw->alField64[SWI_CU_FLAG] == 'Y';
    if (internal)
        LOCALASSERT(sw->alField64[SWI_DEV_FLAG] == 'Y');
    else
        LOCALASSERT(sw->alField64[SWI_CU_FLAG] == 'N' && sw->alField64[SWI_DEV_FLAG] == 'N');
    // The wanted numbers are saved now, because the answer is translated over `sw` before they are
    // compared.
    const int32_t wantedCu = sw->alField64[SWI_CU_NUMBER];
    // Only the upper 16 bits count as the device number: 0x12340001 gives 0x1234, and another
    // lower half would still match.
    const uint32_t wantedDev = static_cast<uint32_t>(sw->alField64[SWI_DEV_NUMBER]) >> 16;
    LOCALASSERT(!rhFamily_impliedHeld());
    *implied = 0;
    uint8_t request[IOBUF_OVERHEAD + RH_SWI_SIZE];
    rhFamily_initRequest(request, HRB_ADD, HRB_SWITCH, static_cast<uint32_t>(sw->ulSwitchNum), "HRB_ADD(SWITCH)");
    putRecord(request, 0, "SWI ", RH_SWI_SIZE, sw, lh2rh_SWI);
    // While a group action is open the request is only queued. *implied stays 0, and the caller's
    // records keep what they held.
    if (rhGroupActionIsOpen())
        return rhGroupActionQueue(request, RH_SWI_SIZE);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, RH_SWI_SIZE, &buffer, 1, &capacity);
    if (sendFailed(rc) || buffer == nullptr)
        return rc;
    const uint32_t n = replyDataNr(buffer);
    const uint32_t end = rhFamily_replyEnd(buffer, capacity);
    Tally switches{"SWI "}, cus{"CUI "}, devs{"DVI "};
    // One pass tallies the three types, so the switch record may stand anywhere in the reply,
    // whereas rhSWI_update wants it first.
    eachRecord(buffer, end, n, [&](const uint8_t* r, uint32_t left) {
        switches.see(r, left);
        cus.see(r, left);
        devs.see(r, left);
    });
    if (switches.count != 1 || cus.count > 1 || devs.count > 1)
        return badChangeReply(buffer, "HRB_ADD(SWITCH)", n);
    rh2lh_SWI(switches.first, sw);
    if (cus.first != nullptr)
        rh2lh_CUI(cus.first, cu);
    if (devs.first != nullptr)
        rh2lh_DVI(devs.first, dev);
    // Holding starts after the shape check, because badChangeReply frees the buffer itself.
    const uint32_t count = holdAll(buffer, end, n);
    *implied = count;
    if (internal) {
        // The numbers are compared in both places where the host reports them, in the control unit
        // and device records and in the switch record. On a mismatch the switch exists all the
        // same, and sw, cu and dev describe what the host made.
        const bool asked = cus.first != nullptr && devs.first != nullptr && cu->ulCuNumber == wantedCu &&
                           sw->alField64[SWI_CU_NUMBER] == wantedCu &&
                           static_cast<uint32_t>(dev->ulDevId) >> 16 == wantedDev &&
                           static_cast<uint32_t>(sw->alField64[SWI_DEV_NUMBER]) >> 16 == wantedDev;
        // The reply stays held for rhSWI_release.
        if (!asked)
            return RH_RC_INTERNAL_CU;
    }
    // With no implied change there is nothing to fetch, so the reply is released at once and the
    // caller need not do it. The mismatch return above skips this step.
    if (count == 0)
        rhIDI_release();
    return withImplied(rc, count);
}

// After a success with a reply the caller has to call rhSWI_release, even if all counts are 0; the
// next switch add, update or delete asserts that nothing is held.
uint32_t rhSWI_update(LHSWI* sw, uint32_t* implied, uint32_t* cuCount, uint32_t* devCount, int32_t propagate)
{
    LOCALASSERT(sw != nullptr && implied != nullptr && cuCount != nullptr && devCount != nullptr);
    LOCALASSERT(!rhFamily_impliedHeld());
    *implied = *cuCount = *devCount = 0;
    // Checked before anything is built or sent, so a refusal leaves the switch and the caller's
    // record unchanged.
    if (!propagate && !rhomSupports(6))
        return static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    uint8_t request[IOBUF_OVERHEAD + RH_SWI_SIZE];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_UPDATE, HRB_SWITCH, static_cast<uint32_t>(sw->ulSwitchNum),
                                        propagate ? "rhSWI_update" : "rhSWI_update, no propagate");
    if (!propagate)
        rhFamily_putQualifier(hrb, 0, QUAL_NO_PROPAGATE);
    putRecord(request, 0, "SWI ", RH_SWI_SIZE, sw, lh2rh_SWI);
    // A queued update has no reply yet: the counts stay 0 and there is nothing to walk.
    if (rhGroupActionIsOpen())
        return rhGroupActionQueue(request, RH_SWI_SIZE);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, RH_SWI_SIZE, &buffer, 1, &capacity);
    if (sendFailed(rc) || buffer == nullptr)
        return rc;
    const uint32_t n = replyDataNr(buffer);
    const uint32_t end = rhFamily_replyEnd(buffer, capacity);
    // The first record has to be the switch itself, since it is translated straight from that
    // offset below.
    if (n == 0 || !rhFamily_holdsRecordAt(buffer, end, IOBUF_RECORDS_OFFSET, "SWI "))
        return badChangeReply(buffer, "HRB_UPDATE(SWITCH)", n);
    rh2lh_SWI(buffer + IOBUF_RECORDS_OFFSET, sw);
    // The internal control unit and device the host changed along with
    // the switch come in the same reply.
    Tally cus{"CUI "}, devs{"DVI "};
    eachRecord(buffer, end, n, [&](const uint8_t* r, uint32_t left) {
        cus.see(r, left);
        devs.see(r, left);
    });
    const uint32_t count = holdAll(buffer, end, n);
    // Each walker starts on the first record of its type. With none of a type, count is 0 and
    // current null, so a next call for it asserts.
    g_update = SwitchUpdate{buffer, end, Walker{cus.count, 0, cus.first, cus.firstLeft},
                            Walker{devs.count, 0, devs.first, devs.firstLeft}};
    *implied = count;
    *cuCount = cus.count;
    *devCount = devs.count;
    return withImplied(rc, count);
}

// May be called as many times as *cuCount says. This walk and that of rhSWI_nextDVI keep separate
// positions, so the calls can be mixed in any order.
int32_t rhSWI_nextCUI(LHCUI* out)
{
    LOCALASSERT(out != nullptr);
    rh2lh_CUI(walkerNext(g_update.cus, "CUI "), out);
    return 0;
}

int32_t rhSWI_nextDVI(LHDVI* out)
{
    LOCALASSERT(out != nullptr);
    rh2lh_DVI(walkerNext(g_update.devs, "DVI "), out);
    return 0;
}

// No switch record is expected back; the reply is searched only for "IDI " records, and a reply
// without any is accepted.
uint32_t rhSWI_del(uint32_t switchNum, uint32_t* implied)
{
    LOCALASSERT(implied != nullptr && !rhFamily_impliedHeld());
    *implied = 0;
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_initRequest(request, HRB_DELETE, HRB_SWITCH, switchNum, "HRB_DELETE(SWITCHID)");
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, 0, &buffer, 1, &capacity);
    if (sendFailed(rc) || buffer == nullptr)
        return rc;
    // Held even without an implied change, until it is released.
    *implied = holdAll(buffer, rhFamily_replyEnd(buffer, capacity), replyDataNr(buffer));
    return withImplied(rc, *implied);
}

uint32_t rhSWI_copy(uint32_t targetSwitch, const LHSWI* source, const uint8_t* smi)
{
    LOCALASSERT(source != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    // The source is the object and the target the second object; swapping the two numbers would
    // turn the copy round.
    uint8_t* hrb = rhFamily_initRequest(request, HRB_COPY, HRB_SWITCH, static_cast<uint32_t>(source->ulSwitchNum),
                                        "HRB_COPY(switch)");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_SWITCH);
    le_put32(hrb + HRB_SOBJ_NR, targetSwitch);
    return rhFamily_copy(request, "SWI ", RH_SWI_SIZE, source, fromSWI, smi);
}

// Gives up the switch list as well as the held reply, so a list still being read with rhSWI_next
// ends here too.
int32_t rhSWI_release()
{
    rhFamily_release(&g_switches);
    // The walkers are cleared with the reply they point into, so a later next call meets the null
    // buffer assertion and not a stale pointer.
    g_update = SwitchUpdate{};
    return rhIDI_release();
}

uint32_t rhPOI_allFromHost(uint32_t switchNum, uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_PORT, 0, "HRB_GET_all_POIs(Switch)");
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putQualifier(hrb, 0, QUAL_PORT_LINKS);
    nameSwitch(hrb, HRB_OBJ_PATH, switchNum);
    // Fills g_ports, which can be read with rhPOI_nextFromHost or, with the links of each port,
    // with rhPOI_nextPOI and rhPOI_nextCII.
    return rhFamily_all(&g_ports, PORT_FAMILY, request, 0, count, nullptr);
}

uint32_t rhPOI_allCU(uint32_t cuNumber, uint32_t* count)
{
    return allUnder(&g_ports, HRB_PORT, HRB_PCU, cuNumber, HRB_NOO, 0, nullptr, "HRB_GET_all_POIs(CU)", count);
}

uint32_t rhPOI_allPort(uint32_t switchNum, uint32_t portNum, uint32_t* count)
{
    // The port comes first in the path and its switch second, since a port number identifies a
    // port only together with its switch.
    return allUnder(&g_ports, HRB_PORT, HRB_PORT, portNum, HRB_SWITCH, switchNum, nullptr, "HRB_GET_all_POIs(Port)",
                    count);
}

int32_t rhPOI_nextFromHost(LHPOI* out)
{
    return rhFamily_next(&g_ports, PORT_FAMILY, toPOI, out) ? 0 : RH_RC_BAD_HOST_DATA;
}

// Moves to the next port and tells how many link records belong to it; rhPOI_nextCII then fetches
// them one at a time.
int32_t rhPOI_nextPOI(LHPOI* out, uint32_t* linkCount)
{
    LOCALASSERT(linkCount != nullptr);
    uint32_t counts[RH_FAMILY_GROUPS];
    rhFamily_nextWithGroups(&g_ports, PORT_FAMILY, toPOI, out, counts);
    *linkCount = counts[GROUP_LINKS];
    return 0;
}

int32_t rhPOI_nextCII(void** out)
{
    // *out must be null on entry, so that a record from an earlier call is not overwritten and
    // lost.
    LOCALASSERT(out != nullptr && *out == nullptr);
    *out = rhFamily_expandList(rhFamily_nextGroupRecord(&g_ports, PORT_FAMILY, GROUP_LINKS));
    return 0;
}

int32_t rhPOI_releaseFromHost()
{
    rhFamily_release(&g_ports);
    return 0;
}

uint32_t rhPOI_getFromHost(uint32_t switchNum, uint32_t portNum, LHPOI* out)
{
    LOCALASSERT(out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_PORT, portNum, "HRB_GET(PORTID)");
    nameSwitch(hrb, HRB_OBJ_PATH, switchNum);
    rhFamily_scopeOne(hrb);
    return rhFamily_single(request, 0, RHSingle{"POI ", RH_POI_SIZE, "POI", 0, true}, toPOI, out);
}

// `port` names the object through its port and switch numbers, supplies the new values and
// receives the host's answer.
uint32_t rhPOI_update(LHPOI* port, uint32_t* implied)
{
    LOCALASSERT(port != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_POI_SIZE];
    uint8_t* hrb =
        rhFamily_initRequest(request, HRB_UPDATE, HRB_PORT, static_cast<uint32_t>(port->ulPortNum), "HRB_UPDATE(PORT)");
    nameSwitch(hrb, HRB_OBJ_PATH, static_cast<uint32_t>(port->ulSwitchNum));
    putRecord(request, 0, "POI ", RH_POI_SIZE, port, lh2rh_POI);
    return rhFamily_updateImplied(request, RH_POI_SIZE, "POI ", toPOI, port, implied);
}

namespace {

// n port records in array order behind an HRB naming the first port.
uint8_t* portsRequest(uint32_t function, uint32_t n, const LHPOI* ports, const char* text)
{
    uint8_t* request = recordsRequest(n, RH_POI_SIZE);
    // The HRB can name one port only, so it takes the first; n must therefore be at least 1, which
    // both callers ensure.
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_PORT, static_cast<uint32_t>(ports[0].ulPortNum), text);
    nameSwitch(hrb, HRB_OBJ_PATH, static_cast<uint32_t>(ports[0].ulSwitchNum));
    for (uint32_t i = 0; i < n; ++i)
        putRecord(request, i * RH_POI_SIZE, "POI ", RH_POI_SIZE, &ports[i], lh2rh_POI);
    return request;
}

// The reply's first n records of `type` in order into lh[0 .. n-1]; false
// (traced, lh untouched) for a reply of fewer: the host's bad data.
bool takeBack(uint8_t* buffer, uint32_t capacity, const char* type, uint32_t n, uint8_t* lh, uint32_t lhSize,
              RHToLH fill)
{
    // The reply is read twice, first to count and then to translate, so that a short one is
    // noticed before the caller's array is touched.
    const uint32_t end = rhFamily_replyEnd(buffer, capacity);
    Tally sent{type};
    eachRecord(buffer, end, replyDataNr(buffer), [&](const uint8_t* r, uint32_t left) { sent.see(r, left); });
    // More records than were sent are accepted; the surplus is ignored below.
    if (sent.count < n) {
        obuTrace(TRACE_SWITCHES, __FILE__, __LINE__, "a range of %lu \"%s\" records answered by %lu",
                 static_cast<unsigned long>(n), type, static_cast<unsigned long>(sent.count));
        return false;
    }
    uint32_t taken = 0;
    // The target slot follows the matches and not the position in the reply: for SWI, POI, POI the
    // two ports go to slots 0 and 1. `taken < n` keeps a longer reply from running past the array.
    eachRecord(buffer, end, replyDataNr(buffer), [&](const uint8_t* r, uint32_t) {
        if (rhHOMRecTypeIs(r, type) && taken < n)
            fill(r, lh + static_cast<size_t>(taken++) * lhSize);
    });
    return true;
}

// A range request answered with the records sent, in the same order.
uint32_t sendRange(uint8_t* request, uint32_t parameters, const char* type, uint32_t n, uint8_t* lh, uint32_t lhSize,
                   RHToLH fill)
{
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, parameters, &buffer, 1, &capacity);
    // The request is no longer needed once the call is back, and freeing it here covers every
    // return below.
    op_freeMem(request);
    if (sendFailed(rc) || buffer == nullptr)
        return rc;
    const bool taken = takeBack(buffer, capacity, type, n, lh, lhSize, fill);
    op_freeMem(buffer);
    return taken ? rc : static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
}

} // namespace

uint32_t rhPOI_updateRange(uint32_t n, LHPOI* ports)
{
    // An empty range succeeds without a call to the host, and `ports` may then be null.
    if (n == 0)
        return 0;
    LOCALASSERT(ports != nullptr);
    uint8_t* request = portsRequest(HRB_UPDATE, n, ports, "HRB_UPDATE(PORT) RANGE");
    return sendRange(request, n * RH_POI_SIZE, "POI ", n, reinterpret_cast<uint8_t*>(ports), sizeof(LHPOI), toPOI);
}

uint32_t rhPOI_connect(uint32_t switchA, uint32_t portA, uint32_t switchB, uint32_t portB)
{
    return portPair(HRB_CONNECT, switchA, portA, switchB, portB, "HRB_CONNECT(PORT-PORT)");
}

uint32_t rhPOI_disconnect(uint32_t switchA, uint32_t portA, uint32_t switchB, uint32_t portB)
{
    return portPair(HRB_DISCONNECT, switchA, portA, switchB, portB, "HRB_DISCONNECT(PORT)");
}

uint32_t rhPOI_moveConnections(rhCtxt** ctxt, uint32_t n, const LHPOI* ports)
{
    LOCALASSERT(ctxt != nullptr);
    // Stays null when nothing is sent. The context is still made from it, so *ctxt is set on every
    // path, including an unsupported request or n = 0.
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    uint32_t rc = 0;
    if (!rhomSupports(11)) {
        rc = static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    } else if (n > 0) {
        // Each source port is followed by its target.
        LOCALASSERT(ports != nullptr && n % 2 == 0);
        uint8_t* request = portsRequest(HRB_SET, n, ports, "HRB_SET(PORT) MOVE PORT CONNECTIONS");
        uint8_t* hrb = request + IOBUF_HRB_OFFSET;
        le_put32(hrb + HRB_SOBJ_CODE, HRB_PORT);
        // The target of the first pair, which exists because n is even and above 0. Later pairs
        // are carried by the records alone: with n = 4, ports[2] is a source and ports[3] its
        // target.
        le_put32(hrb + HRB_SOBJ_NR, static_cast<uint32_t>(ports[1].ulPortNum));
        nameSwitch(hrb, HRB_SOBJ_PATH, static_cast<uint32_t>(ports[1].ulSwitchNum));
        rc = rhCallHOMWithOutput(request, n * RH_POI_SIZE, &reply, 1, &capacity);
        op_freeMem(request);
    }
    *ctxt = rhFamily_context(reply, capacity);
    rhCtxt_seekToFirst(*ctxt);
    // A failure of the host call is returned together with a context, so the caller has one to
    // deal with in that case too.
    return rc;
}

uint32_t rhSCI_all(uint32_t switchNum, uint32_t* count)
{
    return allUnder(&g_configs, HRB_SWITCHCON, HRB_SWITCH, switchNum, HRB_NOO, 0, nullptr, "HRB_GET(all SCIs)", count);
}

int32_t rhSCI_next(LHSCI* out)
{
    LOCALASSERT(out != nullptr);
    // Null stands for a record that could not be taken, and `out` is then left as it was.
    const uint8_t* record = rhFamily_nextFixed(&g_configs, "SCI ");
    if (record == nullptr)
        return RH_RC_BAD_HOST_DATA;
    rh2lh_SCI(record, out);
    return 0;
}

int32_t rhSCI_release()
{
    rhFamily_release(&g_configs);
    return 0;
}

uint32_t rhSCI_getFromHost(uint32_t switchNum, const char* configId, LHSCI* out)
{
    LOCALASSERT(out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(configRequest(request, HRB_GET, switchNum, configId, "HRB_GET(SWITCHCONID)"));
    return rhFamily_single(request, 0, RHSingle{"SCI ", RH_SCI_SIZE, "SCI", 0, true}, toSCI, out);
}

uint32_t rhSCI_add(LHSCI* config, uint32_t* implied)
{
    LOCALASSERT(config != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_SCI_SIZE];
    // Switch number and id come from the record itself, so the object named in the HRB and the
    // record sent agree.
    configRequest(request, HRB_ADD, static_cast<uint32_t>(config->ulSwitchNum), config->szId, "HRB_ADD(SWITCHCON)");
    putRecord(request, 0, "SCI ", RH_SCI_SIZE, config, lh2rh_SCI);
    return rhFamily_updateImplied(request, RH_SCI_SIZE, "SCI ", toSCI, config, implied);
}

uint32_t rhSCI_update(LHSCI* config)
{
    LOCALASSERT(config != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_SCI_SIZE];
    configRequest(request, HRB_UPDATE, static_cast<uint32_t>(config->ulSwitchNum), config->szId,
                  "HRB_UPDATE(SWITCHCON)");
    putRecord(request, 0, "SCI ", RH_SCI_SIZE, config, lh2rh_SCI);
    // The answer is written over `config`; unlike rhSCI_add, this call reports no implied changes.
    return rhFamily_single(request, RH_SCI_SIZE, RHSingle{"SCI ", RH_SCI_SIZE, "SCI", 1, true}, toSCI, config);
}

uint32_t rhSCI_repeat(const char* newId, LHSCI* source)
{
    LOCALASSERT(source != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_SCI_SIZE];
    const auto switchNum = static_cast<uint32_t>(source->ulSwitchNum);
    // The new id names the object and the source's id the second object, both under the same
    // switch.
    uint8_t* hrb = configRequest(request, HRB_REPEAT, switchNum, newId, "HRB_REPEAT(SWITCHCON)");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_SWITCHCON);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, source->szId);
    nameSwitch(hrb, HRB_SOBJ_PATH, switchNum);
    // The record still carries the source's own id; newId goes to the host in the HRB alone. The
    // answer is then written over `source`.
    putRecord(request, 0, "SCI ", RH_SCI_SIZE, source, lh2rh_SCI);
    return rhFamily_single(request, RH_SCI_SIZE, RHSingle{"SCI ", RH_SCI_SIZE, "SCI", 1, true}, toSCI, source);
}

uint32_t rhSCI_del(uint32_t switchNum, const char* configId)
{
    uint8_t request[IOBUF_OVERHEAD];
    configRequest(request, HRB_DELETE, switchNum, configId, "HRB_DELETE(SWITCHCONID)");
    return rhFamily_single(request, 0, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
}

uint32_t rhPCI_all(uint32_t switchNum, const char* configId, uint32_t* count)
{
    LOCALASSERT(configId != nullptr);
    // The switch is given by number and the configuration by id, hence the 0 for its number.
    return allUnder(&g_portConfigs, HRB_PORTCON, HRB_SWITCH, switchNum, HRB_SWITCHCON, 0, configId, "HRB_GET(all PCIs)",
                    count);
}

int32_t rhPCI_next(LHPCI* out)
{
    LOCALASSERT(out != nullptr);
    const uint8_t* record = rhFamily_nextFixed(&g_portConfigs, "PCI ");
    if (record == nullptr)
        return RH_RC_BAD_HOST_DATA;
    rh2lh_PCI(record, out);
    return 0;
}

int32_t rhPCI_release()
{
    rhFamily_release(&g_portConfigs);
    return 0;
}

uint32_t rhPCI_get(uint32_t switchNum, const char* configId, uint32_t portNum, LHPCI* out)
{
    LOCALASSERT(out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(portConfigRequest(request, HRB_GET, switchNum, configId, portNum, "HRB_GET(PORTCON)"));
    return rhFamily_single(request, 0, RHSingle{"PCI ", RH_PCI_SIZE, "PCI", 0, true}, toPCI, out);
}

uint32_t rhPCI_update(LHPCI* config)
{
    LOCALASSERT(config != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_PCI_SIZE];
    // lField4 is passed as the switch number and lField0 as the port number.
    portConfigRequest(request, HRB_UPDATE, static_cast<uint32_t>(config->lField4), config->szConfigId,
                      static_cast<uint32_t>(config->lField0), "HRB_UPDATE(PORTCON)");
    putRecord(request, 0, "PCI ", RH_PCI_SIZE, config, lh2rh_PCI);
    return rhFamily_single(request, RH_PCI_SIZE, RHSingle{"PCI ", RH_PCI_SIZE, "PCI", 1, true}, toPCI, config);
}

uint32_t rhPCI_updateRange(std::vector<LHPCI>& list)
{
    const auto n = static_cast<uint32_t>(list.size());
    if (n == 0)
        return 0;
    uint8_t* request = recordsRequest(n, RH_PCI_SIZE);
    // The HRB names the first entry's port and configuration; the others are identified by their
    // records alone. The reference is used only before the answers overwrite the list.
    const LHPCI& first = list[0];
    portConfigRequest(request, HRB_UPDATE, static_cast<uint32_t>(first.lField4), first.szConfigId,
                      static_cast<uint32_t>(first.lField0), "HRB_UPDATE(PORTCON) RANGE");
    for (uint32_t i = 0; i < n; ++i)
        putRecord(request, i * RH_PCI_SIZE, "PCI ", RH_PCI_SIZE, &list[i], lh2rh_PCI);
    // The vector's storage is contiguous, so the answers can be written in place, entry i over the
    // one sent as record i.
    return sendRange(request, n * RH_PCI_SIZE, "PCI ", n, reinterpret_cast<uint8_t*>(list.data()), sizeof(LHPCI),
                     toPCI);
}

// Splits a list that may be too long for one request: 250 entries with a chunk of 100 go out as
// 100, 100 and 50.
uint32_t rhPCI_updateInChunks(std::vector<LHPCI>& list, uint32_t chunk)
{
    LOCALASSERT(chunk > 0);
    uint32_t rc = 0;
    for (size_t from = 0; from < list.size(); from += chunk) {
        const size_t to = std::min(list.size(), from + chunk);
        // Each chunk is a copy, so the entries of a failed one stay as they were in `list`. Chunks
        // sent before it remain in force and hold the host's answers.
        std::vector<LHPCI> part(list.begin() + static_cast<std::ptrdiff_t>(from),
                                list.begin() + static_cast<std::ptrdiff_t>(to));
        rc = rhPCI_updateRange(part);
        if (sendFailed(rc))
            return rc;
        std::copy(part.begin(), part.end(), list.begin() + static_cast<std::ptrdiff_t>(from));
    }
    // The code of the last chunk, or 0 for an empty list.
    return rc;
}
