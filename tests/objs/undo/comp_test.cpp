// Store notes and their comparison with the live store.
#include <gtest/gtest.h>

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

#include "objs/op.h"
#include "objs/psc.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "undo_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Keeps a unit open from SetUp on, so the tests can change records, commit or back out without
// starting one first.
class Notes : public kwbtest::UndoTest {
protected:
    void SetUp() override
    {
        UndoTest::SetUp();
        startUnit();
    }

    // Takes a note, makes the change, compares.
    int32_t compareAfter(const std::function<void()>& change)
    {
        // The note has to be taken before the change; a note taken afterwards would already
        // contain it and the comparison would find nothing.
        StoreNote* note = comp_noteStore();
        change();
        return comp_compareWithNote(note);
    }

    // Builds the message expected for a pool from the live pool index and name, so that most
    // expectations do not depend on the order of the pools.
    static std::string poolText(int32_t id, OBJTYPEID type)
    {
        char text[512];
        // In "%ud" the d is ordinary text after the number, so type 20 appears as "20d". Id 2674
        // selects the text for the pool itself, and the other id the one for a generic record.
        const char* format = id == 2674
                                 ? "PoolHdr #%d compare failed. (Object type %ud). Pool name %s"
                                 : "Generic Object compare failed in PoolHdr index #%d. (Object type %ud). PoolName %s";
        int32_t index = op_poolIndexOfType(type);
        wsprintf(text, format, index, static_cast<UINT>(type), op_poolName(index));
        return text;
    }
};

TEST_F(Notes, AnImmediateCompareIsBitForBit)
{
    // A record and a string give the comparison some content in two different kinds of pool.
    make<tagCA>(TYPE_CA);
    string_saveAndAddCut("NAME");
    comp_takeNote();
    EXPECT_EQ(comp_checkNote(), 1);
    EXPECT_EQ(boxTexts(), (Texts{"Note successful.", "Compare successful: bit for bit."}));
    // Index 1 is the second box, the one shown by the comparison; the first confirmed the note.
    EXPECT_EQ(boxes()[1].caption, oglobals_getAppName());
    EXPECT_EQ(boxes()[1].style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL));

    // The note went with the compare.
    boxes().clear();
    // Without a note the result is 0, but the user is still told why nothing was compared.
    EXPECT_EQ(comp_checkNote(), 0);
    EXPECT_EQ(boxTexts(), (Texts{"Cannot compare, no configuration noted."}));
}

TEST_F(Notes, ANoteOfAnEmptyStoreIsSmall)
{
    // Only the block pointers below each pool's block count are kept.
    size_t before = mallinfo2().uordblks;
    StoreNote* note = comp_noteStore();
    // The growth of the heap in use is the size of the note. It stays under 8 KB because unused
    // block pointers are not copied.
    size_t taken = mallinfo2().uordblks - before;
    EXPECT_LT(taken, 8192u);
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

TEST_F(Notes, DrawingStateCountsOneAtMost)
{
    // One record of each type that has drawing state in this test. The changes below are not
    // undone, which is harmless because each comparison starts from a new note.
    auto* controller = make<tagCONTROLLER>(TYPE_CONTROLLER);
    auto* ca = make<tagCA>(TYPE_CA);
    auto* lpar = make<tagLPAR>(TYPE_LPAR);
    auto* socket = make<tagDIRSOC>(TYPE_DIRSOC);
    auto* port = make<tagPORT>(TYPE_PORT);
    const std::function<void()> drawingChanges[] = {
        [&] {
            // Moves both edges by the same amount, so the box changes its place but not its width.
            controller->place.rc.left += 40;
            controller->place.rc.right += 40;
        },
        [&] { ca->wFlags |= 0x0003; },
        [&] { lpar->lVisible = 1; },
        [&] { socket->wFlags |= 0x0001; },
        [&] {
            port->cm.wDrawFlags |= 0x0001;
            port->cm.line.lPointCount = 3;
            port->cm.lHotX = 9;
        },
        [&] { controller->hdr.recno = 77; },
    };
    for (const auto& change : drawingChanges)
        EXPECT_EQ(compareAfter(change), COMP_NODRAWOK);
    // Comparing directly reports through the return value; on this result no box is shown.
    EXPECT_TRUE(boxes().empty());

    // The same kind of change through the user's commands, where the result does appear in a box.
    comp_takeNote();
    controller->place.rc.top += 5;
    EXPECT_EQ(comp_checkNote(), 1);
    EXPECT_EQ(boxTexts(), (Texts{"Note successful.", "Compare successful excluding the temporary drawing variables."}));
}

TEST_F(Notes, ChangesOfTheModelFailWithTheTypesMessage)
{
    struct Case {
        OBJTYPEID type;
        // Takes the common header so that one table can serve all the types; the change casts to
        // the type named in its own row.
        std::function<void(tagHEADER*)> change;
        std::string message;
    };
    // Some rows mark the border to the drawing state: flag 0x0002 of a DIRSOC and 0x8000 of a port
    // fail, while 0x0001 of both passes in the test above. Indexes such as 19, 31 and 63 show that
    // arrays are compared well beyond their first element. A subsystem reports with the
    // controller's text.
    const Case cases[] = {
        {TYPE_CA, [](tagHEADER* r) { lstrcpy(reinterpret_cast<tagCA*>(r)->szName, "CA1"); }, "CA compare failed."},
        {TYPE_CONTROLLER, [](tagHEADER* r) { lstrcpy(reinterpret_cast<tagCONTROLLER*>(r)->szSerial, "S"); },
         "Controller compare failed."},
        {TYPE_CONTROLLER, [](tagHEADER* r) { reinterpret_cast<tagCONTROLLER*>(r)->wClass = 2; },
         "Controller compare failed."},
        {TYPE_CUINT, [](tagHEADER* r) { lstrcpy(reinterpret_cast<tagCUINT*>(r)->szName, "I"); },
         "CuInt compare failed."},
        {TYPE_HOS, [](tagHEADER* r) { reinterpret_cast<tagHOS*>(r)->lpUserFields[19] = r; }, "Hos compare failed."},
        {TYPE_MACHINE, [](tagHEADER* r) { reinterpret_cast<tagMACHINE*>(r)->szAbbrev[3] = 'X'; },
         "Machine compare failed."},
        {TYPE_SWITCH, [](tagHEADER* r) { lstrcpy(reinterpret_cast<tagSWITCH*>(r)->aszConfigNames[14], "C"); },
         "Switch compare failed."},
        {TYPE_SWITCH,
         [](tagHEADER* r) { reinterpret_cast<tagSWITCH*>(r)->lpLinks[31] = reinterpret_cast<tagLINK*>(r); },
         "Switch compare failed."},
        {TYPE_UNIT, [](tagHEADER* r) { lstrcpy(reinterpret_cast<tagUNIT*>(r)->szSerial, "U"); },
         "Unit compare failed."},
        {TYPE_SUBSYSTEM,
         [](tagHEADER* r) { reinterpret_cast<tagSUBSYSTEM*>(r)->vlaControllers = reinterpret_cast<tagVLA*>(r); },
         "Controller compare failed."},
        {TYPE_CONNECTOR, [](tagHEADER* r) { reinterpret_cast<tagCONNECTOR*>(r)->lLogicalPos = 4; },
         "Connector compare failed."},
        {TYPE_CONNECTOR, [](tagHEADER* r) { reinterpret_cast<tagCONNECTOR*>(r)->wFlags = 0x0100; },
         "Connector compare failed."},
        {TYPE_PATH, [](tagHEADER* r) { reinterpret_cast<tagPATH*>(r)->lpSubs[63] = r; }, "Path compare failed."},
        {TYPE_LPAR, [](tagHEADER* r) { reinterpret_cast<tagLPAR*>(r)->lpUserFields[19] = r; }, "Lpar compare failed."},
        {TYPE_DIRSOC, [](tagHEADER* r) { reinterpret_cast<tagDIRSOC*>(r)->wFlags = 0x0002; }, "DirSoc compare failed."},
        {TYPE_PORT, [](tagHEADER* r) { reinterpret_cast<tagPORT*>(r)->cm.wDrawFlags = 0x8000; },
         "Port compare failed."},
        {TYPE_PORT, [](tagHEADER* r) { reinterpret_cast<tagPORT*>(r)->cm.lpCable = reinterpret_cast<tagCABLE*>(r); },
         "Port compare failed."},
        {TYPE_HOSINT, [](tagHEADER* r) { reinterpret_cast<tagHOSINT*>(r)->cm.wCmIntFlags = 8; },
         "HosInt compare failed."},
        {TYPE_DEVICE, [](tagHEADER* r) { lstrcpy(reinterpret_cast<tagDEVICE*>(r)->szVOLSER, "V"); },
         "Device compare failed."},
        {TYPE_VIEW, [](tagHEADER* r) { reinterpret_cast<tagVIEW*>(r)->lpDomain = reinterpret_cast<tagDOMAIN*>(r); },
         "View compare failed."},
    };
    for (const Case& c : cases) {
        tagHEADER* record = make(c.type);
        // Emptied for each row, so the comparison below also proves that a failure shows exactly
        // one box.
        boxes().clear();
        EXPECT_EQ(compareAfter([&] { c.change(record); }), COMP_FAIL) << c.message;
        EXPECT_EQ(boxTexts(), Texts{c.message});
        op_delete(record);
    }
}

TEST_F(Notes, ANewRecordInAFreeSlotOfAGenericType)
{
    // Deleting the first of two records leaves a free slot. The record made after the note goes
    // there, so the pool gains no block and the difference lies in the slot itself.
    tagHEADER* first = make(TYPE_HCU);
    make(TYPE_HCU);
    op_delete(first);
    EXPECT_EQ(compareAfter([] { make(TYPE_HCU); }), COMP_FAIL);
    EXPECT_EQ(boxTexts(), Texts{poolText(2682, TYPE_HCU)});
    // Spelled out once in full, as the helper would repeat a mistake in its own format. It also
    // pins the pool index 18 and the type number 20.
    EXPECT_EQ(boxTexts()[0], "Generic Object compare failed in PoolHdr index #18. (Object type 20d). PoolName HCu");
}

TEST_F(Notes, BlocksGainedAndLost)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_HOPSYS);
    // Fills the first block to its last slot, so that the next record made has to open a second
    // block.
    while (op_countObjs(TYPE_HOPSYS) < static_cast<int32_t>(pool->recordsPerBlock))
        make(TYPE_HOPSYS);
    commit();

    // A gained block that is empty again is no difference.
    startUnit();
    EXPECT_EQ(compareAfter([] { op_delete(make(TYPE_HOPSYS)); }), COMP_OK);
    // Proves that a block really was gained, without which the comparison above would show
    // nothing.
    ASSERT_EQ(pool->blockCount, 2);
    // Gives the second block back, so the next case starts again from one full block.
    backOut();

    startUnit();
    // The same gain, but now the new block holds a record, and that is a difference of the model.
    EXPECT_EQ(compareAfter([] { make(TYPE_HOPSYS); }), COMP_FAIL);
    EXPECT_EQ(boxTexts(), Texts{"PoolHdr compare failed. PoolHdr had extra non-empty pool."});

    // Lost: the note holds the gained block, the backout gave it back.
    boxes().clear();
    // The unit of the previous case is still open, so the note is taken with two blocks and the
    // backout leaves one.
    EXPECT_EQ(compareAfter([] { backOut(); }), COMP_FAIL);
    EXPECT_EQ(boxTexts(), Texts{poolText(2674, TYPE_HOPSYS)});
}

TEST_F(Notes, TheDirectorAssociationPoolMayLoseBlocks)
{
    PoolHdr* pool = op_getPoolHdr(TYPE_DIRASSOC);
    tagHEADER* first = undo_newDirAssoc();
    commit();
    startUnit();
    undo_save(first); // logs the pool with one block
    // Goes on until a second block exists, however many records fit in one.
    while (pool->blockCount < 2)
        undo_newDirAssoc();
    // The note holds two blocks and the store is back to one. For the pool in the test above this
    // was a failure; here it is accepted without a box.
    EXPECT_EQ(compareAfter([] { backOut(); }), COMP_OK);
    EXPECT_EQ(pool->blockCount, 1);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Notes, SizeClassBlocksAndSavedStrings)
{
    tagVLA* array = vla_saveNew(0);
    vla_append(array, 1);
    tagPSTR* name = string_saveAndAddCut("OLD");

    // The three comparisons cover different checks: a changed element with the same length, a
    // changed length, and a changed string. The array goes from 1 to 2 and then to 2, 3.
    EXPECT_EQ(compareAfter([&] { vla_put(array, 0, 2); }), COMP_FAIL);
    EXPECT_EQ(compareAfter([&] { vla_append(array, 3); }), COMP_FAIL);
    EXPECT_EQ(compareAfter([&] { lstrcpy(string_text(name), "NEW"); }), COMP_FAIL);
    // The string message quotes the noted text first and the live text second.
    EXPECT_EQ(boxTexts(), (Texts{"PSC compare failed.", "PSC length compare failed.",
                                 "PoolStr compare failed. Undo would be: 'OLD' \r\nShould be: 'NEW'"}));

    boxes().clear();
    tagPSTR* other = string_saveAndAddCut("X");
    // Both changes fall between one note and its comparison, the string first. The messages come
    // in the opposite order, so the order of the changes plays no part.
    EXPECT_EQ(compareAfter([&] {
                  string_saveAndDelete(&other);
                  psc_new(&pscElemKinds[PSC_KIND_POINTER], 1);
              }),
              COMP_FAIL);
    // Pools in pool order: the size classes before the strings.
    EXPECT_EQ(boxTexts(), (Texts{"PSC length compare failed.", poolText(2682, TYPE_PSTR___16)}));

    // Bytes past the elements in use are not the model's.
    boxes().clear();
    // Drops the element at index 1, which leaves one element in use and a free slot behind it.
    vla_remove(array, 1);
    // The element count ends as it was noted, but the free slot has been written to. The result is
    // therefore not bit for bit, yet still no failure.
    EXPECT_EQ(compareAfter([&] {
                  vla_append(array, 9);
                  vla_remove(array, 1);
              }),
              COMP_NODRAWOK);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Notes, AnOldFormPanelInMemoryIsAnInternalFailure)
{
    make(TYPE_OLDPANEL);
    // Taking the note succeeds with such a panel in the store; it is the comparison that refuses
    // the type.
    comp_takeNote();
    EXPECT_INTERNAL_FAILURE(comp_checkNote());
}

} // namespace
