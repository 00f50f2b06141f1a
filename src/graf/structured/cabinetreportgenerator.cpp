// The cabinet report's tree, on the printed cabinet report's collector.
#include "graf/cabinetreportgenerator.h"

#include <algorithm>

#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/panel.h"
#include "di/sort.h"
#include "graf/reportnode.h"
#include "graf/rptpan.h"
#include "objs/oclcpp.h"
#include "reporttext.h"

namespace {

constexpr int32_t CABINET_NEAR_PROCESSOR = 0;
constexpr int32_t CABINET_CENTRAL = 1;
constexpr int32_t CABINET_NEAR_DEVICE = 2;

// Unknown codes read as near the processor, so the element always has a valid text.
const char* cabinet_positionText(int32_t code)
{
    switch (code) {
    case CABINET_CENTRAL:
        return "CENTRAL";
    case CABINET_NEAR_DEVICE:
        return "NEAR_DEVICE";
    case CABINET_NEAR_PROCESSOR:
    default:
        return "NEAR_PROCESSOR";
    }
}

// The lane a patchport is placed in on the diagram.
const char* cabinet_laneText(int32_t code)
{
    // Several codes share one text: 71, 91 and 111 all give NEAR_DEVICE, while 37 and 53 have
    // their own. Codes not listed fall to NEAR_PROCESSOR.
    switch (code) {
    case 37:
        return "ABOVE_SWITCH";
    case 53:
        return "BELOW_SWITCH";
    case 71:
    case 91:
    case 111:
        return "NEAR_DEVICE";
    default:
        return "NEAR_PROCESSOR";
    }
}

} // namespace

// Builds the tree in the order the elements are to appear and hands its root to the result at the
// end.
void CabinetReportGenerator::generate()
{
    ReportNode* root = createReportRoot("cabinet", "cabinet-report", "./cabinet.xsd");
    addReportHeader(root);
    OclTemplate<tagCABINET> cabinets(16);
    rpt_pan_collectCabinets(scope, cabinets.getOclRef());
    // Sorted before the loop takes its copy of the list, so elements come out by id.
    if (cabinets.size() > 1)
        sort_cabinetSetById(cabinets.getOcl());
    for (const tagCABINET* cabinet : cabinets.toVector()) {
        if (!limiter->accepts(cabinet))
            continue;
        // Counted after the limiter, so the number matches the cabinets and general boxes in the
        // tree.
        ++result->objectCount;
        // A general box shares the record type with cabinets but has its own element name, and its
        // comments take the place of model and serial number.
        const bool generalBox = cabinet->lGeneralBox != 0;
        ReportNode* element = root->addChild(generalBox ? "general-box" : "cabinet", "", false);
        element->addChild("id", recordText(cabinet->szId), false);
        element->addChild("description", recordText(cabinet->szDescription), true);
        if (generalBox) {
            element->addChild("long-description", recordText(cabinet->szComments), true);
        } else {
            element->addChild("model", recordText(cabinet->szModel), true);
            element->addChild("serial-number", recordText(cabinet->szSerial), true);
        }
        element->addChild("graphical-position", cabinet_positionText(cabinet->lGraphPos), false);
        for (int32_t p = 0; p < cabinet_getPanelCount(cabinet); ++p) {
            const tagPANEL* panel = cabinet_getPanel(cabinet, p);
            // A panel that is not installed is left out together with its patchports.
            if (!panel_isInstalled(panel))
                continue;
            ReportNode* node = element->addChild("panel", "", false);
            node->addChild("id", recordText(panel->szId), false);
            node->addChild("description", recordText(panel->szDescription), true);
            const int32_t rows = panel_getRowCount(panel);
            const int32_t columns = panel_getColumnCount(panel);
            node->addNumberChild("rows", rows, "%d");
            node->addNumberChild("columns", columns, "%d");
            node->addChild("port-sequence-by-row", "true", false);
            node->addChild("port-naming-format", recordText(panel->szFormat), false);
            // The order must agree with port-sequence-by-row above: two rows of three columns give
            // (0,0), (0,1), (0,2), then (1,0).
            for (int32_t r = 0; r < rows; ++r)
                for (int32_t c = 0; c < columns; ++c)
                    addPatchport(panel_getPatchport(panel, r, c), node);
        }
        addUserFields(cabinet->lpUserFields, element);
    }
    result->root = root;
}

void CabinetReportGenerator::addPatchport(const tagCONNECTOR* patchport, ReportNode* panelNode)
{
    ReportNode* node = panelNode->addChild("patchport", "", false);
    ReportNode* label = node->addChild("label", patchport_szLabel(patchport), false);
    // True when the label was not typed in.
    label->addAttribute("uses-default", (patchport->wFlags & PATCHPORT_LABEL_TYPED) == 0);
    node->addChild("installed", (patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0 ? "false" : "true", false);
    node->addChild("graphical-position", cabinet_laneText(patchport->lLogicalPos), false);

    const auto* self = reinterpret_cast<const tagHEADER*>(patchport);
    Chain chain;
    // The chain starts at the lower end and runs upwards, so one list holds both sides with the
    // patchport between them. Lower ends come before it, upper ends after it.
    collectConnectionChain(cmInt_logSubOrPatchport(patchport), chain);
    // Compares addresses, so it finds this very record and not one that looks alike.
    auto found = std::find(chain.begin(), chain.end(), self);
    // An end below that does not lead back up to the patchport, as only a
    // damaged file holds, leaves the lower side out.
    if (found == chain.end()) {
        chain.clear();
        collectConnectionChain(self, chain);
        // The chain now starts with the patchport itself, so position is 0 and just the upper side
        // is written. The iterator must be taken anew, as the vector was refilled.
        found = chain.begin();
    }
    const auto position = static_cast<size_t>(found - chain.begin());
    // The sides are named as the connect engine faces them, the same
    // reading as the printed boxes.
    const bool upperIsBack = rpt_pan_upperSideIsBack(patchport);
    // Each hop's cable is the one its lower end holds.
    if (position > 0) {
        ReportNode* side = node->addChild(upperIsBack ? "front" : "back", "", false);
        // Goes outwards from the patchport. For the chain A, B, P, C, D position is 2, and this
        // side lists B and then A, each with its own cable. Stopping at 1 keeps the unsigned k - 1
        // from wrapping.
        for (size_t k = position; k >= 1; --k) {
            side->addChild("cable", cableName(chain[k - 1]), false);
            side->addChild("fiber-interface", objectName(chain[k - 1]), false);
        }
    }
    if (position + 1 < chain.size()) {
        ReportNode* side = node->addChild(upperIsBack ? "back" : "front", "", false);
        for (size_t k = position + 1; k < chain.size(); ++k) {
            // On the upper side the cable belongs to the previous entry and the interface to this
            // one: in the same chain P's cable leads to C, then C's cable to D.
            side->addChild("cable", cableName(chain[k - 1]), false);
            side->addChild("fiber-interface", objectName(chain[k]), false);
        }
    }
}

// Appends to the chain without emptying it, so a second use needs a clear first. The start is
// added by hand because the walk begins at the object above it.
void CabinetReportGenerator::collectConnectionChain(const tagHEADER* start, Chain& chain)
{
    chain.push_back(start);
    rpt_pan_forEachAbove(cmInt_superObj(start), [&chain](const tagHEADER* object) { chain.push_back(object); });
}

// Names come from the printed report's own functions, which keeps both reports alike.
std::string CabinetReportGenerator::cableName(const void* cableEnd)
{
    return rpt_pan_cableName(cableEnd);
}

std::string CabinetReportGenerator::objectName(const void* object)
{
    return rpt_pan_objectName(object);
}
