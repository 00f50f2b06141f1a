/*
 * Exercises the process-wide state behind the global getters and setters: modes, flags, text
 * buffers, the machines list, selection sets, orphan lists and the one-of-a-kind record. Records
 * come from undo_saveNew() and are handed to the setters, which check type, index and count and
 * report a breach as an internal failure. Because this state outlives a test, the fixture puts
 * much of it back afterwards. The settings test needs a started program, since its values live in
 * the settings file.
 */
#include "objs/oglobals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/ini.h>
#include <plat/text.h>

#include "objs/profile.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "state_fixture.h"
#include "support/objs_start.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

class State : public kwbtest::StateTest {
protected:
    // The cast is unchecked: T has to be the record struct that belongs to the given type, whose
    // header comes first.
    template <typename T> static T* make(OBJTYPEID type) { return reinterpret_cast<T*>(undo_saveNew(type)); }
};

TEST_F(State, ModesAndVersionsHaveTheirNames)
{
    // A number without a name is spelled out instead of refused: 3, the gap between 2 and 4,
    // becomes "MODE3" in full and "3" in short.
    struct Case {
        int32_t mode;
        const char* full;
        const char* shortName;
    } cases[] = {
        {1, "NORMAL", "N"}, {2, "CAPTURE_OBSOLETE", "C"}, {4, "LOCAL_OBSOLETE", "L"}, {5, "STANDALONE", "S"},
        {3, "MODE3", "3"},  {-1, "MODE-1", "-1"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(getFullNameKWBMode(c.mode), c.full);
        EXPECT_STREQ(getShortNameKWBMode(c.mode), c.shortName);
    }
    setKWBMode(KWBMODE_NORMAL);
    // The short version ends in the mode's number, not in its short name "N"; the full version
    // ends in the full name.
    EXPECT_STREQ(getShortNameCurrentVersion(), "185.4550.1");
    EXPECT_STREQ(getFullNameCurrentVersion(), "185.4550.NORMAL");
    EXPECT_FALSE(getRunningStandalone());
    setKWBMode(KWBMODE_STANDALONE);
    EXPECT_TRUE(getRunningStandalone());
    EXPECT_EQ(getCurrentVersion(), 185);
    EXPECT_EQ(getCurrentMinorVersion(), 4550);
}

TEST_F(State, FlagsWithRules)
{
    setTreatPWSAsReadOnly(1);
    // While the read-only treatment is on, raising the changed flag is refused and the flag stays
    // 0. Clearing it is still allowed, as the next calls show.
    EXPECT_INTERNAL_FAILURE(setChanged(1));
    EXPECT_EQ(getChanged(), 0);
    EXPECT_EQ(setChanged(0), 0);
    setTreatPWSAsReadOnly(0);
    EXPECT_EQ(setChanged(1), 1);
    // The saved flag reads 1 here although the test did not call setSaved(): raising the changed
    // flag brings it along.
    EXPECT_EQ(getSaved(), 1);

    setUPKOLoad(1);
    setResyncInProgress(1);
    EXPECT_EQ(getUPKOLoad(), 1);
    // Ending the resync also clears the load flag, which was set separately before it.
    setResyncInProgress(0);
    EXPECT_EQ(getUPKOLoad(), 0);

    objs_setPostResyncUpgradeInProgress(1);
    EXPECT_EQ(objs_getUpgradeInProgress(), 1);
    objs_setPostResyncUpgradeInProgress(0);
    EXPECT_EQ(objs_getUpgradeInProgress(), 0);

    EXPECT_EQ(getMultiCus(), 1);
    EXPECT_EQ(getNLTHandlesIQDx(), 1);

    // Must run before setInHouse(1) below: the automatic check may not even be asked for until the
    // program counts as in-house.
    EXPECT_INTERNAL_FAILURE(getAutoCheck());
    EXPECT_INTERNAL_FAILURE(objs_setThorntreeMenu(nullptr));
    setInHouse(1);
    EXPECT_EQ(setAutoCheck(1), 1);
    EXPECT_EQ(getAutoCheck(), 1);
    setAutoCheck(0);
    setSCTCUseCount(2);
    EXPECT_EQ(setSCTCChanged(1), 1);
}

TEST_F(State, TextsAreCutToTheirBuffers)
{
    // An unset error message reads as null, and storing null brings that state back. The chart
    // texts differ: unset, they read as an empty string.
    EXPECT_EQ(getMCFErrorMsg(), nullptr);
    EXPECT_STREQ(setMCFErrorMsg("failed"), "failed");
    EXPECT_STREQ(getMCFErrorMsg(), "failed");
    EXPECT_EQ(setMCFErrorMsg(nullptr), nullptr);
    EXPECT_EQ(getMCFErrorMsg(), nullptr);
    // Longer than the buffers below. The limits count characters without the terminator, so
    // exactly that many must survive.
    std::string longText(600, 't');
    EXPECT_EQ(std::string(setMCFUPKO(longText.c_str())), longText.substr(0, OBJS_MCF_UPKO_MAX));
    EXPECT_EQ(std::string(setMCFCFGName(longText.c_str())), longText.substr(0, OBJS_MCF_NAME_MAX));

    EXPECT_STREQ(getChartTitle(), "");
    std::string title = setChartTitle(longText.c_str());
    EXPECT_EQ(title, longText.substr(0, OBJS_CHART_TEXT_MAX));
    EXPECT_EQ(std::string(getChartTitle()), title);
    EXPECT_STREQ(setChartFoot2("foot"), "foot");
    EXPECT_STREQ(getChartFoot1(), "");

    // An earlier test may have given the titles their defaults.
    const std::string first = getSZUserFieldTitle(0);
    // Writing through the returned pointer is how a title is changed. Title 0 is compared
    // afterwards to show that the write stayed within its own slot. Valid indexes are 0 to 19.
    lstrcpy(getSZUserFieldTitle(19), "Owner");
    EXPECT_STREQ(getSZUserFieldTitle(19), "Owner");
    EXPECT_EQ(getSZUserFieldTitle(0), first);
    EXPECT_INTERNAL_FAILURE(getSZUserFieldTitle(20));

    EXPECT_STREQ(oglobals_getAppName(), "Lattimer");
    EXPECT_STREQ(oglobals_getProgName(), "KWB");
}

TEST_F(State, MachinesListClosesGapsAndKeepsToTheFileLimit)
{
    auto* a = make<tagMACHINE>(TYPE_MACHINE);
    auto* b = make<tagMACHINE>(TYPE_MACHINE);
    auto* c = make<tagMACHINE>(TYPE_MACHINE);
    std::vector<tagMACHINE*> machines{a, b, c};
    for (int32_t i = 0; i < 3; ++i)
        setLPMachine(machines[static_cast<size_t>(i)], i);
    // The count is kept apart from the slots: filling three slots does not by itself say that
    // there are three machines.
    setNMachines(3);
    // Removing the middle entry moves c from slot 2 to slot 1, empties slot 2 and returns the new
    // count, 2.
    EXPECT_EQ(removeLPMachine(b), 2);
    EXPECT_EQ(getNMachines(), 2);
    EXPECT_EQ(getLPMachine(0), a);
    EXPECT_EQ(getLPMachine(1), c);
    EXPECT_EQ(getLPMachine(2), nullptr);
    // b is no longer listed. Removing it again is a failure and must leave the count alone.
    EXPECT_INTERNAL_FAILURE(removeLPMachine(b));
    EXPECT_EQ(getNMachines(), 2);

    // The file keeps 8189 machines: no more may exist in memory.
    EXPECT_EQ(setLPMachine(a, OBJS_MAX_MACHINES - 1), a);
    EXPECT_INTERNAL_FAILURE(setLPMachine(a, OBJS_MAX_MACHINES));
    EXPECT_EQ(setNMachines(OBJS_MAX_MACHINES), OBJS_MAX_MACHINES);
    EXPECT_INTERNAL_FAILURE(setNMachines(OBJS_MAX_MACHINES + 1));
    // Reading is bounded by the number of slots, a constant of its own, and an unused slot reads
    // as null.
    EXPECT_EQ(getLPMachine(OBJS_MACHINE_SLOTS - 1), nullptr);
    EXPECT_INTERNAL_FAILURE(getLPMachine(OBJS_MACHINE_SLOTS));
}

TEST_F(State, SelectionSetsAreMadeOnFirstUse)
{
    tagHEADER* r = undo_saveNew(TYPE_DOMAIN);
    tagHEADER* s = undo_saveNew(TYPE_DOMAIN);
    EXPECT_EQ(getOCLSelected(), nullptr);
    // Removing from a set that does not exist yet gives null and does not create one.
    EXPECT_EQ(removeOCLSelected(r), nullptr);
    addOCLSelected(r);
    addOCLSelected(s);
    // Adding r a second time changes nothing: it is held once and keeps its place ahead of s.
    addOCLSelected(r);
    EXPECT_EQ(elements(getOCLSelected()),
              (std::vector<intptr_t>{reinterpret_cast<intptr_t>(r), reinterpret_cast<intptr_t>(s)}));
    EXPECT_EQ(ocl_capacity(getOCLSelected()), 33);
    removeOCLSelected(r);
    EXPECT_EQ(elements(getOCLSelected()), (std::vector<intptr_t>{reinterpret_cast<intptr_t>(s)}));

    // Unlike getOCLSelected(), which stays null until something is added, this getter creates an
    // empty set when asked and returns the same one afterwards.
    OCL committed = getOCLSelectedCommitted();
    ASSERT_NE(committed, nullptr);
    EXPECT_EQ(ocl_size(committed), 0);
    EXPECT_EQ(getOCLSelectedCommitted(), committed);
    EXPECT_NE(getOCLSelectedUncommitted(), nullptr);
}

TEST_F(State, OrphanListsTakeOnlyTheirKind)
{
    tagHEADER* controller = undo_saveNew(TYPE_CONTROLLER);
    tagHEADER* string = undo_saveNew(TYPE_HOS);
    tagHEADER* crossbar = undo_saveNew(TYPE_SWITCH);
    EXPECT_EQ(getOCLPCuOrphans(), nullptr);
    addOCLPCuOrphans(controller);
    addOCLHosOrphans(string);
    addOCLSwitchOrphans(crossbar);
    EXPECT_EQ(ocl_size(getOCLPCuOrphans()), 1);
    EXPECT_EQ(ocl_size(getOCLHosOrphans()), 1);
    EXPECT_EQ(ocl_at(getOCLSwitchOrphans(), 0), reinterpret_cast<intptr_t>(crossbar));
    // A record of another kind is refused by the list, and so is null.
    EXPECT_INTERNAL_FAILURE(addOCLPCuOrphans(string));
    EXPECT_INTERNAL_FAILURE(addOCLHosOrphans(crossbar));
    EXPECT_INTERNAL_FAILURE(addOCLSwitchOrphans(controller));
    EXPECT_INTERNAL_FAILURE(addOCLSwitchOrphans(nullptr));
    removeOCLHosOrphans(string);
    // Removing the last entry leaves an empty list behind, not a null one.
    EXPECT_EQ(ocl_size(getOCLHosOrphans()), 0);
}

TEST_F(State, TheUpkoRecordIsOneOfAKind)
{
    // The plain getter does not create the record; asking before there is one is a failure.
    EXPECT_INTERNAL_FAILURE(objs_getHUPKOPtr());
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    ASSERT_NE(upko, nullptr);
    EXPECT_EQ(upko->hdr.type, TYPE_HUPKO);
    EXPECT_EQ(objs_getHUPKOPtr(), upko);
    // The creating call is for the first time only. A second call would make a second record, so
    // it fails instead of returning the existing one.
    EXPECT_INTERNAL_FAILURE(objs_getHUPKOPtrWithCreate());

    EXPECT_EQ(Hupko_setUPKODetailsNeedRefreshing(1), 1);
    EXPECT_EQ(upko->lDetailsNeedRefreshing, 1);
    EXPECT_EQ(Hupko_getUPKODetailsNeedRefreshing(), 1);
    EXPECT_EQ(getLCflagSet(), 0);
    upko->chLCFlag = 'Y';
    EXPECT_EQ(getLCflagSet(), 1);

    // Adds a second record directly, past the check in the creating call. With two present the
    // lookup cannot tell which is meant, so it and the accessors built on it must fail.
    undo_saveNew(TYPE_HUPKO);
    EXPECT_INTERNAL_FAILURE(objs_getHUPKOPtr());
    EXPECT_INTERNAL_FAILURE(Hupko_getUPKODetailsNeedRefreshing());
}

TEST_F(State, SettingsKeys)
{
    ASSERT_EQ(kwbtest::startObjs(), 1);
    // The processor view is read once per process: this is the only test that asks.
    WritePrivateProfileString(getINISectionName(), "PROCESSOR_VIEW", "V", getProfileName());
    EXPECT_TRUE(isVerticalViewMode());
    WritePrivateProfileString(getINISectionName(), "PROCESSOR_VIEW", "H", getProfileName());
    // Still vertical although the file now says H: the remembered value wins over an edit of the
    // file.
    EXPECT_TRUE(isVerticalViewMode());
    EXPECT_FALSE(setVerticalViewMode(FALSE));
    EXPECT_FALSE(isVerticalViewMode());
    char value[8];
    GetPrivateProfileString(getINISectionName(), "PROCESSOR_VIEW", "", value, sizeof value, getProfileName());
    EXPECT_STREQ(value, "H");
    // The setter updates the remembered value and the file together. Reading back V is the telling
    // check, since the file already held H before the first setter call.
    setVerticalViewMode(TRUE);
    GetPrivateProfileString(getINISectionName(), "PROCESSOR_VIEW", "", value, sizeof value, getProfileName());
    EXPECT_STREQ(value, "V");

    EXPECT_EQ(getAssocSystemName(), 3);
    // This setting is not remembered: a value written straight to the file shows in the next call.
    WritePrivateProfileString(getINISectionName(), "IDENTIFYSKELDAHOSTSBY", "1", getProfileName());
    EXPECT_EQ(getAssocSystemName(), 1);
    EXPECT_EQ(setAssocSystemName(2), 2);
    GetPrivateProfileString(getINISectionName(), "IDENTIFYSKELDAHOSTSBY", "", value, sizeof value, getProfileName());
    EXPECT_STREQ(value, "2");
    EXPECT_EQ(getAssocSystemName(), 2);
    // A value that names none of the three kinds reads as the default.
    for (const char* other : {"0", "4", "12", "2x", "", "12345678901234567890"}) {
        SCOPED_TRACE(other);
        WritePrivateProfileString(getINISectionName(), "IDENTIFYSKELDAHOSTSBY", other, getProfileName());
        EXPECT_EQ(getAssocSystemName(), 3);
    }
}

} // namespace

namespace {

TEST_F(State, PendingRectanglesAreInvalidatedTogetherOnce)
{
    kwbtest::ScriptedUser user;
    HWND display = kwbtest::makeTestWindow("Display");
    // Clears whatever a new window already has to repaint, so that a later update area can come
    // only from the pending rectangles.
    ValidateRect(display, nullptr);
    RECT a{10, 10, 20, 20};
    RECT b{30, 5, 40, 15};
    addToIVPendingRect(&a);
    addToIVPendingRect(&b);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(display, &update, FALSE)) << "nothing is invalidated before it is asked for";
    invalidateAnyPendingRect(display);
    ASSERT_TRUE(GetUpdateRect(display, &update, FALSE));
    // The result is the smallest rectangle around both: left is the lesser of 10 and 30, top of 10
    // and 5, right the greater of 20 and 40, bottom of 20 and 15.
    EXPECT_EQ(update.left, 10);
    EXPECT_EQ(update.top, 5);
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 20);
    // The pending area was emptied: a second call adds nothing.
    ValidateRect(display, nullptr);
    invalidateAnyPendingRect(display);
    EXPECT_FALSE(GetUpdateRect(display, &update, FALSE));
}

TEST_F(State, HighContrastFollowsTheSystemOption)
{
    kwbtest::ScriptedUser user;
    EXPECT_FALSE(inHighContrastMode());
    plat_userSetHighContrast(true);
    // The option is asked for anew at each call, so a change while the program runs takes effect
    // in both directions.
    EXPECT_TRUE(inHighContrastMode());
    plat_userSetHighContrast(false);
    EXPECT_FALSE(inHighContrastMode());
}

TEST_F(State, TheRecordedUpkoNameIsCutToItsField)
{
    char name[64];
    // Filled with other characters, so an empty result shows that the function itself wrote the
    // terminator.
    std::memset(name, 'x', sizeof name);
    objs_getRecordedUPKOName(name, sizeof name);
    EXPECT_STREQ(name, "") << "no record";
    tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
    // A file's name that fills its field without a zero.
    std::memset(upko->szUpkoName, 'A', sizeof upko->szUpkoName);
    objs_getRecordedUPKOName(name, sizeof name);
    EXPECT_EQ(std::string(name), std::string(sizeof upko->szUpkoName, 'A'));
    // The size includes the terminator, which leaves room for four characters.
    objs_getRecordedUPKOName(name, 5);
    EXPECT_STREQ(name, "AAAA");
}

} // namespace
