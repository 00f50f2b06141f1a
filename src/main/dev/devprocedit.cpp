// EDIT_DEVICE_PROCESSOR: the attachment values and the explicit device
// candidate list of a device set for one or a group of processors or
// channel subsystems, sent to the host in one unit of work.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrl/cuprompts.h"
#include "devdlgs.h"
#include "devproc.h"
#include "di/convert.h"
#include "di/dierror.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hchpidattr.h"
#include "di/hdevupdate.h"
#include "di/hiterat.h"
#include "di/objname.h"
#include "hi/hdev.h"
#include "hi/hiprompt.h"
#include "hi/hpart.h"
#include "hi/procsupport.h"
#include "main/devcre5.h"
#include "main/dlgtemplate.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/records_host.h"

namespace {

// The two limits are what readHex accepts. They match the text lengths set in onInitDialog: two
// hex digits for the unit address and the CHPID, one for the subchannel set.
constexpr uint32_t MAX_BYTE_VALUE = 0xFF;
constexpr uint32_t MAX_SCHS = 0xF;
// A reserved partition's name begins so towards the host.
constexpr unsigned char RESERVED_NAME_BYTE = 0xFF;

// The host's field names, by the control that holds them.
const VALUETEXT kAttachmentFields[] = {
    {DEVPROC_IDC_UNIT_ADDRESS, "DAIUA"}, {DEVPROC_IDC_PREF_CHPID, "DAICPRPR"}, {DEVPROC_IDC_TIMEOUT, "DAIFTIME"},
    {DEVPROC_IDC_STATUS, "DAIFSTAT"},    {DEVPROC_IDC_EXPLICIT, "DAICLIST"},   {DEVPROC_IDC_SCHS, "DAISCHS"},
};

// "P1.[0/&2]" for channel subsystems of one processor, "*" for several
// processors, the name alone for one.
std::string processorText(const std::vector<tagHCP*>& hcps)
{
    // Channel subsystems 0, 2 and 3 of P1 give "P1.[0/&2/&3]"; the control has SS_NOPREFIX, so
    // each & is shown as a character. P1 together with P2 gives "*". The list must not be empty,
    // as its first element is read without a test.
    if (hcps.size() == 1)
        return nameObjectBarTextPtr(hcps[0]);
    tagHPROC* proc = HCP_getHProc(hcps[0]);
    for (tagHCP* hcp : hcps)
        if (HCP_getHProc(hcp) != proc)
            return "*";
    std::string text =
        std::string(proc->szProcId) + ".[" + devproc_format("%d", static_cast<int>(HCP_getCSId(hcps[0])));
    for (size_t i = 1; i < hcps.size(); ++i)
        text += devproc_format("/&%d", static_cast<int>(HCP_getCSId(hcps[i])));
    return text + "]";
}

bool isReservedName(const char* name)
{
    // The star is matched both bare and padded with blanks to eight characters. The cast matters
    // where char is signed: there a byte of 0xFF would compare as -1 and not match.
    return std::strcmp(name, "*") == 0 || std::strcmp(name, "*       ") == 0 ||
           static_cast<unsigned char>(name[0]) == RESERVED_NAME_BYTE;
}

// The partitions whose CHPIDs, through the device's control units, may
// reach the device: their candidate lists and access lists in any mode.
std::unordered_set<tagHPART*> reachablePartitions(tagHDEV* device)
{
    constexpr uint16_t anyList = HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG |
                                 HCHPIDPART_CANDIDATE_DEDICATED;
    // The walk goes from the device to its control units, on to their CHPIDs and from there to the
    // partitions. A partition is often met through several CHPIDs, and the set keeps it once.
    std::unordered_set<tagHPART*> reachable;
    OclTemplate<tagHCU> cus(4);
    hiHDev_HCuSet(device, cus.getOclRef());
    for (tagHCU* cu : cus.toVector()) {
        OclTemplate<tagHCHPID> chpids(8);
        HCu_HChpidSet(cu, chpids.getOclRef());
        for (tagHCHPID* chpid : chpids.toVector()) {
            OclTemplate<tagHPART> parts(8);
            HChpid_HPartSet(chpid, parts.getOclRef(), anyList);
            for (tagHPART* part : parts.toVector())
                reachable.insert(part);
        }
    }
    return reachable;
}

// What Update reads of the fields; a value not given is 0 with 'N'.
struct FieldValues {
    // Each of the first three values travels with its own letter, because 0 is a valid entry: a
    // typed 0 comes with 'Y', an empty field with 'N'.
    uint32_t schs = 0;
    uint32_t schsGiven = DEVPROC_LETTER_NO;
    uint32_t unitAddr = 0;
    uint32_t unitAddrGiven = DEVPROC_LETTER_NO;
    uint32_t prefChpid = 0;
    uint32_t prefChpidGiven = DEVPROC_LETTER_NO;
    // Unlike the fields above, these two are plain 1 for a ticked box and 0 for a clear one, not
    // letters.
    uint32_t timeout = 0;
    uint32_t statusDetection = 0;
};

// Shows the values of one attachment and, on Update, writes the fields to every pair of device and
// processor it was given. onOK reads the fields, then the candidates, checks them and passes both
// to apply, which alone closes the dialog with IDOK.
class EditAttachmentsDialog : public WinDialog {
public:
    EditAttachmentsDialog(OCL devices, const std::vector<tagHCP*>& hcps)
        : WinDialog(DEVCRE5_EDIT_DEVICE_PROCESSOR_HELP, 1), devices_(devices), hcps_(hcps)
    {
        LOCALASSERT(ocl_size(devices) > 0 && !hcps.empty());
    }

protected:
    BOOL onInitDialog(HWND) override;
    LRESULT onCommand(int id, HWND, int code) override;
    LRESULT onOK() override;

private:
    bool isExplicit() const { return IsDlgButtonChecked(hwnd, DEVPROC_IDC_EXPLICIT) == BST_CHECKED; }
    void showValues();
    void fillPartitions();
    void updateMoveButtons();
    void move(int from, int to);
    void onSelection(int list, int other);
    void loadPrompt(int id);
    bool readHex(int id, uint32_t limit, bool combo, uint32_t* value, uint32_t* given);
    bool readFields(FieldValues& values);
    std::vector<tagHPART*> candidatePartitions() const;
    bool checkCandidates(const std::vector<tagHPART*>& candidates);
    void apply(const FieldValues& values, const std::vector<tagHPART*>& candidates);

    OCL devices_;
    // A reference, so the caller's list must outlive the dialog. A list written in the call itself
    // does, since the modal run ends before the full expression does.
    const std::vector<tagHCP*>& hcps_;
    // The attachment of the first device to the first processor; its values fill the fields, and
    // both prompts are asked for its device.
    tagHDEVPROC* shown_ = nullptr;
    // Each prompt is read from the host once per dialog, when its list is first dropped down.
    bool unitAddressesLoaded_ = false;
    bool prefChpidsLoaded_ = false;
};

BOOL EditAttachmentsDialog::onInitDialog(HWND)
{
    if (errmess_complainIfNoDeepData(hwnd)) {
        EndDialog(hwnd, 0);
        return FALSE;
    }
    // This one attachment stands for the whole set. Values in which other attachments differ are
    // not shown, yet Update replaces them with what the fields hold.
    shown_ = HDevProc_find(devproc_deviceAt(devices_, 0), hcps_[0]);
    LOCALASSERT(shown_ != nullptr);
    SetDlgItemText(hwnd, DEVPROC_IDC_PROCESSOR, processorText(hcps_).c_str());
    SetDlgItemText(hwnd, DEVPROC_IDC_NUMBER,
                   devproc_format("%04.4lX", static_cast<unsigned long>(shown_->lpHDev->ulDevId >> 16)).c_str());
    SetDlgItemText(hwnd, DEVPROC_IDC_COUNT, devproc_format("%d", static_cast<int>(ocl_size(devices_))).c_str());
    // Has to run before fillPartitions, which looks at the explicit box set here.
    showValues();
    SendDlgItemMessage(hwnd, DEVPROC_IDC_UNIT_ADDRESS, CB_LIMITTEXT, 2, 0);
    SendDlgItemMessage(hwnd, DEVPROC_IDC_PREF_CHPID, CB_LIMITTEXT, 2, 0);
    SendDlgItemMessage(hwnd, DEVPROC_IDC_SCHS, EM_LIMITTEXT, 1, 0);
    gen_preparePromptableCombo(hwnd, DEVPROC_IDC_UNIT_ADDRESS);
    gen_preparePromptableCombo(hwnd, DEVPROC_IDC_PREF_CHPID);
    fillPartitions();
    return TRUE;
}

void EditAttachmentsDialog::showValues()
{
    HDevProcData data{};
    // The failure is posted, not shown at once, so the message waits until the dialog is up; the
    // fields are filled regardless.
    if (const int32_t rc = HDevProc_getData(shown_, &data))
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(rc));
    SetDlgItemText(hwnd, DEVPROC_IDC_UNIT_ADDRESS,
                   devproc_format("%02.2lX", static_cast<unsigned long>(devproc_unitAddressOf(shown_, data))).c_str());
    // A missing preferred CHPID leaves the field empty, which readHex turns back into "not given".
    // Showing 00 instead would send a real CHPID on Update.
    SetDlgItemText(hwnd, DEVPROC_IDC_PREF_CHPID,
                   data.ePrefChpidGiven == DEVPROC_LETTER_YES
                       ? devproc_format("%0.2lX", static_cast<unsigned long>(data.ulPrefChpid)).c_str()
                       : "");
    // A tick means the host's letter is 'N', and Update sends a tick as 1. The rows of the device
    // list follow the same reversal.
    CheckDlgButton(hwnd, DEVPROC_IDC_TIMEOUT, data.eTimeout == DEVPROC_LETTER_NO ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(hwnd, DEVPROC_IDC_STATUS, data.eStatusDetection == DEVPROC_LETTER_NO ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(hwnd, DEVPROC_IDC_SCHS, devproc_format("%0.1lX", static_cast<unsigned long>(data.ulSCHS)).c_str());
    bool explicitList = false;
    // The box is ticked as soon as one of the processors has an explicit list for the first
    // device. A missing attachment or a failed read counts as not explicit and is not reported
    // here.
    for (tagHCP* hcp : hcps_) {
        tagHDEVPROC* attachment = HDevProc_find(shown_->lpHDev, hcp);
        HDevProcData other{};
        explicitList = explicitList || (attachment != nullptr && HDevProc_getData(attachment, &other) == 0 &&
                                        other.ulCandidateListKind == HDEVPROC_CANDIDATES_EXPLICIT);
    }
    CheckDlgButton(hwnd, DEVPROC_IDC_EXPLICIT, explicitList ? BST_CHECKED : BST_UNCHECKED);
}

// Rebuilds both lists from the stored definitions. Clearing the explicit box empties them, and
// ticking it again loads the stored state, so moves made before that are lost.
void EditAttachmentsDialog::fillPartitions()
{
    SendDlgItemMessage(hwnd, DEVPROC_IDC_AVAILABLE, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(hwnd, DEVPROC_IDC_DEFINED, LB_RESETCONTENT, 0, 0);
    if (isExplicit()) {
        tagHDEV* first = devproc_deviceAt(devices_, 0);
        OclTemplate<tagHPART> defined(8);
        // The split into defined and available follows the first device, while Update gives the
        // resulting list to all devices of the set.
        HDev_HPartECLSet(first, defined.getOclRef());
        const std::vector<tagHPART*> explicitList = defined.toVector();
        const std::unordered_set<tagHPART*> reachable = reachablePartitions(first);
        std::unordered_set<tagHPART*> shown;
        for (tagHCP* hcp : hcps_) {
            OclTemplate<tagHPART> parts(8);
            HCP_HPartSet(hcp, parts.getOclRef());
            for (tagHPART* part : parts.toVector()) {
                // A partition already placed under an earlier processor is not added a second
                // time.
                if (!shown.insert(part).second)
                    continue;
                const char* name = nameObjectBarTextPtr(part);
                // The test for defined comes first and ignores names and reachability. Update
                // sends exactly what the Defined list holds, so a defined partition filtered out
                // here would silently lose its place as a candidate.
                if (std::find(explicitList.begin(), explicitList.end(), part) != explicitList.end())
                    gen_addListboxItemWithData(hwnd, DEVPROC_IDC_DEFINED, name, reinterpret_cast<LPARAM>(part));
                else if (!isReservedName(part->szName) && reachable.count(part) != 0)
                    gen_addListboxItemWithData(hwnd, DEVPROC_IDC_AVAILABLE, name, reinterpret_cast<LPARAM>(part));
            }
        }
    }
    updateMoveButtons();
}

void EditAttachmentsDialog::updateMoveButtons()
{
    // Without an explicit list both boxes are empty and there is nothing to move.
    if (!isExplicit()) {
        gen_cmdisable(hwnd, DEVPROC_IDC_ADD);
        gen_cmdisable(hwnd, DEVPROC_IDC_REMOVE);
        return;
    }
    gen_dualListBoxes_setButtonStates(hwnd, DEVPROC_IDC_REMOVE, DEVPROC_IDC_ADD, DEVPROC_IDC_AVAILABLE,
                                      DEVPROC_IDC_DEFINED);
}

// Copies the selected items to the other list, then deletes them from the source. The order
// matters, as the item data is read from the source.
void EditAttachmentsDialog::move(int from, int to)
{
    HWND source = GetDlgItem(hwnd, from);
    HWND target = GetDlgItem(hwnd, to);
    // The indexes are collected before either list changes.
    std::vector<int> moved;
    for (int i = 0, n = static_cast<int>(SendMessage(source, LB_GETCOUNT, 0, 0)); i < n; ++i)
        if (SendMessage(source, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
            moved.push_back(i);
    if (moved.empty())
        return;
    // An index of -1 addresses all items, so the target starts with nothing selected.
    SendMessage(target, LB_SETSEL, FALSE, -1);
    LRESULT last = LB_ERR;
    for (int i : moved) {
        const LPARAM part = SendMessage(source, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        last = gen_addListboxItemWithData(hwnd, to, nameObjectBarTextPtr(reinterpret_cast<tagHPART*>(part)), part);
    }
    // Deleting runs from the highest index down. With items 1 and 3 selected, deleting 1 first
    // would turn 3 into 2, and the wrong item would go.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        SendMessage(source, LB_DELETESTRING, static_cast<WPARAM>(*it), 0);
    SendMessage(source, LB_SETSEL, FALSE, -1);
    // Of the items moved, the last one added ends up selected; no later insertion can have shifted
    // its index.
    if (last >= 0)
        SendMessage(target, LB_SETSEL, TRUE, last);
    SetFocus(target);
    updateMoveButtons();
}

void EditAttachmentsDialog::onSelection(int list, int other)
{
    // A list whose items just moved away selects nothing.
    if (SendDlgItemMessage(hwnd, list, LB_GETSELCOUNT, 0, 0) > 0)
        SendDlgItemMessage(hwnd, other, LB_SETSEL, FALSE, -1);
    // Runs in either case, since the buttons depend on the selections as they now stand.
    updateMoveButtons();
}

void EditAttachmentsDialog::loadPrompt(int id)
{
    // A reference to the member, so the result assigned below is remembered. It stays false when
    // the prompt could not be read, and the next drop-down asks again.
    bool& loaded = id == DEVPROC_IDC_UNIT_ADDRESS ? unitAddressesLoaded_ : prefChpidsLoaded_;
    if (loaded)
        return;
    int32_t count = 0;
    tagHDEV* device = shown_->lpHDev;
    if (id == DEVPROC_IDC_UNIT_ADDRESS) {
        // The count call stands on its own line because it fills count, which the next call takes
        // by value. Inside one argument list the order of the two would not be fixed.
        const int32_t rc = hiDevUnitAddCount(device, hcps_[0], &count);
        loaded = cuprompt_readPrompt(hwnd, rc, count, hiNextDevUnitAdd, [&](const char* proposal) {
            unsigned address = 0;
            // Proposals are brought to the two-digit form the field itself uses, so "5" is listed
            // as "05"; one that does not start with a hex number is left out.
            if (std::sscanf(proposal, "%2X", &address) == 1)
                SendDlgItemMessage(hwnd, id, CB_ADDSTRING, 0,
                                   reinterpret_cast<LPARAM>(devproc_format("%02.2X", address).c_str()));
        });
    } else {
        const int32_t rc = hiDevPrefChpidCount(device, hcps_[0], &count);
        loaded = cuprompt_readPrompt(hwnd, rc, count, hiNextDevPrefChpid, [&](const char* proposal) {
            // CHPID proposals are listed as the host words them, without conversion.
            SendDlgItemMessage(hwnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(proposal));
        });
    }
    if (loaded)
        gen_comboSelEditFieldInList(hwnd, id);
}

LRESULT EditAttachmentsDialog::onCommand(int id, HWND, int code)
{
    switch (id) {
    case DEVPROC_IDC_EXPLICIT:
        // The box is an automatic one and has already changed its state when this arrives, so
        // fillPartitions sees the new setting.
        fillPartitions();
        break;
    case DEVPROC_IDC_UNIT_ADDRESS:
    case DEVPROC_IDC_PREF_CHPID:
        if (code == CBN_DROPDOWN)
            loadPrompt(id);
        break;
    case DEVPROC_IDC_ADD:
        if (code == BN_CLICKED)
            move(DEVPROC_IDC_AVAILABLE, DEVPROC_IDC_DEFINED);
        break;
    case DEVPROC_IDC_REMOVE:
        if (code == BN_CLICKED)
            move(DEVPROC_IDC_DEFINED, DEVPROC_IDC_AVAILABLE);
        break;
    case DEVPROC_IDC_AVAILABLE:
    case DEVPROC_IDC_DEFINED: {
        // A double click moves the item to the opposite list; a mere selection clears the
        // selection over there, so the two lists do not compete for the move buttons.
        const int other = id == DEVPROC_IDC_AVAILABLE ? DEVPROC_IDC_DEFINED : DEVPROC_IDC_AVAILABLE;
        if (code == LBN_DBLCLK)
            move(id, other);
        else if (code == LBN_SELCHANGE)
            onSelection(id, other);
        break;
    }
    default:
        break;
    }
    return 0;
}

// Returns false only for a wrong entry, after the error routine for that kind of control has run,
// and then leaves both outputs untouched. With limit 0xFF, "1F" gives 0x1F and 'Y'; with limit 0xF
// the same text is refused.
bool EditAttachmentsDialog::readHex(int id, uint32_t limit, bool combo, uint32_t* value, uint32_t* given)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t read = gen_ulGetDlgItemHex(hwnd, id, &valid, &empty);
    // Empty is tested before valid, so a field left blank is accepted as "not given", whatever the
    // validity flag says.
    if (empty) {
        *value = 0;
        *given = DEVPROC_LETTER_NO;
        return true;
    }
    if (!valid || read > limit) {
        if (combo)
            gen_invalidComboValue(hwnd, id);
        else
            gen_invalidHexEditValue(hwnd, id);
        return false;
    }
    *value = read;
    *given = DEVPROC_LETTER_YES;
    return true;
}

bool EditAttachmentsDialog::readFields(FieldValues& values)
{
    // The chain stops at the first wrong field, so the user gets one message at a time, from the
    // subchannel set to the CHPID.
    if (!readHex(DEVPROC_IDC_SCHS, MAX_SCHS, false, &values.schs, &values.schsGiven) ||
        !readHex(DEVPROC_IDC_UNIT_ADDRESS, MAX_BYTE_VALUE, true, &values.unitAddr, &values.unitAddrGiven) ||
        !readHex(DEVPROC_IDC_PREF_CHPID, MAX_BYTE_VALUE, true, &values.prefChpid, &values.prefChpidGiven))
        return false;
    values.timeout = IsDlgButtonChecked(hwnd, DEVPROC_IDC_TIMEOUT) == BST_CHECKED ? 1 : 0;
    values.statusDetection = IsDlgButtonChecked(hwnd, DEVPROC_IDC_STATUS) == BST_CHECKED ? 1 : 0;
    return true;
}

std::vector<tagHPART*> EditAttachmentsDialog::candidatePartitions() const
{
    std::vector<tagHPART*> parts;
    // An empty result has two meanings: no explicit list, or an explicit list without partitions.
    // checkCandidates and apply tell them apart by asking isExplicit again.
    if (!isExplicit())
        return parts;
    for (int i = 0, n = static_cast<int>(SendDlgItemMessage(hwnd, DEVPROC_IDC_DEFINED, LB_GETCOUNT, 0, 0)); i < n; ++i)
        parts.push_back(reinterpret_cast<tagHPART*>(
            SendDlgItemMessage(hwnd, DEVPROC_IDC_DEFINED, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    return parts;
}

// Makes two checks: a processor that does not support a null candidate list needs a partition of
// its own among the candidates, and the processors must either all have candidates or all have
// none. The first violation is reported and stops the Update.
bool EditAttachmentsDialog::checkCandidates(const std::vector<tagHPART*>& candidates)
{
    if (!isExplicit())
        return true;
    for (tagHCP* hcp : hcps_) {
        tagHPROC* proc = HCP_getHProc(hcp);
        bool nullAllowed = false;
        // If the host cannot say whether null lists are supported, the Update is refused with the
        // host's error instead of assuming an answer.
        if (const int32_t rc = hiProcSupportsNullDevCandList(proc->szProcUnit, proc->szProcModel, proc->szSupportLevel,
                                                             &nullAllowed)) {
            diDisplayHIError(hwnd, static_cast<uint32_t>(rc));
            return false;
        }
        if (nullAllowed)
            continue;
        // This looks at the processor as a whole: a candidate in channel subsystem 0 of P1 also
        // satisfies P1's channel subsystem 1. The finer test per channel subsystem follows below.
        bool own = false;
        for (tagHPART* part : candidates)
            own = own || part->lpHProc == proc;
        if (!own) {
            gen_messageError(devproc_format(RingString(MSGID_PROCESSOR_DOES_NOT_SUPPORT_NULL), proc->szProcId).c_str());
            return false;
        }
    }
    const auto hasPartitions = [&candidates](tagHCP* hcp) {
        for (tagHPART* part : candidates)
            if (HPart_getHCP(part) == hcp)
                return true;
        return false;
    };
    // Comparing each with the first is enough, since agreement with it means agreement among all.
    // If P1.0 has a candidate and P1.1 has none, the loop stops at P1.1.
    const bool firstHas = hasPartitions(hcps_[0]);
    for (size_t i = 1; i < hcps_.size(); ++i) {
        if (hasPartitions(hcps_[i]) == firstHas)
            continue;
        // The message takes the one with candidates first, whichever of the two came first in the
        // list.
        const std::string with = HCP_getId(firstHas ? hcps_[0] : hcps_[i]);
        const std::string without = HCP_getId(firstHas ? hcps_[i] : hcps_[0]);
        char text[RINGSTRING_SIZE] = {};
        std::snprintf(text, sizeof text, RingString(MSGID_MIXING_EXPLICIT_DEVICE_CANDIDATE_LISTS), with.c_str(),
                      without.c_str());
        gen_messageError(text);
        return false;
    }
    return true;
}

// Leaves the dialog open in each failing case, so the user can correct the input; the candidates
// are looked at once the fields are valid.
LRESULT EditAttachmentsDialog::onOK()
{
    FieldValues values;
    if (!readFields(values))
        return 0;
    const std::vector<tagHPART*> candidates = candidatePartitions();
    if (checkCandidates(candidates))
        apply(values, candidates);
    return 0;
}

void EditAttachmentsDialog::apply(const FieldValues& values, const std::vector<tagHPART*>& candidates)
{
    std::vector<HDevProcAttrs> records;
    // One record per processor, with the same field values in each. The initialiser goes by
    // position, and statusDetection stands before timeout; both are uint32_t, so swapping them
    // would compile without a word.
    for (tagHCP* hcp : hcps_)
        records.push_back({HCP_getHProc(hcp), HCP_getCSId(hcp), values.unitAddr, values.prefChpidGiven,
                           values.statusDetection, values.timeout, values.unitAddrGiven, values.prefChpid,
                           values.schsGiven, values.schs});
    OclTemplate<HDevProcAttrs> entries(static_cast<int32_t>(records.size()));
    // Addresses are taken only now that records is complete, because a growing vector moves its
    // elements. It must also stay alive until the update calls are done.
    for (HDevProcAttrs& record : records)
        entries.add(&record);
    // The extra one keeps the requested size above zero when there are no candidates.
    OclTemplate<tagHPART> partitions(static_cast<int32_t>(candidates.size()) + 1);
    for (tagHPART* part : candidates)
        partitions.add(part);
    // Both requests below belong to this unit, so a failure of the second also backs out the
    // first. Each way out of the method has to end it, by uow_backout or uow_end.
    uow_start(__FILE_NAME__, __LINE__);
    bool applied = HDev_updateHCPConnections(devices_, entries.getOcl(), partitions.getOcl(), hwnd, 0, 0);
    // An explicit list without partitions is a null device candidate list,
    // which the second request marks.
    if (applied && isExplicit() && candidates.empty())
        applied = HDev_updateHCPConnections(devices_, entries.getOcl(), partitions.getOcl(), hwnd, 1, 0);
    if (!applied) {
        // The table links the host's field names to the controls, so the focus can go to the field
        // concerned.
        gen_focusOnFieldInError(hwnd, kAttachmentFields, static_cast<int32_t>(std::size(kAttachmentFields)));
        uow_backout();
        return;
    }
    uow_markForUpdate();
    // The dialog closes only if the unit of work ends well; otherwise it stays open with the
    // entries intact.
    if (uow_end(RingString(MSGID_DEFINITION_CHANGE_FOR_DEVICES)))
        EndDialog(hwnd, IDOK);
}

PlatDialog editTemplate()
{
    constexpr DWORD promptCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP;
    // The extended selection style is needed by the code above: LB_GETSELCOUNT and LB_SETSEL work
    // only on lists that allow several selected items.
    constexpr DWORD partitionList = LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr int w = 50, h = 14;
    return PlatDialog{
        DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG,
        0,
        "Edit I/O Device <=> Processor Definitions",
        DLGTEMPLATE_STYLE,
        0,
        0,
        300,
        212,
        {
            DlgLText("For processor:", -1, 6, 6, 62, 8),
            DlgLText("", DEVPROC_IDC_PROCESSOR, 72, 6, 160, 8, SS_NOPREFIX),
            DlgLText("Device number:", -1, 6, 18, 62, 8),
            DlgLText("", DEVPROC_IDC_NUMBER, 72, 18, 40, 8),
            DlgLText("Number of devices:", -1, 6, 30, 64, 8),
            DlgLText("", DEVPROC_IDC_COUNT, 72, 30, 40, 8),
            DlgLText("Subchannel Set ID:", -1, 6, 48, 80, 8),
            DlgEditText(DEVPROC_IDC_SCHS, 92, 46, 24, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP),
            DlgLText("Starting Unit &Address:", -1, 6, 66, 84, 8),
            DlgComboBox(DEVPROC_IDC_UNIT_ADDRESS, 92, 64, 36, 80, promptCombo),
            DlgLText("Preferred &CHPID:", -1, 6, 84, 84, 8),
            DlgComboBox(DEVPROC_IDC_PREF_CHPID, 92, 82, 36, 80, promptCombo),
            DlgAutoCheckBox("&Timeout", DEVPROC_IDC_TIMEOUT, 150, 48, 80, 10, WS_TABSTOP),
            DlgAutoCheckBox("&Status detection", DEVPROC_IDC_STATUS, 150, 62, 80, 10, WS_TABSTOP),
            DlgAutoCheckBox("E&xplicit device candidate list", DEVPROC_IDC_EXPLICIT, 150, 76, 124, 10, WS_TABSTOP),
            DlgLText("&Partitions (all available):", -1, 6, 102, 100, 8),
            DlgListBox(DEVPROC_IDC_AVAILABLE, 6, 112, 100, 90, partitionList),
            DlgPushButton("Add >>", DEVPROC_IDC_ADD, 112, 130, 54, 14, WS_TABSTOP),
            DlgPushButton("<< Remove", DEVPROC_IDC_REMOVE, 112, 150, 54, 14, WS_TABSTOP),
            DlgLText("Partitions defined for de&vice(s)", -1, 172, 102, 120, 8),
            DlgListBox(DEVPROC_IDC_DEFINED, 172, 112, 100, 90, partitionList),
            DlgDefPushButton("Update", IDOK, 244, 6, w, h, WS_TABSTOP),
            DlgPushButton("No Change", IDCANCEL, 244, 24, w, h, WS_TABSTOP),
            DlgPushButton("&Help", IDC_DIALOG_HELP, 244, 42, w, h, WS_TABSTOP),
        },
        DLGTEMPLATE_FONT,
        DLGTEMPLATE_FONT_SIZE};
}

} // namespace

int32_t devproc_editAttachments(HWND owner, OCL devices, const std::vector<tagHCP*>& hcps)
{
    // The dialog keeps a reference to hcps, which is sound because doModal returns before the
    // caller's list can go away.
    EditAttachmentsDialog dialog(devices, hcps);
    return dialog.doModal(owner, DEVCRE5_EDIT_DEVICE_PROCESSOR_DIALOG) ? 1 : 0;
}

void devprocedit_registerTemplate(HINSTANCE module)
{
    // Has to be done before devproc_editAttachments runs, as that finds the dialog by the name
    // given in the template.
    plat_registerDialog(module, editTemplate());
}
