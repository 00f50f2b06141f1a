// Control units, their CHPID links and processor attachments, and the
// CHPID-partition links: loading from LH records, the collections and the
// rules of creation and destruction.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hfamily_rows.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hhobj.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hpart.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi_fixture.h"
#include "objs/op.h"
#include "support/host_model.h"

namespace {

using hitest::membersOf;
using hitest::v;

// Builds a control unit record whose fields all hold something recognisable. ulNewCuNumber and
// lField104 get values that loading must not carry into the model.
LHCUI cuRecord(uint32_t number, const char* unit = "2107", const char* serial = "SER01")
{
    LHCUI r{};
    r.ulCuNumber = static_cast<int32_t>(number);
    const char groups[] = "YNYNNYNY";
    // Copies the eight flag characters without the string's terminator, as the target holds single
    // flags and not text.
    for (int i = 0; i < 8; ++i)
        r.alFlags4[i] = groups[i];
    std::strcpy(r.szCuUnit, unit);
    std::strcpy(r.szCuModel, "961");
    std::strcpy(r.szDescription, "STORAGE A");
    std::strcpy(r.szSerial, serial);
    r.eCFFlag = 'N';
    r.ulNewCuNumber = 0x9999;
    r.lField104 = 77;
    return r;
}

// Builds a link record between a control unit and a CHPID. The record names both partners, so
// loading it needs them in the model already.
LHCOI coiRecord(uint32_t cu, const char* proc, uint32_t chpid, uint32_t css = 0)
{
    LHCOI r{};
    r.ulChpid = static_cast<int32_t>(chpid);
    std::strcpy(r.szProcId, proc);
    r.ulCuNumber = static_cast<int32_t>(cu);
    r.eDLAFlg = 'Y';
    r.ulDLA = 0x1234;
    r.lField28 = 5;
    r.eDLA2ByteFlg = 'Y';
    r.ulCssId = static_cast<int32_t>(css);
    return r;
}

// Builds an attachment record. The count is taken as given, even 9 or -1, while the LHCAI_RANGES
// slots are filled whatever it says. Slots past the count therefore hold values that would show up
// if they were copied: with a count of 3, slot 3 still starts at 0x30.
LHCAI caiRecord(uint32_t cu, const char* proc, uint32_t css = 0, int32_t ranges = 2)
{
    LHCAI r{};
    r.ulCuNumber = static_cast<int32_t>(cu);
    std::strcpy(r.szProcId, proc);
    r.ulCuAddr = 0x10;
    r.ulProtocol = 3;
    r.ulRangeCount = ranges;
    for (int32_t i = 0; i < LHCAI_RANGES; ++i) {
        r.alRanges[i][0] = 0x10 * i;
        r.alRanges[i][1] = 0x0F;
    }
    r.ulConcurrency = 2;
    r.ulMngdChpidCount = 4;
    r.lField100 = 6;
    r.ulCssId = static_cast<int32_t>(css);
    r.bCuAddrGiven = HCUPROC_GIVEN_YES;
    return r;
}

// Builds a CHPID-partition record. The default link type 2 is the one that the access list
// collects; type 1 belongs to the candidate list.
LHCHI chiRecord(const char* proc, uint32_t chpid, const char* part, uint32_t linkType = 2, uint32_t css = 0)
{
    LHCHI r{};
    r.ulChpid = static_cast<int32_t>(chpid);
    std::strcpy(r.szProcId, proc);
    std::strcpy(r.szPartName, part);
    r.ulLinkType = static_cast<int32_t>(linkType);
    r.ulCssId = static_cast<int32_t>(css);
    return r;
}

// Each test starts with processor P1, its CHPID 0x20 and its partition LP1, but without a control
// unit or any link, so object counts start from known values.
class CuFamilies : public hitest::HiTest {
protected:
    void SetUp() override
    {
        HiTest::SetUp();
        // The processor comes first, because the CHPID and the partition are created under it.
        proc_ = model.proc("P1");
        chpid_ = model.chpid(proc_, 0x20, 0);
        part_ = model.part(proc_, "LP1", 0, 1);
    }
    void TearDown() override
    {
        // The fixture owns this list and frees it once, whatever list the collecting calls have
        // left in it.
        ocl_del(list_);
        HiTest::TearDown();
    }
    // Loads through the general record loader and then looks the object up by number, so the
    // result is what the model really holds. It is null when no such control unit is there.
    tagHCU* loadCu(const LHCUI& r)
    {
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CUI, &r), 0);
        return hiHCu_find(static_cast<uint32_t>(r.ulCuNumber));
    }

    kwbtest::HostModel model;
    tagHPROC* proc_ = nullptr;
    tagHCHPID* chpid_ = nullptr;
    tagHPART* part_ = nullptr;
    // Passed by address, since adding may yield another list handle. The collecting calls append
    // and do not empty it first, so the totals in a test build up from call to call.
    OCL list_ = ocl_new(8);
};

TEST_F(CuFamilies, EachFamilyCopiesItsFieldsAndNoOthersOnceAndRefusesAMissingPartner)
{
    // Loaded ahead of the rows because the link and attachment rows need control unit 0x100 as a
    // partner, and their checks compare against its pointer.
    ASSERT_NE(loadCu(cuRecord(0x100)), nullptr);
    tagHCU* cu = hiHCu_find(0x100);
    // A row holds a name, the object type, the record type, a builder for the record, a check of
    // the loaded object, edits to parts of the record that the model does not keep, and an edit
    // that names a missing partner. The control unit has no partner, so its last entry is null.
    const std::vector<hitest::FamilyRow> rows = {
        {"control unit",
         TYPE_HCU,
         LHT_CUI,
         [] { return hitest::recordBytes(cuRecord(0x100)); },
         [](const tagHOBJ* o) {
             const auto* c = reinterpret_cast<const tagHCU*>(o);
             EXPECT_EQ(c->ulCuNumber, 0x100u);
             // The fields are listed in the order of the record's flags, so the string built from
             // them must read the same as the one cuRecord put in.
             const uint32_t groups[] = {c->eDASDFlag,    c->eCuGTapeFlag,  c->eCuGClusterFlag,  c->eCuGUnitFlag,
                                        c->eCuGCommFlag, c->eCuGMicroFlag, c->eCuGGraphicsFlag, c->eCuGOtherFlag};
             EXPECT_EQ(std::string(groups, groups + 8), "YNYNNYNY");
             EXPECT_STREQ(c->szCuUnit, "2107");
             EXPECT_STREQ(c->szCuModel, "961");
             // The record's description ends up in the location field of the control unit.
             EXPECT_STREQ(c->szLocation, "STORAGE A");
             EXPECT_STREQ(c->szCuSerial, "SER01");
             EXPECT_EQ(c->eCFFlag, static_cast<uint32_t>('N'));
         },
         {[](void* r) { static_cast<LHCUI*>(r)->ulNewCuNumber = 0x4444; },
          [](void* r) { static_cast<LHCUI*>(r)->lField104 = 99; }},
         nullptr},
        {"CU-CHPID link",
         TYPE_HCUCHPID,
         LHT_COI,
         [] { return hitest::recordBytes(coiRecord(0x100, "P1", 0x20)); },
         [&](const tagHOBJ* o) {
             const auto* l = reinterpret_cast<const tagHCUCHPID*>(o);
             EXPECT_EQ(l->eDLAFlg, static_cast<uint32_t>('Y'));
             EXPECT_EQ(l->ulDLA, 0x1234u);
             EXPECT_EQ(l->eDLA2ByteFlg, static_cast<uint32_t>('Y'));
             // The numbers and names in the record have been turned into pointers to the two
             // partner objects.
             EXPECT_EQ(l->lpHCu, cu);
             EXPECT_EQ(l->lpHChpid, chpid_);
         },
         {[](void* r) { static_cast<LHCOI*>(r)->lField28 = 9; }},
         [](void* r) { static_cast<LHCOI*>(r)->ulChpid = 0x77; }},
        {"CU attachment",
         TYPE_HCUPROC,
         LHT_CAI,
         [] { return hitest::recordBytes(caiRecord(0x100, "P1")); },
         [&](const tagHOBJ* o) {
             const auto* a = reinterpret_cast<const tagHCUPROC*>(o);
             EXPECT_EQ(a->ulCuAddr, 0x10u);
             EXPECT_EQ(a->bCuAddrGiven, HCUPROC_GIVEN_YES);
             EXPECT_EQ(a->ulMngdChpidCount, 4u);
             EXPECT_EQ(a->ulUnitAddrNum, 2u);
             // The second range starts at 0x10 * 1 = 0x10. It is the last one copied, as the
             // record's default count is 2.
             EXPECT_EQ(a->ulUnitAddr[1], 0x10u);
             EXPECT_EQ(a->ulUnitAddrRange[1], 0x0Fu);
             EXPECT_EQ(a->ulCssId, 0u);
             EXPECT_EQ(a->lpHCu, cu);
             EXPECT_EQ(a->lpHProc, proc_);
         },
         {[](void* r) { static_cast<LHCAI*>(r)->ulProtocol = 1; },
          [](void* r) { static_cast<LHCAI*>(r)->ulConcurrency = 7; },
          [](void* r) { static_cast<LHCAI*>(r)->lField100 = 8; },
          // Pairs past the count carry no meaning.
          [](void* r) { static_cast<LHCAI*>(r)->alRanges[5][0] = 0x55; }},
         [](void* r) { static_cast<LHCAI*>(r)->ulCuNumber = 0x300; }},
        {"CHPID-partition link",
         TYPE_HCHPIDPART,
         LHT_CHI,
         [] { return hitest::recordBytes(chiRecord("P1", 0x20, "LP1")); },
         [&](const tagHOBJ* o) {
             const auto* l = reinterpret_cast<const tagHCHPIDPART*>(o);
             EXPECT_EQ(l->ulLinkType, 2u);
             EXPECT_EQ(l->lpHChpid, chpid_);
             EXPECT_EQ(l->lpHPart, part_);
         },
         {},
         [](void* r) { std::strcpy(static_cast<LHCHI*>(r)->szPartName, "LPX"); }},
    };
    // The lambdas hold cu by reference, so the rows have to be run while this test's variables are
    // alive.
    hitest::expectFamilyRows(rows);
    // Nothing more than the one of each was linked anywhere.
    EXPECT_EQ(vla_size(cu->vlaHCuChpids), 1);
    EXPECT_EQ(vla_size(cu->vlaHCuProcs), 1);
    EXPECT_EQ(vla_size(chpid_->vlaHChpidParts), 1);
}

TEST_F(CuFamilies, AControlUnitLoadedOutsideARefreshHasOnlyItsInitialFlagsAndDefaults)
{
    tagHCU* cu = loadCu(cuRecord(0x200));
    ASSERT_NE(cu, nullptr);
    EXPECT_EQ(cu->wStatus, 0x8000);
    EXPECT_EQ(cu->ulDefaultCuAddr, 255u);
    EXPECT_EQ(cu->chCuAddrGiven, 'N');
    EXPECT_EQ(cu->lSSID, -1);
    // A reload keeps what the data interface set since.
    cu->ulDefaultCuAddr = 0x20;
    // Both values differ from the defaults checked above, so a reload that treated the control
    // unit as new would be noticed.
    cu->lSSID = 0x3000;
    EXPECT_EQ(loadCu(cuRecord(0x200)), cu);
    EXPECT_EQ(cu->ulDefaultCuAddr, 0x20u);
    EXPECT_EQ(cu->lSSID, 0x3000);

    hi_setHostState(HISTATE_REFRESH);
    tagHCU* fresh = loadCu(cuRecord(0x201));
    // In a refresh, a new control unit also carries the added mark and waits for the data
    // interface to acknowledge it.
    EXPECT_EQ(fresh->wStatus, HOBJS_INIT | HOBJS_ADDED | HOBJS_ADD_PENDING_DI_ACK);
}

TEST_F(CuFamilies, TheUpdateRecordOfAControlUnitTakesOnlyItsNumberAndTexts)
{
    tagHCU* cu = loadCu(cuRecord(0x100));
    LHCUI record;
    // Filled with a pattern that the control unit's values do not use, so that bytes the call
    // leaves alone can be told from bytes it writes.
    std::memset(&record, 0xAB, sizeof record);
    HCu_toLHCUI(&record, cu);
    EXPECT_EQ(record.ulCuNumber, 0x100);
    // Both number fields take the model's number. The 0x9999 that the loaded record had as its new
    // number was not kept.
    EXPECT_EQ(record.ulNewCuNumber, 0x100);
    EXPECT_STREQ(record.szCuUnit, "2107");
    EXPECT_STREQ(record.szCuModel, "961");
    EXPECT_STREQ(record.szDescription, "STORAGE A");
    EXPECT_STREQ(record.szSerial, "SER01");
    // Every other byte as it was.
    LHCUI untouched;
    std::memset(&untouched, 0xAB, sizeof untouched);
    // The fields that may change are set back to the pattern, so the comparison of the whole
    // record below fails on any other byte written.
    record.ulCuNumber = record.ulNewCuNumber = untouched.ulCuNumber;
    std::memcpy(record.szCuUnit, untouched.szCuUnit, sizeof record.szCuUnit);
    std::memcpy(record.szCuModel, untouched.szCuModel, sizeof record.szCuModel);
    std::memcpy(record.szDescription, untouched.szDescription, sizeof record.szDescription);
    std::memcpy(record.szSerial, untouched.szSerial, sizeof record.szSerial);
    EXPECT_EQ(std::memcmp(&record, &untouched, sizeof record), 0);
}

TEST_F(CuFamilies, AnUpdateHandleCarriesTheKeyAndCreatesNothing)
{
    HHObj* cuHandle = nullptr;
    ASSERT_EQ(HCu_accessAsNew(0x1234, &cuHandle), 0);
    // The handle carries a record with the key filled in, although no control unit 0x1234 exists.
    EXPECT_EQ(static_cast<const LHCUI*>(cuHandle->lpLHObj)->ulCuNumber, 0x1234);
    HHObj* chpidHandle = nullptr;
    ASSERT_EQ(HChpid_accessAsNew(0x41, "PROC22", 1, &chpidHandle), 0);
    const auto* cpi = static_cast<const LHCPI*>(chpidHandle->lpLHObj);
    EXPECT_EQ(cpi->ulChpid, 0x41);
    EXPECT_STREQ(cpi->szProcId, "PROC22");
    EXPECT_EQ(cpi->ulCssId, 1);
    // Only the key is filled in; the type stays zero.
    EXPECT_EQ(cpi->ulType, 0);
    EXPECT_EQ(op_countObjs(TYPE_HCU), 0);
    // The one CHPID counted is the fixture's own 0x20.
    EXPECT_EQ(op_countObjs(TYPE_HCHPID), 1);
    // The caller has to destroy the handles it was given.
    HHObj_destroy(chpidHandle);
    HHObj_destroy(cuHandle);
}

TEST_F(CuFamilies, AChpidsUpdateRecordGivesBackWhatItsRecordLoaded)
{
    LHCPI in{};
    in.ulChpid = 0x20;
    std::strcpy(in.szProcId, "P1");
    in.ulType = 17;
    in.ulAccessMode = 3;
    std::strcpy(in.szDescription, "TO THE DISKS");
    in.eManaged = 'N';
    std::strcpy(in.szIOCluster, "CLU1");
    in.eIOClusterPresent = 'Y';
    in.ulMFS = 4;
    in.ePCHIDPresent = 'Y';
    in.ulPCHID = 0x1C0;
    in.bCssMask = 0x80;
    in.eHCAPresent = 'N';
    in.ulIQDFunction = 2;
    // The new number equals the current one, because the update record gives the CHPID's number in
    // both places and the two records must match byte for byte.
    in.ulNewChpid = 0x20;
    tagHCHPID* chpid = nullptr;
    // The pointer goes in as null and comes back as the fixture's CHPID, so the update finds the
    // existing object by its key and does not make a second one.
    ASSERT_EQ(HChpid_updateFromLHCPI(&chpid, &in), 0);
    ASSERT_EQ(chpid, chpid_);
    // Starts as a copy with two fields spoiled. Those must be written back, and everything else
    // must either be left alone or be written with the loaded value.
    LHCPI out = in;
    // The whole field is spoiled, so the bytes after the text have to be cleared too: in the
    // original record they are zero.
    std::memset(out.szDescription, 0x5A, sizeof out.szDescription);
    out.ulIQDFunction = 9;
    HChpid_toLHCPI(&out, chpid);
    EXPECT_EQ(std::memcmp(&out, &in, sizeof out), 0);
}

TEST_F(CuFamilies, AttachmentRangesAreCopiedUpToTheCountAndMoreThanEightAreRefused)
{
    loadCu(cuRecord(0x100));
    tagHCUPROC* attachment = nullptr;
    // Three ranges count, but all slots are filled.
    LHCAI record = caiRecord(0x100, "P1", 0, 3);
    ASSERT_EQ(HCuProc_updateFromLHCAI(&attachment, &record), 0);
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->ulUnitAddrNum, 3u);
    // The third start is 0x10 * 2 = 0x20. The fourth slot of the record holds 0x30, yet it must
    // stay 0 here because it lies past the count.
    EXPECT_EQ(attachment->ulUnitAddr[2], 0x20u);
    EXPECT_EQ(attachment->ulUnitAddr[3], 0u);
    EXPECT_EQ(attachment->ulUnitAddrRange[3], 0u);

    HCuProcAttrs attrs{};
    // The attributes are read from the same record without touching the model, and they follow the
    // same rule for slots past the count.
    ASSERT_EQ(HCuProcAttrs_fromLHCAI(&record, &attrs), 0);
    EXPECT_EQ(attrs.ulCuAddr, 0x10u);
    EXPECT_EQ(attrs.ulProtocol, 3u);
    EXPECT_EQ(attrs.ulUnitAddrNum, 3u);
    EXPECT_EQ(attrs.aRanges[2].ulUnitAddr, 0x20u);
    EXPECT_EQ(attrs.aRanges[3].ulUnitAddr, 0u);
    EXPECT_EQ(attrs.ulConcurrency, 2u);
    EXPECT_EQ(attrs.lMngdChpidCount, 4);
    EXPECT_EQ(attrs.bCuAddrGiven, HCUPROC_GIVEN_YES);

    // A count the eight slots cannot hold: nothing loaded, the attributes
    // and the object as they were, through the loaders too.
    for (int32_t bad : {9, 1000, -1}) {
        SCOPED_TRACE(bad);
        LHCAI wide = caiRecord(0x100, "P1", 0, bad);
        // A different address from the 0x10 already loaded, so a copy that began before the count
        // was checked would show.
        wide.ulCuAddr = 0x77;
        // A copy of good attributes is handed in, so that a refused record can be seen to leave
        // its target unchanged.
        HCuProcAttrs kept = attrs;
        EXPECT_EQ(HCuProcAttrs_fromLHCAI(&wide, &kept), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
        EXPECT_EQ(std::memcmp(&kept, &attrs, sizeof kept), 0);
        tagHCUPROC* none = nullptr;
        EXPECT_EQ(HCuProc_updateFromLHCAI(&none, &wide), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
        EXPECT_EQ(none, nullptr);
        // This record names the existing attachment, so a refused load must leave its address at
        // 0x10.
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CAI, &wide), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
        EXPECT_EQ(attachment->ulCuAddr, 0x10u);
        // Channel subsystem 1 has no attachment yet, so this load would have to create one. The
        // object count shows that the refusal leaves nothing half made.
        LHCAI other = caiRecord(0x100, "P1", 1, bad);
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CAI, &other), static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT));
        EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 1);
    }
}

TEST_F(CuFamilies, AnAttachmentIsFoundByProcessorAndChannelSubsystem)
{
    // A processor with channel subsystems has one container for each of them, while a plain
    // processor such as P1 is its own container. Both kinds are passed as tagHCP pointers.
    tagHPROC* xmp = model.proc("P2", true);
    tagHCS* c0 = model.cs(xmp, 0);
    tagHCS* c1 = model.cs(xmp, 1);
    tagHCU* cu = model.cu(0x100);
    tagHCUPROC* a0 = model.cuProc(cu, xmp, 0);
    tagHCUPROC* a1 = model.cuProc(cu, xmp, 1);
    EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(c0)), a0);
    EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(c1)), a1);
    // P1 is a valid container without an attachment to this control unit, so the search ends in
    // null and not in a failure.
    EXPECT_EQ(HCuProc_find(cu, reinterpret_cast<tagHCP*>(proc_)), nullptr);
    EXPECT_EQ(HCP_HCuProcSet(reinterpret_cast<tagHCP*>(c1), &list_), 1);
    EXPECT_EQ(membersOf(list_), std::vector<intptr_t>{v(a1)});
    // The totals count what was in the list before: 1, then 2 more make 3, then 2 more make 5.
    // Attachments already listed are added again.
    EXPECT_EQ(HCu_HCuProcSet(cu, &list_), 3);
    EXPECT_EQ(HCuProc_allSet(&list_), 5);
}

TEST_F(CuFamilies, AChpidPartitionLinkJoinsOneCssAndGoesWithoutATrace)
{
    tagHPROC* xmp = model.proc("P2", true);
    model.cs(xmp, 0);
    model.cs(xmp, 1);
    tagHCHPID* c = model.chpid(xmp, 0x30, 0);
    tagHPART* other = model.part(xmp, "LP9", 1, 9);
    // The CHPID is in channel subsystem 0 and the partition in 1, so they cannot be joined, and
    // the empty collection after it shows that no link was made.
    EXPECT_INTERNAL_FAILURE(HChpidPart_createAndLink(c, other, 2));
    EXPECT_EQ(HChpidPart_allSet(&list_), 0);

    ASSERT_EQ(HChpidPart_createAndLink(chpid_, part_, 1), 0);
    // Connecting again finds the same link.
    ASSERT_EQ(HChpidPart_createAndLink(chpid_, part_, 1), 0);
    ASSERT_EQ(HChpid_HChpidPartSet(chpid_, &list_), 1);
    auto* link = reinterpret_cast<tagHCHPIDPART*>(ocl_at(list_, 0));
    EXPECT_EQ(link->lpHChpid, chpid_);
    EXPECT_EQ(link->lpHPart, part_);
    // The same link reached from the partition's side; it is appended to the entry already there,
    // which gives 2.
    EXPECT_EQ(HPart_HChpidPartSet(part_, &list_), 2);
    // A link still tied to its partners must not be destroyed. It has to be unlinked from both
    // sides first, as below.
    EXPECT_INTERNAL_FAILURE(HChpidPart_destroy(link));

    EXPECT_EQ(HObjs_unlink(link, part_), 0);
    EXPECT_EQ(HObjs_unlink(link, chpid_), 0);
    EXPECT_EQ(HChpidPart_destroy(link), 0);
    // A new list is needed, because list_ still has entries and its total would not be 0.
    OCL all = ocl_new(4);
    EXPECT_EQ(HChpidPart_allSet(&all), 0);
    ocl_del(all);
    EXPECT_EQ(vla_size(chpid_->vlaHChpidParts), 0);
    EXPECT_EQ(vla_size(part_->vlaHChpidParts), 0);
}

TEST_F(CuFamilies, APartitionsAccessListIsCollectedButCountsZeroAndItsCandidateListCounts)
{
    tagHCHPID* second = model.chpid(proc_, 0x21, 0);
    tagHCHPID* third = model.chpid(proc_, 0x22, 0);
    ASSERT_EQ(HChpidPart_createAndLink(chpid_, part_, 2), 0);
    // The middle CHPID has link type 1 and the other two have type 2, so each collection has
    // something to leave out.
    ASSERT_EQ(HChpidPart_createAndLink(second, part_, 1), 0);
    ASSERT_EQ(HChpidPart_createAndLink(third, part_, 2), 0);
    // The result is 0 although two CHPIDs are collected, so callers have to look at the list and
    // not at the return value.
    EXPECT_EQ(HPart_accessHChpidSet(part_, &list_), 0);
    EXPECT_EQ(membersOf(list_), (std::vector<intptr_t>{v(chpid_), v(third)}));
    OCL candidates = ocl_new(4);
    // An entry put in beforehand shows that the candidate collection appends and returns the
    // length of the whole list: 1 + 1 = 2, with the CHPID at index 1.
    candidates = ocl_add(candidates, 7);
    EXPECT_EQ(HPart_candidateHChpidSet(part_, &candidates), 2);
    EXPECT_EQ(ocl_at(candidates, 1), v(second));
    ocl_del(candidates);
    // A CHPID passed as a partition is caught by a check of the object's type.
    EXPECT_INTERNAL_FAILURE(HPart_accessHChpidSet(reinterpret_cast<tagHPART*>(chpid_), &list_));
}

TEST_F(CuFamilies, TheFiltersOfTheControlUnitWalksApplyOnlyTheirOwnText)
{
    tagHCU* a = loadCu(cuRecord(0x100, "2107", "S1"));
    tagHCU* b = loadCu(cuRecord(0x101, "3990", "S1"));
    loadCu(cuRecord(0x102, "2107", "S2"));
    // A serial or type longer than its field is cut to it.
    tagHCU* longSerial = loadCu(cuRecord(0x103, "2107", "ABCDEFGHIJ"));
    // Matches 0x100, 0x102 and 0x103, whatever their serials are.
    EXPECT_EQ(hiHCu_allSetByType(&list_, "2107"), 3);
    OCL bySerial = ocl_new(4);
    EXPECT_EQ(hiHCu_allSetBySerial(&bySerial, "S1"), 2);
    EXPECT_EQ(membersOf(bySerial), (std::vector<intptr_t>{v(a), v(b)}));
    // The total stays at 2, so the text in lower case adds no entry.
    EXPECT_EQ(hiHCu_allSetBySerial(&bySerial, "s1"), 2);
    // The extra K is cut off before comparing, so the long serial is found and the total rises
    // from 2 to 3.
    EXPECT_EQ(hiHCu_allSetBySerial(&bySerial, "ABCDEFGHIJK"), 3);
    EXPECT_EQ(ocl_at(bySerial, 2), v(longSerial));
    ocl_del(bySerial);
    OCL byType = ocl_new(4);
    // A longer text is no match for type 3990 just because it begins with it.
    EXPECT_EQ(hiHCu_allSetByType(&byType, "3990XXXXX"), 0);
    EXPECT_EQ(hiHCu_allSetByType(&byType, "3990"), 1);
    ocl_del(byType);
    EXPECT_INTERNAL_FAILURE(hiHCu_allSetBySerial(&list_, nullptr));
    EXPECT_INTERNAL_FAILURE(hiHCu_allSetByType(&list_, nullptr));
    // The 3 entries from the walk by type plus all 4 control units make 7, which also shows that
    // the two failed calls added nothing.
    EXPECT_EQ(HCu_allSet(&list_), 7);
}

TEST_F(CuFamilies, TheChpidsAndContainersOfAControlUnitComeOnceAndWithoutDeletedOnes)
{
    tagHPROC* xmp = model.proc("P2", true);
    tagHCS* c0 = model.cs(xmp, 0);
    tagHCS* c1 = model.cs(xmp, 1);
    tagHCHPID* x = model.chpid(xmp, 0x10, 0);
    tagHCHPID* y = model.chpid(xmp, 0x11, 0);
    // Has the same number as x but lies in channel subsystem 1, so the two must be told apart as
    // objects and not by number.
    tagHCHPID* z = model.chpid(xmp, 0x10, 1);
    tagHCU* cu = model.cu(0x100);
    model.cuChpid(cu, x);
    tagHCUCHPID* toY = model.cuChpid(cu, y);
    tagHCUCHPID* toZ = model.cuChpid(cu, z);

    EXPECT_EQ(hiHCu_HChpidAllSet(cu, &list_), 3);
    // Collecting into the same list again leaves 3 entries, since a CHPID already listed is not
    // added twice.
    EXPECT_EQ(hiHCu_HChpidAllSet(cu, &list_), 3);
    OCL containers = ocl_new(4);
    // Three CHPIDs give two containers, because x and y share channel subsystem 0.
    EXPECT_EQ(hiHCu_HCPSetViaHChpids(cu, &containers), 2);
    EXPECT_EQ(membersOf(containers), (std::vector<intptr_t>{v(c0), v(c1)}));
    ocl_del(containers);

    // Deleted: the link to z (the only way to CSS 1) and CHPID y itself.
    toZ->wStatus |= HOBJS_DELETED;
    y->wStatus |= HOBJS_DELETED;
    OCL live = ocl_new(4);
    // Either mark is enough to leave a CHPID out: z goes because its link is deleted, y because it
    // is deleted itself though its link is not. Only x is left.
    EXPECT_EQ(hiHCu_HChpidSet_noDels(cu, &live), 1);
    EXPECT_EQ(membersOf(live), std::vector<intptr_t>{v(x)});
    ocl_del(live);
    OCL liveContainers = ocl_new(4);
    // Container c1 was reached through z alone and drops out with it, while c0 stays because of x.
    EXPECT_EQ(hiHCu_HCPSetViaHChpids_noDels(cu, &liveContainers), 1);
    EXPECT_EQ(membersOf(liveContainers), std::vector<intptr_t>{v(c0)});
    ocl_del(liveContainers);

    OCL links = ocl_new(4);
    // The walks over links ignore deleted marks and do not look for repeats: 3 links of the
    // control unit, 1 more from y and then all 3 again make 7.
    EXPECT_EQ(HCu_HCuChpidAllSet(cu, &links), 3);
    EXPECT_EQ(HChpid_HCuChpidAllSet(y, &links), 4);
    EXPECT_EQ(ocl_at(links, 3), v(toY));
    EXPECT_EQ(HCuChpid_allSet(&links), 7);
    ocl_del(links);
}

TEST_F(CuFamilies, AControlUnitGoesOnlyWithoutLinksAndBackedOutLoadsLeaveNoTrace)
{
    tagHCU* cu = loadCu(cuRecord(0x100));
    const LHCOI coi = coiRecord(0x100, "P1", 0x20);
    ASSERT_EQ(HCuChpid_loadAndLink(&coi), 0);
    // The control unit still has a link, and the link is still tied to both partners, so neither
    // may be destroyed.
    EXPECT_INTERNAL_FAILURE(HCu_destroy(cu));
    auto* link = reinterpret_cast<tagHCUCHPID*>(vla_get(cu->vlaHCuChpids, 0));
    EXPECT_INTERNAL_FAILURE(HCuChpid_destroy(link));
    // Destroying null does nothing and counts as success.
    EXPECT_EQ(HCu_destroy(nullptr), 0);
    EXPECT_EQ(HCuChpid_destroy(nullptr), 0);
    EXPECT_EQ(HCuProc_destroy(nullptr), 0);
    // A CHPID goes only without its processor and links too.
    EXPECT_INTERNAL_FAILURE(HChpid_destroy(chpid_));
    EXPECT_EQ(HChpid_destroy(nullptr), 0);

    // The records for the link and the attachment name control unit 0x200, so it is loaded first
    // inside the unit of work that is backed out.
    backedOut([] {
        const LHCUI cuRec = cuRecord(0x200);
        const LHCOI coiRec = coiRecord(0x200, "P1", 0x20);
        const LHCAI caiRec = caiRecord(0x200, "P1");
        const LHCHI chiRec = chiRecord("P1", 0x20, "LP1");
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CUI, &cuRec), 0);
        EXPECT_EQ(LHOBJ_loadRecord(LHT_COI, &coiRec), 0);
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CAI, &caiRec), 0);
        EXPECT_EQ(LHOBJ_loadRecord(LHT_CHI, &chiRec), 0);
        // The loaded control unit whole again, then gone again.
        tagHCU* loaded = hiHCu_find(0x200);
        // Drops the ties to the link and the attachment, without which the destroy that follows
        // would fail as it did for control unit 0x100.
        HObj_unlinkAll(loaded);
        EXPECT_EQ(HCu_destroy(loaded), 0);
    });
    EXPECT_EQ(hiHCu_find(0x200), nullptr);
    // Control unit 0x100 never had an attachment, so a count of zero means that the one made for
    // 0x200 is gone too.
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 0);
}

} // namespace
