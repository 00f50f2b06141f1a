// The I/O device lists on the bundled sample, online with the HOM server
// stand-in in-process: each list's title, commands and help, the summary
// over all rows, the buttons by selection, Dev<=>Proc's checks, Delete
// with its unit and backout, the serial CTC list's cancel, the affected
// list's Connect, and the explicit candidate lists of a new partition.
#include "main/devcre1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/wm.h>

#include "devproc_fixture.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "hi/hchpid.h"
#include "hi/hdev.h"
#include "hi/hilink.h"
#include "hi/hpart.h"
#include "main/ctrl/devcre4.h"
#include "main/ctrl/devdialogs.h"
#include "main/devcre5.h"
#include "main/headerlistview.h"
#include "main/windialog.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/vla.h"
#include "standin_answers.h"

namespace maintest {
namespace devlisttest {

using Strings = std::vector<std::string>;

// The same text is expected twice by the Dev<=>Proc test, once with the error icon and once with
// the information icon, so only the box style tells the two checks apart.
constexpr char kNoItem[] = "No Item is selected. Select an item from the list box first.";

// Each test starts on a freshly opened sample with no units and empty logs, so the undo text, help
// topics and request counts it reads come from its own actions. Tests needing a device on both
// sides change the model through `model` and put the matching record on the host with attach or
// onHost.
class DevListTest : public HostDialogTest {
protected:
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown has to cope with a sample that did not open.
        ASSERT_TRUE(openSample());
        // Dropping units and clearing both logs comes after the sample is opened, so nothing that
        // opening it leaves behind is counted against the test.
        dropUnits();
        host().server().clearLog();
        calllog_clear();
    }
    void TearDown() override
    {
        dropUnits();
        // Called with a null window before the base class tears down, so that the handle given in
        // SetUp is not kept past the life of the window.
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // The cast is unchecked: T must be the record type that belongs to `type` and must have an
    // szName. The first match wins. A miss records a non-fatal failure and returns null, so the
    // test carries on with a null pointer.
    template <class T> static T* named(OBJTYPEID type, const char* name)
    {
        for (tagHEADER* record : op_recordsOf(type))
            if (std::strcmp(reinterpret_cast<T*>(record)->szName, name) == 0)
                return reinterpret_cast<T*>(record);
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    static tagHOS* string(const char* name) { return named<tagHOS>(TYPE_HOS, name); }
    // Processors are matched by szProcId, which is why this does not go through named, which
    // compares szName.
    static tagHPROC* processor(const char* id)
    {
        for (tagHEADER* record : op_recordsOf(TYPE_HPROC))
            if (std::strcmp(reinterpret_cast<tagHPROC*>(record)->szProcId, id) == 0)
                return reinterpret_cast<tagHPROC*>(record);
        ADD_FAILURE() << "no processor " << id;
        return nullptr;
    }
    // Every row, selected or not, in list order. A control of another kind gives an empty vector,
    // just as an empty list does, so callers compare sizes with an expected count.
    static std::vector<tagHDEV*> listed(kwbtest::Dialog& d)
    {
        auto* view = dynamic_cast<ObjectListView<tagHDEV*>*>(WinControl::fromHwnd(d.item(DEVLIST_IDC_LIST)));
        return view != nullptr ? view->getAllObjects() : std::vector<tagHDEV*>{};
    }
    static ObjectListView<tagHDEV*>* view(kwbtest::Dialog& d)
    {
        return dynamic_cast<ObjectListView<tagHDEV*>*>(WinControl::fromHwnd(d.item(DEVLIST_IDC_LIST)));
    }
    // Replaces the whole selection; an empty vector leaves nothing selected. Both the object and
    // the row selection are emptied first, so rows selected when the list opened do not stay in.
    static void select(kwbtest::Dialog& d, const std::vector<tagHDEV*>& devices)
    {
        view(d)->selectObjects({});
        view(d)->selectRows({});
        view(d)->selectObjects(devices);
        // The selection notification is sent by hand so that the dialog's handler updates its
        // buttons. SendMessage returns only after it is handled, so the caller can check them at
        // once.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVLIST_IDC_LIST, HLVN_SELCHANGE),
                    reinterpret_cast<LPARAM>(d.item(DEVLIST_IDC_LIST)));
    }
    // Keeps the order of the input, so comparing the result with a literal list checks row order
    // as well as content.
    static Strings numbers(const std::vector<tagHDEV*>& devices)
    {
        Strings out;
        for (const tagHDEV* d : devices) {
            char text[8] = {};
            // The device number sits in the upper 16 bits of the ID: 0x05020000 >> 16 is 0x0502,
            // printed as "0502". Four digits and the terminator fit the buffer.
            std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(d->ulDevId >> 16));
            out.push_back(text);
        }
        return out;
    }
    // The device attached to the processor's channel subsystem, in the
    // model only.
    void attach(tagHDEV* device, tagHPROC* proc, uint32_t css)
    {
        // The unit covers only the model change; the host's record is built after it has ended.
        uow_startNull(__FILE_NAME__, __LINE__);
        model.devProc(device, proc, css);
        uow_end("");
        // The same attachment is then described for the host: the zeroed structure gets device,
        // processor and subsystem, is added with lh_addLHDAI, and is converted into a DAI record
        // that the host stores. Without this the two sides would disagree about the device.
        LHDAI dai{};
        dai.ulDevId = static_cast<int32_t>(device->ulDevId);
        std::strcpy(dai.szProcId, proc->szProcId);
        dai.ulCssId = static_cast<int32_t>(css);
        lh_addLHDAI(&dai);
        HomRecord r = kwbtest::builderRecord("DAI ", RH_DAI_SIZE);
        lh2rh_DAI(&dai, r.data());
        host().put(r);
    }
    // The devices on the host, as a refresh leaves them.
    void onHost(const std::vector<tagHDEV*>& devices)
    {
        for (const tagHDEV* device : devices) {
            LHDVI dvi{};
            // Two conversions are needed, from the model's device to the local form and from that
            // to the host's layout. The second writes into the record's raw bytes, so the record
            // is created at full RH_DVI_SIZE first.
            HDev_toLHDVI(&dvi, device);
            HomRecord r = kwbtest::builderRecord("DVI ", RH_DVI_SIZE);
            lh2rh_DVI(&dvi, r.data());
            host().put(r);
        }
    }

    kwbtest::HostModel model;
};

// One table drives the five ways to open the list. Each run checks the same dialog, clicks Help
// once and cancels.
TEST_F(DevListTest, EachListHasItsTitleCommandsAndHelp)
{
    tagHOS* tape = string("TSTR01");
    tagUNIT* unit = reinterpret_cast<tagUNIT*>(vla_get(tape->vlaUnits, 0));
    tagCONTROLLER* dasd07 = named<tagCONTROLLER>(TYPE_CONTROLLER, "DASD07");
    tagHCU* cu = HCu_find(0x0500);
    auto* chpid = reinterpret_cast<tagHCHPID*>(op_recordsOf(TYPE_HCHPID).front());
    struct Case {
        std::function<int32_t()> run;
        const char* title;
        size_t rows;
        bool createDelete;
    };
    // The title is compared only at its start, so the CTC row can leave out what follows
    // "representing ". Create and Delete are expected for the string's list alone; the other four
    // show the same dialog without them.
    const Case cases[] = {
        {[&] { return devcre1_runStringDeviceList(window(), tape); }, "Devices in TSTR01", 4, true},
        {[&] { return devcre1_runUnitDeviceList(window(), unit); }, "Devices in A0", 1, false},
        {[&] { return devcre1_runControllerDeviceList(window(), dasd07); }, "Devices in DASD07", 48, false},
        {[&] { return devcre1_runCuDeviceList(window(), cu); }, "Devices connected to control unit 0500", 4, false},
        {[&] { return devcre1_runChpidSctcDeviceList(window(), chpid); }, "CTC devices representing ", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The answer is registered before the list is run because the run call does not return
        // until the dialog has closed; the lambda executes inside c.run().
        user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_EQ(d.caption(), "I/O Device List");
            EXPECT_EQ(d.text(DEVLIST_IDC_TITLE).rfind(c.title, 0), 0u) << d.text(DEVLIST_IDC_TITLE);
            EXPECT_EQ(listed(d).size(), c.rows);
            EXPECT_EQ(view(d)->getSelectedObjects().size(), c.rows) << "all rows selected at the start";
            EXPECT_EQ(d.visible(DEVLIST_IDC_CREATE), c.createDelete);
            EXPECT_EQ(d.visible(DEVLIST_IDC_DELETE), c.createDelete);
            d.click(IDC_DIALOG_HELP);
            d.cancel();
        });
        // Cancelling a list in which nothing was changed returns 0; the tests that delete or
        // create expect 1 from the same kind of call.
        EXPECT_EQ(c.run(), 0);
    }
    // One topic for each of the five runs, so a list whose Help did nothing would make this vector
    // shorter.
    EXPECT_EQ(helpTopics(), (Strings{"5408", "5408", "5408", "5408", "5408"}));
}

TEST_F(DevListTest, TheSummaryCoversEveryRowWhateverIsSelected)
{
    // The string has 24 devices from 2000 on without a gap, that is 2000 to 2017 in hexadecimal.
    tagHOS* dasd = string("DASD07-0");
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<tagHDEV*> all = listed(d);
        ASSERT_EQ(all.size(), 24u);
        EXPECT_EQ(d.text(DEVLIST_IDC_LOWEST), "2000");
        EXPECT_EQ(d.text(DEVLIST_IDC_COUNT), "24");
        // "No gap" is shown as a single space, not as an empty text; the lowest number of an empty
        // list, in contrast, is an empty text.
        EXPECT_EQ(d.text(DEVLIST_IDC_GAP), " ");
        // Two rows from the middle are selected. If the summary followed the selection, the lowest
        // number would move away from 2000.
        select(d, {all[4], all[5]});
        EXPECT_EQ(d.text(DEVLIST_IDC_LOWEST), "2000") << "the lowest of all rows";
        EXPECT_EQ(d.text(DEVLIST_IDC_GAP), " ");
        d.cancel();
    });
    devcre1_runStringDeviceList(window(), dasd);
}

TEST_F(DevListTest, AGapAndAnEmptyListAreShown)
{
    tagHCU* cu = HCu_find(0x0500);
    uow_startNull(__FILE_NAME__, __LINE__);
    // 0500, 0501, 0503: 0502 leaves the control unit.
    HObjs_unlink(reinterpret_cast<tagHDEV*>(vla_get(cu->vlaHDevs, 2)), cu);
    // A control unit with no devices, made in the same unit as the unlinking, for the empty list
    // further down.
    tagHCU* empty = model.cu(0x0EEE);
    uow_end("");
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVLIST_IDC_LOWEST), "0500");
        EXPECT_EQ(d.text(DEVLIST_IDC_COUNT), "3");
        EXPECT_EQ(d.text(DEVLIST_IDC_GAP), "(Device IDs are not consecutive.)");
        d.cancel();
    });
    devcre1_runCuDeviceList(window(), cu);
    // With no rows there is nothing to select, so the buttons that act on devices must all be off.
    // Create and Delete are not checked, since a control unit's list does not show them.
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.text(DEVLIST_IDC_LOWEST), "");
        EXPECT_EQ(d.text(DEVLIST_IDC_COUNT), "0");
        EXPECT_EQ(d.text(DEVLIST_IDC_GAP), " ");
        for (int id : {DEVLIST_IDC_EDIT, DEVLIST_IDC_PROCESSORS, DEVLIST_IDC_OS_CONFIGS, DEVLIST_IDC_STATUS,
                       DEVLIST_IDC_PERFORMANCE})
            EXPECT_FALSE(d.enabled(id)) << id;
        d.cancel();
    });
    devcre1_runCuDeviceList(window(), empty);
}

TEST_F(DevListTest, TheButtonsFollowTheSelection)
{
    // `many` is for buttons that accept one or more devices, `one` for Status, which needs exactly
    // one. With two selected, Edit stays enabled while Status goes off.
    struct Case {
        size_t selected;
        bool many, one;
    };
    const Case cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        const std::vector<tagHDEV*> all = listed(d);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.selected);
            // Takes the first c.selected rows: 0 gives an empty range and so clears the selection,
            // 2 gives the first two devices.
            select(d, std::vector<tagHDEV*>(all.begin(), all.begin() + static_cast<long>(c.selected)));
            for (int id : {DEVLIST_IDC_EDIT, DEVLIST_IDC_DELETE, DEVLIST_IDC_PROCESSORS, DEVLIST_IDC_OS_CONFIGS})
                EXPECT_EQ(d.enabled(id), c.many) << id;
            EXPECT_EQ(d.enabled(DEVLIST_IDC_STATUS), c.one);
            EXPECT_FALSE(d.enabled(DEVLIST_IDC_PERFORMANCE)) << "no performance data";
        }
        d.cancel();
    });
    // The string's list is used because it is one that shows Delete, whose state is checked along
    // with the others.
    devcre1_runStringDeviceList(window(), string("TSTR01"));
}

// Two runs of the same list: first with no device attached to a processor, then with 0500, 0501
// and 0503 attached and 0502 left out.
TEST_F(DevListTest, DevProcTakesOnlyDevicesWithProcessorDefinitions)
{
    tagHOS* tape = string("TSTR01");
    std::vector<tagHDEV*> devices;
    hos_HDevList(tape, devices);
    ASSERT_EQ(devices.size(), 4u);
    const std::string none = RingString(MSGID_NONE_OF_SELECTED_DEVICES_ARE);
    // The catalog text is compared with its full wording first, so the later box match on `none`
    // also pins what the user reads.
    EXPECT_EQ(none, "None of the selected devices are defined to any processors, so there is nothing to edit.  "
                    "Select different devices or reconnect the string to define the devices to processors.");
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        select(d, {});
        // With nothing selected these buttons are disabled, so their commands are sent straight to
        // the dialog to reach the check in each handler.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVLIST_IDC_PROCESSORS, BN_CLICKED), 0);
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVLIST_IDC_STATUS, BN_CLICKED), 0);
        select(d, devices);
        d.click(DEVLIST_IDC_PROCESSORS);
        d.cancel();
    });
    // The boxes are listed in the order the dialog raises them: Dev<=>Proc without a selection
    // shows an error, Status without one an information box, and Dev<=>Proc on four unattached
    // devices the "none" message.
    user.answerBox(IDOK, kwbtest::BoxMatch{kNoItem, std::nullopt, static_cast<UINT>(MB_OK | MB_ICONERROR)});
    user.answerBox(IDOK, kwbtest::BoxMatch{kNoItem, std::nullopt, static_cast<UINT>(MB_OK | MB_ICONINFORMATION)});
    user.answerBox(IDOK, box(none));
    EXPECT_EQ(devcre1_runStringDeviceList(window(), tape), 0);

    tagHPROC* procb = processor("PROCB");
    for (tagHDEV* d : {devices[0], devices[1], devices[3]})
        attach(d, procb, 0);
    std::string shown;
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        // Two attached devices and one unattached give the mixed case. The first click is answered
        // No and opens nothing; the second is answered Yes and goes on to the processor dialog.
        select(d, {devices[0], devices[1], devices[2]});
        d.click(DEVLIST_IDC_PROCESSORS);
        d.click(DEVLIST_IDC_PROCESSORS);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "nothing changed";
        d.cancel();
    });
    const std::string warning =
        "Not all selected devices have device<->processor definitions, e.g. device 0502 is not connected to a "
        "processor or channel subsystem. Those devices will not be processed in the following dialog. Press 'Yes' "
        "if this is what you want, press 'No' otherwise.";
    // This first box also checks the style, in which No is the default button, so that pressing
    // Enter does not skip devices by accident. The second answer matches on the text only.
    user.answerBox(
        IDNO, kwbtest::BoxMatch{warning, std::nullopt, static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)});
    user.answerBox(IDYES, box(warning));
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        // Kept in a variable outside the lambda: if the processor dialog did not open, `shown`
        // would stay empty and the comparison at the end would fail.
        shown = d.text(DEVPROC_IDC_NUMBER) + " " + d.text(DEVPROC_IDC_COUNT);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "the already-changed flag 0";
        d.cancel();
    });
    EXPECT_EQ(devcre1_runStringDeviceList(window(), tape), 0);
    // Of the three selected devices 0502 is dropped, leaving 0500 and 0501, hence the count 2.
    // 0503 is attached as well but was not selected, so it does not count.
    EXPECT_EQ(shown, "0500, ... 2");
}

TEST_F(DevListTest, DeleteTakesTheSelectedDevicesInOneUnit)
{
    tagHOS* tape = string("TSTR01");
    std::vector<tagHDEV*> devices;
    hos_HDevList(tape, devices);
    // The devices are put on the host before any deletion, because Delete sends the host a request
    // for them.
    onHost(devices);
    const std::string question = "Delete Device(s)?";
    // A host refusal backs the unit out and the list stays.
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        select(d, {devices[3]});
        // Set just before the click, so the refusal hits the delete request of this selection. The
        // button caption stays "Cancel", which shows that the dialog counts a backed-out deletion
        // as no change.
        failNext(HRB_DELETE);
        d.click(DEVLIST_IDC_DELETE);
        EXPECT_EQ(listed(d).size(), 4u);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel");
        d.cancel();
    });
    user.answerBox(IDYES, box(question));
    answerHostMessage();
    // The wrapper covers the complete run, so the store has to be the same after the dialog has
    // closed as before it opened.
    expectStoreUnchanged([&] { EXPECT_EQ(devcre1_runStringDeviceList(window(), tape), 0); });
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        select(d, {devices[2], devices[3]});
        d.click(DEVLIST_IDC_DELETE);
        EXPECT_EQ(numbers(listed(d)), (Strings{"0500", "0501"}));
        // Once a deletion has gone through, the caption turns from "Cancel" to "Close": leaving
        // the list no longer takes anything back.
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        EXPECT_EQ(d.text(DEVLIST_IDC_COUNT), "2");
        d.cancel();
    });
    user.answerBox(IDYES, box(question));
    // The list returns 1 although it is left through d.cancel(), because the deletion was already
    // completed. Two devices deleted together give a single undo entry.
    EXPECT_EQ(devcre1_runStringDeviceList(window(), tape), 1);
    EXPECT_EQ(undoText(), "Undo deletion of Device(s)\tAlt+Backspace");
}

TEST_F(DevListTest, EditAndCreateOpenTheDeviceDialogsAndTheListShowsTheNewDevice)
{
    tagHOS* tape = string("TSTR01");
    std::vector<tagHDEV*> devices;
    hos_HDevList(tape, devices);
    // Edit and Create open nested dialogs from inside this lambda. Their answers are registered
    // below, but still before the list is run.
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        select(d, {devices[2]});
        d.click(DEVLIST_IDC_EDIT);
        EXPECT_EQ(d.text(IDCANCEL), "Cancel") << "the edit was cancelled";
        d.click(DEVLIST_IDC_CREATE);
        EXPECT_EQ(numbers(listed(d)), (Strings{"0500", "0501", "0502", "0503", "0504"}));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.cancel();
    });
    user.answerDialog(DEVCRE_EDIT_DEVICE_DIALOG, [&](kwbtest::Dialog& e) {
        EXPECT_EQ(e.text(DEVCRE_IDC_TYPE), "3490") << "the selected device's";
        e.cancel();
    });
    user.answerDialog(DEVCRE_CREATE_DEVICES_DIALOG, [&](kwbtest::Dialog& c) {
        EXPECT_EQ(c.text(DEVCRE_IDC_LABEL), "TSTR01");
        // 0504 is the next number after the string's last device, 0503; with a count of 1 the list
        // grows from four rows to five.
        c.setText(DEVCRE_IDC_NUMBER, "0504");
        c.setText(DEVCRE_IDC_COUNT, "1");
        c.ok();
    });
    EXPECT_EQ(devcre1_runStringDeviceList(window(), tape), 1);
    EXPECT_EQ(undoText(), "Undo creation of Devices\tAlt+Backspace");
}

// Unlike the plain control unit list, this one shows Create and Delete under the same title, and
// it reports how it was left through an output parameter.
TEST_F(DevListTest, TheSerialCtcListTellsItsCallerWhetherItWasCancelled)
{
    tagHCU* cu = HCu_find(0x0500);
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
            EXPECT_TRUE(d.visible(DEVLIST_IDC_CREATE));
            EXPECT_TRUE(d.visible(DEVLIST_IDC_DELETE));
            EXPECT_EQ(d.text(DEVLIST_IDC_TITLE), "Devices connected to control unit 0500");
            if (cancel)
                d.cancel();
            else
                d.ok();
        });
        // Starts at -1, a value that matches neither outcome, so the check fails if the call does
        // not write it.
        int32_t cancelled = -1;
        // The result is 0 for both OK and Cancel, since it reports only whether something changed;
        // the two endings differ in `cancelled` alone.
        EXPECT_EQ(devcre1_runSctcDeviceList(window(), nullptr, cu, &cancelled), 0);
        EXPECT_EQ(cancelled, cancel ? 1 : 0);
    }
}

TEST_F(DevListTest, TheSerialCtcListDeletesTheSelectionInOneUnit)
{
    tagHCU* cu = HCu_find(0x0500);
    std::vector<tagHDEV*> devices;
    // The devices come from the string, but they are the same four that the list shows for control
    // unit 0500.
    hos_HDevList(string("TSTR01"), devices);
    onHost(devices);
    user.answerDialog(DEVCRE1_DEVICE_LIST_DIALOG, [&](kwbtest::Dialog& d) {
        select(d, {devices[3]});
        d.click(DEVLIST_IDC_DELETE);
        EXPECT_EQ(numbers(listed(d)), (Strings{"0500", "0501", "0502"}));
        d.ok();
    });
    user.answerBox(IDYES, box("Delete Device(s)?"));
    int32_t cancelled = -1;
    // Result and flag are independent here: 1 because a device was deleted, and 0 in `cancelled`
    // because the list was left with OK.
    EXPECT_EQ(devcre1_runSctcDeviceList(window(), nullptr, cu, &cancelled), 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(undoText(), "Undo deletion of Device(s)\tAlt+Backspace");
}

TEST_F(DevListTest, TheAffectedListConnectsTheSelectionAndOpensItsProcessorDefinitions)
{
    tagHOS* tape = string("TSTR01");
    // The string's first host interface and the device interface it is plugged into; using an
    // existing pair is what makes the connection one that is already cabled.
    tagHOSINT* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(tape->vlaHosInts, 0));
    tagDEVINT* devInt = hosInt->lpDevInt;
    std::vector<tagHDEV*> devices;
    hos_HDevList(tape, devices);
    // Already cabled there: nothing to cable, the devices only defined.
    devcre4_setPendingConnection(hosInt, devInt);
    user.answerDialog(DEVCRE1_AFFECTED_DEVICES_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "Affected I/O Devices");
        EXPECT_TRUE(d.enabled(DEVLIST_IDC_CONNECT));
        select(d, {});
        EXPECT_FALSE(d.enabled(DEVLIST_IDC_CONNECT));
        select(d, {devices[1]});
        // A double click on the list does the same as Connect. The processor dialog it opens is
        // answered before SendMessage returns, so the caption can be checked right after it.
        SendMessage(d.hwnd(), WM_COMMAND, MAKEWPARAM(DEVLIST_IDC_LIST, HLVN_DBLCLK),
                    reinterpret_cast<LPARAM>(d.item(DEVLIST_IDC_LIST)));
        EXPECT_EQ(d.text(IDCANCEL), "Close");
        d.click(IDC_DIALOG_HELP);
        d.cancel();
    });
    user.answerDialog(DEVCRE5_DEVICE_PROCESSOR_DIALOG, [&](kwbtest::Dialog& d) {
        // The counterpart of the Dev<=>Proc test, where the same dialog opens with "Cancel"
        // because nothing has been changed yet.
        EXPECT_EQ(d.text(IDCANCEL), "Close") << "the devices were just changed";
        d.cancel();
    });
    EXPECT_EQ(devcre1_runAffectedDeviceList(window(), tape, devInt), 1);
    EXPECT_EQ(undoText(), "Undo definition of devices to CNTLUNIT\tAlt+Backspace");
    EXPECT_FALSE(devcre4_isConnectionPending());
    // Finishing the connection ends the pending state but leaves the interface pointer readable,
    // so a non-null pointer does not by itself mean that a connection is pending.
    EXPECT_EQ(devcre4_pendingStringInterface(), hosInt) << "cleared, not forgotten";
    EXPECT_EQ(helpTopics(), Strings{"5404"});
}

// Devices of PROCA with explicit candidate lists: 0500 names PRODA, 0501
// names TESTA and PROCB's PRODB, 0502 names PRODB alone.
class DevEclTest : public DevListTest {
protected:
    // 0500 and 0501 are attached to PROCA and 0502 to PROCB, while 0503 stays without a processor.
    // This split is what lets the tests see that the list keeps to one processor.
    void SetUp() override
    {
        DevListTest::SetUp();
        proca = processor("PROCA");
        procb = processor("PROCB");
        hos_HDevList(string("TSTR01"), devices);
        for (tagHDEV* d : {devices[0], devices[1]})
            attach(d, proca, 0);
        attach(devices[2], procb, 0);
        onHost(devices);
        // The candidate lists are linked in a unit of their own after the devices are attached and
        // on the host.
        uow_startNull(__FILE_NAME__, __LINE__);
        link(devices[0], part(proca, "PRODA"));
        link(devices[1], part(proca, "TESTA"));
        link(devices[1], part(procb, "PRODB"));
        link(devices[2], part(procb, "PRODB"));
        uow_end("");
        // DEVA already exists in the sample and plays the new partition; none of the links above
        // names it, so its rows start with "No".
        newPart = part(proca, "DEVA");
    }
    // Looks only in the given processor's partitions, so the same name on another processor is not
    // found by mistake. A miss records a failure and returns null.
    static tagHPART* part(tagHPROC* proc, const char* name)
    {
        for (int32_t i = 0; i < vla_size(proc->vlaHParts); ++i) {
            auto* p = reinterpret_cast<tagHPART*>(vla_get(proc->vlaHParts, i));
            if (std::strcmp(p->szName, name) == 0)
                return p;
        }
        ADD_FAILURE() << name;
        return nullptr;
    }
    static void link(tagHDEV* device, tagHPART* part) { EXPECT_EQ(HObjs_link(device, part), 0); }
    static ListView* eclView(kwbtest::Dialog& d)
    {
        return dynamic_cast<ListView*>(WinControl::fromHwnd(d.item(DEVLIST_IDC_LIST)));
    }
    // Each row's cells as the list asks the dialog for them.
    static Strings rows(kwbtest::Dialog& d)
    {
        ListView* list = eclView(d);
        Strings out;
        for (int row = 0; row < list->getItemCount(); ++row) {
            std::string text;
            for (int column = 0; column < list->getColumnCount(); ++column) {
                list->fetchCellText(row, column);
                text += (column == 0 ? "" : "\t") + std::string(list->getNotifyText());
            }
            out.push_back(text);
        }
        return out;
    }
    // Inside the unit of the partition's creation, as NEWPART runs it.
    int32_t runInUnit()
    {
        uow_start(__FILE_NAME__, __LINE__);
        const int32_t ended = devcre1_runExplicitCandidateList(window(), newPart);
        if (ended == IDOK)
            uow_end("creation");
        else
            uow_backout();
        return ended;
    }
    // The set is asked for by device alone, without a processor, so for 0501 it holds TESTA of
    // PROCA as well as PRODB of PROCB.
    std::vector<tagHPART*> eclOf(tagHDEV* device)
    {
        OclTemplate<tagHPART> set(4);
        HDev_HPartECLSet(device, set.getOclRef());
        return set.toVector();
    }

    tagHPROC* proca = nullptr;
    tagHPROC* procb = nullptr;
    tagHPART* newPart = nullptr;
    // In ID order: indexes 0 to 3 are 0500 to 0503. Like the pointers above, these refer to
    // records of the opened sample and own nothing.
    std::vector<tagHDEV*> devices;
};

TEST_F(DevEclTest, TheListShowsTheDevicesOfTheProcessorWithTheirListsThere)
{
    user.answerDialog(DEVCRE1_ECL_DIALOG, [&](kwbtest::Dialog& d) {
        EXPECT_EQ(d.caption(), "I/O Devices with Explicit Candidate Lists");
        EXPECT_EQ(d.text(DEVLIST_IDC_ECL_TEXT),
                  "Select the I/O de&vice(s) that should be granted access to partition DEVA.");
        ListView* list = eclView(d);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getColumnTitle(3), "Include DEVA in ECL");
        EXPECT_EQ(list->getItemCount(), 2) << "0502 is PROCB's";
        EXPECT_EQ(list->getSelectionCount(), 2);
        // 0501 also names PROCB's PRODB, yet only TESTA is shown, because the column is limited to
        // the new partition's processor.
        EXPECT_EQ(rows(d), (Strings{"0500\t3490\tPRODA\tNo", "0501\t3490\tTESTA\tNo"}));
        EXPECT_TRUE(d.enabled(DEVLIST_IDC_INCLUDE));
        d.click(DEVLIST_IDC_INCLUDE);
        EXPECT_EQ(rows(d), (Strings{"0500\t3490\tPRODA\tYes", "0501\t3490\tTESTA\tYes"}));
        // Include worked on both rows, as both were selected at the start. Now only the first
        // stays selected, so Exclude sets 0500 back to "No" and leaves 0501 at "Yes".
        list->selectRows({0});
        d.click(DEVLIST_IDC_EXCLUDE);
        EXPECT_EQ(rows(d), (Strings{"0500\t3490\tPRODA\tNo", "0501\t3490\tTESTA\tYes"}));
        d.click(IDC_DIALOG_HELP);
        d.ok();
    });
    EXPECT_EQ(runInUnit(), IDOK);
    // Still just PRODA, so including and then excluding a device before OK adds nothing to its
    // list.
    EXPECT_EQ(eclOf(devices[0]).size(), 1u) << "excluded again: unchanged";
    const std::vector<tagHPART*> second = eclOf(devices[1]);
    EXPECT_NE(std::find(second.begin(), second.end(), newPart), second.end()) << "included";
    EXPECT_EQ(helpTopics(), Strings{"5420"});
}

// Three ways out: OK with nothing included, OK refused by the host, and Cancel after Include. Only
// the first ends with IDOK.
TEST_F(DevEclTest, OkWithoutIncludeChangesNothingAndAHostFailureEndsWithZero)
{
    user.answerDialog(DEVCRE1_ECL_DIALOG, [&](kwbtest::Dialog& d) { d.ok(); });
    EXPECT_EQ(runInUnit(), IDOK);
    EXPECT_EQ(sent(HRB_SET), 0u) << "nothing included, nothing sent";
    user.answerDialog(DEVCRE1_ECL_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(DEVLIST_IDC_INCLUDE);
        // Set after Include and right before OK, so the refusal meets the request that OK sends.
        failNext(HRB_SET);
        d.ok();
    });
    answerHostMessage();
    expectStoreUnchanged([&] { EXPECT_EQ(runInUnit(), 0); });
    user.answerDialog(DEVCRE1_ECL_DIALOG, [&](kwbtest::Dialog& d) {
        d.click(DEVLIST_IDC_INCLUDE);
        d.cancel();
    });
    // Include followed by Cancel must leave no trace: the marks in the last column are dropped and
    // the unit is backed out.
    expectStoreUnchanged([&] { EXPECT_EQ(runInUnit(), 0); });
}

} // namespace devlisttest
} // namespace maintest
