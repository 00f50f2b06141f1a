// Stand-in of the controller dialog that the Edit Switch dialog opens for a
// switch's internal controller; building the real one deletes it here.
#include "main/pcuhcu.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records_phys.h"
#include "standin_answers.h"

namespace {

int32_t g_editControllerResult = 0;

} // namespace

void standins_setPcuhcuAnswer(int32_t result)
{
    g_editControllerResult = result;
}

int32_t pcuhcu_editController(HWND /*owner*/, tagCONTROLLER* controller, tagCUINT* /*cuInt*/)
{
    calllog_record(std::string("pcuhcu_editController ") + (controller != nullptr ? controller->szName : "(none)"));
    return g_editControllerResult;
}
