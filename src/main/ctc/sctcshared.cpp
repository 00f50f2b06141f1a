// The pieces the serial CTC dialogs share.
#include "sctcshared.h"

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>

#include "di/diview.h"
#include "di/gen.h"
#include "di/objbar.h"
#include "di/sctc.h"
#include "di/sctcimage.h"
#include "main/connect/linkaddress.h"
#include "main/ctc/sctcdlgs.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"

// Helpers the serial CTC dialogs call to register their templates, turn objects and list rows into
// text, measure owner-drawn rows, and prepare and carry out a change. A row's text holds several
// lines parted by line feeds; it is read back from the list, split, and spaced by the menu check
// mark's height. Nothing here keeps state between calls.
void sctcdlgs_registerTemplates(HINSTANCE module)
{
    cresctc_registerTemplate(module);
    listsctc_registerTemplate(module);
    edsctc_registerTemplates(module);
    sctcchoose_registerTemplate(module);
    cresctc_registerCreateTemplate(module);
    sctclist_registerTemplates(module);
    sctcunused_registerTemplate(module);
    sctcdetails_registerTemplate(module);
}

std::string sctcdlgs_objectText(const void* object, uint16_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, flags);
    return text;
}

std::string sctcdlgs_imageText(const void* image, tagHCHPID* chpid)
{
    char text[RINGSTRING_SIZE] = {};
    SCTC_imageText(image, chpid, text, sizeof text);
    return text;
}

void sctcdlgs_fillTitle(HWND dialog, int id, const std::string& first, const std::string& second)
{
    // The control's own text is the format and is then overwritten, so a second call on the same
    // control would find the filled title instead of the format.
    char format[RINGSTRING_SIZE] = {};
    GetDlgItemText(dialog, id, format, sizeof format);
    char text[RINGSTRING_SIZE] = {};
    wsprintf(text, format, first.c_str(), second.c_str());
    SetDlgItemText(dialog, id, text);
}

UINT sctcdlgs_checkMarkHeight()
{
    return HIWORD(GetMenuCheckMarkDimensions());
}

UINT sctcdlgs_rowHeight(int32_t lines)
{
    // With a check mark of 15 pixels, two lines give 15 * 2.12 = 31.8, cut to 31; a count of zero
    // or less is taken as one line and gives 16.
    const double rows = (lines < 1 ? 1 : lines) + 0.12;
    return static_cast<UINT>(sctcdlgs_checkMarkHeight() * rows);
}

std::vector<INT> sctcdlgs_columns(HWND dialog, HWND list, const int* headings, size_t count)
{
    std::vector<INT> columns;
    for (size_t i = 0; i < count; ++i) {
        const int id = headings[i];
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        // Window rectangles are in screen coordinates; only after this conversion is left.x an
        // offset that fits drawing inside the list.
        POINT left{r.left, r.top};
        ScreenToClient(list, &left);
        columns.push_back(left.x);
    }
    return columns;
}

std::string sctcdlgs_hex(const char* format, uint32_t value)
{
    char text[16] = {};
    wsprintf(text, format, value);
    return text;
}

std::string sctcdlgs_itemText(HWND list, int index)
{
    // The length leaves out the terminating null, so the buffer gets one character more for
    // LB_GETTEXT and drops it afterwards. A bad index yields LB_ERR, which is negative and ends as
    // empty text.
    const auto length = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::vector<std::string> sctcdlgs_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // "a\n\nb\n" gives "a", "" and "b": an empty line in the middle is kept, but a closing line
    // feed adds none, and empty text gives no lines.
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool sctcdlgs_prepareSide(HWND dialog, tagSCTCCPINFO* connection, tagHCHPID* chpid)
{
    tagHCHPID* other = SCTCCPInfo_getOtherChpid(connection, chpid);
    if (!SCTCCPInfo_isPointToPoint(connection) && SCTCCPInfo_getDynPort(connection, chpid) == nullptr) {
        tagHPORT* port = nullptr;
        if (!cresctc_chooseDynamicPort(dialog, chpid, other, &port))
            return false;
        // A switched side needs the port its units address; without a
        // dynamic switch on either CHPID there is none to record.
        if (port == nullptr) {
            gen_messageError(RingString(MSGID_BOTH_CHPIDS_MUST_HAVE_SAME));
            return false;
        }
        SCTCCPInfo_setDynPort(connection, chpid, port);
    }
    // The list stays empty when the side needs no format change; the question's result still
    // decides the return value.
    OclTemplate<tagHCHPID> changing(1);
    if (SCTCCPInfo_imageCuRequiresLAFormatChange(connection, chpid))
        changing.add(chpid);
    return pcuhcu_confirmTwoByteLinkAddresses(changing.getOcl(), dialog);
}

bool sctcdlgs_changeInUnit(const char* undoText, const std::function<bool()>& change)
{
    if (!uow_start(__FILE_NAME__, __LINE__))
        return false;
    if (!change()) {
        uow_backout();
        return false;
    }
    if ((getWControllerClasses() & CTRLCLASS_CTC) != 0 || getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS) == 0)
        uow_markForBuild();
    return uow_end(undoText) == 1;
}
