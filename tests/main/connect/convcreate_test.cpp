// Create Converter: the kinds offered alone or for a given converter, the
// refusals of OK (no label nor serial number, a label another converter or
// a patchport carries), the new converter made unconnected in a unit of its
// own, Cancel, and an opening the access hook refuses.
#include "main/connect/convertr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/connector.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "objs/op.h"
#include "support/pools_fixture.h"
#include "uow_fixture.h"

namespace maintest {
namespace {

class CreateConverterTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        // Both connectors are made in a unit of their own, and dropUnits follows its end so that
        // undoText in a case speaks of the dialog's work and not of this setup.
        uow_startNull(__FILE_NAME__, __LINE__);
        existing = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
        std::strcpy(existing->szName, "CV09");
        tagCONNECTOR* patchport = connector_saveNew(CONNECTOR_PATCHPORT);
        std::strcpy(patchport->szName, "P1.A01");
        uow_end("");
        dropUnits();
    }
    void TearDown() override
    {
        // The refusal is set through a free function and not held in the fixture, so it is lifted
        // here even after a failed case; left on, it would refuse later dialogs too.
        dlg_setRefuseOpen(false);
        UowTest::TearDown();
    }
    // Runs the dialog with `act` on it; its result and what it made.
    bool run(std::function<void(kwbtest::Dialog&)> act, tagCONNECTOR* given = nullptr)
    {
        // The answer is queued first, since the call below does not return until the dialog has
        // closed.
        user.answerDialog(CVTR_CREATE_DIALOG, std::move(act));
        // One pointer serves both ways: null going in offers both kinds, a converter going in
        // narrows the list to its kind. Setting it anew also clears what an earlier run in the
        // same case left.
        made = given;
        return convertr_runCreateConverterDialog(window(), &made);
    }
    static kwbtest::BoxMatch error(const char* text)
    {
        return kwbtest::BoxMatch{std::string(text), std::string(main_getCaption()), MB_OK | MB_ICONERROR};
    }

    tagCONNECTOR* existing = nullptr;
    tagCONNECTOR* made = nullptr;
};

TEST_F(CreateConverterTest, OffersBothKindsParallelToSerialFirstOrTheGivenConvertersKindAlone)
{
    EXPECT_FALSE(run([](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Converter");
        EXPECT_EQ(d.items(CVTR_IDC_KIND), (std::vector<std::string>{"Parallel -> Serial", "Serial -> Parallel"}));
        EXPECT_EQ(d.selection(CVTR_IDC_KIND), 0);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), CVTR_IDC_KIND);
        d.cancel();
    }));
    EXPECT_FALSE(run(
        [](kwbtest::Dialog& d) {
            EXPECT_EQ(d.items(CVTR_IDC_KIND), (std::vector<std::string>{"Serial -> Parallel"}));
            d.cancel();
        },
        existing));
}

TEST_F(CreateConverterTest, OkMakesAnUnconnectedConverterOfTheChosenKindInAUnitOfItsOwn)
{
    const size_t connectors = op_recordsOf(TYPE_CONNECTOR).size();
    EXPECT_TRUE(run([](kwbtest::Dialog& d) {
        d.select(CVTR_IDC_KIND, "Serial -> Parallel");
        d.setText(CVTR_IDC_LABEL, "CV01");
        d.setText(CVTR_IDC_SERIAL, "SN-4711");
        d.ok();
    }));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(op_recordsOf(TYPE_CONNECTOR).size(), connectors + 1);
    EXPECT_EQ(made->wKind, CONNECTOR_SERIAL_TO_PARALLEL);
    EXPECT_STREQ(made->szName, "CV01");
    EXPECT_STREQ(made->szSerial, "SN-4711");
    EXPECT_FALSE(ConnectorUsedIs(made));
    EXPECT_EQ(undoText(), "Undo Converter create\tAlt+Backspace");
    // A serial number alone will do.
    EXPECT_TRUE(run([](kwbtest::Dialog& d) {
        // The kind is left alone, so the first entry, Parallel -> Serial, stands, and the empty
        // label passes because a serial number is given.
        d.setText(CVTR_IDC_SERIAL, "SN-1");
        d.ok();
    }));
    EXPECT_EQ(made->wKind, CONNECTOR_PARALLEL_TO_SERIAL);
    EXPECT_STREQ(made->szName, "");
}

TEST_F(CreateConverterTest, OkRefusesNoLabelNorSerialAndALabelAnotherConnectorCarries)
{
    struct Case {
        const char* what;
        const char* label;
        const char* message;
        int focus;
    };
    const Case cases[] = {
        {"neither label nor serial number", "", "A new converter must have a label or serial number.", CVTR_IDC_LABEL},
        {"another converter's label", "CV09", "Converter label already in use by another converter.", CVTR_IDC_LABEL},
        {"a patchport's label", "P1.A01", "Converter label already in use by another converter.", CVTR_IDC_LABEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kwbtest::expectStoreUnchanged([&] {
            EXPECT_FALSE(run([&](kwbtest::Dialog& d) {
                // The box comes up inside ok, so its answer has to be waiting before OK is
                // pressed.
                user.answerBox(IDOK, error(c.message));
                d.setText(CVTR_IDC_LABEL, c.label);
                d.ok();
                EXPECT_TRUE(IsWindow(d.hwnd())) << "the dialog stays open";
                EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
                d.cancel();
            }));
        });
        EXPECT_EQ(made, nullptr);
    }
}

TEST_F(CreateConverterTest, AnOpeningTheAccessHookRefusesEndsAtOnce)
{
    // No dialog answer is queued, as the dialog must not come up to take one.
    dlg_setRefuseOpen(true);
    tagCONNECTOR* none = nullptr;
    EXPECT_FALSE(convertr_runCreateConverterDialog(window(), &none));
    EXPECT_EQ(none, nullptr);
}

} // namespace
} // namespace maintest
