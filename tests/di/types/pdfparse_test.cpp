/*
 * Runs the loaders of physical description files over sample trees and temporary ones, then
 * inspects the controller and string types they leave in the model. A load reads the type folders,
 * asks the user through a message box when a file is faulty or no file is found, removes stale
 * types and makes sure the built-in type exists. The answers and expected box texts are scripted
 * before the load, because the boxes come up while it runs. Controller types and string types have
 * separate loaders, and a No makes either return false.
 */
#include "di/pdfparse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "di_fixture.h"
#include "objs/profile.h"
#include "plat/fault.h"
#include "plat/msgbox.h"
#include "plat/root.h"
#include "support/scripted_user.h"
#include "type_list.h"

namespace {

namespace fs = std::filesystem;
using Counts = std::vector<intptr_t>;

// The trailing slash is needed, as folder names such as CPDFB are appended directly.
std::string sample(const char* tree)
{
    return std::string(KWB_PDF_DATA) + tree + "/";
}

// A description tree of its own in a fresh temporary folder, removed again.
class TempTree {
public:
    TempTree()
    {
        std::string pattern = (fs::temp_directory_path() / "kwbpdfXXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer and not
        // the temporary string.
        root_ = mkdtemp(pattern.data());
    }
    ~TempTree() { fs::remove_all(root_); }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // Copies the sample error file into the folder; its new path.
    std::string add(const char* folder, const char* errorFile, const char* as = nullptr)
    {
        fs::create_directories(root_ / folder);
        const fs::path to = root_ / folder / (as != nullptr ? as : errorFile);
        // copy_file throws if the target exists, so a second copy in the same folder needs another
        // name through the last parameter.
        fs::copy_file(sample("errors") + errorFile, to);
        return to.string();
    }
    std::string folder() const { return root_.string() + "/"; }

private:
    fs::path root_;
};

// The helpers here give the model's state as plain values, so that a test compares a whole load
// with one list.
class PdfLoad : public kwbtest::DiTest {
protected:
    // The failed-file box as the user sees it.
    static std::string failureBox(const std::string& path, int32_t line, const std::string& lineText,
                                  const std::vector<std::string>& messages)
    {
        // The text must match the box to the last line break: the file, the line number, that line
        // as written, one row per message and the question.
        std::string text = "QAV0402E Physical description file " + path + " cannot be loaded...\n\n";
        text += "Error found on line " + std::to_string(line) + ":\n\n" + lineText + "\n";
        for (const std::string& m : messages)
            text += m + "\n";
        return text + "\nThe rest of this PDF will be ignored.\nDo you wish to continue?";
    }

    void expectBox(kwbtest::ScriptedUser& user, int answer, const std::string& text)
    {
        // The title, the buttons and the owner window are part of the expectation along with the
        // text.
        user.answerBox(answer, {text, kAppName, MB_YESNO, mainWindow()});
    }

    static std::vector<std::string> controllerTypeNames()
    {
        kwbtest::TypeList list;
        subsystp_allSet(list.handle());
        std::vector<std::string> names;
        for (tagSUBSYSTYPE* t : list.records<tagSUBSYSTYPE>())
            names.push_back(t->szName + std::string("/") + std::to_string(t->lRank));
        return names;
    }

    static Counts allowedCAs(const tagSUBSYSTYPE* t, int32_t c, int32_t s)
    {
        kwbtest::TypeList list;
        subsystp_getAllowedCAs(t, c, s, list.handle());
        return list.values();
    }

    // A type left from an earlier load, with an abbreviated id.
    static tagSUBSYSTYPE* staleType(const char* name)
    {
        tagSUBSYSTYPE* t = subsystp_saveNew();
        snprintf(t->szName, sizeof t->szName, "%s", name);
        snprintf(t->szAbbrev, sizeof t->szAbbrev, "OLD");
        t->lRank = 1;
        // The record claims to be defined already, so a load that does not meet its description
        // has to take the mark back.
        t->lDefined = 1;
        return t;
    }

    static constexpr const char* kDuplicateLine = "SUBSYSTEM = ABC CLASS = OTHER";
};

TEST_F(PdfLoad, TheGoodTreeLoadsEveryControllerTypeWithItsRank)
{
    const std::string more = sample("good") + "CPDFB/more.PDF";
    kwbtest::ScriptedUser user;
    // Yes gives up only the rest of more.PDF. The load goes on, still returns true and keeps what
    // the other files defined.
    expectBox(user, IDYES,
              failureBox(more, 4, kDuplicateLine,
                         {"QAV0405E Subsystem type \"ABC\" has already been defined in a previous PDF."}));
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), sample("good").c_str()));

    // The *.txt file of CPDFA came after the *.PDF file; the definition
    // before the duplicate stayed, the one after it was never read.
    EXPECT_EQ(controllerTypeNames(), (std::vector<std::string>{"AAA/1", "ABC/1", "Reader Sorter/1", "TAPEBOX/2",
                                                               "Tambo Link/3", "Default Controller Type/4"}));

    const tagSUBSYSTYPE* abc = subsystp_find("ABC");
    ASSERT_NE(abc, nullptr);
    EXPECT_STREQ(abc->szUnitType, "3990");
    EXPECT_EQ(abc->wClass, 1);
    EXPECT_EQ(abc->lComGroup, 1);
    EXPECT_EQ(abc->lCanGroupAdapters, 1);
    EXPECT_EQ(abc->lIntegratedGiven, 0);
    EXPECT_STREQ(abc->szAbbrev, "ABC1");
    EXPECT_STREQ(abc->szDevType, "3990-6");
    EXPECT_EQ(abc->lDefined, 1);
    EXPECT_EQ(abc->lDefaultCtrls, 2);
    EXPECT_STREQ(subsystp_getControllerLabel(abc, 1), "CTL1");
    EXPECT_EQ(subsystp_getMaxSegments(abc, 0), 2);
    EXPECT_EQ(subsystp_getDefSegments(abc, 0), 1);
    EXPECT_STREQ(subsystp_getSegmentLabel(abc, 0, 1), "SEG1");
    // Controller 1 has a segment without a label, which gives an empty string and not null.
    EXPECT_STREQ(subsystp_getSegmentLabel(abc, 1, 0), "");

    // ALLOW (1, 2, 4) over four adapters, default 2; explicit labels and SAIDs.
    EXPECT_EQ(allowedCAs(abc, 0, 0), (Counts{1, 2, 4}));
    EXPECT_EQ(subsystp_getDefCAs(abc, 0, 0), 2);
    EXPECT_FALSE(subsystp_CAsAreImplicit(abc, 0, 0));
    EXPECT_STREQ(subsystp_getCALabel(abc, 0, 0, 1), "CA1");
    EXPECT_STREQ(subsystp_getCuIntLabel(abc, 0, 0, 0, 0), "A");
    EXPECT_EQ(subsystp_getCuIntSAID(abc, 0, 0, 0, 0), 0x1F3);
    // The second interface has no SAID in the file. -1 can stand for that because real ones lie
    // between 0 and FFFF hex.
    EXPECT_EQ(subsystp_getCuIntSAID(abc, 0, 0, 0, 1), -1);
    kwbtest::TypeList cuInts;
    subsystp_getAllowedCuInts(abc, 0, 0, 1, cuInts.handle());
    // The second adapter allows the number 2 alone, so a count of 1 is not offered although it
    // would be below the maximum.
    EXPECT_EQ(cuInts.values(), (Counts{2}));
    EXPECT_EQ(subsystp_getDefCuInts(abc, 0, 0, 1), 2);

    // Implicit device adapters on the first segment; implicit channel
    // adapters and an explicit device adapter on the second.
    EXPECT_TRUE(subsystp_DAsAreImplicit(abc, 0, 0));
    EXPECT_EQ(subsystp_getMaxDAs(abc, 0, 0), 2);
    EXPECT_STREQ(subsystp_getDevIntLabel(abc, 0, 0, 1, 0), "Q");
    // An implicit adapter is known only by its interface, here Q, and has no label of its own.
    EXPECT_STREQ(subsystp_getDALabel(abc, 0, 0, 0), "");
    EXPECT_TRUE(subsystp_CAsAreImplicit(abc, 0, 1));
    // Both ends of the SAID range are accepted as real values, so 0 must not be taken for a
    // missing one.
    EXPECT_EQ(subsystp_getCuIntSAID(abc, 0, 1, 0, 0), 0);
    EXPECT_EQ(subsystp_getCuIntSAID(abc, 0, 1, 1, 0), 0xFFFF);
    EXPECT_EQ(subsystp_getMaxCuInts(abc, 0, 1, 1), 1);
    EXPECT_FALSE(subsystp_DAsAreImplicit(abc, 0, 1));
    EXPECT_EQ(subsystp_getMaxDevInts(abc, 0, 1, 0), 3);
    EXPECT_EQ(subsystp_getDefDevInts(abc, 0, 1, 0), 3);
    EXPECT_STREQ(subsystp_getDevIntLabel(abc, 0, 1, 0, 2), "T");

    // Four adapters without ALLOW and DEFAULT: 1 to 4, default 1.
    EXPECT_EQ(allowedCAs(abc, 1, 0), (Counts{1, 2, 3, 4}));
    EXPECT_EQ(subsystp_getDefCAs(abc, 1, 0), 1);
    EXPECT_STREQ(subsystp_getCuIntLabel(abc, 1, 0, 3, 0), "M");

    const tagSUBSYSTYPE* reader = subsystp_find("Reader Sorter");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->wClass, 32);
    EXPECT_STREQ(reader->szUnitType, "default");
    EXPECT_EQ(subsystp_find("TAPEBOX")->lIntegratedGiven, 1);
    EXPECT_EQ(subsystp_find("AAA")->lOwnsAllDevices, 1);
    const tagSUBSYSTYPE* link = subsystp_find("Tambo Link");
    EXPECT_EQ(link->wClass, 256);
    EXPECT_EQ(link->lCtrlCount, 3);
    EXPECT_STREQ(subsystp_getControllerLabel(link, 2), "L3");
    EXPECT_EQ(subsystp_find("SKIPPED"), nullptr);
}

TEST_F(PdfLoad, TheBuiltInControllerTypeAppearsWhenMissing)
{
    kwbtest::ScriptedUser user;
    // This is the duplicate type's box of the good tree; its text is left open here because the
    // test above compares it.
    user.answerBox(IDYES);
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), sample("good").c_str()));
    const tagSUBSYSTYPE* t = subsystp_find("Default Controller Type");
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->szUnitType, "Default");
    EXPECT_EQ(t->wClass, 128);
    EXPECT_EQ(t->lRank, 4);
    EXPECT_EQ(t->lDefined, 1);
    kwbtest::TypeList controllers;
    subsystp_getAllowedControllers(t, controllers.handle());
    // The built-in type allows exactly one controller with one segment by default.
    EXPECT_EQ(controllers.values(), (Counts{1}));
    EXPECT_EQ(subsystp_getDefSegments(t, 0), 1);
    EXPECT_TRUE(subsystp_CAsAreImplicit(t, 0, 0));
    EXPECT_TRUE(subsystp_DAsAreImplicit(t, 0, 0));
    EXPECT_EQ(allowedCAs(t, 0, 0), (Counts{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(subsystp_getDefCAs(t, 0, 0), 1);
    EXPECT_EQ(subsystp_getDefDAs(t, 0, 0), 1);
    kwbtest::TypeList das;
    subsystp_getAllowedDAs(t, 0, 0, das.handle());
    EXPECT_EQ(das.values().size(), 8u);
    for (int32_t a = 0; a < 8; ++a) {
        // Adapter 0 has interface A and adapter 7 has H, on the channel side and the device side
        // alike. Comparing with a std::string compares the characters, not the pointers.
        const std::string letter(1, static_cast<char>('A' + a));
        EXPECT_EQ(subsystp_getCuIntLabel(t, 0, 0, a, 0), letter);
        EXPECT_EQ(subsystp_getDevIntLabel(t, 0, 0, a, 0), letter);
        EXPECT_EQ(subsystp_getCuIntSAID(t, 0, 0, a, 0), -1);
        EXPECT_STREQ(subsystp_getCALabel(t, 0, 0, a), "");
    }
}

// A damaged file may hold the built-in records under another unit type or
// rank; after a load they are the built-ins again, so every fallback to the
// "Default" unit type finds them.
TEST_F(PdfLoad, TheBuiltInTypesOfADamagedFileAreMadeWholeAgain)
{
    // The records exist before the load under their built-in names; only the unit type and the
    // rank are spoiled below.
    tagSUBSYSTYPE* controllerType = subsystp_createDefault();
    tagSTRINGTYPE* stringType = stringtp_createDefault();
    std::strcpy(controllerType->szUnitType, "3990");
    controllerType->lRank = 1;
    std::strcpy(stringType->szUnitType, "3390");
    kwbtest::ScriptedUser user;
    user.answerBox(IDYES);
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), sample("good").c_str()));
    ASSERT_TRUE(pdfparse_loadStringPDFsFrom(mainWindow(), sample("good").c_str()));
    // The same record must be repaired in place. A second one beside it would leave objects that
    // point to the first with the wrong values.
    EXPECT_EQ(subsystp_find("Default Controller Type"), controllerType);
    EXPECT_STREQ(controllerType->szUnitType, "Default");
    EXPECT_EQ(controllerType->lRank, 4);
    EXPECT_STREQ(stringType->szUnitType, "Default");
    EXPECT_NE(subsystem_createLinkageController(), nullptr);
}

TEST_F(PdfLoad, TheGoodTreeLoadsItsStringTypesAndTheBuiltInOne)
{
    ASSERT_TRUE(pdfparse_loadStringPDFsFrom(mainWindow(), sample("good").c_str()));

    const tagSTRINGTYPE* disk = stringtp_find("DASD String");
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->lRank, 1);
    EXPECT_STREQ(disk->szUnitType, "3390");
    EXPECT_STREQ(disk->szAbbrev, "DS");
    EXPECT_EQ(disk->lColumns, 2);
    EXPECT_EQ(stringtp_getMaxUnits(disk), 4);
    EXPECT_EQ(stringtp_getDefUnits(disk), 2);
    EXPECT_STREQ(stringtp_getUnitLabel(disk, 3), "U3");
    // DEVICES = 8 four times: 0-7, 8-15, 16-23, 24-31.
    for (int32_t p = 0; p < 40; ++p)
        EXPECT_EQ(stringtp_getDeviceUnitIndex(disk, p), p < 32 ? p / 8 : -1) << p;
    kwbtest::TypeList ints;
    stringtp_getAllowedHosInts(disk, ints.handle());
    // The allowed numbers are 1 and 2 while the default is the larger one, so the default is not
    // simply the first allowed number.
    EXPECT_EQ(ints.values(), (Counts{1, 2}));
    EXPECT_EQ(stringtp_getDefHosInts(disk), 2);

    const tagSTRINGTYPE* twin = stringtp_find("Twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->lTwoHeaded, 1);
    EXPECT_EQ(twin->lExactly, 1);
    EXPECT_EQ(twin->lColumns, 1);
    kwbtest::TypeList units;
    // An exact type offers no choice of unit counts, so the list stays empty and the default of 2
    // is the number to use.
    EXPECT_EQ(stringtp_getAllowedUnits(twin, units.handle()), 0);
    EXPECT_EQ(stringtp_getDefUnits(twin), 2);
    EXPECT_EQ(stringtp_getMaxDevices(twin, 0), 12);
    EXPECT_EQ(stringtp_getMaxDevices(twin, 1), 4);
    // The twelve positions of unit 0 are not contiguous: 3 and 16 belong to it, but 4 lies with
    // unit 1. Position 24 belongs to no unit and gives -1.
    EXPECT_EQ(stringtp_getDeviceUnitIndex(twin, 3), 0);
    EXPECT_EQ(stringtp_getDeviceUnitIndex(twin, 4), 1);
    EXPECT_EQ(stringtp_getDeviceUnitIndex(twin, 16), 0);
    EXPECT_EQ(stringtp_getDeviceUnitIndex(twin, 24), -1);
    EXPECT_STREQ(stringtp_getHosIntLabel(twin, 2), "C");

    const tagSTRINGTYPE* builtIn = stringtp_find("Default String Type");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->lRank, 4);
    EXPECT_STREQ(builtIn->szUnitType, "Default");
    EXPECT_EQ(stringtp_getMaxUnits(builtIn), 4);
    EXPECT_EQ(stringtp_getDefUnits(builtIn), 1);
    EXPECT_EQ(stringtp_getMaxDevices(builtIn, 3), 8);
    // Four units of eight devices cover positions 0 to 31, so 31 / 8 = 3 is the last unit and 32
    // is already outside.
    EXPECT_EQ(stringtp_getDeviceUnitIndex(builtIn, 31), 3);
    EXPECT_EQ(stringtp_getDeviceUnitIndex(builtIn, 32), -1);
    EXPECT_EQ(stringtp_getMaxHosInts(builtIn), 4);
    EXPECT_STREQ(stringtp_getHosIntLabel(builtIn, 3), "D");
}

TEST_F(PdfLoad, PdfFilesOfAFolderAreReadBeforeItsTxtFiles)
{
    // a.txt sorts before z.PDF by name, so reading it second shows that the extension decides. Its
    // definition of T is then the duplicate.
    const std::string txt = sample("order") + "CPDFA/a.txt";
    kwbtest::ScriptedUser user;
    expectBox(user, IDYES,
              failureBox(txt, 1, "SUBSYSTEM = T CLASS = TAPE CONTROLLER SEGMENT CUINTS = (A) DEVINTS = (A)",
                         {"QAV0405E Subsystem type \"T\" has already been defined in a previous PDF."}));
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), sample("order").c_str()));
    // The class is the one from z.PDF; the refused second definition has not overwritten it.
    EXPECT_EQ(subsystp_find("T")->wClass, 1);
}

TEST_F(PdfLoad, NoFilesAsksAndYesRemovesTheTypesNeitherDefinedNorUsed)
{
    staleType("Gone");
    tagSUBSYSTYPE* used = staleType("Kept");
    // A subsystem of the type makes it used, and a used type has to survive the load, as the
    // subsystem refers to it.
    controller_createInSubsystem(subsystem_saveNew(used), "C", "");
    tagSTRINGTYPE* usedString = stringtp_saveNew();
    snprintf(usedString->szName, sizeof usedString->szName, "Kept");
    snprintf(usedString->szAbbrev, sizeof usedString->szAbbrev, "OLD");
    hos_saveNew(usedString);
    // This string type has no name and no user, so the load must remove it; the count of 2 below
    // depends on that.
    stringtp_saveNew();

    kwbtest::ScriptedUser user;
    // The answers are scripted in the order of the two loads: controllers first, then strings.
    user.answerBox(IDYES, {"No physical description files for controllers were found.\nThis may cause problems when "
                           "creating controllers.\nDo you wish to continue?",
                           kAppName, MB_YESNO, mainWindow()});
    user.answerBox(IDYES, {"No physical description files for strings were found.\nThis may cause problems when "
                           "creating strings.\nDo you wish to continue?",
                           kAppName, MB_YESNO, mainWindow()});
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), sample("empty").c_str()));
    ASSERT_TRUE(pdfparse_loadStringPDFsFrom(mainWindow(), sample("empty").c_str()));

    EXPECT_EQ(controllerTypeNames(), (std::vector<std::string>{"Kept/1", "Default Controller Type/4"}));
    // The kept type is no longer backed by a description, so it loses its defined mark and its
    // abbreviated id but keeps its name and rank.
    EXPECT_EQ(used->lDefined, 0);
    EXPECT_STREQ(used->szAbbrev, "");
    kwbtest::TypeList strings;
    stringtp_allSet(strings.handle());
    ASSERT_EQ(strings.values().size(), 2u);
    EXPECT_EQ(stringtp_find("Kept"), usedString);
    EXPECT_STREQ(usedString->szAbbrev, "");
    EXPECT_NE(stringtp_find("Default String Type"), nullptr);
}

TEST_F(PdfLoad, NoToTheNoFilesQuestionStopsBeforeAnyRemoval)
{
    staleType("Stale");
    kwbtest::ScriptedUser user;
    user.answerBox(IDNO);
    EXPECT_FALSE(pdfparse_loadControllerPDFsFrom(mainWindow(), sample("empty").c_str()));
    // The built-in type is added even when the user stops the load, while the stale one stays
    // because removal comes only after a Yes.
    EXPECT_EQ(controllerTypeNames(), (std::vector<std::string>{"Stale/1", "Default Controller Type/4"}));
}

struct ErrorCase {
    const char* file;
    // Selects the string loader and the SPDF folders instead of the controller loader and the CPDF
    // folders.
    bool strings;
    int32_t line;
    const char* lineText; // null: as the file has it
    const char* message;
    const char* kept = nullptr; // a controller type defined before the fault
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing case
// instead of the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.file;
}

// One fault per file; every one ends the file with its message.
const ErrorCase kErrors[] = {
    {"allow_controllers.PDF", false, 6, "",
     "Found 3 valid controller definition(s) when expecting the maximum allowed number of 2"},
    {"allow_cas.PDF", false, 4, "    DEVINTS = (A)",
     "Found 4 valid channel adapter definition(s) when expecting the maximum allowed number of 3"},
    {"segment_default.PDF", false, 6, "", "Invalid segment default number of 3 (must be one of the allowed values)"},
    {"third_segment.PDF", false, 5, "    SEGMENT CUINTS = (A) DEVINTS = (A)",
     "A maximum of 2 segments per controller is allowed"},
    {"micr_unquoted.PDF", false, 2, "  CLASS = MICR/OCR", "Unrecognized controller class MICR"},
    {"said_range.PDF", false, 2, "  CONTROLLER SEGMENT CUINTS = (A [10000]) DEVINTS = (A)",
     "Found 10000 when expecting a value between hex 0000 and hex FFFF"},
    {"default_unittype.PDF", false, 2, "  UNITTYPE = Default", "'Default' cannot be used as unit type name"},
    {"open_quote.PDF", false, 2, "  DEVICETYPE = \"3990", "Found invalid character sequence:\n\"3990"},
    {"empty.PDF", false, 1, "", "Found  when expecting SUBSYSTEM"},
    {"long_token.PDF", false, 1, nullptr, "Found token longer than 200 characters"},
    {"abbrev_used.PDF", false, 3, "  ABBREVID = 'AB'",
     "Abbreviated id \"'AB'\" is already used by subsystem type FIRST", "FIRST"},
    {"abbrev_blank.PDF", false, 2, "  ABBREVID = 'A B'", "Abbreviated id may not contain white space"},
    {"no_class.PDF", false, 2, "  CONTROLLER SEGMENT CUINTS = (A) DEVINTS = (A)",
     "Subsystem's class attribute must be specified (e.g. Class = \"DASD\")"},
    {"unknown_attribute.PDF", false, 2, "  COLOUR = RED", "Unrecognized attribute name COLOUR"},
    {"channel_side.PDF", false, 2, "  CONTROLLER SEGMENT DEVINTS = (A)", "Found DEVINTS when expecting CAS or CUINTS"},
    {"label_too_long.PDF", false, 2, "  CONTROLLER SEGMENT CUINTS = (ABCDEFG) DEVINTS = (A)",
     "ABCDEFG is longer than maximum of 6 for a channel interface label"},
    {"too_many_cuints.PDF", false, 2, nullptr, "A maximum of 128 channel interface records is allowed"},
    {"columns.PDF", true, 4, "  HOSINTS = (A)",
     "The number of unit definitions found (2) is less than the number of columns (3) specified earlier in the "
     "physical description."},
    {"devices_taken.PDF", true, 3, "  UNIT DEVICES = 57", "Number of devices must not exceed 256"},
    {"position_taken.PDF", true, 3, "  UNIT DEVICERANGE = (40, 2), (31, 2)",
     "Device position 1F is already assigned to unit 0"},
    {"mixed_forms.PDF", true, 3, "  UNIT DEVICERANGE = (8, 8)", "Found DEVICERANGE when expecting DEVICES"},
    {"device_range.PDF", true, 2, "  UNIT DEVICERANGE = (250, 7)", "Device range must not exceed 100 hex"},
    {"huge_integer.PDF", true, 2, "  UNIT DEVICERANGE = (2147483648, 1)", "Found 2147483648 when expecting an integer"},
    {"wrapping_range.PDF", true, 2, "  UNIT DEVICERANGE = (2147483647, 2147483647)",
     "Device range must not exceed 100 hex"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one PdfLoad already has.
class PdfFileError : public PdfLoad, public testing::WithParamInterface<ErrorCase> {
protected:
    // Line n (from 1) of the file.
    static std::string lineOf(const std::string& path, int32_t n)
    {
        std::ifstream in(path);
        std::string line;
        // Reading n times leaves line n in the string, without its line break.
        for (int32_t i = 0; i < n; ++i)
            std::getline(in, line);
        return line;
    }
};

// The faulty file lies in the second folder and a copy of it in the third. If the load went on
// after No, the copy would raise a second box, for which no answer is scripted.
TEST_P(PdfFileError, ShowsItsLineAndMessageAndNoStopsTheLoad)
{
    const ErrorCase& c = GetParam();
    TempTree tree;
    const std::string path = tree.add(c.strings ? "SPDFB" : "CPDFB", c.file);
    // Read only if the load went on after No.
    tree.add(c.strings ? "SPDFC" : "CPDFC", c.file, "never.PDF");
    if (c.strings)
        snprintf(stringtp_saveNew()->szName, sizeof tagSTRINGTYPE::szName, "Stale");
    else
        staleType("Stale");
    // The two cases without a line text have it read from the file itself.
    const std::string lineText = c.lineText != nullptr ? c.lineText : lineOf(path, c.line);
    kwbtest::ScriptedUser user;
    // Limits are tested just past their edge: a range of (250, 7) ends at 257 where 256 is the
    // most, and 2147483648 is one more than a signed 32-bit integer holds. In the wrapping case
    // both numbers are valid integers but their sum is not, and it must still be refused.
    expectBox(user, IDNO, failureBox(path, c.line, lineText, {c.message}));
    if (c.strings) {
        EXPECT_FALSE(pdfparse_loadStringPDFsFrom(mainWindow(), tree.folder().c_str()));
        kwbtest::TypeList list;
        stringtp_allSet(list.handle());
        // The two are the stale type and the built-in one; a half-read type of the faulty file
        // would make three.
        ASSERT_EQ(list.values().size(), 2u);
        EXPECT_NE(stringtp_find("Stale"), nullptr);
    } else {
        EXPECT_FALSE(pdfparse_loadControllerPDFsFrom(mainWindow(), tree.folder().c_str()));
        // Nothing of the failed definition stays, and nothing was removed.
        std::vector<std::string> expected{"Stale/1", "Default Controller Type/4"};
        // The kept type goes between the stale one of rank 1 and the built-in one of rank 4, with
        // rank 2 because its file lies in CPDFB.
        if (c.kept != nullptr)
            expected.insert(expected.begin() + 1, c.kept + std::string("/2"));
        EXPECT_EQ(controllerTypeNames(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(OnePerFile, PdfFileError, testing::ValuesIn(kErrors),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             std::string name = info.param.file;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, and it must be unique. The extension goes here
                             // and the underscores below, so allow_cas.PDF becomes allowcas.
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '_');
                             return name;
                         });

TEST_F(PdfLoad, YesGoesOnWithTheNextFileAndKeepsTheDefinitionsBeforeTheFault)
{
    TempTree tree;
    const std::string bad = tree.add("CPDFA", "said_range.PDF", "a.PDF");
    // This file is sound and defines T. Placed beside the faulty one in CPDFA, it gives T rank 1.
    fs::copy_file(sample("order") + "CPDFA/z.PDF", tree.folder() + "CPDFA/b.PDF");
    kwbtest::ScriptedUser user;
    expectBox(user, IDYES,
              failureBox(bad, 2, "  CONTROLLER SEGMENT CUINTS = (A [10000]) DEVINTS = (A)",
                         {"Found 10000 when expecting a value between hex 0000 and hex FFFF"}));
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), tree.folder().c_str()));
    // The type with the bad SAID is missing altogether: a definition is kept whole or not at all.
    EXPECT_EQ(controllerTypeNames(), (std::vector<std::string>{"T/1", "Default Controller Type/4"}));
}

TEST_F(PdfLoad, TheShippedSamplesLoadWithoutAQuestion)
{
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), KWB_PDF_SAMPLES));
    ASSERT_TRUE(pdfparse_loadStringPDFsFrom(mainWindow(), KWB_PDF_SAMPLES));
    EXPECT_EQ(controllerTypeNames(), (std::vector<std::string>{"Storage Controller 3990/1", "Tape Controller 3590/1",
                                                               "Default Controller Type/4"}));
    // The indexes are controller 0, segment 1, adapter 3 and interface 0.
    EXPECT_EQ(subsystp_getCuIntSAID(subsystp_find("Storage Controller 3990"), 0, 1, 3, 0), 0xB03);
    EXPECT_EQ(stringtp_getMaxDevices(stringtp_find("Tape String 3590"), 1), 8);
}

TEST_F(PdfLoad, TheLoadersReadTheFoldersBesideTheLibrary)
{
    // The build puts the shipped samples beside the library.
    ASSERT_TRUE(pdfparse_loadControllerPDFs(mainWindow()));
    ASSERT_TRUE(pdfparse_loadStringPDFs(mainWindow()));
    // One type from each loader is enough to show that both found their folders without being
    // given a path.
    EXPECT_NE(subsystp_find("Tape Controller 3590"), nullptr);
    EXPECT_NE(stringtp_find("DASD String 3390"), nullptr);
}

TEST_F(PdfLoad, TheProgramsLoaderReadsTheUsersSavedControllerDescriptionsToo)
{
    char folder[MAX_PATH] = {};
    ASSERT_TRUE(getUserSpecificApplicationDirectory(folder, FALSE));
    std::string user;
    // The program's path is turned into one of the host, which std::filesystem needs to make and
    // remove the folder.
    ASSERT_TRUE(plat_resolvePath((std::string(folder) + "CPDFA").c_str(), user));
    fs::create_directories(user);
    writeFile(user + "/mine.txt",
              "SUBSYSTEM = \"Mine 6639\" UNITTYPE = \"6639\" CLASS = \"DASD\" CONTROLLER SEGMENT CUINTS = (A) "
              "DEVINTS = (0)");
    // The result is kept for later because a failing ASSERT leaves the test at once and would skip
    // the removal of the folder.
    const bool loaded = pdfparse_loadControllerPDFs(mainWindow());
    // The user's folder is the process's: the next test finds it as before.
    fs::remove_all(user);
    ASSERT_TRUE(loaded);
    const tagSUBSYSTYPE* mine = subsystp_find("Mine 6639");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->lRank, 1);
    EXPECT_NE(subsystp_find("Tape Controller 3590"), nullptr) << "and those beside the library";
}

TEST_F(PdfLoad, ASavedDescriptionGoesBesideTheLibraryUnlessNoFileCanBeMadeThere)
{
    const std::string beside = pdfparse_controllerSaveFolder();
    const std::string library = di_moduleFileName(di_moduleHandle());
    EXPECT_EQ(fs::path(beside), fs::path(library).parent_path() / "CPDFA");
    // The folder is tested by creating a file in it, and that file must be gone again when the
    // call returns.
    for (const fs::directory_entry& e : fs::directory_iterator(beside))
        EXPECT_NE(e.path().extension(), ".TMP") << "no probe is left";
    // The next attempt to create a file is made to fail with access denied, so the folder beside
    // the library counts as not writable and the user's folder is chosen.
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    const std::string user = pdfparse_controllerSaveFolder();
    // The forced failure is switched off again before other code creates files.
    plat_failFileCall(PlatFileCall::Create, 0, 0);
    char folder[MAX_PATH] = {};
    ASSERT_TRUE(getUserSpecificApplicationDirectory(folder, FALSE));
    EXPECT_EQ(user, std::string(folder) + "CPDFA");
    std::string host;
    ASSERT_TRUE(plat_resolvePath(user.c_str(), host));
    // The save folder must exist on return, since the caller is about to write into it.
    EXPECT_TRUE(fs::is_directory(host)) << "made for the save";
    fs::remove_all(host);
}

TEST_F(PdfLoad, BytesOfEightyHexAndAboveAreOtherCharacters)
{
    const std::string path = sample("highbytes") + "CPDFA/high.PDF";
    kwbtest::ScriptedUser user;
    // Outside quotes such a byte is a token by itself, so the parser reports it where it expects
    // the next SUBSYSTEM.
    expectBox(user, IDYES, failureBox(path, 4, "\xff", {"Found \xff when expecting SUBSYSTEM"}));
    ASSERT_TRUE(pdfparse_loadControllerPDFsFrom(mainWindow(), sample("highbytes").c_str()));
    const tagSUBSYSTYPE* t = subsystp_find("HIGH");
    ASSERT_NE(t, nullptr);
    // Inside quotes the bytes are kept unchanged. Where char is signed, E9 hex is negative (-23),
    // so the scanner must not use it as an index or take it for an end mark.
    EXPECT_STREQ(t->szDevType, "\xe9\xe8");
}

} // namespace
