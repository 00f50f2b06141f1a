#include <cstring>
#include <string>
#include <vector>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/dirpool.h"
#include "di/find.h"
#include "di/oldpanel.h"
#include "di/panel.h"
#include "di/pcuquery.h"
#include "di/physobj.h"
#include "di/relsets.h"
#include "di/sctc.h"
#include "hi/hcu.h"
#include "hi/hdev.h"
#include "hi/hsctc.h"
#include "main/mainlib.h"
#include "main/mupgrad.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs/records_phys.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

// The built-in panel models whose formats the defaults take: they name
// the cabinet with the formatter's own proxy.
constexpr int32_t MODEL_CORVELL = 0;
constexpr int32_t MODEL_DATA_SWITCH = 2;
constexpr uint16_t PATCHPORT_LABEL_TYPED = 0x10;
constexpr int32_t PANEL_MAX_ROWS_OR_COLUMNS = 99;
constexpr const char* kLabelsChanged =
    "The patchport labels on cabinet %s have changed slightly due to changes in the interpretation of patchport "
    "naming format strings.  Please examine this cabinet and (if necessary) update the naming format for each panel.";

template <typename T> std::vector<T*> records(OBJTYPEID type)
{
    std::vector<T*> out;
    for (tagHEADER* record : op_recordsOf(type))
        out.push_back(reinterpret_cast<T*>(record));
    return out;
}

template <typename T> std::vector<T*> collected(int32_t (*allSet)(OCL*), int32_t capacity = 16)
{
    OclTemplate<T> list(capacity);
    allSet(list.getOclRef());
    return list.toVector();
}

// The legacy panel's flag bits as the default format reads them.
bool flag(const tagOLDPANEL* panel, uint16_t bit)
{
    return (panel->wFlags & bit) != 0;
}

std::string defaultFormat(const tagOLDPANEL* panel)
{
    const bool b0 = flag(panel, OLDPANEL_TOP_TO_BOTTOM);
    const bool b1 = flag(panel, OLDPANEL_ZERO_BASED);
    const bool b2 = flag(panel, OLDPANEL_ROW_FIRST);
    if (b0 && !b1 && b2)
        return oldPanel_getModelPPNFormat(MODEL_CORVELL);
    if (!b0 && b1 && !b2)
        return oldPanel_getModelPPNFormat(MODEL_DATA_SWITCH);
    std::string format = "%CABINET%%PANEL";
    if (!b1)
        format += "/1";
    if (!b0)
        format += "/B";
    format += "%";
    format += b2 ? "%2dPORT/1/P%" : "%cGROUP%%PORT/1%";
    return format;
}

bool validFormat(const tagOLDPANEL* panel, const char* format)
{
    return strnlen(format, 80) < 80 && oldPanel_isPatchportNamingFormatValid(panel, format, nullptr, nullptr);
}

// A legacy panel's counts as the file gives them: a positive number of
// channels and groups that its patchports fill exactly, shelf by shelf.
bool countsFit(const tagOLDPANEL* panel, int32_t* shelves)
{
    const int32_t ports = panel->vlaConnectors != nullptr ? vla_size(panel->vlaConnectors) : 0;
    if (panel->lChannels <= 0 || panel->lGroups <= 0 || panel->lChannels > ports || panel->lGroups > ports)
        return false;
    const int32_t perShelf = panel->lChannels * panel->lGroups;
    if (perShelf > ports || ports % perShelf != 0)
        return false;
    *shelves = ports / perShelf;
    return true;
}

// Each shelf's label names one panel of the cabinet.
bool shelfLabelsFit(const tagOLDPANEL* panel)
{
    std::vector<std::string> labels;
    for (int32_t shelf = 0; shelf < panel->lShelves; ++shelf) {
        std::string label = oldPanel_getShelfLabelFromFormat(panel, panel->szFormat, shelf);
        if (label.empty() || label.size() >= sizeof(tagPANEL::szId))
            return false;
        for (const std::string& other : labels)
            if (other == label)
                return false;
        labels.push_back(std::move(label));
    }
    return true;
}

// Whether the legacy panel can become a cabinet: its counts fit, each
// shelf fits a panel, and its identifier names no cabinet yet.
bool convertible(const tagOLDPANEL* panel)
{
    int32_t shelves = 0;
    const size_t idLength = strnlen(panel->szName, sizeof panel->szName);
    return countsFit(panel, &shelves) && shelves == panel->lShelves && panel->lChannels <= PANEL_MAX_ROWS_OR_COLUMNS &&
           panel->lGroups <= PANEL_MAX_ROWS_OR_COLUMNS && idLength > 0 && idLength < sizeof panel->szName &&
           strnlen(panel->szFormat, sizeof panel->szFormat) < sizeof panel->szFormat &&
           cabinet_find(panel->szName) == nullptr && shelfLabelsFit(panel);
}

tagCABINET* convertOldPanel(tagOLDPANEL* old)
{
    // The legacy position is kept as stored: the later step recodes it.
    tagCABINET* cabinet = cabinet_create(old->szName, old->szDescription, old->szModel, old->szSerial, 0);
    cabinet->lGraphPos = old->lGraphPos;
    // The object header's general identifier is the cabinet's.
    std::memcpy(cabinet->szName, cabinet->szId, sizeof cabinet->szName);
    std::memcpy(cabinet->lpUserFields, old->lpUserFields, sizeof cabinet->lpUserFields);
    std::memset(old->lpUserFields, 0, sizeof old->lpUserFields);
    const std::string format = old->szFormat;
    const int32_t channels = old->lChannels;
    const int32_t groups = old->lGroups;
    for (int32_t shelf = 0; shelf < old->lShelves; ++shelf) {
        const std::string label = oldPanel_getShelfLabelFromFormat(old, format.c_str(), shelf);
        tagPANEL* panel =
            cabinet_addPanel(cabinet, label.c_str(), 1, 1, format.c_str(), "", flag(old, OLDPANEL_ROW_FIRST));
        connector_destroy(reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, 0)));
        vla_removeAll(panel->vlaConnectors);
        panel->lColumns = channels;
        for (int32_t g = 0; g < groups; ++g)
            for (int32_t c = 0; c < channels; ++c) {
                auto* connector =
                    reinterpret_cast<tagCONNECTOR*>(vla_get(old->vlaConnectors, g + groups * (c + shelf * channels)));
                connector->lpPanel = panel;
                vla_append(panel->vlaConnectors, reinterpret_cast<intptr_t>(connector));
            }
        LOCALASSERT(vla_size(panel->vlaConnectors) == channels * groups);
    }
    return cabinet;
}

// Labels that the format now gives differently are recomputed; whether any
// was.
bool relabel(tagCABINET* cabinet)
{
    bool changed = false;
    for (int32_t i = 0; i < cabinet_getPanelCount(cabinet); ++i) {
        tagPANEL* panel = cabinet_getPanel(cabinet, i);
        for (int32_t n = 0; n < panel_getPatchportCount(panel); ++n) {
            const tagCONNECTOR* patchport = panel_getPatchportByIndex(panel, n);
            if (patchport->wFlags & PATCHPORT_LABEL_TYPED)
                continue;
            const int32_t row = patchport_getRowInPanel(patchport);
            const int32_t column = patchport_getColumnInPanel(patchport);
            char label[17] = {};
            panel_formatPatchportName(panel, panel->szFormat, row, column, label);
            if (std::strcmp(label, patchport_szLabel(patchport)) == 0)
                continue;
            panel_setPatchportLabel(panel, row, column, "");
            changed = true;
        }
    }
    return changed;
}

} // namespace

void mupgrad_reconnectSCTCControllers()
{
    for (tagCONTROLLER* controller : collected<tagCONTROLLER>(SCTCController_allSet)) {
        OclTemplate<tagCUINT> cuInts(4);
        controller_cuIntSet(controller, cuInts.getOclRef());
        for (tagCUINT* cuInt : cuInts.toVector()) {
            if (cuInt->cm.lpCable == nullptr)
                continue;
            tagHEADER* source = cable_cameFrom(cuInt);
            tagHEADER* path = source != nullptr ? cableSrc_logSuper(source) : nullptr;
            if (path == nullptr || path->type != TYPE_PATH)
                continue;
            physObj_disconnectPhysically(&cuInt->cm.hdr);
            cmInt_connectPhysically(&cuInt->cm, reinterpret_cast<tagPHYSOBJ*>(path), -1, main_getMainHwnd());
        }
    }
    for (tagCONTROLLER* controller : collected<tagCONTROLLER>(SCTCController_allSet))
        controller->wFlags |= CONTROLLER_LINKAGE;
}

void mupgrad_disconnectUntypedCables()
{
    for (OBJTYPEID type : {TYPE_CUINT, TYPE_PORT, TYPE_DIRPORT, TYPE_HOSINT})
        for (tagCMINT* end : records<tagCMINT>(type))
            if (end->lpCable != nullptr && end->lpCable->sCableType == 0)
                cable_disconnect(end);
}

void mupgrad_markPhysicalSCTCControllers()
{
    for (tagCONTROLLER* controller : records<tagCONTROLLER>(TYPE_CONTROLLER))
        if (controller_isPhysicalSCTC(controller))
            controller->wClass = CONTROLLER_CLASS_SCTC;
}

bool mupgrad_fixOldPanelFormats()
{
    struct Fix {
        tagOLDPANEL* panel;
        int32_t shelves;
        std::string format;
    };
    // Every panel is checked before any changes, so that a refused file
    // leaves the model as it was.
    std::vector<Fix> fixes;
    for (tagOLDPANEL* panel : records<tagOLDPANEL>(TYPE_OLDPANEL)) {
        Fix fix{panel, 0, {}};
        if (!countsFit(panel, &fix.shelves))
            return false;
        const int32_t stored = panel->lShelves;
        panel->lShelves = fix.shelves;
        if (validFormat(panel, panel->szFormat))
            fix.format = panel->szFormat;
        else if (validFormat(panel, panel->szFormat + 1))
            fix.format = panel->szFormat + 1;
        else
            fix.format = defaultFormat(panel);
        const bool fits = validFormat(panel, fix.format.c_str());
        panel->lShelves = stored;
        if (!fits)
            return false;
        fixes.push_back(std::move(fix));
    }
    for (Fix& fix : fixes) {
        fix.panel->lShelves = fix.shelves;
        std::memset(fix.panel->szFormat, 0, sizeof fix.panel->szFormat);
        oldPanel_setPatchportNamingFormat(fix.panel, fix.format.c_str());
    }
    return true;
}

void mupgrad_addSwitchConfigLists()
{
    for (tagDIR* dir : collected<tagDIR>(dir_allSet)) {
        tagHSWITCH* hostSwitch = dir->lpHSwitch;
        if (hostSwitch == nullptr || hostSwitch->vlaHSwitchConfigs != nullptr)
            continue;
        dir->lpVisConfig = nullptr;
        dir->lpVisPortConfigSet = nullptr;
        hostSwitch->vlaHSwitchConfigs = vla_saveNew(0);
        LOCALASSERT(hostSwitch->vlaHSwitchConfigs != nullptr);
    }
}

bool mupgrad_convertOldPanels()
{
    const std::vector<tagOLDPANEL*> panels = collected<tagOLDPANEL>(oldPanel_allSet);
    for (const tagOLDPANEL* panel : panels)
        if (!convertible(panel))
            return false;
    for (tagOLDPANEL* old : panels) {
        tagCABINET* cabinet = convertOldPanel(old);
        if (relabel(cabinet)) {
            char text[512];
            wsprintf(text, kLabelsChanged, cabinet->szId);
            util_appMessageBox(text, MB_OK | MB_ICONERROR | MB_TASKMODAL);
        }
        vla_destroy(old->vlaConnectors);
        old->vlaConnectors = nullptr;
        op_delete(&old->hdr);
    }
    return true;
}

bool mupgrad_sctcStructureInconsistent()
{
    const std::vector<tagHDEV*> devices = collected<tagHDEV>(HDev_allSet, 2048);
    auto unitOf = [](const tagHDEV* device) -> const tagUNIT* {
        return device->lpDevice != nullptr ? device->lpDevice->lpUnit : nullptr;
    };
    const tagUNIT* sctcUnit = nullptr;
    for (const tagHDEV* device : devices)
        if (HDev_isSCTC(device))
            sctcUnit = unitOf(device);
    for (const tagHDEV* device : devices) {
        const bool sctc = HDev_isSCTC(device);
        if (sctc && unitOf(device) != sctcUnit)
            return true;
        if (!sctc && sctcUnit != nullptr && unitOf(device) == sctcUnit)
            return true;
    }
    for (const tagHCU* hostCu : collected<tagHCU>(HCu_allSet, 1024)) {
        if (std::strcmp(hostCu->szCuUnit, "SCTC") != 0)
            continue;
        const tagCONTROLLER* controller = HCu_findController(hostCu);
        if (controller != nullptr && !controller_isSCTCContainer(controller))
            return true;
    }
    return false;
}

void mupgrad_remapCabinetPositions()
{
    for (tagCABINET* cabinet : collected<tagCABINET>(cabinet_allSet)) {
        switch (cabinet->lGraphPos) {
        case 0:
        case 2:
            cabinet->lGraphPos = 1; // "Central"
            break;
        case 1:
            cabinet->lGraphPos = 0; // "Near processors"
            break;
        case 3:
            cabinet->lGraphPos = 2; // "Near devices"
            break;
        default:
            break;
        }
    }
}
