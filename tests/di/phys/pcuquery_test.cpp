/*
 * Tests the questions asked of a whole controller: its kind, the director or crossbar above it,
 * whether its segments share a device range, how many CU interfaces are connected, and which
 * controllers the pool holds. The fixture builds controllers of one regular shape in a subsystem
 * shared within a test. The tests then set flags, bind host control units or attach upper objects.
 * Upper pointers of CU interfaces are written directly, without a join, so such links exist in one
 * direction only; that is enough for queries that walk upwards.
 */
#include "di/pcuquery.h"

#include <gtest/gtest.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "objs/vla.h"
#include "phys_fixture.h"
#include "type_list.h"

namespace {

class ControllerQuestions : public kwbtest::PhysTest {
protected:
    void SetUp() override
    {
        // The base goes first because the type and the subsystem are records in the pools that it
        // prepares.
        PhysTest::SetUp();
        subsystem_ = subsystem_saveNew(subsystemType());
    }

    // A controller of segments, each with one channel adapter of one CU
    // interface and one device adapter of devInts device interfaces.
    tagCONTROLLER* controller(int32_t segments = 1, int32_t devInts = 1)
    {
        tagCONTROLLER* c = controller_createInSubsystem(subsystem_, "C", "");
        for (int32_t s = 0; s < segments; ++s) {
            tagSEGMENT* segment = segment_createInController(c, "S");
            cuInt_addToCA(CA_addToSegment(segment, "A"), "I", -1, 2);
            tagDA* da = DA_addToSegment(segment, "D");
            for (int32_t d = 0; d < devInts; ++d)
                devInt_addToDA(da, "J");
        }
        return c;
    }

    static tagSEGMENT* segment(const tagCONTROLLER* c, int32_t s)
    {
        // The array stores plain integers, so the cast gives the element its type. The index must
        // be that of a segment the builder made.
        return reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, s));
    }
    static tagCUINT* firstCuInt(const tagCONTROLLER* c, int32_t s = 0)
    {
        // Taking element 0 twice reaches the segment's whole set of CU interfaces, since the
        // builder adds one adapter with one interface.
        const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment(c, s)->vlaCAs, 0));
        return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
    }
    static tagDEVINT* firstDevInt(const tagCONTROLLER* c)
    {
        const auto* da = reinterpret_cast<const tagDA*>(vla_get(segment(c, 0)->vlaDAs, 0));
        return reinterpret_cast<tagDEVINT*>(vla_get(da->vlaDevInts, 0));
    }
    // Binds a new physical control unit of the segment to the host CU.
    static void bind(tagCONTROLLER* c, int32_t s, tagHCU* cu) { ctrlunit_createInSegment(segment(c, s))->lpHCu = cu; }

    // Appends at the end, so the order of calls decides which device counts as the host CU's
    // first. The array is made along with the first device.
    static tagHDEV* deviceOf(tagHCU* cu, uint32_t id)
    {
        tagHDEV* device = hostDevice("1");
        device->ulDevId = id;
        if (cu->vlaHDevs == nullptr)
            cu->vlaHDevs = vla_saveNew(0);
        vla_append(cu->vlaHDevs, reinterpret_cast<intptr_t>(device));
        return device;
    }

    tagSUBSYSTEM* subsystem_ = nullptr;
};

TEST_F(ControllerQuestions, LinkageAndContainerKindsDecideInclusionInNamedViews)
{
    tagCONTROLLER* plain = controller();
    tagCONTROLLER* sctcLinkage = controller();
    sctcLinkage->wFlags |= CONTROLLER_LINKAGE;
    // Class 256 together with the linkage flag makes a physical SCTC; the linkage with class 128
    // below is none.
    sctcLinkage->wClass = 256;
    tagCONTROLLER* cfLinkage = controller();
    cfLinkage->wFlags |= CONTROLLER_LINKAGE;
    cfLinkage->wClass = 128;
    tagCONTROLLER* ctcContainer = controller();
    bind(ctcContainer, 0, hostCu("SCTC"));
    // SCTC and FCTC units may be mixed in a CTC container. One unit of another type, as in the
    // next controller, is enough to end it.
    bind(ctcContainer, 0, hostCu("FCTC"));
    tagCONTROLLER* mixed = controller();
    bind(mixed, 0, hostCu("SCTC"));
    bind(mixed, 0, hostCu("3990"));
    tagCONTROLLER* cfContainer = controller();
    tagHCU* cf = hostCu("CFP");
    cf->eCFFlag = 'Y';
    bind(cfContainer, 0, cf);
    // The linkage flag outweighs the bound units: with a CTC unit below, this is still no
    // container, and as its class was not set to 256 it is no physical SCTC either.
    tagCONTROLLER* ctcLinkage = controller();
    ctcLinkage->wFlags |= CONTROLLER_LINKAGE;
    bind(ctcLinkage, 0, hostCu("SCTC"));

    struct {
        const char* what;
        const tagCONTROLLER* c;
        // The last column is false in just those rows where physicalSCTC, sctcContainer or
        // cfContainer is true; being a linkage does not exclude a controller by itself.
        bool linkage, physicalSCTC, sctcContainer, cfContainer, inclExcl;
    } cases[] = {
        {"plain", plain, false, false, false, false, true},
        {"SCTC linkage", sctcLinkage, true, true, false, false, false},
        {"CF linkage", cfLinkage, true, false, false, false, true},
        {"CTC container", ctcContainer, false, false, true, false, false},
        {"one CU not CTC", mixed, false, false, false, false, true},
        {"CF container", cfContainer, false, false, false, true, false},
        {"linkage with CTC CUs", ctcLinkage, true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(controller_isLinkage(c.c), c.linkage);
        EXPECT_EQ(controller_isPhysicalSCTC(c.c), c.physicalSCTC);
        EXPECT_EQ(controller_isSCTCContainer(c.c), c.sctcContainer);
        EXPECT_EQ(controller_isCFContainer(c.c), c.cfContainer);
        EXPECT_EQ(controller_supportsInclExcl(c.c), c.inclExcl);
    }
}

TEST_F(ControllerQuestions, TheFirstUpperObjectTellsTheDirectorOrCrossbarSwitch)
{
    auto* hswitch = record<tagHSWITCH>(TYPE_HSWITCH);
    tagDIR* dir = dir_saveNew();
    dir->lpHSwitch = hswitch;
    tagDIRSOC* cup = dirSoc_create(0xFE, dir);
    // This flag marks the socket whose link leads to the director's internal controller. The port
    // below goes without it.
    cup->wFlags |= 0x04;
    tagDIRSOC* port = dirSoc_create(0x10, dir);
    auto* crossbar = record<tagSWITCH>(TYPE_SWITCH);
    auto* crossbarLink = record<tagLINK>(TYPE_LINK);
    crossbarLink->lpSwitch = crossbar;

    tagCONTROLLER* internal = controller(2);
    // The interface of segment 0 has no upper object, so the search must move on to segment 1.
    firstCuInt(internal, 1)->lpSuper = &dirLink_createInDirSoc(cup)->hdr;
    EXPECT_EQ(controller_findInternalHSwitch(internal), hswitch);
    EXPECT_TRUE(controller_isInternalDirectorCU(internal));
    EXPECT_EQ(pcu_switch(internal), nullptr);

    // Only the first interface with an upper object counts.
    tagCONTROLLER* behindPort = controller(2);
    firstCuInt(behindPort, 0)->lpSuper = &dirLink_createInDirSoc(port)->hdr;
    // The CUP link is within reach here too, but the plain port on the first interface has already
    // settled the answer as no.
    firstCuInt(behindPort, 1)->lpSuper = firstCuInt(internal, 1)->lpSuper;
    EXPECT_EQ(controller_findInternalHSwitch(behindPort), nullptr);
    EXPECT_FALSE(controller_isInternalDirectorCU(behindPort));

    tagCONTROLLER* crossbarred = controller(2);
    firstCuInt(crossbarred, 0)->lpSuper = &dirLink_createInDirSoc(port)->hdr;
    // pcu_switch goes further than the director query: the first interface leads to a director
    // port, yet the crossbar above the second one is found.
    firstCuInt(crossbarred, 1)->lpSuper = &crossbarLink->hdr;
    EXPECT_EQ(pcu_switch(crossbarred), crossbar);
    EXPECT_EQ(pcu_switch(controller()), nullptr);
}

TEST_F(ControllerQuestions, ASegmentWithAnAttachedStringHasConnectedDeviceInterfaces)
{
    tagCONTROLLER* c = controller(1, 2);
    EXPECT_FALSE(segment_hasConnectedDevInts(segment(c, 0)));
    tagHOS* hos = hos_saveNew(record<tagSTRINGTYPE>(TYPE_STRINGTYPE));
    // Only one of the two device interfaces is paired, and that suffices for the segment.
    hosInt_joinToDevInt(hosInt_addToHos(hos, "A"), firstDevInt(c), nullptr);
    EXPECT_TRUE(segment_hasConnectedDevInts(segment(c, 0)));
}

TEST_F(ControllerQuestions, SegmentsShareADeviceRangeWhenAllFirstHostDevicesHaveOneNumber)
{
    // Puts two devices on the host CU of segment 0 and at most one on that of the last segment.
    // With a single segment both host CUs land in the same one.
    auto build = [this](int32_t segments, int32_t devInts, uint32_t secondId, bool secondHasDevice) {
        tagCONTROLLER* c = controller(segments, devInts);
        tagHCU* a = hostCu("3990");
        deviceOf(a, 0x01000001);
        deviceOf(a, 0x02000001);
        bind(c, 0, a);
        tagHCU* b = hostCu("3990");
        if (secondHasDevice)
            deviceOf(b, secondId);
        bind(c, segments - 1, b);
        return c;
    };
    // 0x01000001 and 0x0100FFFF differ only in their low 16 bits, which do not count; both have
    // 0x0100 above them.
    EXPECT_TRUE(controller_segmentsShareDeviceRange(build(2, 2, 0x0100FFFF, true)));
    // 0x0200 matches the second device of the first host CU, but only the first device of each is
    // compared, so this is no shared range.
    EXPECT_FALSE(controller_segmentsShareDeviceRange(build(2, 2, 0x0200FFFF, true)));
    // From here each call drops one condition: a device on the second host CU, more than one
    // device interface per segment, more than one segment. The identifiers are equal throughout,
    // so they cannot cause the refusal.
    EXPECT_FALSE(controller_segmentsShareDeviceRange(build(2, 2, 0x01000001, false)));
    EXPECT_FALSE(controller_segmentsShareDeviceRange(build(2, 1, 0x01000001, true)));
    EXPECT_FALSE(controller_segmentsShareDeviceRange(build(1, 2, 0x01000001, true)));
}

TEST_F(ControllerQuestions, ConnectedCuInterfacesLeadUpPastConnectorsToAnObject)
{
    tagCONTROLLER* c = controller(4);
    EXPECT_EQ(controller_countConnectedCuInts(c), 0);
    tagPATH* path = path_saveNew(0x10, INTTYPE_SERIAL);
    firstCuInt(c, 0)->lpSuper = &path->hdr;
    tagCONNECTOR* throughPatchport = connector_saveNew(CONNECTOR_PATCHPORT);
    throughPatchport->lpUpper = &path_saveNew(0x11, INTTYPE_SERIAL)->hdr;
    firstCuInt(c, 1)->lpSuper = reinterpret_cast<tagHEADER*>(throughPatchport);
    // A patchport with nothing above leads nowhere.
    firstCuInt(c, 2)->lpSuper = reinterpret_cast<tagHEADER*>(connector_saveNew(CONNECTOR_PATCHPORT));
    // Of four interfaces, the one directly on a path and the one reaching a path through a
    // patchport count. The empty patchport and the untouched fourth interface do not.
    EXPECT_EQ(controller_countConnectedCuInts(c), 2);
}

TEST_F(ControllerQuestions, TheControllerPoolWalkFindsEveryLiveControllerInPoolOrder)
{
    std::vector<tagCONTROLLER*> made;
    for (int32_t i = 0; i < 300; ++i)
        made.push_back(controller());
    // Leaves a gap among the pool's records, which the walk must pass over without ending there.
    controller_destroy(made[5]);
    made.erase(made.begin() + 5);
    kwbtest::TypeList list;
    // The list keeps what it held.
    *list.handle() = ocl_add(*list.handle(), 0);
    // The result is the length of the whole list: 299 controllers left of 300, plus the entry
    // added beforehand.
    EXPECT_EQ(pcu_controllerAllSet(list.handle()), 300);
    const auto found = list.records<tagCONTROLLER>();
    // The comparison starts behind that earlier entry. It also checks the order, which is that of
    // creation.
    EXPECT_EQ(std::vector<tagCONTROLLER*>(found.begin() + 1, found.end()), made);
}

} // namespace
