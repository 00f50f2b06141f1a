// The port matrix editor's choice of ports on CFG1 of director 1A: the
// exceptions, the filters, the related ports, the channel-side split over
// hand-made routes through the director, the sorts, and Show Related and
// the views in the editor itself.
#include "main/dir/pmxaxes.h"

#include <gtest/gtest.h>

#include <plat/dlg.h>

#include <vector>

#include "di/route.h"
#include "graf/visibility.h"
#include "pmxdlg_fixture.h"

namespace maintest {
namespace {

// Checks the functions that pick, split and order the ports on the matrix axes, first on plain
// port lists and then through the buttons of the open editor. The direct tests share one
// ConnectionMatrix, bound to director 1A before each test, and work in the edit session that the
// base fixture leaves open. They change ports through the dircfg_ calls or the model first and
// call the filter, split or sort afterwards, because the result reflects the state at the moment
// of the call. The editor tests act inside edit() and read the axes back from the dialog.
class PortAxesTest : public SwitchConfigDialogTest {
protected:
    void SetUp() override
    {
        SwitchConfigDialogTest::SetUp();
        matrix.setDir(model.dir1A);
    }
    // The port's plug, made a director port when it has none.
    tagHEADER* plugOf(const tagDIR* dir, int32_t port)
    {
        tagDIRSOC* socket = kwbtest::ConnectionFixture::socket(dir, port);
        if (socket->lpDirPL == nullptr)
            changeModel([&] { kwbtest::ConnectionFixture::dirPort(dir, port); });
        // Read again through the same socket, since the plug may have been put there only by the
        // change above.
        return socket->lpDirPL;
    }
    void makeLink(int32_t port)
    {
        changeModel([&] { kwbtest::ConnectionFixture::dirLink(model.dir1A, port); });
    }
    tagHEADER* plug(int32_t port) { return plugOf(model.dir1A, port); }
    // A route from the CHPID's path through the plugs to the control unit's.
    static Route route(std::initializer_list<tagHEADER*> hops)
    {
        Route r;
        // The first plug stands in for both ends of the route: {05, 10} becomes 05, 05, 10, 05, of
        // which the middle two are the hops. The list must not be empty, because its first element
        // is read here.
        r.push(hops.begin()[0]);
        for (tagHEADER* hop : hops)
            r.push(hop);
        r.push(hops.begin()[0]);
        return r;
    }

    ConnectionMatrix matrix{true, true};
};

TEST_F(PortAxesTest, ExceptionsAreExplicitStatesUnderADefaultOtherThanNAndDedications)
{
    struct Case {
        uint32_t defaultState;
        uint32_t state; // of (05, 07)
        bool dedicated;
        bool exception;
    };
    // An explicit state counts even when it equals the default, as {'A', 'A'} shows. Under 'N'
    // neither 'A' nor 'P' counts, while a dedication makes an exception under 'N' and 'A' alike.
    const Case cases[] = {
        {'A', 'D', false, false}, {'A', 'A', false, true},  {'A', 'P', false, true},
        {'P', 'A', false, true},  {'P', 'D', false, false}, {'N', 'A', false, false},
        {'N', 'P', false, false}, {'N', 'D', true, true},   {'A', 'D', true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.defaultState)) + static_cast<char>(c.state));
        // The default is written to the stored configuration, so the session is closed first and a
        // new one opened afterwards. The working copy then starts with the new default and without
        // the states of the previous case.
        dircfg_cancelEdit();
        portConfigSet_setDefConnectionState(&cfg1->portConfigSet, c.defaultState);
        ASSERT_EQ(dircfg_startEdit(cfg1, window()), 1);
        dircfg_setPortConnectionState(0x05, 0x07, c.state);
        dircfg_setPortDedicated(0x05, c.dedicated, c.dedicated ? 0x07 : -1);
        EXPECT_EQ(pmxaxes_isException(matrix, 0x05, 0x07), c.exception);
        EXPECT_FALSE(pmxaxes_isException(matrix, 0x05, 0x08)) << "a pair at its default";
        // Both ends of an excepted pair pass the filter, so the single pair 05-07 yields two
        // ports.
        const PortList exceptions = pmxaxes_filter(PMX_IDC_FILTER_EXCEPTIONS, pmxaxes_candidates(), matrix);
        EXPECT_EQ(exceptions, c.exception ? (PortList{0x05, 0x07}) : PortList{});
    }
}

TEST_F(PortAxesTest, TheFiltersKeepTheCandidatesTheyName)
{
    const PortList all = pmxaxes_candidates();
    // 04 to 3F makes 0x3F - 0x04 + 1 = 60 ports.
    ASSERT_EQ(all.size(), 60u);
    EXPECT_EQ(all.front(), 0x04);
    EXPECT_EQ(all.back(), 0x3F) << "the CUP left out";
    EXPECT_EQ(pmxaxes_filter(PMX_IDC_FILTER_ALL, all, matrix), all);
    // The diagram filter goes by this mark in the socket's place, so setting it on two sockets is
    // enough and no diagram has to be drawn.
    for (int32_t port : {0x07, 0x09})
        kwbtest::ConnectionFixture::socket(model.dir1A, port)->place.wMarks |= VIS_SOCKET_SHOWN;
    EXPECT_EQ(pmxaxes_filter(PMX_IDC_FILTER_DIAGRAM, all, matrix), (PortList{0x07, 0x09}));
    // The expected list is built from the socket's own predicate in candidate order, so it also
    // pins the order the filter returns.
    PortList connected;
    for (int32_t port : all)
        if (dirSoc_isLogicallyConnected(dircfg_getPortDirSoc(port)))
            connected.push_back(port);
    EXPECT_EQ(pmxaxes_filter(PMX_IDC_FILTER_CONNECTED, all, matrix), connected);
    EXPECT_LT(connected.size(), all.size());
}

TEST_F(PortAxesTest, RelatedPortsAreTheSelectionsUsedPartnersAndDedicatedOnes)
{
    // A dedication is followed from either end: 06 is given the partner 07, and selecting 07
    // brings back 06. Selecting 05 alone gives 20 without 05, since a selected port is in the
    // result only as a partner.
    dircfg_setPortDedicated(0x05, true, 0x20);
    dircfg_setPortDedicated(0x06, true, 0x07);
    EXPECT_EQ(pmxaxes_related({0x05}, pmxaxes_candidates(), matrix), (PortList{0x20}));
    EXPECT_EQ(pmxaxes_related({0x06, 0x07}, pmxaxes_candidates(), matrix), (PortList{0x06, 0x07}))
        << "partners count even when selected themselves";
    EXPECT_EQ(pmxaxes_related({0x09}, pmxaxes_candidates(), matrix), PortList{});
}

TEST_F(PortAxesTest, TheChannelSideSplitPutsEnteredSocketsOnTopAndTheOthersBySide)
{
    // 05 -> 10 and 06 -> 11 through the director; 12 a link nobody routes.
    makeLink(0x12);
    RouteList routes;
    routes.append(route({plug(0x05), plug(0x10)}));
    routes.append(route({plug(0x06), plug(0x11)}));
    // A hop onward through 2B: only the sockets of this director count.
    routes.append(route({plug(0x05), plug(0x3F), plugOf(model.dir2B, 0x04), plugOf(model.dir2B, 0x08)}));
    // 3F is crossed by the third route but missing here, so it must not reach the rows. 20 is
    // listed although no route and no link touches it.
    const PortList shown{0x05, 0x06, 0x10, 0x11, 0x12, 0x20};
    PortList rows;
    PortList columns;
    pmxaxes_splitOnRoutes(routes, shown, false, matrix, rows, columns);
    EXPECT_EQ(columns, (PortList{0x05, 0x06, 0x20})) << "entered, and a port nobody routes";
    EXPECT_EQ(rows, (PortList{0x10, 0x11, 0x12})) << "left, and a link nobody routes";

    // Outside exceptions mode a dedicated partner joins the other axis,
    // even one the filter left out.
    dircfg_setPortDedicated(0x10, true, 0x30);
    // Both lists still hold the previous result. The expected values contain no port twice, so the
    // split has to start them afresh.
    pmxaxes_splitOnRoutes(routes, shown, false, matrix, rows, columns);
    EXPECT_EQ(columns, (PortList{0x05, 0x06, 0x20, 0x30}));
    EXPECT_EQ(rows, (PortList{0x10, 0x11, 0x12}));

    // In exceptions mode an exception between two columns shows crosswise.
    dircfg_setPortDedicated(0x10, false, -1);
    dircfg_setPortConnectionState(0x05, 0x06, 'P');
    pmxaxes_splitOnRoutes(routes, shown, true, matrix, rows, columns);
    EXPECT_EQ(columns, (PortList{0x05, 0x06, 0x20}));
    // 06 is appended to the rows and also stays a column, which gives the pair 05-06 a cell at row
    // 06, column 05.
    EXPECT_EQ(rows, (PortList{0x10, 0x11, 0x12, 0x06}));
}

TEST_F(PortAxesTest, ARouteWithAnEntryPlugNotFollowedByAPlugIsLeftOut)
{
    RouteList routes;
    Route broken;
    broken.push(plug(0x05));
    broken.push(plug(0x05));
    // The director's own record stands where the plug after 05 belongs. A route holds plain
    // tagHEADER pointers, so the split must tell plugs from other records while it runs.
    broken.push(reinterpret_cast<tagHEADER*>(model.dir1A));
    broken.push(plug(0x10));
    broken.push(plug(0x10));
    routes.append(broken);
    routes.append(route({plug(0x06), plug(0x11)}));
    PortList rows;
    PortList columns;
    pmxaxes_splitOnRoutes(routes, {0x05, 0x06, 0x10, 0x11}, false, matrix, rows, columns);
    // With their route left out, 05 and 10 are placed as ports that nobody routes and that are not
    // links, which puts both in the columns. The intact route of 06 and 11 is still split.
    EXPECT_EQ(columns, (PortList{0x05, 0x06, 0x10})) << "05 and 10 by their plugs alone";
    EXPECT_EQ(rows, (PortList{0x11}));
}

TEST_F(PortAxesTest, SortsByAddressNameAndConnectionText)
{
    dircfg_setPortName(0x09, "B");
    dircfg_setPortName(0x05, "A");
    dircfg_setPortName(0x07, "B");
    PortList ports{0x09, 0x07, 0x06, 0x05};
    pmxaxes_sort(ports, PMX_IDC_SORT_ADDRESS, false);
    EXPECT_EQ(ports, (PortList{0x05, 0x06, 0x07, 0x09}));
    pmxaxes_sort(ports, PMX_IDC_SORT_NAME, false);
    EXPECT_EQ(ports, (PortList{0x06, 0x05, 0x07, 0x09})) << "the empty name first, equal names by number";

    // No port of the small model has a connection text: by number. Port 20
    // is a link, whose short text is "...", 3F shows its chain's far end.
    makeLink(0x20);
    PortList texted{0x3F, 0x20, 0x09, 0x05};
    pmxaxes_sort(texted, PMX_IDC_SORT_CONNECTION, false);
    EXPECT_EQ(texted, (PortList{0x05, 0x09, 0x20, 0x3F}));
    char shortText[64] = {};
    dircfg_getPortShortConnectionText(0x20, shortText, sizeof shortText);
    // The order expected below depends on these two short texts, so both are asserted before the
    // sort.
    ASSERT_STREQ(shortText, "...");
    dircfg_getPortShortConnectionText(0x3F, shortText, sizeof shortText);
    ASSERT_STRNE(shortText, "") << "the chained port's far end";
    // With the last argument true the sort goes by the short texts: 3F leads with its far end, 20
    // with "..." follows, and 05 and 09 come last in number order.
    pmxaxes_sort(texted, PMX_IDC_SORT_CONNECTION, true);
    EXPECT_EQ(texted, (PortList{0x3F, 0x20, 0x05, 0x09})) << "\"...\" after every other short text";
}

class ShowRelatedTest : public PortMatrixDialogTest {};

TEST_F(ShowRelatedTest, ShowRelatedNarrowsToTheSelectionAndRestoresTheFilter)
{
    util_setPrivateProfileInt("PORTATTRWIDTH", 100);
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        // Made inside the body because the fixture has closed its own session, and the editor's
        // exists only while the editor runs.
        dircfg_setPortDedicated(0x05, true, 0x20);
        const PortList all = dialog.rowPorts();
        dialog.showRelated();
        EXPECT_FALSE(dialog.isRelatedMode()) << "nothing selected: nothing happens";
        EXPECT_EQ(dialog.rowPorts(), all);
        dialog.getAttributes()->selectRow(1, true); // port 05
        // The selection was set through the object and not by the mouse, so the buttons are
        // brought up to date by hand before the click.
        dialog.updateButtons();
        d.click(PMX_IDC_RELATED);
        EXPECT_TRUE(dialog.isRelatedMode());
        EXPECT_EQ(d.text(PMX_IDC_RELATED), "&Restore Filter");
        // The editor joins the selection with its related ports: for 05 pmxaxes_related gives 20,
        // and the axes show 05 and 20.
        EXPECT_EQ(dialog.rowPorts(), (PortList{0x05, 0x20}));
        EXPECT_EQ(dialog.columnPorts(), (PortList{0x05, 0x20}));
        for (int id : {PMX_IDC_FILTER_ALL, PMX_IDC_FILTER_CONNECTED, PMX_IDC_FILTER_DIAGRAM, PMX_IDC_FILTER_EXCEPTIONS})
            EXPECT_FALSE(d.checked(id)) << id;
        // Both the grid and the matrix can hold a selection, so both are cleared. The related
        // button now leads back to the filter and cannot depend on a selection as Edit Port does.
        dialog.getAttributes()->clearSelection();
        dialog.getMatrix()->clearSelection();
        dialog.updateButtons();
        EXPECT_TRUE(d.enabled(PMX_IDC_RELATED)) << "Restore Filter stays available";
        EXPECT_FALSE(d.enabled(PMX_IDC_EDIT_PORT));
        d.click(PMX_IDC_RELATED);
        EXPECT_FALSE(dialog.isRelatedMode());
        EXPECT_EQ(d.text(PMX_IDC_RELATED), "&Show Related");
        EXPECT_TRUE(d.checked(PMX_IDC_FILTER_ALL));
        EXPECT_EQ(dialog.rowPorts(), all);
        // A filter button leaves related mode too.
        dialog.getAttributes()->selectRow(1, true);
        dialog.updateButtons();
        d.click(PMX_IDC_RELATED);
        ASSERT_TRUE(dialog.isRelatedMode());
        // This filter was in force before related mode, so the click must act even though the
        // choice of filter is the same.
        d.click(PMX_IDC_FILTER_ALL);
        EXPECT_FALSE(dialog.isRelatedMode());
        EXPECT_EQ(d.text(PMX_IDC_RELATED), "&Show Related");
    });
}

TEST_F(ShowRelatedTest, TheViewsAndSortsRebuildTheAxesFromThePortsShown)
{
    edit([&](PortMatrixDialog& dialog, kwbtest::Dialog& d) {
        d.click(PMX_IDC_FILTER_DIAGRAM);
        EXPECT_EQ(dialog.rowPorts(), PortList{});
        for (int32_t port : {0x09, 0x07, 0x3F})
            kwbtest::ConnectionFixture::socket(model.dir1A, port)->place.wMarks |= VIS_SOCKET_SHOWN;
        // Clicking the filter already in force runs it again, which brings the new marks to the
        // axes.
        d.click(PMX_IDC_FILTER_DIAGRAM);
        EXPECT_EQ(dialog.rowPorts(), (PortList{0x07, 0x09, 0x3F}));
        EXPECT_EQ(dialog.columnPorts(), dialog.rowPorts()) << "symmetrical";
        dircfg_setPortName(0x3F, "A");
        d.click(PMX_IDC_SORT_NAME);
        EXPECT_TRUE(d.checked(PMX_IDC_SORT_NAME));
        EXPECT_EQ(dialog.rowPorts(), (PortList{0x07, 0x09, 0x3F})) << "the unnamed first";
        dircfg_setPortName(0x07, "B");
        dircfg_setPortName(0x09, "B");
        // Sorted again after the names changed: "A" now puts 3F first, and the two ports named "B"
        // follow by number.
        d.click(PMX_IDC_SORT_NAME);
        EXPECT_EQ(dialog.rowPorts(), (PortList{0x3F, 0x07, 0x09}));
        d.click(PMX_IDC_VIEW_CHANNEL);
        EXPECT_TRUE(d.checked(PMX_IDC_VIEW_CHANNEL));
        PortList all = dialog.rowPorts();
        const PortList columns = dialog.columnPorts();
        // The axes are joined without removing duplicates, so a port standing on both would appear
        // twice and fail the comparison.
        all.insert(all.end(), columns.begin(), columns.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (PortList{0x07, 0x09, 0x3F})) << "each shown port on one axis, no routes through 1A";
        // The symmetrical view is restored first, because only there do the rows alone hold every
        // shown port.
        d.click(PMX_IDC_VIEW_SYMMETRICAL);
        d.click(PMX_IDC_SORT_ADDRESS);
        EXPECT_EQ(dialog.rowPorts(), (PortList{0x07, 0x09, 0x3F}));
    });
}

} // namespace
} // namespace maintest
