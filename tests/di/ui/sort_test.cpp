/*
 * Runs the list sorts and the device range functions on small hand-made lists and compares the
 * resulting order pointer by pointer, so records with equal keys are told apart as well. Sorts
 * fills bare records field by field, while ObjectSorts links machines, processors, directors and
 * strings for sorts whose key is reached through other objects. In both, records are stored as
 * intptr_t in a list held by a TypeList, sorted in place and read back with records. ocl_add
 * returns the list to go on with, so its result is stored back through handle() after each
 * addition.
 */
#include "di/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "di/bind.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/diupgrade.h"
#include "di/hiterat.h"
#include "di/path.h"
#include "objs/oglobals.h"
#include "phys_model.h"
#include "support/assert_hook.h"
#include "type_list.h"

namespace {

using Sorts = kwbtest::PhysTest;

TEST_F(Sorts, HostDevicesByUnsignedIdentifierWithNullsLast)
{
    kwbtest::TypeList list;
    std::vector<tagHDEV*> devices;
    // As a signed number 0x80000000 would be negative and come first. Compared unsigned it follows
    // 7 and 0x1234, which gives devices[1], devices[2], devices[0].
    for (uint32_t id : {0x80000000u, 7u, 0x1234u}) {
        devices.push_back(hostDevice("1"));
        devices.back()->ulDevId = id;
    }
    *list.handle() = ocl_add(*list.handle(), 0);
    // The null entry is already in the list at this point, so the sort has to carry it from the
    // front past all three devices.
    for (tagHDEV* d : devices)
        *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(d));
    sort_HDevSetById(*list.handle());
    EXPECT_EQ(list.records<tagHDEV>(), (std::vector<tagHDEV*>{devices[1], devices[2], devices[0], nullptr}));
}

TEST_F(Sorts, HostDevicesOfEqualIdentifiersKeepTheirOrder)
{
    // Longer than a sorted run, few identifiers, nulls among them.
    std::mt19937 random(5);
    kwbtest::TypeList list;
    std::vector<tagHDEV*> in;
    for (int i = 0; i < 500; ++i) {
        tagHDEV* d = nullptr;
        // About one entry in ten stays null. The seed is fixed, so every run works on the same 500
        // entries.
        if (random() % 10 != 0) {
            d = hostDevice("1");
            // The identifiers are 0x80000000 to 0x80000002 or 0 to 4, at most eight values for
            // some 450 devices. Long runs of ties follow, and an unstable sort would show up in
            // the pointer comparison.
            d->ulDevId = random() % 2 == 0 ? 0x80000000u + random() % 3 : static_cast<uint32_t>(random() % 5);
        }
        in.push_back(d);
        *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(d));
    }
    sort_HDevSetById(*list.handle());
    // The expected order comes from a stable sort with the same rule. With b null the result is
    // true only for a non-null a, so two nulls count as equal and the comparison stays a strict
    // ordering.
    std::stable_sort(in.begin(), in.end(), [](const tagHDEV* a, const tagHDEV* b) {
        return b == nullptr ? a != nullptr : a != nullptr && a->ulDevId < b->ulDevId;
    });
    EXPECT_EQ(list.records<tagHDEV>(), in);
}

TEST_F(Sorts, SocketsByPortNumberWithoutNumberLastAndCablesNewestFirst)
{
    kwbtest::TypeList sockets;
    std::vector<tagDIRSOC*> made;
    // Port -1 stands for a socket without a number. A plain numeric sort would put it first, but
    // the expected order is 2, 9, -1.
    for (int32_t port : {-1, 9, 2}) {
        made.push_back(record<tagDIRSOC>(TYPE_DIRSOC));
        made.back()->lPortNum = port;
        *sockets.handle() = ocl_add(*sockets.handle(), reinterpret_cast<intptr_t>(made.back()));
    }
    sort_dirSocsByNumber(*sockets.handle());
    EXPECT_EQ(sockets.records<tagDIRSOC>(), (std::vector<tagDIRSOC*>{made[2], made[1], made[0]}));

    kwbtest::TypeList cables;
    std::vector<tagCABLE*> cableList;
    // The newest stamp comes first, so 5, 30, 12 must be read back as 30, 12, 5.
    for (int32_t stamp : {5, 30, 12}) {
        cableList.push_back(record<tagCABLE>(TYPE_CABLE));
        cableList.back()->lTimeStamp = stamp;
        *cables.handle() = ocl_add(*cables.handle(), reinterpret_cast<intptr_t>(cableList.back()));
    }
    sort_cableLIFOSet(*cables.handle());
    EXPECT_EQ(cables.records<tagCABLE>(), (std::vector<tagCABLE*>{cableList[1], cableList[2], cableList[0]}));
}

TEST_F(Sorts, UnitIndexUpgradeGivesPositionsInUnitOrder)
{
    auto* type = record<tagSTRINGTYPE>(TYPE_STRINGTYPE);
    // Units of 2, 0 and 3 devices fill positions 0 to 1 with unit 0 and positions 2 to 4 with unit
    // 2. The empty unit 1 takes no position, and the rest of the table is set to -1.
    type->lUnitCount = 3;
    type->aUnits[0].lDevices = 2;
    type->aUnits[1].lDevices = 0;
    type->aUnits[2].lDevices = 3;
    EXPECT_EQ(diUpgradeOneStringTypeUnitIndex(type), 3);
    EXPECT_EQ(std::vector<int32_t>(type->alDevUnit, type->alDevUnit + 6), (std::vector<int32_t>{0, 0, 2, 2, 2, -1}));
    EXPECT_EQ(type->alDevUnit[255], -1);
    EXPECT_EQ(type->lColumns, 1);
    // Counts beyond the tables stop at their ends.
    type->lUnitCount = 1000;
    // With 100 devices in each unit, position 255 falls to unit 255 / 100 = 2. The unit count of
    // 1000 is cut to the 32 entries of aUnits, which is also the value returned.
    for (STRTYPEUNIT& unit : type->aUnits)
        unit.lDevices = 100;
    EXPECT_EQ(diUpgradeOneStringTypeUnitIndex(type), 32);
    EXPECT_EQ(type->alDevUnit[255], 2);
}

} // namespace

namespace {

class ObjectSorts : public kwbtest::PhysModelTest {
protected:
    // Sorts a fresh list on each call, so one result never feeds the next. T must be named when
    // the braces are empty, because nothing can be deduced from them, and when records of
    // different types are passed through their headers.
    template <class T> static std::vector<T*> sorted(void (*sort)(OCL), std::initializer_list<T*> records)
    {
        kwbtest::TypeList list;
        for (T* r : records)
            *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(r));
        sort(*list.handle());
        return list.records<T>();
    }
    static tagCONNECTOR* withSerial(const char* serial)
    {
        tagCONNECTOR* c = connector_saveNew(CONNECTOR_PATCHPORT);
        std::strcpy(c->szSerial, serial);
        return c;
    }
    static tagPATH* numbered(int32_t number) { return path_saveNew(number, INTTYPE_SERIAL); }
    // Ranges of the devices: (first device number, count) pairs.
    static std::vector<std::pair<uint32_t, intptr_t>> ranges(std::vector<tagHDEV*> devices,
                                                             HDEVCRITERION criterion = nullptr)
    {
        kwbtest::TypeList set, firsts, counts;
        for (tagHDEV* d : devices)
            *set.handle() = ocl_add(*set.handle(), reinterpret_cast<intptr_t>(d));
        const int32_t n = HDevSet_rangeSet(*set.handle(), criterion, firsts.handle(), counts.handle());
        EXPECT_EQ(n, static_cast<int32_t>(firsts.values().size()));
        std::vector<std::pair<uint32_t, intptr_t>> result;
        // The device number is in the upper 16 bits of ulDevId, so 0x01020000 is reported as
        // 0x0102.
        for (int32_t i = 0; i < n; ++i)
            result.emplace_back(firsts.records<tagHDEV>()[static_cast<size_t>(i)]->ulDevId >> 16,
                                counts.values()[static_cast<size_t>(i)]);
        return result;
    }
};

using Ranges = std::vector<std::pair<uint32_t, intptr_t>>;

TEST_F(ObjectSorts, ShortListsStayAndTwoEntriesExchangeOnlyWhenOutOfOrder)
{
    EXPECT_TRUE(sorted<tagPATH>(sort_pathsByPhysicalNumber, {}).empty());
    tagPATH* a = numbered(5);
    tagPATH* b = numbered(3);
    tagPATH* c = numbered(3);
    EXPECT_EQ(sorted(sort_pathsByPhysicalNumber, {a}), (std::vector<tagPATH*>{a}));
    EXPECT_EQ(sorted(sort_pathsByPhysicalNumber, {a, b}), (std::vector<tagPATH*>{b, a}));
    EXPECT_EQ(sorted(sort_pathsByPhysicalNumber, {b, a}), (std::vector<tagPATH*>{b, a}));
    // Both paths have number 3. The pair stays as given, here c before b, because two entries are
    // exchanged only when the second is strictly smaller.
    EXPECT_EQ(sorted(sort_pathsByPhysicalNumber, {c, b}), (std::vector<tagPATH*>{c, b}));
    // A path number of -1 is compared as a plain number here and comes first, unlike the port
    // number -1 in sort_dirSocsByNumber, which comes last.
    EXPECT_EQ(sorted(sort_pathsByPhysicalNumber, {a, b, c, numbered(-1)}).front()->lNumber, -1);
}

TEST_F(ObjectSorts, SerialNumbersSortShorterFirst)
{
    tagCONNECTOR* s100 = withSerial("100");
    tagCONNECTOR* s1a0 = withSerial("1A0");
    tagCONNECTOR* s99 = withSerial("99");
    // Length decides before content: "99" precedes "100" although '9' is greater than '1'. At
    // equal length the characters decide, and digits come before letters, so "100" precedes "1A0".
    EXPECT_EQ(sorted(sort_objSetBySerial, {s100, s1a0, s99}), (std::vector<tagCONNECTOR*>{s99, s100, s1a0}));
    kwbtest::TypeList list;
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(cable_saveNew("C", 1, "")));
    *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(s99));
    // A cable has no place in the sort by serial number, and a list that mixes it with a connector
    // ends in an internal failure.
    EXPECT_INTERNAL_FAILURE(sort_objSetBySerial(*list.handle()));
}

TEST_F(ObjectSorts, SocketsWithoutPortComeAfterTheirDirectorsNumberedOnes)
{
    tagDIR* first = dir_saveNew();
    first->lpHSwitch = host.hswitch(0x10);
    tagDIR* second = dir_saveNew();
    second->lpHSwitch = host.hswitch(0x20);
    tagDIRSOC* a = dirSoc_create(-1, first);
    tagDIRSOC* b = dirSoc_create(0x05, second);
    tagDIRSOC* c = dirSoc_create(0x07, first);
    tagDIRSOC* d = dirSoc_create(0x01, first);
    // The director's switch number is the first key and the port the second. So b with port 5 on
    // switch 0x20 follows c with port 7 on switch 0x10, and a without a port is last within its
    // own director but still ahead of b.
    EXPECT_EQ(sorted(sort_dirSocsByNumber, {a, b, c, d}), (std::vector<tagDIRSOC*>{d, c, a, b}));
    EXPECT_EQ(sorted(sort_dirsByNumber, {second, first}), (std::vector<tagDIR*>{first, second}));
}

TEST_F(ObjectSorts, StringsSortByTheMachinesThatReachThem)
{
    std::vector<tagHPROC*> procs;
    // Seventeen machines are one more than the mask has bits for, so the last one cannot be
    // represented in it.
    for (int i = 0; i < 17; ++i) {
        procs.push_back(host.proc(("P" + std::to_string(i)).c_str()));
        machine(MACHINE_STYLE_CORVELL, {procs.back()});
    }
    // Makes a device reachable from the given processors and wraps it in a string of its own, so
    // the string's machines are exactly those of these processors.
    auto reachedFrom = [this](uint32_t devId, std::initializer_list<tagHPROC*> from) {
        tagHDEV* dev = host.dev(devId);
        for (tagHPROC* p : from)
            host.devProc(dev, p, 0);
        return string({dev});
    };
    tagHOS* second = reachedFrom(0x01000000, {procs[1]});
    tagHOS* firstOnly = reachedFrom(0x02000000, {procs[0]});
    tagHOS* both = reachedFrom(0x03000000, {procs[1], procs[0]});
    tagHOS* seventeenth = reachedFrom(0x04000000, {procs[16]});
    tagHOS* none = hos_saveNew(stringtp_saveNew());
    // The larger mask comes first: 0xC000, 0x8000, 0x4000, then the strings without a bit. The
    // string without devices was passed in ahead of seventeenth and still ends up behind it, so a
    // mask of 0 does not settle the order alone.
    EXPECT_EQ(sorted(sort_hosSetByMA, {none, seventeenth, second, firstOnly, both}),
              (std::vector<tagHOS*>{both, firstOnly, second, seventeenth, none}));
    // The first machine owns the highest bit, 0x8000, and the second 0x4000; a string reached from
    // both has 0xC000. The seventeenth machine sets no bit.
    EXPECT_EQ(firstOnly->ulMachineMask, 0x8000u);
    EXPECT_EQ(both->ulMachineMask, 0xC000u);
    EXPECT_EQ(seventeenth->ulMachineMask, 0u);
    EXPECT_EQ(sorted(sort_hosSet, {none, seventeenth, second}), (std::vector<tagHOS*>{second, seventeenth, none}));
}

TEST_F(ObjectSorts, ProcessorIdsSortInEbcdicOrder)
{
    tagHPROC* p1 = host.proc("P1");
    tagHPROC* pa = host.proc("PA");
    tagHPROC* b = host.proc("B");
    // In EBCDIC letters have lower codes than digits, 'A' being 0xC1 and '1' 0xF1. "PA" therefore
    // precedes "P1", the reverse of the ASCII order.
    EXPECT_EQ(sorted(sort_HCPSetByIdEBCDIC, {p1, pa, b}), (std::vector<tagHPROC*>{b, pa, p1}));
    tagHOPSYS* os1 = host.opsys("OS1");
    tagHOPSYS* osa = host.opsys("OSA");
    EXPECT_EQ(sorted(sort_HOpsysSetByIdEBCDIC, {os1, osa}), (std::vector<tagHOPSYS*>{osa, os1}));
}

TEST_F(ObjectSorts, ANumberlessPathIsSortedByItsChpid)
{
    tagHPROC* p = host.proc("P1");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {p});
    tagPATH* unnumbered = path_addToMachine(-1, 0, m);
    // The path has number -1, so the sort takes the CHPID bound to it, 0x08, as its key. That puts
    // it between 0x02 and 0x10.
    HChpid_bindToPath(host.chpid(p, 0x08, 0), unnumbered);
    ASSERT_TRUE(path_isNAPath(unnumbered));
    tagPATH* ten = numbered(0x10);
    tagPATH* two = numbered(0x02);
    EXPECT_EQ(sorted(sort_pathSetByID, {ten, unnumbered, two}), (std::vector<tagPATH*>{two, unnumbered, ten}));
    // A path with neither a number nor a CHPID has no key at all, and the sort ends in an internal
    // failure instead of choosing a place for it.
    EXPECT_INTERNAL_FAILURE(sorted(sort_pathSetByID, {ten, numbered(-1)}));
}

TEST_F(ObjectSorts, TypedSortsRefuseAnotherType)
{
    tagCABLE* cable = cable_saveNew("C", 1, "");
    tagDIR* dir = dir_saveNew();
    // In this list and the next the accepted type comes first, so the foreign record is found only
    // when the second entry is looked at too.
    EXPECT_INTERNAL_FAILURE(sorted<tagHEADER>(sort_cableSetByLabel, {&cable->hdr, &dir->hdr}));
    EXPECT_INTERNAL_FAILURE(sorted<tagHEADER>(sort_dirsByNumber, {&dir->hdr, &cable->hdr}));
    EXPECT_INTERNAL_FAILURE(sorted<tagHEADER>(sort_cmIntSet, {&dir->hdr, &cable->hdr}));
}

TEST_F(ObjectSorts, CableEndsSortByTheirCablesLabel)
{
    tagCUINT* a = cuInt_saveNew();
    tagCUINT* b = cuInt_saveNew();
    tagCUINT* bare = cuInt_saveNew();
    a->cm.lpCable = cable_saveNew("ZZ", 1, "");
    b->cm.lpCable = cable_saveNew("AA", 1, "");
    std::strcpy(a->cm.lpCable->szComment, "first");
    std::strcpy(b->cm.lpCable->szComment, "second");
    // A cable end without a cable comes first under both keys. The labels put AA before ZZ, the
    // comments "first" before "second", so the two sorts give a and b in opposite orders.
    EXPECT_EQ(sorted(sort_cmIntSet, {a, b, bare}), (std::vector<tagCUINT*>{bare, b, a}));
    EXPECT_EQ(sorted(sort_cmIntSetByComment, {b, a, bare}), (std::vector<tagCUINT*>{bare, a, b}));
}

TEST_F(ObjectSorts, ConsecutiveEqualDevicesFormOneRange)
{
    std::vector<tagHDEV*> devices;
    // The devices are added from 0x0103 down to 0x0100, so devices[1] is 0x0102. One range of four
    // shows that the order of the input does not matter.
    for (uint32_t n = 0x0103; n >= 0x0100; --n)
        devices.push_back(host.dev(n << 16));
    EXPECT_EQ(ranges(devices), (Ranges{{0x0100, 4}}));
    // A different model at 0x0102 breaks the run there: 0x0100 and 0x0101 stay together, and
    // 0x0103 is left alone because its predecessor no longer matches.
    std::strcpy(devices[1]->szDevModel, "2");
    EXPECT_EQ(ranges(devices), (Ranges{{0x0100, 2}, {0x0102, 1}, {0x0103, 1}}));
    devices[1]->szDevModel[0] = '\0';
    // A second device numbered 0x0101 does not lengthen the run, since each member must be one
    // higher than the last. It forms a range of its own.
    devices.push_back(host.dev(0x0101 << 16));
    EXPECT_EQ(ranges(devices), (Ranges{{0x0100, 4}, {0x0101, 1}}));
    devices.push_back(host.dev(0x0105 << 16));
    EXPECT_EQ(ranges(devices), (Ranges{{0x0100, 4}, {0x0101, 1}, {0x0105, 1}}));
}

TEST_F(ObjectSorts, ARangeIsCollectedFromItsStartOnly)
{
    kwbtest::TypeList sortedSet, range;
    for (uint32_t n : {0x0100u, 0x0101u, 0x0102u})
        *sortedSet.handle() = ocl_add(*sortedSet.handle(), reinterpret_cast<intptr_t>(host.dev(n << 16)));
    EXPECT_EQ(HDevSet_collectRange(*sortedSet.handle(), 1, nullptr, range.handle()), 2);
    // Index 3 is just past the end and the null entry at index 0 cannot start a range. Both calls
    // return 0 and leave the two devices collected by the first call in the range list.
    EXPECT_EQ(HDevSet_collectRange(*sortedSet.handle(), 3, nullptr, range.handle()), 0);
    ocl_put(*sortedSet.handle(), 0, 0);
    EXPECT_EQ(HDevSet_collectRange(*sortedSet.handle(), 0, nullptr, range.handle()), 0);
    EXPECT_EQ(ocl_size(*range.handle()), 2);
}

TEST_F(ObjectSorts, OperatingSystemListsNeedTheSameSystemsOnBothDevices)
{
    tagHDEV* a = host.dev(0x01000000);
    tagHDEV* b = host.dev(0x01010000);
    // Two devices without any operating system do not count as equal, so even consecutive numbers
    // form two ranges under this criterion.
    EXPECT_EQ(compareHDevsForHOpsys(a, b), 1);
    EXPECT_EQ(ranges({a, b}, compareHDevsForHOpsys), (Ranges{{0x0100, 1}, {0x0101, 1}}));
    EXPECT_TRUE(isCompareHDevsForHOpsys(compareHDevsForHOpsys));
    EXPECT_FALSE(isCompareHDevsForHOpsys(nullptr));
    tagHOPSYS* os1 = host.opsys("OS1");
    tagHOPSYS* os2 = host.opsys("OS2");
    host.devOS(a, os1, {});
    host.devOS(b, os1, {});
    EXPECT_EQ(compareHDevsForHOpsys(a, b), 0);
    EXPECT_EQ(ranges({a, b}, compareHDevsForHOpsys), (Ranges{{0x0100, 2}}));
    // Both devices now have two systems and share OS1, but OS2 against OS3 still makes them
    // differ. An equal count is not enough.
    host.devOS(a, os2, {});
    host.devOS(b, host.opsys("OS3"), {});
    EXPECT_EQ(compareHDevsForHOpsys(a, b), 1);
}

TEST_F(ObjectSorts, StringChangesAreCountedBetweenRanges)
{
    tagHOS* s1 = string({host.dev(0x01000000), host.dev(0x01010000)});
    tagHOS* s2 = string({host.dev(0x01020000)});
    tagHOS* s3 = string({host.dev(0x02000000)});
    kwbtest::TypeList set, firsts, counts;
    // The strings are added in reverse, so the function has to bring the devices into order before
    // it can count ranges.
    for (tagHOS* s : {s3, s2, s1}) {
        OCL devices = ocl_new(4);
        hos_HDevSet(s, &devices);
        // The entries are copied into set, so the temporary list can be deleted straight
        // afterwards.
        ocl_addOcl(set.handle(), devices);
        ocl_delWithNoLogging(devices);
    }
    // Devices 0x0100 to 0x0102 are consecutive, but the change from s1 to s2 splits them into 2
    // and 1. Device 0x0200 in s3 is the third range.
    EXPECT_EQ(HDevSet_getNrOfStrings(*set.handle(), nullptr, firsts.handle(), counts.handle()), 3);
    EXPECT_EQ(counts.values(), (std::vector<intptr_t>{2, 1, 1}));
    kwbtest::TypeList sortedSet;
    ocl_addOcl(sortedSet.handle(), *set.handle());
    sort_HDevSetById(*sortedSet.handle());
    // The result is a position in the sorted list, 2 for the third smallest identifier, or -1 when
    // the device is not in it.
    EXPECT_EQ(_HDevOcl_find(*sortedSet.handle(), host.dev(0x01020000)), 2);
    EXPECT_EQ(_HDevOcl_find(*sortedSet.handle(), host.dev(0x05000000)), -1);
}

} // namespace
