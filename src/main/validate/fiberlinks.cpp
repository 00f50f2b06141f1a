#include <cstdio>
#include <string>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/objbar.h"
#include "main/validat.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/records_phys.h"
#include "objs/status.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

tagHEADER* member(const tagTAMBOLINK* link, int32_t index)
{
    return reinterpret_cast<tagHEADER*>(vla_get(link->vlaMembers, index));
}

// The finding, an empty line and every object of the link, one a line.
void report(const tagTAMBOLINK* link, const std::string& finding)
{
    std::string text = finding + "\n";
    char line[512];
    for (int32_t i = 0; i < vla_size(link->vlaMembers); ++i) {
        fullObjectBarText(member(link, i), line, sizeof line);
        text += "\n";
        text += line;
    }
    util_appMessageBox(text.c_str(), MB_OK);
}

std::string objectText(const tagHEADER* object)
{
    char line[512];
    fullObjectBarText(object, line, sizeof line);
    return line;
}

bool isConnectorOfKind(const tagHEADER* object, uint16_t kind)
{
    return object->type == TYPE_CONNECTOR && reinterpret_cast<const tagCONNECTOR*>(object)->wKind == kind;
}

// The link's objects from the bottom end up must be the chain above it.
bool pathPasses(const tagTAMBOLINK* link)
{
    const int32_t count = vla_size(link->vlaMembers);
    LOCALASSERT(count >= 1);
    tagHEADER* last = member(link, count - 1);
    LOCALASSERT(cmInt_isCableEnd(last));
    if (reinterpret_cast<const tagCMINT*>(last)->lpTamboLink != link) {
        report(link, "The fiber link has the wrong cable end " + objectText(last) + ".");
        return false;
    }
    tagHEADER* upper = cmInt_logSuper(last);
    if (upper == nullptr) {
        report(link, "The fiber link has no logical upper end.");
        return false;
    }
    tagHEADER* first = member(link, 0);
    const bool converterOnTop = first->type == TYPE_CONNECTOR && !physObj_isPatchport(first);
    if (first != upper && !converterOnTop) {
        report(link, "The fiber link has the wrong logical upper end " + objectText(first) + ".");
        return false;
    }
    tagHEADER* object = last;
    for (int32_t i = count - 2; i >= 0; --i) {
        object = cmInt_superObj(object);
        if (object != member(link, i)) {
            report(link, "The fiber link holds the wrong object " + objectText(member(link, i)) + " at position " +
                             std::to_string(i) + ".");
            return false;
        }
    }
    return true;
}

// What a link that passed the path check must be made of.
bool membersPass(const tagTAMBOLINK* link)
{
    const int32_t count = vla_size(link->vlaMembers);
    LOCALASSERT(count >= 2);
    const tagHEADER* first = member(link, 0);
    LOCALASSERT(isConnectorOfKind(first, CONNECTOR_PARALLEL_TO_SERIAL) || first->type == TYPE_CUINT ||
                first->type == TYPE_DIRLINK || first->type == TYPE_DIRPORT || first->type == TYPE_PATH);
    for (int32_t i = 1; i < count - 1; ++i) {
        const tagHEADER* middle = member(link, i);
        LOCALASSERT(isConnectorOfKind(middle, CONNECTOR_PATCHPORT));
        const auto* patchport = reinterpret_cast<const tagCONNECTOR*>(middle);
        if (patchport->lpUpper == nullptr || patchport->lpLower == nullptr) {
            report(link, "The fiber link has an incomplete connector " + objectText(middle) + ".");
            return false;
        }
    }
    const tagHEADER* last = member(link, count - 1);
    LOCALASSERT(isConnectorOfKind(last, CONNECTOR_SERIAL_TO_PARALLEL) || last->type == TYPE_CUINT ||
                last->type == TYPE_DIRPORT);
    LOCALASSERT(reinterpret_cast<const tagCMINT*>(last)->lpTamboLink == link);
    return true;
}

} // namespace

bool validat_fiberLinks()
{
    bool passed = true;
    uint32_t seen = 0;
    startProgressIndicator("Validating Fiber links", std::max(op_countObjs(TYPE_TAMBOLINK), 1), PROGRESS_PERCENT, 20);
    op_forEachLive(op_getPoolHdr(TYPE_TAMBOLINK), [&](tagHEADER* record) {
        updateProgressIndicator(++seen);
        const auto* link = reinterpret_cast<const tagTAMBOLINK*>(record);
        if (!pathPasses(link) || !membersPass(link))
            passed = false;
        return true;
    });
    endProgressIndicator();
    return passed;
}
