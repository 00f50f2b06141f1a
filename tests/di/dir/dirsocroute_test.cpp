// The checks a port move runs on a director socket: definitions through
// the port without a physical route, reported for the socket itself and
// its dedicated and chained partners, and host connections of the port that
// disagree with its physical connections.
#include "di/dirsocroute.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "di/hportlnk.h"
#include "di/view.h"
#include "hi/hilink.h"
#include "objs/comp.h"
#include "objs/msgcat.h"
#include "route_fixture.h"
#include "type_list.h"

namespace {

// Switch 1A, the one most cases use.
constexpr uint32_t kSwitch = 0x1A;

class DirSocRoute : public kwbtest::RouteModel {
protected:
    // The message text itself is the format string, so the expected reports follow the catalogue's
    // wording and the tests fix only the numbers.
    static std::string fmt(int32_t id, unsigned a, unsigned b)
    {
        char text[RINGSTRING_SIZE];
        std::snprintf(text, sizeof text, RingString(id), a, b);
        return text;
    }
    // The report of a check, or "(none)" when it found nothing; the check
    // must give the same answer without a text and then write nothing.
    template <class Check> static std::string report(Check check, const tagDIRSOC* socket)
    {
        // The buffer starts with a marker that survives only if the check writes nothing, which is
        // how an untouched buffer is told from an empty report.
        char text[8192] = "(none)";
        const bool found = check(socket, text, sizeof text);
        EXPECT_EQ(check(socket, nullptr, 0), found) << "the same answer without a text";
        if (!found) {
            EXPECT_STREQ(text, "(none)") << "nothing written without a problem";
        }
        return text;
    }
    // A Tambo CHPID whose dynamic switch is 1A, its path cabled to port
    // entry of the director.
    tagHCHPID* switched(tagDIR* dir, int32_t entry)
    {
        tagHCHPID* c = chpid(3, kSwitch);
        entryOf(c, dir, entry);
        return c;
    }
};

// The address is printed in the form it was defined: 1A05 stands as it is, a single byte 05 is
// completed with the CHPID's dynamic switch to 1A.05, and without an address the phrase is left
// out.
TEST_F(DirSocRoute, AChpidDefinitionWithoutRouteIsOneProblemLine)
{
    struct Case {
        const char* name;
        uint32_t address;
        bool twoByte;
        const char* line;
    } cases[] = {
        {"two-byte", 0x1A05, true, "\r\nCHPID P1.4A to CU 0100 using link address 1A05"},
        {"one byte", 0x05, false, "\r\nCHPID P1.4A to CU 0100 using link address 1A.05"},
        {"none", ROUTE_NO_LINK_ADDRESS, false, "\r\nCHPID P1.4A to CU 0100"},
    };
    tagDIR* dir = director(kSwitch, {0x04, 0x05});
    // Fixes the number of the next CHPID, so the expected lines can name P1.4A.
    nextChpid = 0x4A;
    tagHCUCHPID* link = attach(switched(dir, 0x04), cu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two flags and the address describe one setting and are changed together; the address
        // counts only when eDLAFlg is 'Y'.
        link->eDLAFlg = c.address != ROUTE_NO_LINK_ADDRESS ? 'Y' : 'N';
        link->ulDLA = c.address;
        link->eDLA2ByteFlg = c.twoByte ? 'Y' : 'N';
        EXPECT_EQ(report(dirSoc_hasChpidRoutingProblems, socketOf(dir, 0x04)), fmt(7360, kSwitch, 0x04) + c.line);
        EXPECT_EQ(report(dirSoc_hasChpidRoutingProblems, socketOf(dir, 0x05)), "(none)") << "no CHPID there";
        EXPECT_EQ(report(dirSoc_hasRoutingProblems, socketOf(dir, 0x04)), fmt(7360, kSwitch, 0x04) + c.line);
    }
}

// Port 05 is both the link address and the way to the target, so the definition has a physical
// route and neither of its two sockets reports anything.
TEST_F(DirSocRoute, ARoutedDefinitionIsNoProblem)
{
    tagDIR* dir = director(kSwitch, {0x04, 0x05});
    tagHCHPID* chpid = switched(dir, 0x04);
    attach(chpid, cu, 0x05);
    linkToTarget(dir, 0x05);
    for (const tagDIRSOC* socket : {socketOf(dir, 0x04), socketOf(dir, 0x05)})
        EXPECT_EQ(report(dirSoc_hasRoutingProblems, socket), "(none)");
}

// The problem is seen from the control unit's side. No CHPID enters through this socket, so the
// CHPID check stays silent.
TEST_F(DirSocRoute, AControlUnitBelowTheLinkWithARoutelessChpid)
{
    tagDIR* dir = director(kSwitch, {0x04, 0x05});
    hang(dirLink(dir, 0x05), targetInt());
    nextChpid = 0x4A;
    attach(chpid(3), cu); // its path is not cabled
    const tagDIRSOC* link = socketOf(dir, 0x05);
    EXPECT_EQ(report(dirSoc_hasCuRoutingProblems, link), fmt(7361, kSwitch, 0x05) + "\r\nCHPID P1.4A to CU 0100");
    EXPECT_EQ(report(dirSoc_hasChpidRoutingProblems, link), "(none)");
}

// Four definitions use link address 05. 4A and 4B are reported, the third takes number 4C but
// belongs to switch 2B and is left out, and 4D is reported although it has no channel path. Port
// 06 is nobody's link address.
TEST_F(DirSocRoute, APortUsedAsLinkAddressOfRoutelessDefinitions)
{
    tagDIR* dir = director(kSwitch, {0x04, 0x05, 0x06});
    nextChpid = 0x4A;
    tagHCHPID* first = chpid(3, kSwitch);
    tagHCHPID* second = chpid(3, kSwitch);
    attach(first, cu, 0x05);
    attach(second, cu, 0x05);
    attach(chpid(3, 0x2B), cu, 0x05); // another switch's address
    // A CHPID on no channel path has no route.
    attach(host.chpid(proc, 0x4D, 0, 3, 1, 0, false, kSwitch), cu, 0x05);
    EXPECT_EQ(report(dirSoc_hasDLARoutingProblems, socketOf(dir, 0x05)),
              fmt(7362, kSwitch, 0x05) + "\r\nCHPID P1.4A to CU 0100 using link address 1A.05" +
                  "\r\nCHPID P1.4B to CU 0100 using link address 1A.05" +
                  "\r\nCHPID P1.4D to CU 0100 using link address 1A.05");
    EXPECT_EQ(report(dirSoc_hasDLARoutingProblems, socketOf(dir, 0x06)), "(none)");
}

// The definition is attached to the first instance only, whose path ends at the director. Once the
// second instance's path reaches the target, the definition counts as routed. The note and the
// final pointer check show that trying the other instance does not move the definition to it.
TEST_F(DirSocRoute, ASpannedChpidIsCarriedByACabledInstanceWithoutChangingTheModel)
{
    auto [first, second] = spannedChpid();
    tagDIR* dir = director(kSwitch, {0x04});
    hang(first->lpPath, dirPort(dir, 0x04));
    tagHCUCHPID* link = attach(first, cu);

    EXPECT_TRUE(dirSoc_hasChpidRoutingProblems(socketOf(dir, 0x04), nullptr, 0)) << "no instance is routed";
    hang(second->lpPath, targetInt());
    StoreNote* note = comp_noteStore();
    EXPECT_EQ(report(dirSoc_hasRoutingProblems, socketOf(dir, 0x04)), "(none)") << "routed through CSS 1";
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    EXPECT_EQ(link->lpHChpid, first);
}

// The socket asked about is depth 0. From 1A.11 the walk reaches 1B.20 at depth 1 and 1B.21 at
// depth 2, where the problem lies. From 1A.10 the same port would be at depth 3 and is no longer
// looked at.
TEST_F(DirSocRoute, PartnersAreExaminedThreeLevelsDeep)
{
    // 1A.10 and 1A.11 dedicated to each other, 1A.11 chained to 1B.20,
    // dedicated to 1B.21, whose port is the link address of a route-less
    // definition.
    tagDIR* a = director(kSwitch, {0x10, 0x11});
    tagDIR* b = director(0x1B, {0x20, 0x21});
    visualise(a);
    visualise(b);
    dedicate(a, 0x10, 0x11);
    dedicate(b, 0x20, 0x21);
    chain(dirPort(a, 0x11), dirPort(b, 0x20));
    nextChpid = 0x4A;
    attach(chpid(3, 0x1B), cu, 0x21);

    // The expected text is built from the inside out: the finding at the last port is wrapped in
    // the dedicated message, and that in the chained one, each naming the two ports of its step.
    char inner[RINGSTRING_SIZE];
    std::snprintf(inner, sizeof inner, RingString(7363), 0x1Bu, 0x20u, 0x1Bu, 0x21u,
                  (fmt(7362, 0x1B, 0x21) + "\r\nCHPID P1.4A to CU 0100 using link address 1B.21").c_str());
    char outer[RINGSTRING_SIZE];
    std::snprintf(outer, sizeof outer, RingString(7364), kSwitch, 0x11u, 0x1Bu, 0x20u, inner);
    EXPECT_EQ(report(dirSoc_hasRoutingProblems, socketOf(a, 0x11)), outer) << "found at depth 2";
    EXPECT_EQ(report(dirSoc_hasRoutingProblems, socketOf(a, 0x10)), "(none)") << "depth 3 is not examined";

    // Without 1B's dedication the problem moves to 1B.20, now reached from
    // 1A.10 at depth 2.
    portConfigSet_setPortDedicated(b->lpVisPortConfigSet, 0x20, false, 0);
    // The dedication is cleared at both ends. The old definition through 1B.21 remains, but no
    // partner leads there any more, so a new one, P1.4B, is given to 1B.20.
    portConfigSet_setPortDedicated(b->lpVisPortConfigSet, 0x21, false, 0);
    attach(chpid(3, 0x1B), cu, 0x20);
    std::snprintf(inner, sizeof inner, RingString(7364), kSwitch, 0x11u, 0x1Bu, 0x20u,
                  (fmt(7362, 0x1B, 0x20) + "\r\nCHPID P1.4B to CU 0100 using link address 1B.20").c_str());
    std::snprintf(outer, sizeof outer, RingString(7363), kSwitch, 0x10u, kSwitch, 0x11u, inner);
    EXPECT_EQ(report(dirSoc_hasRoutingProblems, socketOf(a, 0x10)), outer) << "dedicated, then chained";
}

TEST_F(DirSocRoute, AReportLongerThanTheScratchTextIsCutOnlyAtTheCallersSize)
{
    tagDIR* dir = director(kSwitch, {0x05});
    nextChpid = 0;
    // The numbers run from 00 to 63 hexadecimal. A hundred lines of about 49 characters give some
    // 4900, more than RINGSTRING_SIZE but still within the 8192 characters that report provides.
    for (int n = 0; n < 100; ++n)
        attach(chpid(3, kSwitch), cu, 0x05);
    const std::string whole = report(dirSoc_hasDLARoutingProblems, socketOf(dir, 0x05));
    EXPECT_GT(whole.size(), static_cast<size_t>(RINGSTRING_SIZE));
    const std::string last = "\r\nCHPID P1.63 to CU 0100 using link address 1A.05";
    EXPECT_EQ(whole.substr(whole.size() - last.size()), last);

    // A short buffer receives the first 39 characters and the terminator, and the answer is still
    // true.
    char small[40];
    EXPECT_TRUE(dirSoc_hasRoutingProblems(socketOf(dir, 0x05), small, sizeof small));
    EXPECT_EQ(std::string(small), whole.substr(0, sizeof small - 1));
}

class PhysLog : public DirSocRoute {
protected:
    static std::string check(const tagDIRSOC* socket) { return report(dirSoc_hasPhysLogInconsistencies, socket); }
    // Connects the host objects to the socket's host port in the model.
    static void connect(const tagDIRSOC* socket, std::initializer_list<void*> objects)
    {
        // HObjs_link returns 0 on success; a failed link ends the helper at once, since the later
        // expectations depend on it.
        for (void* object : objects)
            ASSERT_EQ(HObjs_link(socket->lpHPort, object), 0);
    }
    // Builds the expected text from two halves: what the host port is connected to now, and what
    // the physical side calls for. A null pointer selects the message for nothing on that side.
    static std::string objects(unsigned port, const char* current, const char* desired)
    {
        char text[RINGSTRING_SIZE];
        if (current != nullptr)
            std::snprintf(text, sizeof text, RingString(7367), kSwitch, port, current);
        else
            std::snprintf(text, sizeof text, RingString(7366), kSwitch, port);
        std::string result = text;
        if (desired != nullptr) {
            std::snprintf(text, sizeof text, RingString(7369), desired);
            return result + text;
        }
        return result + RingString(7368);
    }
};

// The physical connection of port 05 leads to CU 0100. The check complains while that link is
// missing, is content with exactly that object, and complains again when a CHPID and CU 0200 are
// added. The objects are listed CHPID first and then by number, not in the order they were
// connected.
TEST_F(PhysLog, DifferingObjectsAreReportedBothWays)
{
    tagDIR* dir = director(kSwitch, {0x04, 0x05}, "9032", 0x05);
    linkToTarget(dir, 0x05);
    nextChpid = 0x4A;
    tagHCHPID* c = chpid(3);
    tagHCU* other = host.cu(0x200);
    const tagDIRSOC* cup = socketOf(dir, 0x05);
    EXPECT_EQ(check(cup), objects(0x05, nullptr, "CU 0100"));
    connect(cup, {cu});
    EXPECT_EQ(check(cup), "(none)");
    connect(cup, {c, other});
    EXPECT_EQ(check(cup), objects(0x05, "CHPID P1.4A, CU 0100, CU 0200", "CU 0100"));
    const tagDIRSOC* port = socketOf(dir, 0x04);
    dirPort(dir, 0x04);
    connect(port, {other});
    EXPECT_EQ(check(port), objects(0x04, "CU 0200", nullptr));
}

// A link also accepts control units bound to the segment hanging below it, so the one on segment 0
// passes and the one on segment 1 does not. A port has no such allowance. For a spanned CHPID one
// cabled instance is enough, and the uncabled one may be connected as well.
TEST_F(PhysLog, ControlUnitsBelowTheLinkAndUncabledSpannedInstancesAreAccepted)
{
    tagDIR* dir = director(kSwitch, {0x04, 0x05});
    hang(dirLink(dir, 0x05), targetInt(0));
    tagHCU* reached = boundCu(segment(target, 0));
    tagHCU* elsewhere = boundCu(segment(target, 1));
    nextChpid = 0x4A;
    attach(chpid(3, kSwitch), cu, 0x05);
    const tagDIRSOC* link = socketOf(dir, 0x05);
    connect(link, {cu, reached});
    EXPECT_EQ(check(link), "(none)") << "below the link";
    connect(link, {elsewhere});
    EXPECT_NE(check(link), "(none)") << "another segment";
    const tagDIRSOC* port = socketOf(dir, 0x04);
    dirPort(dir, 0x04);
    connect(port, {reached});
    EXPECT_NE(check(port), "(none)") << "a port accepts nothing";
    // The control unit has to go again, or it would still be reported when the spanned instances
    // are checked on the same port.
    HObjs_unlink(port->lpHPort, reached);

    auto [cabled, uncabled] = spannedChpid();
    hang(cabled->lpPath, dirPort(dir, 0x04));
    connect(port, {cabled, uncabled});
    EXPECT_EQ(check(port), "(none)");
}

// Once port 05 is chained, a CHPID using it as link address must be linked to a port of switch 1A.
// No link and a link to 1B are both reported, while any port of 1A will do, here 04 and not 05
// itself.
TEST_F(PhysLog, AChainedPortIsTheEntrySwitchOfItsLinkAddresses)
{
    tagDIR* dir = director(kSwitch, {0x04, 0x05});
    tagDIR* next = director(0x1B, {0x20});
    const tagDIRSOC* socket = socketOf(dir, 0x05);
    nextChpid = 0x4A;
    tagHCHPID* c = chpid(3, kSwitch);
    attach(c, cu, 0x05);
    EXPECT_EQ(check(socket), "(none)") << "not chained";
    chain(dirPort(dir, 0x05), dirPort(next, 0x20));
    // The two chained host ports are connected to each other, so the chain itself agrees on both
    // sides and only the missing entry link is left to report.
    connect(socket, {socketOf(next, 0x20)->lpHPort});
    EXPECT_EQ(check(socket), "CHPID P1.4A is missing a link to entry switch 1A");
    c->lpHPort = socketOf(next, 0x20)->lpHPort;
    EXPECT_NE(check(socket), "(none)") << "linked to another switch";
    c->lpHPort = socketOf(dir, 0x04)->lpHPort;
    EXPECT_EQ(check(socket), "(none)");
}

TEST_F(PhysLog, ObjectTextsAreJoinedAndCut)
{
    tagDIR* dir = director(kSwitch, {0x05});
    nextChpid = 0x4A;
    kwbtest::TypeList list;
    // The list may come back from ocl_add as a different one, so the result is stored through the
    // handle each time.
    for (const void* object : {static_cast<const void*>(chpid(3)), static_cast<const void*>(cu),
                               static_cast<const void*>(socketOf(dir, 0x05)->lpHPort)})
        *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(object));
    EXPECT_STREQ(HPortLnk_getHObjSetText(*list.handle()), "CHPID P1.4A, CU 0100, Port 1A.05");
    // A director is not a host object, so no text exists for it and the call ends fatally.
    EXPECT_THROW(HPortLnk_getHObjText(dir), kwbtest::FatalEnd);

    // The first three texts take 32 characters, and 200 more entries of nine each, separator
    // included, would make 1832. The result stops at 1535.
    for (int n = 0; n < 200; ++n)
        *list.handle() = ocl_add(*list.handle(), reinterpret_cast<intptr_t>(cu));
    EXPECT_EQ(std::string(HPortLnk_getHObjSetText(*list.handle())).size(), 1535u);
}

} // namespace
