// Stand-ins of the kind-specific list dialogs; building the real ones
// deletes them here.
#include "main/kinddlgs.h"

#include <string>

#include "main/recordtype.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/ocl.h"
#include "standin_answers.h"

namespace {

bool g_ended = false;

} // namespace

void standins_setKinddlgsAnswer(bool ended)
{
    g_ended = ended;
}

bool EditTWILConnectionsDialog::setUp(HWND /*parent*/)
{
    calllog_record("EditTWILConnectionsDialog::setUp");
    return g_ended;
}
