// Stand-ins of the processor and partition copy wizards; building the real
// ones deletes them here.
#include "main/copywiz.h"

#include "standin_answers.h"

#include "objs/calllog.h"

namespace {
bool g_copied = false;
} // namespace

bool runCopyProcessorWizard(HWND /*parent*/, tagHPROC* /*processor*/)
{
    calllog_record("runCopyProcessorWizard");
    return g_copied;
}

bool runCopyPartitionWizard(HWND /*parent*/, tagHPART* /*partition*/)
{
    calllog_record("runCopyPartitionWizard");
    return g_copied;
}

void standins_setCopywizAnswer(bool copied)
{
    g_copied = copied;
}
