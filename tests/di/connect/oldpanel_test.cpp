/*
 * Checks the patchport labels of legacy panels, which are computed from a naming format made of
 * proxies such as %PORT/C%. A panel is created with its shelves, groups and channels, a format is
 * set, and the labels are read from the patchports by position. The format also decides the
 * panel's numbering flags. Setting a format requires a valid one, so validation is a separate step
 * that reports the position of the fault and, given a window, shows it in a box.
 */
#include "di/oldpanel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/panel.h"
#include "di_fixture.h"
#include "objs/vla.h"
#include "plat/msgbox.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace {

class LegacyPanels : public kwbtest::DiTest {
protected:
    void TearDown() override
    {
        // The connector lists refer to records of the store, so they are emptied before the base
        // class takes the model down.
        connector_clearAllConnectorLists();
        DiTest::TearDown();
    }

    // A legacy panel as an older file brings it: shelves of groups of
    // channels, each a patchport pointing back to the panel.
    static tagOLDPANEL* legacy(const char* shortName, int32_t shelves, int32_t groups, int32_t channels)
    {
        auto* panel = reinterpret_cast<tagOLDPANEL*>(undo_saveNew(TYPE_OLDPANEL));
        std::strcpy(panel->szShortName, shortName);
        panel->lShelves = shelves;
        panel->lGroups = groups;
        panel->lChannels = channels;
        panel->vlaConnectors = vla_saveNew(0);
        // Patchports are appended channel by channel, then group by group, then shelf by shelf.
        // The index computed in at() depends on this order.
        for (int32_t i = 0; i < shelves * groups * channels; ++i) {
            tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
            // The field is typed for the newer panel record; the cast stores the legacy panel in
            // it.
            patchport->lpPanel = reinterpret_cast<tagPANEL*>(panel);
            vla_append(panel->vlaConnectors, reinterpret_cast<intptr_t>(patchport));
        }
        return panel;
    }
    static tagCONNECTOR* at(const tagOLDPANEL* panel, int32_t shelf, int32_t group, int32_t channel)
    {
        // For two shelves of 6 groups with 6 channels, shelf 1, group 2, channel 5 gives (1 * 6 +
        // 2) * 6 + 5 = 53.
        const int32_t index = (shelf * panel->lGroups + group) * panel->lChannels + channel;
        return reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, index));
    }
    static std::string label(const tagOLDPANEL* panel, int32_t shelf, int32_t group, int32_t channel)
    {
        return patchport_szLabel(at(panel, shelf, group, channel));
    }
};

TEST_F(LegacyPanels, TheModelFormatsLabelThePatchports)
{
    const int32_t frame = oldPanel_findModel("Corvell Main Distribution Frame");
    ASSERT_EQ(frame, 0);
    tagOLDPANEL* z01 = legacy("Z01", oldPanel_getModelShelves(frame), oldPanel_getModelGroups(frame),
                              oldPanel_getModelChannels(frame));
    oldPanel_setPatchportNamingFormat(z01, oldPanel_getModelPPNFormat(frame));
    EXPECT_EQ(label(z01, 0, 4, 2), "Z01129") << "shelf 0 + 1, port 4 + 2 * 12 + 1";
    EXPECT_EQ(z01->wFlags & OLDPANEL_ZERO_BASED, 0) << "PANEL/1";
    EXPECT_NE(z01->wFlags & OLDPANEL_TOP_TO_BOTTOM, 0);

    const int32_t fms = oldPanel_findModel("Data Switch FMS");
    tagOLDPANEL* two = legacy("FM", 2, 6, 6);
    oldPanel_setPatchportNamingFormat(two, oldPanel_getModelPPNFormat(fms));
    // The shelf number is 2 - 0 - 1 = 1, group 0 is A and channel 0 is numbered 1. In the next
    // label shelf 1 gives 0, group 2 gives C and channel 5 gives 6.
    EXPECT_EQ(label(two, 0, 0, 0), "FM1A1") << "shelves counted from the bottom";
    EXPECT_EQ(label(two, 1, 2, 5), "FM0C6");
    EXPECT_EQ(two->wFlags & OLDPANEL_TOP_TO_BOTTOM, 0);
    EXPECT_STREQ(oldPanel_getShelfLabelFromFormat(two, oldPanel_getModelPPNFormat(fms), 0), "1");
    // Without a PANEL proxy there is nothing to format by, and the shelf's index itself is the
    // label.
    EXPECT_STREQ(oldPanel_getShelfLabelFromFormat(two, "%CABINET%%PORT%", 1), "1") << "no PANEL proxy";
}

TEST_F(LegacyPanels, NumbersAndFlagsOfTheVariant)
{
    // In the sums below S = 2 shelves, G = 2 groups and N = 3 channels; s, g and ch are the
    // indexes. The three sizes are small enough to follow by hand, and N differs from the others
    // so that a mix-up shows. The first case counts channels from the bottom of the group: 3 - 0 -
    // 1 = 2.
    tagOLDPANEL* panel = legacy("P", 2, 2, 3);
    const struct {
        const char* format;
        int32_t shelf, group, channel;
        const char* label;
    } cases[] = {
        {"%PORT/G/B%", 0, 0, 0, "2"},     {"%PORT/C%", 1, 1, 2, "11"}, // g + s*G*N + ch*G = 1 + 6 + 4
        {"%PORT/C/V%", 1, 1, 2, "11"},                                 // ch + g*S*N + s*N = 2 + 6 + 3
        {"%PORT/P/V/1%", 0, 1, 2, "6"},                                // ch + g*N + 1
        {"%GROUP/C/R%", 1, 0, 0, "3"},                                 // g' + s*G = 1 + 2
        {"%cGROUP/C/V%", 1, 1, 0, "D"},                                // s + g*S = 3
        {"%2xPANEL/1/B%", 0, 0, 0, "02"},                              // S - 0 - 1 + 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        oldPanel_setPatchportNamingFormat(panel, c.format);
        EXPECT_EQ(label(panel, c.shelf, c.group, c.channel), c.label);
    }
    // Starts from both flags cleared, so that the next format is seen to set them again. The
    // PANEL/B in its comment would ask for counting from the bottom, but it is not evaluated.
    oldPanel_setPatchportNamingFormat(panel, "%PANEL/1/B%%PORT%");
    EXPECT_EQ(panel->wFlags & (OLDPANEL_TOP_TO_BOTTOM | OLDPANEL_ZERO_BASED), 0);
    oldPanel_setPatchportNamingFormat(panel, "{ %PANEL/B% }%CABINET%%PORT%");
    EXPECT_EQ(panel->wFlags & (OLDPANEL_TOP_TO_BOTTOM | OLDPANEL_ZERO_BASED),
              OLDPANEL_TOP_TO_BOTTOM | OLDPANEL_ZERO_BASED)
        << "a proxy in a comment is no proxy";

    // A label typed by the user is kept: setting a format computes the others anew and leaves this
    // one as it is.
    at(panel, 1, 0, 1)->wFlags |= PATCHPORT_LABEL_TYPED;
    std::strcpy(at(panel, 1, 0, 1)->szName, "MINE");
    oldPanel_setPatchportNamingFormat(panel, "%CABINET%%PORT/C%");
    EXPECT_EQ(label(panel, 1, 0, 1), "MINE");
}

TEST_F(LegacyPanels, ValidationFormatsEveryLabelAndShowsTheFault)
{
    tagOLDPANEL* panel = legacy("ZZZ", 1, 2, 2);
    int32_t position = -1;
    EXPECT_TRUE(oldPanel_isPatchportNamingFormatValid(panel, "%CABINET%%4dPORT/C%", &position, nullptr));
    // A valid format sets the position too, replacing the -1 with 0.
    EXPECT_EQ(position, 0);
    HWND window = kwbtest::makeTestWindow("Panel");
    kwbtest::ScriptedUser user;
    user.answerBox(IDOK, {"Format string causes one or more patchport labels to exceed the maximum length of 16",
                          kAppName, MB_OK | MB_ICONWARNING, window});
    // The lengths add up as 3, then 7 with the four-digit port, then 10, 13, 16 and 19. The fifth
    // %CABINET% is the one that passes 16, and it begins at 9 + 10 + 3 * 9 = 46, the position
    // reported.
    EXPECT_FALSE(oldPanel_isPatchportNamingFormatValid(panel, "%CABINET%%4dPORT/C%%CABINET%%CABINET%%CABINET%%CABINET%",
                                                       &position, window));
    EXPECT_EQ(position, 46);
    user.answerBox(IDOK, {"Qualifier 'G' is not appropriate for proxy PANEL", kAppName, MB_OK | MB_ICONWARNING});
    EXPECT_FALSE(oldPanel_isPatchportNamingFormatValid(panel, "%PANEL/G%", &position, window));
    // With a null window the answer is given without a box, so none is scripted.
    EXPECT_FALSE(oldPanel_isPatchportNamingFormatValid(panel, "%ROW%", &position, nullptr)) << "no ROW proxy";
    user.answerBox(IDOK, {"Patchport naming format must be provided", kAppName, MB_OK | MB_ICONINFORMATION});
    EXPECT_FALSE(oldPanel_isPatchportNamingFormatValid(panel, "", &position, window));
    // Setting a format does not report a bad one to the user; callers must validate first.
    EXPECT_INTERNAL_FAILURE(oldPanel_setPatchportNamingFormat(panel, "%NAME%"));
    // Sizes read from a file that do not match the patchports it holds.
    panel->lShelves = 1 << 20;
    // The panel now claims 2^20 * 2 * 2 patchports but holds four. The mismatch has to be caught
    // before labels are computed from the sizes.
    EXPECT_INTERNAL_FAILURE(oldPanel_isPatchportNamingFormatValid(panel, "%PORT%", &position, nullptr));
    DestroyWindow(window);
}

TEST_F(LegacyPanels, TheModelTable)
{
    EXPECT_EQ(oldPanel_findModel("Custom"), 3);
    // -1 stands for an unknown name, and the comparison minds upper and lower case. The result has
    // to be checked before use, since the getters treat -1 as an internal failure.
    EXPECT_EQ(oldPanel_findModel("Unknown"), -1);
    EXPECT_EQ(oldPanel_findModel("custom"), -1);
    EXPECT_STREQ(oldPanel_getModelName(1), "Corvell Zone Cabinet");
    EXPECT_EQ(oldPanel_getModelShelves(3), 4);
    EXPECT_EQ(oldPanel_getModelGroups(3), 18);
    EXPECT_EQ(oldPanel_getModelChannels(2), 6);
    EXPECT_EQ(oldPanel_getModelSequence(2), 0);
    // Valid indexes run from 0 to 3, with Custom as the last.
    EXPECT_INTERNAL_FAILURE(oldPanel_getModelName(4));
    EXPECT_INTERNAL_FAILURE(oldPanel_getModelPPNFormat(-1));
}

TEST_F(LegacyPanels, PanelLabelsOfACabinetFromAFormat)
{
    tagCABINET* cabinet = cabinet_create("CAB", "", "", "", 0);
    // Arguments are the number of panels and the panel's index. Counted from the bottom and
    // starting at 1, index 0 of 3 gives 3 - 0 - 1 + 1 = 3.
    EXPECT_STREQ(cabinet_getPanelLabelFromFormat(cabinet, 3, 0, "%CABINET%%PANEL/B/1%%PORT%"), "3");
    EXPECT_STREQ(cabinet_getPanelLabelFromFormat(cabinet, 3, 2, "%cPANEL%"), "C");
    // As with shelves, a format without PANEL yields the plain index.
    EXPECT_STREQ(cabinet_getPanelLabelFromFormat(cabinet, 3, 2, "%CABINET%"), "2");
    // The index must be below the number of panels; 3 of 3 is already outside.
    EXPECT_INTERNAL_FAILURE(cabinet_getPanelLabelFromFormat(cabinet, 3, 3, "%PANEL%"));
    OCL list = ocl_new(1);
    legacy("A", 1, 1, 1);
    EXPECT_EQ(oldPanel_allSet(&list), 1);
    ocl_del(list);
}

} // namespace
