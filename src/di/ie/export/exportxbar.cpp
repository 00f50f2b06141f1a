// The export of the crossbar switches: the switches, their configurations
// with the port each link reaches, their ports and their links.
#include "di/export.h"

#include <algorithm>
#include <string>

#include "../../text/textbuf.h"
#include "../iecatalogue.h"
#include "di/ieerrmgr.h"
#include "di/iegen.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "di/traccess.h"
#include "exportint.h"

namespace {

using iecat::fieldIndex;

// Turns each crossbar switch of the model into records of four tables, for the switch, its
// configurations, its ports and its links. The switch, port and link exports hand a fill routine
// to export_eachObject, while the configuration export walks the switches itself because one
// switch yields several records. The field positions are looked up in the catalogue at compile
// time. Names built by iegen_xbarcfgKey and iegen_objectKey tie the tables together, so a switch
// whose label holds the concatenator gives no records in any of them.
constexpr int32_t EXF_XBAR_LABEL = fieldIndex(IETABLE_XBAR, "Label");
constexpr int32_t EXF_XBAR_PORTS = fieldIndex(IETABLE_XBAR, "# of Channel Interfaces");
constexpr int32_t EXF_XBAR_LINKS = fieldIndex(IETABLE_XBAR, "# of Control Unit Interfaces");
constexpr int32_t EXF_XBAR_SERIAL = fieldIndex(IETABLE_XBAR, "Serial number");
constexpr int32_t EXF_XBAR_SHORT_NAME = fieldIndex(IETABLE_XBAR, "Short name");
constexpr int32_t EXF_XBAR_DEFAULT = fieldIndex(IETABLE_XBAR, "Default XBARCFG");

constexpr int32_t EXF_XBARCFG_NAME = fieldIndex(IETABLE_XBARCFG, "Name");
// Base of the row fields: the link at index n fills field EXF_XBARCFG_ROW_1 + n, so the catalogue
// must keep the row fields consecutive and in order.
constexpr int32_t EXF_XBARCFG_ROW_1 = fieldIndex(IETABLE_XBARCFG, "Row 1 Channel Int.");

constexpr int32_t EXF_XCI_NAME = fieldIndex(IETABLE_XBARPORT, "Interface name");
constexpr int32_t EXF_XCI_UNIQUE_KEY = fieldIndex(IETABLE_XBARPORT, "Unique Key");
constexpr int32_t EXF_XCUI_NAME = fieldIndex(IETABLE_XCUI, "Interface name");
constexpr int32_t EXF_XCUI_UNIQUE_KEY = fieldIndex(IETABLE_XCUI, "Unique Key");

constexpr int32_t kXbarRows = 32;
constexpr size_t kXbarShortNameWidth = 2;

// The counts as a file gives them, kept within the arrays that hold them.
int32_t exportPortCount(const tagSWITCH* crossbar)
{
    // The upper limit also keeps the shift by port number in exportLinkedPort below the 32 bits of
    // the mask.
    return std::clamp(crossbar->lPortCount, 0, 32);
}
int32_t exportLinkCount(const tagSWITCH* crossbar)
{
    return std::clamp(crossbar->lLinkCount, 0, 32);
}
int32_t exportConfigCount(const tagSWITCH* crossbar)
{
    return std::clamp(crossbar->lConfigCount, 0, 15);
}

// Tests the owning switch for its configurations, ports and links; a null owner fails, so a port
// or link without a switch is left out.
bool exportLabelFits(const tagSWITCH* crossbar)
{
    return crossbar != nullptr && fieldText(crossbar->szName).find(ieGetConcatenator()) == std::string::npos;
}

bool exportFillXbar(ieTableRecord* record, const tagSWITCH* crossbar)
{
    const std::string label = fieldText(crossbar->szName);
    // The concatenator is checked first, and a failure there means the key is never set.
    if (export_checkConcatenator(IETABLE_XBAR, label) == 0 || !export_setKey(record, EXF_XBAR_LABEL, label, label))
        return false;
    traccess_setInt(record, EXF_XBAR_PORTS, exportPortCount(crossbar));
    traccess_setInt(record, EXF_XBAR_LINKS, exportLinkCount(crossbar));
    export_setText(record, EXF_XBAR_SERIAL, fieldView(crossbar->szSerial));
    const std::string shortName = fieldText(crossbar->szShortName);
    // Too long a name costs only a warning, not the record: "ABC" is written as "AB".
    if (shortName.size() > kXbarShortNameWidth)
        export_message("An XBAR short name longer than 2 characters was encountered. The field was truncated "
                       "at 2 characters.",
                       IEERR_WARNING);
    export_setText(record, EXF_XBAR_SHORT_NAME, shortName.substr(0, kXbarShortNameWidth));
    const int32_t index = crossbar->lDefaultConfig;
    // An index outside the configurations, such as -1, or 3 when there are three, leaves the field
    // unset. A valid one gets the same key that exportXbarCfgsOf writes as the configuration's
    // name.
    if (index >= 0 && index < exportConfigCount(crossbar))
        export_setContainer(record, EXF_XBAR_DEFAULT, iegen_xbarcfgKey(crossbar, index), label);
    export_setUserFields(record, crossbar->lpUserFields);
    return true;
}

// The name of the first port, in port order, that the link reaches in the
// configuration; empty when it reaches none.
std::string exportLinkedPort(const tagSWITCH* crossbar, const tagLINK* link, int32_t config)
{
    // Bit p stands for the port at index p. With mask 0x6 the port at index 1 is taken, or the one
    // at index 2 if the first pointer is null.
    const uint32_t mask = link->aulConnMasks[config];
    for (int32_t p = 0; p < exportPortCount(crossbar); ++p)
        if ((mask & (1u << p)) != 0 && crossbar->lpPorts[p] != nullptr)
            return fieldText(crossbar->lpPorts[p]->szName);
    return std::string();
}

// Returns 0 only when a write fails, which also ends the caller's loop.
int32_t exportXbarCfgsOf(ieExportFile* file, const tagSWITCH* crossbar)
{
    for (int32_t config = 0; config < exportConfigCount(crossbar); ++config) {
        ieTableRecord* record = export_beginRecord(IETABLE_XBARCFG);
        const std::string name = iegen_xbarcfgKey(crossbar, config);
        // A refused key drops this configuration alone; the next pass begins a new record.
        if (!export_setKey(record, EXF_XBARCFG_NAME, name, name))
            continue;
        for (int32_t row = 0; row < std::min(exportLinkCount(crossbar), kXbarRows); ++row) {
            const tagLINK* link = crossbar->lpLinks[row];
            // A null link leaves its row unset, and later links keep their own rows.
            if (link != nullptr)
                export_setContainer(record, EXF_XBARCFG_ROW_1 + row, exportLinkedPort(crossbar, link, config), name);
        }
        if (export_writeRecord(file, record) == 0)
            return 0;
    }
    return 1;
}

bool exportFillXci(ieTableRecord* record, const tagPORT* port)
{
    if (!exportLabelFits(port->lpSwitch))
        return false;
    const IeKey key = iegen_objectKey(IETABLE_XBARPORT, port);
    // The key is tested before it is dereferenced. A key "X" gives the name "X" and the unique key
    // "XCI:X".
    return key && export_setKey(record, EXF_XCI_NAME, *key, *key) &&
           export_setKey(record, EXF_XCI_UNIQUE_KEY, "XCI:" + *key, *key);
}

bool exportFillXcui(ieTableRecord* record, const tagLINK* link)
{
    if (!exportLabelFits(link->lpSwitch))
        return false;
    const IeKey key = iegen_objectKey(IETABLE_XCUI, link);
    // Works as for ports, but the prefix "XCUI:" sets a link's unique key apart from a port's.
    return key && export_setKey(record, EXF_XCUI_NAME, *key, *key) &&
           export_setKey(record, EXF_XCUI_UNIQUE_KEY, "XCUI:" + *key, *key);
}

} // namespace

int32_t export_xbars(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_XBAR, export_allOf(TYPE_SWITCH), export_filler(exportFillXbar));
}

int32_t export_xbarCfgs(ieExportFile* file)
{
    OCL crossbars = export_allOf(TYPE_SWITCH);
    // One step per crossbar: its configurations are written together.
    export_progressStart("Exporting XBARCFG records", ocl_size(crossbars));
    // Starts as success, so a model without crossbars returns 1.
    int32_t result = 1;
    for (int32_t i = 0; i < ocl_size(crossbars) && result != 0; ++i) {
        // Stepped before the label test, so that crossbars passed over still count towards the
        // announced total.
        export_progressStep();
        const auto* crossbar = reinterpret_cast<const tagSWITCH*>(ocl_at(crossbars, i));
        if (exportLabelFits(crossbar))
            result = exportXbarCfgsOf(file, crossbar);
    }
    // A failed write ends the loop through its condition rather than by returning, so the list is
    // deleted on that path too.
    ocl_del(crossbars);
    return result;
}

int32_t export_xcis(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_XBARPORT, export_allOf(TYPE_PORT), export_filler(exportFillXci));
}

int32_t export_xcuis(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_XCUI, export_allOf(TYPE_LINK), export_filler(exportFillXcui));
}
