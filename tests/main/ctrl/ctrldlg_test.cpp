// CONTROLLER on the bundled sample with the fake host at the call seam,
// which holds the sample's definitions: its header, interface and string lists, the button states,
// the interfaces' connect, disconnect (one unit, backed out on a host
// failure) and type change, the strings' delete texts and unit, the order
// of the strings on a device interface and the cables that order breaks,
// and the end once the control-unit list took the controller's last unit.
#include "main/pcuhcu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/ctrlsensed.h"
#include "di/deleters.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "di/stringtp.h"
#include "di/subsystp.h"
#include "graf/select.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/connect/culist.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "main/ctrl/strdialogs.h"
#include "main/dgmopts.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "procconn_fixture.h"
#include "support/cup_switch.h"
#include "support/host_model.h"
#include "support/imt_text.h"
#include "support/pools_fixture.h"

namespace maintest {
namespace {

using Texts = std::vector<std::string>;

constexpr char kDisconnectQuestion[] = "Disconnect Channel Interface(s)?";

kwbtest::BoxMatch box(const std::string& text)
{
    return kwbtest::BoxMatch{text, std::nullopt, std::nullopt};
}

class ControllerDialogTest : public ProcConnTest {
protected:
    void SetUp() override
    {
        ProcConnTest::SetUp();
        setGotoObject(nullptr);
        dasd01 = controllerNamed("DASD01");
        ASSERT_NE(dasd01, nullptr);
        ready();
    }
    void TearDown() override
    {
        sel_clearSelections();
        EXPECT_EQ(user.pending(), 0u) << "a step of the script was not taken";
        ProcConnTest::TearDown();
    }
    void ready()
    {
        dropUnits();
        fake.clearLog();
    }
    template <class Change> static void expectStoreUnchanged(Change change) { kwbtest::expectStoreUnchanged(change); }
    std::vector<std::string> helpTopics() const
    {
        std::vector<std::string> topics;
        for (const std::string& line : user.log(PlatLogKind::Help))
            topics.push_back(line.substr(line.rfind(' ') + 1));
        return topics;
    }
    // Each call of a logged run failing in turn, one per round of `round`
    // (the fake host counts a name's calls over the whole test).
    template <class Round> void failEachOf(const std::vector<std::string>& calls, Round round)
    {
        for (size_t k = 0; k < calls.size(); ++k) {
            const std::string call = calls[k].substr(0, calls[k].find('('));
            int32_t before = 0;
            for (size_t j = 0; j < k; ++j)
                before += calls[j].substr(0, calls[j].find('(')) == call ? 1 : 0;
            SCOPED_TRACE(calls[k]);
            fake.script(call, fake.calls(call) + before + 1, 1);
            fake.clearLog();
            round();
        }
    }

    static tagCONTROLLER* controllerNamed(const char* name)
    {
        for (tagHEADER* r : op_recordsOf(TYPE_CONTROLLER))
            if (std::strcmp(reinterpret_cast<tagCONTROLLER*>(r)->szName, name) == 0)
                return reinterpret_cast<tagCONTROLLER*>(r);
        return nullptr;
    }
    static tagHOS* stringNamed(const char* name)
    {
        for (tagHEADER* r : op_recordsOf(TYPE_HOS))
            if (std::strcmp(reinterpret_cast<tagHOS*>(r)->szName, name) == 0)
                return reinterpret_cast<tagHOS*>(r);
        return nullptr;
    }
    static std::vector<tagCUINT*> cuInts(const tagCONTROLLER* controller)
    {
        OclTemplate<tagCUINT> all(16);
        controller_cuIntSet(controller, all.getOclRef());
        return all.toVector();
    }
    static std::vector<tagDEVINT*> devInts(const tagCONTROLLER* controller)
    {
        OclTemplate<tagDEVINT> all(8);
        controller_devIntSet(controller, all.getOclRef());
        return all.toVector();
    }
    static tagHOSINT* firstHosInt(const tagHOS* hos)
    {
        return reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, 0));
    }
    static std::string bar(const void* object, uint16_t parts)
    {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(object, text, sizeof text, parts);
        return text;
    }
    static std::string full(const void* object)
    {
        char text[RINGSTRING_SIZE] = {};
        fullObjectBarText(object, text, sizeof text);
        return text;
    }
    static std::string name(const void* object)
    {
        char text[RINGSTRING_SIZE] = {};
        nameObjectBarText(object, text, sizeof text);
        return text;
    }
    static std::vector<int> selectedRows(kwbtest::Dialog& d, int id)
    {
        std::vector<int> rows;
        const int count = static_cast<int>(SendDlgItemMessage(d.hwnd(), id, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            if (SendDlgItemMessage(d.hwnd(), id, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
                rows.push_back(i);
        return rows;
    }
    // The rows chosen as the user picks them: the first by a click, the
    // others by Ctrl+click; none clears the selection.
    static void choose(kwbtest::Dialog& d, int id, const std::vector<int>& rows)
    {
        SendDlgItemMessage(d.hwnd(), id, LB_SETSEL, FALSE, -1);
        for (size_t i = 0; i < rows.size(); ++i)
            i == 0 ? d.select(id, rows[i]) : d.ctrlSelect(id, rows[i]);
        if (rows.empty())
            SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(d.item(id)));
    }
    int32_t run(tagCONTROLLER* controller, tagCUINT* cuInt, std::function<void(kwbtest::Dialog&)> act)
    {
        user.answerDialog(PCUHCU_CONTROLLER_DIALOG, std::move(act));
        return pcuhcu_editController(window(), controller, cuInt);
    }
    // Further strings daisy-chained behind DASD01-0 on DASD01's first
    // device interface, each interface with a cable of its own.
    tagDEVINT* chainOnDasd01(const std::vector<const char*>& names)
    {
        tagDEVINT* devInt = devInts(dasd01).front();
        uow_start(__FILE_NAME__, __LINE__);
        for (const char* n : names)
            hosInt_physConnect(firstHosInt(stringNamed(n)), devInt);
        for (int32_t i = 0; i < vla_size(devInt->vlaHosInts); ++i) {
            auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(devInt->vlaHosInts, i));
            if (hosInt->cm.lpCable == nullptr) {
                undo_save(&hosInt->cm.hdr);
                hosInt->cm.lpCable = cable_saveNew(("C" + std::to_string(i)).c_str(), CABLE_MM_JUMPER, "10");
            }
        }
        EXPECT_TRUE(uow_end("setup"));
        ready();
        return devInt;
    }
    static std::vector<tagHOSINT*> chain(const tagDEVINT* devInt)
    {
        std::vector<tagHOSINT*> out;
        for (int32_t i = 0; i < vla_size(devInt->vlaHosInts); ++i)
            out.push_back(reinterpret_cast<tagHOSINT*>(vla_get(devInt->vlaHosInts, i)));
        return out;
    }

    tagCONTROLLER* dasd01 = nullptr;
};

TEST_F(ControllerDialogTest, OpensWithTheHeaderTheInterfacesInOrderAndTheStringsSorted)
{
    const std::vector<tagCUINT*> interfaces = cuInts(dasd01);
    ASSERT_EQ(interfaces.size(), 4u);
    Texts rows;
    for (tagCUINT* cuInt : interfaces)
        rows.push_back(bar(cuInt, 18));
    sel_clearSelections();
    sel_selectObj(&interfaces[2]->cm.hdr);
    user.answerDialog(PCUHCU_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Controller");
        EXPECT_EQ(d.text(PCUHCU_IDC_CD_LABEL), "DASD01");
        EXPECT_EQ(d.text(PCUHCU_IDC_CD_SERIAL), dasd01->szSerial);
        EXPECT_EQ(d.text(PCUHCU_IDC_CD_DEVICE_TYPE), controller_getDeviceType(dasd01));
        EXPECT_EQ(d.text(PCUHCU_IDC_CD_TYPE), dasd01->lpSubsystem->lpSubsysType->szName);
        EXPECT_EQ(d.items(PCUHCU_IDC_CD_INTERFACES), rows);
        EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_INTERFACES), std::vector<int>{2});
        EXPECT_EQ(d.items(PCUHCU_IDC_CD_STRINGS),
                  (Texts{full(stringNamed("DASD01-0")), full(stringNamed("DASD01-1"))}));
        EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_STRINGS), std::vector<int>{});
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), PCUHCU_IDC_CD_INTERFACES);
        d.click(IDC_DIALOG_HELP);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    expectStoreUnchanged([&] { main_command(IDM_POPUP_PCU); });
    EXPECT_EQ(helpTopics(), Texts{"5343"});
    // From the controller or a device interface nothing is preselected.
    for (tagHEADER* selected : {&dasd01->hdr, &devInts(dasd01)[1]->hdr}) {
        sel_clearSelections();
        sel_selectObj(selected);
        user.answerDialog(PCUHCU_CONTROLLER_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.text(PCUHCU_IDC_CD_LABEL), "DASD01");
            EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_INTERFACES), std::vector<int>{});
            d.ok();
        });
        main_command(IDM_POPUP_PCU);
    }
}

TEST_F(ControllerDialogTest, TheDefaultDescriptionShowsABlank)
{
    tagSUBSYSTYPE* type = dasd01->lpSubsystem->lpSubsysType;
    uow_start(__FILE_NAME__, __LINE__);
    undo_save(&type->hdr);
    std::strcpy(type->szUnitType, "Default");
    ASSERT_TRUE(uow_end("setup"));
    ready();
    run(dasd01, nullptr, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(PCUHCU_IDC_CD_TYPE), " ");
        d.cancel();
    });
}

// The interface buttons by the controller and what the selection reaches;
// the string buttons by the number of strings.
TEST_F(ControllerDialogTest, TheButtonsFollowTheSelectionAndTheStrings)
{
    const struct {
        const char* controller;
        std::vector<int> rows;
        bool disconnect;
        bool fibre;
        bool order;
    } cases[] = {
        {"DASD01", {}, false, false, true},
        {"DASD01", {1}, true, true, true},
        {"DASD01", {0, 3}, true, true, true},
        // Parallel interfaces below a crossbar: no fibre link.
        {"TAPE01", {0}, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.controller) + " " + std::to_string(c.rows.size()));
        run(controllerNamed(c.controller), nullptr, [&](kwbtest::Dialog& d) {
            choose(d, PCUHCU_IDC_CD_INTERFACES, c.rows);
            EXPECT_TRUE(d.enabled(PCUHCU_IDC_CD_CONNECT));
            EXPECT_TRUE(d.enabled(PCUHCU_IDC_CD_TYPE_BUTTON));
            EXPECT_EQ(d.enabled(PCUHCU_IDC_CD_DISCONNECT), c.disconnect);
            EXPECT_EQ(d.enabled(PCUHCU_IDC_CD_FIBRE_LINK), c.fibre);
            EXPECT_TRUE(d.enabled(PCUHCU_IDC_CD_STRING_CREATE));
            EXPECT_TRUE(d.enabled(PCUHCU_IDC_CD_STRING_EDIT));
            EXPECT_TRUE(d.enabled(PCUHCU_IDC_CD_STRING_DELETE));
            EXPECT_EQ(d.enabled(PCUHCU_IDC_CD_STRING_ORDER), c.order);
            d.cancel();
        });
    }
}

TEST_F(ControllerDialogTest, OperationsOnNoSelectionSayNoItemIsSelected)
{
    run(dasd01, nullptr, [&](kwbtest::Dialog& d) {
        for (int id : {PCUHCU_IDC_CD_CONNECT, PCUHCU_IDC_CD_TYPE_BUTTON, PCUHCU_IDC_CD_STRING_EDIT,
                       PCUHCU_IDC_CD_STRING_DELETE}) {
            user.answerBox(IDOK, kwbtest::BoxMatch{"No Item is selected. Select an item from the list box first.",
                                                   std::nullopt, MB_OK | MB_ICONHAND});
            d.click(id);
        }
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
}

// Disconnect of two interfaces: one unit over both, the same rows selected
// after the refill, where nothing is left to disconnect; Connect of one
// opens its target dialog, of both the multiple one.
TEST_F(ControllerDialogTest, DisconnectTakesTheSelectedInterfacesDownInOneUnitAndConnectOffersTargets)
{
    const std::vector<tagCUINT*> interfaces = cuInts(dasd01);
    EXPECT_EQ(run(dasd01, nullptr,
                  [&](kwbtest::Dialog& d) {
                      choose(d, PCUHCU_IDC_CD_INTERFACES, {0, 2});
                      user.answerBox(IDNO, box(kDisconnectQuestion));
                      expectStoreUnchanged([&] { d.click(PCUHCU_IDC_CD_DISCONNECT); });
                      user.answerBox(IDYES, box(kDisconnectQuestion));
                      d.click(PCUHCU_IDC_CD_DISCONNECT);
                      EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_INTERFACES), (std::vector<int>{0, 2}));
                      EXPECT_FALSE(d.enabled(PCUHCU_IDC_CD_DISCONNECT)) << "nothing above them now";
                      EXPECT_EQ(d.text(IDCANCEL), "Close");
                      user.answerDialog(SELMULT_DIALOG, [](kwbtest::Dialog& m) { m.cancel(); });
                      d.click(PCUHCU_IDC_CD_CONNECT);
                      choose(d, PCUHCU_IDC_CD_INTERFACES, {2});
                      user.answerDialog(SELTARGETS_DIALOG, [](kwbtest::Dialog& t) { t.cancel(); });
                      d.click(PCUHCU_IDC_CD_CONNECT);
                      EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_INTERFACES), std::vector<int>{2});
                      d.cancel();
                  }),
              1);
    EXPECT_EQ(cmInt_logSuper(interfaces[0]), nullptr);
    EXPECT_EQ(cmInt_logSuper(interfaces[2]), nullptr);
    EXPECT_NE(cmInt_logSuper(interfaces[1]), nullptr);
    EXPECT_EQ(undoText(), "Undo disconnect of Channel Interface(s)\tAlt+Backspace");
}

TEST_F(ControllerDialogTest, AFailingHostRemovalOfADisconnectOfThreeInterfacesBacksEverythingOut)
{
    auto disconnectThree = [&](bool refused) {
        return run(dasd01, nullptr, [&, refused](kwbtest::Dialog& d) {
            choose(d, PCUHCU_IDC_CD_INTERFACES, {0, 1, 3});
            user.answerBox(IDYES, box(kDisconnectQuestion));
            if (refused)
                user.answerBox(IDOK);
            d.click(PCUHCU_IDC_CD_DISCONNECT);
            EXPECT_EQ(d.items(PCUHCU_IDC_CD_INTERFACES).size(), 4u);
            EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_INTERFACES), (std::vector<int>{0, 1, 3}));
            EXPECT_EQ(d.enabled(PCUHCU_IDC_CD_DISCONNECT), refused) << "still connected after the backout";
            d.cancel();
        });
    };
    ASSERT_EQ(disconnectThree(false), 1);
    const std::vector<std::string> functions = fake.log();
    ASSERT_FALSE(functions.empty());
    uow_backoutMenuUOW();
    ready();
    failEachOf(functions, [&] {
        expectStoreUnchanged([&] { EXPECT_EQ(disconnectThree(true), 0); });
        EXPECT_TRUE(undo_inProgressIsEmpty());
    });
}

// Interface types: the shared type checked, none for mixed ones, OK
// without a choice refused; a cabled interface refuses IOC before anything
// changes; Serial on serial interfaces still runs its unit.
TEST_F(ControllerDialogTest, TheTypeDialogChecksEveryInterfaceBeforeItChangesAny)
{
    const std::vector<tagCUINT*> interfaces = cuInts(dasd01);
    uow_start(__FILE_NAME__, __LINE__);
    undo_save(&interfaces[3]->cm.hdr);
    interfaces[3]->cm.lInterfaceType = INTTYPE_PARALLEL;
    ASSERT_TRUE(uow_end("setup"));
    ready();
    const int types[] = {PCUHCU_IDC_IA_SERIAL, PCUHCU_IDC_IA_PARALLEL, PCUHCU_IDC_IA_IOC, PCUHCU_IDC_IA_YNK};
    EXPECT_EQ(run(dasd01, nullptr,
                  [&](kwbtest::Dialog& d) {
                      choose(d, PCUHCU_IDC_CD_INTERFACES, {2, 3});
                      user.answerDialog(PCUHCU_INTERFACE_ATTRIBS_DIALOG, [&](kwbtest::Dialog& a) {
                          EXPECT_EQ(a.caption(), "Interface Attributes");
                          for (int id : types)
                              EXPECT_FALSE(a.checked(id)) << id;
                          user.answerBox(IDOK, kwbtest::BoxMatch{"Select interface type first", std::nullopt,
                                                                 MB_OK | MB_ICONHAND});
                          a.ok();
                          a.check(PCUHCU_IDC_IA_IOC);
                          user.answerBox(IDOK);
                          expectStoreUnchanged([&] { a.ok(); });
                          a.click(IDC_DIALOG_HELP);
                          a.cancel();
                      });
                      d.click(PCUHCU_IDC_CD_TYPE_BUTTON);
                      EXPECT_EQ(d.text(IDCANCEL), "Cancel");
                      choose(d, PCUHCU_IDC_CD_INTERFACES, {0, 1});
                      user.answerDialog(PCUHCU_INTERFACE_ATTRIBS_DIALOG, [&](kwbtest::Dialog& a) {
                          EXPECT_TRUE(a.checked(PCUHCU_IDC_IA_SERIAL));
                          for (int id : {PCUHCU_IDC_IA_PARALLEL, PCUHCU_IDC_IA_IOC, PCUHCU_IDC_IA_YNK})
                              EXPECT_FALSE(a.checked(id)) << id;
                          a.ok();
                      });
                      d.click(PCUHCU_IDC_CD_TYPE_BUTTON);
                      EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_INTERFACES), (std::vector<int>{0, 1}));
                      EXPECT_EQ(d.text(IDCANCEL), "Close");
                      d.cancel();
                  }),
              1);
    bool refusedByName = false;
    for (const std::string& line : user.log(PlatLogKind::MessageBox))
        refusedByName = refusedByName ||
                        line.find("cannot be changed due to the nature of its current connection") != std::string::npos;
    EXPECT_TRUE(refusedByName);
    EXPECT_EQ(helpTopics(), Texts{"5362"});
    EXPECT_EQ(interfaces[0]->cm.lInterfaceType, INTTYPE_SERIAL);
    EXPECT_EQ(interfaces[3]->cm.lInterfaceType, INTTYPE_PARALLEL);
    EXPECT_EQ(undoText(), "Undo changes to interface types\tAlt+Backspace");
}

// Edit of two strings offers this controller in STRING; a Cancel there ends
// the loop, and the same rows stay selected.
TEST_F(ControllerDialogTest, EditOfTheStringsStopsAtTheFirstStringDialogThatChangedNothing)
{
    EXPECT_EQ(run(dasd01, nullptr,
                  [&](kwbtest::Dialog& d) {
                      choose(d, PCUHCU_IDC_CD_STRINGS, {0, 1});
                      user.answerDialog(DEVCRE_STRING_DIALOG, [&](kwbtest::Dialog& s) {
                          EXPECT_EQ(s.text(DEVCRE_IDC_STR_NAME), "DASD01-0");
                          s.cancel();
                      });
                      d.click(PCUHCU_IDC_CD_STRING_EDIT);
                      EXPECT_EQ(selectedRows(d, PCUHCU_IDC_CD_STRINGS), (std::vector<int>{0, 1}));
                      d.cancel();
                  }),
              0);
}

TEST_F(ControllerDialogTest, DeleteOfOneStringNamesItAndItsUnit)
{
    EXPECT_EQ(run(dasd01, nullptr,
                  [&](kwbtest::Dialog& d) {
                      choose(d, PCUHCU_IDC_CD_STRINGS, {0});
                      user.answerBox(IDNO, box("Delete DASD01-0 3390?"));
                      expectStoreUnchanged([&] { d.click(PCUHCU_IDC_CD_STRING_DELETE); });
                      user.answerBox(IDYES, box("Delete DASD01-0 3390?"));
                      d.click(PCUHCU_IDC_CD_STRING_DELETE);
                      EXPECT_EQ(d.items(PCUHCU_IDC_CD_STRINGS), Texts{full(stringNamed("DASD01-1"))});
                      EXPECT_FALSE(d.enabled(PCUHCU_IDC_CD_STRING_ORDER));
                      EXPECT_EQ(d.text(IDCANCEL), "Close");
                      d.cancel();
                  }),
              1);
    EXPECT_EQ(stringNamed("DASD01-0"), nullptr);
    EXPECT_EQ(undoText(), "Undo delete DASD01-0\tAlt+Backspace");
}

// Four strings named three and "etc.", three named all; the three go in
// one unit, which a failing host removal backs out whole.
TEST_F(ControllerDialogTest, DeleteOfSeveralStringsListsThreeAndBacksOutOnAHostFailure)
{
    chainOnDasd01({"DASD02-0", "DASD02-1", "DASD03-0"});
    const std::string four = "Delete \n    DASD01-0 3390,\n    DASD02-0 3390,\n    DASD02-1 3390,\n    etc.?";
    const std::string three = "Delete \n    DASD01-0 3390,\n    DASD02-0 3390,\n    DASD02-1 3390?";
    auto deleteThree = [&](bool refused) {
        return run(dasd01, nullptr, [&, refused](kwbtest::Dialog& d) {
            ASSERT_EQ(d.items(PCUHCU_IDC_CD_STRINGS).size(), 5u);
            choose(d, PCUHCU_IDC_CD_STRINGS, {0, 2, 3});
            user.answerBox(IDYES, box(three));
            if (refused)
                user.answerBox(IDOK);
            d.click(PCUHCU_IDC_CD_STRING_DELETE);
            EXPECT_EQ(d.items(PCUHCU_IDC_CD_STRINGS).size(), refused ? 5u : 2u);
            d.cancel();
        });
    };
    run(dasd01, nullptr, [&](kwbtest::Dialog& d) {
        choose(d, PCUHCU_IDC_CD_STRINGS, {0, 2, 3, 4});
        user.answerBox(IDNO, box(four));
        d.click(PCUHCU_IDC_CD_STRING_DELETE);
        d.cancel();
    });
    ASSERT_EQ(deleteThree(false), 1);
    EXPECT_EQ(undoText(), "Undo string deletions\tAlt+Backspace");
    const std::vector<std::string> calls = fake.log();
    ASSERT_FALSE(calls.empty());
    uow_backoutMenuUOW();
    ready();
    failEachOf(calls, [&] {
        expectStoreUnchanged([&] { EXPECT_EQ(deleteThree(true), 0); });
        EXPECT_TRUE(undo_inProgressIsEmpty());
    });
}

// The strings daisy-chained A, B, C on DASD01's first device interface in a
// new order: a cable goes where the string before it changed.
TEST_F(ControllerDialogTest, ANewOrderDisconnectsTheCablesWhosePredecessorChanged)
{
    const struct {
        std::vector<int> order;
        std::vector<bool> cabled;
    } cases[] = {
        {{0, 1, 2}, {true, true, true}},
        {{1, 0, 2}, {false, false, false}},
        {{0, 2, 1}, {true, false, false}},
    };
    tagDEVINT* devInt = chainOnDasd01({"DASD02-0", "DASD02-1"});
    const std::vector<tagHOSINT*> before = chain(devInt);
    ASSERT_EQ(before.size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.order[0]) + std::to_string(c.order[1]) + std::to_string(c.order[2]));
        EXPECT_EQ(run(dasd01, nullptr,
                      [&](kwbtest::Dialog& d) {
                          user.answerDialog(PCUHCU_CHOOSE_DEVINT_DIALOG, [&](kwbtest::Dialog& choice) {
                              EXPECT_EQ(choice.items(PCUHCU_IDC_CHOOSE_DEVINTS).size(), 2u);
                              EXPECT_EQ(choice.itemData(PCUHCU_IDC_CHOOSE_DEVINTS, 0),
                                        reinterpret_cast<LPARAM>(devInt));
                              user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& r) {
                                  EXPECT_EQ(r.caption(), "Build new connection order for " + name(devInt));
                                  EXPECT_EQ(r.items(DGMOPTS_IDC_CURRENT),
                                            (Texts{name(before[0]), name(before[1]), name(before[2])}));
                                  EXPECT_FALSE(r.enabled(DGMOPTS_IDC_REMOVE));
                                  for (size_t k = 0; k < c.order.size(); ++k) {
                                      r.select(DGMOPTS_IDC_CURRENT, name(before[static_cast<size_t>(c.order[k])]));
                                      r.click(DGMOPTS_IDC_ADD);
                                      if (k == 0) {
                                          user.answerBox(IDOK, box("Some objects have not been processed.\r\nMove "
                                                                   "all objects to the right column, or Cancel."));
                                          r.ok();
                                      }
                                  }
                                  r.ok();
                              });
                              choice.ok();
                              EXPECT_EQ(choice.text(IDCANCEL), "Close");
                              choice.cancel();
                          });
                          d.click(PCUHCU_IDC_CD_STRING_ORDER);
                          EXPECT_EQ(d.text(IDCANCEL), "Close");
                          d.cancel();
                      }),
                  1);
        const std::vector<tagHOSINT*> after = chain(devInt);
        for (size_t k = 0; k < c.order.size(); ++k) {
            EXPECT_EQ(after[k], before[static_cast<size_t>(c.order[k])]) << k;
            EXPECT_EQ(before[k]->cm.lpCable != nullptr, c.cabled[k]) << k;
        }
        EXPECT_EQ(undoText(), "Undo Device Interface connection ordering\tAlt+Backspace");
        uow_backoutMenuUOW();
        ready();
        EXPECT_EQ(chain(devInt), before);
    }
}

// Remove gives an entry back in its place in the chain; a device interface
// without strings ends its order with nothing done, and CHOOSE_DEVINT stays
// open reading Cancel; no choice there says so.
TEST_F(ControllerDialogTest, RemoveKeepsTheChainOrderAndAnEmptyInterfaceChangesNothing)
{
    tagDEVINT* devInt = chainOnDasd01({"DASD01-1", "DASD02-0"});
    const std::vector<tagHOSINT*> links = chain(devInt);
    tagDEVINT* empty = devInts(dasd01)[1];
    ASSERT_EQ(vla_size(empty->vlaHosInts), 0);
    run(dasd01, nullptr, [&](kwbtest::Dialog& d) {
        user.answerDialog(PCUHCU_CHOOSE_DEVINT_DIALOG, [&](kwbtest::Dialog& choice) {
            user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& r) {
                for (int k = 0; k < 3; ++k) {
                    r.select(DGMOPTS_IDC_CURRENT, 0);
                    r.click(DGMOPTS_IDC_ADD);
                }
                r.select(DGMOPTS_IDC_NEW, 1);
                EXPECT_FALSE(r.enabled(DGMOPTS_IDC_ADD));
                r.click(DGMOPTS_IDC_REMOVE);
                EXPECT_EQ(r.items(DGMOPTS_IDC_CURRENT), Texts{name(links[1])});
                EXPECT_EQ(r.selection(DGMOPTS_IDC_CURRENT), 0);
                EXPECT_EQ(r.items(DGMOPTS_IDC_NEW), (Texts{name(links[0]), name(links[2])}));
                EXPECT_EQ(r.selection(DGMOPTS_IDC_NEW), -1);
                EXPECT_TRUE(r.enabled(DGMOPTS_IDC_ADD));
                EXPECT_FALSE(r.enabled(DGMOPTS_IDC_REMOVE));
                r.cancel();
            });
            choice.ok();
            choice.select(PCUHCU_IDC_CHOOSE_DEVINTS, 1);
            user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& r) {
                EXPECT_EQ(r.items(DGMOPTS_IDC_CURRENT), Texts{});
                EXPECT_FALSE(r.enabled(DGMOPTS_IDC_ADD));
                r.ok();
            });
            expectStoreUnchanged([&] { choice.ok(); });
            SendDlgItemMessage(choice.hwnd(), PCUHCU_IDC_CHOOSE_DEVINTS, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            user.answerBox(IDOK, box("No Item is selected. Select an item from the list box first."));
            choice.ok();
            EXPECT_EQ(choice.text(IDCANCEL), "Cancel");
            choice.cancel();
        });
        d.click(PCUHCU_IDC_CD_STRING_ORDER);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    EXPECT_EQ(chain(devInt), links);
}

// One device interface: Order goes straight to the new order.
TEST_F(ControllerDialogTest, AControllerWithOneDeviceInterfaceOrdersItsStringsAtOnce)
{
    tagCONTROLLER* tape01 = controllerNamed("TAPE01");
    tagDEVINT* devInt = devInts(tape01).front();
    uow_start(__FILE_NAME__, __LINE__);
    hosInt_physConnect(firstHosInt(stringNamed("TSTR02")), devInt);
    ASSERT_TRUE(uow_end("setup"));
    ready();
    const std::vector<tagHOSINT*> before = chain(devInt);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(run(tape01, nullptr,
                  [&](kwbtest::Dialog& d) {
                      user.answerDialog(DGMOPTS_ORDER_DIALOG, [&](kwbtest::Dialog& r) {
                          r.doubleClick(DGMOPTS_IDC_CURRENT, 1);
                          r.doubleClick(DGMOPTS_IDC_CURRENT, 0);
                          r.click(IDC_DIALOG_HELP);
                          r.ok();
                      });
                      d.click(PCUHCU_IDC_CD_STRING_ORDER);
                      d.cancel();
                  }),
              1);
    EXPECT_EQ(chain(devInt), (std::vector<tagHOSINT*>{before[1], before[0]}));
    EXPECT_EQ(helpTopics(), Texts{"5075"});
}

// A control-unit list that took the controller away ends the dialog at
// once, with what was changed before.
TEST_F(ControllerDialogTest, ControlUnitsThatTookTheControllerAwayEndTheDialog)
{
    EXPECT_EQ(run(dasd01, nullptr,
                  [&](kwbtest::Dialog& d) {
                      choose(d, PCUHCU_IDC_CD_INTERFACES, {0});
                      user.answerDialog(PCUHCU_INTERFACE_ATTRIBS_DIALOG, [](kwbtest::Dialog& a) { a.ok(); });
                      d.click(PCUHCU_IDC_CD_TYPE_BUTTON);
                      user.answerDialog(CULIST_DIALOG, [&](kwbtest::Dialog& list) {
                          uow_start(__FILE_NAME__, __LINE__);
                          ASSERT_TRUE(controller_delete(window(), dasd01));
                          ASSERT_TRUE(uow_end("delete"));
                          list.cancel();
                      });
                      d.click(PCUHCU_IDC_CD_CONTROL_UNITS);
                  }),
              1);
    EXPECT_EQ(controllerNamed("DASD01"), nullptr);
}

// A director's internal controller: its interfaces keep their type and
// connection, its strings their make-up; Connect refuses an interface
// through which no control unit is reached.
TEST_F(ControllerDialogTest, ADirectorsInternalControllerOffersOnlyWhatKeepsItsMakeUp)
{
    kwbtest::HostModel model;
    uow_startNull(__FILE_NAME__, __LINE__);
    subsystp_createDefault();
    stringtp_createDefault();
    kwbtest::loadSwitchTypes({{"9032", "", 0xFE}});
    tagHSWITCH* sw = kwbtest::cupSwitch(model, 0x05, 0x500, {});
    uow_end("");
    ready();
    tagCONTROLLER* internal = dir_findInternalController(sw->lpDir);
    ASSERT_NE(internal, nullptr);
    tagCUINT* cuInt = cuInts(internal).front();
    run(internal, nullptr, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.items(PCUHCU_IDC_CD_STRINGS).size(), 1u);
        choose(d, PCUHCU_IDC_CD_INTERFACES, {0});
        EXPECT_TRUE(d.enabled(PCUHCU_IDC_CD_CONNECT));
        for (int id : {PCUHCU_IDC_CD_TYPE_BUTTON, PCUHCU_IDC_CD_DISCONNECT, PCUHCU_IDC_CD_FIBRE_LINK,
                       PCUHCU_IDC_CD_STRING_CREATE, PCUHCU_IDC_CD_STRING_DELETE})
            EXPECT_FALSE(d.enabled(id)) << id;
        EXPECT_TRUE(d.enabled(PCUHCU_IDC_CD_STRING_EDIT));
        // Through the interface to the CUP's control unit: the fixed
        // partner's connect runs, and finds no CHPID.
        user.answerBox(IDOK,
                       box("There are no CHPIDs that can physically reach control unit 0500 via " + name(cuInt) + "."));
        d.click(PCUHCU_IDC_CD_CONNECT);
        EXPECT_TRUE(undo_inProgressIsEmpty());
        d.cancel();
    });
    kwbtest::loadSwitchTypes({});
}

} // namespace
} // namespace maintest
