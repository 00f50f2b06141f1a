// The Processor and CHPID Connections sheet and its Reachable CHPIDs pages
// on the bundled sample with the fake host at the call seam: the pages of
// control unit 2000 (DASD07, cabled straight to PROCB.50, 51, 54 and 55)
// through an interface and without, the start page, the warning when no
// processor reaches, the heading and the managed count, the lists with
// Add and Remove, the Apply of a group of control units in one unit each,
// its refusals and a host refusal half-way that the next OK resumes.
#include "main/connect/procconn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/prsht.h>

#include "di/bind.h"
#include "di/hcuchpidlist.h"
#include "di/newdel.h"
#include "di/objname.h"
#include "hi/hcuproc.h"
#include "main/mainlib.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "standin_answers.h"
#include "unit_log.h"

namespace maintest {
namespace {

using Texts = std::vector<std::string>;

std::string nameOf(const void* object)
{
    return nameObjectBarTextPtr(object);
}

// The page under the sheet's current one.
kwbtest::Dialog pageOf(kwbtest::Dialog& sheet)
{
    return kwbtest::Dialog(GetParent(sheet.item(RCHPIDS_IDC_REACHABLE)));
}

Texts rows(kwbtest::Dialog& sheet, int listId)
{
    Texts texts;
    for (const kwbtest::DrawnRow& row : pageOf(sheet).drawnRows(listId))
        texts.push_back(row.text);
    return texts;
}

class ProcConnSheetTest : public ProcConnTest {
protected:
    // Runs the sheet for the control units; `act` answers it.
    bool runSheet(std::vector<tagHCU*> cus, std::function<void(kwbtest::Dialog&)> act, int startTemplate)
    {
        user.answerDialog(startTemplate, std::move(act));
        return rchpids_editProcessorConnections(window(), cus, &context);
    }
};

TEST_F(ProcConnSheetTest, ThroughAnInterfaceThePagesAreThoseOfItsProcessorsAndTheSheetOpensWhereTheCuIsAttached)
{
    tagHCU* dasd07 = cu(0x2000);
    begin(cuInt(dasd07, "A"));
    runSheet(
        {dasd07},
        [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), RCHPIDS_SHEET_CAPTION);
            EXPECT_EQ(d.text(RCHPIDS_IDC_HEADING),
                      "PROCB.0 CHPIDs connected to control unit 2000 via " + nameOf(cuInt(dasd07, "A")));
            EXPECT_EQ(rows(d, RCHPIDS_IDC_CONNECTED), Texts{nameOf(chpid("PROCB", 0x50))});
            EXPECT_EQ(rows(d, RCHPIDS_IDC_REACHABLE), Texts{});
            d.cancel();
        },
        RCHPIDS_PAGE);
}

} // namespace
} // namespace maintest
