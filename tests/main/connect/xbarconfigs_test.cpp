// The crossbar configurations dialog: the matrix's geometry by the
// switch's size, the header slots, scrolling, clicks that toggle the
// points they hit, the configurations added, renamed, deleted and made the
// default, and the one unit of work that OK keeps and Cancel backs out.
#include "main/connect/crossbar.h"
#include "main/connect/xbarmatrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "crossbar_fixture.h"
#include "di/newdel.h"
#include "di/phystext.h"
#include "di/switch.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/pools_fixture.h"
#include "support/sample_file.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Builds the expectation for a message box with a single OK button: the icon is OR-ed into MB_OK
// and the second member stays std::nullopt. A box with other buttons, such as the Yes/No question
// before a delete, cannot be described with it.
kwbtest::BoxMatch expectedBox(const std::string& text, UINT icon)
{
    return kwbtest::BoxMatch{text, std::nullopt, MB_OK | icon};
}

// Drives the dialog through scripts: a test hands run() a lambda that clicks, reads and finally
// closes the dialog with OK or Cancel, and then checks the returned result and the undo state
// outside it.
class CrossbarConfigsTest : public CrossbarSampleTest {
protected:
    // Runs the dialog with `act` on it; its result.
    int32_t run(tagSWITCH* crossbar, std::function<void(kwbtest::Dialog&)> act)
    {
        // The script has to be registered before the dialog starts, because it runs while
        // crossbr_runConfigs is still on the stack. That is also why the lambdas can capture the
        // test's locals by reference.
        user.answerDialog(CROSSBAR_CONFIGS_DIALOG, std::move(act));
        return crossbr_runConfigs(crossbar, window());
    }
    // A left button released on the matrix at its client point.
    void release(kwbtest::Dialog& d, int32_t x, int32_t y)
    {
        // The coordinates are relative to the matrix control, the same system as columnX() and
        // rowY() of the geometry. No button-down is sent first, so the toggle must hang on the
        // release.
        user.mouse(d.item(CROSSBAR_IDC_PORTS), WM_LBUTTONUP, x, y);
    }
    // The count covers the whole log so far, so a caller takes it before a click and compares with
    // that number plus one.
    static size_t beeps(const kwbtest::ScriptedUser& u) { return u.log(PlatLogKind::Beep).size(); }
};

// Checks the layout arithmetic from a given width and height, without opening the dialog.
TEST_F(CrossbarConfigsTest, TheGeometryFollowsTheSwitchsSize)
{
    struct Case {
        const char* what;
        int32_t ports, links;
        int32_t slots, rows, rowHeight, hMax, vMax;
    };
    // In a 320 by 100 area, 3 ports get 4 slots 80 apart, while 5 or 20 ports get 8 slots 40
    // apart. With 20 by 6, 8 columns and 4 rows fit, which leaves scroll ranges of 20 - 8 = 12 and
    // 6 - 4 = 2; the smaller switches fit and have none.
    const Case cases[] = {
        {"3 by 2", 3, 2, 4, 2, 50, 0, 0},
        {"5 by 4", 5, 4, 8, 4, 25, 0, 0},
        {"20 by 6", 20, 6, 8, 4, 25, 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tagSWITCH* crossbar = madeSwitch("XG", c.ports, c.links);
        const CrossbarMatrixGeometry g = crossbr1_matrixGeometry(crossbar, 320, 100);
        EXPECT_EQ(g.slots, c.slots);
        EXPECT_EQ(g.columnSpacing, 320 / c.slots);
        // The first column stays at 20 for both spacings, half of the 40 that one of eight header
        // slots takes. With 4 slots the columns therefore fall at 20, 100 and 180, the middles of
        // header slots 0, 2 and 4.
        EXPECT_EQ(g.firstColumnX, 20);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.rowHeight, c.rowHeight);
        EXPECT_EQ(g.rowY(0), c.rowHeight / 2);
        EXPECT_EQ(g.hScrollMax, c.hMax);
        EXPECT_EQ(g.vScrollMax, c.vMax);
    }
}

TEST_F(CrossbarConfigsTest, AFewChannelInterfacesStandUnderEveryOtherHeaderSlot)
{
    tagSWITCH* crossbar = madeSwitch("XBAR03", 3, 2);
    // OK returns 0 here instead of IDOK, because the script only reads the dialog and changes
    // nothing.
    EXPECT_EQ(run(crossbar,
                  [&](kwbtest::Dialog& d) {
                      EXPECT_EQ(d.caption(), "Crossbar Configurations");
                      // Three ports use the double spacing, so ports 0, 1 and 2 are labelled at
                      // header offsets 0, 2 and 4 and the other five slots stay blank.
                      const Strings labels{"1", "", "2", "", "3", "", "", ""};
                      for (int slot = 0; slot < CROSSBAR_HEADER_SLOTS; ++slot) {
                          // The header controls have consecutive ids, so a slot's control is the
                          // first id plus its zero-based offset.
                          EXPECT_EQ(d.text(CROSSBAR_IDC_HEADER_LABEL + slot), labels[slot]) << slot;
                          EXPECT_EQ(d.text(CROSSBAR_IDC_HEADER_CHPIDS + slot),
                                    labels[slot].empty() ? "" : "No Connection");
                      }
                      EXPECT_TRUE(d.visible(CROSSBAR_IDC_HEADER_LINE + 1)) << "slot 2's line";
                      EXPECT_FALSE(d.visible(CROSSBAR_IDC_HEADER_LINE)) << "slot 1 is not used";
                      const CrossbarMatrixView& view = crossbr1_matrixView();
                      RECT client;
                      GetClientRect(d.item(CROSSBAR_IDC_PORTS), &client);
                      // A client rectangle starts at 0, so its bottom is the height; two links
                      // share it as two rows.
                      EXPECT_EQ(view.geometry.rowHeight, client.bottom / 2);
                      // Each column under its slot's label.
                      RECT matrix;
                      GetWindowRect(d.item(CROSSBAR_IDC_PORTS), &matrix);
                      for (int column = 0; column < 3; ++column) {
                          RECT label;
                          GetWindowRect(d.item(CROSSBAR_IDC_HEADER_LABEL + 2 * column), &label);
                          // Both sides are screen coordinates, but columnX() counts from the
                          // client area while matrix.left is the window's outer edge. The
                          // tolerance of 2 pixels takes up a thin border and the rounding of the
                          // halves.
                          EXPECT_NEAR(matrix.left + view.geometry.columnX(column), (label.left + label.right) / 2, 2);
                      }
                      EXPECT_FALSE(d.enabled(CROSSBAR_IDC_CONFIG_DELETE)) << "only Normal";
                      EXPECT_EQ(d.items(CROSSBAR_IDC_CONFIG_LIST), Strings{"Normal"});
                      EXPECT_EQ(d.text(CROSSBAR_IDC_DEFAULT_NAME), "Normal");
                      d.ok();
                  }),
              0);
    EXPECT_EQ(undo_inProgressIsEmpty(), 1) << "nothing changed: backed out";
}

TEST_F(CrossbarConfigsTest, TheHeaderNamesTheChannelInterfacesCHPIDsAndScrollsByPages)
{
    char chpids[RINGSTRING_SIZE] = {};
    // The expected text comes from the model and not from a literal. Port index 1 is shown as "2"
    // and stands at header offset 2, since this matrix also uses every other slot.
    port_sysCHPIDs(xbar->lpPorts[1], chpids, sizeof chpids);
    run(xbar, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CROSSBAR_IDC_HEADER_LABEL + 2), "2");
        EXPECT_EQ(d.text(CROSSBAR_IDC_HEADER_CHPIDS + 2), chpids);
        // Keeps the comparison above meaningful: a port without a connection would show the same
        // filler text as an unused one.
        EXPECT_NE(std::string(chpids), "No Connection");
        d.cancel();
    });
    tagSWITCH* wide = madeSwitch("XBAR20", 20, 6);
    run(wide, [&](kwbtest::Dialog& d) {
        HWND matrix = d.item(CROSSBAR_IDC_PORTS);
        // The reference is taken once and read again after each scroll, so it relies on
        // crossbr1_matrixView() returning the live view and not a copy.
        const CrossbarMatrixView& view = crossbr1_matrixView();
        struct Step {
            int bar;
            UINT code;
            int pos;
            int32_t first;
            std::string label;
        };
        // The steps build on each other, with 8 columns shown and 12 as the last first port: 0 + 8
        // = 8, then 16 is held at 12, a line right stays at 12, a line left gives 11, the thumb's
        // 30 is held at 12, and a page left gives 4. The label is the first port plus one.
        const Step steps[] = {
            {SB_HORZ, SB_PAGERIGHT, 0, 8, "9"},        {SB_HORZ, SB_PAGERIGHT, 0, 12, "13"},
            {SB_HORZ, SB_LINERIGHT, 0, 12, "13"},      {SB_HORZ, SB_LINELEFT, 0, 11, "12"},
            {SB_HORZ, SB_THUMBPOSITION, 30, 12, "13"}, {SB_HORZ, SB_PAGELEFT, 0, 4, "5"},
        };
        for (const Step& s : steps) {
            user.scroll(matrix, s.bar, s.code, s.pos);
            EXPECT_EQ(view.firstPort, s.first);
            EXPECT_EQ(d.text(CROSSBAR_IDC_HEADER_LABEL), s.label);
            // The scroll bar's own position must follow the view, including where the requested
            // position was cut to the range.
            EXPECT_EQ(GetScrollPos(matrix, SB_HORZ), s.first);
        }
        // Six links with four rows showing leave a range of 2, so a full page down stops there.
        user.scroll(matrix, SB_VERT, SB_PAGEDOWN);
        EXPECT_EQ(view.firstLink, 2);
        d.cancel();
    });
}

TEST_F(CrossbarConfigsTest, AClickTogglesThePointsItHitsAndTwiceLeavesNoNetChange)
{
    int32_t config = -1;
    const std::string unit = "Undo changes to configurations for crossbar XBAR01\tAlt+Backspace";
    EXPECT_EQ(run(xbar,
                  [&](kwbtest::Dialog& d) {
                      const CrossbarMatrixView& view = crossbr1_matrixView();
                      config = view.config;
                      const CrossbarMatrixGeometry& g = view.geometry;
                      // Takes a snapshot of the 4 by 4 points, port by port, so that port p and
                      // link l stand at index p * 4 + l. Comparing whole snapshots also catches a
                      // click that toggles a neighbour.
                      auto points = [&] {
                          std::vector<bool> defined;
                          for (int32_t port = 0; port < 4; ++port)
                              for (int32_t link = 0; link < 4; ++link)
                                  defined.push_back(swConfig_isConnectionDefined(xbar, config, port, link));
                          return defined;
                      };
                      const std::vector<bool> start = points();
                      const bool before = swConfig_isConnectionDefined(xbar, config, 1, 2);
                      // Aims 14 pixels off the centre on both axes, which must still hit port 1,
                      // link 2, at index 6 of the snapshot.
                      release(d, g.columnX(1) + 14, g.rowY(2) - 14);
                      std::vector<bool> expected = start;
                      expected[1 * 4 + 2] = !before;
                      EXPECT_EQ(points(), expected) << "that point alone";
                      // A second hit, now at the centre, restores the point, yet the view stays
                      // marked as changed. That flag, and not a comparison with the start, goes
                      // with the IDOK result below.
                      release(d, g.columnX(1), g.rowY(2));
                      EXPECT_EQ(points(), start);
                      EXPECT_TRUE(view.changed);
                      // Between the points: a beep; right of the grid: nothing.
                      const size_t beeped = beeps(user);
                      release(d, g.columnX(1) + g.columnSpacing / 2, g.rowY(0));
                      EXPECT_EQ(beeps(user), beeped + 1);
                      release(d, g.gridWidth + 5, g.rowY(0));
                      EXPECT_EQ(beeps(user), beeped + 1);
                      d.ok();
                  }),
              IDOK);
    EXPECT_EQ(undoText(), unit) << "OK ends the unit though nothing changed on balance";
}

TEST_F(CrossbarConfigsTest, ConfigurationsAreAddedRenamedDeletedAndMadeTheDefault)
{
    const std::string noName = "Crossbar configuration has no name.\r\n\r\nGive it a name, or cancel.";
    const std::string inUse = "Configuration name is already in use.\r\n\r\nRespecify, or cancel.";
    EXPECT_EQ(run(xbar,
                  [&](kwbtest::Dialog& d) {
                      // One script serves the whole name dialog: a refused OK leaves it open, so
                      // the next name is typed into the same box. Each message box answer is
                      // queued before the OK that raises it, as the box is modal.
                      user.answerDialog(CROSSBAR_CONFIG_NAME_DIALOG, [&](kwbtest::Dialog& name) {
                          user.answerBox(IDOK, expectedBox(noName, MB_ICONINFORMATION));
                          name.ok();
                          user.answerBox(IDOK, expectedBox(inUse, MB_ICONINFORMATION));
                          name.setText(CROSSBAR_IDC_LABEL, "Normal");
                          name.ok();
                          name.setText(CROSSBAR_IDC_LABEL, "Night");
                          name.ok();
                      });
                      d.click(CROSSBAR_IDC_CONFIG_ADD);
                      EXPECT_EQ(d.items(CROSSBAR_IDC_CONFIG_LIST), (Strings{"Normal", "Night"}));
                      EXPECT_EQ(d.text(CROSSBAR_IDC_CONFIG_LIST), "Night");
                      EXPECT_TRUE(d.enabled(CROSSBAR_IDC_CONFIG_DELETE));
                      // A rename to its own name changes nothing.
                      user.answerDialog(CROSSBAR_CONFIG_NAME_DIALOG, [&](kwbtest::Dialog& name) {
                          EXPECT_EQ(name.text(CROSSBAR_IDC_LABEL), "Night");
                          name.ok();
                      });
                      d.click(CROSSBAR_IDC_CONFIG_RENAME);
                      user.answerDialog(CROSSBAR_CONFIG_NAME_DIALOG, [&](kwbtest::Dialog& name) {
                          name.setText(CROSSBAR_IDC_LABEL, "Late");
                          name.ok();
                      });
                      d.click(CROSSBAR_IDC_CONFIG_RENAME);
                      // Acts on the selected configuration, which is still the renamed one at this
                      // point.
                      d.click(CROSSBAR_IDC_DEFAULT_SET);
                      EXPECT_EQ(d.text(CROSSBAR_IDC_DEFAULT_NAME), "Late");
                      // Deletes the entry in front of the default. "Late" moves from index 1 to 0,
                      // and the stored default index has to move with it, as the checks after the
                      // dialog confirm.
                      d.select(CROSSBAR_IDC_CONFIG_LIST, "Normal");
                      user.answerBox(IDYES);
                      d.click(CROSSBAR_IDC_CONFIG_DELETE);
                      EXPECT_EQ(d.items(CROSSBAR_IDC_CONFIG_LIST), Strings{"Late"});
                      EXPECT_FALSE(d.enabled(CROSSBAR_IDC_CONFIG_DELETE));
                      d.ok();
                  }),
              IDOK);
    ASSERT_EQ(switch_getConfigCount(xbar), 1);
    EXPECT_STREQ(swConfig_getName(xbar, 0), "Late");
    EXPECT_EQ(switch_getDefaultConfig(xbar), 0);
    // Fifteen is the most.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Starts at 1 because "Late" is already there: C1 to C14 bring the count to 15.
    for (int i = 1; i < SWITCH_MAX_CONFIGS; ++i)
        switch_addConfig(xbar, ("C" + std::to_string(i)).c_str());
    uow_end("");
    dropUnits();
    EXPECT_EQ(run(xbar,
                  [&](kwbtest::Dialog& d) {
                      user.answerBox(IDOK,
                                     expectedBox("15 named configurations are supported.\r\n\r\nThey are all in use.",
                                                 MB_ICONERROR));
                      // The limit is reported straight away, so no name dialog is scripted here.
                      // Nothing is added, and the OK that follows returns 0.
                      d.click(CROSSBAR_IDC_CONFIG_ADD);
                      d.ok();
                  }),
              0);
}

TEST_F(CrossbarConfigsTest, CancelBacksOutEveryChangeAndARefusedEndKeepsTheDialogOpen)
{
    // Wraps a run that adds a configuration, toggles a point, changes the default and deletes a
    // configuration, so that the backout has to restore the four kinds of change together.
    kwbtest::expectStoreUnchanged([&] {
        EXPECT_EQ(run(xbar,
                      [&](kwbtest::Dialog& d) {
                          user.answerDialog(CROSSBAR_CONFIG_NAME_DIALOG, [](kwbtest::Dialog& name) {
                              name.setText(CROSSBAR_IDC_LABEL, "Night");
                              name.ok();
                          });
                          d.click(CROSSBAR_IDC_CONFIG_ADD);
                          const CrossbarMatrixGeometry& g = crossbr1_matrixView().geometry;
                          release(d, g.columnX(0), g.rowY(0));
                          d.click(CROSSBAR_IDC_DEFAULT_SET);
                          d.select(CROSSBAR_IDC_CONFIG_LIST, "Normal");
                          user.answerBox(IDYES);
                          d.click(CROSSBAR_IDC_CONFIG_DELETE);
                          d.cancel();
                      }),
                  0);
    });
    EXPECT_EQ(undo_inProgressIsEmpty(), 1);
    // A production file takes no configuration change: the end is refused,
    // the dialog stays open on a new unit.
    setConfigIsProd(1);
    EXPECT_EQ(run(xbar,
                  [&](kwbtest::Dialog& d) {
                      const CrossbarMatrixGeometry& g = crossbr1_matrixView().geometry;
                      // Makes a real change first, since an OK without one would not try to keep
                      // anything and could not be refused.
                      release(d, g.columnX(0), g.rowY(0));
                      user.answerBox(IDOK);
                      d.ok();
                      // The refused change is gone along with its unit: the flag is clear again,
                      // which is why the second OK returns 0 and not IDOK.
                      EXPECT_FALSE(crossbr1_matrixView().changed);
                      EXPECT_EQ(undo_inProgressIsEmpty(), 0) << "a new unit";
                      // Reset inside the script so that the second OK runs without the production
                      // setting, and so that the setting is off again when the test ends.
                      setConfigIsProd(0);
                      d.ok();
                  }),
              0);
    EXPECT_EQ(undo_inProgressIsEmpty(), 1);
}

} // namespace
} // namespace maintest
