// "kwbcompare --apply LOCAL MASTER OUT": the mismatch resolution without
// its dialogs. Both configurations are exported as the compare exports
// them, each in a process of its own (the store holds one configuration);
// MASTER is then opened standalone, every mismatch of the mismatch-list
// compare of LOCAL against it is applied with its local variant chosen, in
// one unit of work, and the result is saved to OUT. The list of mismatches
// with their resolutions follows on standard output in the debug-list form.
#include "apply.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../toolopen.h"
#include "../toolstore.h"

#include "di/export.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/ieimport.h"
#include "di/ieoptions.h"
#include "di/ietableid.h"
#include "main/compare/list.h"
#include "main/compare/mismatchtext.h"
#include "main/compare/report.h"
#include "main/mismatch/apply.h"

namespace {

// The export's messages, which no window shows here.
void tellExportMessage(LPCSTR entry)
{
    std::fprintf(stderr, "%s\n", entry);
}

// Exports the configuration into the folder as the compare's export does;
// the process's exit code: 0 when every table was written.
int exportForCompare(const char* cfg, const std::string& folder)
{
    toolstore_start();
    ieLoadCatalogue();
    if (!toolopen_configuration("kwbcompare", cfg) || !toolopen_descriptions("kwbcompare"))
        return 2;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made)
        return 2;
    ieSetKWBComparing(TRUE);
    OCL selection = ocl_new(IETABLE_COUNT);
    for (int32_t id = 0; id < IETABLE_COUNT; ++id)
        selection = ocl_add(selection, 1);
    ieErrMgr_setExportSink(tellExportMessage);
    const int result = runExport(folder.c_str(), 0, selection, 0) != 0 ? 0 : 1;
    ocl_del(selection);
    return result;
}

// The export in a child process, so that this one's store stays empty.
bool exportInChild(const char* cfg, const std::string& folder)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        _exit(exportForCompare(cfg, folder));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kwbcompare: %s cannot be exported\n", cfg);
        return false;
    }
    return true;
}

// The unit in progress ends as the program's end of a unit ends it; the
// tool keeps no undo.
void closeUnit()
{
    undo_freeMenu();
    if (!undo_inProgressIsEmpty()) {
        undo_moveInProgressToMenu();
        undo_freeMenu();
    }
}

// Every mismatch with its local variant chosen, in list order, with the
// import's machinery and its key index as the resolution runs them.
void applyAll(KComp_List* list)
{
    closeUnit();
    undo_startFunctionUOW(__FILE_NAME__, __LINE__);
    setInMcfMismatchResolution(1);
    ImportInit();
    ieHashTbl_populateAll();
    list->rewind();
    while (auto* m = static_cast<s_mismatch*>(list->next())) {
        m->resolution = MISMATCH_RESOLUTION_INITIAL;
        m->selection = MISMATCH_SEL_LOCAL;
    }
    list->rewind();
    mcf_applyList(list);
    ImportTerm();
    setInMcfMismatchResolution(0);
    closeUnit();
    undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
}

} // namespace

int kwbcompare_apply(const char* local, const char* master, const char* out, const std::vector<int32_t>& reports,
                     const std::string& work)
{
    const std::string oldFolder = work + "/master";
    const std::string newFolder = work + "/local";
    if (!exportInChild(local, newFolder) || !exportInChild(master, oldFolder))
        return 2;
    toolstore_start();
    KComp_Report* ctx = KComp_New(KCOMP_MODE_MISMATCHES);
    KComp_SetOldConfigName(ctx, master);
    KComp_SetNewConfigName(ctx, local);
    for (int32_t report : reports)
        KComp_SelectReport(ctx, report);
    for (int32_t option : {0, 1, 4})
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, oldFolder.c_str(), newFolder.c_str(), &result);
    auto* list = static_cast<KComp_List*>(result);
    int code = 0;
    if (list == nullptr || !toolopen_configuration("kwbcompare", master) || !toolopen_descriptions("kwbcompare")) {
        code = 2;
    } else {
        applyAll(list);
        uint32_t bytes = 0;
        if (!toolstore_save(out, &bytes)) {
            std::fprintf(stderr, "kwbcompare: %s could not be saved\n", out);
            code = 2;
        }
        // Lines end as in the program's output window.
        std::string text;
        for (char c : KComp_MismatchDebugList(list))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    KComp_Delete(ctx);
    return code;
}
