/*
 * Drives the generic list from opening to closing. generic_startList loads the generics of one
 * operating system from the host or, for a production file, from the generic list in memory; the
 * other calls then address an entry by its position. The open list is state shared by these calls,
 * and a second one cannot be opened beside it, so the fixture closes it after each test. Positions
 * follow the current sort order, so sorting or updating can move an entry to another index.
 */
#include "di/generic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "di/hdevosocl.h"
#include "di_fixture.h"
#include "hi/genericlist.h"
#include "support/assert_hook.h"
#include "support/host_model.h"
#include "support/scripted_user.h"

namespace {

// A generic of OS1: the user's preference when `user` is not 0, else the
// default.
LHGGI generic(const char* name, uint32_t user, uint32_t byDefault, bool vio = false, const char* opsys = "OS1")
{
    LHGGI g{};
    std::strcpy(g.szName, name);
    std::strcpy(g.szOpsysId, opsys);
    std::strcpy(g.szEDTId, "01");
    // The four values are the VIO flag, whether the user gave a preference, that preference, and
    // the default. For generic("CART", 10, 5) they are 'N', 'Y', 10 and 5, which the list reports
    // as preference 10 with given 1.
    g.alField24[0] = vio ? 'Y' : 'N';
    g.alField24[1] = user != 0 ? 'Y' : 'N';
    g.alField24[2] = static_cast<int32_t>(user);
    g.alField24[3] = static_cast<int32_t>(byDefault);
    return g;
}

// What generic_get reports for one position. The preference is the effective one: the user's value
// if given is 1, else the default.
struct Entry {
    std::string name;
    uint32_t preference;
    int32_t given;
    int32_t vio;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.name << " " << e.preference << " " << e.given << " " << e.vio;
}

class GenericList : public kwbtest::DiTest {
protected:
    void SetUp() override
    {
        DiTest::SetUp();
        os1 = model.opsys("OS1");
        host.clearLog();
    }
    void TearDown() override
    {
        // Also runs after a test that has ended its list itself, so a second generic_endList has
        // to be harmless.
        generic_endList();
        EXPECT_EQ(user.pending(), 0u);
        DiTest::TearDown();
    }
    std::vector<Entry> entries(int32_t count)
    {
        std::vector<Entry> out;
        for (int32_t i = 0; i < count; ++i) {
            char name[GENERIC_NAME_SIZE];
            Entry e{};
            generic_get(i, name, &e.preference, &e.given, &e.vio);
            e.name = name;
            out.push_back(e);
        }
        return out;
    }

    kwbtest::HostModel model;
    kwbtest::ScriptedUser user;
    tagHOPSYS* os1 = nullptr;
};

TEST_F(GenericList, AConfigurationWithoutGenericsOpensAnEmptyList)
{
    // The only generic belongs to OS2, so the list of OS1 is empty. Starting it still succeeds,
    // and the query is released although it found nothing.
    host.generics = {generic("3390", 0, 10, false, "OS2")};
    int32_t count = -1;
    ASSERT_TRUE(generic_startList(os1, nullptr, &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(generic_find("3390"), -1);
    EXPECT_EQ(host.log(), (std::vector<std::string>{"rhGGI_all(\"OS1\",\"\")", "rhGGI_release()"}));
}

TEST_F(GenericList, SortedByNameOrByEffectivePreferenceAndAnUpdateResorts)
{
    host.generics = {generic("TAPE", 0, 30), generic("DASD", 0, 20, true), generic("CART", 10, 5)};
    int32_t count = 0;
    ASSERT_TRUE(generic_startList(os1, nullptr, &count));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(entries(3), (std::vector<Entry>{{"CART", 10, 1, 0}, {"DASD", 20, 0, 1}, {"TAPE", 30, 0, 0}}));
    EXPECT_EQ(generic_find("DASD"), 1);
    EXPECT_EQ(generic_find("DIS"), -1);
    char first[GENERIC_ID1_SIZE], second[GENERIC_ID2_SIZE], name[GENERIC_NAME_SIZE];
    generic_getId(2, first, second, name);
    EXPECT_STREQ(first, "OS1");
    EXPECT_STREQ(second, "01");
    EXPECT_STREQ(name, "TAPE");

    // The host's default for DASD drops to 9 after the list was loaded. Sorting works on the
    // loaded values, so DASD keeps 20 and stays behind CART with 10; a new read would have put it
    // first.
    host.generics[1].alField24[3] = 9;
    generic_sortByPreference();
    EXPECT_EQ(entries(3), (std::vector<Entry>{{"CART", 10, 1, 0}, {"DASD", 20, 0, 1}, {"TAPE", 30, 0, 0}}))
        << "a user value 10 before a default 20";
    {
        kwbtest::ThrowingFatalEnd fatal;
        EXPECT_THROW(generic_find("CART"), kwbtest::FatalEnd) << "searching needs the name order";
    }

    // Position 2 is TAPE. The next three arguments are the preference, whether to go back to the
    // default, and the VIO flag, so 1, 0, 1 gives TAPE the user value 1 and moves it to position
    // 0.
    ASSERT_TRUE(generic_update(2, 1, 0, 1, mainWindow()));
    EXPECT_EQ(entries(3), (std::vector<Entry>{{"TAPE", 1, 1, 1}, {"CART", 10, 1, 0}, {"DASD", 20, 0, 1}}));
    ASSERT_EQ(host.updatedGenerics.size(), 1u);
    EXPECT_STREQ(host.updatedGenerics[0].szName, "TAPE");
    EXPECT_EQ(host.updatedGenerics[0].alField24[1], 'Y');
    EXPECT_EQ(host.updatedGenerics[0].alField24[2], 1);

    // TAPE is now at position 0. The 99 has no effect, because the third argument asks for the
    // default.
    ASSERT_TRUE(generic_update(0, 99, 1, 0, mainWindow())) << "back to the default 30";
    EXPECT_EQ(entries(3), (std::vector<Entry>{{"CART", 10, 1, 0}, {"DASD", 20, 0, 1}, {"TAPE", 30, 0, 0}}));
}

TEST_F(GenericList, AFailedUpdateLeavesTheEntryAsItWas)
{
    host.generics = {generic("DASD", 0, 20, true)};
    int32_t count = 0;
    ASSERT_TRUE(generic_startList(os1, "DASD", &count));
    host.script("HOpsys_updateGeneric", 0, static_cast<int32_t>(0x80000005u));
    user.answerBox(IDOK);
    EXPECT_FALSE(generic_update(0, 5, 0, 0, mainWindow()));
    EXPECT_EQ(entries(1), (std::vector<Entry>{{"DASD", 20, 0, 1}}));
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].window, mainWindow());
}

TEST_F(GenericList, AFailedQueryOrReadOpensNoListAndSaysSo)
{
    host.generics = {generic("CART", 10, 5), generic("DASD", 0, 20)};
    // Starts at 7 so that the 0 expected below shows that a failed start resets the count.
    int32_t count = 7;
    host.script("rhGGI_all", 1, static_cast<int32_t>(0x80000005u));
    user.answerBox(IDOK);
    EXPECT_FALSE(generic_startList(os1, nullptr, &count));
    EXPECT_EQ(count, 0);
    // The failure is set for the second read, when one generic has already been fetched. The query
    // must be released on this path too, which makes two releases for the two failed starts.
    host.script("rhGGI_next", 2, static_cast<int32_t>(0x80000006u));
    user.answerBox(IDOK);
    EXPECT_FALSE(generic_startList(os1, nullptr, &count)) << "no list was left open";
    EXPECT_EQ(host.calls("rhGGI_release"), 2);
    {
        kwbtest::ThrowingFatalEnd fatal;
        char name[GENERIC_NAME_SIZE];
        uint32_t preference = 0;
        int32_t given = 0, vio = 0;
        EXPECT_THROW(generic_get(0, name, &preference, &given, &vio), kwbtest::FatalEnd);
    }
    ASSERT_TRUE(generic_startList(os1, nullptr, &count));
    EXPECT_EQ(count, 2);
    kwbtest::ThrowingFatalEnd fatal;
    int32_t again = 0;
    EXPECT_THROW(generic_startList(os1, nullptr, &again), kwbtest::FatalEnd) << "one list at a time";
}

TEST_F(GenericList, TheDeviceOSRecordsOfAGenericComeSortedByDeviceNumber)
{
    HDevOSAttrs dasd = kwbtest::HostModel::attrs("3390", "9", {});
    std::strcpy(dasd.szGenericId, "DASD");
    HDevOSAttrs tape = kwbtest::HostModel::attrs("3490", "", {});
    std::strcpy(tape.szGenericId, "TAPE");
    // The higher device number, 0x0B00, is linked before 0x0A00, so the order expected below can
    // only come from sorting.
    tagHDEVOS* high = model.devOS(model.dev(0x0B000000), os1, dasd);
    model.devOS(model.dev(0x0C000000), os1, tape);
    tagHDEVOS* low = model.devOS(model.dev(0x0A000000), os1, dasd);
    // A production file: the generics and their members come from its list.
    setConfigIsProd(1);
    genericList_create(2);
    for (const char* name : {"DASD", "TAPE"}) {
        LHGGI whole = generic(name, 0, 20);
        whole.szEDTId[0] = '\0';
        copyOneCacheElementToGenericList(&whole, nullptr, nullptr, nullptr);
    }
    ASSERT_EQ(genericList_assignHDevOSs(""), 0);
    int32_t count = 0;
    ASSERT_TRUE(generic_startList(os1, nullptr, &count));
    EXPECT_EQ(count, 2);
    OCL set = ocl_new(2);
    // Position 0 is DASD in name order. Its set holds the two 3390 records, and the TAPE record of
    // device 0x0C00 stays out.
    EXPECT_EQ(generic_HDevOSSet(0, &set), 2);
    ASSERT_EQ(ocl_size(set), 2);
    EXPECT_EQ(reinterpret_cast<tagHDEVOS*>(ocl_at(set, 0)), low);
    EXPECT_EQ(reinterpret_cast<tagHDEVOS*>(ocl_at(set, 1)), high);
    ocl_del(set);
    EXPECT_EQ(host.calls("rhGGI_all"), 0) << "no host asked";
    generic_endList();
    hiGenericGroups_release();
    setConfigIsProd(0);
}

} // namespace
