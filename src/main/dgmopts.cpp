#include "main/dgmopts.h"

#include <cstring>

#include <plat/controls.h>
#include <plat/dlg.h>

#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/undo.h"

namespace {

constexpr int32_t MSG_CHANGE_TITLE = 5872;
constexpr int32_t MSG_CHANGE_FOOTNOTES = 5873;
constexpr int32_t MSG_CHANGE_TITLE_AND_FOOTNOTES = 5874;

struct ChartText {
    int control;
    LPCSTR (*get)();
    LPCSTR (*set)(LPCSTR);
};
const ChartText kChartTexts[] = {
    {DGMOPTS_IDC_TITLE, &getChartTitle, &setChartTitle},
    {DGMOPTS_IDC_FOOT1, &getChartFoot1, &setChartFoot1},
    {DGMOPTS_IDC_FOOT2, &getChartFoot2, &setChartFoot2},
};

void titlesInitialise(HWND dialog)
{
    for (const ChartText& t : kChartTexts) {
        SendDlgItemMessage(dialog, t.control, EM_LIMITTEXT, DGMOPTS_TITLE_MAX, 0);
        SetDlgItemText(dialog, t.control, t.get());
    }
}

void titlesOk(HWND dialog)
{
    char texts[3][DGMOPTS_TITLE_MAX + 1];
    bool changed[3];
    for (int i = 0; i < 3; ++i) {
        GetDlgItemText(dialog, kChartTexts[i].control, texts[i], sizeof texts[i]);
        changed[i] = std::strcmp(texts[i], kChartTexts[i].get()) != 0;
    }
    const bool title = changed[0];
    const bool footnotes = changed[1] || changed[2];
    if (!title && !footnotes) {
        EndDialog(dialog, 0);
        return;
    }
    uow_start(__FILE_NAME__, __LINE__);
    for (int i = 0; i < 3; ++i) {
        // The stored texts are the getters' buffers: logged whole for Undo.
        undo_saveData(const_cast<char*>(kChartTexts[i].get()), OBJS_CHART_TEXT_MAX + 1);
        kChartTexts[i].set(texts[i]);
    }
    // The texts stand on the diagram and mark the file changed: Undo must
    // redraw them and take the change back too. A read-only configuration
    // never looks changed; its unit is refused at the end.
    if (!getTreatPWSAsReadOnly())
        uow_markForUpdate();
    const int32_t message = title && footnotes ? MSG_CHANGE_TITLE_AND_FOOTNOTES
                            : title            ? MSG_CHANGE_TITLE
                                               : MSG_CHANGE_FOOTNOTES;
    if (uow_end(RingString(message)))
        EndDialog(dialog, 1);
}

} // namespace

INT_PTR titlesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        titlesInitialise(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            titlesOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

int32_t dgmopts_titles(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    if (DialogBox(main_getModule(), DGMOPTS_TITLES_DIALOG, main_getMainHwnd(), titlesDlgProc) != 0)
        setPositionDirty(1);
    return 1;
}
