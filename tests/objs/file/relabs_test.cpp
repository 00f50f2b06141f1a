#include "objs/relabs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "objs/divisor.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "pool_model.h"
#include "support/pools_fixture.h"
#include "support/relabs_roundtrip.h"
#include "support/sample_file.h"

namespace {

using kwbtest::PoolModel;

// The source an internal failure names ("relabs1", "relabs2"), or "" when
// the action ran through.
std::string failureSource(const std::function<void()>& action)
{
    try {
        action();
    } catch (const kwbtest::FatalEnd& end) {
        return end.file;
    }
    return "";
}

PoolHdr* poolOf(uint32_t index)
{
    return op_getPoolHdr(op_typeOfPoolIndex(static_cast<int32_t>(index)));
}

struct Image {
    uint32_t pool;
    std::vector<uint8_t> bytes;

    bool operator==(const Image&) const = default;
};

// What the file writer does with the records: number all slots, encode every
// record in use in pool order.
std::vector<Image> save()
{
    relabs_assignRecNumbers(true);
    std::vector<Image> images;
    std::vector<uint8_t> buffer(op_maxRecordSize());
    for (uint32_t p = 0; p < OBJ_POOL_COUNT; ++p) {
        for (tagHEADER* rec : op_recordsOf(op_typeOfPoolIndex(static_cast<int32_t>(p)))) {
            uint32_t n = relabs_encodeRecord(rec, buffer.data(), static_cast<uint32_t>(buffer.size()));
            images.push_back({p, {buffer.begin(), buffer.begin() + n}});
        }
    }
    return images;
}

// What the file reader does: each record into the slot its number names,
// decoded; afterwards all references resolved.
void place(const Image& img)
{
    uint32_t type = 0;
    uint32_t recno = 0;
    ASSERT_TRUE(recimage_header(img.bytes.data(), static_cast<uint32_t>(img.bytes.size()), &type, &recno));
    tagHEADER* slot = op_allocAt(poolOf(img.pool), recno);
    ASSERT_NE(slot, nullptr);
    slot->type = static_cast<OBJTYPEID>(type);
    slot->recno = recno;
    ASSERT_EQ(recimage_decode(slot, img.bytes.data(), static_cast<uint32_t>(img.bytes.size()), relabs_refMap()).err,
              RECIMG_OK);
}

void reload(const std::vector<Image>& images)
{
    op_freePools();
    op_allocPools();
    for (const Image& img : images)
        place(img);
}

std::string describe(const RelabsBreach& b)
{
    char text[256];
    return relabs_describeBreach(b, text, sizeof text);
}

class Relabs : public kwbtest::PoolsTest {
protected:
    void TearDown() override
    {
        setNMachines(0);
        PoolsTest::TearDown();
    }

    static tagHEADER* make(OBJTYPEID type) { return undo_saveNew(type); }

    // A channel adapter with the segment, controller, subsystem and arrays
    // its references need; the adapter comes first in the store.
    static tagCA* adapterChain()
    {
        auto* ca = reinterpret_cast<tagCA*>(make(TYPE_CA));
        ca->lpCASegment = reinterpret_cast<tagSEGMENT*>(make(TYPE_SEGMENT));
        ca->vlaCuInts = reinterpret_cast<tagVLA*>(make(TYPE_VLA));
        auto* seg = ca->lpCASegment;
        seg->lpController = reinterpret_cast<tagCONTROLLER*>(make(TYPE_CONTROLLER));
        seg->vlaCAs = seg->vlaDAs = seg->vlaCtrlunits = ca->vlaCuInts;
        seg->lpController->lpSubsystem = reinterpret_cast<tagSUBSYSTEM*>(make(TYPE_SUBSYSTEM));
        seg->lpController->vlaSegments = ca->vlaCuInts;
        seg->lpController->lpSubsystem->lpSubsysType = reinterpret_cast<tagSUBSYSTYPE*>(make(TYPE_SUBSYSTYPE));
        seg->lpController->lpSubsystem->vlaControllers = ca->vlaCuInts;
        ca->vlaCuInts->lpPsc = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
        return ca;
    }
};

// The same pools with the library's lists beside them, emptied afterwards.
class RelabsLists : public Relabs {
protected:
    void TearDown() override
    {
        for (auto [get, set] : kOrphanLists) {
            if (get() != nullptr)
                ocl_del(get());
            set(nullptr);
        }
        // A read makes the selection list too.
        if (getOCLSelected() != nullptr)
            ocl_del(getOCLSelected());
        setOCLSelected(nullptr);
        if (savehdr_get() != nullptr)
            savehdr_term();
        Relabs::TearDown();
    }

    // The records of the model in the machine list and the orphan lists.
    static void fillLists(PoolModel& model)
    {
        const std::vector<tagHEADER*>& machines = model.of(TYPE_MACHINE);
        setNMachines(static_cast<int32_t>(machines.size()));
        for (size_t i = 0; i < machines.size(); ++i)
            setLPMachine(reinterpret_cast<tagMACHINE*>(machines[i]), static_cast<int32_t>(i));
        const OBJTYPEID types[] = {TYPE_CONTROLLER, TYPE_HOS, TYPE_SWITCH};
        for (size_t k = 0; k < std::size(types); ++k) {
            OCL list = ocl_new(1);
            for (tagHEADER* record : model.of(types[k]))
                list = ocl_add(list, reinterpret_cast<intptr_t>(record));
            kOrphanLists[k].second(list);
        }
    }

    static constexpr std::pair<OCL (*)(), OCL (*)(OCL)> kOrphanLists[] = {
        {getOCLPCuOrphans, setOCLPCuOrphans},
        {getOCLHosOrphans, setOCLHosOrphans},
        {getOCLSwitchOrphans, setOCLSwitchOrphans},
    };
};

TEST_F(RelabsLists, RelativeAndBackEveryRecordAndListIsAsItWas)
{
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        PoolModel model(seed);
        model.build();
        fillLists(model);
        kwbtest::expectRelativeAndBackUnchanged();
        for (auto [get, set] : kOrphanLists) {
            ocl_del(get());
            set(nullptr);
        }
        setNMachines(0);
        op_freePools();
        op_allocPools();
    }
}

TEST_F(RelabsLists, RelativeAndBackTheBundledSampleIsAsItWas)
{
    ASSERT_TRUE(kwbtest::readSampleFile());
    ASSERT_GT(op_countObjs(TYPE_DIR), 0);
    // Of the lists the sample fills the machine list alone: every one of
    // its controllers, strings and switches is connected.
    ASSERT_EQ(getNMachines(), 2);
    kwbtest::expectRelativeAndBackUnchanged();
}

// Meanwhile each reference names its target by pool and number, and the
// derived pointer is left as it was.
TEST_F(RelabsLists, RelativeEachReferenceHoldsItsRecordReference)
{
    PoolModel model(5);
    model.build();
    fillLists(model);
    relabs_assignRecNumbers(true);
    auto* ca = reinterpret_cast<tagCA*>(model.of(TYPE_CA).at(0));
    auto* dir = reinterpret_cast<tagDIR*>(model.of(TYPE_DIR).at(0));
    const uint32_t segment = relabs_toRelative(&ca->lpCASegment->hdr);
    const uint32_t machine = relabs_toRelative(&getLPMachine(0)->hdr);
    const uint32_t controller = relabs_toRelative(reinterpret_cast<tagHEADER*>(ocl_at(getOCLPCuOrphans(), 0)));
    tagPORTCONFIGSET* const derived = dir->lpVisPortConfigSet;
    relabs_makeRelative();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ca->lpCASegment), segment);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(getLPMachine(0)), machine);
    EXPECT_EQ(static_cast<uint32_t>(ocl_at(getOCLPCuOrphans(), 0)), controller);
    EXPECT_EQ(dir->lpVisPortConfigSet, derived);
    EXPECT_TRUE(relabs_makeAbsolute());
}

// A reference to a record no longer in use is refused: making it relative
// is an internal failure, and a relative one that names no record stops
// making the store absolute at it.
TEST_F(RelabsLists, ADanglingReferenceIsRefused)
{
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* source;
    };
    const Case relative[] = {
        {"a field naming a deleted record", [] { op_delete(&adapterChain()->lpCASegment->hdr); }, "relabs2"},
        {"a machine deleted but listed",
         [] {
             adapterChain();
             auto* machine = reinterpret_cast<tagMACHINE*>(make(TYPE_MACHINE));
             setNMachines(1);
             setLPMachine(machine, 0);
             op_delete(&machine->hdr);
         },
         "relabs1"},
        {"an orphan of another type",
         [] {
             adapterChain();
             setOCLSwitchOrphans(ocl_add(ocl_new(1), reinterpret_cast<intptr_t>(make(TYPE_CABLE))));
         },
         "relabs1"},
        {"the store as it should be", [] { adapterChain(); }, ""},
    };
    for (const Case& c : relative) {
        c.spoil();
        relabs_assignRecNumbers(true);
        EXPECT_EQ(failureSource([] { relabs_makeRelative(); }), c.source) << c.what;
        setNMachines(0);
        if (getOCLSwitchOrphans() != nullptr)
            ocl_del(getOCLSwitchOrphans());
        setOCLSwitchOrphans(nullptr);
        op_freePools();
        op_allocPools();
    }

    struct Spoilt {
        const char* what;
        std::function<void(tagCA*)> spoil;
        const char* text;
        const char* source;
    };
    auto putRef = [](void* cell, uint32_t ref) {
        const uintptr_t value = ref;
        memcpy(cell, &value, sizeof value);
    };
    const Spoilt absolute[] = {
        {"a field naming a free slot", [&](tagCA* ca) { putRef(&ca->lpCASegment, relabs_makeRef(62, 1)); },
         "TYPE_CA.lpCASegment of record 0: names a slot that holds no record of its pool (reference 0xBE000001)",
         "relabs2"},
        {"a machine list entry naming an adapter", [&](tagCA*) { putRef(getMachineEntries(), relabs_makeRef(0, 0)); },
         "entry 0 of the machine list (reference 0x80000000) names no TYPE_MACHINE record", "relabs1"},
    };
    for (const Spoilt& c : absolute) {
        for (bool told : {true, false}) {
            tagCA* ca = adapterChain();
            auto* machine = reinterpret_cast<tagMACHINE*>(make(TYPE_MACHINE));
            machine->vlaDomains = machine->vlaPaths = machine->vlaFloatingPaths = ca->vlaCuInts;
            setNMachines(1);
            setLPMachine(machine, 0);
            relabs_assignRecNumbers(true);
            relabs_makeRelative();
            c.spoil(ca);
            if (told) {
                RelabsBreach breach{};
                EXPECT_FALSE(relabs_makeAbsolute(&breach)) << c.what;
                EXPECT_EQ(describe(breach), c.text) << c.what;
            } else {
                EXPECT_EQ(failureSource([] { relabs_makeAbsolute(); }), c.source) << c.what;
            }
            setNMachines(0);
            op_freePools();
            op_allocPools();
        }
    }
}

TEST_F(Relabs, NumbersAreSlotPositionsOrCountTheRecordsInUse)
{
    std::vector<tagHEADER*> cables;
    for (int i = 0; i < 175; ++i)
        cables.push_back(make(TYPE_CABLE));
    tagHEADER* ca = make(TYPE_CA);
    op_delete(cables[0]);
    op_delete(cables[3]);

    relabs_assignRecNumbers(true);
    EXPECT_EQ(cables[1]->recno, 1u);
    EXPECT_EQ(cables[4]->recno, 4u);
    EXPECT_EQ(cables[174]->recno, 174u); // slot 4 of block 1
    EXPECT_EQ(ca->recno, 0u);            // every pool from 0

    relabs_assignRecNumbers(false);
    EXPECT_EQ(cables[1]->recno, 0u);
    EXPECT_EQ(cables[4]->recno, 2u);
    EXPECT_EQ(cables[174]->recno, 172u);
    EXPECT_EQ(ca->recno, 0u);
}

TEST_F(Relabs, ReferenceCarriesBit31ThePoolAndTheNumber)
{
    // The block rule fits 170 cables in a block: slot 5 of block 2 is number 345.
    std::vector<tagHEADER*> cables;
    for (int i = 0; i < 2 * 170 + 6; ++i)
        cables.push_back(make(TYPE_CABLE));
    EXPECT_EQ(op_getPoolHdr(TYPE_CABLE)->recordsPerBlock, 170u);
    tagHEADER* rec = cables[345];
    ASSERT_EQ(rec->block, op_getPoolHdr(TYPE_CABLE)->blocks[2]);

    relabs_assignRecNumbers(true);
    EXPECT_EQ(rec->recno, 345u);
    EXPECT_EQ(relabs_toRelative(rec), 0x81000159u);
    EXPECT_EQ(relabs_makeRef(1, 345), 0x81000159u);
    EXPECT_EQ(relabs_refPool(0x81000159u), 1u);
    EXPECT_EQ(relabs_refNumber(0x81000159u), 345u);
    tagHEADER* back = nullptr;
    EXPECT_EQ(relabs_toAbsolute(0x81000159u, &back), RELABSREF_OK);
    EXPECT_EQ(back, rec);

    EXPECT_EQ(relabs_toRelative(nullptr), 0u);
    back = rec;
    EXPECT_EQ(relabs_toAbsolute(0, &back), RELABSREF_OK);
    EXPECT_EQ(back, nullptr);
}

TEST_F(Relabs, EveryTypeComesBackFromItsImagesWithItsReferences)
{
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        PoolModel model(seed);
        model.build();
        std::vector<tagHEADER*> machines = model.of(TYPE_MACHINE);
        relabs_assignRecNumbers(true);
        std::vector<uint32_t> machineRefs;
        for (tagHEADER* m : machines)
            machineRefs.push_back(relabs_listRef(m, TYPE_MACHINE));
        std::vector<Image> images = save();
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type)
            ASSERT_GT(op_countObjs(static_cast<OBJTYPEID>(type)), 0) << type;

        reload(images);
        RelabsBreach breach{};
        ASSERT_TRUE(relabs_resolveStore(&breach)) << describe(breach);
        // Placed by number, the records keep their slots, free ones between them.
        EXPECT_EQ(save(), images) << "seed " << seed;
        for (size_t i = 0; i < machineRefs.size(); ++i) {
            tagHEADER* m = nullptr;
            ASSERT_EQ(relabs_listEntry(machineRefs[i], TYPE_MACHINE, &m), RELABSREF_OK);
            EXPECT_EQ(relabs_toRelative(m), machineRefs[i]);
        }
        op_freePools();
        op_allocPools();
    }
}

TEST_F(Relabs, PlainValueBlocksKeepTheirValues)
{
    // As the array code fills it: 4-byte values side by side.
    tagPSC* block = psc_new(&pscElemKinds[PSC_KIND_LONG], 4);
    for (int32_t v : {7, -1, 0x12345678})
        psc_append(&block, &v);
    std::vector<Image> images = save();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bytes[20], 7);
    EXPECT_EQ(images[0].bytes[24], 0xFF);
    EXPECT_EQ(images[0].bytes[28], 0x78);

    reload(images);
    tagPSC* back = reinterpret_cast<tagPSC*>(op_recordsOf(TYPE_PSC____16).at(0));
    ASSERT_EQ(psc_count(back), 3u);
    int32_t v = 0;
    psc_get(back, 1, &v);
    EXPECT_EQ(v, -1);
    psc_get(back, 2, &v);
    EXPECT_EQ(v, 0x12345678);
}

// Compaction: the records in use move down to the lowest slots and every
// pointer, in the records and in the lists held outside them, follows.
TEST_F(Relabs, CompactionMovesRecordsDownAndRebindsEveryPointer)
{
    PoolModel model(7);
    // A hole in front of every switch configuration: the derived pointer into
    // the one a director shows must follow it.
    tagHEADER* spare = make(TYPE_HSWITCHCONFIG);
    model.build();
    op_delete(spare);
    auto* shown = reinterpret_cast<tagDIR*>(model.of(TYPE_DIR).at(0));
    shown->lpVisConfig = reinterpret_cast<tagHSWITCHCONFIG*>(model.of(TYPE_HSWITCHCONFIG).at(0));
    shown->lpVisPortConfigSet = &shown->lpVisConfig->portConfigSet;
    // Holes in a pool of many blocks, so that whole blocks empty.
    std::vector<tagHEADER*> filler;
    for (int i = 0; i < 400; ++i)
        filler.push_back(make(TYPE_CABLE));
    for (size_t i = 0; i < filler.size(); ++i)
        if (i % 4 != 0)
            op_delete(filler[i]);
    std::vector<tagHEADER*> machines = model.of(TYPE_MACHINE);
    size_t cables = op_recordsOf(TYPE_CABLE).size();

    // Records named by their rank in their pool: the same before and after.
    RecRefMap byRank{[](void*, const tagHEADER* t) { return relabs_makeRef(op_poolIndexOfObject(t), t->recno); },
                     nullptr, nullptr};
    auto images = [&] {
        relabs_assignRecNumbers(false);
        std::vector<std::vector<uint8_t>> out;
        std::vector<uint8_t> buffer(op_maxRecordSize());
        for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type)
            for (tagHEADER* rec : op_recordsOf(static_cast<OBJTYPEID>(type))) {
                RecImageResult r = recimage_encode(rec, byRank, buffer.data(), static_cast<uint32_t>(buffer.size()));
                EXPECT_EQ(r.err, RECIMG_OK);
                out.emplace_back(buffer.begin(), buffer.begin() + r.length);
            }
        return out;
    };
    std::vector<std::vector<uint8_t>> before = images();
    std::vector<uint32_t> machineRanks;
    for (tagHEADER* m : machines)
        machineRanks.push_back(m->recno);

    setNMachines(static_cast<int32_t>(machines.size()));
    for (size_t i = 0; i < machines.size(); ++i)
        setLPMachine(reinterpret_cast<tagMACHINE*>(machines[i]), static_cast<int32_t>(i));
    rdwrt_compactPools();

    EXPECT_EQ(images(), before);
    ASSERT_EQ(getNMachines(), static_cast<int32_t>(machines.size()));
    for (size_t i = 0; i < machines.size(); ++i) {
        EXPECT_EQ(getLPMachine(static_cast<int32_t>(i))->hdr.type, TYPE_MACHINE);
        EXPECT_EQ(getLPMachine(static_cast<int32_t>(i))->hdr.recno, machineRanks[i]);
    }
    for (uint32_t type = OBJTYPE_FIRST; type <= OBJTYPE_LAST; ++type) {
        std::vector<tagHEADER*> recs = op_recordsOf(static_cast<OBJTYPEID>(type));
        PoolHdr* pool = op_getPoolHdr(static_cast<OBJTYPEID>(type));
        for (size_t i = 0; i < recs.size(); ++i) {
            ASSERT_EQ(op_slotPosition(recs[i]), i) << type;
            ASSERT_EQ(recs[i]->block->pool, pool);
        }
        uint32_t blocks = (static_cast<uint32_t>(recs.size()) + pool->recordsPerBlock - 1) / pool->recordsPerBlock;
        EXPECT_EQ(static_cast<uint32_t>(pool->blockCount), blocks) << type;
        EXPECT_EQ(op_countObjs(static_cast<OBJTYPEID>(type)), static_cast<int32_t>(recs.size()));
    }
    for (tagHEADER* rec : op_recordsOf(TYPE_DIR)) {
        auto* dir = reinterpret_cast<tagDIR*>(rec);
        EXPECT_EQ(dir->lpVisPortConfigSet, dir->lpVisConfig ? &dir->lpVisConfig->portConfigSet : nullptr);
    }
    EXPECT_NE(reinterpret_cast<tagDIR*>(op_recordsOf(TYPE_DIR).at(0))->lpVisConfig, nullptr);
    // The pools go on as usual: the next cable takes the slot after the last.
    EXPECT_EQ(op_slotPosition(make(TYPE_CABLE)), cables);
}

TEST_F(Relabs, AReadWithHolesIsCompactedAndStillResolves)
{
    std::vector<tagHEADER*> cables;
    for (int i = 0; i < 5; ++i)
        cables.push_back(make(TYPE_CABLE));
    auto* machine = reinterpret_cast<tagMACHINE*>(make(TYPE_MACHINE));
    auto* vla = reinterpret_cast<tagVLA*>(make(TYPE_VLA));
    vla->lpPsc = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
    machine->vlaDomains = machine->vlaPaths = machine->vlaFloatingPaths = vla;
    tagHEADER* first = make(TYPE_CONNECTOR);
    auto* con = reinterpret_cast<tagCONNECTOR*>(make(TYPE_CONNECTOR));
    con->cm.lpCable = reinterpret_cast<tagCABLE*>(cables[4]);
    op_delete(first);
    for (int i : {1, 2, 3})
        op_delete(cables[i]);
    std::vector<Image> images = save();
    EXPECT_EQ(cables[4]->recno, 4u);
    EXPECT_EQ(con->cm.hdr.recno, 1u);

    reload(images);
    RelabsBreach breach{};
    ASSERT_TRUE(relabs_resolveStore(&breach)) << describe(breach);
    setNMachines(1);
    setLPMachine(reinterpret_cast<tagMACHINE*>(op_recordsOf(TYPE_MACHINE).at(0)), 0);
    rdwrt_compactPools();

    std::vector<tagHEADER*> back = op_recordsOf(TYPE_CABLE);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(op_slotPosition(back[1]), 1u);
    std::vector<tagHEADER*> cons = op_recordsOf(TYPE_CONNECTOR);
    ASSERT_EQ(cons.size(), 1u);
    EXPECT_EQ(op_slotPosition(cons[0]), 0u);
    EXPECT_EQ(&reinterpret_cast<tagCONNECTOR*>(cons[0])->cm.lpCable->hdr, back[1]);
    EXPECT_EQ(&getLPMachine(0)->hdr, op_recordsOf(TYPE_MACHINE).at(0));
}

// A record reference read from a file is checked before it is used.
TEST_F(Relabs, AReferenceThatNamesNoRecordIsRefused)
{
    for (int i = 0; i < 3; ++i)
        make(TYPE_CABLE);
    op_delete(op_recordsOf(TYPE_CABLE)[1]);
    op_allocObject(op_getPoolHdr(TYPE_CABLE)); // slot 1 taken, type not yet written
    op_delete(op_recordsOf(TYPE_CABLE)[2]);
    struct Case {
        const char* what;
        uint32_t ref;
        RELABSREF found;
    };
    const Case cases[] = {
        {"a cable in use", relabs_makeRef(1, 0), RELABSREF_OK},
        {"bit 31 clear", 0x01000000u, RELABSREF_FORM},
        {"pool index 79", RELABS_REF_BIT | 79u << 24, RELABSREF_POOL},
        {"pool index 127", 0xFF000000u, RELABSREF_POOL},
        {"number beyond the pool's block", relabs_makeRef(1, 170), RELABSREF_NUMBER},
        {"pool without blocks", relabs_makeRef(0, 0), RELABSREF_NUMBER},
        {"slot being created", relabs_makeRef(1, 1), RELABSREF_SLOT},
        {"free slot", relabs_makeRef(1, 2), RELABSREF_SLOT},
        {"free slot behind the last record", relabs_makeRef(1, 169), RELABSREF_SLOT},
    };
    for (const Case& c : cases) {
        tagHEADER* rec = reinterpret_cast<tagHEADER*>(1);
        EXPECT_EQ(relabs_toAbsolute(c.ref, &rec), c.found) << c.what;
        EXPECT_EQ(rec != nullptr, c.found == RELABSREF_OK) << c.what;
    }
}

TEST_F(Relabs, ListEntriesMustNameRecordsOfTheListsType)
{
    tagHEADER* machine = make(TYPE_MACHINE);
    tagHEADER* cable = make(TYPE_CABLE);
    relabs_assignRecNumbers(true);
    tagHEADER* entry = nullptr;
    EXPECT_EQ(relabs_listEntry(relabs_toRelative(machine), TYPE_MACHINE, &entry), RELABSREF_OK);
    EXPECT_EQ(entry, machine);
    EXPECT_EQ(relabs_listEntry(0, TYPE_MACHINE, &entry), RELABSREF_NULL);
    EXPECT_EQ(relabs_listEntry(relabs_toRelative(cable), TYPE_MACHINE, &entry), RELABSREF_TYPE);
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(relabs_listEntry(relabs_makeRef(40, 7), TYPE_SWITCH, &entry), RELABSREF_NUMBER);
}

// Each case spoils one reference of a file's image; reading it stops at
// that reference and names it.
TEST_F(Relabs, ResolvingStopsAtTheFirstBadReferenceAndNamesIt)
{
    adapterChain();
    std::vector<Image> images = save();
    ASSERT_EQ(images[0].pool, 0u); // the adapter comes first

    struct Case {
        const char* what;
        uint32_t ref;
        RECIMG err;
        RELABSREF found;
        const char* text;
    };
    const Case cases[] = {
        {"segment of another type", relabs_makeRef(0, 0), RECIMG_TARGET, RELABSREF_OK,
         "TYPE_CA.lpCASegment of record 0: reference names a record the field does not allow (reference 0x80000000)"},
        {"segment missing", 0, RECIMG_NULL, RELABSREF_OK,
         "TYPE_CA.lpCASegment of record 0: required reference is null"},
        {"no reference", 0x12, RECIMG_BADREF, RELABSREF_FORM,
         "TYPE_CA.lpCASegment of record 0: is not a record reference (reference 0x00000012)"},
        {"free slot", relabs_makeRef(62, 1), RECIMG_BADREF, RELABSREF_SLOT,
         "TYPE_CA.lpCASegment of record 0: names a slot that holds no record of its pool (reference 0xBE000001)"},
        {"free slot far behind the last record", relabs_makeRef(62, 100), RECIMG_BADREF, RELABSREF_SLOT,
         "TYPE_CA.lpCASegment of record 0: names a slot that holds no record of its pool (reference 0xBE000064)"},
        {"slot beyond the pool's blocks", relabs_makeRef(62, 0xFFFFFF), RECIMG_BADREF, RELABSREF_NUMBER,
         "TYPE_CA.lpCASegment of record 0: names a slot beyond its pool (reference 0xBEFFFFFF)"},
    };
    for (const Case& c : cases) {
        std::vector<Image> spoilt = images;
        for (int i = 0; i < 4; ++i)
            spoilt[0].bytes[64 + i] = static_cast<uint8_t>(c.ref >> (8 * i));
        reload(spoilt);
        RelabsBreach breach{};
        ASSERT_FALSE(relabs_resolveStore(&breach)) << c.what;
        EXPECT_EQ(breach.err, c.err) << c.what;
        EXPECT_EQ(breach.ref, c.found) << c.what;
        EXPECT_EQ(breach.record, op_recordsOf(TYPE_CA).at(0)) << c.what;
        EXPECT_EQ(breach.imgOff, 64u) << c.what;
        EXPECT_EQ(breach.value, c.ref) << c.what;
        EXPECT_EQ(describe(breach), c.text) << c.what;
    }
}

// Saving a store that breaks the schema is a fault of the program.
TEST_F(Relabs, SavingABreachIsAnInternalFailureOfItsSource)
{
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* source;
    };
    std::vector<uint8_t> buffer(op_maxRecordSize());
    auto encode = [&](tagHEADER* rec) {
        relabs_encodeRecord(rec, buffer.data(), static_cast<uint32_t>(buffer.size()));
    };
    auto newVla = [] {
        auto* vla = reinterpret_cast<tagVLA*>(undo_saveNew(TYPE_VLA));
        vla->lpPsc = psc_new(&pscElemKinds[PSC_KIND_POINTER], 4);
        return vla;
    };
    auto tamboLink = [&] {
        auto* link = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
        link->vlaMembers = newVla();
        return link;
    };
    const Case cases[] = {
        {"a required reference null", [&] { encode(undo_saveNew(TYPE_TAMBOLINK)); }, "relabs2"},
        {"a target of a type not allowed",
         [&] {
             auto* link = tamboLink();
             link->vlaMembers = reinterpret_cast<tagVLA*>(undo_saveNew(TYPE_CABLE));
             encode(&link->hdr);
         },
         "relabs2"},
        {"a target made after the numbering",
         [&] {
             auto* link = tamboLink();
             relabs_assignRecNumbers(true);
             link->vlaMembers = newVla();
             encode(&link->hdr);
         },
         "relabs2"},
        {"a record of another type in the pool",
         [&] {
             auto* link = tamboLink();
             relabs_assignRecNumbers(true);
             link->hdr.type = TYPE_CABLE;
             encode(&link->hdr);
         },
         "relabs1"},
        {"a free slot named",
         [&] {
             tagHEADER* cable = undo_saveNew(TYPE_CABLE);
             op_delete(cable);
             relabs_toRelative(cable);
         },
         "relabs1"},
        {"a machine list entry null", [] { relabs_listRef(nullptr, TYPE_MACHINE); }, "relabs1"},
        {"an orphan of another type", [] { relabs_listRef(undo_saveNew(TYPE_HOS), TYPE_SWITCH); }, "relabs1"},
        {"the same done right",
         [&] {
             tagHEADER* link = &tamboLink()->hdr;
             tagHEADER* hos = undo_saveNew(TYPE_HOS);
             relabs_assignRecNumbers(true);
             encode(link);
             relabs_listRef(hos, TYPE_HOS);
         },
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failureSource(c.action), c.source) << c.what;
        op_freePools();
        op_allocPools();
    }
}

TEST_F(Relabs, TheBlockIndexNamesTheSlotsOfThePoolsBlocksAndNothingElse)
{
    std::vector<tagHEADER*> cables;
    for (int i = 0; i < 175; ++i)
        cables.push_back(make(TYPE_CABLE));
    tagHEADER* ca = make(TYPE_CA);
    op_delete(cables[3]);
    const RelabsBlockIndex index;
    uint32_t n = 0;
    for (tagHEADER* cable : cables) {
        ASSERT_EQ(index.slotOf(cable, &n), op_getPoolHdr(TYPE_CABLE));
        EXPECT_EQ(n, op_slotPosition(cable)) << "a slot, free or not, is named by its position";
    }
    EXPECT_EQ(index.slotOf(ca, &n), op_getPoolHdr(TYPE_CA));
    EXPECT_EQ(n, 0u);
    tagHEADER local{};
    for (const void* other : {static_cast<const void*>(reinterpret_cast<uint8_t*>(cables[1]) + 4),
                              static_cast<const void*>(&local), static_cast<const void*>(nullptr)})
        EXPECT_EQ(index.slotOf(other, &n), nullptr);
}

// Pools of small blocks put many blocks, of several pools, into the stretch
// of memory that the index looks an address up in.
TEST_F(Relabs, TheBlockIndexNamesTheSlotsOfSmallBlocksOfSeveralPoolsSideBySide)
{
    std::vector<tagHEADER*> records;
    for (int i = 0; i < 120; ++i)
        for (OBJTYPEID type : {TYPE_MATRIXSET, TYPE_MATRIXSET, TYPE_HOPSYS})
            records.push_back(make(type));
    const RelabsBlockIndex index;
    uint32_t n = 0;
    for (tagHEADER* record : records) {
        ASSERT_EQ(index.slotOf(record, &n), record->block->pool);
        EXPECT_EQ(n, op_slotPosition(record));
        EXPECT_EQ(index.slotOf(reinterpret_cast<uint8_t*>(record) + 8, &n), nullptr) << "inside a record";
        EXPECT_EQ(index.slotOf(record->block, &n), nullptr) << "a block's header";
    }
    // A hint carried from each address to the next, in blocks of other
    // pools or in none, finds what the look-up alone finds.
    RelabsBlockIndex::Hint hint;
    for (tagHEADER* record : records) {
        for (const void* at : {static_cast<const void*>(record), static_cast<const void*>(record->block),
                               static_cast<const void*>(reinterpret_cast<uint8_t*>(record) + 8)}) {
            RelabsBlockIndex::Slot plain{};
            RelabsBlockIndex::Slot hinted{};
            const bool found = index.find(at, &plain);
            ASSERT_EQ(index.find(at, &hinted, hint), found);
            EXPECT_EQ(hinted.pool, plain.pool);
            EXPECT_EQ(hinted.position, plain.position);
        }
    }
}

// The reciprocal stands in for the divide that finds slots: any error would
// name a neighbour's slot.
TEST(Divisor, QuotientsAndMultiplesAreThoseOfTheDivide)
{
    // Slots per block and record sizes of the pools, and the edges of 32 bits.
    const uint32_t divisors[] = {1, 2, 3, 7, 16, 40, 170, 1244, 16355, 17528, 262156, 0x80000000u, 0xFFFFFFFFu};
    for (uint32_t d : divisors) {
        const Divisor divisor(d);
        std::vector<uint32_t> dividends = {0, 1, 0xFFFFFFFEu, 0xFFFFFFFFu};
        for (uint64_t k : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{1000}, uint64_t{0xFFFFFFFFu} / d})
            for (int64_t off : {-1, 0, 1})
                if (int64_t v = static_cast<int64_t>(k * d) + off; v >= 0 && v <= 0xFFFFFFFF)
                    dividends.push_back(static_cast<uint32_t>(v));
        for (uint32_t n : dividends) {
            EXPECT_EQ(divisor.quotient(n), n / d) << n << " / " << d;
            EXPECT_EQ(divisor.divides(n), n % d == 0) << n << " % " << d;
        }
    }
}

// Within a save's numbering the index stands in for the target: it refuses
// what reading the target refused, and names the rest alike.
TEST_F(Relabs, ASavesNumberingEncodesAsTheTargetsThemselvesSay)
{
    std::vector<uint8_t> image(op_maxRecordSize());
    std::vector<uint8_t> indexed(op_maxRecordSize());
    auto encode = [](tagHEADER* rec, std::vector<uint8_t>& into) {
        return relabs_encodeRecord(rec, into.data(), static_cast<uint32_t>(into.size()));
    };
    tagVLA outside{};
    const struct {
        const char* what;
        std::function<tagVLA*()> members;
        const char* source;
    } cases[] = {
        {"an array in use", [] { return vla_saveNew(4); }, ""},
        {"a deleted array",
         [] {
             tagVLA* gone = vla_saveNew(4);
             op_delete(&gone->hdr);
             return gone;
         },
         "relabs2"},
        {"a record of a type not allowed", [] { return reinterpret_cast<tagVLA*>(undo_saveNew(TYPE_CABLE)); },
         "relabs2"},
        {"an array outside the pools", [&] { return &outside; }, "relabs2"},
    };
    for (const auto& c : cases) {
        auto* link = reinterpret_cast<tagTAMBOLINK*>(undo_saveNew(TYPE_TAMBOLINK));
        link->vlaMembers = c.members();
        EXPECT_EQ(failureSource([&] {
                      uint32_t length = 0;
                      {
                          const RelabsSaveNumbering numbering;
                          length = encode(&link->hdr, indexed);
                      }
                      relabs_assignRecNumbers(true);
                      ASSERT_EQ(encode(&link->hdr, image), length);
                      EXPECT_EQ(std::memcmp(indexed.data(), image.data(), length), 0) << c.what;
                  }),
                  c.source)
            << c.what;
        op_freePools();
        op_allocPools();
    }
}

} // namespace
