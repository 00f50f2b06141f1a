// The physical mismatch resolution between a local configuration and its
// master configuration file: the outcome the resolution list leaves for
// the driver, and the apply behind the list's OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "objs/obugb.h"
#include "objs/ocl.h"
#include "objs/records.h"

class KComp_List;
class KComp_Report;

constexpr char MCF_SUMMARY_DIALOG[] = "MCF_RESOLUTION_SUMMARY_DIALOG";
constexpr int MCF_SUMMARY_IDC_SAVE_AS = 4070;

// What the list ended with: 1 Cancel, 2 Disable MCF, 3 test mode with table
// files (nothing applied), 4 the master could not be opened for the apply,
// 5 the apply's unit of work was refused, 6 the resolution accepted, 8 the
// master's save copy or its restore failed.
enum : int32_t {
    MCF_OUTCOME_CANCEL = 1,
    MCF_OUTCOME_DISABLE = 2,
    MCF_OUTCOME_TEST_TABLES = 3,
    MCF_OUTCOME_OPEN_FAILED = 4,
    MCF_OUTCOME_UNIT_REFUSED = 5,
    MCF_OUTCOME_ACCEPTED = 6,
    MCF_OUTCOME_DISCARDED = 7,
    MCF_OUTCOME_COPY_FAILED = 8
};

void mcf_setResolutionOutcome(int32_t outcome);
int32_t mcf_getResolutionOutcome();

// Applies the chosen local variants of the list to the master file (opened,
// changed in one unit of work and saved) and shows the summary: 3, 4, 5, or
// the summary's answer, 6 (accept) or 7 (discard).
int32_t mcf_applyMismatches(HWND owner, const char* localFile, const char* masterFile, KComp_List* list);

// The local file (as the open moved it) compared with the master file in
// the context's mismatch-list mode; the list into `list`, the master's data
// set name into `masterUpko`. 0, or -1 after the box that says why.
int32_t mcf_compareWithMaster(KComp_Report* context, KComp_List** list, const char* localFile, const char* masterFile,
                              std::string& masterUpko);
// The resolution list over the records; its outcome.
int32_t mcf_runMismatchListDialog(HWND owner, OCL mismatches, const char* masterFile, const char* localFile,
                                  KComp_List* list);
// Every chosen local variant applied as the resolution applies them (the
// import's machinery started, its key index filled, mismatch resolution
// marked running), in the caller's unit of work.
void mcf_applyPass(KComp_List* list);
// The summary of the statuses the apply left; with showAll also the
// implicit, not implemented, master-selected and unknown ones.
std::string mcf_summaryText(KComp_List* list, bool showAll);
// A text for the multi-line edit: every line feed made CR LF, terminated.
OBUGB* mcf_windowText(const std::string& text);
// The live records of the type's pool in walk order, appended; how many the
// vector holds then.
int32_t mcf_collectPoolObjects(OBJTYPEID type, std::vector<void*>& objects);
void mcf_registerSummaryTemplate(HINSTANCE module);
