// The upgrade of an older configuration on opening: which steps the file's
// version makes due, what check and perform mode say, and the steps that
// convert the model's own records.
#include "main/mupgrad.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <plat/msgbox.h>

#include "di/bind.h"
#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/oldpanel.h"
#include "di/panel.h"
#include "di/pcuquery.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "main/validat.h"
#include "objs/records_dir.h"
#include "objs/savehdr.h"
#include "objs/vla.h"
#include "support/cable_hang.h"
#include "support/fake_host.h"
#include "support/host_model.h"
#include "support/host_session.h"
#include "uow_fixture.h"

namespace {

// Runs the upgrade passes of main/mupgrad.h without reading a file: a test sets the saved version,
// builds the records a step needs, and calls either a whole pass or one step. The pass before the
// resynchronisation goes through `pre`, the one after it through mupgrad_postResync. Standalone is
// the starting mode, so a step that needs the host has none to ask unless a test changes the mode.
// Message boxes must be answered in advance through `user`, whose pending count then tells whether
// they were shown.
class Upgrade : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        setKWBMode(KWBMODE_STANDALONE);
        // Opened before the test body, because the records the tests build come from undo_saveNew
        // and its relatives.
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    // The version, the in-house switch and the refresh flags are set through free functions and do
    // not go away with the fixture. Left standing, a flag would make a step due in a later test
    // that expects none.
    void TearDown() override
    {
        dropUnits();
        setInHouse(0);
        setSavedVersion(OBJS_VERSION);
        setSavedMinorVersion(OBJS_MINOR_VERSION);
        // The list compiles because the setters share one signature; a setter of another type
        // would break the deduction of the loop's list.
        for (auto set : {objs_setDCMNeedsRefreshing, objs_setIQDNeedsRefreshing, objs_setCascadingNeedsRefreshing,
                         objs_setFCTCNeedsRefreshing, objs_setDircfgsNeedRefreshing, objs_setCAIsNeedRefreshing,
                         objs_setOccupiedNeedsRefreshing, objs_setECLsNeedUpdating, objs_setUPKODetailsNeedRefreshing})
            set(0);
        UowTest::TearDown();
    }

    // 7 is neither of the values the tests expect, 0 and 1, so an output the pass forgets to write
    // fails its comparison instead of passing by luck. `result` needs no such start, as the return
    // value overwrites it.
    struct Outputs {
        int32_t result = 0;
        int32_t resync = 7;
        int32_t timestampReset = 7;
        int32_t applies = 7;
        int32_t prodCache = 7;
    };
    // The pass before the resynchronisation on a file of that version; the
    // outputs start dirty so that clearing them shows.
    static Outputs pre(int32_t major, int32_t minor, bool perform)
    {
        // Both halves of the version are set on each call, so a test may call this repeatedly with
        // different versions and nothing of the previous version remains.
        setSavedVersion(major);
        setSavedMinorVersion(minor);
        Outputs out;
        // The tests meet three results: 1 lets the open go on, 0 refuses the file, and
        // MUPGRAD_MALFORMED reports a legacy panel whose counts do not fit.
        out.result = mupgrad_preResync(&out.resync, &out.timestampReset, perform ? 1 : 0, &out.applies, &out.prodCache);
        return out;
    }

    std::vector<std::string> boxes() const { return user.log(PlatLogKind::MessageBox); }

    // A legacy panel of shelves x groups x channels patchports.
    static tagOLDPANEL* legacyPanel(const char* name, int32_t shelves, int32_t groups, int32_t channels,
                                    int32_t ports = -1)
    {
        auto* panel = reinterpret_cast<tagOLDPANEL*>(undo_saveNew(TYPE_OLDPANEL));
        std::strcpy(panel->szName, name);
        panel->lShelves = shelves;
        panel->lGroups = groups;
        panel->lChannels = channels;
        panel->wFlags = OLDPANEL_ROW_FIRST;
        std::strcpy(panel->szFormat, "%CABINET%%PANEL/1%%2dPORT/1/P%");
        // A negative `ports` means the number the counts call for: 2 shelves, 4 groups and 8
        // channels give 64. Zero is a count in its own right, a panel without patchports, which is
        // why the default is -1. An explicit number may contradict the counts, such as 33 where 1
        // x 4 x 8 makes 32.
        const int32_t count = ports < 0 ? shelves * groups * channels : ports;
        panel->vlaConnectors = vla_saveNew(count);
        for (int32_t i = 0; i < count; ++i) {
            tagCONNECTOR* port = connector_saveNew(CONNECTOR_PATCHPORT);
            vla_append(panel->vlaConnectors, reinterpret_cast<intptr_t>(port));
        }
        return panel;
    }
};

TEST_F(Upgrade, TheVersionDecidesWhichStepsAreDue)
{
    struct Case {
        const char* what;
        int32_t major;
        int32_t minor;
        int32_t applies;
    };
    // With major version 185, minor 1605 still has a step due and minor 4040 has none, so the last
    // threshold for an ordinary file lies above 1605 and no higher than 4040.
    for (const Case& c : {Case{"the current version", 185, 4550, 0}, Case{"the last cabinet step", 185, 4040, 0},
                          Case{"below the cabinet positions", 185, 1605, 1}, Case{"an old release", 40, 0, 1},
                          Case{"the beta release", 90, 60, 1}}) {
        SCOPED_TRACE(c.what);
        const Outputs check = pre(c.major, c.minor, false);
        EXPECT_EQ(check.result, 1);
        EXPECT_EQ(check.applies, c.applies);
        EXPECT_EQ(check.resync, 0) << "check mode only says whether a step applies";
        EXPECT_EQ(check.timestampReset, 0);
        EXPECT_EQ(check.prodCache, 0);
    }
    // This covers the beta release too: check mode answers 1 for 90.60 and shows nothing, while
    // the refusal of that version belongs to perform mode.
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Upgrade, StandaloneARefreshTheFlagsAskForWaitsForALaterOpen)
{
    for (auto set : {objs_setDCMNeedsRefreshing, objs_setIQDNeedsRefreshing, objs_setCascadingNeedsRefreshing,
                     objs_setFCTCNeedsRefreshing})
        set(1);
    // The version is current, so the four flags are the one thing that could make the pass due.
    // Standalone it reports nothing due and leaves them at 1, which keeps the request for an open
    // that has a host.
    EXPECT_EQ(pre(185, 4550, false).applies, 0);
    const Outputs perform = pre(185, 4550, true);
    EXPECT_EQ(perform.resync, 0);
    for (auto get : {objs_getDCMNeedsRefreshing, objs_getIQDNeedsRefreshing, objs_getCascadingNeedsRefreshing,
                     objs_getFCTCNeedsRefreshing})
        EXPECT_EQ(get(), 1);
    // Online the same flags ask for a resynchronisation and are cleared.
    setKWBMode(KWBMODE_NORMAL);
    // Check mode has to leave the flags standing: the perform call that follows reads the same
    // ones, and would report no resynchronisation if they were already cleared here.
    EXPECT_EQ(pre(185, 4550, false).applies, 1);
    EXPECT_EQ(pre(185, 4550, true).resync, 1);
    EXPECT_EQ(objs_getFCTCNeedsRefreshing(), 0);
}

TEST_F(Upgrade, AProductionFileAsksForItsCacheToBeRebuilt)
{
    setConfigIsProd(1);
    // The need for a rebuilt cache is reported in check mode, together with `applies`. The perform
    // pass on the same file sets both to 0, so a caller has to keep the answer of the check.
    const Outputs check = pre(185, 4000, false);
    EXPECT_EQ(check.applies, 1);
    EXPECT_EQ(check.prodCache, 1);
    const Outputs perform = pre(185, 4000, true);
    EXPECT_EQ(perform.applies, 0);
    EXPECT_EQ(perform.prodCache, 0);
}

TEST_F(Upgrade, PerformModeSaysWhatTheStepsDidAndNeverThatOneApplies)
{
    struct Case {
        int32_t major;
        int32_t resync;
        int32_t timestampReset;
    };
    // Version 40 breaks the host links; 45 also resets the time stamp, which
    // always comes with a resynchronisation.
    for (const Case& c : {Case{40, 1, 1}, Case{45, 1, 1}, Case{46, 1, 0}}) {
        SCOPED_TRACE(c.major);
        const Outputs out = pre(c.major, 0, true);
        EXPECT_EQ(out.result, 1);
        EXPECT_EQ(out.applies, 0);
        EXPECT_EQ(out.resync, c.resync);
        // The time stamp boundary lies between 45 and 46: version 46 still asks for the
        // resynchronisation but keeps its stamp. A reset without a resynchronisation does not
        // occur among these cases.
        EXPECT_EQ(out.timestampReset, c.timestampReset);
    }
    // The mark that a pass is running is shared state and has to be down again once the pass
    // returns, or later code would believe the upgrade still under way.
    EXPECT_EQ(objs_getPreResyncUpgradeInProgress(), 0);
}

TEST_F(Upgrade, AFileOlderThanVersion46LosesItsUPKOTimeStamp)
{
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    for (const auto& [major, kept] : {std::pair{46, true}, std::pair{45, false}}) {
        SCOPED_TRACE(major);
        // One byte of the token serves as a marker for it. It is written anew on each turn, so the
        // outcome for 45 does not depend on what the turn for 46 left.
        upko->abUpkoToken[8] = 0x5A;
        const Outputs out = pre(major, 0, true);
        EXPECT_EQ(upko->abUpkoToken[8] == 0x5A, kept);
        EXPECT_EQ(out.timestampReset, kept ? 0 : 1);
    }
}

TEST_F(Upgrade, TheInternalTestReleaseIsRefusedOutsideInHouseMode)
{
    const char* refusal = "This configuration file was last written to disk by an unsupported internal test release, "
                          "and cannot be read by later releases.";
    user.answerBox(IDOK, kwbtest::BoxMatch{refusal, std::nullopt, MB_OK | MB_ICONERROR | MB_TASKMODAL});
    EXPECT_EQ(pre(90, 60, true).result, 0);
    // No answer is queued for this call. Version 90.59 lies just beside the refused 90.60 and
    // passes without a box, which the count of two boxes below confirms.
    EXPECT_EQ(pre(90, 59, true).result, 1);
    setInHouse(1);
    // In-house the version still brings up a box, but the result becomes 1: the refusal turns into
    // a notice.
    user.answerBox(IDOK);
    EXPECT_EQ(pre(90, 60, true).result, 1);
    EXPECT_EQ(user.pending(), 0u);
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_NE(boxes()[1].find("I'll let you open it"), std::string::npos);
}

TEST_F(Upgrade, ALegacyPanelBecomesACabinetWithAPanelPerShelf)
{
    // 2 shelves of 4 groups with 8 channels make 64 patchports. Each shelf is to become one panel
    // of 4 rows and 8 columns, holding 32 of them.
    tagOLDPANEL* old = legacyPanel("OLD1", 2, 4, 8);
    old->lGraphPos = 3;
    std::vector<intptr_t> ports;
    // The pointers are noted before the conversion, which removes the legacy panel and its list.
    // Comparing pointers later shows that the same patchport records were moved and not replaced
    // by new ones.
    for (int32_t i = 0; i < vla_size(old->vlaConnectors); ++i)
        ports.push_back(vla_get(old->vlaConnectors, i));
    // The patchports had no labels yet: the format gives them new ones.
    user.answerBox(IDOK, kwbtest::BoxMatch{"The patchport labels on cabinet OLD1 have changed slightly due to changes "
                                           "in the interpretation of patchport naming format strings.  Please "
                                           "examine this cabinet and (if necessary) update the naming format for "
                                           "each panel.",
                                           std::nullopt, MB_OK | MB_ICONERROR | MB_TASKMODAL});
    ASSERT_TRUE(mupgrad_convertOldPanels());
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(op_countObjs(TYPE_OLDPANEL), 0);
    tagCABINET* cabinet = cabinet_find("OLD1");
    ASSERT_NE(cabinet, nullptr);
    ASSERT_EQ(cabinet_getPanelCount(cabinet), 2);
    // The legacy list counts groups fastest, then channels, then shelves: index = group + 4 *
    // (channel + 8 * shelf). The new panel runs along its 8 columns first. Its position 1 is group
    // 0, channel 1, which was legacy index 4 on shelf 0 and 36 on shelf 1; its position 8 is group
    // 1, channel 0, formerly index 1 and 33.
    for (int32_t shelf = 0; shelf < 2; ++shelf) {
        tagPANEL* panel = cabinet_getPanel(cabinet, shelf);
        EXPECT_EQ(panel_getColumnCount(panel), 8);
        EXPECT_EQ(panel_getRowCount(panel), 4);
        // Group by group, channel by channel within a group.
        EXPECT_EQ(vla_get(panel->vlaConnectors, 1), ports[4 * (1 + shelf * 8)]);
        EXPECT_EQ(vla_get(panel->vlaConnectors, 8), ports[1 + 4 * (shelf * 8)]);
    }
    // The legacy position is kept for the step that recodes it.
    EXPECT_EQ(cabinet->lGraphPos, 3);
    // Conversion and recoding are separate steps, and the conversion must come first: a cabinet
    // made after the recoding would keep its legacy code of 3 instead of getting 2.
    mupgrad_remapCabinetPositions();
    EXPECT_EQ(cabinet->lGraphPos, 2);
}

TEST_F(Upgrade, SuggestedCabinetPositionsAreRecoded)
{
    // The recoding may run just once per file, because its results are valid inputs again: 3
    // becomes 2, and a second run would make that 1. It cannot be undone from the result either,
    // since 0 and 2 both become 1. The value 7 passes through unchanged.
    const std::vector<std::pair<int32_t, int32_t>> recoded = {{0, 1}, {1, 0}, {2, 1}, {3, 2}, {7, 7}};
    std::vector<tagCABINET*> cabinets;
    for (size_t i = 0; i < recoded.size(); ++i) {
        cabinets.push_back(cabinet_create(("C" + std::to_string(i)).c_str(), "", "", "", 0));
        cabinets.back()->lGraphPos = recoded[i].first;
    }
    mupgrad_remapCabinetPositions();
    for (size_t i = 0; i < recoded.size(); ++i)
        EXPECT_EQ(cabinets[i]->lGraphPos, recoded[i].second) << recoded[i].first;
}

TEST_F(Upgrade, LegacyPanelsWhosePatchportsDoNotFitTheirCountsRefuseTheFile)
{
    struct Case {
        const char* what;
        int32_t groups;
        int32_t channels;
        int32_t ports;
    };
    // The shelves follow from patchports / (groups * channels), and each case spoils that
    // division: 4 * 0 gives a divisor of zero, 33 over 32 leaves one patchport, and 0 patchports
    // give no shelf at all.
    for (const Case& c :
         {Case{"no channels", 4, 0, 8}, Case{"a remainder", 4, 8, 33}, Case{"no patchports", 4, 8, 0}}) {
        SCOPED_TRACE(c.what);
        legacyPanel("BAD", 1, c.groups, c.channels, c.ports);
        const int32_t cabinets = op_countObjs(TYPE_CABINET);
        // Either legacy step meets the panel first, as the file's version says.
        for (int32_t minor : {200, 1500}) {
            // Minor version 200 goes with major 120 and 1500 with 125. The same panel serves both
            // passes, so the first refusal must leave it in place for the second to meet.
            const Outputs out = pre(minor == 200 ? 120 : 125, minor, true);
            EXPECT_EQ(out.result, MUPGRAD_MALFORMED);
        }
        EXPECT_EQ(op_countObjs(TYPE_OLDPANEL), 1) << "the model is left as it was";
        EXPECT_EQ(op_countObjs(TYPE_CABINET), cabinets);
        // Called directly, both steps refuse by returning false; it is the pass that turns this
        // into MUPGRAD_MALFORMED.
        EXPECT_FALSE(mupgrad_fixOldPanelFormats());
        EXPECT_FALSE(mupgrad_convertOldPanels());
        // The refused panel goes before the next case adds its own; otherwise the count of one
        // legacy panel would no longer hold.
        for (tagHEADER* record : op_recordsOf(TYPE_OLDPANEL))
            op_delete(record);
    }
    // The early return for a malformed panel must also take the progress mark down, just as a pass
    // that runs to its end does.
    EXPECT_EQ(objs_getPreResyncUpgradeInProgress(), 0);
}

TEST_F(Upgrade, FixingOldFormatsGivesTheShelvesAndAValidFormat)
{
    // No such proxy, and a lone one from the second byte on.
    const char* kInvalid = "%ROW%";
    struct Case {
        uint16_t flags;
        const char* stored;
        const char* expected;
    };
    // A usable format is kept, and a stray brace in front of one is dropped. An unusable format is
    // replaced as a whole, and then the flags choose the replacement: none gives the plain group
    // and port format, top to bottom with row first gives one named format, and zero based gives
    // another.
    for (const Case& c : {Case{OLDPANEL_ROW_FIRST, "%CABINET%%PANEL/1%%2dPORT/1/P%", "%CABINET%%PANEL/1%%2dPORT/1/P%"},
                          Case{OLDPANEL_ROW_FIRST, "{%CABINET%%PANEL/B%%PORT/1%", "%CABINET%%PANEL/B%%PORT/1%"},
                          Case{0, kInvalid, "%CABINET%%PANEL/1/B%%cGROUP%%PORT/1%"},
                          Case{OLDPANEL_TOP_TO_BOTTOM | OLDPANEL_ROW_FIRST, kInvalid, "{ Corvell format }"},
                          Case{OLDPANEL_ZERO_BASED, kInvalid, "{ Data Switch FMS format }"}}) {
        SCOPED_TRACE(c.stored);
        tagOLDPANEL* panel = legacyPanel("FIX", 7, 2, 3);
        panel->wFlags = c.flags;
        std::strcpy(panel->szFormat, c.stored);
        ASSERT_TRUE(mupgrad_fixOldPanelFormats());
        // 7 shelves of 2 groups with 3 channels gave the panel 42 patchports, and 42 / (2 * 3) is
        // 7 again.
        EXPECT_EQ(panel->lShelves, 7);
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the format begins with the expected text and ignores what follows it.
        EXPECT_EQ(std::string(panel->szFormat).rfind(c.expected, 0), 0u) << panel->szFormat;
        op_delete(&panel->hdr);
    }
}

TEST_F(Upgrade, UntypedCablesComeOffTheirEnds)
{
    auto* end = reinterpret_cast<tagPORT*>(port_saveNew());
    auto* typed = reinterpret_cast<tagPORT*>(port_saveNew());
    auto* untyped = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
    auto* serial = reinterpret_cast<tagCABLE*>(undo_saveNew(TYPE_CABLE));
    // The type is the one difference between the two cables; the untyped one keeps what
    // undo_saveNew gave it.
    serial->sCableType = 11;
    // The link is set on the port's side alone. The cable does not know its port, so the step has
    // to find untyped cables by going through the ends.
    end->cm.lpCable = untyped;
    typed->cm.lpCable = serial;
    mupgrad_disconnectUntypedCables();
    EXPECT_EQ(end->cm.lpCable, nullptr);
    EXPECT_EQ(typed->cm.lpCable, serial);
}

TEST_F(Upgrade, ALinkageControllerOfTheSerialCTCClassIsMarkedPhysical)
{
    auto* controller = reinterpret_cast<tagCONTROLLER*>(undo_saveNew(TYPE_CONTROLLER));
    controller->wFlags = CONTROLLER_LINKAGE;
    controller->wClass = CONTROLLER_CLASS_SCTC;
    mupgrad_markPhysicalSCTCControllers();
    EXPECT_TRUE(controller_isPhysicalSCTC(controller));
    // The physical mark is added beside the class and must not replace it, as the class is what
    // identifies the controller as serial CTC.
    EXPECT_EQ(controller->wClass, CONTROLLER_CLASS_SCTC);
}

// A new controller of two segments: a serial CTC linkage controller or an
// ordinary one.
tagCONTROLLER* controllerOf(bool serialCTC)
{
    tagSUBSYSTYPE* type = subsystp_saveNew();
    std::strcpy(type->szUnitType, serialCTC ? "SCTC" : "3990");
    tagCONTROLLER* controller = controller_createInSubsystem(subsystem_saveNew(type), "C", "S");
    if (serialCTC) {
        // The flag is added with |= so that whatever flags the creation set survive.
        controller->wFlags |= CONTROLLER_LINKAGE;
        controller->wClass = CONTROLLER_CLASS_SCTC;
    }
    // Each segment gets one CA holding one interface. cuIntOf relies on this shape when it takes
    // the first entry of both lists.
    for (const char* label : {"0", "1"})
        cuInt_addToCA(CA_addToSegment(segment_createInController(controller, label), "CA"), "A", -1, INTTYPE_SERIAL);
    return controller;
}

// The control unit interface of the controller's segment.
tagCUINT* cuIntOf(const tagCONTROLLER* controller, int32_t segment)
{
    // The lists hold records as integers, hence the casts. Nothing is checked on the way, so
    // `segment` must be 0 or 1 for a controller built by controllerOf.
    const auto* s = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, segment));
    const auto* ca = reinterpret_cast<const tagCA*>(vla_get(s->vlaCAs, 0));
    return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
}

// The interface cabled straight below the source.
void cabled(void* source, tagCUINT* cuInt)
{
    // The interface is joined to its source first and gets its jumper cable second. The test needs
    // both: a path above the interface to be found, and a cable on it whose survival can be
    // compared.
    kwbtest::hangCableEnd(source, cuInt);
    cable_assign(cable_saveNew("J", CABLE_MM_JUMPER, "3"), cuInt);
}

TEST_F(Upgrade, SerialCTCInterfacesReachingAChannelPathAreConnectedToItAgain)
{
    tagMACHINE* machine = machine_saveNew(MACHINE_STYLE_CORVELL, "M1");
    tagPATH* paths[3];
    for (int32_t i = 0; i < 3; ++i)
        paths[i] = path_addToMachine(0x40 + i, INTTYPE_SERIAL, machine);
    tagCONTROLLER* linkage = controllerOf(true);
    tagCONTROLLER* plain = controllerOf(false);
    cabled(paths[0], cuIntOf(linkage, 0));
    cabled(paths[1], cuIntOf(linkage, 1));
    cabled(paths[2], cuIntOf(plain, 0));
    // Noted before the step runs, so that the ordinary controller can be shown to keep the very
    // same cable and not merely some cable.
    tagCABLE* plainCable = cuIntOf(plain, 0)->cm.lpCable;
    mupgrad_reconnectSCTCControllers();
    for (int32_t segment : {0, 1})
        EXPECT_EQ(cmInt_superObj(cuIntOf(linkage, segment)), &paths[segment]->hdr)
            << "segment " << segment << " connected to its path again";
    EXPECT_EQ(cmInt_superObj(cuIntOf(plain, 0)), &paths[2]->hdr);
    EXPECT_EQ(cuIntOf(plain, 0)->cm.lpCable, plainCable) << "an ordinary controller is left alone";
    // The test does not call the marking step itself; after the reconnection the controller has to
    // count as physical all the same.
    EXPECT_TRUE(controller_isPhysicalSCTC(linkage));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Upgrade, StandaloneAnOldFileContinuesReadOnlyAfterTheNotice)
{
    user.answerBox(IDOK,
                   kwbtest::BoxMatch{"This configuration requires a database upgrade which normally requires Host "
                                     "access.\n\nThe configuration cannot be updated without this "
                                     "upgrade.\n\nProceeding in read-only mode.",
                                     std::nullopt, MB_OK | MB_ICONERROR | MB_TASKMODAL});
    setSavedVersion(120);
    setSavedMinorVersion(2000);
    int32_t applies = 7;
    // The first argument tells whether a resynchronisation has just taken place, the second
    // whether to perform the steps or merely check them. The answer is already queued here, so a
    // box shown by the check would use it up and the pending count would drop to 0.
    EXPECT_EQ(mupgrad_postResync(0, 0, &applies), 1);
    EXPECT_EQ(applies, 1);
    EXPECT_EQ(user.pending(), 1u) << "check mode shows nothing";
    EXPECT_NE(mupgrad_postResync(0, 1, &applies), 0);
    EXPECT_EQ(applies, 0);
    // The result is not 0, so the open goes on, and this flag is what keeps the old configuration
    // from being updated.
    EXPECT_EQ(getTreatPWSAsReadOnly(), 1);
    EXPECT_EQ(objs_getPostResyncUpgradeInProgress(), 0);
}

TEST_F(Upgrade, AFailingHostFetchSaysTheUpgradeCouldNotBeCompleted)
{
    // Standalone the serial CTC data cannot be fetched.
    setSavedVersion(90);
    setSavedMinorVersion(0);
    // The fetch tells its own error first.
    user.answerBox(IDOK).answerBox(
        IDOK, kwbtest::BoxMatch{"QAV0215E Necessary PWS file upgrading could not be completed.\n\n(Host access is "
                                "required.)",
                                std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    int32_t applies = 7;
    // The older version 90 ends differently from version 120, though both are standalone: the
    // failed fetch makes the result 0, and the read-only notice, which comes later in the pass, is
    // not reached.
    EXPECT_EQ(mupgrad_postResync(0, 1, &applies), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(getTreatPWSAsReadOnly(), 0) << "the pass ended at the fetch";
}

TEST_F(Upgrade, AtTheCurrentVersionNoPostStepApplies)
{
    setSavedVersion(185);
    setSavedMinorVersion(4550);
    // The last host version is packed with 1 in the upper 16 bits and 7 in the lower, making
    // 65543.
    objs_setLastHOMVersion((1 << 16) | 7);
    int32_t applies = 7;
    EXPECT_EQ(mupgrad_postResync(0, 0, &applies), 1);
    EXPECT_EQ(applies, 0);
}

TEST_F(Upgrade, AHostSwitchWithoutConfigurationListsGetsAnEmptyOne)
{
    kwbtest::HostModel host;
    tagHSWITCH* listed = host.hswitch(1);
    tagHSWITCH* bare = host.hswitch(2);
    tagHSWITCHCONFIG* config = host.switchConfig(listed, "C1");
    ASSERT_EQ(bare->vlaHSwitchConfigs, nullptr);
    tagDIR* kept = dir_saveNew();
    tagDIR* cleared = dir_saveNew();
    kept->lpHSwitch = listed;
    kept->lpVisConfig = config;
    cleared->lpHSwitch = bare;
    cleared->lpVisConfig = config;
    // This pointer leads into the configuration that lpVisConfig names, so the step has to clear
    // the two together; clearing one would leave a port set without its configuration.
    cleared->lpVisPortConfigSet = &config->portConfigSet;
    mupgrad_addSwitchConfigLists();
    ASSERT_NE(bare->vlaHSwitchConfigs, nullptr);
    // An empty list is not the same as none: its size can be asked. A switch that already had a
    // list keeps it, with its one configuration.
    EXPECT_EQ(vla_size(bare->vlaHSwitchConfigs), 0);
    EXPECT_EQ(cleared->lpVisConfig, nullptr);
    EXPECT_EQ(cleared->lpVisPortConfigSet, nullptr);
    EXPECT_EQ(kept->lpVisConfig, config);
    EXPECT_EQ(vla_size(listed->vlaHSwitchConfigs), 1);
}

// Online, against a host of HOM version 2.7 with every feature.
class OnlineUpgrade : public Upgrade {
protected:
    // The base class sets standalone mode, so it must run first; the normal mode set after it is
    // the one that stays.
    void SetUp() override
    {
        Upgrade::SetUp();
        setKWBMode(KWBMODE_NORMAL);
        session.start(2, 7, 0xFFFFFFFF);
        objs_setLastHOMVersion((1 << 16) | 7);
        host.dev(0x100);
        host.hswitch(0x61);
    }
    // The session ends before the base class resets the rest. The last HOM version is cleared here
    // because Upgrade::TearDown does not touch it.
    void TearDown() override
    {
        kwbtest::HostSession::end();
        objs_setLastHOMVersion(0);
        Upgrade::TearDown();
    }
    // The refreshes the pass asked of the host, in order.
    std::vector<std::string> refreshes() const
    {
        // The log is narrowed to three calls, so other host traffic does not disturb the
        // comparison. Entries carry their arguments in hexadecimal: switch 0x61 appears as "(61)".
        return fake.logOf({"HSwitch_refreshSwitchConfigs", "HSwitch_refreshPorts", "HCuProc_refreshAll"});
    }
    static void flagAllRefreshes()
    {
        for (auto set : {objs_setDircfgsNeedRefreshing, objs_setOccupiedNeedsRefreshing, objs_setCAIsNeedRefreshing})
            set(1);
    }

    kwbtest::HostSession session;
    kwbtest::HostModel host;
    kwbtest::FakeHost fake;
    // Declared after `fake` because it refers to it: members are built in the order of declaration
    // and destroyed in reverse, so the scope ends while the fake host still exists.
    kwbtest::FakeHostScope scope{fake};
};

TEST_F(OnlineUpgrade, TheFlaggedRefreshesRunInOrderAndClearTheirFlags)
{
    setSavedVersion(185);
    setSavedMinorVersion(4550);
    // At the current version the flags alone make the pass due, which ties each logged refresh to
    // its flag.
    flagAllRefreshes();
    int32_t applies = 7;
    EXPECT_EQ(mupgrad_postResync(0, 0, &applies), 1);
    EXPECT_EQ(applies, 1) << "check mode: the switch configurations are due";
    EXPECT_TRUE(refreshes().empty()) << "check mode asks the host nothing";
    EXPECT_EQ(mupgrad_postResync(0, 1, &applies), 1);
    EXPECT_EQ(applies, 0);
    EXPECT_EQ(refreshes(), (std::vector<std::string>{"HSwitch_refreshSwitchConfigs(61)", "HSwitch_refreshPorts(61)",
                                                     "HCuProc_refreshAll()"}));
    for (auto get : {objs_getDircfgsNeedRefreshing, objs_getOccupiedNeedsRefreshing, objs_getCAIsNeedRefreshing})
        EXPECT_EQ(get(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OnlineUpgrade, AfterAResynchronisationNothingIsFetchedAgain)
{
    setSavedVersion(120);
    setSavedMinorVersion(2000);
    // The flags are raised so that the pass would have something to fetch if it ignored its first
    // argument.
    flagAllRefreshes();
    int32_t applies = 7;
    // A reload of the candidate lists would show the call path's error:
    // nothing is scripted.
    EXPECT_EQ(mupgrad_postResync(1, 1, &applies), 1);
    EXPECT_TRUE(refreshes().empty());
    EXPECT_EQ(objs_getCAIsNeedRefreshing(), 0) << "the resynchronisation fetched them";
    EXPECT_EQ(getTreatPWSAsReadOnly(), 0);
    EXPECT_EQ(objs_getECLsNeedUpdating(), 0);
}

TEST_F(OnlineUpgrade, AnOldFileHasItsCandidateListsReloadedFromTheHost)
{
    // The same version as in the standalone test of the read-only notice, so the difference in
    // outcome comes from the mode.
    setSavedVersion(120);
    setSavedMinorVersion(2000);
    int32_t applies = 7;
    EXPECT_EQ(mupgrad_postResync(0, 0, &applies), 1);
    EXPECT_EQ(applies, 1);
    EXPECT_TRUE(boxes().empty()) << "check mode asks the host nothing";
    // The reload goes out over the call path, which has no conversation
    // here: the host's error, then the upgrade's, without the standalone
    // note, and the file is not made read-only.
    user.answerBox(IDOK).answerBox(IDOK,
                                   kwbtest::BoxMatch{"QAV0215E Necessary PWS file upgrading could not be completed.",
                                                     std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(mupgrad_postResync(0, 1, &applies), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(getTreatPWSAsReadOnly(), 0);
}

TEST_F(OnlineUpgrade, ARefreshTheHostRefusesEndsThePassWithoutTheHostAccessNote)
{
    setSavedVersion(185);
    setSavedMinorVersion(4550);
    flagAllRefreshes();
    // The middle one of the three refreshes is made to fail, which lets the test see both what was
    // done before it and what is left undone after it.
    fake.script("HSwitch_refreshPorts", 1, RH_RC_NOT_SUPPORTED);
    // The host's error first, then the upgrade's.
    user.answerBox(IDOK).answerBox(IDOK,
                                   kwbtest::BoxMatch{"QAV0215E Necessary PWS file upgrading could not be completed.",
                                                     std::nullopt, MB_OK | MB_ICONEXCLAMATION});
    int32_t applies = 7;
    EXPECT_EQ(mupgrad_postResync(0, 1, &applies), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(objs_getDircfgsNeedRefreshing(), 0) << "the switch configurations were refreshed";
    // A flag goes down after its own refresh has succeeded and not at the start of the pass. A
    // pass that breaks off therefore loses no request: the next open takes up at the ports.
    EXPECT_EQ(objs_getOccupiedNeedsRefreshing(), 1) << "the ports stay due for a later open";
    EXPECT_EQ(fake.calls("HCuProc_refreshAll"), 0);
}

class StringCheck : public maintest::UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }
    // A string of one unit holding devices bound to the host devices.
    tagHOS* stringOf(const std::vector<tagHDEV*>& hostDevices)
    {
        tagSTRINGTYPE* type = stringtp_createDefault();
        // One unit per string makes entry 0 of the unit list exist and puts the devices of a call
        // into the same unit.
        type->lDefaultUnits = 1;
        tagHOS* hos = hos_create(type, "S");
        auto* unit = reinterpret_cast<tagUNIT*>(vla_get(hos->vlaUnits, 0));
        for (tagHDEV* hostDevice : hostDevices) {
            tagDEVICE* device = device_saveNew();
            // Unit and device must point at each other, since a check may walk from either side.
            device->lpUnit = unit;
            vla_append(unit->vlaDevices, reinterpret_cast<intptr_t>(device));
            // The new device has no kind of its own here; what the checks can tell apart comes
            // from the host device it is bound to.
            HDev_bindToDevice(hostDevice, device);
        }
        return hos;
    }
    kwbtest::HostModel host;
};

TEST_F(StringCheck, AStringMixingACouplingDeviceWithAnOrdinaryOneFails)
{
    stringOf({host.dev(0x100, "CFS", true), host.dev(0x101)});
    // The argument decides about messages and not about the verdict: the same string fails with
    // either value.
    EXPECT_FALSE(validat_stringsConsistent(false));
    EXPECT_TRUE(user.log(PlatLogKind::MessageBox).empty()) << "without messages nothing is shown";
    user.answerBox(IDOK);
    EXPECT_FALSE(validat_stringsConsistent(true));
    EXPECT_EQ(user.pending(), 0u);
}

TEST_F(StringCheck, StringsOfOneKindPass)
{
    stringOf({host.dev(0x100, "CFS", true), host.dev(0x101, "CFS", true)});
    // The two strings are of different kinds, yet both pass: the comparison is made within a
    // string and not across them. No answer is queued, as no message is expected.
    stringOf({host.dev(0x200), host.dev(0x201)});
    EXPECT_TRUE(validat_stringsConsistent(true));
}

TEST_F(StringCheck, SerialCTCDevicesOutsideOneUnitOfTheirOwnMakeTheStructureInconsistent)
{
    EXPECT_FALSE(mupgrad_sctcStructureInconsistent()) << "no serial CTC device";
    stringOf({host.dev(0x300, "SCTC"), host.dev(0x301, "SCTC")});
    stringOf({host.dev(0x400)});
    // The strings add up in the model, so each call judges those built so far. An ordinary device
    // in a string of its own does not disturb the serial CTC unit.
    EXPECT_FALSE(mupgrad_sctcStructureInconsistent());
    // Serial CTC devices in a second unit, beside an ordinary one.
    stringOf({host.dev(0x500, "SCTC"), host.dev(0x501)});
    EXPECT_TRUE(mupgrad_sctcStructureInconsistent());
}

} // namespace
