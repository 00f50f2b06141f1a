/*
 * Checks cabinets, their panels and the patchports in them, from the naming format to undo. A
 * cabinet keeps its panels in order and a panel keeps a grid of patchports, which are connector
 * records and can therefore hang in cable chains. Labels are computed from the cabinet ID, the
 * panel ID, the position and the format, so renaming, resizing and moving compute them anew,
 * except where a label was typed. A patchport has to leave its chain before its record is
 * destroyed, and several tests depend on that order.
 */
#include "di/cabinet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chain_fixture.h"
#include "di/connector.h"
#include "di/newdel.h"
#include "di/panel.h"
#include "di/tambolink.h"
#include "di_fixture.h"
#include "objs/comp.h"
#include "objs/set.h"
#include "objs/utilwin.h"
#include "plat/controls.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// ChainOn adds the chain builders to DiTest here instead of PhysTest, so patchports of real panels
// can be hung below paths and above cable ends.
class Cabinets : public kwbtest::ChainOn<kwbtest::DiTest> {
protected:
    static tagCABINET* cabinet(const char* id) { return cabinet_create(id, "", "", "", 1); }
    static tagPANEL* panel(tagCABINET* c, const char* id, int32_t rows, int32_t columns,
                           const char* format = CABINET_BUILTIN_FORMATS[0], bool rowFirst = true)
    {
        return cabinet_addPanel(c, id, rows, columns, format, "", rowFirst);
    }
    static std::string label(const tagPANEL* p, int32_t row, int32_t column)
    {
        return patchport_szLabel(panel_getPatchport(p, row, column));
    }
    // Collects the labels in the panel's own sequence, which runs along the rows or down the
    // columns depending on how the panel was created.
    static std::vector<std::string> labels(const tagPANEL* p)
    {
        std::vector<std::string> result;
        for (int32_t i = 0; i < panel_getPatchportCount(p); ++i)
            result.push_back(patchport_szLabel(panel_getPatchportByIndex(p, i)));
        return result;
    }
    // Hangs the patchport below a path, as a connection does.
    static void connect(tagCONNECTOR* patchport) { addHead(path(), patchport); }
    // Asks a record after its destruction. This relies on its memory staying readable with the
    // type reset to 0.
    static bool isLive(const void* record) { return static_cast<const tagHEADER*>(record)->type != 0; }
    static void infoBox(kwbtest::ScriptedUser& user, const std::string& text)
    {
        // Queues the expected box with its exact text, caption and style, so it has to run before
        // the call that shows the box.
        user.answerBox(IDOK, {text, kAppName, MB_OK | MB_ICONINFORMATION});
    }
};

// Labels of real panels, and the refusals of the validation, which shows
// them in an information box and gives the position of the fault.
TEST_F(Cabinets, NamingFormats)
{
    // A named string, because the table keeps its c_str() pointer and needs it valid for the whole
    // test.
    const std::string length16 =
        "Format string may cause one or more patchport labels to exceed the maximum length of 16";
    // The letter rows count with 24 letters. One letter covers the indexes 0 to 23 and two letters
    // 24 * 24 = 576 more, up to 599, so 600 is the first with three. On 99 columns, row 6 and
    // column 5 is 6 * 99 + 5 = 599.
    const struct {
        const char* what;
        const char* cabinetId;
        const char* format;
        // Rows and columns count from 0. In the hexadecimal case row 9, column 9 of a 10 by 10
        // panel is index 99; counted from 1 it is 100, or 64 in hexadecimal, filled to 064. In the
        // escape case the top row of three, counted from the bottom and from 0, is 2.
        int32_t rows, columns, row, column; // a panel "01" of the cabinet, unless refused
        const char* label;                  // null: refused with this text at this position
        const char* refusal;
        // Counted from 0 in the format string. In "%PORT/G/C%" the conflicting C is character 8;
        // for a label that may become too long it is the start of the proxy, 13 in the worst case
        // row.
        int32_t position;
    } cases[] = {
        {"first built-in", "CAB1", CABINET_BUILTIN_FORMATS[0], 2, 3, 1, 0, "CAB10104", nullptr, 0},
        {"second built-in skips I", "C1", CABINET_BUILTIN_FORMATS[1], 1, 9, 0, 8, "C101J1", nullptr, 0},
        {"letters: 24", "L", "%cPORT/P%", 1, 25, 0, 24, "AA", nullptr, 0},
        {"letters: 599", "L", "%cPORT/P%", 7, 99, 6, 5, "ZZ", nullptr, 0},
        {"letters: 600", "L", "%cPORT/P%", 7, 99, 6, 6, "AAA", nullptr, 0},
        {"letters: width 3", "L", "%3cPORT/P%", 1, 1, 0, 0, "__A", nullptr, 0},
        {"hexadecimal, zero-filled", "L", "%3xPORT/P/1%", 10, 10, 9, 9, "064", nullptr, 0},
        {"escapes and comments", "L", "\\%{ note }\\{%ROW/B%", 3, 1, 0, 0, "%{2", nullptr, 0},
        {"scope conflict", "C1", "%PORT/G/C%", 0, 0, 0, 0, nullptr,
         "Found conflicting qualifiers 'C' and 'G' for proxy PORT", 8},
        {"group within a group", "C1", "%GROUP/G%", 0, 0, 0, 0, nullptr,
         "Qualifier 'G' is not appropriate for proxy GROUP", 7},
        {"base with letters", "C1", "%cPORT/1%", 0, 0, 0, 0, nullptr,
         "Qualifier '1' is not appropriate for the alphabetical conversion of proxy PORT", 7},
        {"width", "C1", "%5dPORT%", 0, 0, 0, 0, nullptr,
         "Invalid width specification of 5 for proxy PORT.  Please use a width no greater than 4", 1},
        {"direction conflict", "C1", "%PORT/L/R%", 0, 0, 0, 0, nullptr,
         "Found conflicting qualifiers 'R' and 'L' for proxy PORT", 8},
        {"twice", "C1", "%ROW/B/b%", 0, 0, 0, 0, nullptr, "Qualifier 'b' has been specified twice for proxy ROW", 7},
        {"worst case: 9 + 2 + 6", "CABINET01", "%NAME%%PANEL%%4dPORT/C%", 0, 0, 0, 0, nullptr, length16.c_str(), 13},
        {"no proxy", "C1", "%%", 0, 0, 0, 0, nullptr,
         "A valid proxy should follow the '%' character\n\nValid proxies are NAME CABINET PANEL GROUP PORT ROW COLUMN ",
         1},
        {"unknown proxy", "C1", "%SHELF/1%", 0, 0, 0, 0, nullptr,
         "Found 'SHELF' when expecting a valid proxy\n\nValid proxies are NAME CABINET PANEL GROUP PORT ROW COLUMN ",
         1},
        {"name with a width", "C1", "%2NAME%", 0, 0, 0, 0, nullptr,
         "Width or conversion specifications are not valid for NAME proxy", 1},
        {"open name", "C1", "%NAME", 0, 0, 0, 0, nullptr, "Could not find '%' character to terminate the NAME proxy",
         5},
        {"open port", "C1", "%PORT/1", 0, 0, 0, 0, nullptr,
         "Found 'end of string' when expecting '%' or a qualifier following the PORT proxy.", 7},
        {"open comment", "C1", "{ x", 0, 0, 0, 0, nullptr, "Found a '{' comment delimiter without a corresponding '}'",
         0},
        {"bad escape", "C1", "A\\q", 0, 0, 0, 0, nullptr,
         "Found invalid character sequence '\\q'.  Only '%', '{', '}', and '\\' characters may immediately follow a "
         "'\\'.",
         1},
    };
    kwbtest::ScriptedUser user;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outcomes write the position: an accepted format sets it to 0, a refused one to the
        // fault. The -1 would show a call that left it alone.
        int32_t position = -1;
        if (c.label != nullptr) {
            EXPECT_TRUE(cabinet_isPatchportNamingFormatValid(c.cabinetId, c.format, &position, false));
            EXPECT_EQ(position, 0);
            tagCABINET* cab = cabinet(c.cabinetId);
            tagPANEL* p = panel(cab, "01", c.rows, c.columns, c.format);
            EXPECT_EQ(label(p, c.row, c.column), c.label);
            // Several rows use the same cabinet ID, so each cabinet has to go before the next row
            // creates its own.
            cabinet_destroy(cab);
            continue;
        }
        // The refusal is shown since the last argument is true, and the scripted user must already
        // hold the answer by then.
        infoBox(user, c.refusal);
        EXPECT_FALSE(cabinet_isPatchportNamingFormatValid(c.cabinetId, c.format, &position, true));
        EXPECT_EQ(position, c.position);
    }
    int32_t position = -1;
    infoBox(user, "Patchport naming format must be provided");
    EXPECT_FALSE(cabinet_isPatchportNamingFormatValid("C1", "", &position, true));
    EXPECT_EQ(position, 0);
    // No answer is queued here: without show no box may appear, and the position pointer may be
    // null.
    EXPECT_FALSE(cabinet_isPatchportNamingFormatValid("C1", "", nullptr, false)) << "silent without show";
}

TEST_F(Cabinets, AResizeKeepsThePatchportsInsideAndDestroysTheRest)
{
    tagCABINET* cab = cabinet("CAB1");
    tagPANEL* p = panel(cab, "A", 3, 3);
    // From 3 by 3 to 2 by 4, the positions (1, 1) and (0, 2) lie in both grids, while (2, 0) falls
    // away with row 2.
    tagCONNECTOR* kept = panel_getPatchport(p, 1, 1);
    tagCONNECTOR* outside = panel_getPatchport(p, 2, 0);
    tagCONNECTOR* corner = panel_getPatchport(p, 0, 2);
    connect(outside);
    // The count covers connected patchports that the new size would drop. Two rows drop the
    // connected one in row 2; three rows and two columns keep it, which gives 0.
    EXPECT_EQ(panel_countPatchportsToDisconnect(p, 2, 4), 1);
    EXPECT_EQ(panel_countPatchportsToDisconnect(p, 3, 2), 0);
    disconnect_patchport(outside);
    EXPECT_EQ(panel_countPatchportsToDisconnect(p, 2, 4), 0);

    EXPECT_EQ(panel_update(p, "A", "", 2, 4, true), 1);
    EXPECT_EQ(panel_getRowCount(p), 2);
    EXPECT_EQ(panel_getColumnCount(p), 4);
    // The surviving patchports keep their records and not just their labels, so pointers to them
    // remain valid after the resize.
    EXPECT_EQ(panel_getPatchport(p, 1, 1), kept);
    EXPECT_EQ(panel_getPatchport(p, 0, 2), corner);
    EXPECT_FALSE(isLive(outside));
    EXPECT_EQ(panel_getPatchport(p, 1, 3)->lpPanel, p);
    // Numbers follow the new grid: the patchport at (1, 1) was 1 * 3 + 1 + 1 = 5 before and is 1 *
    // 4 + 1 + 1 = 6 now.
    EXPECT_EQ(labels(p), (std::vector<std::string>{"CAB1A01", "CAB1A02", "CAB1A03", "CAB1A04", "CAB1A05", "CAB1A06",
                                                   "CAB1A07", "CAB1A08"}));
    EXPECT_EQ(panel_update(p, "A", "", 2, 4, true), 0) << "nothing differs";

    // A connected patchport left outside the new size is an internal failure.
    connect(panel_getPatchport(p, 1, 3));
    EXPECT_INTERNAL_FAILURE(panel_update(p, "A", "", 2, 3, true));
}

TEST_F(Cabinets, TypedLabelsSurviveEveryRelabelling)
{
    tagCABINET* cab = cabinet("CAB1");
    tagPANEL* p = panel(cab, "A", 2, 2, "%NAME%%PANEL%%PORT/C/1%");
    panel(cab, "B", 1, 2, "%NAME%%PANEL%%PORT/C/1%");
    panel_setPatchportLabel(p, 0, 1, "MINE");
    // This and the next three steps change the format, the panel ID and size, the panel order and
    // the cabinet ID, each a reason to compute the labels again.
    panel_setPatchportNamingFormat(p, CABINET_BUILTIN_FORMATS[1]);
    panel_update(p, "Z", "", 3, 2, true);
    panel_moveDown(p);
    cabinet_update(cab, "CAB2", "", "", "", 1);
    EXPECT_EQ(label(p, 0, 1), "MINE");
    EXPECT_EQ(label(p, 0, 0), "CAB2ZA1");
    // The second built-in format gives the column as a letter and the row as a number from 1, so
    // row 2, column 1 ends in B3.
    EXPECT_EQ(label(p, 2, 1), "CAB2ZB3");
    // An empty text gives the label back to the format and also clears the typed flag, so later
    // changes will compute it again.
    panel_setPatchportLabel(p, 0, 1, "");
    EXPECT_EQ(label(p, 0, 1), "CAB2ZB1") << "an empty label is computed again";
    EXPECT_EQ(panel_getPatchport(p, 0, 1)->wFlags & PATCHPORT_LABEL_TYPED, 0);
}

TEST_F(Cabinets, MovingAPanelRenumbersThePanelsThatNumberAcrossTheCabinet)
{
    tagCABINET* cab = cabinet("K");
    // Qualifier C counts through the cabinet in panel order: A takes two numbers, so B starts at
    // 03. With P, as in panel C, the count starts again in the panel and a move leaves it alone.
    const char* across = "%PANEL%%2dPORT/C/1%";
    tagPANEL* a = panel(cab, "A", 1, 2, across);
    tagPANEL* b = panel(cab, "B", 2, 2, across);
    tagPANEL* own = panel(cab, "C", 1, 2, "%PANEL%%2dPORT/P/1%");
    EXPECT_EQ(labels(a), (std::vector<std::string>{"A01", "A02"}));
    EXPECT_EQ(labels(b), (std::vector<std::string>{"B03", "B04", "B05", "B06"}));
    panel_moveUp(b);
    EXPECT_EQ(cabinet_getPanel(cab, 0), b);
    EXPECT_EQ(labels(b), (std::vector<std::string>{"B01", "B02", "B03", "B04"}));
    // With B on top its four patchports come first, and A continues at 05.
    EXPECT_EQ(labels(a), (std::vector<std::string>{"A05", "A06"}));
    EXPECT_EQ(labels(own), (std::vector<std::string>{"C01", "C02"}));
    // The first panel cannot move up and the last cannot move down; both are internal failures, so
    // a caller has to check the position beforehand.
    EXPECT_INTERNAL_FAILURE(panel_moveUp(b));
    EXPECT_INTERNAL_FAILURE(panel_moveDown(own));

    panel_removeFromCabinet(b);
    EXPECT_EQ(cabinet_getPanelCount(cab), 2);
    EXPECT_EQ(labels(a), (std::vector<std::string>{"A01", "A02"}));
}

TEST_F(Cabinets, RemovingAPanelDisconnectsItsPatchportsFirst)
{
    tagCABINET* cab = cabinet("K");
    tagPANEL* p = panel(cab, "A", 1, 2);
    tagCONNECTOR* patchport = panel_getPatchport(p, 0, 0);
    tagPATH* above = path();
    addHead(above, patchport);
    panel_removeFromCabinet(p);
    EXPECT_FALSE(isLive(patchport));
    EXPECT_FALSE(isLive(p));
    // The removal also took the patchport out of the path's head list, so the path holds no
    // pointer to a destroyed record.
    EXPECT_EQ(above->lConnCount, 0);
    EXPECT_EQ(cabinet_getPanelCount(cab), 0);
}

TEST_F(Cabinets, SequencesRowFirstAndColumnFirst)
{
    tagCABINET* cab = cabinet("K");
    tagPANEL* columnFirst = panel(cab, "A", 3, 2, CABINET_BUILTIN_FORMATS[0], false);
    // With three rows, the bottom of column 0 is followed by the top of column 1.
    EXPECT_EQ(patchport_getNextPatchport(panel_getPatchport(columnFirst, 2, 0)), panel_getPatchport(columnFirst, 0, 1));
    EXPECT_EQ(patchport_getNextPatchport(panel_getPatchport(columnFirst, 0, 0)), panel_getPatchport(columnFirst, 1, 0));
    EXPECT_EQ(patchport_getNextPatchport(panel_getPatchport(columnFirst, 2, 1)), nullptr);
    // Column first, index 4 is column 4 / 3 = 1 and row 4 % 3 = 1.
    EXPECT_EQ(panel_getPatchportByIndex(columnFirst, 4), panel_getPatchport(columnFirst, 1, 1));
    tagPANEL* rowFirst = panel(cab, "B", 2, 2);
    EXPECT_EQ(patchport_getNextPatchport(panel_getPatchport(rowFirst, 0, 1)), panel_getPatchport(rowFirst, 1, 0));
    EXPECT_EQ(patchport_getNextPatchport(panel_getPatchport(rowFirst, 1, 1)), nullptr);
    EXPECT_EQ(patchport_getRowInPanel(panel_getPatchport(columnFirst, 2, 1)), 2);
    EXPECT_EQ(patchport_getColumnInPanel(panel_getPatchport(columnFirst, 2, 1)), 1);
    // The cabinet's patchports: each panel in its own sequence.
    EXPECT_EQ(cabinet_getPatchportCount(cab), 10);
    EXPECT_EQ(cabinet_getPatchport(cab, 1), panel_getPatchport(columnFirst, 1, 0));
    // Panel A holds 3 * 2 = 6 patchports, so index 7 is index 1 of panel B, which runs along its
    // rows: row 0, column 1.
    EXPECT_EQ(cabinet_getPatchport(cab, 7), panel_getPatchport(rowFirst, 0, 1));
    EXPECT_INTERNAL_FAILURE(cabinet_getPatchport(cab, 10));
}

TEST_F(Cabinets, APanelIsInstalledWhileOnePatchportIs)
{
    tagCABINET* cab = cabinet("K");
    tagPANEL* p = panel(cab, "A", 1, 3);
    for (int32_t c = 0; c < 3; ++c)
        panel_getPatchport(p, 0, c)->wFlags |= CONNECTOR_NOT_INSTALLED;
    EXPECT_FALSE(panel_isInstalled(p));
    // The complement is computed as an int, so it is cast back to the width of the flags before
    // the mask is applied.
    panel_getPatchport(p, 0, 1)->wFlags &= static_cast<uint16_t>(~CONNECTOR_NOT_INSTALLED);
    EXPECT_TRUE(panel_isInstalled(p));
}

TEST_F(Cabinets, TheFormatComboListsTheBuiltInsThenEachOtherFormatOnce)
{
    tagCABINET* one = cabinet("K1");
    tagCABINET* two = cabinet("K2");
    panel(one, "A", 1, 1, "%NAME%%PORT%");
    panel(one, "B", 1, 1, CABINET_BUILTIN_FORMATS[1]);
    // The same format is used in a second cabinet but must appear once in the combo, which gathers
    // formats across cabinets.
    panel(two, "A", 1, 1, "%NAME%%PORT%");
    panel(two, "B", 1, 1, "%PANEL%%ROW%");
    HWND owner = kwbtest::makeTestWindow("Owner");
    HWND combo =
        CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN, 0, 0, 80, 20, owner, nullptr, nullptr, nullptr);
    cabinet_fillNamingFormatCombo(combo);
    EXPECT_EQ(kwbtest::ScriptedUser::items(combo),
              (std::vector<std::string>{CABINET_BUILTIN_FORMATS[0], CABINET_BUILTIN_FORMATS[1], "%NAME%%PORT%",
                                        "%PANEL%%ROW%"}));
    // Destroying the owner window also destroys the combo, its child.
    DestroyWindow(owner);
}

TEST_F(Cabinets, ValuesFindersAndGeneralBoxes)
{
    tagCABINET* cab = cabinet_create("CAB1", "Floor 2", "Model 9", "S-1", 2);
    EXPECT_EQ(cabinet_find("CAB1"), cab);
    // IDs are compared with case, for cabinets here and for panels below.
    EXPECT_EQ(cabinet_find("cab1"), nullptr);
    EXPECT_FALSE(cabinet_isUpdateNeeded(cab, "CAB1", "Floor 2", "Model 9", "S-1", 2));
    EXPECT_EQ(cabinet_update(cab, "CAB1", "Floor 2", "Model 9", "S-1", 2), 0);
    tagCABINET* box = generalBox_create("BOX", "Box", "Spare parts", 0, 7);
    EXPECT_EQ(box->lGeneralBox, 7);
    EXPECT_STREQ(box->szComments, "Spare parts");
    // Updating a general box through the cabinet function turns it into a cabinet: the 7 is
    // replaced by 0 and the call reports a change.
    EXPECT_EQ(cabinet_update(box, "BOX", "Box", "M", "", 0), 1);
    EXPECT_EQ(box->lGeneralBox, 0) << "a cabinet now";
    // Three values are refused in turn: an ID held by another cabinet, an empty ID, and position
    // 3, where 0 to 2 are accepted.
    EXPECT_INTERNAL_FAILURE(cabinet_update(box, "CAB1", "", "", "", 0)) << "the ID of another cabinet";
    EXPECT_INTERNAL_FAILURE(cabinet_update(box, "", "", "", "", 0));
    EXPECT_INTERNAL_FAILURE(cabinet_update(box, "BOX", "", "", "", 3));

    tagPANEL* p = panel(cab, "P1", 1, 1);
    EXPECT_EQ(cabinet_findPanel(cab, "P1"), p);
    EXPECT_STREQ(cabinet_getPanelId(cab, 0), "P1");
    EXPECT_EQ(cabinet_findPanel(cab, "p1"), nullptr);
    EXPECT_INTERNAL_FAILURE(panel(cab, "P1", 1, 1)) << "a panel ID twice in a cabinet";
    EXPECT_INTERNAL_FAILURE(panel(cab, "P2", 100, 1));

    EXPECT_EQ(cabinet_countSuggPos(), 3);
    EXPECT_STREQ(cabinet_getSuggPosText(2), "Near devices");
    EXPECT_EQ(cabinet_findSuggPos("CENTRAL"), 1);
    EXPECT_EQ(cabinet_findSuggPos("Far"), -1);

    OCL list = ocl_new(2);
    // The box counts as well, since it has become a cabinet. The list must be empty on entry, so a
    // new one is made for the panels.
    EXPECT_EQ(cabinet_allSet(&list), 2);
    EXPECT_EQ(ocl_at(list, 0), reinterpret_cast<intptr_t>(cab));
    EXPECT_INTERNAL_FAILURE(cabinet_allSet(&list)) << "not empty";
    ocl_del(list);
    list = ocl_new(2);
    // Both refused panels left nothing behind, so P1 is the one panel listed.
    EXPECT_EQ(panel_allSet(&list), 1);
    ocl_del(list);
}

TEST_F(Cabinets, DestroyingACabinetTakesItsPanelsAndPatchportsAlong)
{
    // Arrays may exist before the test, so their number is noted and compared afterwards instead
    // of being expected at 0.
    const int32_t arrays = op_countObjs(TYPE_VLA);
    tagCABINET* cab = cabinet("K");
    panel(cab, "A", 2, 3);
    panel(cab, "B", 1, 4);
    // 2 * 3 patchports in panel A and 1 * 4 in B.
    EXPECT_EQ(op_countObjs(TYPE_CONNECTOR), 10);
    cabinet_destroy(cab);
    for (OBJTYPEID type : {TYPE_CABINET, TYPE_PANEL, TYPE_CONNECTOR})
        EXPECT_EQ(op_countObjs(type), 0) << type;
    EXPECT_EQ(op_countObjs(TYPE_VLA), arrays);
    // Popping fails when no cursor is left on the stack, which shows that the destruction took
    // back what it pushed.
    EXPECT_INTERNAL_FAILURE(popCursor()) << "the wait cursor was taken back";

    tagCABINET* cabled = cabinet("C");
    // The local variable hides the helper of the same name, so the helper is reached through this.
    // A patchport that still carries a cable stops the destruction of its cabinet.
    this->cabled(panel_getPatchport(panel(cabled, "A", 1, 1), 0, 0), "J", CABLE_MM_JUMPER);
    EXPECT_INTERNAL_FAILURE(cabinet_destroy(cabled));
}

TEST_F(Cabinets, DestroyingACabinetDisconnectsItsLinkedPatchportsFirst)
{
    tagCABINET* cab = cabinet("K");
    tagPANEL* p = panel(cab, "A", 1, 2);
    tagCONNECTOR* patchport = panel_getPatchport(p, 0, 0);
    tagPATH* above = path();
    tagCUINT* below = cuInt();
    patchport->wOrientation = SUPER_IS_BACK;
    addHead(above, patchport);
    // The lower side is linked by hand because the patchport already exists in its panel, whereas
    // connectorBetween would create a new connector.
    patchport->lpLower = hdr(below);
    below->lpSuper = hdr(patchport);
    // The link is built while the patchport is still in the chain, so the destruction has to bring
    // its members up to date: afterwards they are the path and the lower end.
    tamboLink_build(&below->cm);
    cabinet_destroy(cab);
    EXPECT_FALSE(isLive(patchport));
    EXPECT_EQ(below->lpSuper, hdr(above)) << "the gap closed: the path holds no freed patchport";
    // The next check reads through this pointer, so the test stops here if it is null.
    ASSERT_NE(below->cm.lpTamboLink, nullptr);
    EXPECT_EQ(kwbtest::PhysTest::elements<tagHEADER>(below->cm.lpTamboLink->vlaMembers),
              (std::vector<tagHEADER*>{hdr(above), hdr(below)}));

    // A patchport still in a chain is never freed.
    tagCABINET* other = cabinet("L");
    tagCONNECTOR* held = panel_getPatchport(panel(other, "A", 1, 1), 0, 0);
    addHead(path(), held);
    // Called directly, the destruction does not disconnect first as the cabinet functions do, so a
    // connector held in a chain is refused.
    EXPECT_INTERNAL_FAILURE(connector_destroy(held));
}

// A longer ID would push a valid "%NAME%" format past 16 characters: the
// rename is refused with the formatter's reason and changes nothing.
TEST_F(Cabinets, ARenameThatWouldMakeLabelsTooLongIsRefused)
{
    tagCABINET* cab = cabinet("CAB1");
    panel(cab, "A", 1, 2);
    tagPANEL* wide = panel(cab, "B", 1, 2, "%NAME%%PANEL%%4dPORT/C%");
    CabinetRenameRefusal refusal;
    EXPECT_EQ(cabinet_update(cab, "CABINET01", "New", "", "", 0, &refusal), CABINET_RENAME_REFUSED);
    EXPECT_EQ(refusal.panel, wide);
    // Character 13 is where the PORT proxy of the wide format begins. The longest label would have
    // 9 + 2 + 6 = 17 characters, one above the limit.
    EXPECT_EQ(refusal.position, 13);
    EXPECT_EQ(refusal.text, "Format string may cause one or more patchport labels to exceed the maximum length of 16");
    // The new description would have been valid, yet it is not stored either: the check comes
    // before the first change.
    EXPECT_STREQ(cab->szId, "CAB1");
    EXPECT_STREQ(cab->szDescription, "");
    // PORT/C counts from 0 across the cabinet. Panel A takes 0 and 1, so the second patchport of B
    // is 0003.
    EXPECT_EQ(label(wide, 0, 1), "CAB1B0003");
    // The general box function applies the same check, and the refusal details may be left out
    // with null.
    EXPECT_EQ(generalBox_update(cab, "CABINET01", "", "", 0, 1, nullptr), CABINET_RENAME_REFUSED);
    EXPECT_EQ(cab->lGeneralBox, 0);

    EXPECT_EQ(cabinet_update(cab, "CAB12", "", "", "", 1, &refusal), 1);
    EXPECT_EQ(label(wide, 0, 1), "CAB12B0003");

    // An ID kept as a file holds it is not checked again: its labels are
    // not computed anew.
    std::strcpy(cab->szId, "CABINET01");
    // The ID passed equals the one stored, so the update goes through although a rename to it was
    // refused above. The label still begins with CAB12, which shows that it was not recomputed.
    EXPECT_EQ(cabinet_update(cab, "CABINET01", "Kept", "", "", 1, &refusal), 1);
    EXPECT_EQ(generalBox_update(cab, "CABINET01", "Kept", "", 1, 1, nullptr), 1);
    EXPECT_EQ(label(wide, 0, 1), "CAB12B0003");
}

TEST_F(Cabinets, ABackedOutUnitOfPanelChangesLeavesTheStoreAsNoted)
{
    tagCABINET* cab = cabinet("CAB1");
    tagPANEL* a = panel(cab, "A", 2, 2, "%NAME%%PANEL%%PORT/C%");
    panel(cab, "B", 1, 3);
    dropUnits();
    // The note is taken once the starting panels exist and before the unit opens, so it describes
    // exactly the state that backing out has to restore.
    StoreNote* note = comp_noteStore();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    panel_update(a, "Q", "moved", 3, 1, false);
    // Row 2 exists only since the resize to three rows one line earlier, so the typed label sits
    // on a patchport created in this unit.
    panel_setPatchportLabel(a, 2, 0, "TYPED");
    panel_moveDown(a);
    panel(cab, "C", 2, 2);
    cabinet_update(cab, "CAB2", "", "", "", 2);
    // After the move down, panel B is first, so this removes a panel that existed before the unit,
    // unlike C, which was added in it.
    panel_removeFromCabinet(cabinet_getPanel(cab, 0));
    // Created and destroyed within the same unit, so backing out must leave no trace of it.
    cabinet_destroy(cabinet("OTHER"));
    undo_redoInProgressPrivate();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
    // The panel comes back at its old place and as the same record, so the pointer taken before
    // the unit still fits.
    EXPECT_EQ(cabinet_getPanel(cab, 0), a);
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

} // namespace
