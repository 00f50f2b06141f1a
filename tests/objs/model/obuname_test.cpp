/*
 * Pins down the exact texts that describe records, host keys and cache lists, including what
 * appears when memory or a link cannot be used. Most tests build records from the pools, link them
 * by pointer and compare the whole name, so spaces and digit counts matter as well. A name often
 * draws on records further up the chain, and a bad link on the way replaces the key with a text
 * saying which link failed. The tests of type names, host keys and cache lists run without the
 * pools fixture, on codes and plain buffers.
 */
#include "objs/obuname.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "objs/records.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"
#include "unreadable.h"

namespace {

template <typename T> T* make(OBJTYPEID type)
{
    return reinterpret_cast<T*>(undo_saveNew(type));
}

// The text is turned into a string before the local buffer goes out of scope, so callers may keep
// the result.
std::string nameOf(const void* rec)
{
    char out[OBU_NAME_MAX];
    return obuGetObjectName(out, rec);
}

// Pads to at least eight lowercase digits and has no 0x prefix, to match the address format in the
// bad object texts. A null pointer gives 00000000, and a larger address simply takes more digits.
std::string hex(const void* p)
{
    char text[32];
    snprintf(text, sizeof text, "%08" PRIxPTR, reinterpret_cast<uintptr_t>(p));
    return text;
}

// Stores the pointers themselves, which is why the address of each pointer is passed on. An empty
// list still gives an array with a block, unlike a fresh VLA record, whose name reports it as not
// valid.
tagVLA* arrayOf(std::initializer_list<const void*> elements)
{
    auto* vla = make<tagVLA>(TYPE_VLA);
    vla->lpPsc = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
    for (const void* e : elements)
        psc_append(&vla->lpPsc, &e);
    return vla;
}

// A small host configuration: PROC1 with several channel subsystems and
// PROC2 with one, CHPIDs, a control unit, a device, a switch with a port
// and a director.
class Names : public kwbtest::PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        proc1 = processor("PROC1", true);
        proc2 = processor("PROC2", false);
        // Type 14 reads as FC, mode 4 as SPAN, and mask 0xC0 as the suffix [0/1].
        spanned = chpid(proc1, 0x1A, 1, 14, 4, 0xC0);
        cu = make<tagHCU>(TYPE_HCU);
        cu->ulCuNumber = 0x0100;
        strcpy(cu->szCuUnit, "6681");
        strcpy(cu->szCuModel, "3");
        cu->eCFFlag = 'Y';
        hswitch = make<tagHSWITCH>(TYPE_HSWITCH);
        hswitch->ulSwitchNum = 0x61;
        dir = make<tagDIR>(TYPE_DIR);
        // The director gets no number of its own; its name shows the number of this switch.
        dir->lpHSwitch = hswitch;
        soc = make<tagDIRSOC>(TYPE_DIRSOC);
        soc->lpDir = dir;
        soc->lPortNum = 0x0C;
    }

    static tagHPROC* processor(const char* id, bool severalCss)
    {
        auto* proc = make<tagHPROC>(TYPE_HPROC);
        strcpy(proc->szProcId, id);
        // Decides whether names below this processor carry the channel subsystem number: 1A in
        // subsystem 1 is PROC1.1.1A, but CHPID 5 of PROC2 is just PROC2.05.
        proc->eMultiCSS = severalCss ? 'Y' : 'N';
        return proc;
    }

    // Links the CHPID upwards only and enters it in no array of the processor, since its name
    // needs nothing but the upward link.
    static tagHCHPID* chpid(tagHPROC* proc, uint32_t id, uint32_t css, uint32_t type, uint32_t mode, uint8_t mask)
    {
        auto* c = make<tagHCHPID>(TYPE_HCHPID);
        c->lpChpidProc = proc;
        c->ulChpid = id;
        c->ulCssId = css;
        c->ulType = type;
        c->ulAccessMode = mode;
        c->bCssMask = mask;
        return c;
    }

    tagHPROC* proc1 = nullptr;
    tagHPROC* proc2 = nullptr;
    tagHCHPID* spanned = nullptr;
    tagHCU* cu = nullptr;
    tagHSWITCH* hswitch = nullptr;
    tagDIR* dir = nullptr;
    tagDIRSOC* soc = nullptr;
};

TEST_F(Names, EveryNamedTypeShowsItsKey)
{
    struct Case {
        const char* what;
        // A function and not a pointer, so that a record is built only when the loop reaches its
        // case.
        std::function<const void*()> record;
        const char* name;
    };
    const Case cases[] = {
        {"spanned CHPID", [&] { return spanned; }, "HCHPID:PROC1.1.1A FC SPAN [0/1]"},
        {"CHPID of a processor with one subsystem", [&] { return chpid(proc2, 5, 0, 3, 3, 0); },
         "HCHPID:PROC2.05 CNC SHR"},
        {"CHPID of unknown type and mode", [&] { return chpid(proc2, 5, 0, 99, 7, 0); },
         "HCHPID:PROC2.05 unknown chpid type 99 unknown chpid access mode 7"},
        {"coupling-facility control unit", [&] { return cu; }, "HCU:0100 u=6681 m=3  (CF)"},
        {"control unit without type",
         [] {
             auto* other = make<tagHCU>(TYPE_HCU);
             // Unit and model stay empty, so the u= and m= parts are left out, and the number is
             // padded to four digits.
             other->ulCuNumber = 0x2A0;
             return other;
         },
         "HCU:02A0"},
        {"control unit to CHPID link",
         [&] {
             auto* link = make<tagHCUCHPID>(TYPE_HCUCHPID);
             // Both ends appear with their full names in braces, so this text changes whenever the
             // control unit or CHPID format does.
             link->lpHCu = cu;
             link->lpHChpid = spanned;
             return link;
         },
         "HCUCHPID:{HCU:0100 u=6681 m=3  (CF)} <--> {HCHPID:PROC1.1.1A FC SPAN [0/1]}"},
        {"device",
         [] {
             auto* dev = make<tagHDEV>(TYPE_HDEV);
             // Device numbers print with all eight hex digits, and the expected name ends in a
             // space after the model.
             dev->ulDevId = 0x12340000;
             strcpy(dev->szDevUnit, "3390");
             strcpy(dev->szDevModel, "9");
             return dev;
         },
         "HDEV:12340000 u=3390 m=9 "},
        {"device-to-OS link",
         [] {
             auto* link = make<tagHDEVOS>(TYPE_HDEVOS);
             // Only the device number is taken from this end; unit and model do not show in the
             // link's name.
             link->lpHDev = make<tagHDEV>(TYPE_HDEV);
             link->lpHDev->ulDevId = 0x12340000;
             link->lpHOpsys = make<tagHOPSYS>(TYPE_HOPSYS);
             strcpy(link->lpHOpsys->szId, "MVS1");
             return link;
         },
         "HDEVOS:12340000-MVS1"},
        {"partition of a subsystem",
         [&] {
             auto* part = make<tagHPART>(TYPE_HPART);
             part->lpHProc = proc1;
             // The same subsystem number 2 is set in the next case, where PROC2 has a single
             // subsystem and the name omits it.
             part->ulCssId = 2;
             strcpy(part->szName, "LP01");
             return part;
         },
         "HPART:PROC1.2.LP01"},
        {"partition of a processor",
         [&] {
             auto* part = make<tagHPART>(TYPE_HPART);
             part->lpHProc = proc2;
             part->ulCssId = 2;
             strcpy(part->szName, "LP02");
             return part;
         },
         "HPART:PROC2.LP02"},
        {"switch", [&] { return hswitch; }, "HSWITCH:0061"},
        {"switch port",
         [&] {
             auto* port = make<tagHPORT>(TYPE_HPORT);
             port->lpHSwitch = hswitch;
             // Port numbers are padded to two hex digits, so 0xC gives 0C.
             port->ulPortNum = 0xC;
             return port;
         },
         "HPORT:0061.0C"},
        {"director", [&] { return dir; }, "DIR:0061"},
        {"cabinet",
         [&] {
             auto* cabinet = make<tagCABINET>(TYPE_CABINET);
             strcpy(cabinet->szId, "CAB01");
             return cabinet;
         },
         "CABINET:CAB01"},
        {"director socket", [&] { return soc; }, "DIRSOC:0061.0C"},
        {"director port",
         [&] {
             auto* port = make<tagDIRPORT>(TYPE_DIRPORT);
             // The port holds neither number itself: 0C comes from the socket, and 0061 through
             // socket, director and switch.
             port->lpDirSoc = soc;
             return port;
         },
         "DIRPORT:0061.0C"},
        {"director link",
         [&] {
             auto* link = make<tagDIRLINK>(TYPE_DIRLINK);
             link->lpDirSoc = soc;
             return link;
         },
         "DIRLINK:0061.0C"},
        {"patchport",
         [] {
             auto* con = make<tagCONNECTOR>(TYPE_CONNECTOR);
             // The kind selects the text in parentheses; 1 gives patchport and 6538 gives
             // par->ser.
             con->wKind = 1;
             strcpy(con->szName, "P1");
             return con;
         },
         "CONNECTOR: (patchport) P1"},
        {"converter",
         [] {
             auto* con = make<tagCONNECTOR>(TYPE_CONNECTOR);
             con->wKind = 6538;
             strcpy(con->szName, "C2");
             return con;
         },
         "CONNECTOR: (par->ser) C2"},
        {"control-unit interface",
         [] {
             auto* cuInt = make<tagCUINT>(TYPE_CUINT);
             // The name is collected by walking from interface to adapter to segment to
             // controller. The adapter adds no part of its own, so four records give three parts,
             // CTL1.S0.A.
             cuInt->lpCuIntCA = make<tagCA>(TYPE_CA);
             cuInt->lpCuIntCA->lpCASegment = make<tagSEGMENT>(TYPE_SEGMENT);
             cuInt->lpCuIntCA->lpCASegment->lpController = make<tagCONTROLLER>(TYPE_CONTROLLER);
             strcpy(cuInt->lpCuIntCA->lpCASegment->lpController->szName, "CTL1");
             strcpy(cuInt->lpCuIntCA->lpCASegment->szName, "S0");
             strcpy(cuInt->szName, "A");
             return cuInt;
         },
         "CUINT:CTL1.S0.A"},
        {"path",
         [&] {
             auto* path = make<tagPATH>(TYPE_PATH);
             // The path borrows the CHPID's text but drops the list of spanned subsystems, so
             // [0/1] is absent here.
             path->vlaPathHChpids = arrayOf({spanned});
             return path;
         },
         "PATH:PROC1.1.1A FC SPAN"},
        {"path without CHPIDs",
         [] {
             auto* path = make<tagPATH>(TYPE_PATH);
             path->vlaPathHChpids = arrayOf({});
             // With no CHPID to name, the text falls back on these two numbers in decimal: 0x10
             // and 1 give (16.1).
             path->lNumber = 0x10;
             path->lCssId = 1;
             return path;
         },
         "PATH:?? - (16.1) lpPath->vlaPathHChpids is empty"},
        {"array",
         [&] {
             // A type is printed only where it differs from the element before: HCHPID appears
             // once for the two CHPIDs, then HCU. An array nested in another shows just its size,
             // not its elements.
             return arrayOf({spanned, chpid(proc1, 0x1B, 1, 14, 3, 0), cu});
         },
         "VLA: size=3: (HCHPID) (PROC1.1.1A FC SPAN [0/1]) (PROC1.1.1B FC SHR) (HCU) (0100 u=6681 m=3  (CF)) "},
        {"array inside an array", [&] { return arrayOf({arrayOf({cu})}); }, "VLA: size=1: (VLA) ( size=1: ) "},
        {"array of values",
         [] {
             auto* vla = make<tagVLA>(TYPE_VLA);
             // The block's element kind decides how elements are read. Here they are signed
             // numbers, not addresses of records, so -1 prints as a value and no type precedes it.
             vla->lpPsc = psc_new(&pscElemKinds[PSC_KIND_LONG], 4);
             for (int32_t v : {5, -1})
                 psc_append(&vla->lpPsc, &v);
             return vla;
         },
         "VLA: size=2: (5) (-1) "},
        {"a type without details", [] { return make<tagCABLE>(TYPE_CABLE); }, "CABLE:???"},
        {"channel subsystem", [] { return make<tagHCS>(TYPE_HCS); }, "HCS:???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(c.record()), c.name) << c.what;
}

// Before a link is followed, its target must be readable and of the expected type. The field names
// in the texts are part of the expected output and do not always match the struct, for example
// lpCA for lpCuIntCA.
TEST_F(Names, ABrokenLinkIsNamedInsteadOfFollowed)
{
    void* bad = kwbtest::unreadablePage();
    struct Case {
        const char* what;
        std::function<const void*()> record;
        const char* name;
    };
    const Case cases[] = {
        {"adapter of another type",
         [] {
             auto* cuInt = make<tagCUINT>(TYPE_CUINT);
             // The target is a readable record, so only the check of its type can reject it.
             cuInt->lpCuIntCA = reinterpret_cast<tagCA*>(make<tagSEGMENT>(TYPE_SEGMENT));
             return cuInt;
         },
         "CUINT:?? - lpCuInt->lpCA is not a valid CA"},
        {"segment missing",
         [] {
             auto* cuInt = make<tagCUINT>(TYPE_CUINT);
             // The adapter itself is valid, so the text names the next link, the segment that was
             // not set.
             cuInt->lpCuIntCA = make<tagCA>(TYPE_CA);
             return cuInt;
         },
         "CUINT:?? - lpCA->lpSegment is not a valid SEGMENT"},
        {"director without switch", [] { return make<tagDIR>(TYPE_DIR); },
         "DIR:?? - lpDir->lpHSwitch is not a valid HSWITCH"},
        {"CHPID whose processor cannot be read",
         [&] {
             auto* c = chpid(proc1, 1, 0, 14, 1, 0);
             // Here even reading the target's type would fault, so readability has to be tested
             // first.
             c->lpChpidProc = static_cast<tagHPROC*>(bad);
             return c;
         },
         "HCHPID:?? - lpHChpid->lpChpidProc is not a valid HPROC"},
        {"link to a control unit for a CHPID",
         [&] {
             auto* link = make<tagHCUCHPID>(TYPE_HCUCHPID);
             link->lpHCu = cu;
             // One bad end is enough to replace the whole name; the valid control unit is not
             // shown either.
             link->lpHChpid = reinterpret_cast<tagHCHPID*>(cu);
             return link;
         },
         "HCUCHPID:?? - lpHCuChpid->lpHChpid is not a valid HCHPID"},
        {"array without block", [] { return make<tagVLA>(TYPE_VLA); }, "VLA:?? - not a valid VLA"},
        {"array whose block is a record",
         [] {
             auto* vla = make<tagVLA>(TYPE_VLA);
             // The block pointer is not null and points to readable memory, yet a cable record is
             // no array block.
             vla->lpPsc = reinterpret_cast<tagPSC*>(make<tagCABLE>(TYPE_CABLE));
             return vla;
         },
         "VLA:?? - not a valid VLA"},
        {"free slot",
         [] {
             tagHEADER* cable = undo_saveNew(TYPE_CABLE);
             // The slot stays readable after the delete, and its header now gives the type name
             // for a free slot.
             op_delete(cable);
             return cable;
         },
         "(not in use):???"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(c.record()), c.name) << c.what;

    // A bad element does not spoil the rest of the array: it gets a short text in its place. That
    // text has a 0x prefix and gives no reason, unlike the text for a bad address passed in
    // directly.
    EXPECT_EQ(nameOf(arrayOf({cu, bad})),
              "VLA: size=2: (HCU) (0100 u=6681 m=3  (CF)) (0x" + hex(bad) + ": bad object) ");
}

TEST_F(Names, AnUnreadableAddressGivesTheBadObjectTextAlone)
{
    void* bad = kwbtest::unreadablePage();
    // The header is checked before anything else, so with no type to be read the text starts with
    // the address.
    EXPECT_EQ(nameOf(bad), hex(bad) + ": bad object - can't access 16 bytes = sizeof(HEADER)");
    EXPECT_EQ(nameOf(nullptr), "00000000: bad object - can't access 16 bytes = sizeof(HEADER)");
    // A header at the end of readable memory, the rest of the record not.
    auto* tail = reinterpret_cast<tagHEADER*>(kwbtest::lastReadable(sizeof(tagHEADER)));
    // The type can be read, which is why the name starts with HCU, but the rest of the record
    // would lie on the page without access.
    tail->type = TYPE_HCU;
    EXPECT_EQ(nameOf(tail), "HCU:?? - not a valid HCU");
}

TEST_F(Names, LongNamesAreCutAtTheBuffer)
{
    // Repeating one control unit 200 times makes a text far longer than the buffer.
    std::vector<const void*> many(200, cu);
    auto* vla = arrayOf({});
    for (const void* e : many)
        psc_append(&vla->lpPsc, &e);
    std::string name = nameOf(vla);
    // The last byte of the buffer is kept for the terminator.
    EXPECT_EQ(name.size(), OBU_NAME_MAX - 1);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    // The second element already comes without its type.
    EXPECT_EQ(name.rfind("VLA: size=200: (HCU) (0100 u=6681 m=3  (CF)) (0100", 0), 0u);
}

TEST(ObuNames, TypeNames)
{
    EXPECT_STREQ(obuTypeName(TYPE_HCHPID), "HCHPID");
    EXPECT_STREQ(obuTypeName(TYPE_PSC____16), "PSC____16");
    EXPECT_STREQ(obuTypeName(TYPE_PCS), "PCS");
    EXPECT_STREQ(obuTypeName(TYPE_FREE), "(not in use)");
    // This code and 81 have no name and share one fixed text, whereas unknown CHPID types and
    // access modes include their number in the text.
    EXPECT_STREQ(obuTypeName(TYPE_NEWSLOT), "(unknown)");
    EXPECT_STREQ(obuTypeName(81), "(unknown)");
    EXPECT_STREQ(obuChpidTypeName(34), "OSM");
    EXPECT_STREQ(obuChpidTypeName(12), "unknown chpid type 12");
    EXPECT_STREQ(obuChpidAccessModeName(0), "unknown chpid access mode 0");
}

TEST(ObuNames, HostKeys)
{
    // The type sits in byte 0 and the processor id starts at byte 4. The numbers end at bytes 19
    // and 23, so setting those last bytes gives the values 0x1A and 1. Since the key starts out
    // zeroed, the five copied characters need no terminator of their own.
    uint8_t key[52] = {};
    key[0] = TYPE_HCHPID;
    memcpy(key + 4, "PROC1", 5);
    key[19] = 0x1A; // CHPID number, big-endian
    key[23] = 0x01; // channel subsystem
    char out[OBU_NAME_MAX];
    EXPECT_STREQ(obuGetKeyName(out, key), "HCHPID:PROC1.1.1A");
    memcpy(key + 4, "PROCESS9", 8); // a full 8-character id runs into the numbers
    EXPECT_STREQ(obuGetKeyName(out, key), "HCHPID:PROCESS9.1.1A");
    // The rest of the key is unchanged, so the type byte alone decides that no details are shown.
    key[0] = TYPE_HCU;
    EXPECT_STREQ(obuGetKeyName(out, key), "HCU:???");
}

TEST(ObuNames, CacheListRecords)
{
    LHCX2 list{};
    strcpy(list.szKey, "PROC1");
    // Shown after the key, so PROC1 and 2 give Q=PROC1.2.
    list.ulKeyNr = 2;
    list.ulCount = 3;
    // Name and number are both filled because the object code picks one: a partition list shows
    // LP01, a channel list shows 1A in hex.
    strcpy(list.aEntries[0].szName, "LP01");
    list.aEntries[0].ulNr = 0x1A;
    char out[OBU_NAME_MAX];
    struct Case {
        int32_t code;
        const char* name;
    };
    const Case cases[] = {
        {7, "LHCX2 PARTITION CNT=3 Q=PROC1.2 O[0]=LP01"},
        {8, "LHCX2 CHANNEL CNT=3 Q=PROC1.2 O[0]=1A"},
        {15, "LHCX2 DEVICE CNT=3"},
        {28, "LHCX2 CSS CNT=3"},
        {20, "LHCX2 oc=20 CNT=3"},
        {-1, "LHCX2 oc=4294967295 CNT=3"},
    };
    for (const Case& c : cases) {
        // Codes without a name are printed as unsigned numbers, so -1 appears as 4294967295.
        list.lObjCode = c.code;
        EXPECT_STREQ(obuGetLHCX2Name(out, &list), c.name) << c.code;
    }

    void* bad = kwbtest::unreadablePage();
    EXPECT_EQ(obuGetLHCX2Name(out, static_cast<LHCX2*>(bad)),
              hex(bad) + ": bad object - can't access 196 bytes = (fixed) sizeof(LHCX2)");
    // The fixed part readable, its ten entries not.
    auto* tail = reinterpret_cast<LHCX2*>(kwbtest::lastReadable(sizeof(LHCX2)));
    // The size is checked in two steps, because the count can be read only once the fixed part is
    // known to be readable. Ten entries raise the need from 196 to 292 bytes, and the extra 96
    // fall on the page without access.
    tail->ulCount = 10;
    EXPECT_EQ(obuGetLHCX2Name(out, tail),
              hex(tail) + ": bad object - can't access 292 bytes = (variable) sizeof(LHCX2)");
}

} // namespace
