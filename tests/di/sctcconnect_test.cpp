/*
 * Puts SCTC_canConnectChpids through a table of CHPID pairs on one processor and asks about each
 * pair twice. The first call has an owner window, where a refusal must use up the message box
 * scripted for it. The second has a null window and must give the same result.
 */
#include <gtest/gtest.h>

#include <string>

#include "di/bind.h"
#include "di/distart.h"
#include "di/objbar.h"
#include "hi/chpidtype.h"
#include "sctc_fixture.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

// Which CHPID pairs may form a CTC connection, and what a refused user is
// told; without a window nothing is shown.
class SctcCanConnect : public kwbtest::SctcFixture {
protected:
    // Gives the CHPID a channel path of its own but joins that path to nothing, unlike linkedPair.
    tagHCHPID* loose(uint32_t number, uint32_t type)
    {
        tagHCHPID* chpid = host.chpid(proc(), number, 0, type);
        PhysModelTest::path(chpid);
        return chpid;
    }
    static std::string bar(tagHCHPID* chpid)
    {
        char text[256];
        objectBarText(chpid, text, sizeof text, 1);
        return text;
    }
};

TEST_F(SctcCanConnect, RulesAcceptLinkedAndLoosePairsAndNameTheRefusedChpids)
{
    auto [linkedA, linkedB] = linkedPair(0x10, 4, 3);
    tagHCHPID* ctc = loose(0x20, 4);
    tagHCHPID* cnc = loose(0x21, 3);
    tagHCHPID* other = loose(0x22, 4);
    // Two partner-type CHPIDs on one channel path: the path would connect
    // to itself.
    tagHCHPID* sharer = host.chpid(proc(), 0x23, 0, 3);
    // The types 3 and 4 are partners, as the loose pair shows, so only the shared path can refuse
    // this case.
    HChpid_bindToPath(sharer, other->lpPath);
    const std::string mismatch = std::string("A CHPID of type ") + chpidtype_ultoa(other->ulType) +
                                 " cannot connect to a CHPID of type " + chpidtype_ultoa(ctc->ulType) +
                                 " in a CTC connection.";
    struct Case {
        const char* what;
        tagHCHPID* x;
        tagHCHPID* y;
        int32_t result;
        std::string box;
        UINT style;
    };
    const Case cases[] = {
        {"a linked CTC pair", linkedA, linkedB, 1, "", 0},
        {"two loose CHPIDs of partner types", ctc, cnc, 1, "", 0},
        {"one loose path twice", other, sharer, 0, "CHPID " + bar(other) + " may not connect directly to itself.",
         MB_OK | MB_ICONSTOP},
        {"types that are no partners, X's first", other, ctc, 0, mismatch, MB_OK | MB_ICONERROR},
    };
    HWND window = kwbtest::makeTestWindow("Owner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            kwbtest::ScriptedUser user;
            // An empty text marks an accepted pair, for which no box is scripted.
            if (!c.box.empty())
                user.answerBox(IDOK, {c.box, di_caption(), c.style});
            EXPECT_EQ(SCTC_canConnectChpids(c.x, c.y, window), c.result);
            // Nothing pending proves that the scripted box was really shown, since the result
            // alone would not tell.
            EXPECT_EQ(user.pending(), 0u);
        }
        kwbtest::ScriptedUser silent;
        EXPECT_EQ(SCTC_canConnectChpids(c.x, c.y, nullptr), c.result) << "the same answer without a window";
    }
    DestroyWindow(window);
}

} // namespace
