// Stand-in of the patchport target selection of the cabinet view; building
// the real one deletes it here.
#include "main/cabinet/pptargets.h"

#include <functional>
#include <string>
#include <utility>

#include "objs/calllog.h"
#include "standin_answers.h"

namespace {

// The hook is a local static, so it is constructed on first use and can be set even while other
// files' globals are being initialised.
std::function<int(const std::vector<ConnectionInterface>&, bool*, bool*)>& targetsHook()
{
    static std::function<int(const std::vector<ConnectionInterface>&, bool*, bool*)> hook;
    return hook;
}

} // namespace

void standins_setPptargetsAnswer(
    std::function<int(const std::vector<ConnectionInterface>& sources, bool* connectAll, bool* cancelled)> hook)
{
    targetsHook() = std::move(hook);
}

// Opens no window. The log line gives "all" or "one" and then each source as name/index, so
// sources A with index 0 and B with index 1 log as "one A/0 B/1" when connecting all is not
// allowed.
int SelectPatchportTargetsDialog::run(HWND /*owner*/, const std::vector<ConnectionInterface>& sourceSides,
                                      bool allowConnectAll, bool* connectAllOut, bool* cancelledOut)
{
    std::string line = std::string("SelectPatchportTargetsDialog::run ") + (allowConnectAll ? "all" : "one");
    for (const ConnectionInterface& side : sourceSides)
        line += " " + side.getShortName() + "/" + std::to_string(side.getIndex());
    calllog_record(line);
    *connectAllOut = false;
    *cancelledOut = false;
    // Both outputs are already false here, so a hook need only write the one it changes. Without a
    // hook the result is 0.
    return targetsHook() ? targetsHook()(sourceSides, connectAllOut, cancelledOut) : 0;
}

bool SelectPatchportTargetsDialog::isEligible(const ConnectionInterface& /*ci*/, HWND /*window*/)
{
    return true;
}

std::string SelectPatchportTargetsDialog::getInterfaceText(const ConnectionInterface& ci)
{
    return ci.getName();
}

// Empty because run shows no dialog in which a target could be chosen.
void SelectPatchportTargetsDialog::onChoose() {}

bool SelectPatchportTargetsDialog::initialPermanent()
{
    return true;
}

int SelectPatchportTargetsDialog::initialCableButton()
{
    return SELTARGETS_IDC_ANONYMOUS_TRUNK;
}
