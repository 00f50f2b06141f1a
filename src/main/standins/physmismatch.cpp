// Stand-in of the compare's resolution of physical mismatches; building the
// real one deletes it here.
#include "main/physmismatch.h"

#include <string>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {
int32_t g_answer = 0;
} // namespace

int32_t PhysMismatchResolution(LPCSTR oldLocal, LPCSTR downloaded, LPCSTR localName, LPCSTR upkoName)
{
    calllog_record(std::string("PhysMismatchResolution(") + oldLocal + ", " + downloaded + ", " + localName + ", " +
                   upkoName + ")");
    return g_answer;
}

void standins_setPhysmismatchAnswer(int32_t answer)
{
    g_answer = answer;
}
