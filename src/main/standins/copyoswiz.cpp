// Stand-ins of the copy wizards of an OS configuration, an EDT and an
// esoteric group that the OS configurations dialog opens; building the real
// ones deletes them here.
#include "main/opsys/copyoswiz.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

INT_PTR g_copyoswizResult = 0;

INT_PTR copyoswizRecorded(const std::string& line)
{
    calllog_record(line);
    return g_copyoswizResult;
}

} // namespace

void standins_setCopyoswizAnswer(INT_PTR result)
{
    g_copyoswizResult = result;
}

INT_PTR runCopyOSWizard(HWND /*parent*/, tagHOPSYS* source)
{
    return copyoswizRecorded(std::string("runCopyOSWizard ") + source->szId);
}

INT_PTR runCopyEDTWizard(HWND /*parent*/, tagHEDT* source)
{
    return copyoswizRecorded(std::string("runCopyEDTWizard ") + source->szId);
}

INT_PTR runCopyEDGWizard(HWND /*parent*/, tagHESOTERIC* source)
{
    return copyoswizRecorded(std::string("runCopyEDGWizard ") + source->szName);
}
