// The I/O subsystem wizard's string pages on the bundled sample: a
// description-file run of a subsystem type with two device interfaces, on
// one segment or one on each of two, taken to the strings page with control
// units from 1000 on, a string type of two interfaces, Add from the fields
// as the user types, and a run that Finish ends.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <plat/wm.h>

#include "graf/graf.h"
#include "main/iosub/subsystempages.h"
#include "subsysfixture.h"
#include "typefiles.h"

namespace maintest {

// Two device interfaces: both on the one segment, one on each of two, or
// one on each of two controllers.
constexpr char kControllerTypes[] = R"(SUBSYSTEM = "One segment"
  UNITTYPE = "3990"
  CLASS = "DASD"
  DEVICETYPE = "3390"
  CONTROLLER
    SEGMENT = S0
      CUINTS = (A, B)
      ALLOW (2) DEFAULT 2
      DEVINTS = (D0, D1)
SUBSYSTEM = "Two segments"
  UNITTYPE = "3990"
  CLASS = "DASD"
  DEVICETYPE = "3390"
  CONTROLLER
    ALLOW (2) SEGMENTS
    DEFAULT 2 SEGMENTS
    SEGMENT = S0
      CUINTS = (A, B)
      ALLOW (1) DEFAULT 1
      DEVINTS = (D0)
    SEGMENT = S1
      CUINTS = (C, D)
      ALLOW (1) DEFAULT 1
      DEVINTS = (D1)
SUBSYSTEM = "Two controllers"
  UNITTYPE = "3990"
  CLASS = "DASD"
  DEVICETYPE = "3390"
  ALLOW (1, 2) CONTROLLERS
  DEFAULT 2 CONTROLLERS
  CONTROLLER = C0
    SEGMENT = S0
      CUINTS = (A, B)
      ALLOW (1) DEFAULT 1
      DEVINTS = (D0)
  CONTROLLER = C1
    SEGMENT = S1
      CUINTS = (A, B)
      ALLOW (1) DEFAULT 1
      DEVINTS = (D1)
)";

constexpr char kStringTypes[] = R"(STRING = "Two-headed 3390"
  UNITTYPE = "3390"
  DEFAULT 2 UNITS
  UNIT = A DEVICES = 8
  UNIT = B DEVICES = 8
  HOSINTS = (A, B)
)";

class SubsystemStringsFixture : public SubsystemWizardFixture {
protected:
    static constexpr char kTwoInterfaces[] = "Two-headed 3390";

    void SetUp() override
    {
        SubsystemWizardFixture::SetUp();
        types_.load(window());
        dropUnits();
    }
    void TearDown() override
    {
        setGotoObject(nullptr);
        SubsystemWizardFixture::TearDown();
    }
    // The strings page of a description-file run of the type with control
    // units from the first on, the host's device type-models answered.
    void toStrings(kwbtest::Dialog& sheet, const char* typeName = "One segment", int units = 1,
                   const char* firstUnit = "1000")
    {
        answerPrompt({"3990-6"});
        chooseType(sheet, typeName);
        sheet.click(ID_WIZNEXT);
        user.pump();
        sheet.setText(SWCU_IDC_START, firstUnit);
        sheet.setText(SWCU_IDC_REPEAT, std::to_string(units));
        sheet.click(SWCU_IDC_ADD);
        sheet.click(ID_WIZNEXT);
        user.pump();
        answerPrompt({"3380", "3390", "BCTC", "6535-3", "3390-3"});
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // The device-interface to string-interface page after `strings`
    // strings of the two-interface type from 8000 on (numbers the sample
    // leaves free), 16 devices each.
    void toDiSi(kwbtest::Dialog& sheet, int strings, const char* typeName = "One segment", int units = 1,
                const char* firstUnit = "1000")
    {
        toStrings(sheet, typeName, units, firstUnit);
        sheet.select(SWSTR_IDC_STRING_TYPES, kTwoInterfaces);
        add(sheet, "8000", "16", "10", std::to_string(strings));
        sheet.click(ID_WIZNEXT);
        user.pump();
    }
    // A run acted on and left to close itself (Finish).
    void runToEnd(SubsystemWizardMode mode, tagCONTROLLER* controller, const std::function<void(kwbtest::Dialog&)>& act)
    {
        wizard_ = std::make_unique<SubsystemWizard>(mode, controller);
        const int first = mode == SubsystemWizardMode::Create ? SUBSYSWIZ_OVERVIEW_PAGE : SUBSYSWIZ_ATTRIBUTES_PAGE;
        user.answerDialog(first, [&](kwbtest::Dialog& sheet) {
            user.pump();
            act(sheet);
        });
        wizard_->run(window());
    }
    // Next on the control-unit to string page: the Verification box read,
    // and the Finish page's box of the validation's outcome.
    void verifyNext(kwbtest::Dialog& sheet, const char* outcome = "Verification successful")
    {
        user.answerBox(IDOK, {std::nullopt, std::string("Verification"), std::nullopt});
        user.answerBox(IDOK, {std::nullopt, std::string(outcome), std::nullopt});
        sheet.click(ID_WIZNEXT);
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

    iosubtest::TypeFiles types_{kControllerTypes, kStringTypes};
};

// A run whose Finish page saves: a Create as its command runs it, with the
// subsystem-creation flag set.
class SubsystemSaveFixture : public SubsystemStringsFixture {
protected:
    void SetUp() override
    {
        SubsystemStringsFixture::SetUp();
        setSubCrtWiz(1);
    }
    void TearDown() override
    {
        setSubCrtWiz(0);
        SubsystemStringsFixture::TearDown();
    }
};

} // namespace maintest
