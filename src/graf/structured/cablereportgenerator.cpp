// The used and unused cable reports and the used cables' limiter.
#include "graf/cablereportgenerator.h"

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/pcuquery.h"
#include "di/sort.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/rptlab.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"

namespace {

// Builds two report trees the same way: collect a set, sort it, add elements under a root and hand
// that root to result at the end. The used cable report starts from cable ends; CableReportLimiter
// drops the ends outside the limits, and the rest become cable elements with their from and to
// objects. The unused cable report starts from cable records and does not ask the limiter.
constexpr char ROOT_ELEMENT[] = "cable-report";
constexpr char SCHEMA[] = "./cable.xsd";
// Five bits, 1 + 2 + 4 + 8 + 16. An end passes a limited report when matched and unrestricted
// kinds together give exactly this value.
constexpr int32_t CABLE_ALL_KINDS = 31;
// The unused cables of every kind.
constexpr uint32_t UNUSED_CABLES = 0xF4;

bool isCableEndType(int32_t type)
{
    return type == TYPE_HOSINT || type == TYPE_PORT || type == TYPE_DIRPORT || type == TYPE_CUINT ||
           type == TYPE_CONNECTOR;
}

// The connection text has a call of its own that takes no part number; the other parts go through
// cable_listText.
std::string cableText(const tagCABLE* cable, uint32_t part)
{
    char text[RINGSTRING_SIZE] = "";
    if (part == CABLE_TEXT_CONNECTION)
        cable_connection(cable, text, sizeof text);
    else
        cable_listText(cable, text, sizeof text, part);
    return text;
}

} // namespace

CableReportLimiter::CableReportLimiter(ReportOptions* options) : ReportLimiter(options, CABLE_LIMITER_KINDS) {}

// A limited report needs a match for each restricted kind. With unrestrictedKinds 0x1B the end
// must match bit 0x04, as 0x1B | 0x04 is 31.
bool CableReportLimiter::accepts(const void* cableEnd)
{
    if (options->scope != REPORT_SCOPE_LIMITED)
        return true;
    // The limiter is reused for one end after another, so bits left from the last end would let
    // this one pass.
    matchedKinds_ = 0;
    // Connectors count for the cable's own two ends, the last two calls, but not for the logical
    // neighbours marked here.
    markObject(cmInt_logSuperOrPatchport(cableEnd), false);
    markObject(cmInt_logSubOrPatchport(cableEnd), false);
    markObject(cable_cameFrom(cableEnd), true);
    markObject(cableEnd, true);
    return (matchedKinds_ | unrestrictedKinds) == CABLE_ALL_KINDS;
}

void CableReportLimiter::markObject(const void* object, bool includeConnectors)
{
    if (object == nullptr)
        return;
    switch (static_cast<const tagHEADER*>(object)->type) {
    case TYPE_CONNECTOR:
        if (includeConnectors)
            matchedKinds_ |= limitationMatch(object);
        break;
    case TYPE_CUINT: {
        const tagCONTROLLER* controller = cuInt_getController(static_cast<const tagCUINT*>(object));
        if (controller != nullptr && controller_isLinkage(controller)) {
            // A linkage controller is replaced by its second path. That path matches directly, and
            // an entry left null is dropped by the check at the top.
            tagPATH* paths[2] = {nullptr, nullptr};
            controller_getLinkagePaths(controller, paths);
            markObject(paths[1], includeConnectors);
        } else {
            matchedKinds_ |= limitationMatch(object);
        }
        break;
    }
    case TYPE_DEVINT:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_LINK:
    case TYPE_PATH:
    case TYPE_PORT:
        matchedKinds_ |= limitationMatch(object);
        break;
    default:
        break;
    }
}

void CableReportGenerator::generate()
{
    ReportNode* root = createReportRoot("used-cable", ROOT_ELEMENT, SCHEMA);
    addReportHeader(root);
    OclTemplate<tagCMINT> ends(64);
    rpt_lab_collectCableEnds(ends.getOclRef(), scope, 0);
    sort_cmIntSet(ends.getOcl());
    for (int32_t i = 0; i < ends.size(); ++i) {
        const tagCMINT* end = ends.at(i);
        LOCALASSERT(isCableEndType(end->hdr.type));
        if (!limiter->accepts(end))
            continue;
        ++result->objectCount;
        ReportNode* cable = addCable(end, root);
        if (cable == nullptr)
            continue;
        const tagHEADER* from = cable_cameFrom(end);
        // A cable without an upper end still gets a from element, with empty text.
        cable->addChild("from", from != nullptr ? objectBarName(from) : std::string(), false);
        cable->addChild("to", objectBarName(end), false);
    }
    result->root = root;
}

void UnusedCableReportGenerator::generate()
{
    ReportNode* root = createReportRoot("unused-cable", ROOT_ELEMENT, SCHEMA);
    addReportHeader(root);
    OclTemplate<tagCABLE> cables(64);
    cable_getFilteredSet(UNUSED_CABLES, cables.getOclRef());
    sort_cableSetByLabel(cables.getOcl());
    for (int32_t i = 0; i < cables.size(); ++i) {
        const tagCABLE* cable = cables.at(i);
        LOCALASSERT(cable->hdr.type == TYPE_CABLE);
        ReportNode* node = root->addChild("cable", "", false);
        ++result->objectCount;
        node->addChild("id", cableText(cable, CABLE_TEXT_LABEL), false);
        node->addChild("type", cableText(cable, CABLE_TEXT_TYPE), false);
        node->addChild("length", cableText(cable, CABLE_TEXT_LENGTH), false);
        node->addChild("last-usage", cableText(cable, CABLE_TEXT_CONNECTION), false);
    }
    result->root = root;
}
