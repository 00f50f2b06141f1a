#include <cstdio>
#include <string>

#include <plat/msgbox.h>

#include "di/cmint.h"
#include "di/objbar.h"
#include "main/validat.h"
#include "objs/fatal.h"
#include "objs/op.h"
#include "objs/records_dir.h"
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

// A converter connected on both sides.
bool bothSides(const tagHEADER* object)
{
    const auto* connector = reinterpret_cast<const tagCONNECTOR*>(object);
    return connector->lpUpper != nullptr && connector->lpLower != nullptr;
}

const tagCMINT* cableEnd(const tagHEADER* object)
{
    return reinterpret_cast<const tagCMINT*>(object);
}

// What a finer rule of a link's ends found, or "" when it holds. What a
// valid file can hold (a converter not yet connected on its far side, an
// end that owns the link of its own connection above) is told; what only a
// damaged store holds is an internal failure. A director port need hold no
// cable: a connection is made before a cable is assigned to it, if ever.
std::string topFinding(const tagHEADER* first)
{
    switch (first->type) {
    case TYPE_CONNECTOR:
        LOCALASSERT(isConnectorOfKind(first, CONNECTOR_PARALLEL_TO_SERIAL));
        return bothSides(first) ? "" : "begins at a converter not connected on both sides";
    case TYPE_CUINT:
        if (cmInt_logSuper(first) == nullptr)
            return "begins at a CU interface without a cable source";
        return cableEnd(first)->lpTamboLink == nullptr ? "" : "begins at a CU interface with a link of its own";
    case TYPE_DIRLINK:
        LOCALASSERT(vla_size(reinterpret_cast<const tagDIRLINK*>(first)->vlaSubs) > 0);
        return "";
    case TYPE_DIRPORT:
        return cableEnd(first)->lpTamboLink == nullptr ? "" : "begins at a director port with a link of its own";
    case TYPE_PATH:
        LOCALASSERT(reinterpret_cast<const tagPATH*>(first)->lConnCount > 0);
        return "";
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

std::string bottomFinding(const tagHEADER* last)
{
    switch (last->type) {
    case TYPE_CONNECTOR:
        LOCALASSERT(isConnectorOfKind(last, CONNECTOR_SERIAL_TO_PARALLEL));
        return bothSides(last) ? "" : "ends at a converter not connected on both sides";
    case TYPE_CUINT:
        return cmInt_isSerial(last) ? "" : "ends at a CU interface that is not serial";
    case TYPE_DIRPORT:
        return "";
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// What a link that passed the path check must be made of.
bool membersPass(const tagTAMBOLINK* link)
{
    const int32_t count = vla_size(link->vlaMembers);
    LOCALASSERT(count >= 2);
    const tagHEADER* first = member(link, 0);
    if (std::string finding = topFinding(first); !finding.empty()) {
        report(link, "The fiber link " + finding + " " + objectText(first) + ".");
        return false;
    }
    for (int32_t i = 1; i < count - 1; ++i) {
        const tagHEADER* middle = member(link, i);
        LOCALASSERT(isConnectorOfKind(middle, CONNECTOR_PATCHPORT));
        if (!bothSides(middle)) {
            report(link, "The fiber link has an incomplete connector " + objectText(middle) + ".");
            return false;
        }
    }
    const tagHEADER* last = member(link, count - 1);
    if (std::string finding = bottomFinding(last); !finding.empty()) {
        report(link, "The fiber link " + finding + " " + objectText(last) + ".");
        return false;
    }
    LOCALASSERT(cableEnd(last)->lpTamboLink == link);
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
