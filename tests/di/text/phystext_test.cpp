/*
 * Checks the texts shown for interfaces and paths in list boxes, and the identifiers of a machine.
 * Expected strings are mostly built from the name and short name functions, so these tests pin
 * down how the parts are put together and not how an object is named. Interfaces are joined by
 * hand or through the join functions, without a whole model around them.
 */
#include "di/phystext.h"

#include <gtest/gtest.h>

#include <string>

#include "di/find.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/objname.h"
#include "di/stringtp.h"
#include "objs/msgcat.h"
#include "phys_model.h"

namespace {

class DisplayTexts : public kwbtest::PhysModelTest {
protected:
    static std::string shortName(const void* object)
    {
        char text[RINGSTRING_SIZE];
        shortNameObjectBarText(object, text, sizeof text);
        return text;
    }
    static std::string name(const void* object)
    {
        char text[RINGSTRING_SIZE];
        nameObjectBarText(object, text, sizeof text);
        return text;
    }
};

TEST_F(DisplayTexts, ADeviceInterfaceNamesTwoStringsAndHintsAtMore)
{
    tagDEVINT* devInt = devInt_saveNew();
    std::vector<tagHOSINT*> hosInts;
    for (int i = 0; i < 3; ++i) {
        tagHOSINT* hosInt = hosInt_addToHos(hos_saveNew(stringtp_saveNew()), "H");
        hosInt_joinToDevInt(hosInt, devInt, nullptr);
        hosInts.push_back(hosInt);
    }
    char text[RINGSTRING_SIZE];
    // With the name alone the function returns 0 although the text is filled in; with the
    // connection flag it returns the length of the text.
    EXPECT_EQ(devInt_listboxText(devInt, text, sizeof text, LISTBOX_TEXT_NAME), 0);
    EXPECT_EQ(std::string(text), shortName(devInt));
    const int32_t length = devInt_listboxText(devInt, text, sizeof text, LISTBOX_TEXT_NAME | LISTBOX_TEXT_CONNECTION);
    const std::string expected = shortName(devInt) + " " + name(hosInts[0]) + " " + name(hosInts[1]) + " ...";
    EXPECT_EQ(std::string(text), expected);
    EXPECT_EQ(length, static_cast<int32_t>(expected.size()));
    // Five bytes leave room for four characters and the terminator.
    devInt_listboxText(devInt, text, 5, LISTBOX_TEXT_NAME | LISTBOX_TEXT_CONNECTION);
    EXPECT_EQ(std::string(text), expected.substr(0, 4)) << "cut to the buffer";
}

TEST_F(DisplayTexts, ACuInterfaceNamesItsUpperEnd)
{
    tagCUINT* cu = cuInt_saveNew();
    tagPATH* p = path_saveNew(0x10, 2);
    // The upper end is set directly, so a lone interface and path are enough for the text.
    cu->lpSuper = reinterpret_cast<tagHEADER*>(p);
    char text[RINGSTRING_SIZE];
    cuInt_listboxText(cu, text, sizeof text, LISTBOX_TEXT_NAME | LISTBOX_TEXT_CONNECTION);
    EXPECT_EQ(std::string(text), shortName(cu) + " " + name(p));
}

TEST_F(DisplayTexts, APathShowsItsChpidAndADifferingPhysicalNumber)
{
    tagHPROC* proc = host.proc("PROC07");
    struct Case {
        uint32_t chpid;
        int32_t number;
        // Equal numbers add nothing. CHPID 2B on physical number 1A adds "/1A", and a path without
        // a number, -1, adds a star.
        const char* tail;
    } cases[] = {{0x1A, 0x1A, ""}, {0x2B, 0x1A, "/1A"}, {0x3C, -1, "*"}};
    for (const Case& c : cases) {
        tagHCHPID* chpid = host.chpid(proc, c.chpid, 0);
        tagPATH* p = path_saveNew(c.number, 2);
        HChpid_bindToPath(chpid, p);
        char text[RINGSTRING_SIZE];
        path_text(p, proc, text, sizeof text);
        EXPECT_EQ(std::string(text), shortName(chpid) + c.tail) << c.chpid;
    }
    // No CHPID is bound to this path, so its own short name is used, and the star follows even
    // though it has a number.
    tagPATH* lonely = path_saveNew(0x44, 2);
    char text[RINGSTRING_SIZE];
    path_text(lonely, proc, text, sizeof text);
    EXPECT_EQ(std::string(text), shortName(lonely) + "*") << "no CHPID for the processor";
}

TEST_F(DisplayTexts, TheAbbreviationFallsBackToTheProcessorId)
{
    tagMACHINE* m = machine(MACHINE_STYLE_CORVELL, {host.proc("PROC07")});
    // With the abbreviation empty the text is taken from the end of the processor id, so PROC07
    // gives 07.
    m->szAbbrev[0] = '\0';
    EXPECT_STREQ(machine_szId(m), "PROC07");
    EXPECT_STREQ(machine_szAbbrev(m), "07");
    std::strcpy(m->szAbbrev, "ABC");
    EXPECT_STREQ(machine_szAbbrev(m), "ABC") << "all three characters";
}

} // namespace
