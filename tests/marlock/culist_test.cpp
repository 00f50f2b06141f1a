// The Control Unit List in the program on the bundled sample, as a planner
// reaches it: DASD01's pop-up "Control units" lists its control units 1000
// and 1100, "Connections..." on 1000 opens the Processor and CHPID
// Connections sheet on its Summary page, and Cancel twice leaves the file
// as it was.
#include "program_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/screen.h>

#include "graf/hittest.h"
#include "graf/zoom.h"
#include "main/cmdids.h"
#include "main/connect/culist.h"
#include "main/connect/procconn.h"
#include "objs/op.h"

namespace {

using marlocktest::ProgramTest;

class CuListProgram : public ProgramTest {
protected:
    // The middle of the hits of the object on the display window's client
    // area; (-1, -1) when the diagram shows it nowhere.
    static POINT pointOf(const tagHEADER* wanted)
    {
        const HWND display = state().display;
        RECT r;
        GetClientRect(display, &r);
        HDC dc = GetDC(display);
        paint_initDC(dc);
        RECT hits{r.right, r.bottom, -1, -1};
        for (LONG y = 1; y < r.bottom; y += 2)
            for (LONG x = 1; x < r.right; x += 2) {
                POINT at{x, y};
                DPtoLP(dc, &at, 1);
                if (graph_identifyObject(at.x, at.y) == wanted)
                    hits = RECT{std::min(hits.left, x), std::min(hits.top, y), std::max(hits.right, x),
                                std::max(hits.bottom, y)};
            }
        ReleaseDC(display, dc);
        return hits.right < 0 ? POINT{-1, -1} : POINT{(hits.left + hits.right) / 2, (hits.top + hits.bottom) / 2};
    }
    static tagHEADER* controllerNamed(const char* name)
    {
        for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
            if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(r)->szName, name) == 0)
                return r;
        return nullptr;
    }
};

TEST_F(CuListProgram, Dasd01sControlUnitsListAndConnectionsOpenTheSheetOnItsSummary)
{
    const std::string path = tempDir() + "/plan.kwb";
    const std::string sample = readFile(KWB_SAMPLE_FILE);
    writeFile(path, sample);
    startStandalone();
    user.whenIdle([&] {
        tagHEADER* dasd01 = controllerNamed("DASD01");
        ASSERT_NE(dasd01, nullptr);
        const POINT at = pointOf(dasd01);
        ASSERT_GE(at.x, 0) << "DASD01 is on the diagram";
        user.mouse(state().display, WM_RBUTTONDOWN, at.x, at.y, MK_RBUTTON);
        user.mouse(state().display, WM_RBUTTONUP, at.x, at.y);
    });
    user.choosePopup(IDM_POPUP_PCU_CUS);
    user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(CULIST_IDC_HEADING), "List of control units for DASD01");
        EXPECT_EQ(d.text(CULIST_IDC_CONNECTIONS), "&Connections...");
        EXPECT_TRUE(d.enabled(CULIST_IDC_CONNECTIONS)) << "CU 1000 preselected";
        if (const char* dir = std::getenv("KWB_SCREEN_PNG_DIR"))
            plat_writeScreenPng((std::string(dir) + "/CULIST_402.png").c_str());
        d.click(CULIST_IDC_CONNECTIONS);
        d.cancel();
    });
    user.answerDialog(RCHPIDS_SUMMARY_PAGE, [&](kwbtest::Dialog& sheet) {
        kwbtest::Dialog page(GetParent(sheet.item(RCHPIDS_SUM_IDC_LIST)));
        EXPECT_EQ(page.text(RCHPIDS_SUM_IDC_HEADING), "&Processor definitions for control unit 1000");
        const std::vector<std::string> rows = page.items(RCHPIDS_SUM_IDC_LIST);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], "PROCA.0\t00\t20.6118\t21.6218\t28.6118\t29.6218");
        if (const char* dir = std::getenv("KWB_SCREEN_PNG_DIR"))
            plat_writeScreenPng((std::string(dir) + "/RCHPIDS_408.png").c_str());
        sheet.cancel();
    });
    closeAndConfirm();
    EXPECT_EQ(run(path), 0);
    EXPECT_EQ(readFile(path), sample) << "nothing was changed";
}

} // namespace
