// The report options' exchange with GENERATECD and the module functions
// that the dialog's driver calls.
#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/text.h>

#include <algorithm>
#include <memory>

#include "di/cabinet.h"
#include "di/dirpool.h"
#include "di/gen.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "di/switch.h"
#include "graf/generatecd.h"
#include "graf/reportoptions.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/records.h"
#include "reportoptstate.h"

namespace {

std::unique_ptr<ReportOptions> g_dialogOptions;
std::unique_ptr<ReportOptions> g_generationOptions;

// One list box emptied and filled with the objects; an item is selected when
// its name is one of the kind's names (all of them with the select-all
// switch). Item texts may carry a prefix; names never do.
void fillList(HWND dialog, ReportLimitKind kind, std::vector<std::string>& names,
              const std::vector<tagHEADER*>& objects, const char* (*prefix)(const tagHEADER*))
{
    ReportOptionsState& state = reportOptions_state();
    const int listBox = REPORT_LIMIT_KINDS[kind].listBox;
    SendDlgItemMessage(dialog, listBox, LB_RESETCONTENT, 0, 0);
    int32_t count = 0;
    for (tagHEADER* object : objects) {
        const std::string name = nameObjectBarTextPtr(object);
        const std::string text = (prefix != nullptr ? prefix(object) : "") + name;
        const LRESULT index =
            gen_addListboxItemWithData(dialog, listBox, text.c_str(), reinterpret_cast<LPARAM>(object));
        if (index < 0)
            continue;
        ++count;
        if (state.selectAll[kind])
            names.push_back(name);
        if (std::find(names.begin(), names.end(), name) != names.end())
            SendDlgItemMessage(dialog, listBox, LB_SETSEL, TRUE, index);
    }
    state.listCount[kind] = count;
}

template <typename T> std::vector<tagHEADER*> headers(OclTemplate<T>& list)
{
    std::vector<tagHEADER*> objects;
    for (int32_t i = 0; i < list.size(); ++i)
        objects.push_back(reinterpret_cast<tagHEADER*>(list.at(i)));
    return objects;
}

std::vector<tagHEADER*> limitProcessors()
{
    OclTemplate<tagMACHINE> machines(8);
    machine_allSet(machines.getOclRef());
    std::vector<tagHEADER*> processors;
    for (int32_t i = 0; i < machines.size(); ++i) {
        tagHPROC* hproc = machine_firstCurrentHProc(machines.at(i));
        if (hproc == nullptr)
            continue;
        LOCALASSERT(hproc->hdr.type == TYPE_HPROC);
        processors.push_back(&hproc->hdr);
    }
    return processors;
}

std::vector<tagHEADER*> limitDirectors()
{
    OclTemplate<tagDIR> directors(16);
    dir_allSet(directors.getOclRef());
    sort_dirsByNumber(directors.getOcl());
    return headers(directors);
}

std::vector<tagHEADER*> limitCrossbars()
{
    OclTemplate<tagSWITCH> crossbars(16);
    switch_allSet(crossbars.getOclRef());
    sort_switchesByLabel(crossbars.getOcl());
    return headers(crossbars);
}

std::vector<tagHEADER*> limitCabinets()
{
    OclTemplate<tagCABINET> cabinets(16);
    cabinet_allSet(cabinets.getOclRef());
    return headers(cabinets);
}

// Linkage controllers and the containers of CTC and coupling connections
// and of a director's own control unit are no one's choice.
std::vector<tagHEADER*> limitControllers()
{
    OclTemplate<tagCONTROLLER> controllers(32);
    controller_allSet(controllers.getOclRef());
    std::vector<tagHEADER*> chosen;
    for (int32_t i = 0; i < controllers.size(); ++i) {
        tagCONTROLLER* controller = controllers.at(i);
        if (controller_isLinkage(controller) || controller_isSCTCContainer(controller) ||
            controller_isCFContainer(controller) || controller_isInternalDirectorCU(controller))
            continue;
        chosen.push_back(&controller->hdr);
    }
    return chosen;
}

const char* cabinetPrefix(const tagHEADER* object)
{
    return reinterpret_cast<const tagCABINET*>(object)->lGeneralBox != 0 ? "GB: " : "CA: ";
}

void checkButton(HWND dialog, int id, bool on)
{
    CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool isChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void setEdit(HWND dialog, int id, const std::string& text)
{
    SetDlgItemText(dialog, id, text.c_str());
    SendDlgItemMessage(dialog, id, EM_LIMITTEXT, REPORT_TEXT_MAX, 0);
}

std::string editText(HWND dialog, int id)
{
    char buffer[REPORT_TEXT_MAX + 1];
    GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// The index of the first checked button, or the value unchanged.
template <size_t N> void readRadio(HWND dialog, const int (&ids)[N], int32_t& value)
{
    for (size_t i = 0; i < N; ++i)
        if (isChecked(dialog, ids[i])) {
            value = static_cast<int32_t>(i);
            return;
        }
}

constexpr int OUTPUT_BUTTONS[] = {RPT_IDC_XML, RPT_IDC_CSV, RPT_IDC_PRINTER};
constexpr int SCOPE_BUTTONS[] = {RPT_IDC_SCOPE_ALL, RPT_IDC_SCOPE_VISIBLE, RPT_IDC_SCOPE_SELECTED,
                                 RPT_IDC_SCOPE_LIMITED};

std::string formatted(const char* format, const char* a, const char* b = "", const char* c = "")
{
    char text[1024];
    wsprintf(text, format, a, b, c);
    return text;
}

} // namespace

void ReportOptions::fillLimitLists(HWND dialog)
{
    fillList(dialog, LIMIT_PROCESSORS, limitNames[LIMIT_PROCESSORS], limitProcessors(), nullptr);
    fillList(dialog, LIMIT_SWITCHES, limitNames[LIMIT_SWITCHES], limitDirectors(), nullptr);
    fillList(dialog, LIMIT_CABINETS, limitNames[LIMIT_CABINETS], limitCabinets(), cabinetPrefix);
    fillList(dialog, LIMIT_CROSSBARS, limitNames[LIMIT_CROSSBARS], limitCrossbars(), nullptr);
    fillList(dialog, LIMIT_CONTROLLERS, limitNames[LIMIT_CONTROLLERS], limitControllers(), nullptr);
}

void ReportOptions::applyToDialog(HWND dialog, int32_t problems)
{
    setEdit(dialog, RPT_IDC_TITLE, title);
    setEdit(dialog, RPT_IDC_NOTE1, note1);
    setEdit(dialog, RPT_IDC_NOTE2, note2);
    for (size_t i = 0; i < std::size(SCOPE_BUTTONS); ++i)
        checkButton(dialog, SCOPE_BUTTONS[i], static_cast<int32_t>(i) == scope);
    for (const ReportSwitchInfo& report : REPORT_SWITCHES)
        checkButton(dialog, report.checkBox, this->*report.flag);
    for (const ReportSwitchInfo& diagram : REPORT_DIAGRAMS)
        checkButton(dialog, diagram.checkBox, this->*diagram.flag);
    for (size_t i = 0; i < std::size(OUTPUT_BUTTONS); ++i)
        checkButton(dialog, OUTPUT_BUTTONS[i], static_cast<int32_t>(i) == output);
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind) {
        checkButton(dialog, REPORT_LIMIT_KINDS[kind].notLimitedButton, notLimited[kind]);
        checkButton(dialog, REPORT_LIMIT_KINDS[kind].limitedButton, !notLimited[kind]);
    }
    if (output == REPORT_OUTPUT_PRINTER) {
        gen_cmenable(dialog, RPT_IDC_TITLE_PAGE);
        gen_cmenable(dialog, RPT_IDC_INDEX);
        if (isChecked(dialog, RPT_IDC_INDEX))
            gen_cmenable(dialog, RPT_IDC_INDEX_OPTIONS);
        else
            gen_cmdisable(dialog, RPT_IDC_INDEX_OPTIONS);
    } else {
        gen_cmdisable(dialog, RPT_IDC_TITLE_PAGE);
        gen_cmdisable(dialog, RPT_IDC_INDEX);
        gen_cmdisable(dialog, RPT_IDC_INDEX_OPTIONS);
    }
    rpt_enableLimitControls(dialog, scope != REPORT_SCOPE_LIMITED);
    rpt_enableDiagramReports(dialog, !reportOptions_diagramsApply(output, scope));
    rpt_disableEmptyLimitLists(dialog);
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind)
        if (notLimited[kind])
            gen_cmdisable(dialog, REPORT_LIMIT_KINDS[kind].listBox);
    ReportOptionsState& state = reportOptions_state();
    if (problems == 1)
        reportOptions_warning(formatted("The selection of the %s limitation list was not initialized due to a syntax "
                                        "problem of the report option file. Please check the selection of the "
                                        "limitation listbox.",
                                        state.problemWords.c_str())
                                  .c_str());
    else if (problems > 1)
        reportOptions_warning("The selection of some limitation lists were not initialized due to syntax problems of "
                              "the report option file. Please check the selections of the limitation listboxes.");
    state.problemWords.clear();
    std::fill(std::begin(state.selectAll), std::end(state.selectAll), false);
}

std::string ReportOptions::readFromDialog(HWND dialog)
{
    title = editText(dialog, RPT_IDC_TITLE);
    note1 = editText(dialog, RPT_IDC_NOTE1);
    note2 = editText(dialog, RPT_IDC_NOTE2);
    readRadio(dialog, OUTPUT_BUTTONS, output);
    readRadio(dialog, SCOPE_BUTTONS, scope);
    for (const ReportSwitchInfo& report : REPORT_SWITCHES)
        this->*report.flag = isChecked(dialog, report.checkBox);
    const bool diagrams = reportOptions_diagramsApply(output, scope);
    for (const ReportSwitchInfo& diagram : REPORT_DIAGRAMS)
        this->*diagram.flag = diagrams && isChecked(dialog, diagram.checkBox);
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind)
        notLimited[kind] = isChecked(dialog, REPORT_LIMIT_KINDS[kind].notLimitedButton);
    // Read last kind first, so that the text names the first kind lacking a
    // selection in kind order.
    std::string empty;
    for (int32_t kind = LIMIT_KIND_COUNT - 1; kind >= 0; --kind)
        if (readListSelection(dialog, REPORT_LIMIT_KINDS[kind].listBox, limitObjects[kind], limitNames[kind],
                              notLimited[kind]))
            empty = REPORT_LIMIT_KINDS[kind].emptyText;
    return empty;
}

bool ReportOptions::readListSelection(HWND dialog, int listBox, std::vector<tagHEADER*>& objects,
                                      std::vector<std::string>& names, bool notLimited)
{
    objects.clear();
    names.clear();
    const LRESULT count = SendDlgItemMessage(dialog, listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        if (SendDlgItemMessage(dialog, listBox, LB_GETSEL, static_cast<WPARAM>(i), 0) <= 0)
            continue;
        auto* object = reinterpret_cast<tagHEADER*>(
            SendDlgItemMessage(dialog, listBox, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
        if (!notLimited)
            objects.push_back(object);
        names.push_back(nameObjectBarTextPtr(object));
    }
    return names.empty() && !notLimited;
}

ReportOptions* reportOptions_dialogOptions()
{
    return g_dialogOptions.get();
}

ReportOptions* reportOptions_generationOptions()
{
    return g_generationOptions.get();
}

namespace {

// Every opening and every loaded file: the lists, the user fields, then the
// controls, warning of the read's syntax problems last.
void showOptions(ReportOptions& options, HWND dialog, LPCSTR section, LPCSTR file, int32_t problems)
{
    options.fillLimitLists(dialog);
    options.readUserFields(section, file);
    options.applyToDialog(dialog, problems);
}

void storeOptions(ReportOptions* options, HWND dialog, LPCSTR section, LPCSTR file)
{
    LOCALASSERT(options != nullptr);
    options->readFromDialog(dialog);
    options->writeToFile(section, file);
}

} // namespace

void reportOptions_openDialog(HWND dialog, LPCSTR section, LPCSTR file)
{
    int32_t problems = 0;
    if (!g_dialogOptions) {
        g_dialogOptions = std::make_unique<ReportOptions>();
        g_generationOptions = std::make_unique<ReportOptions>();
        problems = g_dialogOptions->readFromFile(section, file);
    }
    showOptions(*g_dialogOptions, dialog, section, file, problems);
}

void reportOptions_saveDialog(HWND dialog, LPCSTR section, LPCSTR file)
{
    storeOptions(g_dialogOptions.get(), dialog, section, file);
}

void reportOptions_loadFile(HWND dialog, LPCSTR section, LPCSTR file)
{
    LOCALASSERT(g_generationOptions != nullptr);
    showOptions(*g_generationOptions, dialog, section, file, g_generationOptions->readFromFile(section, file));
}

void reportOptions_saveFile(HWND dialog, LPCSTR section, LPCSTR file)
{
    storeOptions(g_generationOptions.get(), dialog, section, file);
}

bool reportOptions_checkLimitations(HWND dialog)
{
    LOCALASSERT(g_generationOptions != nullptr);
    const std::string empty = g_generationOptions->readFromDialog(dialog);
    if (empty.empty() || g_generationOptions->scope != REPORT_SCOPE_LIMITED)
        return true;
    const char* caption = "";
    for (const ReportLimitKindInfo& info : REPORT_LIMIT_KINDS)
        if (empty == info.emptyText)
            caption = info.caption;
    reportOptions_warning(formatted("The report settings specify to limit the report for %s, but no object of "
                                    "limitations list '%s' was selected.\r\nPlease select one or more objects of list "
                                    "'%s', or specify 'Not Limited'.",
                                    empty.c_str(), caption, caption)
                              .c_str());
    return false;
}

void reportOptions_warning(LPCSTR text)
{
    gen_messageWarning(text);
}

void reportOptions_resetForTest()
{
    g_dialogOptions.reset();
    g_generationOptions.reset();
    reportOptions_state() = ReportOptionsState{};
}

void reportOptions_createForTest()
{
    g_dialogOptions = std::make_unique<ReportOptions>();
    g_generationOptions = std::make_unique<ReportOptions>();
}
