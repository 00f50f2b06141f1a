// Stand-ins of the processor, partition and channel-subsystem copy wizards; building the real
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

int32_t runCopyChannelSubsystemWizard(HWND /*parent*/, tagHCP* /*css*/)
{
    calllog_record("runCopyChannelSubsystemWizard");
    return g_copied ? 1 : 0;
}

void standins_setCopywizAnswer(bool copied)
{
    g_copied = copied;
}
