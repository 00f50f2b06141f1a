/*
 * Checks that loading a configuration refuses arrays whose elements are not of the kind or record
 * type their field calls for, and that the notes taken during a read do not pass such an array
 * either. One fixture builds a model through the normal interface, spoils it, saves it and loads
 * it again, then compares the reason, the detail line and the message shown. The other lays raw
 * records with reference cells into the store, shows them to the notes pool by pool, resolves the
 * array's cells and asks for the verdict. The last test measures what far references cost in
 * memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "cfgfile_fixture.h"
#include "objs/op.h"
#include "objs/psc.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "rdwrt_elements.h"

namespace {

// A machine with one channel path, a cable and a matrix set, saved with
// whatever a case puts into their arrays.
class RdWrtElements : public kwbtest::CfgFileTest {
protected:
    struct Model {
        tagMACHINE* machine;
        tagPATH* path;
        tagCABLE* cable;
        tagMATRIXSET* set;
    };

    struct Spoilt {
        const char* name;
        std::function<void(Model&)> spoil;
        const char* detail; // the whole reason's line
    };

    // The machine, path and matrix set are each the only record of their type, so the expected
    // details can all say "record 0". The machine's paths already hold one path, which makes an
    // appended cable element 1, while the arrays that start empty give a first append element 0.
    static Model build()
    {
        newConfiguration();
        Model x{};
        x.machine = reinterpret_cast<tagMACHINE*>(undo_saveNew(TYPE_MACHINE));
        x.machine->vlaDomains = vla_saveNew(1);
        x.machine->vlaPaths = vla_saveNew(1);
        x.machine->vlaFloatingPaths = vla_saveNew(1);
        setLPMachine(x.machine, 0);
        setNMachines(1);
        x.path = reinterpret_cast<tagPATH*>(undo_saveNew(TYPE_PATH));
        x.path->lpMachine = x.machine;
        x.path->vlaPathHChpids = vla_saveNew(1);
        vla_append(x.machine->vlaPaths, reinterpret_cast<intptr_t>(x.path));
        x.cable = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
        x.set = reinterpret_cast<tagMATRIXSET*>(undo_saveNew(TYPE_MATRIXSET));
        x.set->vlaConfigs = vla_saveNew(0);
        x.set->vlaSwitches = vla_saveNew(0);
        x.set->vlaConfigIndexes = vla_saveNewLONG(1);
        vla_append(x.set->vlaConfigIndexes, 3);
        return x;
    }

    static intptr_t ref(const void* record) { return reinterpret_cast<intptr_t>(record); }
};

TEST_F(RdWrtElements, AnArrayHoldingWhatItsFieldDoesNotNameIsRefused)
{
    // Each case spoils one field and leaves the others valid, so the detail line can point only
    // there. An array named by two fields is judged for each of them: shared as paths and domains,
    // its path suits the first and is refused for the second.
    const std::vector<Spoilt> cases = {
        {"a cable among the paths", [](Model& x) { vla_append(x.machine->vlaPaths, ref(x.cable)); },
         "TYPE_MACHINE.vlaPaths of record 0: element 1 names a TYPE_CABLE record"},
        {"a machine among a path's channel path ids",
         [](Model& x) { vla_append(x.path->vlaPathHChpids, ref(x.machine)); },
         "TYPE_PATH.vlaPathHChpids of record 0: element 0 names a TYPE_MACHINE record"},
        {"plain values where paths belong",
         [](Model& x) {
             // A new array takes the old one's place, so the 7 is element 0 although the model's
             // own array held a path.
             x.machine->vlaPaths = vla_saveNewLONG(1);
             vla_append(x.machine->vlaPaths, 7);
         },
         "TYPE_MACHINE.vlaPaths of record 0: element 0 is a plain value, not a record"},
        {"a null floating path", [](Model& x) { vla_append(x.machine->vlaFloatingPaths, 0); },
         "TYPE_MACHINE.vlaFloatingPaths of record 0: element 0 is null"},
        {"the paths' array named as the domains too", [](Model& x) { x.machine->vlaDomains = x.machine->vlaPaths; },
         "TYPE_MACHINE.vlaDomains of record 0: element 0 names a TYPE_PATH record"},
        {"records where configuration indexes belong",
         [](Model& x) {
             x.set->vlaConfigIndexes = vla_saveNew(1);
             vla_append(x.set->vlaConfigIndexes, ref(x.machine));
         },
         "TYPE_MATRIXSET.vlaConfigIndexes of record 0: element 0 is a record reference where plain values belong"},
    };
    for (const Spoilt& c : cases) {
        Model x = build();
        c.spoil(x);
        save("spoilt.kwb");
        Loaded r = load("spoilt.kwb");
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.reason, RDWRTREAD_REFERENCE) << c.name;
        EXPECT_EQ(r.detail, c.detail) << c.name;
        EXPECT_EQ(r.boxes, readError("spoilt.kwb")) << c.name;
        EXPECT_TRUE(storeIsEmpty()) << c.name;
    }
}

TEST_F(RdWrtElements, ArraysOfTheirFieldsKindAndEmptyArraysOfEitherKindAreRead)
{
    Model x = build();
    // An empty array holds nothing of the wrong kind.
    x.machine->vlaDomains = vla_saveNewLONG(0);
    x.set->vlaSwitches = vla_saveNewLONG(0);
    std::string a = save("good.kwb");
    Loaded r = load("good.kwb");
    ASSERT_TRUE(r.ok) << r.detail;
    EXPECT_EQ(r.boxes, "");
    // The second save must match the first byte for byte, which shows that the load kept
    // everything a save writes.
    EXPECT_EQ(save("again.kwb"), a);
    tagMACHINE* machine = getLPMachine(0);
    ASSERT_EQ(vla_size(machine->vlaPaths), 1);
    EXPECT_EQ(reinterpret_cast<tagHEADER*>(vla_get(machine->vlaPaths, 0))->type, TYPE_PATH);
    auto* set = reinterpret_cast<tagMATRIXSET*>(op_recordsOf(TYPE_MATRIXSET).at(0));
    EXPECT_EQ(vla_get(set->vlaConfigIndexes, 0), 3);
}

// The notes a read takes while resolving, given records as a decode leaves
// them (reference cells holding record references): they pass only what the
// full check passes, and leave to it what they cannot tell.
class RdwrtArrayNotesTest : public kwbtest::CfgFileTest {
protected:
    // build fills this by position, so the order of the members must agree with the order there.
    // The cable, connector and link are not named by any record at first; they are spares for the
    // cases to bring in.
    struct Raw {
        tagHEADER* machine;
        tagHEADER* paths; // the array the machine's paths name
        tagHEADER* block; // its size-class block
        tagHEADER* path;
        tagHEADER* cable;
        tagHEADER* connector;
        tagHEADER* link; // whose members may be of several types
    };

    struct Case {
        const char* name;
        std::function<void(Raw&)> shape;
        bool holds;
    };

    // Takes a slot straight from the pool. The zeroing starts behind the header, so a cell that is
    // never set reads as no reference. Type and slot number then go into the header by hand, and
    // refTo depends on that number.
    static tagHEADER* record(OBJTYPEID type)
    {
        PoolHdr* pool = op_getPoolHdr(type);
        tagHEADER* rec = op_allocObject(pool);
        std::memset(rec + 1, 0, pool->recordSize - sizeof(tagHEADER));
        rec->type = type;
        rec->recno = op_slotPosition(rec);
        return rec;
    }

    static uint32_t refTo(const tagHEADER* rec) { return relabs_makeRef(op_poolIndexOfObject(rec), rec->recno); }

    // memOff counts from the start of the record, header included. Copying bytes lets one cell
    // hold a reference now and an address later, whatever the member's declared type; a 32-bit
    // reference is widened with zeros to pointer width.
    static void cell(tagHEADER* rec, size_t memOff, uintptr_t value)
    {
        std::memcpy(reinterpret_cast<uint8_t*>(rec) + memOff, &value, sizeof value);
    }

    // The block's kind and its elements' references.
    static void fill(tagHEADER* block, int kind, const std::vector<uintptr_t>& elements)
    {
        // The kind is stored as a pointer into the table of kinds, which is why noted recognises
        // it by comparing addresses. The caller keeps the elements within the block; the cases use
        // two at most.
        auto* psc = reinterpret_cast<tagPSC*>(block);
        psc->elemKind = &pscElemKinds[kind];
        psc->count = static_cast<uint32_t>(elements.size());
        for (size_t i = 0; i < elements.size(); ++i)
            cell(block, sizeof(tagPSC) + i * sizeof(uintptr_t), elements[i]);
    }

    static Raw build()
    {
        freshStore();
        Raw x{record(TYPE_MACHINE), record(TYPE_VLA),       record(TYPE_PSC____16), record(TYPE_PATH),
              record(TYPE_CABLE),   record(TYPE_CONNECTOR), record(TYPE_TAMBOLINK)};
        cell(x.machine, offsetof(tagMACHINE, vlaPaths), refTo(x.paths));
        cell(x.paths, offsetof(tagVLA, lpPsc), refTo(x.block));
        fill(x.block, PSC_KIND_POINTER, {refTo(x.path)});
        return x;
    }

    // The link's members are the array, and the machine names none.
    static void asMembers(Raw& x, const std::vector<uintptr_t>& elements)
    {
        // The machine has to let go of the array first. If it still named the array as its paths,
        // a connector among the members would be wrong for that field, and the case expected to
        // hold would fail.
        cell(x.machine, offsetof(tagMACHINE, vlaPaths), 0);
        cell(x.link, offsetof(tagTAMBOLINK, vlaMembers), refTo(x.paths));
        fill(x.block, PSC_KIND_POINTER, elements);
    }

    // The paths an array far into the arrays' pool, named before the pool is
    // read.
    static void farPaths(Raw& x)
    {
        constexpr uint32_t far = 5000;
        PoolHdr* pool = op_getPoolHdr(TYPE_VLA);
        tagHEADER* array = op_allocAt(pool, far);
        std::memset(array + 1, 0, pool->recordSize - sizeof(tagHEADER));
        array->type = TYPE_VLA;
        // refTo builds the reference from recno, so this must equal the slot the array was
        // allocated at.
        array->recno = far;
        cell(array, offsetof(tagVLA, lpPsc), refTo(x.block));
        cell(x.machine, offsetof(tagMACHINE, vlaPaths), refTo(array));
        // From here on noted shows and resolves this array; the one from build stays in its pool,
        // named by no field.
        x.paths = array;
    }

    // As a read takes them: pool by pool, then the array and its block resolved.
    static bool noted(const Raw& x)
    {
        RdwrtArrayNotes notes;
        std::vector<tagHEADER*> records = {x.machine, x.paths, x.block, x.path, x.cable, x.connector, x.link};
        // The order of the list above need not be that of the pools, and the notes are to meet
        // records as a read does, lowest pool first.
        std::sort(records.begin(), records.end(),
                  [](tagHEADER* a, tagHEADER* b) { return op_poolIndexOfObject(a) < op_poolIndexOfObject(b); });
        for (tagHEADER* rec : records) {
            const auto pool = static_cast<uint32_t>(op_poolIndexOfObject(rec));
            if (notes.wants(pool))
                notes.see(pool, rec);
        }
        // From here references give way to addresses. The machine's own cell stays a reference, as
        // the notes have already seen it.
        cell(x.paths, offsetof(tagVLA, lpPsc), reinterpret_cast<uintptr_t>(x.block));
        auto* psc = reinterpret_cast<tagPSC*>(x.block);
        // Only elements of the pointer kind are references. In a block of plain values, such as
        // the 7 of one case, they must stay as they are.
        for (uint32_t i = 0; psc->elemKind == &pscElemKinds[PSC_KIND_POINTER] && i < psc->count; ++i) {
            uintptr_t ref;
            std::memcpy(&ref, psc_payload(psc) + i * sizeof ref, sizeof ref);
            tagHEADER* target = nullptr;
            relabs_toAbsolute(static_cast<uint32_t>(ref), &target);
            cell(x.block, sizeof(tagPSC) + i * sizeof ref, reinterpret_cast<uintptr_t>(target));
        }
        return notes.allHold();
    }
};

TEST_F(RdwrtArrayNotesTest, PassOnlyArraysThatHoldWhatTheirFieldNames)
{
    // The far cases form a pair: an array in slot 5000 passes with a path and fails with a cable,
    // so distance alone neither refuses nor excuses it. Slot 100000 holds no array, and a
    // reference to it must not pass.
    const std::vector<Case> cases = {
        {"a path among the paths", [](Raw&) {}, true},
        {"no elements of the other kind", [](Raw& x) { fill(x.block, PSC_KIND_LONG, {}); }, true},
        {"a cable for a path", [](Raw& x) { fill(x.block, PSC_KIND_POINTER, {refTo(x.cable)}); }, false},
        {"a cable among the paths",
         [](Raw& x) {
             fill(x.block, PSC_KIND_POINTER, {refTo(x.path), refTo(x.cable)});
         },
         false},
        {"a null element",
         [](Raw& x) {
             fill(x.block, PSC_KIND_POINTER, {refTo(x.path), 0});
         },
         false},
        {"plain values where paths belong", [](Raw& x) { fill(x.block, PSC_KIND_LONG, {7}); }, false},
        {"members of two types a link allows",
         [](Raw& x) {
             asMembers(x, {refTo(x.path), refTo(x.connector)});
         },
         true},
        {"a cable among a link's members",
         [](Raw& x) {
             asMembers(x, {refTo(x.connector), refTo(x.cable)});
         },
         false},
        {"the array named as the domains too",
         [](Raw& x) { cell(x.machine, offsetof(tagMACHINE, vlaDomains), refTo(x.paths)); }, false},
        {"the paths naming no array", [](Raw& x) { cell(x.machine, offsetof(tagMACHINE, vlaPaths), refTo(x.path)); },
         false},
        {"paths far into the arrays' pool", farPaths, true},
        {"a cable for paths far into the arrays' pool",
         [](Raw& x) {
             farPaths(x);
             fill(x.block, PSC_KIND_POINTER, {refTo(x.cable)});
         },
         false},
        {"paths beyond the arrays' pool",
         [](Raw& x) {
             cell(x.machine, offsetof(tagMACHINE, vlaPaths), relabs_makeRef(op_poolIndexOfType(TYPE_VLA), 100000));
         },
         false},
    };
    for (const Case& c : cases) {
        Raw x = build();
        c.shape(x);
        EXPECT_EQ(noted(x), c.holds) << c.name;
        // Cells that hold no addresses must not outlive the case.
        freshStore();
    }
}

// The pages the process holds in memory.
long residentPages()
{
    // The first two numbers in statm are the total and the resident size, both in pages. If the
    // file cannot be opened or parsed, the result is 0.
    long size = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident;
}

// A reference is outside input: records that each name an array a little
// further than the notes hold so far must not make them take memory out of
// proportion to the file (each such reference could double their table, to
// 64 MB after a dozen).
TEST_F(RdwrtArrayNotesTest, ReferencesEachFartherOnDoNotSizeTheNotes)
{
    Raw x = build();
    const auto machines = static_cast<uint32_t>(op_poolIndexOfObject(x.machine));
    const uint32_t arrays = op_poolIndexOfType(TYPE_VLA);
    const long before = residentPages();
    {
        // The notes have a block of their own: memory is measured while they still exist, and they
        // are gone before the store is renewed.
        RdwrtArrayNotes notes;
        uint32_t slot = 0;
        for (int i = 0; i < 16; ++i) {
            // The slots run 4095, 12286, 28668 and so on, each more than double the one before,
            // until RELABS_MAX_RECNO caps them.
            slot = std::min<uint32_t>(i == 0 ? 4095 : 2 * slot + 4096, RELABS_MAX_RECNO);
            cell(x.machine, offsetof(tagMACHINE, vlaPaths), relabs_makeRef(arrays, slot));
            notes.see(machines, x.machine);
        }
        const long grown = (residentPages() - before) * ::sysconf(_SC_PAGESIZE);
        EXPECT_LT(grown, 8L << 20) << "bytes the notes of 16 references took";
        EXPECT_FALSE(notes.allHold()) << "the arrays lie beyond the pool";
    }
    freshStore();
}

} // namespace
