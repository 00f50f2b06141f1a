// New image control units with their devices for images of a serial CTC
// connection side ("CREATE_SCTC_CUS", a row of fields per image), and the
// choice of the dynamic-switch port through which a side reaches the other.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include <string>
#include <vector>

#include "di/dirsoc.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/relsets.h"
#include "di/sctcimage.h"
#include "hi/hchpid.h"
#include "hi/hsctc.h"
#include "main/connect/linkaddress.h"
#include "main/ctc/sctcdlgs.h"
#include "main/dlgtemplate.h"
#include "main/mainlib.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/utilwin.h"
#include "sctcshared.h"

namespace {

constexpr uint32_t CRESCTC_LAST_NUMBER = 0xFFFF;
// Checked in readCuRow, because a field of three digits would allow up to 999.
constexpr uint32_t CRESCTC_MAX_DEVICES = 256;
constexpr int CRESCTC_CU_DIGITS = 4;
constexpr int CRESCTC_COUNT_DIGITS = 3;
constexpr char CRESCTC_DEFAULT_DEVICES[] = "4";
// The template's row fields and the row field each one shapes.
constexpr struct {
    // Pairs a control of the template with the field number that cresctc_rowField turns into a
    // control id for each row.
    int templateId;
    int field;
} CRESCTC_ROW_TEMPLATES[] = {
    {CRESCTC_IDC_CU_TEMPLATE, CRESCTC_FIELD_CU},       {CRESCTC_IDC_COUNT_TEMPLATE, CRESCTC_FIELD_COUNT},
    {CRESCTC_IDC_START_TEMPLATE, CRESCTC_FIELD_START}, {CRESCTC_IDC_DESTINATION_TEMPLATE, CRESCTC_FIELD_DESTINATION},
    {CRESCTC_IDC_PART_TEMPLATE, CRESCTC_FIELD_PART},
};

// What the dialog procedure needs for one run. The images set the number of rows, and a row's
// index is also its index in images.
struct CreateCusState {
    tagSCTCCPINFO* connection = nullptr;
    tagHCHPID* side = nullptr;
    tagHCHPID* other = nullptr;
    std::vector<tagHEADER*> images;
};
// Set while the dialog runs, as a plain dialog procedure has no object of its own. There is one
// slot, read by each message.
CreateCusState* g_create = nullptr;

PlatDialog createCusTemplate()
{
    constexpr DWORD number = ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP;
    // The row of templates at y 50 is copied for each image and then hidden. The spacing field at
    // y 66 only marks where a second row would start; the note at y 86 leaves room for two rows.
    return dlgtemplate_standard(
        SCTCDLGS_CREATE_CUS_DIALOG, "Create CTC Control Units/Devices", 330, 124,
        {
            DlgLText("Create CTC Control Unit(s) to be connected to %s", CRESCTC_IDC_TITLE, 7, 7, 316, 9),
            DlgLText("on %s", CRESCTC_IDC_PARTNER, 7, 17, 316, 9),
            DlgLText("Control Unit", -1, 7, 32, 50, 16),
            DlgLText("Number of Devices", -1, 62, 32, 44, 16),
            DlgLText("Starting Device Address*", -1, 110, 32, 52, 16),
            DlgLText("Destination", -1, 166, 40, 108, 8),
            DlgLText("CSID/ Part. Nr.", -1, 278, 32, 45, 16),
            DlgEditText(CRESCTC_IDC_CU_TEMPLATE, 7, 50, 44, 12, number),
            DlgEditText(CRESCTC_IDC_COUNT_TEMPLATE, 62, 50, 30, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgEditText(CRESCTC_IDC_START_TEMPLATE, 110, 50, 44, 12, number),
            DlgLText("", CRESCTC_IDC_DESTINATION_TEMPLATE, 166, 52, 108, 8, SS_NOPREFIX),
            DlgLText("", CRESCTC_IDC_PART_TEMPLATE, 278, 52, 30, 8, SS_NOPREFIX),
            DlgEditText(CRESCTC_IDC_SPACING, 7, 66, 44, 12, number),
            DlgLText("*Starting Device Address is optional; if left blank, the control unit number is used.",
                     CRESCTC_IDC_NOTE, 7, 86, 316, 9),
        },
        DlgButtonRow{84, 102, 56, true});
}

// Gives the control's place in client coordinates of the dialog, the form needed to place child
// windows.
RECT createCusRect(HWND dialog, int id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    gen_rcScreenToClient(dialog, &r);
    return r;
}

// Two hex digits, the channel subsystem first and the image number second: CSS 1 with image 10
// gives 1 * 16 + 10 = 26, shown as 1A. Anything but a partition with a known image number gives
// empty text.
std::string createCusPartText(const tagHEADER* image)
{
    if (image->type != TYPE_HPART)
        return {};
    const auto* part = reinterpret_cast<const tagHPART*>(image);
    if (part->eImageNumPresent != 'Y')
        return {};
    char text[8] = {};
    wsprintf(text, "%0.2X", part->ulCssId * 16 + part->ulImageNum);
    return text;
}

// The rows below the template's, the dialog and its note grown by the rows
// beyond the two the template has room for.
void cresctc_layoutCuRows(HWND dialog, const CreateCusState& c)
{
    const int rows = static_cast<int>(c.images.size());
    const RECT first = createCusRect(dialog, CRESCTC_IDC_CU_TEMPLATE);
    // Measured from the real controls, so the distance is in pixels and follows the dialog's font.
    const int spacing = createCusRect(dialog, CRESCTC_IDC_SPACING).top - first.top;
    if (rows > 2) {
        // Five images need three more rows than the template holds, so the dialog, its note and
        // its buttons all move by 3 * spacing.
        const int grow = (rows - 2) * spacing;
        RECT frame{};
        GetWindowRect(dialog, &frame);
        gen_moveWindowNormal(dialog, -1, -1, frame.right - frame.left, frame.bottom - frame.top + grow);
        HWND note = GetDlgItem(dialog, CRESCTC_IDC_NOTE);
        const RECT at = createCusRect(dialog, CRESCTC_IDC_NOTE);
        SetWindowPos(note, nullptr, at.left, at.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        for (int id : {IDOK, IDCANCEL, IDC_DIALOG_HELP}) {
            // Positions are relative to the client area's top left corner, so the growth at the
            // bottom hasn't changed them and grow is added once.
            const RECT button = createCusRect(dialog, id);
            SetWindowPos(GetDlgItem(dialog, id), nullptr, button.left, button.top + grow, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    // Row 0 lies exactly on the template controls and each further row one spacing lower. The new
    // controls are shown explicitly, and the templates are hidden after the last copy.
    for (int i = 0; i < rows; ++i) {
        for (const auto& t : CRESCTC_ROW_TEMPLATES) {
            const RECT at = createCusRect(dialog, t.templateId);
            const int id = cresctc_rowField(i, t.field);
            HWND field = gen_createControlFromTemplate(dialog, t.templateId, id, at.left, at.top + i * spacing);
            ShowWindow(field, SW_SHOW);
        }
        SendDlgItemMessage(dialog, cresctc_rowField(i, CRESCTC_FIELD_CU), EM_LIMITTEXT, CRESCTC_CU_DIGITS, 0);
        SendDlgItemMessage(dialog, cresctc_rowField(i, CRESCTC_FIELD_COUNT), EM_LIMITTEXT, CRESCTC_COUNT_DIGITS, 0);
        SendDlgItemMessage(dialog, cresctc_rowField(i, CRESCTC_FIELD_START), EM_LIMITTEXT, CRESCTC_CU_DIGITS, 0);
        SetDlgItemText(dialog, cresctc_rowField(i, CRESCTC_FIELD_COUNT), CRESCTC_DEFAULT_DEVICES);
        const tagHEADER* image = c.images[static_cast<size_t>(i)];
        SetDlgItemText(dialog, cresctc_rowField(i, CRESCTC_FIELD_DESTINATION),
                       sctcdlgs_imageText(image, c.other).c_str());
        // Empty for an image that is no partition or has no image number, which leaves the column
        // blank.
        SetDlgItemText(dialog, cresctc_rowField(i, CRESCTC_FIELD_PART), createCusPartText(image).c_str());
    }
    for (const auto& t : CRESCTC_ROW_TEMPLATES)
        ShowWindow(GetDlgItem(dialog, t.templateId), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, CRESCTC_IDC_SPACING), SW_HIDE);
    // The first control-unit field gets the focus here, so WM_INITDIALOG has to return FALSE.
    SetFocus(GetDlgItem(dialog, cresctc_rowField(0, CRESCTC_FIELD_CU)));
}

void initCreateCus(HWND dialog, const CreateCusState& c)
{
    sctcdlgs_fillTitle(dialog, CRESCTC_IDC_TITLE, sctcdlgs_objectText(c.side, OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES));
    sctcdlgs_fillTitle(dialog, CRESCTC_IDC_PARTNER, sctcdlgs_objectText(c.other->lpChpidProc, OBJBAR_QUALIFIED));
    cresctc_layoutCuRows(dialog, c);
}

// An information box, then the field's text selected.
void refuseRow(HWND dialog, int id, const std::string& text)
{
    gen_messageInfo(text.c_str());
    gen_selectEdit(dialog, id);
}

// The row's entries into its control-unit request; false after a refusal.
bool readCuRow(HWND dialog, const CreateCusState& c, int row, const std::vector<tagSCTCIMAGEHCU>& earlier,
               tagSCTCIMAGEHCU& request)
{
    // Checks the row from left to right and stops at the first refusal, with the focus on the
    // field at fault. request is filled only at the end, so a refused row leaves it untouched.
    const int cuField = cresctc_rowField(row, CRESCTC_FIELD_CU);
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t cu = gen_ulGetDlgItemHex(dialog, cuField, &valid, &empty);
    if (valid == 0 || empty != 0 || cu > CRESCTC_LAST_NUMBER) {
        gen_invalidEditValue(dialog, cuField);
        return false;
    }
    char text[RINGSTRING_SIZE] = {};
    // The number must not belong to an existing control unit. The loop below then checks the rows
    // above, whose units do not exist yet and so can't be found this way.
    if (HCu_find(cu) != nullptr) {
        wsprintf(text, RingString(MSGID_CONTROL_UNIT_NUMBER_IS_ALREADY), cu);
        refuseRow(dialog, cuField, text);
        return false;
    }
    for (const tagSCTCIMAGEHCU& previous : earlier) {
        if (previous.ulCuNumber != cu)
            continue;
        MessageBeep(MB_OK);
        // The message names the image of the earlier row, so the user can tell which two rows
        // clash.
        wsprintf(text, RingString(MSGID_CONTROL_UNIT_NUMBER_IS_BEING), cu,
                 sctcdlgs_imageText(previous.lpImage, c.other).c_str());
        refuseRow(dialog, cuField, text);
        return false;
    }
    const int countField = cresctc_rowField(row, CRESCTC_FIELD_COUNT);
    const uint32_t count = gen_ulGetDlgItemDecimal(dialog, countField, &valid, &empty);
    if (valid == 0 || empty != 0) {
        gen_invalidEditValue(dialog, countField);
        return false;
    }
    if (count < 1 || count > CRESCTC_MAX_DEVICES) {
        refuseRow(dialog, countField, RingString(MSGID_NUMBER_OF_DEVICES_MUST_BE));
        return false;
    }
    const int startField = cresctc_rowField(row, CRESCTC_FIELD_START);
    uint32_t start = gen_ulGetDlgItemHex(dialog, startField, &valid, &empty);
    // Empty is tested before valid, because a blank start is allowed here and takes the
    // control-unit number. Unit 0500 with 4 devices then gets 0500 to 0503.
    if (empty != 0) {
        start = cu;
    } else if (valid == 0 || start > CRESCTC_LAST_NUMBER) {
        gen_invalidEditValue(dialog, startField);
        return false;
    }
    // Device numbers past FFFF would wrap round to the low numbers.
    if (start + count - 1 > CRESCTC_LAST_NUMBER) {
        gen_invalidEditValue(dialog, countField);
        return false;
    }
    request.lpImage = c.images[static_cast<size_t>(row)];
    request.ulCuNumber = cu;
    // The device number belongs in the upper half of the field: 0500 becomes 05000000.
    request.ulFirstDevNumber = start << 16;
    request.lDevCount = static_cast<int32_t>(count);
    return true;
}

// True for a CHPID that is not spanned further or is itself the first of its instances.
bool isOwnFirstSpannedInstance(tagHCHPID* chpid)
{
    return HChpid_firstSpannedInstance(chpid) == chpid;
}

// Reads and checks all rows before anything is created, so a bad entry in the last row leaves no
// units from the rows above.
void onCreateCusOK(HWND dialog, CreateCusState& c)
{
    std::vector<tagSCTCIMAGEHCU> rows;
    for (int i = 0; i < static_cast<int>(c.images.size()); ++i) {
        // readCuRow gets the rows accepted so far, so each row is compared with those before it
        // and every pair is checked once.
        tagSCTCIMAGEHCU request;
        if (!readCuRow(dialog, c, i, rows, request))
            return;
        rows.push_back(request);
    }
    if (SCTCCPInfo_isPointToPoint(c.connection)) {
        bSetDummyFlag(c.connection, 0);
        // The flag is 1 only if both ends are the first of their spanned instances; one later
        // instance on either end makes it 0.
        bSetFirstInstanceFlag(c.connection,
                              isOwnFirstSpannedInstance(c.side) && isOwnFirstSpannedInstance(c.other) ? 1 : 0);
    }
    // The side is prepared before the unit below starts; if that fails, the dialog stays open.
    if (!sctcdlgs_prepareSide(dialog, c.connection, c.side))
        return;
    // One unit covers the control units of all rows, so they share one undo entry. The lambda's
    // result tells the unit whether the creation worked.
    const bool created = sctcdlgs_changeInUnit(CRESCTC_CREATE_UNDO, [&] {
        return SCTCCPInfo_createImageCUs(c.connection, c.side, rows.data(), static_cast<int32_t>(rows.size()),
                                         dialog) == 1;
    });
    if (created)
        EndDialog(dialog, IDOK);
}

// Reads its state from g_create and not from the message parameter. Messages that come while no
// state is set are left to the default handling.
INT_PTR CALLBACK cresctc_createCusDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (g_create == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        ScopedCursor wait(SCTCDLGS_WAIT_CURSOR);
        initCreateCus(dialog, *g_create);
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            onCreateCusOK(dialog, *g_create);
            return TRUE;
        case IDCANCEL:
            // Any result other than IDOK makes cresctc_runCreateCus return false.
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_DIALOG_HELP:
            main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_CREATE_CUS_HELP);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, SCTCDLGS_CREATE_CUS_HELP);
        return TRUE;
    default:
        return FALSE;
    }
}

// Compares pointers, so the port has to be the same record and not just an equal one.
bool candidatesContain(OCL ports, const tagHPORT* port)
{
    for (int32_t i = 0; i < ocl_size(ports); ++i)
        if (reinterpret_cast<const tagHPORT*>(ocl_at(ports, i)) == port)
            return true;
    return false;
}

// The candidate that leads to the partner's dedicated socket: the port
// bound where the director port chained to that socket's plug stands.
tagHPORT* dedicatedCandidate(tagHCHPID* t1, OCL candidates)
{
    // The way goes from the socket t1 is cabled to, to its dedicated socket, then over the chained
    // director port to the socket there and the port bound to it. A missing step gives null, and
    // the caller falls back to asking the user.
    const tagDIRSOC* cabled = HChpid_getConnectedDirSoc(t1);
    const tagDIRSOC* dedicated = cabled != nullptr ? dirSoc_getDedicatedDirSoc(cabled) : nullptr;
    // The type has to be checked before the cast below, since a socket's plug may be something
    // other than a director port.
    if (dedicated == nullptr || dedicated->lpDirPL == nullptr || dedicated->lpDirPL->type != TYPE_DIRPORT)
        return nullptr;
    const tagDIRPORT* chained = dirPort_findChainedDirPort(reinterpret_cast<const tagDIRPORT*>(dedicated->lpDirPL));
    const tagDIRSOC* socket = chained != nullptr ? dirPL_dirSoc(reinterpret_cast<const tagHEADER*>(chained)) : nullptr;
    // A port outside the candidates is dropped, so the result is always one the caller could have
    // offered.
    if (socket == nullptr || socket->lpHPort == nullptr || !candidatesContain(candidates, socket->lpHPort))
        return nullptr;
    return socket->lpHPort;
}

} // namespace

void cresctc_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, createCusTemplate());
}

// Returns true only if the units were created. images must hold between one and
// SCTC_MAX_IMAGE_HCU_SPECS entries, as each one becomes a row and a request.
bool cresctc_runCreateCus(tagSCTCCPINFO* connection, tagHCHPID* chpid, OCL images, HWND owner)
{
    LOCALASSERT(connection != nullptr);
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LOCALASSERT(ocl_size(images) >= 1 && ocl_size(images) <= SCTC_MAX_IMAGE_HCU_SPECS);
    CreateCusState c;
    c.connection = connection;
    c.side = chpid;
    c.other = SCTCCPInfo_getOtherChpid(connection, chpid);
    c.images = ocl_records<tagHEADER>(images);
    // Makes c reachable through g_create. Both are locals of this call, which works because
    // DialogBoxParam returns only after the dialog has closed.
    const SctcDialogState<CreateCusState> running(g_create, c);
    return DialogBoxParam(main_getModule(), SCTCDLGS_CREATE_CUS_DIALOG, owner, cresctc_createCusDlgProc, 0) == IDOK;
}

// True with *port null means that no port is needed; false means that the choice failed or was
// given up. *port is cleared first, so an early return leaves no old value.
bool cresctc_chooseDynamicPort(HWND window, tagHCHPID* s, tagHCHPID* t, tagHPORT** port)
{
    LOCALASSERT(port != nullptr);
    *port = nullptr;
    // The switch id, the path and the ports are read from the first spanned instance of each end,
    // whichever instance was passed in.
    tagHCHPID* s1 = HChpid_firstSpannedInstance(s);
    tagHCHPID* t1 = HChpid_firstSpannedInstance(t);
    // A dynamic switch id on one end is enough to go on.
    if (s1->eDynamicSwIdPresent != 'Y' && t1->eDynamicSwIdPresent != 'Y')
        return true;
    // If t1 has no path the target set stays empty and is passed on like that.
    OclTemplate<tagHEADER> targets(4);
    if (t1->lpPath != nullptr)
        path_dirPortSet(t1->lpPath, targets.getOclRef());
    OclTemplate<tagHPORT> candidates(4);
    HChpid_getDLAHPortSet(s1, targets.getOcl(), 3, 2, candidates.getOclRef());
    // A single candidate leaves nothing to choose, so the user isn't asked.
    if (candidates.size() == 1) {
        *port = candidates.at(0);
        return true;
    }
    // Among several candidates the one leading to the dedicated socket is taken without a
    // question.
    if (candidates.size() > 1) {
        if (tagHPORT* dedicated = dedicatedCandidate(t1, candidates.getOcl())) {
            *port = dedicated;
            return true;
        }
    }
    // Reached with several candidates and no dedicated one among them, and also with none at all.
    return pcuhcu_selectCtcLinkAddress(window, s1, t1, candidates.getOcl(), port);
}
