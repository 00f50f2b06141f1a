// Stand-in of the multiple connection target dialog; building the real one
// deletes it here.
#include <string>

#include "di/conintf.h"
#include "di/objbar.h"
#include "main/connect/selmult.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "standin_answers.h"

namespace {

int32_t g_multtargResult = 0;
uint8_t g_multtargCancelled = 0;

} // namespace

void standins_setMulttargAnswer(int32_t result, bool cancelled)
{
    g_multtargResult = result;
    g_multtargCancelled = cancelled ? 1 : 0;
}

int32_t SelectMultRegularTargetDialog::run(HWND /*owner*/, OCL sourceObjects, int32_t count, uint8_t* cancelled,
                                           int32_t kind)
{
    std::string line = "SelectMultRegularTargetDialog::run " + std::to_string(kind) + " " + std::to_string(count);
    for (int32_t i = 0; i < count; ++i) {
        char text[RINGSTRING_SIZE] = {};
        objectBarText(reinterpret_cast<const void*>(ocl_at(sourceObjects, i)), text, sizeof text, OBJBAR_QUALIFIED);
        line += std::string(" ") + text;
    }
    calllog_record(line);
    *cancelled = g_multtargCancelled;
    return g_multtargResult;
}

bool SelectMultRegularTargetDialog::isEligible(const ConnectionInterface& /*ci*/, HWND /*window*/)
{
    return true;
}

void SelectMultRegularTargetDialog::connectPhysicalOnly() {}
