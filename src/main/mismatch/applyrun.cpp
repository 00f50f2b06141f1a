// The apply behind the resolution list's OK: the master configuration
// opened, every chosen local variant applied in one unit of work, the
// remote-copy links that lost their way removed, the master saved by its
// close, and the summary of what was resolved, which the user accepts or
// discards.
#include <cstdio>
#include <string>
#include <vector>

#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/gen.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/mcfconnect.h"
#include "main/compare/kwbcomp.h"
#include "main/compare/list.h"
#include "main/compare/mismatchtext.h"
#include "main/compare/twilcheck.h"
#include "main/mainlib.h"
#include "main/mismatch/apply.h"
#include "main/mismatch/resolution.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/obugb.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/util.h"

namespace {

constexpr char kTablesInTestMode[] =
    "Mismatch resolution with *.txt files in test mode (from KWB Compare dialog)\nMismatches not applied, no files "
    "changed";
constexpr char kCantLoad[] = "can't load configuration %s";
constexpr char kUnitRefused[] = "error (uow_end) applying mismatches to %s";
constexpr char kApplyUnit[] = "MCF apply mismatches";
constexpr char kCloudErrors[] =
    "Error conditions were found when preprocessing the connection graph.\nDetails are recorded if trace is "
    "enabled.\nMismatch resolution will be unreliable.\nPlease check resolution summary carefully and consider "
    "choosing 'Discard Resolution'.\n";
constexpr int32_t kSummaryHelp = 6022;
constexpr uint32_t kSummaryRoom = 65536;

// Ties the window's Accept and Discard to the outcomes that mcf_applyMismatches compares with and
// returns.
const CompareTextWindow kSummaryKind{MCF_SUMMARY_DIALOG, MCF_SUMMARY_IDC_SAVE_AS, kSummaryHelp, MCF_OUTCOME_ACCEPTED,
                                     MCF_OUTCOME_DISCARDED};

// The format must contain exactly one %s, which takes the name.
void errorBox(const char* format, const char* name)
{
    char text[WSPRINTF_MAX];
    wsprintf(text, format, name);
    gen_messageError(text);
}

// The comparison ignores case, so ".TXT" counts as well; the extension is expected with its dot.
bool isTableFolder(const char* master)
{
    const std::string extension = extractPathParts(master, EPP_EXT);
    return lstrcmpi(extension.c_str(), ".txt") == 0;
}

// The mismatches of one status, each on its line, with their reasons when
// asked for; "(none)" when there are none.
void section(std::string& text, KComp_List* list, const char* title, bool (*counts)(uint8_t), bool reasons)
{
    // The list is walked afresh for each section, so mismatches keep their list order within it. A
    // reason is added only when it was asked for and the mismatch carries a message.
    text += title;
    bool any = false;
    for (KComp_List::Node* n = list->first(); n != nullptr; n = n->next) {
        const auto* m = static_cast<const s_mismatch*>(n->element);
        if (!counts(m->resolution))
            continue;
        any = true;
        text += KComp_MismatchSummaryLine(m) + "\n";
        if (reasons && m->message != nullptr)
            text += std::string("               reason: ") + m->message + "\n";
    }
    if (!any)
        text += "(none)\n";
}

} // namespace

// The first three sections always appear, the other four only with showAll. The last one catches
// values outside the range from MISMATCH_RESOLUTION_NOT_IMPLEMENTED to
// MISMATCH_RESOLUTION_MCF_SELECTED, so an unexpected value still shows up.
std::string mcf_summaryText(KComp_List* list, bool showAll)
{
    std::string text;
    section(
        text, list, "Resolution of the following mismatches was successful:\n",
        [](uint8_t r) { return r == MISMATCH_RESOLUTION_SUCCEEDED; }, true);
    text += "\n";
    section(
        text, list, "Resolution of the following mismatches failed:\n",
        [](uint8_t r) { return r == MISMATCH_RESOLUTION_FAILED; }, true);
    text += "\n";
    section(
        text, list, "The following mismatches are not resolvable by MCF physical mismatch resolution:\n",
        [](uint8_t r) { return r == MISMATCH_RESOLUTION_NOT_ATTEMPTED; }, false);
    if (!showAll)
        return text;
    text += "\n";
    section(
        text, list, "Resolution of the following mismatches was implicit:\n",
        [](uint8_t r) { return r == MISMATCH_RESOLUTION_IMPLICIT; }, false);
    text += "\n";
    section(
        text, list, "Resolution of the following mismatches is not yet implemented:\n",
        [](uint8_t r) { return r == MISMATCH_RESOLUTION_NOT_IMPLEMENTED; }, false);
    text += "\n";
    section(
        text, list, "The MCF variant was selected for the following mismatches (therefore not attempted):\n",
        [](uint8_t r) { return r == MISMATCH_RESOLUTION_MCF_SELECTED; }, false);
    text += "\n";
    section(
        text, list, "Resolution of the following mismatches is in an unknown status:\n",
        [](uint8_t r) { return r < MISMATCH_RESOLUTION_NOT_IMPLEMENTED || r > MISMATCH_RESOLUTION_MCF_SELECTED; },
        false);
    return text;
}

// Each line feed gets a carriage return before it, as Windows edit controls expect: "a\nb" becomes
// five bytes, a, CR, LF, b and the closing zero. The caller owns the buffer and releases it with
// obuGbDelete.
OBUGB* mcf_windowText(const std::string& text)
{
    OBUGB* buffer = obuGbNew(kSummaryRoom);
    for (char c : text) {
        if (c == '\n')
            obuGbSave(buffer, '\r');
        obuGbSave(buffer, static_cast<uint8_t>(c));
    }
    obuGbSave(buffer, 0);
    return buffer;
}

// Appends to the vector and returns its whole size, not the number added: with 3 entries present
// and 2 records found the result is 5.
int32_t mcf_collectPoolObjects(OBJTYPEID type, std::vector<void*>& objects)
{
    for (tagHEADER* record : op_recordsOf(type))
        objects.push_back(record);
    return static_cast<int32_t>(objects.size());
}

// Expects the master to be loaded and a unit of work to be open, as mcf_applyMismatches arranges.
// The resolution flag and the import set-up enclose the whole pass and are undone in reverse
// order, so an early return added between them would leave the flag set.
void mcf_applyPass(KComp_List* list)
{
    setInMcfMismatchResolution(1);
    ImportInit();
    const auto importTime = objs_getImportTime();
    objs_setImportTime(0);
    // The key index has to be filled before the list is applied; mcf_applyList builds it again
    // before its first connection.
    ieHashTbl_populateAll();
    // A problem with the connection graph only brings up a warning. The pass still runs to its
    // end, and the user can discard the result afterwards.
    if (mcf_applyList(list) != 0)
        gen_messageWarning(kCloudErrors);
    objs_setImportTime(importTime - 1);
    ImportTerm();
    setInMcfMismatchResolution(0);
}

// Loads the master, applies the list in one unit, closes the master and then asks the user. The
// outcome tells the caller how far this got, since the master has already been closed when the
// answer comes.
int32_t mcf_applyMismatches(HWND owner, const char* localFile, const char* masterFile, KComp_List* list)
{
    (void)localFile;
    // Leaves before anything is opened. A .txt master alone is not enough: the compare dialog must
    // be active too.
    if (getInKwbCompare() && isTableFolder(masterFile)) {
        gen_messageWarning(kTablesInTestMode);
        return MCF_OUTCOME_TEST_TABLES;
    }
    HWND mainWindow = main_getMainHwnd();
    if (kwbcomp_cfgLoad(mainWindow, masterFile, nullptr) == 0) {
        errorBox(kCantLoad, masterFile);
        return MCF_OUTCOME_OPEN_FAILED;
    }
    uow_start(__FILE_NAME__, __LINE__);
    mcf_applyPass(list);
    // Runs before the unit ends, so the removed links belong to the same unit as the applied
    // mismatches.
    KComp_RemoveInvalidTwilLinks();
    if (!uow_end(kApplyUnit)) {
        errorBox(kUnitRefused, masterFile);
        // Nothing stays open under the master's name: the list puts the
        // master's copy back.
        kwbcomp_cfgClose(mainWindow, masterFile);
        return MCF_OUTCOME_UNIT_REFUSED;
    }
    kwbcomp_cfgClose(mainWindow, masterFile);
    // The text comes from the resolutions noted in the list, so it can be built after the master
    // is closed.
    OBUGB* summary =
        mcf_windowText(mcf_summaryText(list, GetProfileBoolean(PROFILE_TRACE_SECTION, "McfResSummaryShowAll") != 0));
    const INT_PTR answer = kwbcomp_showTextWindow(owner, summary, kSummaryKind);
    // The buffer is released only after the window has returned its answer.
    obuGbDelete(summary);
    // Anything but an explicit acceptance counts as discarded, including a window that ends with
    // an unexpected value.
    return answer == MCF_OUTCOME_ACCEPTED ? MCF_OUTCOME_ACCEPTED : MCF_OUTCOME_DISCARDED;
}

void mcf_registerSummaryTemplate(HINSTANCE module)
{
    // Accept and Discard use IDOK and IDCANCEL, so Escape discards. The id of the save button must
    // match the one in kSummaryKind.
    plat_registerDialog(module,
                        kwbcomp_textWindowTemplate(
                            MCF_SUMMARY_DIALOG, "Physical Mismatch Resolution, Summary",
                            {
                                DlgDefPushButton("Accept Resolution", IDOK, 74, 248, 80, 14, WS_TABSTOP),
                                DlgPushButton("Discard Resolution", IDCANCEL, 160, 248, 80, 14, WS_TABSTOP),
                                DlgPushButton("Save &As...", MCF_SUMMARY_IDC_SAVE_AS, 246, 248, 56, 14, WS_TABSTOP),
                                DlgPushButton("&Help", IDC_DIALOG_HELP, 308, 248, 50, 14, WS_TABSTOP),
                            }));
}
