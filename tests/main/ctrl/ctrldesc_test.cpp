// The controller description writer against the HOM server stand-in
// in-process: the golden text of a controller alone in its subsystem read
// back by the description-file reader, the allowance lines, the forms of
// adapters and interfaces, the numbering of segments over the file, the
// file request, the abbreviated ids kept between saves, and refusals and
// write failures that leave no file behind.
#include "main/ctrl/ctrledit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <plat/fault.h>
#include <plat/msgbox.h>

#include "cudlg_fixture.h"
#include "di/hcuupd.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "di/pdfparse.h"
#include "di/subsystp.h"
#include "objs/msgcat.h"
#include "objs/profile.h"
#include "objs/vla.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Passed as the last argument by every test that adds a channel interface, so the kind of
// interface never varies and can't explain a difference in the written text.
constexpr int32_t SERIAL_INTERFACE = 2;

// The lines of a description text after its comment lines; the first
// element is what stands before the first line break.
Strings bodyLines(const std::string& text)
{
    // Splits at each CRLF and keeps the piece after the last one, so a text that ended with a line
    // break would give an empty last line and fail the exact comparisons.
    Strings lines;
    size_t from = 0;
    for (;;) {
        const size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos)
            break;
        from = end + 2;
    }
    Strings body;
    // Starts at 1 because the written text begins with a line break, which leaves element 0 empty.
    // The search for '!' looks at column 0 only, so a '!' after blanks or within a label doesn't
    // drop its line.
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].rfind('!', 0) != 0)
            body.push_back(lines[i]);
    return body;
}

std::string fileText(const fs::path& path)
{
    // Binary mode keeps the CRLF pairs as they are on disk, since the tests compare the bytes with
    // the generated text. A file that can't be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The list hands out untyped elements and the cast is unchecked, so T must be the record type the
// list really holds.
template <class T> T* at(tagVLA* vla, int32_t i)
{
    return reinterpret_cast<T*>(vla_get(vla, i));
}

// Gives each test its own description folder and an empty memory of issued ids, then builds small
// controllers whose labels and counts are fully known. Expected texts can therefore be written out
// in full.
class CtrlDescTest : public CuDialogTest {
protected:
    void SetUp() override
    {
        CuDialogTest::SetUp();
        // Ids are kept between saves, so one left by an earlier test would turn an expected
        // "66390000" into a later number. TearDown frees them again for the tests that follow.
        pcuhcu7_freeKnownSubsystems();
        util_setPrivateProfileString("PDFSAVEDIR", descriptions().string().c_str());
    }
    void TearDown() override
    {
        pcuhcu7_freeKnownSubsystems();
        CuDialogTest::TearDown();
    }
    // Files saved here are found by reloadDescriptions, although that passes the parent folder to
    // the reader.
    fs::path descriptions() const { return folder() / "CPDFA"; }

    // A "Box 6639" without a host of one segment of two unlabelled channel
    // adapters of one interface each ("A", "B") and one device adapter
    // with interface "0", as the type allows.
    tagCONTROLLER* boxController(const char* label)
    {
        uow_startNull(__FILE_NAME__, __LINE__);
        tagCONTROLLER* made = controller_create(type("Box 6639"), label, "", "");
        // Removes whatever segments creation made from the type, so that segment(made, 0) is
        // surely the one built on the next line.
        controller_destroySegments(made);
        segmentWith(made, "", 2);
        uow_end("");
        return made;
    }
    static tagSEGMENT* segment(const tagCONTROLLER* c, int32_t s) { return at<tagSEGMENT>(c->vlaSegments, s); }
    static tagCA* ca(const tagSEGMENT* s, int32_t a) { return at<tagCA>(s->vlaCAs, a); }
    static tagCUINT* cuInt(const tagCA* a, int32_t k) { return at<tagCUINT>(a->vlaCuInts, k); }

    // The structure changed in a unit of its own, as the test wants it.
    template <class Change> static void build(Change change)
    {
        // boxController opens a unit of its own, so tests call it before build and not from within
        // the change.
        uow_startNull(__FILE_NAME__, __LINE__);
        change();
        uow_end("");
    }
    // A segment of `cas` unlabelled channel adapters of one interface and
    // one device adapter with interface "0".
    static tagSEGMENT* segmentWith(tagCONTROLLER* controller, const char* label, int cas)
    {
        tagSEGMENT* made = segment_createInController(controller, label);
        // Labels run from "A" to "Z" and then repeat: with 32 adapters the last six are "A" to "F"
        // again. The -1 means no SAID, which is written without brackets and read back as -1.
        for (int a = 0; a < cas; ++a)
            cuInt_addToCA(CA_addToSegment(made, ""), std::string(1, static_cast<char>('A' + a % 26)).c_str(), -1,
                          SERIAL_INTERFACE);
        devInt_addToDA(DA_addToSegment(made, ""), "0");
        return made;
    }

    // The save dialog answered with the file.
    void saveTo(const fs::path& path) { user.answerFileDialog(kwbtest::FileAnswer::path(path.string())); }
    // The files of the description folder but the fixture's own.
    Strings writtenFiles() const
    {
        // Lists everything the folder holds beyond the fixture's file, so a leftover temporary
        // file shows up as an extra name and fails the comparison.
        Strings names;
        for (const fs::directory_entry& e : fs::directory_iterator(descriptions()))
            if (e.path().filename() != kDescriptionFile)
                names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    void reloadDescriptions()
    {
        // The files must be complete on disk before this runs, and type pointers are looked up
        // after it, so that they refer to what was just read.
        uow_startNull(__FILE_NAME__, __LINE__);
        EXPECT_TRUE(pdfparse_loadControllerPDFsFrom(window(), (folder().string() + "/").c_str()));
        uow_end("");
    }
};

// Checks the writer in three steps: the saved bytes against the text function, the text against
// literal lines, and the type read back against the type the controller was made from.
TEST_F(CtrlDescTest, AControllerAloneInItsSubsystemIsWrittenAsTheGoldenFileThatTheReaderReadsBack)
{
    tagCONTROLLER* golden = boxController("GOLD");
    build([&] {
        // The record is saved to the undo data before its field is changed directly, and inside
        // the unit that build opened.
        undo_save(&cuInt(ca(segment(golden, 0), 0), 0)->cm.hdr);
        cuInt(ca(segment(golden, 0), 0), 0)->lSAID = 5;
    });
    // Blanks and the trailing space after SEGMENT are part of the comparison. SAID 5 appears as
    // two hexadecimal digits, [05], and "B", which has none, gets no brackets.
    const Strings expected = {
        " Subsystem = \"MYSUB\"",
        "         AbbrevId = \"66390000\"",
        "         UnitType = \"6639\"",
        "         Class = \"DASD\"",
        "         ComGroup = No",
        "         CanGroupAdapters = No",
        "         OwnsAllDevices = No",
        "         Integrated = No",
        "         Allow 1 Controllers",
        "         CONTROLLER",
        "            SEGMENT ",
        "               Allow 2 DEFAULT 2",
        "               CUINTS = (\"A\"[05],\"B\")",
        "               Allow 1 DEFAULT 1",
        "               DEVINTS = (\"0\")",
    };
    const fs::path target = descriptions() / "My6639.txt";
    saveTo(target);
    ASSERT_TRUE(pcuhcu7_writeControllerDescription(window(), golden, "MYSUB", false));
    const std::string written = fileText(target);
    // Equality holds only if the save issued "66390000", the first id for this unit type, because
    // that id is passed to the text function here.
    EXPECT_EQ(written, pcuhcu7_controllerDescriptionText(golden, "MYSUB", "66390000", false));
    EXPECT_EQ(bodyLines(written), expected);
    EXPECT_EQ(written.rfind("\r\n", 0), 0u) << "it starts with a line break";
    EXPECT_NE(written.substr(written.size() - 2), "\r\n") << "and ends without one";
    EXPECT_EQ(writtenFiles(), Strings{"My6639.txt"}) << "no temporary file is left";

    reloadDescriptions();
    const tagSUBSYSTYPE* read = subsystp_find("MYSUB");
    const tagSUBSYSTYPE* source = subsystp_find("Box 6639");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(read->szAbbrev, "66390000");
    EXPECT_STREQ(read->szUnitType, source->szUnitType);
    EXPECT_EQ(read->wClass, source->wClass);
    // Each of the four "No" lines reads back as 0, so the sum is 0.
    EXPECT_EQ(read->lComGroup + read->lCanGroupAdapters + read->lOwnsAllDevices + read->lIntegrated, 0);
    EXPECT_EQ(read->lCtrlCount, source->lCtrlCount);
    EXPECT_EQ(read->aCtrls[0].lCount, source->aCtrls[0].lCount);
    const TYPESEG& s = read->aSegs[0];
    const TYPESEG& t = source->aSegs[0];
    EXPECT_EQ((std::vector{s.lCAImplicit, s.lCACount, s.lDAImplicit, s.lDACount}),
              (std::vector{t.lCAImplicit, t.lCACount, t.lDAImplicit, t.lDACount}));
    // Unlike the counts above, the default comes from the controller itself and not from its
    // source type.
    EXPECT_EQ(s.lDefaultCAs, 2) << "as many as the controller has";
    for (int32_t k = 0; k < 2; ++k)
        EXPECT_STREQ(read->aCuInts[k].szLabel, source->aCuInts[k].szLabel) << k;
    EXPECT_STREQ(read->aDevInts[0].szLabel, "0");
    EXPECT_EQ(read->alSAIDs[0], 5);
    EXPECT_EQ(read->alSAIDs[1], -1);
}

TEST_F(CtrlDescTest, TheAllowanceLineOfASegmentNamesItsNumberOfAdapters)
{
    // The step between the listed counts grows with the number: 1 for three adapters, 2 for four
    // to eight, 8 for 32. A number that the steps miss is added at the end, so 5 gives 2, 4, 5.
    const std::pair<int, std::string> cases[] = {
        {1, "Allow 1"},
        {2, "Allow 2"},
        {3, "Allow (1, 2, 3)"},
        {4, "Allow (2, 4)"},
        {5, "Allow (2, 4, 5)"},
        {8, "Allow (2, 4, 6, 8)"},
        {32, "Allow (8, 16, 24, 32)"},
    };
    for (const auto& [n, allowance] : cases) {
        SCOPED_TRACE(n);
        tagCONTROLLER* controller = boxController(("N" + std::to_string(n)).c_str());
        build([&] {
            // boxController already made a segment with two adapters, so it is replaced by one
            // with n.
            controller_destroySegments(controller);
            segmentWith(controller, "", n);
        });
        const Strings lines = bodyLines(pcuhcu7_controllerDescriptionText(controller, "N", "N0000000", false));
        // For n = 5 the whole line is 15 blanks followed by "Allow (2, 4, 5) DEFAULT 5".
        const std::string line = std::string(15, ' ') + allowance + " DEFAULT " + std::to_string(n);
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end());
    }
    // A side without adapters writes no allowance line.
    tagCONTROLLER* bare = boxController("BARE");
    build([&] {
        tagDA* da = at<tagDA>(segment(bare, 0)->vlaDAs, 0);
        // The interfaces go first, then the adapter that held them.
        DA_destroyDevInts(da);
        DA_destroy(da);
    });
    const Strings lines = bodyLines(pcuhcu7_controllerDescriptionText(bare, "N", "N0000000", false));
    // With CUINTS as the last line, neither an allowance nor a DEVINTS line can follow for the
    // device side.
    EXPECT_EQ(lines.back(), std::string(15, ' ') + "CUINTS = (\"A\",\"B\")");
}

TEST_F(CtrlDescTest, LabelledAdaptersTakeTheExplicitFormAndSaidsTheirWidth)
{
    tagCONTROLLER* controller = boxController("FORMS");
    build([&] {
        controller_destroySegments(controller);
        tagSEGMENT* made = segment_createInController(controller, "");
        // One labelled adapter is enough to put its whole side into the explicit form: the
        // unlabelled adapter beside it is written as "" with its own DEFAULT count.
        tagCA* labelled = CA_addToSegment(made, "CA1");
        cuInt_addToCA(labelled, "A", -1, SERIAL_INTERFACE);
        // 0x1A2 doesn't fit two hexadecimal digits, so it is written with four, as [01A2], where
        // the golden file has [05].
        cuInt_addToCA(labelled, "B", 0x1A2, SERIAL_INTERFACE);
        tagCA* unlabelled = CA_addToSegment(made, "");
        // An interface without a label loses its SAID in the text: 0x07 is set here, yet the
        // expected line reads CUINTS = ("").
        cuInt_addToCA(unlabelled, "", 0x07, SERIAL_INTERFACE);
        tagDA* da = DA_addToSegment(made, "DA1");
        devInt_addToDA(da, "0");
        devInt_addToDA(da, "1");
        devInt_addToDA(DA_addToSegment(made, ""), "2");
    });
    const Strings lines = bodyLines(pcuhcu7_controllerDescriptionText(controller, "N", "N0000000", true));
    const std::string indent(15, ' ');
    // Each side ends the text with one allowance line and two adapter lines, which makes six.
    const Strings tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (Strings{
                        indent + "Allow 2 DEFAULT 2 CAs",
                        indent + "CA =  \"CA1\" DEFAULT 2 CUINTS = (\"A\", \"B\"[01A2])",
                        indent + "CA =  \"\" DEFAULT 1 CUINTS = (\"\")",
                        indent + "Allow 2 DEFAULT 2 DAs",
                        indent + "DA =  \"DA1\" DEFAULT 2 DEVINTS = (\"0\", \"1\")",
                        indent + "DA =  \"\" DEFAULT 1 DEVINTS = (\"2\")",
                    }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "         Integrated = Yes"), lines.end());
}

TEST_F(CtrlDescTest, SegmentsAreNumberedOverTheFileAndTheReaderReadsSeveralControllersBack)
{
    tagCONTROLLER* first = boxController("FIRST");
    build([&] {
        controller_destroySegments(first);
        segmentWith(first, "", 1);
        segmentWith(first, "2ND", 2);
        // Only the first controller is passed to the writer, but the text covers all the
        // controllers of its subsystem, so the other two are created there.
        tagCONTROLLER* second = controller_createInSubsystem(first->lpSubsystem, "SECOND", "");
        segmentWith(second, "", 1);
        segmentWith(second, "RIGHT", 1);
        tagCONTROLLER* third = controller_createInSubsystem(first->lpSubsystem, "THIRD", "");
        segmentWith(third, "ONLY", 1);
    });
    const std::string text = pcuhcu7_controllerDescriptionText(first, "MULTI", "66390009", false);
    Strings segmentLines;
    // The search is case-sensitive: "Controllers" picks the allowance line and leaves out the
    // plain CONTROLLER lines.
    for (const std::string& line : bodyLines(text))
        if (line.find("Segment") != std::string::npos || line.find("SEGMENT") != std::string::npos ||
            line.find("Controllers") != std::string::npos)
            segmentLines.push_back(line);
    const std::string twelve(12, ' ');
    // Numbering continues from one controller to the next: the unlabelled segment of the second
    // becomes "SEG 3". "2ND" is replaced by "SEG 2" while "RIGHT" is kept, and a controller's only
    // segment is written without a name, even when labelled "ONLY".
    EXPECT_EQ(segmentLines, (Strings{
                                "         Allow (1, 2, 3) Controllers",
                                "\t    Allow 2 Segments",
                                twelve + "Segment = \"SEG 1\"",
                                twelve + "Segment = \"SEG 2\"",
                                "\t    Allow 2 Segments",
                                twelve + "Segment = \"SEG 3\"",
                                twelve + "Segment = \"RIGHT\"",
                                twelve + "SEGMENT ",
                            }));
    // Binary mode keeps the CRLF pairs. The unnamed stream is closed at the end of this statement,
    // so the file is complete before the reload.
    std::ofstream(descriptions() / "multi.txt", std::ios::binary) << text;
    reloadDescriptions();
    const tagSUBSYSTYPE* read = subsystp_find("MULTI");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->lCtrlCount, 3);
    EXPECT_EQ((std::vector{read->aCtrls[0].lCount, read->aCtrls[1].lCount, read->aCtrls[2].lCount}),
              (std::vector{2, 2, 1}));
    // aSegs runs over the segments of all controllers in file order, so index 1 is the second
    // segment of the first controller, the one with two adapters.
    EXPECT_STREQ(read->aSegs[1].szLabel, "SEG 2");
    EXPECT_EQ(read->aSegs[1].lCACount, 2);
}

TEST_F(CtrlDescTest, TheBuiltInUnitTypeIsWrittenInLowerCase)
{
    uow_startNull(__FILE_NAME__, __LINE__);
    tagCONTROLLER* controller = controller_create(type(SUBSYSTP_DEFAULT_NAME), "DEF", "", "");
    uow_end("");
    const Strings lines = bodyLines(pcuhcu7_controllerDescriptionText(controller, "N", "Defa0000", false));
    // The body begins with Subsystem, AbbrevId, UnitType and Class, hence indexes 2 and 3.
    EXPECT_EQ(lines[2], "         UnitType = \"default\"");
    EXPECT_EQ(lines[3], "         Class = \"Other\"");
}

TEST_F(CtrlDescTest, TheFileRequestProposesTheUnitTypeInTheRememberedFolderAndRemembersTheChoice)
{
    tagCONTROLLER* controller = boxController("ASK");
    fs::create_directories(folder() / "other");
    const fs::path target = folder() / "other" / "Mine.txt";
    // The answer is queued before the save, and the checks in the lambda run when the request
    // appears. The proposed name is "My" followed by the unit type, and the folder is the one
    // SetUp stored under PDFSAVEDIR.
    user.answerFileDialog(kwbtest::FileAnswer::path(target.string()), [&](const PlatWait& w) {
        EXPECT_TRUE(w.save);
        EXPECT_EQ(w.caption, "Save Controller Physical Description File As");
        EXPECT_EQ(w.filters,
                  (std::vector<std::pair<std::string, std::string>>{{"Controller Definition File (*.txt)", "*.txt"}}));
        EXPECT_EQ(w.defaultExt, "txt");
        EXPECT_EQ(w.initialFile, "My6639");
        EXPECT_EQ(w.initialDir, descriptions().string());
    });
    ASSERT_TRUE(pcuhcu7_writeControllerDescription(window(), controller, "FIRST", false));
    // The fallback "?" doesn't contain "other", so a missing entry fails as well.
    EXPECT_NE(std::string(util_getPrivateProfileString("PDFSAVEDIR", "?")).find("other"), std::string::npos);
    // A cancelled request says nothing and takes no id; the next save gets
    // the id after the first one's, which the configuration has not loaded.
    user.answerFileDialog(kwbtest::FileAnswer::cancel());
    EXPECT_FALSE(pcuhcu7_writeControllerDescription(window(), controller, "NEVER", false));
    saveTo(descriptions() / "second.txt");
    ASSERT_TRUE(pcuhcu7_writeControllerDescription(window(), controller, "SECOND", false));
    EXPECT_NE(fileText(target).find("AbbrevId = \"66390000\""), std::string::npos);
    EXPECT_NE(fileText(descriptions() / "second.txt").find("AbbrevId = \"66390001\""), std::string::npos);
    // The first file went to the other folder, so only the second is listed here.
    EXPECT_EQ(writtenFiles(), Strings{"second.txt"});
}

TEST_F(CtrlDescTest, AFileThatCannotBeOpenedOrWrittenIsNamedAndLeavesNoFile)
{
    tagCONTROLLER* controller = boxController("FAIL");
    const fs::path target = descriptions() / "My6639.txt";
    saveTo(target);
    user.answerBox(IDOK, box("can't open file " + target.string()));
    // The failure is set up just before the save and cleared right after it, so that it can't hit
    // a later file call.
    plat_failFileCall(PlatFileCall::Create, 1, ERROR_ACCESS_DENIED);
    EXPECT_FALSE(pcuhcu7_writeControllerDescription(window(), controller, "FAIL1", false));
    plat_failFileCall(PlatFileCall::Create, 0, 0);
    EXPECT_EQ(writtenFiles(), Strings{});

    // Unlike a failed Create, these three stages share one message. Each must also remove what was
    // already written, whether under a temporary name or the final one.
    for (PlatFileCall call : {PlatFileCall::Write, PlatFileCall::Close, PlatFileCall::Rename}) {
        SCOPED_TRACE(static_cast<int>(call));
        saveTo(target);
        user.answerBox(IDOK, box("error writing to file " + target.string()));
        plat_failFileCall(call, 1, ERROR_DISK_FULL);
        EXPECT_FALSE(pcuhcu7_writeControllerDescription(window(), controller, "FAIL2", false));
        plat_failFileCall(call, 0, 0);
        EXPECT_EQ(writtenFiles(), Strings{}) << "neither the target nor a temporary file";
    }
}

TEST_F(CtrlDescTest, ALabelOrNameThatWouldBreakTheFileIsRefusedBeforeAnyFileIsAsked)
{
    for (const char* hostile : {"SEG\"1", "SEG\r1", "SEG\n1"}) {
        tagCONTROLLER* controller = boxController("HOSTILE");
        tagSEGMENT* own = segment(controller, 0);
        tagCA* adapter = ca(own, 1);
        // The adapter is the second one, so the check has to reach beyond the first element of a
        // list. Each pointer leads into the record itself, which lets the loop overwrite the label
        // in place.
        const std::pair<tagHEADER*, char*> labels[] = {{&own->hdr, own->szName},
                                                       {&adapter->hdr, adapter->szName},
                                                       {&cuInt(adapter, 0)->cm.hdr, cuInt(adapter, 0)->szName}};
        for (const auto& [record, label] : labels) {
            SCOPED_TRACE(std::string(hostile) + " " + std::to_string(record->type));
            // The old label is put back at the end of each pass, so exactly one label is bad at a
            // time and the message must name that record.
            const std::string kept = label;
            std::strcpy(label, hostile);
            char name[RINGSTRING_SIZE] = {};
            // Taken after the label is overwritten, because the message names the record as it
            // stands during the save.
            nameObjectBarText(record, name, sizeof name);
            // Only a message box is answered here. No file answer is queued, since the refusal has
            // to come before the file request.
            user.answerBox(IDOK, box(std::string(name) + ": its label holds a double quote or a control character, "
                                                         "which a physical description file can not hold."));
            EXPECT_FALSE(pcuhcu7_writeControllerDescription(window(), controller, "HOSTILE", false));
            std::strcpy(label, kept.c_str());
        }
    }
    tagCONTROLLER* controller = boxController("NAMES");
    for (const std::string& name : {std::string("A\"B"), std::string("A\tB"), std::string(65, 'N')}) {
        // The expected text comes from the checking function itself, so this proves that the fault
        // is shown and the save refused, not how it is worded.
        user.answerBox(IDOK, box(pcuhcu7_subsystemNameFault(name.c_str())));
        EXPECT_FALSE(pcuhcu7_writeControllerDescription(window(), controller, name.c_str(), false)) << name;
    }
    // The limit lies between this name and the one refused above: 64 characters pass, 65 don't.
    EXPECT_EQ(pcuhcu7_subsystemNameFault(std::string(64, 'N').c_str()), "");
    EXPECT_EQ(writtenFiles(), Strings{});
}

} // namespace
} // namespace maintest
