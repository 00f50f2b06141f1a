/*
 * Checks what a controller learns from the node descriptors that host CHPIDs report on the paths
 * above its CU interfaces: serial, device type, and when there is no usable answer. The fixture
 * builds a path with a chosen descriptor and hangs a one-segment controller below it, so a test
 * needs just the list of upper objects. Later tests cover the cases that suppress the descriptor
 * and the order in which device types replace one another.
 */
#include "di/ctrlsensed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "objs/vla.h"
#include "phys_model.h"

namespace {

class ControllerSensedData : public kwbtest::PhysModelTest {
protected:
    void SetUp() override
    {
        PhysModelTest::SetUp();
        proc_ = host.proc("P1");
        machine_ = machine(MACHINE_STYLE_CORVELL, {proc_});
        subsystem_ = subsystem("3990");
    }

    // A channel path whose host CHPID reports the identifier (26 characters
    // or fewer, the rest zero bytes) with the flags byte; null: none.
    tagPATH* sensingPath(const char* identifier, uint8_t flags = 0)
    {
        // Each path takes a new CHPID number, so several descriptors can exist side by side in one
        // test.
        tagHCHPID* chpid = host.chpid(proc_, nextChpid_++, 0);
        if (identifier != nullptr) {
            // Byte 0 holds the flags and the identifier starts at byte 4. With a null identifier
            // neither is written, so the flags argument has no effect then.
            chpid->abNodeDescriptor[0] = flags;
            std::memcpy(chpid->abNodeDescriptor + 4, identifier, std::min<size_t>(std::strlen(identifier), 26));
        }
        return path(chpid);
    }

    // A controller of one segment whose channel adapter holds one CU
    // interface below each upper object (null: unconnected), with no device
    // type of its own.
    tagCONTROLLER* controllerBelow(std::initializer_list<void*> uppers)
    {
        tagCONTROLLER* c = controller_createInSubsystem(subsystem_, "C", "");
        // An own device type would win over the sensed one, so it is emptied to let the sensed
        // value show.
        c->szDevType[0] = '\0';
        tagCA* ca = CA_addToSegment(segment_createInController(c, "S"), "A");
        for (void* upper : uppers)
            cuInt_addToCA(ca, "I", -1, 2)->lpSuper = static_cast<tagHEADER*>(upper);
        return c;
    }

    static std::string sensedSerial(const tagCONTROLLER* c) { return controller_getSensedSerial(c); }
    static std::string sensedType(const tagCONTROLLER* c) { return controller_getSensedDeviceType(c); }

    tagHPROC* proc_ = nullptr;
    tagMACHINE* machine_ = nullptr;
    tagSUBSYSTEM* subsystem_ = nullptr;
    uint32_t nextChpid_ = 0x10;
};

TEST_F(ControllerSensedData, TheDescriptorsIdentifierGivesSerialAndDeviceType)
{
    // The identifier is read by position: six characters of type, three of model, three of
    // manufacturer, two of plant, then up to twelve of sequence number.
    // "002105800IBM13000000012345" splits into 002105, 800, IBM, 13 and 000000012345. The device
    // type drops leading zeros or blanks, giving "IBM 2105-800", and the serial is the last five
    // characters of the sequence, "12345".
    struct {
        const char* identifier;
        uint8_t flags;
        const char* serial;
        const char* deviceType;
    } cases[] = {
        {"002105800IBM13000000012345", 0, "12345", "IBM 2105-800"},
        // A model of zeros leaves the hyphen out.
        {"003990000IBM13000000054321", 0, "54321", "IBM 3990"},
        {"  3490 C2HDS02ABCDEF987654", 0, "87654", "HDS 3490-C2"},
        // A zero byte ends the sequence number; a short one stays whole.
        {"002107922IBM75123", 0, "123", "IBM 2107-922"},
        // A descriptor that is not current counts as not sensed.
        {"002105800IBM13000000012345", 0x20, "", ""},
        {nullptr, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier != nullptr ? c.identifier : "none");
        const tagCONTROLLER* controller = controllerBelow({sensingPath(c.identifier, c.flags)});
        EXPECT_EQ(sensedSerial(controller), c.serial);
        EXPECT_EQ(sensedType(controller), c.deviceType);
    }
}

TEST_F(ControllerSensedData, InterfacesThatReportDifferentDescriptorsGiveNone)
{
    const char* a = "002105800IBM13000000012345";
    const char* b = "002105800IBM13000000099999";
    // Through a patchport to the second path; unconnected interfaces and
    // paths without a sensed descriptor do not count.
    auto viaPatchport = [](tagPATH* path) {
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        patchport->lpUpper = &path->hdr;
        return patchport;
    };
    // Valid descriptors must agree: two equal ones give "12345", while serials 12345 and 99999
    // together give nothing. A descriptor flagged 0x40 is ignored before the comparison, so its
    // different serial does not spoil the valid one.
    struct {
        const char* what;
        tagCONTROLLER* controller;
        const char* serial;
    } cases[] = {
        {"same twice", controllerBelow({sensingPath(a), viaPatchport(sensingPath(a))}), "12345"},
        {"different", controllerBelow({sensingPath(a), viaPatchport(sensingPath(b))}), ""},
        {"with silent ones", controllerBelow({nullptr, sensingPath(nullptr), sensingPath(b)}), "99999"},
        {"invalid one differs", controllerBelow({sensingPath(a), sensingPath(b, 0x40)}), "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sensedSerial(c.controller), c.serial);
        // The descriptor itself must be invalid exactly where the serial is empty, so callers can
        // test either.
        EXPECT_EQ(controller_getSensedDescriptor(c.controller).isValid(), *c.serial != '\0');
    }
}

TEST_F(ControllerSensedData, ContainersAndDirectorLinksReportNoDescriptor)
{
    // The same identifier gives serial "12345" on an ordinary controller, so the empty results
    // here come from the control unit or the link and not from the descriptor.
    const char* id = "002105800IBM13000000012345";
    tagCONTROLLER* cfContainer = controllerBelow({sensingPath(id)});
    tagHCU* cf = host.cu(0x100, "CFP");
    // The coupling facility case sets this flag as well as the unit name; the FCTC case below
    // needs just the unit name.
    cf->eCFFlag = 'Y';
    ctrlunit_createInSegment(segment(cfContainer, 0))->lpHCu = cf;
    EXPECT_EQ(sensedSerial(cfContainer), "");

    tagCONTROLLER* ctcContainer = controllerBelow({sensingPath(id)});
    ctrlunit_createInSegment(segment(ctcContainer, 0))->lpHCu = host.cu(0x200, "FCTC");
    EXPECT_EQ(sensedSerial(ctcContainer), "");

    tagDIRSOC* socket = dirSoc_create(0x10, dir_saveNew());
    socket->lpHPort = host.port(host.hswitch(0x20), 0x10);
    // The interface hangs below a director link instead of a path. The socket has a host port, yet
    // nothing is reported through it.
    EXPECT_EQ(sensedSerial(controllerBelow({dirLink_createInDirSoc(socket)})), "");
}

TEST_F(ControllerSensedData, DeviceTypesFallBackFromOwnToSensedToHostCuToType)
{
    const char* id = "002105800IBM13000000012345";
    auto withOwn = [](tagCONTROLLER* c, const char* own) {
        std::strcpy(c->szDevType, own);
        return c;
    };
    auto withCu = [this](tagCONTROLLER* c, const char* unit, const char* model) {
        tagHCU* cu = host.cu(0x300, unit);
        std::strcpy(cu->szCuModel, model);
        ctrlunit_createInSegment(segment(c, 0))->lpHCu = cu;
        return c;
    };
    // The hardware type is the own type, else the sensed one, else empty. The default type skips
    // the own type: sensed, else host CU unit and model, else the type the subsystem was made
    // with. The device type is the own type, else the default. In the first row the own "9393-T82"
    // therefore wins for hardware and device type, while the default stays "IBM 2105-800".
    struct {
        const char* what;
        tagCONTROLLER* controller;
        const char* hardware;
        const char* defaultType;
        const char* deviceType;
    } cases[] = {
        {"own and sensed", withOwn(controllerBelow({sensingPath(id)}), "9393-T82"), "9393-T82", "IBM 2105-800",
         "9393-T82"},
        {"sensed", withCu(controllerBelow({sensingPath(id)}), "3990", "3"), "IBM 2105-800", "IBM 2105-800",
         "IBM 2105-800"},
        {"host CU with model", withCu(controllerBelow({}), "3990", "3"), "", "3990-3", "3990-3"},
        {"host CU without model", withCu(controllerBelow({}), "3490", ""), "", "3490", "3490"},
        {"the type", controllerBelow({}), "", "3990", "3990"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(controller_getHardwareDeviceType(c.controller), c.hardware);
        EXPECT_STREQ(controller_getDefaultDeviceType(c.controller), c.defaultType);
        EXPECT_STREQ(controller_getDeviceType(c.controller), c.deviceType);
    }
}

TEST_F(ControllerSensedData, AnOwnDeviceTypeThatFillsItsFieldIsReadWithinIt)
{
    tagCONTROLLER* c = controllerBelow({});
    // Filling the whole array leaves no terminating zero, so the getter has to stop at the field
    // size; reading it as a plain C string would run into the next member.
    std::memset(c->szDevType, 'X', sizeof c->szDevType);
    EXPECT_EQ(std::string(controller_getDeviceType(c)), std::string(sizeof c->szDevType, 'X'));
}

} // namespace
