// The I/O subsystem wizard's string pages on the bundled sample: a
// description-file run of a subsystem type whose one segment has two device
// interfaces, taken to the strings page with a control unit at 1000, a
// string type of two interfaces, and Add from the fields as the user types.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/wm.h>

#include "di/stringtp.h"
#include "main/iosub/subsystempages.h"
#include "subsysfixture.h"

namespace maintest {

class SubsystemStringsFixture : public SubsystemWizardFixture {
protected:
    static constexpr char kTwoInterfaces[] = "Two-headed 3390";

    void SetUp() override
    {
        SubsystemWizardFixture::SetUp();
        tagSUBSYSTYPE* t = type("One segment", "3990", 1, 1, 1, 1);
        uow_startNull(__FILE_NAME__, __LINE__);
        std::strcpy(t->szDevType, "3390");
        for (int d = 0; d < 2; ++d) {
            std::snprintf(t->aDevInts[d].szLabel, sizeof t->aDevInts[d].szLabel, "D%d", d);
            t->aDevInts[d].lAllowed = 1;
        }
        tagSTRINGTYPE* s = stringtp_saveNew();
        std::strcpy(s->szName, kTwoInterfaces);
        std::strcpy(s->szUnitType, "3390");
        s->lIntCount = 2;
        std::strcpy(s->aInts[0].szLabel, "A");
        std::strcpy(s->aInts[1].szLabel, "B");
        uow_end("");
    }
    // The strings page of a description-file run with a control unit at
    // 1000, the host's device type-models answered.
    void toStrings(kwbtest::Dialog& sheet, const Strings& typeModels = {"3380", "3390", "BCTC", "6535-3", "3390-3"})
    {
        answerPrompt({"3990-6"});
        chooseType(sheet, "One segment");
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.setText(SWCU_IDC_START, "1000");
        sheet.click(SWCU_IDC_ADD);
        sheet.click(ID_WIZNEXT);
        user.pump();
        answerPrompt(typeModels);
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // An Edit of the controller taken to the strings page.
    void editToStrings(kwbtest::Dialog& sheet)
    {
        answerPrompt({"3990"});
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.click(ID_WIZNEXT);
        user.pump();
        answerPrompt({"3390"});
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // Add from the fields typed; the label and description stay as typed
    // before.
    static void add(kwbtest::Dialog& sheet, const std::string& start, const std::string& devices = "1",
                    const std::string& offset = "0", const std::string& repeat = "1")
    {
        sheet.setText(SWSTR_IDC_START, start);
        sheet.setText(SWSTR_IDC_DEVICES, devices);
        sheet.setText(SWSTR_IDC_OFFSET, offset);
        sheet.setText(SWSTR_IDC_REPEAT, repeat);
        sheet.click(SWSTR_IDC_ADD);
    }
    // The field emptied as the user empties it.
    static void erase(kwbtest::Dialog& sheet, int id)
    {
        sheet.setText(id, "");
        sheet.key(VK_DELETE);
    }
    // Each row's first column: the label with its mark.
    static Strings labels(kwbtest::Dialog& sheet)
    {
        Strings out;
        for (const std::string& row : sheet.items(SWSTR_IDC_LIST))
            out.push_back(row.substr(0, row.find('\t')));
        return out;
    }
    static void selectRows(kwbtest::Dialog& sheet, int id, const std::vector<int>& rows)
    {
        for (size_t k = 0; k < rows.size(); ++k) {
            if (k == 0)
                sheet.select(id, rows[k]);
            else
                sheet.ctrlSelect(id, rows[k]);
        }
    }
};

} // namespace maintest
