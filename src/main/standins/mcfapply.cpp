// Stand-in of the apply behind the resolution list's OK; building the real
// one deletes it here.
#include <string>

#include "main/mismatch/resolution.h"
#include "objs/calllog.h"
#include "standin_answers.h"

namespace {
std::function<int32_t(HWND owner, const char* masterFile)> g_apply;
} // namespace

int32_t mcf_applyMismatches(HWND owner, const char* localFile, const char* masterFile, KComp_List* list)
{
    calllog_record(std::string("mcf_applyMismatches(") + localFile + ", " + masterFile + ", " +
                   (list != nullptr ? "list" : "no list") + ")");
    return g_apply ? g_apply(owner, masterFile) : MCF_OUTCOME_TEST_TABLES;
}

void standins_setMcfapplyAnswer(std::function<int32_t(HWND owner, const char* masterFile)> apply)
{
    g_apply = std::move(apply);
}
