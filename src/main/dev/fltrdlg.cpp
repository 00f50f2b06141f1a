// "Filter I/O Device List": the criteria of a device filter, written into
// the caller's record only at OK.
#include "devdlgs.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctrl/cuprompts.h"
#include "di/gen.h"
#include "hi/hcu.h"
#include "hi/hiprompt.h"
#include "hi/hproc.h"
#include "main/dev/devfltr.h"
#include "main/dlgtemplate.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/kwbctype.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/vla.h"

#include "devtext.h"

namespace {

// One row of the class list: the text shown, the code kept in the filter's deviceClass, and the
// same code as text, the form hiDevTypeModelCount takes. Code and text must agree, or the
// type-models offered would belong to another class than the one stored.
struct DeviceClass {
    const char* shown;
    int32_t code;
    const char* promptText;
};
// The rows stand in the order of the combo box, not in code order. showTexts adds them one by one
// and store() uses the selected position as an index here, so position 3, "Printer", stores code
// 7. Sorting the combo box would break that link.
constexpr DeviceClass kClasses[] = {
    {"All", 0, "0"},
    {"DASD", 1, "1"},
    {"Tape", 2, "2"},
    {"Printer", 7, "7"},
    {"Card reader/punch", 8, "8"},
    {"MICR/OCR", 5, "5"},
    {"Cluster controller", 3, "3"},
    {"Display station", 9, "9"},
    {"Terminal printer", 10, "10"},
    {"Telecommunications", 4, "4"},
    {"Graphics", 6, "6"},
    {"Other", 255, "255"},
};

// Both radio arrays hold three ids because checkOne takes a reference to an array of exactly that
// size.
constexpr int kCuRadios[] = {DEVFLTR_IDC_NO_CU_FILTER, DEVFLTR_IDC_CONNECTED, DEVFLTR_IDC_NOT_CONNECTED};
constexpr int kOsRadios[] = {DEVFLTR_IDC_NO_OS_FILTER, DEVFLTR_IDC_NOT_DEFINED, DEVFLTR_IDC_DEFINED};
// The margin below the last row that stays, in dialog units.
constexpr int kBottomMargin = 6;
// Used twice: filterTemplate spaces the parameter rows by it and layOut shortens the group box by
// it for each row hidden, so both must keep using the same value.
constexpr int kParmRowHeight = 14;
constexpr uint32_t CONFIG_MODE_BASIC = 1;

constexpr DWORD kPromptCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_UPPERCASE | WS_VSCROLL | WS_TABSTOP;
// Without CBS_SORT, items keep the order in which they are added. The class table lookup in
// store() and the selection of the last item in showProcessors depend on this.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Builds the dialog at its fullest, with the parameter group and the operating system group both
// present. layOut later hides what the filter's mode does not use and shortens the window, so the
// heights here are the upper limit.
PlatDialog filterTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("&Type", -1, 6, 8, 40, 8),
        DlgComboBox(DEVFLTR_IDC_TYPE, 66, 6, 70, 100, kPromptCombo),
        DlgLText("&Class", -1, 142, 8, 22, 8),
        DlgComboBox(DEVFLTR_IDC_CLASS, 166, 6, 80, 140, kList),
        DlgLText("&Serial Number", -1, 6, 26, 58, 8),
        DlgEditText(DEVFLTR_IDC_SERIAL, 66, 24, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("&Description", -1, 6, 44, 58, 8),
        DlgEditText(DEVFLTR_IDC_DESCRIPTION, 66, 42, 180, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgGroupBox("Control Units", DEVFLTR_IDC_CU_GROUP, 6, 60, 240, 54),
        DlgAutoRadioButton("No C&U Filtering", DEVFLTR_IDC_NO_CU_FILTER, 12, 72, 84, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadioButton("C&onnected", DEVFLTR_IDC_CONNECTED, 12, 85, 84, 10),
        DlgAutoRadioButton("&Not Connected", DEVFLTR_IDC_NOT_CONNECTED, 12, 98, 84, 10),
        DlgLText("Sp&ecific CUs:", -1, 104, 72, 80, 8, WS_GROUP),
    };
    // The control unit fields have consecutive ids from DEVFLTR_IDC_CU_FIRST, which the loops and
    // the range test in onCommand rely on. Each is 33 units wide in a step of 35, leaving a gap of
    // 2: the first starts at 104, the second at 139.
    for (int i = 0; i < DEVFLTR_CU_TEXTS; ++i)
        items.push_back(DlgComboBox(DEVFLTR_IDC_CU_FIRST + i, 104 + 35 * i, 84, 33, 100, kPromptCombo));
    items.push_back(DlgLText("&Processor/Partition", -1, 6, 124, 70, 8));
    items.push_back(DlgComboBox(DEVFLTR_IDC_PROCESSOR, 80, 122, 100, 120, kList));
    items.push_back(DlgGroupBox("Para&meters/Features", DEVFLTR_IDC_PARM_GROUP, 6, 140, 240, 88));
    for (int i = 0; i < DEVFLTR_MAX_COLUMNS; ++i) {
        // Row 0 lies at 154 and row 1 at 168. The label sits 2 units lower than its edit field so
        // that the two texts line up.
        const int y = 154 + kParmRowHeight * i;
        items.push_back(DlgLText("", DEVFLTR_IDC_PARM_LABEL_FIRST + i, 12, y + 2, 70, 8));
        items.push_back(
            DlgEditText(DEVFLTR_IDC_PARM_VALUE_FIRST + i, 86, y, 90, 12, ES_AUTOHSCROLL | ES_UPPERCASE | WS_TABSTOP));
    }
    items.push_back(DlgGroupBox("Operating Systems", DEVFLTR_IDC_OS_GROUP, 6, 234, 240, 50));
    // WS_GROUP starts a new radio group here. Without it these buttons would not be separated from
    // the controls before them, and an automatic radio button clears the others of its own group
    // only.
    items.push_back(
        DlgAutoRadioButton("No OS Filte&ring", DEVFLTR_IDC_NO_OS_FILTER, 12, 246, 90, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(DlgAutoRadioButton("Not Def&ined", DEVFLTR_IDC_NOT_DEFINED, 12, 258, 90, 10));
    items.push_back(DlgAutoRadioButton("De&fined", DEVFLTR_IDC_DEFINED, 12, 270, 90, 10));
    return dlgtemplate_standard(DEVFLTR_FILTER_DIALOG, "Filter I/O Device List", 308, 290, items,
                                DlgButtonRow{252, 6, 18, false});
}

// Sets all three states, since CheckDlgButton changes just the button it is given. It raises no
// BN_CLICKED either, so a caller whose other controls depend on the choice must update them
// itself, as showControlUnits does.
void checkOne(HWND dialog, const int (&radios)[3], int chosen)
{
    for (int id : radios)
        CheckDlgButton(dialog, id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

bool isChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// Copies the caller's filter into the controls at opening and back at OK, so leaving in another
// way keeps the record as it was. The object holds plain pointers and owns neither record; both
// must stay valid until doModal returns.
class FilterDevicesDialog : public WinDialog {
public:
    FilterDevicesDialog(DeviceFilter* filter, const tagHOPSYS* opsys)
        : WinDialog(DEVFLTR_FILTER_HELP, 1), filter_(filter), opsys_(opsys)
    {
    }

private:
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;

    void showTexts();
    void showControlUnits();
    void showProcessors();
    void layOut();
    void enableCuFields(bool on);
    void fillTypeModels();
    void fillControlUnits(int id);
    bool controlUnitsValid();
    void store();
    void storeProcessor();

    // The dialog's rows, in pixels.
    int dialogUnitsY(int units) const;
    void hideAll(std::initializer_list<int> ids);
    void moveBy(std::initializer_list<int> ids, int dy);
    void endBelow(int id);

    DeviceFilter* filter_;
    // Read only with parameterMode; in the other modes nothing here looks at it.
    const tagHOPSYS* opsys_;
    // The column table of the configuration's kind, with parameterMode.
    int kind_ = 0;
    // The class held at the opening, which the type-models are asked for.
    const char* promptClass_ = "0";
};

BOOL FilterDevicesDialog::onInitDialog(HWND focusControl)
{
    // Must come before showTexts and layOut, which both use kind_ to pick the column names, values
    // and count.
    if (filter_->parameterMode)
        kind_ = devfltr_kindIndex(filter_, static_cast<int32_t>(opsys_->ulType));
    showTexts();
    showControlUnits();
    showProcessors();
    layOut();
    gen_preparePromptableCombo(hwnd, DEVFLTR_IDC_TYPE);
    return WinDialog::onInitDialog(focusControl);
}

void FilterDevicesDialog::showTexts()
{
    // The limit messages bound what the user can type, not what a program sets. store() therefore
    // bounds its copies again with the same lengths.
    SendDlgItemMessage(hwnd, DEVFLTR_IDC_TYPE, CB_LIMITTEXT, DEVFLTR_TYPE_LENGTH, 0);
    SetDlgItemText(hwnd, DEVFLTR_IDC_TYPE, filter_->typeText);
    for (const DeviceClass& c : kClasses) {
        const auto index =
            SendDlgItemMessage(hwnd, DEVFLTR_IDC_CLASS, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.shown));
        // A deviceClass of 7 selects "Printer" and makes promptClass_ "7". A code that is not in
        // the table leaves the list without a selection and promptClass_ at "0".
        if (c.code == filter_->deviceClass) {
            SendDlgItemMessage(hwnd, DEVFLTR_IDC_CLASS, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            promptClass_ = c.promptText;
        }
    }
    SendDlgItemMessage(hwnd, DEVFLTR_IDC_SERIAL, EM_LIMITTEXT, DEVFLTR_SERIAL_LENGTH, 0);
    SetDlgItemText(hwnd, DEVFLTR_IDC_SERIAL, filter_->serialText);
    SendDlgItemMessage(hwnd, DEVFLTR_IDC_DESCRIPTION, EM_LIMITTEXT, DEVFLTR_DESCRIPTION_LENGTH, 0);
    SetDlgItemText(hwnd, DEVFLTR_IDC_DESCRIPTION, filter_->descriptionText);
    // Two flags give three choices: osDefinitionFilter 0 means no filtering whatever osDefined
    // holds; with 1, osDefined 1 picks "Defined" and 0 picks "Not Defined". store() splits the
    // choice again in the same way.
    if (filter_->osDefinitionMode)
        checkOne(hwnd, kOsRadios,
                 !filter_->osDefinitionFilter ? DEVFLTR_IDC_NO_OS_FILTER
                 : filter_->osDefined         ? DEVFLTR_IDC_DEFINED
                                              : DEVFLTR_IDC_NOT_DEFINED);
    if (filter_->parameterMode) {
        // The count must not exceed DEVFLTR_MAX_COLUMNS, because the template has just that many
        // label and value rows.
        for (int c = 0; c < filter_->columnCount[kind_]; ++c) {
            SetDlgItemText(hwnd, DEVFLTR_IDC_PARM_LABEL_FIRST + c, filter_->columnName[kind_][c]);
            SendDlgItemMessage(hwnd, DEVFLTR_IDC_PARM_VALUE_FIRST + c, EM_LIMITTEXT, DEVFLTR_COLUMN_VALUE_LENGTH, 0);
            SetDlgItemText(hwnd, DEVFLTR_IDC_PARM_VALUE_FIRST + c, filter_->columnValueText[kind_][c]);
        }
    }
}

void FilterDevicesDialog::showControlUnits()
{
    // cuFilter is asked first, so cuConnected has no effect while it is 0.
    const int chosen = !filter_->cuFilter     ? DEVFLTR_IDC_NO_CU_FILTER
                       : filter_->cuConnected ? DEVFLTR_IDC_CONNECTED
                                              : DEVFLTR_IDC_NOT_CONNECTED;
    checkOne(hwnd, kCuRadios, chosen);
    for (int i = 0; i < DEVFLTR_CU_TEXTS; ++i) {
        SendDlgItemMessage(hwnd, DEVFLTR_IDC_CU_FIRST + i, CB_LIMITTEXT, DEVFLTR_CU_LENGTH, 0);
        // With either of the other choices the stored numbers are not shown and the fields start
        // out empty.
        if (chosen == DEVFLTR_IDC_CONNECTED)
            SetDlgItemText(hwnd, DEVFLTR_IDC_CU_FIRST + i, filter_->cuText[i]);
    }
    // Called directly because checking a radio button from code does not bring the click that
    // onCommand reacts to.
    enableCuFields(chosen == DEVFLTR_IDC_CONNECTED);
}

// Each item carries its record's address as item data, which storeProcessor reads back at OK. The
// collection goes away at the end of this method but the addresses stay in the list, so the
// records themselves must outlive the dialog.
void FilterDevicesDialog::showProcessors()
{
    const int id = DEVFLTR_IDC_PROCESSOR;
    // The empty item with data 0 stands for no processor filter. It is selected first and stays so
    // when no later item matches the filter's processor or partition.
    SendDlgItemMessage(hwnd, id, CB_SETCURSEL, static_cast<WPARAM>(gen_addComboItemWithData(hwnd, id, "", 0)), 0);
    OclTemplate<tagHPROC> processors(64);
    HProc_allSet(processors.getOclRef());
    // Selects the item just added by taking the item count minus 1, which holds only while new
    // items go to the end of the list.
    auto add = [&](const std::string& text, const void* record, bool chosen) {
        gen_addComboItemWithData(hwnd, id, text.c_str(), reinterpret_cast<LPARAM>(record));
        if (chosen)
            SendDlgItemMessage(hwnd, id, CB_SETCURSEL, SendDlgItemMessage(hwnd, id, CB_GETCOUNT, 0, 0) - 1, 0);
    };
    for (tagHPROC* proc : processors.toVector()) {
        const std::string procId = devtext_slot(proc->szProcId);
        // A processor in this mode gets one item of its own. In another mode only its partitions
        // are listed: "CPC1" with partitions "LP1" and "LP2" gives "CPC1-LP1" and "CPC1-LP2", and
        // no item for "CPC1" alone.
        if (proc->ulConfigMode == CONFIG_MODE_BASIC) {
            add(procId, proc, proc == filter_->processor);
            continue;
        }
        // A processor without a partition array counts as having none and adds no item.
        const int32_t parts = proc->vlaHParts != nullptr ? vla_size(proc->vlaHParts) : 0;
        for (int32_t p = 0; p < parts; ++p) {
            const auto* part = reinterpret_cast<const tagHPART*>(vla_get(proc->vlaHParts, p));
            if (part != nullptr)
                add(procId + "-" + devtext_slot(part->szName), part, part == filter_->partition);
        }
    }
}

// Converts a height in dialog units to pixels through the dialog's own font, 8 units being one
// character height. With characters 16 pixels high, 6 units become 6 * 16 / 8 = 12 pixels.
int FilterDevicesDialog::dialogUnitsY(int units) const
{
    RECT r{0, 0, 0, units};
    MapDialogRect(hwnd, &r);
    return r.bottom;
}

void FilterDevicesDialog::hideAll(std::initializer_list<int> ids)
{
    for (int id : ids)
        gen_hideControl(hwnd, id);
}

// Shifts the controls by dy pixels, a negative value moving them up. SetWindowPos places a child
// relative to its parent's client area; the zero width and height are ignored because of
// SWP_NOSIZE.
void FilterDevicesDialog::moveBy(std::initializer_list<int> ids, int dy)
{
    for (int id : ids) {
        const RECT r = getDlgItemRect(id);
        SetWindowPos(GetDlgItem(hwnd, id), nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// The dialog ends a margin below the control.
void FilterDevicesDialog::endBelow(int id)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    const RECT window = getWindowRect();
    const int bottom = getDlgItemRect(id).bottom + dialogUnitsY(kBottomMargin);
    // Takes the surplus client height off the whole window, so that caption and borders keep their
    // size. With a window 600 high, a client area of 560 and a wanted bottom of 400, the new
    // height is 600 - 160 = 440.
    setSize(window.right - window.left, window.bottom - window.top - (client.bottom - bottom));
}

// Fits the full template to one of three forms: parameters, operating systems, or neither.
// parameterMode is tested first and wins when both modes are set. The window is resized last in
// each branch, after the control it ends below has its final place and size.
void FilterDevicesDialog::layOut()
{
    const std::initializer_list<int> osGroup = {DEVFLTR_IDC_OS_GROUP, DEVFLTR_IDC_NO_OS_FILTER, DEVFLTR_IDC_NOT_DEFINED,
                                                DEVFLTR_IDC_DEFINED};
    // Assembled at run time because the number of rows is a constant from elsewhere. hideAll takes
    // an initializer_list, which a vector cannot supply, hence the loop of its own in hideParms.
    std::vector<int> parmGroup = {DEVFLTR_IDC_PARM_GROUP};
    for (int i = 0; i < DEVFLTR_MAX_COLUMNS; ++i) {
        parmGroup.push_back(DEVFLTR_IDC_PARM_LABEL_FIRST + i);
        parmGroup.push_back(DEVFLTR_IDC_PARM_VALUE_FIRST + i);
    }
    auto hideParms = [&] {
        for (int id : parmGroup)
            gen_hideControl(hwnd, id);
    };
    if (filter_->parameterMode) {
        hideAll(osGroup);
        const int shown = filter_->columnCount[kind_];
        // Rows past the columns of this kind have neither a name nor a value to show.
        for (int i = shown; i < DEVFLTR_MAX_COLUMNS; ++i)
            hideAll({DEVFLTR_IDC_PARM_LABEL_FIRST + i, DEVFLTR_IDC_PARM_VALUE_FIRST + i});
        const RECT group = getDlgItemRect(DEVFLTR_IDC_PARM_GROUP);
        // The height of the hidden rows: two unused rows take 2 * 14 = 28 dialog units off the
        // group box, converted to pixels.
        const int cut = dialogUnitsY(kParmRowHeight * (DEVFLTR_MAX_COLUMNS - shown));
        SetWindowPos(GetDlgItem(hwnd, DEVFLTR_IDC_PARM_GROUP), nullptr, 0, 0, group.right - group.left,
                     group.bottom - group.top - cut, SWP_NOMOVE | SWP_NOZORDER);
        endBelow(DEVFLTR_IDC_PARM_GROUP);
    } else if (filter_->osDefinitionMode) {
        hideParms();
        // The distance is worked out before moveBy starts, which matters because the group box
        // measured here is itself one of the controls moved. From 234 up to 140 it is -94 dialog
        // units, as pixels.
        moveBy(osGroup, getDlgItemRect(DEVFLTR_IDC_PARM_GROUP).top - getDlgItemRect(DEVFLTR_IDC_OS_GROUP).top);
        endBelow(DEVFLTR_IDC_OS_GROUP);
    } else {
        hideParms();
        hideAll(osGroup);
        endBelow(DEVFLTR_IDC_PROCESSOR);
    }
}

// Disabling a field does not clear it: text typed under "Connected" remains when another choice is
// made, and returns to use with "Connected".
void FilterDevicesDialog::enableCuFields(bool on)
{
    for (int i = 0; i < DEVFLTR_CU_TEXTS; ++i)
        EnableWindow(GetDlgItem(hwnd, DEVFLTR_IDC_CU_FIRST + i), on ? TRUE : FALSE);
}

// Runs each time the list is opened and fills it anew. The result of the count call is handed to
// cuprompt_readPrompt together with the count, and each value read arrives in the callback, which
// appends it.
void FilterDevicesDialog::fillTypeModels()
{
    int32_t count = 0;
    const int32_t rc = hiDevTypeModelCount(promptClass_, &count);
    gen_comboClearListbox(hwnd, DEVFLTR_IDC_TYPE);
    // What was read before a failure stays listed.
    cuprompt_readPrompt(hwnd, rc, count, hiNextDevTypeModel, [&](const char* value) {
        SendDlgItemMessage(hwnd, DEVFLTR_IDC_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value));
    });
}

// The numbers are read again at each opening of a list. They are padded to four hexadecimal
// digits, so 0xA20 is listed as "0A20"; the buffer also has room for all eight digits of a 32-bit
// value.
void FilterDevicesDialog::fillControlUnits(int id)
{
    gen_comboClearListbox(hwnd, id);
    OclTemplate<tagHCU> cus(256);
    HCu_allSet(cus.getOclRef());
    for (const tagHCU* cu : cus.toVector()) {
        char number[16] = {};
        std::snprintf(number, sizeof number, "%04X", cu->ulCuNumber);
        SendDlgItemMessage(hwnd, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(number));
    }
}

LRESULT FilterDevicesDialog::onCommand(int id, HWND controlWindow, int notificationCode)
{
    // CBN_DROPDOWN comes just before the list becomes visible, so the items added here are there
    // when it opens. Loading them then spares the dialog's opening the reading.
    if (id == DEVFLTR_IDC_TYPE && notificationCode == CBN_DROPDOWN) {
        fillTypeModels();
        return 0;
    }
    if (id >= DEVFLTR_IDC_CU_FIRST && id < DEVFLTR_IDC_CU_FIRST + DEVFLTR_CU_TEXTS &&
        notificationCode == CBN_DROPDOWN) {
        fillControlUnits(id);
        return 0;
    }
    if ((id == DEVFLTR_IDC_NO_CU_FILTER || id == DEVFLTR_IDC_CONNECTED || id == DEVFLTR_IDC_NOT_CONNECTED) &&
        notificationCode == BN_CLICKED) {
        enableCuFields(id == DEVFLTR_IDC_CONNECTED);
        return 0;
    }
    // Whatever is not answered above goes on to the base class; swallowing it here would cut off
    // the handling common to the dialogs.
    return WinDialog::onCommand(id, controlWindow, notificationCode);
}

// Hexadecimal digits and "*" only, checked with "C&onnected" alone.
bool FilterDevicesDialog::controlUnitsValid()
{
    if (!isChecked(hwnd, DEVFLTR_IDC_CONNECTED))
        return true;
    for (int i = 0; i < DEVFLTR_CU_TEXTS; ++i) {
        char text[DEVFLTR_CU_LENGTH + 2] = {};
        gen_GetDlgItemText(hwnd, DEVFLTR_IDC_CU_FIRST + i, text, sizeof text);
        bool valid = true;
        // An empty field passes, as the loop never runs. "1A*" passes too, while "1G" fails at the
        // G. The cast keeps a character above 127 from reaching the digit test as a negative
        // number.
        for (const char* c = text; *c != '\0'; ++c)
            valid = valid && (*c == '*' || kwb_isxdigit(static_cast<unsigned char>(*c)));
        if (!valid) {
            // Stops at the first wrong field and selects its text, so the user deals with one
            // field at a time.
            gen_messageInfo(RingString(MSGID_FILTER_MAY_CONTAIN_ONLY_HEX));
            gen_selectComboEdit(hwnd, DEVFLTR_IDC_CU_FIRST + i);
            return false;
        }
    }
    return true;
}

LRESULT FilterDevicesDialog::onOK()
{
    // Returning without EndDialog keeps the dialog open with everything typed, and the filter is
    // still untouched because store() has not run.
    if (!controlUnitsValid())
        return 0;
    store();
    EndDialog(hwnd, IDOK);
    return 0;
}

// Each text within its limit, always terminated.
void FilterDevicesDialog::store()
{
    DeviceFilter& f = *filter_;
    gen_GetDlgItemText(hwnd, DEVFLTR_IDC_TYPE, f.typeText, DEVFLTR_TYPE_LENGTH + 1);
    const auto chosenClass = SendDlgItemMessage(hwnd, DEVFLTR_IDC_CLASS, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected. The filter then keeps the class it had,
    // which preserves a code missing from the table.
    if (chosenClass >= 0 && chosenClass < static_cast<LRESULT>(std::size(kClasses)))
        f.deviceClass = kClasses[chosenClass].code;
    gen_GetDlgItemText(hwnd, DEVFLTR_IDC_SERIAL, f.serialText, DEVFLTR_SERIAL_LENGTH + 1);
    gen_GetDlgItemText(hwnd, DEVFLTR_IDC_DESCRIPTION, f.descriptionText, DEVFLTR_DESCRIPTION_LENGTH + 1);
    // "Not Connected" is the case where cuFilter is 1 and cuConnected is 0; "Connected" sets both
    // to 1.
    f.cuFilter = isChecked(hwnd, DEVFLTR_IDC_NO_CU_FILTER) ? 0 : 1;
    f.cuConnected = isChecked(hwnd, DEVFLTR_IDC_CONNECTED) ? 1 : 0;
    // Derived anew from the fields: it ends as 1 when at least one of them holds text.
    f.specificCus = 0;
    for (int i = 0; i < DEVFLTR_CU_TEXTS; ++i) {
        gen_GetDlgItemText(hwnd, DEVFLTR_IDC_CU_FIRST + i, f.cuText[i], DEVFLTR_CU_LENGTH + 1);
        f.specificCus = f.specificCus || f.cuText[i][0] != '\0';
    }
    // In another mode these radio buttons are hidden and were never set from the filter, so
    // reading them would overwrite the flags with meaningless values.
    if (f.osDefinitionMode) {
        f.osDefinitionFilter = isChecked(hwnd, DEVFLTR_IDC_NO_OS_FILTER) ? 0 : 1;
        f.osDefined = isChecked(hwnd, DEVFLTR_IDC_DEFINED) ? 1 : 0;
    }
    // Only the columns of kind_ are written; values kept for other kinds stay as they are.
    if (f.parameterMode)
        for (int c = 0; c < f.columnCount[kind_]; ++c)
            gen_GetDlgItemText(hwnd, DEVFLTR_IDC_PARM_VALUE_FIRST + c, f.columnValueText[kind_][c],
                               DEVFLTR_COLUMN_VALUE_LENGTH + 1);
    storeProcessor();
}

// Turns the selected item's data back into a record. At most one of processor and partition is set
// afterwards.
void FilterDevicesDialog::storeProcessor()
{
    DeviceFilter& f = *filter_;
    LPARAM data = 0;
    gen_comboGetCurSelData(hwnd, DEVFLTR_IDC_PROCESSOR, &data);
    // All four fields are cleared first, so the empty item, whose data is 0, leaves no trace of an
    // earlier choice when the method returns early.
    f.processor = nullptr;
    f.partition = nullptr;
    f.processorName[0] = '\0';
    f.partitionName[0] = '\0';
    const auto* header = reinterpret_cast<const tagHEADER*>(data);
    if (header == nullptr)
        return;
    // Both record kinds begin with a tagHEADER, so its type can be read before it is known which
    // one the item carries.
    if (header->type == TYPE_HPROC) {
        f.processor = reinterpret_cast<tagHPROC*>(data);
        lstrcpyn(f.processorName, f.processor->szProcId, DEVFLTR_NAME_LENGTH + 1);
        return;
    }
    RECORD_CHECK(header, TYPE_HPART);
    f.partition = reinterpret_cast<tagHPART*>(data);
    lstrcpyn(f.partitionName, f.partition->szName, DEVFLTR_NAME_LENGTH + 1);
    // For a partition the processor's name is filled in from its owner while the processor pointer
    // remains null. Code that reads the filter must not take a name as proof of a pointer.
    if (f.partition->lpHProc != nullptr)
        lstrcpyn(f.processorName, f.partition->lpHProc->szProcId, DEVFLTR_NAME_LENGTH + 1);
}

} // namespace

// Has to run before devfltr_editFilter, which opens the dialog by the id registered here.
void fltrdlg_registerTemplate(HINSTANCE module)
{
    plat_registerDialog(module, filterTemplate());
}

bool devfltr_editFilter(HWND owner, DeviceFilter* filter, tagHOPSYS* opsys)
{
    LOCALASSERT(filter != nullptr);
    // The operating system record is needed, and so checked, only where onInitDialog reads its
    // type to find the column table.
    if (filter->parameterMode)
        RECORD_CHECK(opsys, TYPE_HOPSYS);
    FilterDevicesDialog dialog(filter, opsys);
    return dialog.doModal(owner, DEVFLTR_FILTER_DIALOG);
}
