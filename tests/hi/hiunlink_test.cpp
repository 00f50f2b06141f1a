/*
 * Takes links between host objects apart and checks that both sides forget each other, whether one
 * pair is unlinked, an object loses all its links, or it is isolated and destroyed. An
 * inconsistent link is an internal failure unless a resynchronisation is in progress; then it is
 * removed, with a message box and a trace entry. That flag is shared state which the tests set and
 * the fixture resets. The last test runs links and unlinks inside an undo unit and expects the
 * backout to restore the store.
 */
#include "hi/hilink.h"

#include <string>

#include <gtest/gtest.h>

#include "hi/hdevostemp.h"
#include "hi/hiframe.h"
#include "hi_fixture.h"
#include "objs/comp.h"
#include "objs/fieldtab.h"
#include "support/host_model.h"
#include "support/imt_text.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::CHPID_CFR;
using kwbtest::CHPID_CFS;

class UnlinkTest : public hitest::HiTest {
protected:
    void TearDown() override
    {
        // Two tests leave the flag at 1. If it stayed set, a later test's inconsistent links would
        // be tolerated where it expects an internal failure.
        setResyncInProgress(0);
        HiTest::TearDown();
    }

    // The in-memory trace as one text.
    static std::string trace() { return kwbtest::imtText(); }

    static kwbtest::BoxMatch information(const std::string& text)
    {
        return {text, std::string(hi_caption()), MB_OK | MB_ICONINFORMATION};
    }

    // The object's link fields: every reference null and every array empty
    // (a base device's exposure numbers are no link).
    static bool unlinked(const void* object)
    {
        const auto* h = static_cast<const tagHEADER*>(object);
        // The field table of the object's type drives the check, so a link field is covered
        // without being named here.
        const RecTable* table = fieldtab_get(h->type);
        for (uint32_t i = 0; i < table->fieldCount; ++i) {
            const RecField& f = table->fields[i];
            if (f.kind != RFK_REF || std::string(f.name) == "vlaExposures")
                continue;
            const auto* target = *reinterpret_cast<tagHEADER* const*>(reinterpret_cast<const char*>(object) + f.memOff);
            if (target == nullptr)
                continue;
            // A reference that is not null passes only if it may point to an array and that array
            // is empty.
            if (!f.targets.has(TYPE_VLA) || vla_size(reinterpret_cast<const tagVLA*>(target)) != 0)
                return false;
        }
        return true;
    }

    // No host object refers to the object any more.
    static bool unreferenced(const void* object)
    {
        // Searches every record of every host type, the object's own included, for a direct
        // reference or an array entry. The cost grows with the whole store, which is fine for
        // these small models.
        for (uint32_t type = 1; type < 128; ++type) {
            if (!HObj_isHObjType(type))
                continue;
            const RecTable* table = fieldtab_get(type);
            for (tagHEADER* record : op_recordsOf(static_cast<OBJTYPEID>(type))) {
                for (uint32_t i = 0; i < table->fieldCount; ++i) {
                    const RecField& f = table->fields[i];
                    if (f.kind != RFK_REF)
                        continue;
                    const auto* target =
                        *reinterpret_cast<tagHEADER* const*>(reinterpret_cast<const char*>(record) + f.memOff);
                    if (target == object)
                        return false;
                    // The exposures array is left out because it holds device numbers, and one of
                    // them could equal the object's address by chance.
                    if (target != nullptr && f.targets.has(TYPE_VLA) && std::string(f.name) != "vlaExposures" &&
                        vla_findObjIndex(reinterpret_cast<const tagVLA*>(target), hitest::v(object)) >= 0)
                        return false;
                }
            }
        }
        return true;
    }

    // All links made here have the same attributes, so they share one template, which goes away
    // with the last of them.
    tagHDEVOS* linkedDevOS(tagHDEV* d, tagHOPSYS* o)
    {
        return model.devOS(d, o, kwbtest::HostModel::attrs("3390", "9", {{"OFFLINE", "No"}}));
    }

    kwbtest::HostModel model;
};

TEST_F(UnlinkTest, ALinkThatTheDevicesArrayLacksIsIgnoredDuringAResynchronisation)
{
    tagHDEV* d = model.dev(0x0A010000);
    tagHDEVOS* l = linkedDevOS(d, model.opsys("OS1"));
    // Makes the link one-sided: l still names the device, but the device's array no longer holds
    // l.
    vla_removeObj(d->vlaDevOpsysLinks, hitest::v(l));
    EXPECT_INTERNAL_FAILURE(HObjs_unlink(l, d)); // outside a resynchronisation

    setResyncInProgress(1);
    // With the flag on and the device marked HOBJS_STATUS_UNKNOWN, the same unlink goes through:
    // one box is answered, the call returns 0 and the link's device reference is cleared.
    d->wStatus |= HOBJS_STATUS_UNKNOWN;
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, information("UnlinkAnyway2: ignoring inconsistent OpsysLink to device id 0A010000"));
    // The arguments are swapped against the call above; the pair may be given in either order.
    EXPECT_EQ(HObjs_unlink(d, l), 0);
    EXPECT_EQ(l->lpHDev, nullptr);
    EXPECT_NE(trace().find("UnlinkAnyway2: unlinking corrupted HDEVOS: ! IN_VLA(lpHDev->vlaDevOpsysLinks, lpHDevOS)"),
              std::string::npos);
}

TEST_F(UnlinkTest, ALinkNamingAnotherDeviceIsRemovedWithTheDanglingReferences)
{
    tagHOPSYS* o = model.opsys("OS1");
    tagHDEV* deleted = model.dev(0x0A010000);
    tagHDEV* other = model.dev(0x0B010000);
    tagHDEVOS* l = linkedDevOS(other, o);
    // The deleted device's array holds a link that names another device,
    // and a second link names the deleted device without being in its array.
    vla_append(deleted->vlaDevOpsysLinks, hitest::v(l));
    // Properly linked to a third device first, then only its reference is redirected, so the
    // deleted device's array knows nothing of it.
    tagHDEVOS* dangling = linkedDevOS(model.dev(0x0C010000), o);
    dangling->lpHDev = deleted;
    EXPECT_INTERNAL_FAILURE(HObjs_unlink(deleted, l));

    setResyncInProgress(1);
    deleted->wStatus |= HOBJS_DELETED;
    kwbtest::ScriptedUser user;
    // Two boxes in this order: one for the wrong entry in the array, then one for the references
    // found by searching the links.
    user.answerBox(IDOK, information("UnlinkAnyway1: removing inconsistent OpsysLink for device id 0A010000"));
    user.answerBox(IDOK, information("UnlinkDanglingDeviceRefs: removing dangling reference to device id 0A010000"));
    EXPECT_EQ(HObjs_unlink(l, deleted), 0);
    EXPECT_EQ(vla_size(deleted->vlaDevOpsysLinks), 0);
    // The link loses its device reference altogether, although it named the other device and not
    // the deleted one.
    EXPECT_EQ(l->lpHDev, nullptr);
    EXPECT_EQ(dangling->lpHDev, nullptr);
    const std::string text = trace();
    EXPECT_NE(text.find("UnlinkAnyway1: unlinking corrupted HDEVOS: lpHDevOS->lpHDev != lpHDev"), std::string::npos);
    EXPECT_NE(text.find("UnlinkDanglingDeviceRefs: searching for dangling lpHDevOS->lpHDev refs"), std::string::npos);
    char found[96];
    // The trace shows the low 32 bits of the device's address as eight hex digits, so the expected
    // text is built at run time with the same mask.
    std::snprintf(found, sizeof found, "UnlinkDanglingDeviceRefs: found dangling ref to device %08lx, opsys = OS1",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(deleted) & 0xFFFFFFFFu));
    EXPECT_NE(text.find(found), std::string::npos);
}

// Every link field of the object and its partners' back references are
// empty once everything is unlinked.
TEST_F(UnlinkTest, UnlinkingEverythingEmptiesEachTypesLinks)
{
    // One connected model with every kind of partner. The objects are then unlinked one after
    // another, and each step relies on the links the earlier steps left: the device goes first,
    // the processor and the switch last.
    tagHPROC* p = model.proc("P1", true);
    tagHCS* css = model.cs(p, 0);
    tagHPART* part = model.part(p, "LP1", 0, 1);
    tagHCHPID* cfs = model.chpid(p, 0x10, 0, CHPID_CFS);
    tagHCHPID* cfr = model.chpid(p, 0x11, 0, CHPID_CFR);
    ASSERT_EQ(HObjs_link(cfs, cfr), 0);
    tagHCHPIDPART* access = model.chpidPart(cfs, part);
    tagHSWITCH* sw = model.hswitch(0x21);
    tagHPORT* port = model.port(sw, 0x80);
    tagHPORT* partner = model.port(sw, 0x81);
    ASSERT_EQ(HObjs_link(port, partner), 0);
    ASSERT_EQ(HObjs_link(cfs, port), 0);
    tagHSWITCHCONFIG* config = model.switchConfig(sw, "C1");
    tagHCU* cu = model.cu(0x100);
    ASSERT_EQ(HObjs_link(port, cu), 0);
    tagHCUPROC* cuProc = model.cuProc(cu, p, 0);
    tagHCUCHPID* cuChpid = model.cuChpid(cu, cfs);
    tagHDEV* cf = model.dev(0x0A000000, "CF", true);
    ASSERT_EQ(HObjs_link(cfs, cf), 0);
    ASSERT_EQ(HObjs_link(cu, cf), 0);
    ASSERT_EQ(HObjs_link(part, cf), 0);
    tagHDEVPROC* devProc = model.devProc(cf, p, 0);
    tagHOPSYS* o = model.opsys("OS1");
    tagHEDT* edt = model.edt(o, "E1");
    tagHESOTERIC* eso = model.esoteric(edt, "SYSDA");
    ASSERT_EQ(HObjs_link(eso, cf), 0);
    tagHDEVOS* devOS = linkedDevOS(cf, o);

    HObj_unlinkAll(cf);
    EXPECT_EQ(vla_size(cfs->vlaCFHDevs), 0);
    EXPECT_EQ(vla_size(cu->vlaHDevs), 0);
    EXPECT_EQ(vla_size(part->vlaHDevs), 0);
    EXPECT_EQ(vla_size(eso->vlaHDevs), 0);
    // The device's link records are not destroyed with their links. devProc still belongs to the
    // processor and loses that reference only when the processor is unlinked further down.
    EXPECT_EQ(devProc->lpHDev, nullptr);
    EXPECT_EQ(devOS->lpHDev, nullptr);
    for (tagVLA* a : {cf->vlaHDevProcs, cf->vlaHParts, cf->vlaHCus, cf->vlaDevOpsysLinks, cf->vlaHEsoterics})
        EXPECT_EQ(vla_size(a), 0);

    HObj_unlinkAll(devOS);
    EXPECT_EQ(devOS->lpHOpsys, nullptr);
    EXPECT_EQ(devOS->lpHDevOSTemp, nullptr);
    EXPECT_EQ(vla_size(o->vlaHDevOSs), 0);
    // devOS was the last user of its template, so the template is gone as well.
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 0);

    HObj_unlinkAll(cfs);
    EXPECT_EQ(cfs->lpChpidProc, nullptr);
    EXPECT_EQ(cfs->lpHPort, nullptr);
    EXPECT_EQ(cfs->lpHChpidCF, nullptr);
    // The partner CHPID is checked too, since a coupling is held as a reference on both sides.
    EXPECT_EQ(cfr->lpHChpidCF, nullptr);
    EXPECT_EQ(access->lpHChpid, nullptr);
    EXPECT_EQ(cuChpid->lpHChpid, nullptr);
    EXPECT_EQ(vla_size(port->vlaHChpids), 0);

    HObj_unlinkAll(port);
    EXPECT_EQ(port->lpHSwitch, nullptr);
    // The partner port loses only its partner here. It still belongs to the switch, which is why
    // its lpHSwitch is checked again after the switch is unlinked.
    EXPECT_EQ(partner->lpHPortPartner, nullptr);
    EXPECT_EQ(vla_size(cu->vlaHPorts), 0);

    HObj_unlinkAll(cu);
    // cuProc is now cut off from its control unit but not from the processor, whose turn comes
    // below.
    EXPECT_EQ(cuProc->lpHCu, nullptr);
    EXPECT_EQ(cuChpid->lpHCu, nullptr);

    HObj_unlinkAll(edt);
    EXPECT_EQ(eso->lpHEDT, nullptr);
    EXPECT_EQ(vla_size(o->vlaHEDTs), 0);

    HObj_unlinkAll(p);
    for (tagVLA* a : {p->vlaHParts, p->vlaHChpids, p->vlaHCuProcs, p->vlaHDevProcs, p->vlaHDevProcs2, p->vlaHCSs})
        EXPECT_EQ(vla_size(a), 0);
    EXPECT_EQ(css->lpHProc, nullptr);
    EXPECT_EQ(part->lpHProc, nullptr);
    EXPECT_EQ(cuProc->lpHProc, nullptr);
    EXPECT_EQ(devProc->lpHProc, nullptr);

    HObj_unlinkAll(sw);
    EXPECT_EQ(partner->lpHSwitch, nullptr);
    EXPECT_EQ(config->lpHSwitch, nullptr);

    const HDevOSAttrs attrs = kwbtest::HostModel::attrs("3390", "9", {{"A", "1"}});
    tagHDEVOSTEMP* t = HDevOSTemp_create(&attrs);
    // Templates and their parameters are not unlinked this way: both are internal failures.
    EXPECT_INTERNAL_FAILURE(HObj_unlinkAll(t));
    EXPECT_INTERNAL_FAILURE(HObj_unlinkAll(reinterpret_cast<void*>(vla_get(t->vlaHDevOSParms, 0))));
}

// Per type, on a model where everything is linked: the object's own link
// fields are empty afterwards and no partner refers to it.
TEST_F(UnlinkTest, UnlinkingEverythingLeavesNoLinkOnEitherSide)
{
    const std::vector<OBJTYPEID> types = {TYPE_HPROC,    TYPE_HCS,           TYPE_HPART, TYPE_HCHPIDPART, TYPE_HCHPID,
                                          TYPE_HSWITCH,  TYPE_HSWITCHCONFIG, TYPE_HPORT, TYPE_HCUCHPID,   TYPE_HCUPROC,
                                          TYPE_HCU,      TYPE_HOPSYS,        TYPE_HEDT,  TYPE_HESOTERIC,  TYPE_HDEVOS,
                                          TYPE_HDEVPROC, TYPE_HDEV};
    for (OBJTYPEID type : types) {
        SCOPED_TRACE(HObj_typeName(type));
        // Built anew for each type, because unlinking one object changes the model for the others.
        tagHPROC* p = model.proc("P1", true);
        model.cs(p, 0);
        tagHPART* part = model.part(p, "LP1", 0, 1);
        tagHCHPID* cfs = model.chpid(p, 0x10, 0, CHPID_CFS);
        tagHCHPID* cfr = model.chpid(p, 0x11, 0, CHPID_CFR);
        HObjs_link(cfs, cfr);
        model.chpidPart(cfs, part);
        tagHSWITCH* sw = model.hswitch(0x21);
        tagHPORT* port = model.port(sw, 0x80);
        HObjs_link(port, model.port(sw, 0x81));
        HObjs_link(cfs, port);
        model.switchConfig(sw, "C1");
        tagHCU* cu = model.cu(0x100);
        HObjs_link(port, cu);
        model.cuProc(cu, p, 0);
        model.cuChpid(cu, cfs);
        tagHDEV* cf = model.dev(0x0A000000, "CF", true);
        HObjs_link(cfs, cf);
        HObjs_link(cu, cf);
        HObjs_link(part, cf);
        model.devProc(cf, p, 0);
        tagHOPSYS* o = model.opsys("OS1");
        tagHESOTERIC* eso = model.esoteric(model.edt(o, "E1"), "SYSDA");
        HObjs_link(eso, cf);
        linkedDevOS(cf, o);

        // The first record stands for its type, even where the model has two, as with CHPIDs and
        // ports.
        void* object = op_recordsOf(type).front();
        HObj_unlinkAll(object);
        EXPECT_TRUE(unlinked(object));
        EXPECT_TRUE(unreferenced(object));
        // Empties the store, so that the next round can build the same names and numbers again.
        // Every pointer of this round, object included, is invalid from here on.
        op_freePools();
        op_allocPools();
        resetHostInterface();
    }
}

TEST_F(UnlinkTest, IsolatingUnlinksThenDestroys)
{
    tagHPROC* p = model.proc("P1");
    tagHCU* cu = model.cu(0x100);
    tagHCUPROC* a = model.cuProc(cu, p, 0);
    // Destroys only the link record. The processor and the control unit stay, each with an empty
    // array.
    EXPECT_EQ(hiHObj_isolateLogicallyAndDestroy(a), 0);
    EXPECT_EQ(op_countObjs(TYPE_HCUPROC), 0);
    EXPECT_EQ(vla_size(p->vlaHCuProcs), 0);
    EXPECT_EQ(vla_size(cu->vlaHCuProcs), 0);
}

TEST_F(UnlinkTest, ABaseDeviceIsIsolatedAndDestroyedWithItsExposures)
{
    tagHDEV* base = model.dev(0x0A000000);
    model.devProc(base, model.proc("P1"), 0);
    base->eMultExpFlag = 'Y';
    base->vlaExposures = vla_saveNewLONG(0);
    // An exposure is entered as a device number; no device object of that number is made.
    vla_append(base->vlaExposures, 0x0A010000);
    // Counted after the exposures array was made, so that array is one of those that must
    // disappear with the device.
    const int32_t arrays = op_countObjs(TYPE_VLA);
    EXPECT_EQ(hiHObj_isolateLogicallyAndDestroy(base), 0);
    EXPECT_EQ(op_countObjs(TYPE_HDEV), 0);
    // Its six arrays are gone with it.
    EXPECT_EQ(op_countObjs(TYPE_VLA), arrays - 6);
}

TEST_F(UnlinkTest, DeletedMembersLeaveTheSet)
{
    std::vector<tagHCU*> cus;
    OCL set = ocl_new(8);
    for (uint32_t k = 0; k < 5; ++k) {
        cus.push_back(model.cu(0x100 + k));
        set = ocl_add(set, hitest::v(cus.back()));
    }
    // Two deleted in a row: the same index is looked at again.
    for (size_t k : {1u, 2u, 4u})
        cus[k]->wStatus |= HOBJS_DELETED;
    // The result is the number of members left, not of those removed: three of five are deleted,
    // so 2. The set is passed by address, since the call changes it.
    EXPECT_EQ(hiRemoveDeletedHObjsFromSet(&set), 2);
    // The members that stay keep their order.
    EXPECT_EQ(hitest::membersOf(set), (std::vector<intptr_t>{hitest::v(cus[0]), hitest::v(cus[3])}));
    ocl_del(set);
}

TEST_F(UnlinkTest, ABackedOutUnitOfLinksAndUnlinksLeavesTheStoreAsNoted)
{
    tagHPROC* p = model.proc("P1", true);
    model.cs(p, 0);
    tagHCHPID* cfs = model.chpid(p, 0x10, 0, CHPID_CFS);
    tagHCHPID* cfr = model.chpid(p, 0x11, 0, CHPID_CFR);
    tagHSWITCH* sw = model.hswitch(0x21);
    tagHPORT* port = model.port(sw, 0x80);
    tagHCU* cu = model.cu(0x100);
    tagHOPSYS* o = model.opsys("OS1");
    tagHEDT* edt = model.edt(o, "E1");
    tagHESOTERIC* eso = model.esoteric(edt, "SYSDA");
    std::vector<tagHDEV*> devices;
    std::vector<tagHDEVOS*> links;
    // Twenty devices numbered 0A000000 to 0A130000, each with a link to OS1, so the arrays that
    // are filled and emptied below have many entries.
    for (uint32_t k = 0; k < 20; ++k) {
        devices.push_back(model.dev(0x0A000000 + (k << 16), "CF", true));
        links.push_back(linkedDevOS(devices.back(), o));
    }

    // Starts a real undo unit after the model is built, so the backout takes back only what
    // follows and the model itself stays. The note must be taken before the first link, as it is
    // what the store is compared with.
    dropUnits();
    undo_startFunctionUOW("unit.cpp", 1);
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(HObjs_link(cfs, cfr), 0);
    EXPECT_EQ(HObjs_link(port, cfs), 0);
    EXPECT_EQ(HObjs_link(cu, port), 0);
    model.cuProc(cu, p, 0);
    for (tagHDEV* d : devices) {
        EXPECT_EQ(HObjs_link(d, cu), 0);
        EXPECT_EQ(HObjs_link(d, eso), 0);
        EXPECT_EQ(HObjs_link(cfs, d), 0);
        model.devProc(d, p, 0);
    }
    // The last links of the template: it goes, and comes back with the backout.
    for (tagHDEV* d : devices)
        HObj_unlinkAll(d);
    // The devices were unlinked first, but their links still hold the operating system and the
    // template until this loop.
    for (tagHDEVOS* l : links)
        HObj_unlinkAll(l);
    HObj_unlinkAll(port);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 0);
    // Takes back everything since the unit started, links and unlinks alike, so the store must
    // again equal the note.
    undo_redoInProgressPrivate();
    undo_chainSearchClear();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(op_countObjs(TYPE_HDEVOSTEMP), 1);
    // The control unit had no devices when the note was taken, so an empty array is the restored
    // state and not a left-over of the unlinking.
    EXPECT_EQ(vla_size(cu->vlaHDevs), 0);
    EXPECT_EQ(cfs->lpHChpidCF, nullptr);
    // Ends the test on a null unit again in place of the real one.
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

} // namespace
