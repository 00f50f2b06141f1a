#include "di/sctc.h"

#include <cstdio>

#include "objs/calllog.h"
#include "physrec.h"

namespace {

bool g_deleteAnswer = true;

} // namespace

bool SCTC_deleteConnectionsOf(HWND, tagPATH* path)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    char line[48];
    std::snprintf(line, sizeof line, "SCTC_deleteConnectionsOf(%X)", static_cast<unsigned>(path->lNumber));
    calllog_record(line);
    return g_deleteAnswer;
}

void SCTC_setStandInDeleteAnswer(bool answer)
{
    g_deleteAnswer = answer;
}
