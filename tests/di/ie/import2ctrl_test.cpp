/*
 * Applies imported records of the controller, CU interface, device interface and control unit
 * tables to a small model and checks the objects, messages and serial candidates that result. A
 * test builds descriptions and hardware, queues records with add, calls loaded, and then lets
 * import_applyTable work through one table. ControllerTablesTest holds the helpers and the default
 * description; the later fixtures add a switch-internal controller, a segment without adapters, or
 * a host CU with two controllers to place it in. Where backedOutFirst runs the same import ahead
 * of the real one, the expected results are still those of a single import, so nothing of the
 * first run may remain. Loops over cases call again() first, because their passes reuse the same
 * keys and names.
 */
#include "di/import2.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/find.h"
#include "di/iehash.h"
#include "di/impconn.h"
#include "di/importconn.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "hi/hobj.h"
#include "import_fixture.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"

namespace {

using Strings = std::vector<std::string>;

// Holds helpers only and has no tests of its own, so that fixtures for other tables can extend it.
class ControllerTablesTest : public kwbtest::ImportStepTest<kwbtest::fileControllers> {
protected:
    void SetUp() override
    {
        ImportStepTest::SetUp();
        // The default description has to exist before any record is applied: controllers whose
        // record matches no other type are expected to fall back to it.
        builtIn = subsystp_createDefault();
    }
    static tagCONTROLLER* controllerNamed(const char* label)
    {
        void* found = nullptr;
        // Yields null unless exactly this label is filed, so callers assert the result before they
        // dereference it.
        return ieHash_findObject(IETABLE_CONTROLLER, label, &found) == 1 ? static_cast<tagCONTROLLER*>(found) : nullptr;
    }
    // A named type of the unit type with one controller per label in
    // `controllers`, each of one segment with the channel adapters named
    // (one CU interface each, unlabelled) and one device adapter "D" of
    // one device interface.
    static tagSUBSYSTYPE* namedType(const char* name, const char* unitType, int32_t rank,
                                    std::vector<const char*> adapters = {"A"},
                                    std::vector<const char*> controllers = {"C0"})
    {
        // The type is registered before its name, unit type, rank and segments are filled in, so
        // it must be complete before import_applyTable searches the types. The strings are copied
        // without a length check and have to fit their fields.
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szName, name);
        std::strcpy(type->szUnitType, unitType);
        type->lRank = rank;
        kwbtest::SubsysTypeBuilder builder(type);
        for (const char* controllerLabel : controllers) {
            // Each label becomes a controller of its own in the type, and their number limits a
            // subsystem of that type: {"C0", "C1"} leaves room for two, the default {"C0"} for
            // one.
            builder.controller(controllerLabel).segment("S");
            for (const char* adapter : adapters)
                builder.ca(adapter).cuInt("");
            builder.da("D").devInt("");
        }
        return type;
    }
    static std::vector<tagCUINT*> cuIntsOf(const tagCONTROLLER* controller)
    {
        OclTemplate<tagCUINT> list(8);
        // The set function fills the list through its reference; the vector returned holds
        // pointers to the model's own interfaces, so a test can watch them change later.
        controller_cuIntSet(controller, list.getOclRef());
        return list.toVector();
    }
    tagSUBSYSTYPE* builtIn = nullptr;
};

// Adds nothing to its base; it gives the controller tests a suite name apart from those of the
// fixtures below.
class ControllerTables : public ControllerTablesTest {};

// A PDF name that exists wins over the unit type, the unit type over the default. "3990-6" finds
// T3990, whose unit type is "3990", so the model suffix does not prevent the match. An unknown
// unit type falls back silently, while an unknown PDF name or abbreviated id is reported.
TEST_F(ControllerTables, TheDescriptionComesFromTheFirstCandidateTheRecordAsksFor)
{
    struct Case {
        Fields fields;
        const char* expected; // the type's name
        // True if the default description was taken, in which case both class and integrated state
        // are expected to stay open.
        bool defaulted;
        // Compared as a whole, so an empty list demands that the import stays silent.
        Strings messages;
    };
    const Case cases[] = {
        {{{"UPKO control unit type", "9999"}}, SUBSYSTP_DEFAULT_NAME, true, {}},
        {{}, SUBSYSTP_DEFAULT_NAME, true, {}},
        {{{"UPKO control unit type", "3990-6"}}, "T3990", false, {}},
        {{{"UPKO control unit type", "3990-6"}, {"PDF Name", "BIG"}}, "BIG", false, {}},
        {{{"PDF Name", "XYZ"}},
         SUBSYSTP_DEFAULT_NAME,
         true,
         {"PDF Name not processed. A PDF named 'XYZ' does not exist. The default physical description was used "
          "instead."}},
        {{{"PDF AbbrevId", "QQ"}},
         SUBSYSTP_DEFAULT_NAME,
         true,
         {"PDF AbbrevId not processed. A PDF with an abbreviated id of 'QQ' does not exist. The default physical "
          "description was used instead."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        again();
        namedType("T3990", "3990", 1);
        namedType("BIG", "2105", 9); // ranked after the default type
        add(IETABLE_CONTROLLER, "CTRL", 2, c.fields);
        loaded();
        backedOutFirst([] { import_applyTable(IETABLE_CONTROLLER); });
        import_applyTable(IETABLE_CONTROLLER);
        EXPECT_EQ(messages(), c.messages);
        tagCONTROLLER* controller = controllerNamed("CTRL");
        ASSERT_NE(controller, nullptr) << "filed under its key";
        EXPECT_STREQ(controller->lpSubsystem->lpSubsysType->szName, c.expected);
        const uint16_t marks = CONTROLLER_CLASS_PENDING | CONTROLLER_INTEGRATED_PENDING;
        // The marks share wClass with the display class, hence the mask. A description the record
        // asked for must leave neither mark set.
        EXPECT_EQ(controller->wClass & marks, c.defaulted ? marks : 0);
        for (tagCUINT* cuInt : cuIntsOf(controller)) {
            // The interface already carries type 2 while the pending flag is set, so the value
            // alone does not tell whether the type is settled.
            EXPECT_EQ(cuInt->cm.lInterfaceType, 2);
            EXPECT_NE(cuInt->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0) << "open until a CCI record or a host CU";
        }
    }
}

// With no fields in the record the controller comes from the default description and starts with
// both marks pending; binding the first host CU has to settle them.
TEST_F(ControllerTables, ADefaultedControllerTakesItsClassFromItsFirstHostCu)
{
    add(IETABLE_CONTROLLER, "CTRL", 2);
    loaded();
    import_applyTable(IETABLE_CONTROLLER);
    tagCONTROLLER* controller = controllerNamed("CTRL");
    ASSERT_NE(controller, nullptr);
    tagHCU* tape = hostCu("3480", {1});
    // The binding comes after the import on purpose: the controller and its first segment exist
    // only once the record has been applied.
    HCu_bindToCtrlUnit(tape, ctrlunit_createInSegment(segment(controller, 0)));
    // Comparing the whole field, not just the class, shows that the pending marks are gone as
    // well.
    EXPECT_EQ(controller->wClass, 2);
    EXPECT_EQ(controller->wFlags & CONTROLLER_INTEGRATED, 0) << "tape is not integrated";
}

// The two records differ in what they settle. "Display class" settles the class and the integrated
// state together, while "Integrated" settles only its own state and leaves the class pending for a
// later host CU.
TEST_F(ControllerTables, AGivenClassAndIntegratedStateLeaveNothingPending)
{
    add(IETABLE_CONTROLLER, "CTRL", 2, {{"Display class", "Tape"}});
    add(IETABLE_CONTROLLER, "CTRL2", 3, {{"Integrated", "1"}, {"Installed", "0"}});
    loaded();
    import_applyTable(IETABLE_CONTROLLER);
    tagCONTROLLER* tape = controllerNamed("CTRL");
    tagCONTROLLER* integrated = controllerNamed("CTRL2");
    ASSERT_NE(tape, nullptr);
    ASSERT_NE(integrated, nullptr);
    // "Tape" gives 2, the same class the 3480 host CU gives above, and the exact comparison leaves
    // no room for a pending mark.
    EXPECT_EQ(tape->wClass, 2);
    EXPECT_EQ(tape->wFlags & CONTROLLER_INTEGRATED, 0);
    EXPECT_EQ(integrated->wClass & CONTROLLER_CLASS_PENDING, CONTROLLER_CLASS_PENDING);
    EXPECT_EQ(integrated->wClass & CONTROLLER_INTEGRATED_PENDING, 0);
    // Both bits are expected together: CONTROLLER_INTEGRATED from "Integrated" 1, and 0x1 with
    // "Installed" given as 0.
    EXPECT_EQ(integrated->wFlags & (CONTROLLER_INTEGRATED | 0x1), CONTROLLER_INTEGRATED | 0x1);
}

// Each refusal has its own message: G2 stands second, ONE differs from the PAIR type of G1, H1
// fills a type of one controller, and G9 is not there. A refused grouping costs the record only
// its group, not its controller.
TEST_F(ControllerTables, GroupingJoinsTheLeftmostControllerOfTheSameDescriptionWhileThereIsRoom)
{
    struct Case {
        const char* pdf;
        const char* groupedWith;
        const char* message; // null: grouped
    };
    const Case cases[] = {
        {"PAIR", "G1", nullptr},
        {"PAIR", "G2", "Controller 'G2' is not the leftmost controller in its subsystem."},
        {"ONE", "G1", "This controller does not have the same physical description as controller 'G1'."},
        {"ONE", "H1", "The physical description of controller 'H1' limits its subsystem to 1 controllers at most."},
        {"ONE", "G9", "Controller 'G9' does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupedWith);
        again();
        tagSUBSYSTYPE* pair = namedType("PAIR", "3990", 1, {"A"}, {"C0", "C1"});
        tagSUBSYSTYPE* one = namedType("ONE", "3990", 2);
        tagSUBSYSTEM* groups = subsystem_createMinimum(pair, "G1", "", 2);
        // G2 is made only for its own case. With it present, the two places of PAIR would be taken
        // and the first case could not join G1.
        if (std::strcmp(c.groupedWith, "G2") == 0)
            controller_createInSubsystem(groups, "G2", "");
        tagSUBSYSTEM* alone = subsystem_createMinimum(one, "H1", "", 2);
        add(IETABLE_CONTROLLER, "CTRL", 2, {{"PDF Name", c.pdf}, {"Grouped with", c.groupedWith}});
        loaded();
        backedOutFirst([] { import_applyTable(IETABLE_CONTROLLER); });
        import_applyTable(IETABLE_CONTROLLER);
        tagCONTROLLER* controller = controllerNamed("CTRL");
        ASSERT_NE(controller, nullptr) << "made in any case";
        if (c.message == nullptr) {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(controller->lpSubsystem, groups);
            // The array stores pointers as integers, hence the cast. Index 1 places the new
            // controller directly to the right of G1.
            EXPECT_EQ(vla_get(groups->vlaControllers, 1), reinterpret_cast<intptr_t>(controller));
        } else {
            EXPECT_EQ(messages(), Strings{std::string("Grouped with not processed. ") + c.message});
            // The controller ends up alone in a subsystem of its own, neither in the one it asked
            // for nor in the other one present.
            EXPECT_NE(controller->lpSubsystem, groups);
            EXPECT_NE(controller->lpSubsystem, alone);
            EXPECT_EQ(vla_size(controller->lpSubsystem->vlaControllers), 1);
        }
    }
}

// The record names no PDF and 9999 matches no type, so once the default is out of reach no
// candidate remains. Unlike an unknown PDF name, which only costs the field, this costs the whole
// record.
TEST_F(ControllerTables, NoDescriptionAtAllRefusesTheRecord)
{
    std::strcpy(builtIn->szUnitType, "3990"); // no type of unit type "Default" is left
    add(IETABLE_CONTROLLER, "CTRL", 2, {{"UPKO control unit type", "9999"}});
    loaded();
    expectUnchanged([] { import_applyTable(IETABLE_CONTROLLER); });
    EXPECT_EQ(messages(), Strings{"Record not processed. No physical description is available for controller 'CTRL'."});
}

// A description a damaged file left without channel adapters makes no
// controller: the record is refused as if there were none.
TEST_F(ControllerTables, ADescriptionThatMakesNoControllerRefusesTheRecord)
{
    // The default type can still be found here; it fails only when a controller is to be made from
    // it. The message is nevertheless the same as when no type is found.
    builtIn->aSegs[0].lCACount = 0;
    add(IETABLE_CONTROLLER, "CTRL", 2, {{"UPKO control unit type", "9999"}});
    loaded();
    expectUnchanged([] { import_applyTable(IETABLE_CONTROLLER); });
    EXPECT_EQ(messages(), Strings{"Record not processed. No physical description is available for controller 'CTRL'."});
}

// A description kept by name only (the bundled sample's own) describes no
// segments: the record naming it says so, and its unit type's description
// comes before the default one.
TEST_F(ControllerTables, ANamedDescriptionThatDescribesNoControllerIsToldAndItsUnitTypeTaken)
{
    // No builder runs on this type, so it has a name and a unit type but no segments.
    tagSUBSYSTYPE* bare = subsystp_saveNew();
    std::strcpy(bare->szName, "BARE");
    std::strcpy(bare->szUnitType, "3990");
    // Has the same unit type as BARE, so the search by unit type must not end at BARE a second
    // time.
    namedType("T3990", "3990", 1);
    add(IETABLE_CONTROLLER, "CTRL", 2, {{"PDF Name", "BARE"}, {"UPKO control unit type", "3990"}});
    loaded();
    import_applyTable(IETABLE_CONTROLLER);
    EXPECT_EQ(messages(), Strings{"PDF Name not processed. The PDF 'BARE' describes no controller. The physical "
                                  "description of its unit type or the default one was used instead."});
    tagCONTROLLER* controller = controllerNamed("CTRL");
    ASSERT_NE(controller, nullptr);
    EXPECT_STREQ(controller->lpSubsystem->lpSubsysType->szName, "T3990");
}

// After the change from 111 to 222, the host CU with serial 222 agrees with its controller and the
// one with 111 no longer does. Only the latter becomes a candidate, although both are bound.
TEST_F(ControllerTables, ANewSerialNumberMakesTheBoundHostCusCandidates)
{
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem(), "CTRL", "111");
    tagSEGMENT* seg = segment_createInController(controller, "SEG");
    tagHCU* same = host.cu(0x100);
    tagHCU* other = host.cu(0x200);
    std::strcpy(same->szCuSerial, "222");
    std::strcpy(other->szCuSerial, "111");
    HCu_bindToCtrlUnit(same, ctrlunit_createInSegment(seg));
    HCu_bindToCtrlUnit(other, ctrlunit_createInSegment(seg));
    add(IETABLE_CONTROLLER, "CTRL", 2, {{"Serial number", "222"}, {"Device Type", "3990-3"}, {"User field 2", "u"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_CONTROLLER); });
    import_applyTable(IETABLE_CONTROLLER);
    EXPECT_STREQ(controller->szSerial, "222");
    EXPECT_STREQ(controller->szDevType, "3990-3");
    // User fields are numbered from 1 in the record and from 0 in the array, so "User field 2" is
    // found at index 1.
    EXPECT_NE(controller->lpUserFields[1], nullptr);
    OclTemplate<tagHCU> candidates(4);
    import_getSerialCandidates(candidates.getOclRef());
    // The comparison is exact, so the host CU may not be listed a second time because of the run
    // that was backed out.
    EXPECT_EQ(candidates.toVector(), std::vector<tagHCU*>{other});
}

// Provides a controller inside a switch, made by cupDirector from a type of unit type 9032.
class SwitchInternalController : public ControllerTablesTest {
protected:
    void SetUp() override
    {
        ControllerTablesTest::SetUp();
        tagHOS* hos = nullptr;
        cupDirector(namedType("CUP", "9032", 1), stringtp_createDefault(), "CUP0A", &internal, &hos);
        // A fatal failure here keeps the test body from running, which would otherwise dereference
        // a null or ordinary controller.
        ASSERT_TRUE(controller_isInternalDirectorCU(internal));
    }
    tagCONTROLLER* internal = nullptr;
};

// The serial number is still taken, but installed state, display class and integrated state are
// passed over without a message. Interface records are refused whether they name an existing
// interface or an unknown one.
TEST_F(SwitchInternalController, KeepsItsStateAndTakesNoInterfaces)
{
    // State and class are noted before the import, since the test asks only that they stay as they
    // are, whatever their values.
    const uint16_t flags = internal->wFlags;
    const uint16_t displayClass = internal->wClass;
    add(IETABLE_CONTROLLER, "CUP0A", 2,
        {{"Serial number", "77"}, {"Installed", "0"}, {"Display class", "Graphics"}, {"Integrated", "1"}});
    // The key is computed from the existing interface, so this record is refused for its
    // controller and not for an unknown name.
    const std::string cci = key(IETABLE_CUINT, cuIntsOf(internal).front());
    add(IETABLE_CUINT, cci.c_str(), 3, {{"Interface type", "Parallel"}});
    // Were the name looked at first, this key would earn a message about the PDF; the expected one
    // shows that the kind of controller decides earlier.
    add(IETABLE_CUINT, "CUP0A.Z.9", 4);
    OclTemplate<tagDEVINT> devInts(4);
    controller_devIntSet(internal, devInts.getOclRef());
    const std::string cdi = key(IETABLE_CDI, devInts.at(0));
    add(IETABLE_CDI, cdi.c_str(), 5);
    add(IETABLE_CDI, "CUP0A.Z.9", 6);
    loaded();
    // The tables are applied one after the other, and the expected messages follow that order: two
    // for CU interfaces, then two for device interfaces.
    import_applyTable(IETABLE_CONTROLLER);
    import_applyTable(IETABLE_CUINT);
    import_applyTable(IETABLE_CDI);
    EXPECT_STREQ(internal->szSerial, "77");
    EXPECT_EQ(internal->wFlags, flags);
    EXPECT_EQ(internal->wClass, displayClass);
    const std::string cciRefusal = "Record not processed. CCI's for switch-internal controllers may not be imported.";
    const std::string cdiRefusal = "Record not processed. CDI's for switch-internal controllers may not be imported.";
    EXPECT_EQ(messages(), (Strings{cciRefusal, cciRefusal, cdiRefusal, cdiRefusal}));
}

class InterfaceTables : public ControllerTablesTest {
protected:
    // CTRL: one segment of type ABC (channel adapters A, B and C of one CU
    // interface each, one device adapter "D" of one device interface),
    // without adapters yet.
    void SetUp() override
    {
        ControllerTablesTest::SetUp();
        type = namedType("ABC", "3990", 1, {"A", "B", "C"});
        ctrl = controller_createInSubsystem(subsystem_saveNew(type), "CTRL", "");
        seg = segment_createInController(ctrl, "S");
    }
    // Serves tests that apply a table once; those that back out a run first call loaded
    // themselves, so that both runs see the same records.
    void apply(int32_t table)
    {
        loaded();
        import_applyTable(table);
    }
    tagSUBSYSTYPE* type = nullptr;
    tagCONTROLLER* ctrl = nullptr;
    tagSEGMENT* seg = nullptr;
};

// "CTRL.A" is short for "CTRL.A.0". An adapter's place follows from the type's order A, B, C, so
// asking for C has to create A and B ahead of it.
TEST_F(InterfaceTables, TheShortAndTheFullNameMakeTheInterfaceAtTheirPosition)
{
    struct Case {
        const char* key;
        // Number of adapters expected afterwards: 1 for A, 3 for C, the last being the one named.
        int32_t adapters;
    };
    for (const Case& c : {Case{"CTRL.A", 1}, Case{"CTRL.A.0", 1}, Case{"CTRL.C", 3}, Case{"CTRL.C.0", 3}}) {
        SCOPED_TRACE(c.key);
        again();
        add(IETABLE_CUINT, c.key, 2);
        loaded();
        backedOutFirst([] { import_applyTable(IETABLE_CUINT); });
        import_applyTable(IETABLE_CUINT);
        EXPECT_TRUE(messages().empty());
        ASSERT_EQ(vla_size(seg->vlaCAs), c.adapters);
        auto* adapter = reinterpret_cast<tagCA*>(vla_get(seg->vlaCAs, c.adapters - 1));
        EXPECT_STREQ(adapter->szName, c.adapters == 1 ? "A" : "C");
        ASSERT_EQ(vla_size(adapter->vlaCuInts), 1);
        // "CTRL.A" has 6 characters, so a longer key is already the full form. For the short form
        // ".0" is added, because the interfaces are unlabelled and go by their number.
        EXPECT_EQ(key(IETABLE_CUINT, reinterpret_cast<tagCUINT*>(vla_get(adapter->vlaCuInts, 0))),
                  std::string(c.key).size() > 6 ? c.key : std::string(c.key) + ".0");
    }
}

// Without an "Interface type" the new interface stays pending while the import lasts, so that
// something later may still decide it; a given type settles it at once.
TEST_F(InterfaceTables, ANewInterfaceKeepsItsTypeOpenUntilTheImportEndsUnlessTheRecordGivesIt)
{
    add(IETABLE_CUINT, "CTRL.A.0", 2);
    add(IETABLE_CUINT, "CTRL.B.0", 3, {{"Interface type", "Parallel"}});
    apply(IETABLE_CUINT);
    EXPECT_TRUE(messages().empty());
    const std::vector<tagCUINT*> cuInts = cuIntsOf(ctrl);
    ASSERT_EQ(cuInts.size(), 2u);
    EXPECT_NE(cuInts[0]->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0);
    EXPECT_EQ(cuInts[1]->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0);
    EXPECT_EQ(cuInts[1]->cm.lInterfaceType, 1);
    // Ends the import, which must close the type still open on the first interface. The pointers
    // in cuInts remain in use across this call.
    nextImport();
    EXPECT_EQ(cuInts[0]->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0);
}

TEST_F(InterfaceTables, OnlyTheInterfacesARecordMakesTakeItsType)
{
    tagCA* a = CA_addToSegment(seg, "A");
    cuInt_addToCA(a, "", 0, 2);
    tagCA* b = CA_addToSegment(seg, "B");
    cuInt_addToCA(b, "", 0, 1);
    tagCUINT* second = cuInt_addToCA(b, "", 0, 1);
    add(IETABLE_CUINT, "CTRL.A.1", 2);
    add(IETABLE_CUINT, "CTRL.C.0", 3, {{"Interface type", "Serial"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_CUINT); });
    import_applyTable(IETABLE_CUINT);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(vla_size(a->vlaCuInts), 2);
    auto* made = reinterpret_cast<tagCUINT*>(vla_get(a->vlaCuInts, 1));
    EXPECT_NE(made->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0);
    EXPECT_EQ(second->cm.wCmIntFlags & CUINT_TYPE_PENDING, 0) << "an interface of a later adapter was there";
    EXPECT_EQ(second->cm.lInterfaceType, 1);
    // A and B were there already, so the record for C adds just one adapter, at index 2.
    ASSERT_EQ(vla_size(seg->vlaCAs), 3);
    auto* c = reinterpret_cast<tagCA*>(vla_get(seg->vlaCAs, 2));
    EXPECT_EQ(reinterpret_cast<tagCUINT*>(vla_get(c->vlaCuInts, 0))->cm.lInterfaceType, 2);
}

// A serial interface connected to a serial path cannot keep that connection once it becomes
// parallel, so the import has to cut it and say why.
TEST_F(InterfaceTables, AChangedInterfaceTypeDisconnectsTheInterfaceFirst)
{
    add(IETABLE_CUINT, "CTRL.A.0", 2, {{"Interface type", "Serial"}});
    apply(IETABLE_CUINT);
    tagCUINT* cuInt = cuIntsOf(ctrl).front();
    tagPATH* upper = path(0x30, INTTYPE_SERIAL);
    std::string error;
    ASSERT_TRUE(connectForImport(ConnectionInterface(upper), ConnectionInterface(cuInt), 0, error)) << error;
    const std::string names =
        ConnectionInterface(cuInt).getShortName() + " from " + ConnectionInterface(upper).getShortName();
    // Starts a second import, so that the type change meets an interface that is already settled
    // and connected.
    nextImport();
    add(IETABLE_CUINT, "CTRL.A.0", 5, {{"Interface type", "Parallel"}});
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_CUINT); });
    import_applyTable(IETABLE_CUINT);
    // The expected disconnect message comes through this list, so it is reported before messages()
    // is read. Exactly one is expected, which means the backed-out run may leave no entry behind.
    DisconnectList::instance().report();
    EXPECT_EQ(cuInt->cm.lInterfaceType, 1);
    EXPECT_EQ(cuInt->lpSuper, nullptr);
    EXPECT_EQ(messages(), Strings{"Disconnected " + names + ". Reason: to accommodate change in 'Interface type'."});
}

// Adapters are matched by position as well as by name. A position held by anything is refused with
// the holder's name, and a name the type does not describe is refused with reference to the PDF.
TEST_F(InterfaceTables, ARecordOfAnOccupiedOrUnknownPositionIsRefused)
{
    // An adapter the type does not know holds the second position.
    tagCA* a = CA_addToSegment(seg, "A");
    cuInt_addToCA(a, "", 0, 2);
    cuInt_addToCA(CA_addToSegment(seg, "B2"), "", 0, 2);
    // D takes position 0, which puts E at position 1. That is the position "CTRL.1.0" names by
    // number, so the message names E as its holder.
    DA_addToSegment(seg, "D");
    devInt_addToDA(DA_addToSegment(seg, "E"), "");
    expectEachRefused({
        {IETABLE_CUINT,
         "CTRL.A",
         {},
         "Record not processed. Channel interface 'CTRL.A' could not be created because 'CTRL.A.0' already occupies "
         "this position."},
        {IETABLE_CUINT,
         "CTRL.B.0",
         {},
         "Record not processed. Channel interface 'CTRL.B.0' could not be created because 'CTRL.B2.0' already "
         "occupies this position."},
        {IETABLE_CUINT,
         "CTRL.Q.0",
         {},
         "Record not processed. The PDF associated with controller 'CTRL' does not permit a channel interface name "
         "of 'CTRL.Q.0'."},
        {IETABLE_CDI,
         "CTRL.1.0",
         {},
         "Record not processed. Device interface 'CTRL.1.0' could not be created because 'CTRL.E.0' already "
         "occupies this position."},
        {IETABLE_CDI,
         "CTRL.Q.0",
         {},
         "Record not processed. The PDF associated with controller 'CTRL' does not permit a device interface name "
         "of 'CTRL.Q.0'."},
    });
}

TEST_F(InterfaceTables, ADeviceInterfaceIsMadeAtItsPositionToo)
{
    add(IETABLE_CDI, "CTRL.D.0", 2);
    loaded();
    backedOutFirst([] { import_applyTable(IETABLE_CDI); });
    import_applyTable(IETABLE_CDI);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(vla_size(seg->vlaDAs), 1);
    EXPECT_EQ(vla_size(seg->vlaCAs), 0) << "the channel side stays";
    auto* da = reinterpret_cast<tagDA*>(vla_get(seg->vlaDAs, 0));
    EXPECT_EQ(vla_size(da->vlaDevInts), 1);
}

// Offers one host CU, 0x100, not yet bound, and two controllers that differ in their number of
// segments, which decides whether a container may name the controller alone.
class ControlUnitTables : public ControllerTablesTest {
protected:
    // CTRL of two segments SEG1 and SEG2, serial 111; ONE of one segment.
    void SetUp() override
    {
        ControllerTablesTest::SetUp();
        ctrl = controller_createInSubsystem(subsystem(), "CTRL", "111");
        seg1 = segment_createInController(ctrl, "SEG1");
        seg2 = segment_createInController(ctrl, "SEG2");
        one = controller_createInSubsystem(subsystem(), "ONE", "111");
        segment_createInController(one, "X");
        cu = host.cu(0x100);
        // Equal to the serial of both controllers, so placing the host CU raises no serial
        // question unless a test changes it.
        std::strcpy(cu->szCuSerial, "111");
    }
    tagCONTROLLER* ctrl = nullptr;
    tagCONTROLLER* one = nullptr;
    tagSEGMENT* seg1 = nullptr;
    tagSEGMENT* seg2 = nullptr;
    tagHCU* cu = nullptr;
};

// A container is either controller and segment, as in "CTRL.SEG2", or just the controller if it
// has a single segment, as with "ONE".
TEST_F(ControlUnitTables, TheContainerPlacesTheHostCuInTheSegmentItNames)
{
    struct Case {
        const char* container;
        bool inSecond; // else in ONE's segment
    };
    for (const Case& c : {Case{"CTRL.SEG2", true}, Case{"ONE", false}}) {
        SCOPED_TRACE(c.container);
        // The loop goes on using cu, seg2 and one afterwards, so they must point to live objects
        // again and cu must be unbound.
        again();
        add(IETABLE_CU, "0100", 2, {{"Container", c.container}, {"SSID", "1A2B"}});
        loaded();
        backedOutFirst([] { import_applyTable(IETABLE_CU); });
        import_applyTable(IETABLE_CU);
        EXPECT_TRUE(messages().empty());
        ASSERT_NE(cu->lpCtrlunit, nullptr);
        EXPECT_EQ(cu->lpCtrlunit->lpCtrlunitSegment, c.inSecond ? seg2 : segment(one, 0));
        // The SSID text is read as hexadecimal, and the record key "0100" likewise means host CU
        // 0x100.
        EXPECT_EQ(cu->lSSID, 0x1A2B);
    }
}

// 999 differs from the controller's 111. That does not prevent the placement; it only puts the
// host CU on the candidate list.
TEST_F(ControlUnitTables, ASerialOtherThanTheControllersMakesTheHostCuACandidate)
{
    std::strcpy(cu->szCuSerial, "999");
    add(IETABLE_CU, "0100", 2, {{"Container", "CTRL.SEG1"}});
    loaded();
    import_applyTable(IETABLE_CU);
    EXPECT_EQ(cu->lpCtrlunit->lpCtrlunitSegment, seg1);
    OclTemplate<tagHCU> candidates(4);
    import_getSerialCandidates(candidates.getOclRef());
    EXPECT_EQ(candidates.toVector(), std::vector<tagHCU*>{cu});
}

// "CTRL" alone is refused because it has two segments and does not say which. A bad SSID, either
// five digits long or with a G in it, refuses the whole record, so even the good container given
// with it must not take effect.
TEST_F(ControlUnitTables, ABadContainerOrSsidChangesNothing)
{
    expectEachRefused({
        {IETABLE_CU,
         "0100",
         {{"Container", "CTRL"}},
         "Container not processed. Controller segment 'CTRL' does not exist."},
        {IETABLE_CU,
         "0100",
         {{"Container", "CTRL.SEG9"}},
         "Container not processed. Controller segment 'CTRL.SEG9' does not exist."},
        {IETABLE_CU,
         "0100",
         {{"Container", "CX.SEG1"}},
         "Container not processed. The controller or segment 'CX.SEG1' does not exist."},
        {IETABLE_CU,
         "0100",
         {{"Container", "CTRL.SEG1"}, {"SSID", "12345"}},
         "Record not processed. SSID must be at most 4 hex digits, range 0000...FFFF"},
        {IETABLE_CU,
         "0100",
         {{"SSID", "12G4"}},
         "Record not processed. SSID must be at most 4 hex digits, range 0000...FFFF"},
        {IETABLE_CU,
         "0999",
         {{"Container", "CTRL.SEG1"}},
         "Record not processed. Control unit '0999' does not exist in the UPKO."},
    });
}

// The container is valid, so what holds the three units back is their own state: one is already
// bound, one is flagged as coupling, one is of type SCTC. All are passed over without a message.
TEST_F(ControlUnitTables, ABoundCouplingOrCtcUnitIsNotPlaced)
{
    tagHCU* bound = host.cu(0x200);
    HCu_bindToCtrlUnit(bound, ctrlunit_createInSegment(seg1));
    tagHCU* coupling = host.cu(0x300, "CFP");
    coupling->eCFFlag = 'Y';
    tagHCU* ctc = host.cu(0x400, "SCTC");
    for (const char* key : {"0200", "0300", "0400"})
        add(IETABLE_CU, key, 2, {{"Container", "CTRL.SEG2"}});
    loaded();
    import_applyTable(IETABLE_CU);
    EXPECT_TRUE(messages().empty());
    // An existing binding outranks the record's container; the host CU is not moved to SEG2.
    EXPECT_EQ(bound->lpCtrlunit->lpCtrlunitSegment, seg1);
    EXPECT_EQ(coupling->lpCtrlunit, nullptr);
    EXPECT_EQ(ctc->lpCtrlunit, nullptr);
    EXPECT_EQ(vla_size(seg2->vlaCtrlunits), 0);
}

} // namespace
