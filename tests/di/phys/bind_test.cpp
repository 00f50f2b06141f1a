/*
 * Checks what happens on both sides when host records are tied to physical ones and released
 * again. The tests build a small model with the fixture, call one bind or unbind function, then
 * look at the cross pointers and at which records are still live. Attributes that flow from host
 * to physical side during binding, such as class, serial and path number, are checked along the
 * way. Releasing comes in two forms: unbinding may destroy the physical record, detaching leaves
 * it in place.
 */
#include "di/bind.h"

#include <gtest/gtest.h>

#include "di/cmint.h"
#include "di/find.h"
#include "di/pcu.h"
#include "di/volser.h"
#include "objs/oglobals.h"
#include "objs/status.h"
#include "phys_model.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::PhysModelTest;

class BindTest : public PhysModelTest {
protected:
    // A controller of the built-in default type whose class, integrated
    // state and CU-interface types are still to come from its first CU.
    tagCONTROLLER* pendingController()
    {
        tagCONTROLLER* c = controller(subsystem("Default"));
        // The pending bits share the word with the class value 1, so a test can compare the whole
        // word: 64 after settling means the new class is in and both bits are gone.
        c->wClass = 1 | CONTROLLER_CLASS_PENDING | CONTROLLER_INTEGRATED_PENDING;
        c->wFlags |= CONTROLLER_INTEGRATED;
        tagCUINT* i = cuInt(segment(c, 0));
        cmInt_setType(&i->cm, INTTYPE_PARALLEL);
        i->cm.wCmIntFlags |= CUINT_TYPE_PENDING;
        return c;
    }

    // Both flags are set because the tests expect two results from them: a class of 64 and a
    // controller that is no longer integrated.
    tagHCU* dasdGraphicsCu(uint32_t number)
    {
        tagHCU* cu = host.cu(number);
        cu->eDASDFlag = 'Y';
        cu->eCuGGraphicsFlag = 'Y';
        return cu;
    }
};

TEST_F(BindTest, TheOnlyHostCuSettlesThePendingControllerAttributes)
{
    tagCONTROLLER* c = pendingController();
    HCu_joinToSegment(dasdGraphicsCu(0x100), segment(c, 0));
    EXPECT_EQ(c->wClass, 64);
    EXPECT_EQ(c->wFlags & CONTROLLER_INTEGRATED, 0); // DASD: not integrated
    tagCUINT* i = cuInt(segment(c, 0));
    EXPECT_EQ(i->cm.lInterfaceType, INTTYPE_SERIAL);
    EXPECT_EQ(i->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0);
}

TEST_F(BindTest, ASecondHostCuAdoptsNothing)
{
    tagCONTROLLER* c = pendingController();
    tagSEGMENT* s = segment(c, 0);
    tagCTRLUNIT* first = ctrlunit_createInSegment(s);
    first->lpHCu = host.cu(0x200); // bound beforehand, without adopting
    first->lpHCu->lpCtrlunit = first;
    HCu_joinToSegment(dasdGraphicsCu(0x100), s);
    // The word must be exactly as pendingController left it. The segment already holds one control
    // unit when the join runs, so the joining one is the second and settles nothing.
    EXPECT_EQ(c->wClass, 1 | CONTROLLER_CLASS_PENDING | CONTROLLER_INTEGRATED_PENDING);
    EXPECT_NE(cuInt(s)->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0);
}

TEST_F(BindTest, UnbindingAHostCuDestroysItsControlUnitAndLinks)
{
    tagCONTROLLER* c = controller(subsystem());
    tagHCU* cu = host.cu(0x100);
    tagCTRLUNIT* unit = HCu_joinToSegment(cu, segment(c, 0));
    tagCUINTCU* link = cuIntCu_create(cuInt(segment(c, 0)), unit);
    HCu_unbindFromCtrlUnit(cu);
    EXPECT_EQ(cu->lpCtrlunit, nullptr);
    EXPECT_FALSE(isLive(unit));
    EXPECT_FALSE(isLive(link));
    // The array goes back to null when its last link is destroyed, rather than staying as an array
    // of size 0.
    EXPECT_EQ(cuInt(segment(c, 0))->vlaCuIntCuLinks, nullptr);
    EXPECT_TRUE(isLive(c));     // not a coupling CU
    HCu_unbindFromCtrlUnit(cu); // unbound: nothing
}

TEST_F(BindTest, ACouplingCuTakesItsControllerOnlyWhenNothingIsLeft)
{
    // The two rounds differ in the cable alone. Without it the controller goes with its last
    // control unit; with it the controller stays, so liveness equals the loop variable.
    for (bool cabled : {false, true}) {
        tagCONTROLLER* c = controller(subsystem());
        tagHCU* cu = host.cu(0x100, "CFP");
        cu->eCFFlag = 'Y';
        HCu_joinToSegment(cu, segment(c, 0));
        if (cabled)
            cuInt(segment(c, 0))->cm.lpCable = record<tagCABLE>(TYPE_CABLE);
        HCu_unbindFromCtrlUnit(cu);
        EXPECT_EQ(isLive(c), cabled) << "cabled " << cabled;
    }
}

TEST_F(BindTest, BindingADeviceSettlesSerialAndVolser)
{
    tagHOS* hos = string({});
    tagUNIT* unit = first<tagUNIT>(hos->vlaUnits);
    tagDEVICE* existing = device_createInUnit(unit);
    struct Case {
        uint16_t flags;
        const char* expected;
    } cases[] = {{0, "OLD"}, {1, "VOL001"}};
    // Flag 0 keeps the volume serial the device already had, flag 1 lets the host's VOL001 replace
    // it. The unit's serial is filled in both cases.
    for (const Case& k : cases) {
        // Unit and device serve both rounds, so both fields are put back first. Otherwise the
        // second round would find SER9 already there and prove nothing.
        unit->szSerial[0] = '\0';
        std::strcpy(existing->szVOLSER, "OLD");
        tagHDEV* hdev = hostDevice("SER9");
        hdev->wHDevFlags = k.flags;
        std::strcpy(hdev->szVOLSER, "VOL001");
        HDev_bindToDevice(hdev, existing);
        EXPECT_STREQ(unit->szSerial, "SER9");
        EXPECT_STREQ(existing->szVOLSER, k.expected);
        // Detaching keeps the device for the next round; HDev_unbindFromDevice would destroy it.
        HDev_detachFromDevice(hdev);
    }
}

TEST_F(BindTest, VolserPropagationSuppressedCopiesOnlyForANewHostDevice)
{
    tagHDEV* hdev = host.dev(0x01000000);
    // The flag that permits copying at binding is set here, so the two outcomes below depend on
    // the status alone.
    hdev->wHDevFlags = 1;
    std::strcpy(hdev->szVOLSER, "VOL001");
    string({hdev});
    tagDEVICE* device = hdev->lpDevice;
    // Building the string has already bound the device, which may have copied the serial, so the
    // field is emptied before the copy is tested.
    device->szVOLSER[0] = '\0';
    objs_setVOLSERPropagationSuppressed(1);
    hdev->wStatus = 0; // not new
    EXPECT_EQ(diVOLSER_copyToPhysical(hdev), nullptr);
    EXPECT_STREQ(device->szVOLSER, "");
    hdev->wStatus = HOBJS_ADDED;
    EXPECT_EQ(diVOLSER_copyToPhysical(hdev), device);
    EXPECT_STREQ(device->szVOLSER, "VOL001");
    // The switch belongs to no record, so it is turned off by hand to keep it from reaching later
    // tests.
    objs_setVOLSERPropagationSuppressed(0);
}

TEST_F(BindTest, BindingABoundDeviceIsAnInternalFailure)
{
    tagHDEV* hdev = host.dev(0x01000000);
    tagHOS* hos = string({hdev});
    tagDEVICE* other = device_createInUnit(first<tagUNIT>(hos->vlaUnits));
    // While this object lives, a fatal end arrives as an exception the test can expect instead of
    // ending the run.
    kwbtest::ThrowingFatalEnd fatal;
    EXPECT_THROW(HDev_bindToDevice(hdev, other), kwbtest::FatalEnd);
}

TEST_F(BindTest, UnbindingAHostDeviceDestroysTheDevice)
{
    tagHDEV* hdev = host.dev(0x01000000);
    string({hdev});
    tagDEVICE* device = hdev->lpDevice;
    HDev_unbindFromDevice(hdev);
    EXPECT_EQ(hdev->lpDevice, nullptr);
    EXPECT_FALSE(isLive(device));
}

TEST_F(BindTest, AChpidGoesToThePathItsViewMapsItTo)
{
    tagHPROC* p = host.proc("P1");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {p});
    tagHCHPID* mapped = host.chpid(p, 0x10, 0);
    // The map translates the CHPID number into a path number, here 0x10 into 0x30. The path with
    // that number is added before binding, so the CHPID must join it and not get one of its own.
    p->lpView->alChpidMap[0x10] = 0x30;
    tagPATH* existing = path_addToMachine(0x30, 2, m);
    HChpid_bindToMachine(mapped, m, true);
    EXPECT_EQ(mapped->lpPath, existing);

    tagHCHPID* fresh = host.chpid(p, 0x11, 0, 6);
    HChpid_bindToMachine(fresh, m, true); // a current view: numbered
    EXPECT_EQ(fresh->lpPath->lNumber, 0x11);
    EXPECT_EQ(fresh->lpPath->lInterfaceType, 4);

    // From here on the domain has no current view, and the last argument decides: true gives an
    // unnumbered path with number -1 and interface type 0, false gives the CHPID's own number.
    HProc_domain(p)->lCurrentView = -1;
    tagHCHPID* floating = host.chpid(p, 0x12, 0, 6);
    HChpid_bindToMachine(floating, m, true);
    EXPECT_EQ(floating->lpPath->lNumber, -1);
    EXPECT_EQ(floating->lpPath->lInterfaceType, 0);
    tagHCHPID* numbered = host.chpid(p, 0x13, 0, 6);
    HChpid_bindToMachine(numbered, m, false);
    EXPECT_EQ(numbered->lpPath->lNumber, 0x13);
}

TEST_F(BindTest, UnbindingAChpidDestroysOnlyAnEmptiedPathItMayDrop)
{
    tagHPROC* p = host.proc("P1");
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {p});
    // Without a current view the binding below yields an unnumbered path, the kind that goes as
    // soon as its last CHPID leaves.
    HProc_domain(p)->lCurrentView = -1;
    tagHCHPID* floating = host.chpid(p, 0x12, 0);
    HChpid_bindToMachine(floating, m, true);
    tagPATH* unnumbered = floating->lpPath;
    HChpid_unbindFromPath(floating);
    EXPECT_FALSE(isLive(unnumbered));

    // A numbered path outlives its last CHPID unless the top message is exactly the one with the
    // three dots and the path has no connections. The third case drops the dots and the fourth
    // adds a connection; either is enough to keep the path.
    struct Case {
        const char* top;
        bool cabled;
        bool destroyed;
    } cases[] = {{nullptr, false, false},
                 {"UPKO resynchronization: deleting...", false, true},
                 {"UPKO resynchronization: deleting", false, false},
                 {"UPKO resynchronization: deleting...", true, false}};
    for (const Case& k : cases) {
        tagHCHPID* c = host.chpid(p, 0x20, 0);
        HChpid_bindToMachine(c, m, false);
        tagPATH* numbered = c->lpPath;
        numbered->lConnCount = k.cabled ? 1 : 0;
        if (k.top != nullptr)
            msgstack_pushMessage(k.top);
        HChpid_unbindFromPath(c);
        if (k.top != nullptr)
            msgstack_popMessage();
        EXPECT_EQ(c->lpPath, nullptr);
        EXPECT_EQ(!isLive(numbered), k.destroyed) << (k.top ? k.top : "no message") << " cabled " << k.cabled;
        // A path that survived is removed, so that the next round's CHPID 0x20 does not meet it.
        // The count was set by hand with no connection behind it and goes back to 0 first.
        if (isLive(numbered)) {
            numbered->lConnCount = 0;
            path_destroy(numbered);
        }
    }
}

TEST_F(BindTest, PartitionsAndChannelSubsystemsBindToNewRecords)
{
    tagHPROC* p = host.proc("P1", true);
    tagHCS* cs = host.cs(p, 0);
    machine(MACHINE_STYLE_CORVELL, {p});
    tagHPART* part = host.part(p, "LP01", 0, 1);
    tagLPAR* lpar = HPart_bindToNewLpar(part, p->lpView);
    EXPECT_EQ(part->lpLpar, lpar);
    EXPECT_EQ(lpar->lpView, p->lpView);
    HPart_unbindFromLpar(part);
    EXPECT_EQ(part->lpLpar, nullptr);
    EXPECT_FALSE(isLive(lpar));

    tagPCS* pcs = HCS_bindToNewPCS(cs);
    EXPECT_EQ(pcs->lpHCs, cs);
    // Unlike the partition above, which lost its LPAR record, detaching clears the pointers on
    // both sides and leaves the PCS record readable.
    HCS_detachFromPCS(cs);
    EXPECT_EQ(cs->lpPcs, nullptr);
    EXPECT_EQ(pcs->lpHCs, nullptr);
}

} // namespace
