// OS configurations, EDTs, esoterics and consoles created and changed on
// the host: what the LH records carry, what counts as changed, and that a
// refusal is shown once.
#include "di/hopsysupd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sent_updates.h"

namespace {

// Calls the create, update and has-changed functions on one OS configuration with an EDT and two
// esoterics, whose host records SetUp fills from the model. Requests are caught in sent in the
// order they were made and read back as the LH record they carry. For esoterics the change tests
// edit the host's record, since that is what the new values are compared with; for descriptions
// they edit the model object. A refusal is queued before the call it is meant for.
constexpr int32_t kOpsysRefused = static_cast<int32_t>(0x80000005u);
// Has 40 characters. A field that keeps 32 of them ends in "than i".
const std::string kLongDescription = "A description much longer than its field";

class OpsysUpdates : public kwbtest::SentUpdatesTest {
protected:
    void SetUp() override
    {
        SentUpdatesTest::SetUp();
        os = model.opsys("OS1");
        edt = model.edt(os, "01");
        esoteric = model.esoteric(edt, "TAPES");
        tokened = model.esoteric(edt, "TOKENS");
        model.fillHost(host);
    }
    // Gives a reference into the host's own list, so a test changes the record in place and later
    // comparisons see it.
    LHEGI& hostEsoteric(const char* name)
    {
        for (LHEGI& record : host.esoterics)
            if (std::strcmp(record.szName, name) == 0)
                return record;
        ADD_FAILURE() << "the host lacks the esoteric";
        // ADD_FAILURE does not end the function, so something must be returned. With an empty list
        // at(0) throws, where an index would be undefined.
        return host.esoterics.at(0);
    }
    tagHOPSYS* os = nullptr;
    tagHEDT* edt = nullptr;
    tagHESOTERIC* esoteric = nullptr;
    tagHESOTERIC* tokened = nullptr;
};

TEST_F(OpsysUpdates, CreatedObjectsCarryTheirParentsAndTextsCutToTheirFields)
{
    tagHOPSYS* made = HOpsys_create("OS2", 3, kLongDescription.c_str(), "DRSITE123", mainWindow());
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].isNew);
    EXPECT_EQ(sent[0].as<LHOSI>().szDescription, kLongDescription.substr(0, 32));
    // Nine characters go in and eight arrive: the field keeps one place for the terminator.
    EXPECT_STREQ(sent[0].as<LHOSI>().szDRSite, "DRSITE12");
    EXPECT_EQ(sent[0].as<LHOSI>().ulType, 3);

    ASSERT_NE(HEDT_addToHOpsys(os, "02", "Second", mainWindow()), nullptr);
    EXPECT_STREQ(sent[1].as<LHEDI>().szOpsysId, "OS1");
    EXPECT_STREQ(sent[1].as<LHEDI>().szId, "02");

    ASSERT_NE(HEsoteric_addToHEDT(edt, "DISKS", false, 77, true, mainWindow()), nullptr);
    const LHEGI& egi = sent[2].as<LHEGI>();
    EXPECT_STREQ(egi.szOpsysId, "OS1");
    EXPECT_STREQ(egi.szEDTId, "01");
    EXPECT_EQ(egi.eTokenPresent, 'N');
    // The call passes 77 together with false for the token, and 0 is what goes out.
    EXPECT_EQ(egi.ulToken, 0) << "a token not present is not sent";
    EXPECT_EQ(egi.eVIO, 'Y');
}

TEST_F(OpsysUpdates, AnEsotericUpdatedUnderAnotherNameKeepsItsNameAndChangesTokenAndVIO)
{
    // The name differs from the object's own, but it does not rename: the request goes out for
    // TAPES as an update, with token and VIO taken over.
    ASSERT_TRUE(HEsoteric_update(esoteric, "OTHER", true, 42, true, mainWindow()));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].isNew);
    const LHEGI& egi = sent[0].as<LHEGI>();
    EXPECT_STREQ(egi.szName, "TAPES");
    EXPECT_EQ(egi.eTokenPresent, 'Y');
    EXPECT_EQ(egi.ulToken, 42);
    EXPECT_EQ(egi.eVIO, 'Y');
    EXPECT_STREQ(esoteric->szName, "TAPES");
}

TEST_F(OpsysUpdates, AnEsotericWithoutTokenIgnoresTheTokenButNotTheRecordsFlag)
{
    LHEGI& record = hostEsoteric("TAPES");
    record.eTokenPresent = 'N';
    record.ulToken = 9;
    record.eVIO = 'N';
    LHEGI& withToken = hostEsoteric("TOKENS");
    withToken.eTokenPresent = 'Y';
    withToken.ulToken = 9;
    withToken.eVIO = 'N';
    // Against the record N, 9, N: token 1234 is ignored while none is present; token 9 said to be
    // present differs in the flag, though the number is equal; another name or another VIO counts
    // by itself.
    const struct {
        const char* name;
        bool present;
        uint32_t token;
        bool vio;
        bool changed;
    } cases[] = {
        {"TAPES", false, 1234, false, false},
        {"TAPES", true, 9, false, true},
        {"OTHER", false, 9, false, true},
        {"TAPES", false, 9, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HEsoteric_hasChanged(esoteric, c.name, c.present, c.token, c.vio), c.changed)
            << c.name << " " << c.present << " " << c.token << " " << c.vio;
    EXPECT_FALSE(HEsoteric_hasChanged(tokened, "TOKENS", true, 9, false));
    // Token number and name agree with the record, so the flag alone makes the difference.
    EXPECT_TRUE(HEsoteric_hasChanged(tokened, "TOKENS", false, 9, false)) << "the record has a token";
}

TEST_F(OpsysUpdates, AClearedConsoleSendsNoAndOrderZero)
{
    tagHDEV* dev = model.dev(0x0A000000);
    tagHDEVOS* link = model.devOS(dev, os, kwbtest::HostModel::attrs("3390", "", {}));
    // Device and link were made after SetUp filled the host, so the host has to be filled again to
    // know them.
    model.fillHost(host);
    ASSERT_TRUE(HDevOS_setConsole(link, true, 3, mainWindow()));
    // Order 3 is passed again, yet 0 is sent: without the console flag the order has no meaning.
    ASSERT_TRUE(HDevOS_setConsole(link, false, 3, mainWindow()));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].as<LHODI>().eConsole, 'Y');
    EXPECT_EQ(sent[0].as<LHODI>().ulConsoleOrder, 3);
    EXPECT_EQ(sent[1].as<LHODI>().eConsole, 'N');
    EXPECT_EQ(sent[1].as<LHODI>().ulConsoleOrder, 0);
}

TEST_F(OpsysUpdates, AnUnchangedDescriptionCountsAsTheCutTextWouldBeStored)
{
    // lstrcpyn stores at most the field's size less one and adds the terminator, which leaves the
    // model with the cut text. Compared in full, the long text would then look changed on every
    // call.
    lstrcpyn(os->szDescription, kLongDescription.c_str(), sizeof os->szDescription);
    lstrcpyn(edt->szDescription, kLongDescription.c_str(), sizeof edt->szDescription);
    EXPECT_FALSE(HEDT_hasChanged(edt, kLongDescription.c_str()));
    EXPECT_TRUE(HEDT_hasChanged(edt, "Other"));
    EXPECT_TRUE(HOpsys_hasChanged(os, "Other", ""));
}

TEST_F(OpsysUpdates, ARefusedUpdateIsShownOnceOverItsOwnerAndGivesFalse)
{
    const HWND owner = mainWindow();
    refuseNext(kOpsysRefused);
    EXPECT_FALSE(HOpsys_update(os, "New", "", owner));
    expectShownOnce(kOpsysRefused, owner);
    // The check below expects exactly one logged error, so the first refusal has to be cleared
    // away.
    diClearHIErrorLog();
    refuseNext(kOpsysRefused);
    EXPECT_EQ(HEDT_addToHOpsys(os, "03", "", owner), nullptr);
    expectShownOnce(kOpsysRefused, owner);
}

// A standalone work file has no LH record to give: the site counts as
// changed, and the update is refused by the host interface, shown once.
TEST_F(OpsysUpdates, AStandaloneWorkFileCountsTheSiteAsChangedAndRefusesTheUpdateOnce)
{
    // Installing null takes the fake away and returns it; it must go back in at the end for the
    // rest of the fixture.
    RHHostCalls* fake = rh_installHostCalls(nullptr);
    // The description passed is the object's own, so only the site can make this count as changed.
    EXPECT_TRUE(HOpsys_hasChanged(os, os->szDescription, ""));
    EXPECT_TRUE(HEsoteric_hasChanged(esoteric, "TAPES", false, 0, false));
    user.answerBox(IDOK);
    backedOut([&] { EXPECT_FALSE(HOpsys_update(os, "New", "", mainWindow())); });
    expectShownOnce(RH_RC_STANDALONE, mainWindow());
    rh_installHostCalls(fake);
}

} // namespace
