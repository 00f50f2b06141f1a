#include "main/machpart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hitext.h"
#include "di/hprocupd.h"
#include "di/iocluster.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/osystem.h"
#include "hi/hchpid.h"
#include "hi/hdev.h"
#include "hi/hiprompt.h"
#include "hi/hpart.h"
#include "main/dlgaccess.h"
#include "main/mainlib.h"
#include "main/partlists.h"
#include "main/perf/tpxc.h"
#include "main/status/iostatus.h"
#include "main/uow.h"
#include "main/userflds.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/kwbctype.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/profile.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"

namespace {

constexpr int32_t MSG_BAD_PART_NUMBER = 3220;
constexpr int32_t MSG_ENTER_PART_ID = 3221;
constexpr int32_t MSG_PART_CREATED = 3223;
constexpr int32_t MSG_PART_CHANGED = 3224;
constexpr int32_t MSG_RESERVED_NEEDS_NUMBER = 3229;
constexpr int32_t MSG_PART_IN_CHPID_LIST = 3230;
constexpr char IO_CLUSTER_REFUSED[] = "I/O Clusters may not be edited.";
constexpr char ALL_IS_ACTIVE_CLOWDER[] = "TPX_ALL_IS_ACTIVE_CLOWDER";
constexpr char DEFAULT_USAGE[] = "OS";
constexpr DWORD NEW_PART_HELP_ID = 5021;
constexpr DWORD EDIT_PART_HELP_ID = 5022;
constexpr uint32_t NUMBER_PRESENT = 'Y';
constexpr uint32_t NUMBER_ABSENT = 'N';
// What the fields take, with the terminator.
constexpr int32_t PART_ID_SIZE = 9;
constexpr int32_t PART_DESCRIPTION_SIZE = 33;
constexpr int32_t PART_NUMBER_SIZE = 3;
constexpr int32_t PART_USAGE_SIZE = 9;
// Room to read what a field holds beyond its limit, so that it is judged
// whole rather than cut.
constexpr int32_t PART_READ_SIZE = 64;
// The host's prompt-list values are at most five characters.
constexpr int32_t PART_USAGE_VALUE_SIZE = 16;
// A reserved partition's key: its substitute name, then zero bytes.
constexpr size_t RESERVED_KEY_SIZE = 8;
constexpr int32_t PART_LIST_ROOM = 16;
constexpr char RESERVED_NAME[] = "*";
constexpr char RESERVED_PADDED_NAME[] = "*       ";

// The host's field names, by the control that holds them.
const VALUETEXT kPartFields[] = {
    {MACHPART_IDC_ID, "PAIPAID"},
    {MACHPART_IDC_DESCRIPTION, "PAIDESCR"},
    {MACHPART_IDC_NUMBER, "PAIINR"},
    {MACHPART_IDC_USAGE, "PAIUSAGE"},
};

// The working values of NEWPART or EDITPART; one such dialog is open at a
// time.
struct PartDialog {
    bool creating = false;
    tagHPART* part = nullptr;
    tagHCP* hcp = nullptr;
    int32_t userDataChanged = 0;
    bool usageFilled = false;
};
PartDialog* g_partDialog = nullptr;

// What OK read and what it makes of it.
struct PartValues {
    char id[PART_ID_SIZE] = {};
    char description[PART_DESCRIPTION_SIZE] = {};
    char numberText[PART_READ_SIZE] = {};
    char usage[PART_USAGE_SIZE] = {};
    bool hasNumber = false;
    uint32_t number = 0;
    bool toBeReserved = false;
    // The name passed to the host layer: the ID, or the reserved key.
    char name[RESERVED_KEY_SIZE + 1] = {};
};

bool partNameIsReserved(const char* name)
{
    return name[0] == '\xFF' || std::strcmp(name, RESERVED_NAME) == 0 || std::strcmp(name, RESERVED_PADDED_NAME) == 0;
}

// The name the host layer updates and deletes the partition under later,
// so that the partition it adds is found again.
void partReservedKey(char (&key)[RESERVED_KEY_SIZE + 1], uint32_t number)
{
    char substitute[HPART_SUBSTITUTE_SIZE];
    HPart_substituteNameOf(number, substitute);
    std::memset(key, 0, sizeof key);
    std::memcpy(key, substitute, HPART_SUBSTITUTE_SIZE - 1);
}

void partRefuse(HWND dialog, const char* text, int focus)
{
    gen_messageError(text);
    gen_selectEdit(dialog, focus);
}

// The usage values of the host's prompt list into the combo; a host error
// is shown and the fill fails.
bool partFillUsage(HWND dialog, tagHCP* hcp)
{
    int32_t count = 0;
    if (const int32_t rc = hiPartUsageCount(hcp, &count); rc != 0) {
        diDisplayHIError(dialog, static_cast<uint32_t>(rc));
        return false;
    }
    gen_comboClearListbox(dialog, MACHPART_IDC_USAGE);
    for (int32_t i = 0; i < count; ++i) {
        char value[PART_USAGE_VALUE_SIZE] = {};
        if (const int32_t rc = hiNextPartUsage(value); rc != 0) {
            diDisplayHIError(dialog, static_cast<uint32_t>(rc));
            return false;
        }
        for (size_t n = std::strlen(value); n > 0 && value[n - 1] == ' '; --n)
            value[n - 1] = '\0';
        SendDlgItemMessage(dialog, MACHPART_IDC_USAGE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
    }
    gen_comboSelEditFieldInList(dialog, MACHPART_IDC_USAGE);
    return true;
}

// A new partition's usage: "OS" when the host offers it, else its first
// value ("OS" also when it offers none).
void partProposeUsage(HWND dialog)
{
    const auto found = SendDlgItemMessage(dialog, MACHPART_IDC_USAGE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(DEFAULT_USAGE));
    const auto entries = SendDlgItemMessage(dialog, MACHPART_IDC_USAGE, CB_GETCOUNT, 0, 0);
    if (found == CB_ERR && entries > 0) {
        char first[PART_USAGE_VALUE_SIZE] = {};
        if (SendDlgItemMessage(dialog, MACHPART_IDC_USAGE, CB_GETLBTEXTLEN, 0, 0) < PART_USAGE_VALUE_SIZE)
            SendDlgItemMessage(dialog, MACHPART_IDC_USAGE, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
        SetDlgItemText(dialog, MACHPART_IDC_USAGE, first);
    } else {
        SetDlgItemText(dialog, MACHPART_IDC_USAGE, DEFAULT_USAGE);
    }
    gen_comboSelEditFieldInList(dialog, MACHPART_IDC_USAGE);
}

void partShowValues(HWND dialog, const PartDialog& p)
{
    const tagHPART* part = p.part;
    SetDlgItemText(dialog, MACHPART_IDC_ID, part->szName);
    char systemName[RINGSTRING_SIZE] = {};
    diGetSystemName(part, systemName, sizeof systemName, 0);
    SetDlgItemText(dialog, MACHPART_IDC_SYSTEM_NAME, systemName);
    SetDlgItemText(dialog, MACHPART_IDC_DESCRIPTION, part->szDescription);
    SetDlgItemText(dialog, MACHPART_IDC_NUMBER, HPart_szImageNum(part));
    SetDlgItemText(dialog, MACHPART_IDC_USAGE, part->szUsage);
    EnableWindow(GetDlgItem(dialog, MACHPART_IDC_PERFORMANCE), tpxc_isPerformanceDataAvailable() ? TRUE : FALSE);
}

// False when the dialog is to end at once.
bool partInitDialog(HWND dialog, PartDialog& p)
{
    p.userDataChanged = 0;
    p.usageFilled = false;
    SendDlgItemMessage(dialog, MACHPART_IDC_ID, EM_LIMITTEXT, PART_ID_SIZE - 1, 0);
    SendDlgItemMessage(dialog, MACHPART_IDC_DESCRIPTION, EM_LIMITTEXT, PART_DESCRIPTION_SIZE - 1, 0);
    SendDlgItemMessage(dialog, MACHPART_IDC_NUMBER, EM_LIMITTEXT, PART_NUMBER_SIZE - 1, 0);
    if (p.creating) {
        for (int id : {MACHPART_IDC_ID, MACHPART_IDC_DESCRIPTION, MACHPART_IDC_NUMBER})
            SetDlgItemText(dialog, id, "");
        if (!partFillUsage(dialog, p.hcp))
            return false;
        p.usageFilled = true;
        partProposeUsage(dialog);
    } else {
        partShowValues(dialog, p);
    }
    gen_selectEdit(dialog, MACHPART_IDC_ID);
    gen_preparePromptableCombo(dialog, MACHPART_IDC_USAGE);
    char owner[RINGSTRING_SIZE] = {};
    nameObjectBarText(p.hcp, owner, sizeof owner);
    char title[RINGSTRING_SIZE] = {};
    std::snprintf(title, sizeof title, "Partition on %s", owner);
    SetDlgItemText(dialog, MACHPART_IDC_TITLE, title);
    return true;
}

// The checks of OK in their order; false when one refused.
bool partReadValues(HWND dialog, PartValues& v)
{
    char id[PART_READ_SIZE] = {};
    gen_GetDlgItemText(dialog, MACHPART_IDC_ID, id, PART_ID_SIZE);
    lstrcpyn(v.id, id, sizeof v.id);
    gen_GetDlgItemText(dialog, MACHPART_IDC_DESCRIPTION, v.description, sizeof v.description);
    gen_GetDlgItemText(dialog, MACHPART_IDC_NUMBER, v.numberText, sizeof v.numberText);
    char usage[PART_READ_SIZE] = {};
    gen_GetDlgItemText(dialog, MACHPART_IDC_USAGE, usage, PART_USAGE_SIZE);
    CharUpper(usage);
    lstrcpyn(v.usage, usage, sizeof v.usage);
    const size_t digits = std::strlen(v.numberText);
    bool hex = digits <= 8;
    for (size_t i = 0; hex && i < digits; ++i)
        hex = kwb_isxdigit(static_cast<unsigned char>(v.numberText[i]));
    if (!hex) {
        partRefuse(dialog, RingString(MSG_BAD_PART_NUMBER), MACHPART_IDC_NUMBER);
        return false;
    }
    v.hasNumber = digits > 0;
    v.number = v.hasNumber ? static_cast<uint32_t>(std::strtoul(v.numberText, nullptr, 16)) : 0;
    if (v.id[0] == '\0') {
        partRefuse(dialog, RingString(MSG_ENTER_PART_ID), MACHPART_IDC_ID);
        return false;
    }
    v.toBeReserved = v.id[0] == '\xFF' || std::strcmp(v.id, RESERVED_NAME) == 0;
    if (!v.toBeReserved) {
        lstrcpyn(v.name, v.id, sizeof v.name);
        return true;
    }
    if (!v.hasNumber) {
        partRefuse(dialog, RingString(MSG_RESERVED_NEEDS_NUMBER), MACHPART_IDC_NUMBER);
        return false;
    }
    partReservedKey(v.name, v.number);
    return true;
}

bool partHasChpids(tagHCP* hcp)
{
    OCL chpids = ocl_new(PART_LIST_ROOM);
    const int32_t n = HCP_HChpidSet(hcp, &chpids);
    ocl_del(chpids);
    return n > 0;
}

// Whether any partition of the container reaches I/O devices.
bool partSomeReachDevices(tagHCP* hcp)
{
    OCL parts = ocl_new(PART_LIST_ROOM);
    const int32_t n = HCP_HPartSet(hcp, &parts);
    bool reach = false;
    for (int32_t i = 0; i < n && !reach; ++i) {
        OCL devices = ocl_new(PART_LIST_ROOM);
        reach = HPart_HDevSet(reinterpret_cast<tagHPART*>(ocl_at(parts, i)), &devices) > 0;
        ocl_del(devices);
    }
    ocl_del(parts);
    return reach;
}

// Whether a CHPID list entry leads to the partition of the number: by its
// image number where the container numbers its partitions so, else by the
// 1-based place in the container's partition list.
bool partLinkHasNumber(tagHCP* hcp, tagHPART* linked, uint32_t number, OCL parts)
{
    if (HCP_usesImageNums(hcp))
        return linked->eImageNumPresent == NUMBER_PRESENT && linked->ulImageNum == number;
    return number >= 1 && number <= static_cast<uint32_t>(ocl_size(parts)) &&
           reinterpret_cast<tagHPART*>(ocl_at(parts, static_cast<int32_t>(number - 1))) == linked;
}

bool partNumberInChpidLists(tagHCP* hcp, uint32_t number)
{
    OCL parts = ocl_new(PART_LIST_ROOM);
    HCP_HPartSet(hcp, &parts);
    OCL chpids = ocl_new(PART_LIST_ROOM);
    const int32_t n = HCP_HChpidSet(hcp, &chpids);
    bool found = false;
    for (int32_t i = 0; i < n && !found; ++i) {
        auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(chpids, i));
        for (auto collect : {&HChpid_accessHPartSet, &HChpid_candidateHPartSet}) {
            OCL linked = ocl_new(PART_LIST_ROOM);
            const int32_t m = collect(chpid, &linked);
            for (int32_t k = 0; k < m && !found; ++k)
                found = partLinkHasNumber(hcp, reinterpret_cast<tagHPART*>(ocl_at(linked, k)), number, parts);
            ocl_del(linked);
        }
    }
    ocl_del(chpids);
    ocl_del(parts);
    return found;
}

void partFailed(HWND dialog)
{
    gen_focusOnFieldInError(dialog, kPartFields, static_cast<int32_t>(std::size(kPartFields)));
    uow_backout();
}

void partSetLocalName(tagHPART* part, const char* name)
{
    undo_save(&part->hdr);
    std::memset(part->szName, 0, sizeof part->szName);
    std::memcpy(part->szName, name, std::min(std::strlen(name), sizeof part->szName - 1));
}

void partApplyCreate(HWND dialog, PartDialog& p, const PartValues& v)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    tagHPART* made = HPart_addToHCP(p.hcp, v.name, v.description, v.hasNumber ? NUMBER_PRESENT : NUMBER_ABSENT,
                                    v.number, v.usage, dialog);
    if (made == nullptr) {
        partFailed(dialog);
        return;
    }
    if (v.toBeReserved)
        partSetLocalName(made, RESERVED_NAME);
    if (!v.toBeReserved && partHasChpids(p.hcp) && !macpart_updateChpidAccessCandLists(dialog, p.hcp, made)) {
        uow_backout();
        return;
    }
    if (!v.toBeReserved && partSomeReachDevices(p.hcp)) {
        if (devcre1_runExplicitCandidateList(dialog, made) == 0) {
            uow_backout();
            return;
        }
        uow_markForUpdate();
    }
    uow_markForBuild();
    if (!uow_end(RingStringFilled(MSG_PART_CREATED, made->szName).c_str()))
        return;
    p.part = made;
    EndDialog(dialog, 1);
}

void partApplyEdit(HWND dialog, PartDialog& p, const PartValues& v)
{
    tagHPART* part = p.part;
    if (!uow_start(__FILE_NAME__, __LINE__))
        return;
    const bool chpids = partHasChpids(p.hcp);
    const bool reservedNow = partNameIsReserved(part->szName);
    bool listsHandled = false;
    if (chpids && !reservedNow && !v.toBeReserved) {
        if (!macpart_updateChpidAccessCandLists(dialog, p.hcp, part)) {
            uow_backout();
            return;
        }
        listsHandled = true;
    }
    if (v.toBeReserved && partNumberInChpidLists(p.hcp, v.number)) {
        const std::string name = part->szName;
        char text[RINGSTRING_SIZE];
        std::snprintf(text, sizeof text, RingString(MSG_PART_IN_CHPID_LIST), name.c_str(), name.c_str());
        partRefuse(dialog, text, MACHPART_IDC_NUMBER);
        uow_backout();
        return;
    }
    if (!listsHandled &&
        !HPart_hasChanged(part, v.id, v.description, v.hasNumber ? NUMBER_PRESENT : NUMBER_ABSENT, v.number, v.usage)) {
        uow_backout();
        EndDialog(dialog, p.userDataChanged);
        return;
    }
    const char* name = v.toBeReserved ? v.name : v.id;
    if (reservedNow) {
        // The host knows the reserved partition by its key, not by "*".
        char key[RESERVED_KEY_SIZE + 1];
        partReservedKey(key, HPart_szImageNum(part)[0]);
        partSetLocalName(part, key);
    }
    if (!HPart_update(part, name, v.description, v.hasNumber ? NUMBER_PRESENT : NUMBER_ABSENT, v.number, v.usage,
                      dialog)) {
        partFailed(dialog);
        return;
    }
    uow_markForBuild();
    if (reservedNow)
        partSetLocalName(part, v.id);
    if (v.toBeReserved)
        partSetLocalName(part, RESERVED_NAME);
    if (reservedNow && !v.toBeReserved && chpids && !macpart_updateChpidAccessCandLists(dialog, p.hcp, part)) {
        uow_backout();
        return;
    }
    if (uow_end(RingStringFilled(MSG_PART_CHANGED, part->szName).c_str()))
        EndDialog(dialog, 1);
}

void partOnOK(HWND dialog, PartDialog& p)
{
    PartValues v;
    if (!partReadValues(dialog, v))
        return;
    if (p.creating)
        partApplyCreate(dialog, p, v);
    else
        partApplyEdit(dialog, p, v);
}

void partShowPerformance(HWND dialog, const PartDialog& p)
{
    tagLPAR* lpar = p.part->lpLpar;
    if ((lpar != nullptr && lpar_isInActiveClowder(lpar)) ||
        GetProfileBoolean(getINISectionName(), ALL_IS_ACTIVE_CLOWDER)) {
        tpxc_showPerformanceData(dialog, p.part);
        return;
    }
    gen_messageWarning(RingStringFilled(MSGID_NOT_IN_ACTIVE_CLOWDER, p.part->szName).c_str());
}

void partEditUserData(HWND dialog, PartDialog& p)
{
    tagLPAR* lpar = p.part->lpLpar;
    if (lpar == nullptr || userflds_editUserData(dialog, lpar->lpUserFields, &lpar->hdr) == 0)
        return;
    p.userDataChanged = 1;
    SetDlgItemText(dialog, IDCANCEL, RingString(MSGID_CLOSE));
}

void partShowHelp(const PartDialog& p)
{
    main_showHelp(MAIN_HELP_TOPIC, p.creating ? NEW_PART_HELP_ID : EDIT_PART_HELP_ID);
}

void partOnCommand(HWND dialog, PartDialog& p, int id, int code)
{
    switch (id) {
    case IDOK:
        partOnOK(dialog, p);
        return;
    case IDCANCEL:
        EndDialog(dialog, p.userDataChanged);
        return;
    case IDC_DIALOG_HELP:
        partShowHelp(p);
        return;
    case MACHPART_IDC_USAGE:
        // A failed fill is tried again on the next drop-down.
        if (code == CBN_DROPDOWN && !p.usageFilled)
            p.usageFilled = partFillUsage(dialog, p.hcp);
        return;
    case MACHPART_IDC_INFO:
        if (!p.creating)
            partEditUserData(dialog, p);
        return;
    case MACHPART_IDC_STATUS:
        if (!p.creating)
            iostatus_showSystemStatus(dialog, p.part);
        return;
    case MACHPART_IDC_PERFORMANCE:
        if (!p.creating)
            partShowPerformance(dialog, p);
        return;
    default:
        return;
    }
}

INT_PTR partDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_partDialog == nullptr)
        return FALSE;
    PartDialog& p = *g_partDialog;
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog) || !partInitDialog(dialog, p))
            EndDialog(dialog, 0);
        // The ID keeps the focus it was given.
        return FALSE;
    case WM_COMMAND:
        partOnCommand(dialog, p, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_SHOWHIERROR:
        diDisplayHIError(dialog, static_cast<uint32_t>(lParam));
        return TRUE;
    case WM_HELP:
        partShowHelp(p);
        return TRUE;
    default:
        return FALSE;
    }
}

int32_t partRunDialog(HWND owner, PartDialog& p)
{
    LOCALASSERT(g_partDialog == nullptr);
    g_partDialog = &p;
    const INT_PTR result = DialogBoxParam(main_getModule(), p.creating ? MACHPART_NEW_DIALOG : MACHPART_EDIT_DIALOG,
                                          owner, partDialogProc, 0);
    g_partDialog = nullptr;
    return result > 0 ? static_cast<int32_t>(result) : 0;
}

PlatDialog partTemplate(const char* name, const char* caption, bool editing)
{
    std::vector<PlatDialogItem> items = {
        DlgLText("Partition on %s", MACHPART_IDC_TITLE, 8, 6, 200, 10),
        DlgLText("&ID:", -1, 8, 24, 70, 10),
        DlgEditText(MACHPART_IDC_ID, 80, 22, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("&Description:", -1, 8, 56, 70, 10),
        DlgEditText(MACHPART_IDC_DESCRIPTION, 80, 54, 128, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("Partition &Number:", -1, 8, 72, 70, 10),
        DlgEditText(MACHPART_IDC_NUMBER, 80, 70, 20, 12, ES_UPPERCASE | ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("(same as MIF image ID)", -1, 104, 72, 100, 10),
        DlgLText("&Usage:", -1, 8, 88, 70, 10),
        DlgComboBox(MACHPART_IDC_USAGE, 80, 86, 60, 80, CBS_DROPDOWN | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP),
        DlgDefPushButton("OK", IDOK, 216, 6, 50, 14, WS_TABSTOP),
        DlgPushButton("Cancel", IDCANCEL, 216, 24, 50, 14, WS_TABSTOP),
        DlgPushButton("&Help", IDC_DIALOG_HELP, 216, 42, 50, 14, WS_TABSTOP),
    };
    if (editing) {
        items.push_back(DlgLText("System Name:", -1, 8, 40, 70, 10));
        items.push_back(DlgLText("", MACHPART_IDC_SYSTEM_NAME, 80, 40, 128, 10));
        items.push_back(DlgPushButton("In&fo...", MACHPART_IDC_INFO, 216, 60, 50, 14, WS_TABSTOP));
        items.push_back(DlgPushButton("&Status...", MACHPART_IDC_STATUS, 216, 78, 50, 14, WS_TABSTOP));
        items.push_back(DlgPushButton("&Performance...", MACHPART_IDC_PERFORMANCE, 216, 96, 54, 14, WS_TABSTOP));
    }
    return PlatDialog{
        name,    0,
        caption, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        0,       0,
        274,     116,
        items,   "MS Sans Serif",
        8,
    };
}

} // namespace

int32_t machpart_createPartition(HWND owner, tagHCP* hcp, tagHPART** created)
{
    ISHCP(hcp);
    LOCALASSERT(created != nullptr);
    PartDialog p;
    p.creating = true;
    p.hcp = hcp;
    const int32_t result = partRunDialog(owner, p);
    *created = result != 0 ? p.part : nullptr;
    return result;
}

int32_t machpart_runEditPartition(HWND owner, tagHPART* part)
{
    RECORD_CHECK(part, TYPE_HPART);
    char text[RINGSTRING_SIZE] = {};
    fullObjectBarText(part, text, sizeof text);
    imt_printf("runDlgEditPartition: %s", text);
    PartDialog p;
    p.part = part;
    p.hcp = HPart_getHCP(part);
    ISHCP(p.hcp);
    return partRunDialog(owner, p);
}

int32_t machpart_editPartition(HWND owner, tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    if (lpar_isIOCluster(lpar)) {
        gen_messageWarning(IO_CLUSTER_REFUSED);
        return 0;
    }
    // A partition the host does not know has nothing to edit.
    if (lpar->lpHPart == nullptr)
        return 0;
    return machpart_runEditPartition(owner, lpar->lpHPart);
}

void machpart_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, partTemplate(MACHPART_NEW_DIALOG, "Create Partition", false));
    plat_registerDialog(module, partTemplate(MACHPART_EDIT_DIALOG, "Edit Partition", true));
}
