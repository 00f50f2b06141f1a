// Create Switch against the HOM server stand-in in-process: what it
// proposes and offers, every refusal of OK in the order of its checks with
// nothing started, the internal control unit's checks, and the creation in
// one unit of work, backed out whole when the host refuses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "di/dirpool.h"
#include "dirdlg_fixture.h"
#include "hi/hilink.h"
#include "main/dlgaccess.h"
#include "main/windialog.h"
#include "objs/msgids.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "support/host_model.h"

namespace maintest {
namespace {

using Strings = std::vector<std::string>;

// Both texts follow from the range of SW01-001, whose ports run from 04 to 3F. A type with another
// range would give other numbers.
constexpr char kNoLessThan04[] = "Enter a valid hex port number no less than 04";
constexpr char kNoGreaterThan3F[] = "Enter a valid hex port number no greater than 3F";

// Builds on the switch dialog fixture: fillValid gives a form that OK would accept, a test changes
// the fields it is about, and created() looks in the store for the result.
class CreateSwitchTest : public SwitchDialogTest {
protected:
    // The fields of a switch that is accepted as it stands.
    static void fillValid(kwbtest::Dialog& d)
    {
        // The ports 04 to 0F lie inside the range of the type. The control unit and device numbers
        // are left empty, which is valid because they must be given together or not at all.
        put(d, DIRCRED_IDC_SWITCH_ID, "1A");
        put(d, DIRCRED_IDC_TYPE_MODEL, "SW01-001");
        put(d, DIRCRED_IDC_DESCRIPTION, "Main director");
        put(d, DIRCRED_IDC_SERIAL, "SN1A");
        put(d, DIRCRED_IDC_FIRST_PORT, "04");
        put(d, DIRCRED_IDC_LAST_PORT, "0F");
        put(d, DIRCRED_IDC_SWITCH_ADDRESS, "21");
    }
    // Looks through the stored switches for the number and gives null when there is none, which is
    // how a test shows that a creation was backed out.
    tagHSWITCH* created(uint32_t id) const
    {
        for (tagHEADER* record : op_recordsOf(TYPE_HSWITCH)) {
            // The records are listed by type, so each header found here is the start of a switch
            // record and the cast back is valid.
            auto* sw = reinterpret_cast<tagHSWITCH*>(record);
            if (sw->ulSwitchNum == id)
                return sw;
        }
        return nullptr;
    }
};

// Opens the dialog with switch 1A already present and leaves it with Cancel, so nothing that is
// typed here may reach the store or the undo text.
TEST_F(CreateSwitchTest, ItProposesTheFirstFreeSwitchIdLimitsItsFieldsAndOffersTheHostsTypes)
{
    director(kDir1A);
    char proposed[8] = {};
    // Worked out before the dialog opens and printed without leading zeros, which is the form the
    // field is expected to show.
    std::snprintf(proposed, sizeof proposed, "%lX", static_cast<unsigned long>(dir_findFirstFreeSwitchNum()));
    user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Create Switch");
        EXPECT_EQ(d.text(DIRCRED_IDC_SWITCH_ID), proposed);
        const std::pair<int, size_t> limits[] = {
            {DIRCRED_IDC_SWITCH_ID, 2},     {DIRCRED_IDC_DESCRIPTION, 32},   {DIRCRED_IDC_SERIAL, 10},
            {DIRCRED_IDC_FIRST_PORT, 2},    {DIRCRED_IDC_LAST_PORT, 2},      {DIRCRED_IDC_CU_NUMBER, 4},
            {DIRCRED_IDC_DEVICE_NUMBER, 4}, {DIRCRED_IDC_SWITCH_ADDRESS, 2},
        };
        for (const auto& [id, limit] : limits) {
            // Forty characters exceed each limit in the table, so the length that remains is the
            // limit itself.
            d.setText(id, std::string(40, 'A'));
            EXPECT_EQ(d.text(id).size(), limit) << id;
        }
        EXPECT_EQ(d.items(DIRCRED_IDC_TYPE_MODEL), (Strings{"SW01-001", "SW02"}));
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    // Starts with a real director instead of null, so that finding null afterwards proves that
    // Cancel wrote to it.
    tagDIR* out = director(0x2B);
    EXPECT_EQ(dircred_runCreateDirector(window(), &out), 0);
    EXPECT_EQ(out, nullptr) << "Cancel clears the out value";
    EXPECT_EQ(helpTopics(), Strings{"5450"});
    EXPECT_EQ(undoText(), "Undo setup\tAlt+Backspace") << "nothing of its own";
}

TEST_F(CreateSwitchTest, ARefusedAccessShowsNothing)
{
    // No dialog answer is registered, since the refusal must come before any dialog opens. The
    // switch is turned off right after the call, so that it does not affect what follows.
    dlg_setRefuseOpen(true);
    tagDIR* out = nullptr;
    EXPECT_EQ(dircred_runCreateDirector(window(), &out), 0);
    dlg_setRefuseOpen(false);
    EXPECT_EQ(out, nullptr);
}

// The lists are filled when they drop down, from the type that is in the field at that moment. An
// unknown type gives empty lists rather than the entries from before.
TEST_F(CreateSwitchTest, ThePortListsDropDownForTheTypedTypeModel)
{
    user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        put(d, DIRCRED_IDC_TYPE_MODEL, "SW01-001");
        dropDown(d, DIRCRED_IDC_FIRST_PORT);
        dropDown(d, DIRCRED_IDC_LAST_PORT);
        const Strings first = d.items(DIRCRED_IDC_FIRST_PORT);
        const Strings last = d.items(DIRCRED_IDC_LAST_PORT);
        // 3F is 63 and 04 is 4, so the range holds 63 - 4 + 1 = 60 ports. This is an ASSERT
        // because front and back below need a filled list.
        ASSERT_EQ(first.size(), 60u);
        EXPECT_EQ(first.front(), "04");
        EXPECT_EQ(first.back(), "3F");
        // The last port is offered from the highest down, so the same entries are expected in
        // reverse.
        EXPECT_EQ(last, Strings(first.rbegin(), first.rend()));
        put(d, DIRCRED_IDC_TYPE_MODEL, "NOSUCH");
        dropDown(d, DIRCRED_IDC_FIRST_PORT);
        dropDown(d, DIRCRED_IDC_LAST_PORT);
        EXPECT_TRUE(d.items(DIRCRED_IDC_FIRST_PORT).empty());
        EXPECT_TRUE(d.items(DIRCRED_IDC_LAST_PORT).empty());
        dropDown(d, DIRCRED_IDC_CU_NUMBER);
        d.cancel();
    });
    // Registered after the dialog answer but still in time: the body above runs only inside the
    // call below. That call also shows that a null out pointer is accepted.
    answerPrompt({"0100", "0200"});
    EXPECT_EQ(dircred_runCreateDirector(window(), nullptr), 0);
    EXPECT_EQ(sent(HRB_PROMPT), 1u) << "the control-unit numbers the host proposes";
}

// Each row: what is typed over the valid fields, the box and the field
// that gets the focus; nothing is created.
TEST_F(CreateSwitchTest, OkRefusesEachInvalidFieldInTheOrderOfItsChecks)
{
    struct Field {
        int id;
        const char* text;
    };
    // The changes are laid over the fields of fillValid, so a row names only what is wrong in it.
    struct Case {
        std::vector<Field> typed;
        kwbtest::BoxMatch box;
        int focus;
    };
    const std::string invalidHex = "Specify only hexadecimal data. Only hexadecimal data (0-9, A-F) is valid.";
    const std::string invalidValue = "Invalid value. Reenter.";
    // Rows with more than one bad field fix the order. "G1" with an empty type reports the id, and
    // "Z" in both ports reports the first port. With the unknown type XYZ there is no range to
    // compare with, so 02 is not measured against 04 but only against the last port 01.
    const Case cases[] = {
        {{{DIRCRED_IDC_SWITCH_ID, ""}}, box(invalidHex), DIRCRED_IDC_SWITCH_ID},
        {{{DIRCRED_IDC_SWITCH_ID, "G1"}, {DIRCRED_IDC_TYPE_MODEL, ""}}, box(invalidHex), DIRCRED_IDC_SWITCH_ID},
        {{{DIRCRED_IDC_TYPE_MODEL, ""}},
         error("Type must be specified.\r\n\r\nChoose a Type from the list, or type in a Type."),
         DIRCRED_IDC_TYPE_MODEL},
        {{{DIRCRED_IDC_FIRST_PORT, "Z"}, {DIRCRED_IDC_LAST_PORT, "Z"}}, box(invalidHex), DIRCRED_IDC_FIRST_PORT},
        {{{DIRCRED_IDC_LAST_PORT, "Z"}}, box(invalidHex), DIRCRED_IDC_LAST_PORT},
        {{{DIRCRED_IDC_LAST_PORT, ""}}, warning("Enter a valid hex port number"), DIRCRED_IDC_LAST_PORT},
        {{{DIRCRED_IDC_FIRST_PORT, ""}}, warning("Enter a valid hex port number"), DIRCRED_IDC_FIRST_PORT},
        {{{DIRCRED_IDC_FIRST_PORT, "02"}}, warning(kNoLessThan04), DIRCRED_IDC_FIRST_PORT},
        {{{DIRCRED_IDC_LAST_PORT, "40"}}, warning(kNoGreaterThan3F), DIRCRED_IDC_LAST_PORT},
        {{{DIRCRED_IDC_FIRST_PORT, "10"}, {DIRCRED_IDC_LAST_PORT, "0F"}},
         warning("Enter a valid hex port number no greater than 0F"),
         DIRCRED_IDC_FIRST_PORT},
        {{{DIRCRED_IDC_TYPE_MODEL, "XYZ"}, {DIRCRED_IDC_FIRST_PORT, "02"}, {DIRCRED_IDC_LAST_PORT, "01"}},
         warning("Enter a valid hex port number no greater than 01"),
         DIRCRED_IDC_FIRST_PORT},
        {{{DIRCRED_IDC_DEVICE_NUMBER, "0100"}},
         error("If Device Number is specified, then Control Unit Number must also be specified."),
         DIRCRED_IDC_CU_NUMBER},
        {{{DIRCRED_IDC_CU_NUMBER, "0100"}},
         error("If Control Unit Number is specified, then Device Number must also be specified."),
         DIRCRED_IDC_DEVICE_NUMBER},
        {{{DIRCRED_IDC_CU_NUMBER, "12345678G"}, {DIRCRED_IDC_DEVICE_NUMBER, "0100"}},
         box(invalidValue),
         DIRCRED_IDC_CU_NUMBER},
        {{{DIRCRED_IDC_CU_NUMBER, "0100"}, {DIRCRED_IDC_DEVICE_NUMBER, "X"}},
         box(invalidValue),
         DIRCRED_IDC_DEVICE_NUMBER},
        {{{DIRCRED_IDC_SWITCH_ADDRESS, "XY"}}, box(invalidHex), DIRCRED_IDC_SWITCH_ADDRESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            fillValid(d);
            for (const Field& f : c.typed)
                put(d, f.id, f.text);
            // Moves the focus away from the field typed last, so that the focus found after OK was
            // set by the refusal.
            SetFocus(d.item(IDOK));
            d.ok();
            EXPECT_EQ(focused(d), c.focus);
            // The refused dialog is still open and has to be cancelled, which is why the call
            // returns 0.
            d.cancel();
        });
        user.answerBox(IDOK, c.box);
        expectStoreUnchanged([&] { EXPECT_EQ(dircred_runCreateDirector(window(), nullptr), 0); });
        EXPECT_TRUE(requestedFunctions().empty()) << "nothing reached the host";
    }
}

// The port range as typed: none, one port, or the type's whole range; an
// empty switch address gives the switch none.
TEST_F(CreateSwitchTest, TheSwitchIsCreatedWithTheTypedPortsAndAddressInOneUnit)
{
    struct Case {
        const char* first;
        const char* last;
        const char* address;
        int32_t installed;
    };
    // No ports give 0 installed, 05 to 05 includes both ends and gives 1, and 04 to 3F gives all
    // 60.
    const Case cases[] = {
        {"", "", "", 0},
        {"05", "05", "21", 1},
        {"04", "3F", "", 60},
    };
    // Goes up by 0x10 with each case, so the numbers are 30, 40 and 50 and no case meets the
    // switch of an earlier one.
    uint32_t id = 0x30;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            fillValid(d);
            char idText[8] = {};
            std::snprintf(idText, sizeof idText, "%X", id);
            put(d, DIRCRED_IDC_SWITCH_ID, idText);
            put(d, DIRCRED_IDC_FIRST_PORT, c.first);
            put(d, DIRCRED_IDC_LAST_PORT, c.last);
            put(d, DIRCRED_IDC_SWITCH_ADDRESS, c.address);
            d.ok();
        });
        tagDIR* out = nullptr;
        EXPECT_EQ(dircred_runCreateDirector(window(), &out), 1);
        ASSERT_NE(out, nullptr);
        tagHSWITCH* sw = out->lpHSwitch;
        ASSERT_NE(sw, nullptr);
        EXPECT_EQ(sw->ulSwitchNum, id);
        // The one typed text SW01-001 is split at the hyphen into unit and model.
        EXPECT_STREQ(sw->ulSwitchUnit, "SW01");
        EXPECT_STREQ(sw->ulSwitchModel, "001");
        EXPECT_STREQ(sw->ulSwitchLocation, "Main director");
        EXPECT_STREQ(sw->ulSwitchSerial, "SN1A");
        // A separate flag records whether there is an address, so an empty field is told apart
        // from an address of 00.
        EXPECT_EQ(sw->eSwitchAddrPresent, c.address[0] == '\0' ? uint32_t{'N'} : uint32_t{'Y'});
        // The director gets an entry for each port of its type whatever range was typed; the range
        // decides only which of them count as installed.
        EXPECT_EQ(vla_size(out->vlaDirSocs), 60) << "every port of the type";
        EXPECT_EQ(installed(out), c.installed);
        EXPECT_EQ(getGotoObject(), &out->hdr);
        char undo[64] = {};
        std::snprintf(undo, sizeof undo, "Undo creation of Switch %X\tAlt+Backspace", id);
        EXPECT_EQ(undoText(), undo);
        id += 0x10;
        ready();
    }
}

// A control unit the model knows must be free for the new switch: on no
// switch yet, with exactly its one device, numbered as typed and on no
// other control unit.
TEST_F(CreateSwitchTest, AnExistingControlUnitMustBeFreeForTheNewSwitch)
{
    kwbtest::HostModel model;
    // The links are made inside a null unit that ends before the first dialog, so the setup is
    // complete when the checks run.
    uow_startNull(__FILE_NAME__, __LINE__);
    // Unit 0200 gets no device at all. The units that follow each break one other condition, so
    // each case can be refused for a single reason.
    model.cu(0x0200);
    tagHCU* several = model.cu(0x0201);
    // Device records are keyed with the number in the upper half, so 0201 becomes 0x02010000.
    for (uint32_t d : {0x0201u, 0x0211u})
        EXPECT_EQ(HObjs_link(several, model.dev(d << 16)), 0);
    tagHDEV* shared = model.dev(0x0202u << 16);
    for (uint32_t cu : {0x0203u, 0x0209u})
        EXPECT_EQ(HObjs_link(model.cu(cu), shared), 0);
    // The one unit that meets the conditions. It is refused below with device 0299, because its
    // own device is 0204, and accepted at the end with the right number.
    tagHCU* free = model.cu(0x0204);
    tagHDEV* own = model.dev(0x0204u << 16);
    EXPECT_EQ(HObjs_link(free, own), 0);
    tagHCU* attached = model.cu(0x0205);
    EXPECT_EQ(HObjs_link(attached, model.dev(0x0205u << 16)), 0);
    // Unit 0205 has its one matching device as well, which leaves the port on switch 06 as the
    // only thing against it.
    EXPECT_EQ(HObjs_link(model.port(model.hswitch(0x06), 0x10), attached), 0);
    uow_end("");
    ready();
    struct Case {
        const char* cu;
        const char* device;
        const char* text;
        int focus;
    };
    const Case cases[] = {
        {"0205", "0205", "Control unit is already attached to a switch.", DIRCRED_IDC_CU_NUMBER},
        {"0201", "0201", "More than one Device is attached to the Control Unit.", DIRCRED_IDC_CU_NUMBER},
        {"0203", "0202", "Device is attached to more than one Control Unit.", DIRCRED_IDC_DEVICE_NUMBER},
        {"0204", "0299", "Control Unit is attached to another Device.", DIRCRED_IDC_CU_NUMBER},
        {"0200", "0200", "No Device is attached to the Control Unit.", DIRCRED_IDC_CU_NUMBER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            fillValid(d);
            put(d, DIRCRED_IDC_CU_NUMBER, c.cu);
            put(d, DIRCRED_IDC_DEVICE_NUMBER, c.device);
            SetFocus(d.item(IDOK));
            d.ok();
            EXPECT_EQ(focused(d), c.focus);
            d.cancel();
        });
        user.answerBox(IDOK, error(c.text));
        expectStoreUnchanged([&] { EXPECT_EQ(dircred_runCreateDirector(window(), nullptr), 0); });
        EXPECT_TRUE(requestedFunctions().empty());
    }
    tagHDEV* device = nullptr;
    // The accepted case calls the check directly, without a dialog: it returns true and hands out
    // the device that is linked to the unit.
    EXPECT_TRUE(dircred_checkInternalCu(window(), free, 0x0204, &device));
    EXPECT_EQ(device, own);
}

// A control unit number the host does not know: the host makes the unit
// and its device with the switch.
TEST_F(CreateSwitchTest, AnUnknownControlUnitIsMadeWithTheSwitch)
{
    user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
        fillValid(d);
        put(d, DIRCRED_IDC_CU_NUMBER, "0300");
        put(d, DIRCRED_IDC_DEVICE_NUMBER, "0310");
        d.ok();
    });
    ASSERT_EQ(dircred_runCreateDirector(window(), nullptr), 1);
    // One request is enough, because the new control unit and its device travel with the switch.
    ASSERT_EQ(sent(HRB_ADD, HRB_SWITCH), 1u);
    const HomUpko* upko = host().server().store().find(kUpko);
    ASSERT_NE(upko, nullptr);
    // The family keys are four characters wide, so the blank at the end belongs to the key. The
    // store held neither kind before, hence one record of each.
    EXPECT_EQ(upko->families.at("CUI ").size(), 1u);
    EXPECT_EQ(upko->families.at("DVI ").size(), 1u);
}

// Each host field the creation's refusal names focuses its control; the
// unit is backed out and the dialog stays for the correction.
TEST_F(CreateSwitchTest, AHostRefusalFocusesTheNamedFieldAndLeavesTheStoreAsItWas)
{
    // SWIUNIT and SWIMODL lead to the same control, because type and model are typed into one
    // field. The control unit and device fields can be named although they were left empty.
    const std::pair<const char*, int> fields[] = {
        {"SWISWR", DIRCRED_IDC_SWITCH_ID},      {"SWIUNIT", DIRCRED_IDC_TYPE_MODEL},
        {"SWIMODL", DIRCRED_IDC_TYPE_MODEL},    {"SWISER", DIRCRED_IDC_SERIAL},
        {"SWILOC", DIRCRED_IDC_DESCRIPTION},    {"CUICUID", DIRCRED_IDC_CU_NUMBER},
        {"DVIDVID", DIRCRED_IDC_DEVICE_NUMBER}, {"SWISWAD", DIRCRED_IDC_SWITCH_ADDRESS},
    };
    for (const auto& [field, control] : fields) {
        SCOPED_TRACE(field);
        refuseNaming(HRB_ADD, field);
        user.answerDialog(DIRCRED_CREATE_DIALOG, [&](kwbtest::Dialog& d) {
            fillValid(d);
            SetFocus(d.item(IDOK));
            d.ok();
            EXPECT_EQ(focused(d), control);
            d.cancel();
        });
        // The message of the host appears while OK is being handled, so its answer is registered
        // before the dialog runs.
        answerHostMessage();
        expectStoreUnchanged([&] { EXPECT_EQ(dircred_runCreateDirector(window(), nullptr), 0); });
        // The creation had already begun when the host refused it. A null result and an empty undo
        // text show that no part of the unit remained.
        EXPECT_EQ(created(0x1A), nullptr);
        EXPECT_EQ(undoText(), "Can't Undo\tAlt+Backspace");
        ready();
    }
}

} // namespace
} // namespace maintest
