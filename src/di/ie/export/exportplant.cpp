// The export of the cabling plant: cabinets and general boxes, their
// panels and patchports, cables and converters.
#include "di/export.h"

#include <string>

#include "../../text/textbuf.h"
#include "../iecatalogue.h"
#include "di/cabinet.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/connpos.h"
#include "di/exportnames.h"
#include "di/iegen.h"
#include "di/panel.h"
#include "di/relsets.h"
#include "di/traccess.h"
#include "exportint.h"
#include "objs/fatal.h"

namespace {

using iecat::fieldIndex;

// Each index is a compile-time constant, found by table and field name in the catalogue. The fill
// functions use these names alone, so a field that moves within its table needs no change in the
// functions that set a record.
constexpr int32_t EXF_CABINET_ID = fieldIndex(IETABLE_CABINET, "ID");
constexpr int32_t EXF_CABINET_DESCRIPTION = fieldIndex(IETABLE_CABINET, "Description");
constexpr int32_t EXF_CABINET_MODEL = fieldIndex(IETABLE_CABINET, "Model");
constexpr int32_t EXF_CABINET_SERIAL = fieldIndex(IETABLE_CABINET, "Serial number");
constexpr int32_t EXF_CABINET_POSITION = fieldIndex(IETABLE_CABINET, "Graphical Position");
constexpr int32_t EXF_CABINET_CONTAINER = fieldIndex(IETABLE_CABINET, "Container Type");
constexpr int32_t EXF_CABINET_BOX_TYPE = fieldIndex(IETABLE_CABINET, "General Box Type");
constexpr int32_t EXF_CABINET_LONG_DESCRIPTION = fieldIndex(IETABLE_CABINET, "Long Description");

constexpr int32_t EXF_CABLE_ID = fieldIndex(IETABLE_CABLE, "ID");
constexpr int32_t EXF_CABLE_TYPE = fieldIndex(IETABLE_CABLE, "Type");
constexpr int32_t EXF_CABLE_LENGTH = fieldIndex(IETABLE_CABLE, "Length");
constexpr int32_t EXF_CABLE_LOSS_A = fieldIndex(IETABLE_CABLE, "Loss A");
constexpr int32_t EXF_CABLE_LOSS_B = fieldIndex(IETABLE_CABLE, "Loss B");
constexpr int32_t EXF_CABLE_COMMENT = fieldIndex(IETABLE_CABLE, "Comment");

constexpr int32_t EXF_CONVERTER_LABEL = fieldIndex(IETABLE_CONVERTER, "Label");
constexpr int32_t EXF_CONVERTER_UNIQUE_KEY = fieldIndex(IETABLE_CONVERTER, "Unique Key");
constexpr int32_t EXF_CONVERTER_TYPE = fieldIndex(IETABLE_CONVERTER, "Type");
constexpr int32_t EXF_CONVERTER_POSITION = fieldIndex(IETABLE_CONVERTER, "Position");
constexpr int32_t EXF_CONVERTER_SERIAL = fieldIndex(IETABLE_CONVERTER, "Serial number");

constexpr int32_t EXF_PANEL_ID = fieldIndex(IETABLE_PANEL, "ID");
constexpr int32_t EXF_PANEL_DESCRIPTION = fieldIndex(IETABLE_PANEL, "Description");
constexpr int32_t EXF_PANEL_FORMAT = fieldIndex(IETABLE_PANEL, "Naming format");
constexpr int32_t EXF_PANEL_ROWS = fieldIndex(IETABLE_PANEL, "# of rows");
constexpr int32_t EXF_PANEL_COLUMNS = fieldIndex(IETABLE_PANEL, "# of columns");
constexpr int32_t EXF_PANEL_ROW_FIRST = fieldIndex(IETABLE_PANEL, "Sequenced Row First");

// exportFillPatchport writes its fields through ExportLine, which only moves forward, so these
// indices must rise in the order that function uses them.
constexpr int32_t EXF_PATCHPORT_NAME = fieldIndex(IETABLE_PATCHPORT, "Name");
constexpr int32_t EXF_PATCHPORT_UNIQUE_KEY = fieldIndex(IETABLE_PATCHPORT, "Unique Key");
constexpr int32_t EXF_PATCHPORT_CABINET = fieldIndex(IETABLE_PATCHPORT, "Cabinet");
constexpr int32_t EXF_PATCHPORT_EXPLICIT_LABEL = fieldIndex(IETABLE_PATCHPORT, "Explicit Label");
constexpr int32_t EXF_PATCHPORT_INSTALLED = fieldIndex(IETABLE_PATCHPORT, "Installed");
constexpr int32_t EXF_PATCHPORT_POSITION = fieldIndex(IETABLE_PATCHPORT, "Position");

// Converters share TYPE_CONNECTOR with the patchports, so wKind alone tells them apart; both
// directions of conversion count.
bool exportIsConverter(const tagCONNECTOR* connector)
{
    return connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL || connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL;
}

// Fills the record of one cabinet or general box. The two steps that can refuse the object, key
// and position word, come first, so a false return leaves no other field set.
bool exportFillCabinet(ieTableRecord* record, const tagCABINET* cabinet)
{
    const std::string id = fieldText(cabinet->szId);
    if (!export_setKey(record, EXF_CABINET_ID, id, id) ||
        !export_setWord(record, EXF_CABINET_POSITION, cabinet->lGraphPos, id))
        return false;
    // Any nonzero value means a general box, and the container field below gets exactly 1 or 0
    // whatever the value was.
    const bool generalBox = cabinet->lGeneralBox != 0;
    // Set for both kinds: the szDescription of a general box goes out here and again as its box
    // type, while a cabinet leaves the box type empty.
    export_setText(record, EXF_CABINET_DESCRIPTION, fieldView(cabinet->szDescription));
    export_setText(record, EXF_CABINET_MODEL, fieldView(cabinet->szModel));
    export_setText(record, EXF_CABINET_SERIAL, fieldView(cabinet->szSerial));
    export_setUserFields(record, cabinet->lpUserFields);
    traccess_setInt(record, EXF_CABINET_CONTAINER, generalBox ? 1 : 0);
    // A general box keeps its type where a cabinet keeps its description.
    export_setText(record, EXF_CABINET_BOX_TYPE, generalBox ? fieldText(cabinet->szDescription) : std::string());
    export_setText(record, EXF_CABINET_LONG_DESCRIPTION, fieldView(cabinet->szComments));
    return true;
}

// Fills the record of one cable. The name is its only key, so a cable without one is left out
// silently, before any warning about its losses.
bool exportFillCable(ieTableRecord* record, const tagCABLE* cable)
{
    const std::string label = fieldText(cable->szName);
    if (label.empty())
        return false;
    // Both losses are checked before the key and the type, so a cable refused below may already
    // have been warned about.
    export_warnLoss("Loss A", "CABLE '" + label + "'", cable->fLossA);
    export_warnLoss("Loss B", "CABLE '" + label + "'", cable->fLossB);
    if (!export_setKey(record, EXF_CABLE_ID, label, label) ||
        !export_setWord(record, EXF_CABLE_TYPE, cable->sCableType, label))
        return false;
    export_setText(record, EXF_CABLE_LENGTH, fieldView(cable->szLength));
    // The loss is stored unrounded; the text is made when the record is written. A field in the
    // Real3 format gives 2.5 as 2.500, and a value below 0, above 9999 or NaN as a bare 0.
    traccess_setReal(record, EXF_CABLE_LOSS_A, cable->fLossA);
    traccess_setReal(record, EXF_CABLE_LOSS_B, cable->fLossB);
    export_setText(record, EXF_CABLE_COMMENT, fieldView(cable->szComment));
    return true;
}

// Gets every connector, not just converters, and answers false for the other kinds before a label
// is made.
bool exportFillConverter(ieTableRecord* record, const tagCONNECTOR* converter)
{
    if (!exportIsConverter(converter))
        return false;
    const std::string label = export_converterLabel(converter);
    // The result is not used here: the check does not itself decide whether this record is filled.
    export_checkUnique(IETABLE_CONVERTER, label);
    // The unique key is the label behind a fixed prefix: label C1 gives CONVERTR:C1. The prefix
    // takes room too, so each of the two keys is tested on its own.
    if (!export_setKey(record, EXF_CONVERTER_LABEL, label, label) ||
        !export_setKey(record, EXF_CONVERTER_UNIQUE_KEY, "CONVERTR:" + label, label))
        return false;
    // Bottom for a converter in use that does not sit below its partner; a
    // lane no converter takes decides nothing.
    const bool bottom = ConnectorUsedIs(converter) && converter_laneBelow(converter) == 0;
    // The connector kind is itself the code of the type word; after the test at the top it can
    // only be one of the two converter kinds.
    export_setWord(record, EXF_CONVERTER_TYPE, converter->wKind, label);
    export_setWord(record, EXF_CONVERTER_POSITION, bottom ? 1 : 0, label);
    export_setText(record, EXF_CONVERTER_SERIAL, fieldView(converter->szSerial));
    export_setUserFields(record, converter->lpUserFields);
    return true;
}

// Fills the record of one panel from its generated key, its texts and its grid. Only the key can
// refuse it.
bool exportFillPanel(ieTableRecord* record, const tagPANEL* panel)
{
    // The key is optional by type but required here: the assertion must stay ahead of the
    // dereferences below.
    const IeKey key = iegen_objectKey(IETABLE_PANEL, panel);
    LOCALASSERT(key.has_value());
    if (!export_setKey(record, EXF_PANEL_ID, *key, *key))
        return false;
    export_setText(record, EXF_PANEL_DESCRIPTION, fieldView(panel->szDescription));
    export_setText(record, EXF_PANEL_FORMAT, fieldView(panel->szFormat));
    traccess_setInt(record, EXF_PANEL_ROWS, panel_getRowCount(panel));
    traccess_setInt(record, EXF_PANEL_COLUMNS, panel_getColumnCount(panel));
    traccess_setInt(record, EXF_PANEL_ROW_FIRST, panel_isSequencedRowFirst(panel) ? 1 : 0);
    return true;
}

// Writes one patchport straight into the line, without a record between. Fields must be given in
// catalogue order, since ExportLine asserts that it never goes back and fills the fields passed
// over with their empty form. The bytes count as the file's only once the line's write() runs, so
// returning false halfway adds nothing to the file.
bool exportFillPatchport(ExportLine& line, const tagCONNECTOR* patchport)
{
    if (patchport->wKind != CONNECTOR_PATCHPORT)
        return false;
    // The key is the name that results from the panel's naming format, not szName. It can be
    // empty, so it is tested before it is dereferenced.
    const IeKey& key = export_keyOf(IETABLE_PATCHPORT, patchport);
    if (!key) {
        // There is no key to show in this case, so the message names the patchport by its stored
        // szName.
        export_refuse("PATCHPRT '" + fieldText(patchport->szName) +
                      "' cannot be exported because its panel's naming format gives it no name.");
        return false;
    }
    const std::string& name = *key;
    export_checkUniqueOf(IETABLE_PATCHPORT, patchport);
    // The name goes out twice, plain and prefixed: A01 also gives PATCHPRT:A01. Name precedes
    // Unique Key as the fields do in the line.
    if (!line.key(EXF_PATCHPORT_NAME, name, name) || !line.key(EXF_PATCHPORT_UNIQUE_KEY, "PATCHPRT:" + name, name))
        return false;
    // The position refuses the line before the cabinet is tested: looked at
    // first, written in its place.
    const char* position = export_wordOf(EXF_PATCHPORT_POSITION, getPossiblePositions(patchport), name);
    // Only the word is looked up here; its field comes after Installed, so it is kept and written
    // as the last one.
    if (position == nullptr)
        return false;
    // A patchport outside a panel, which only a damaged file can hold, has
    // no cabinet to name.
    const tagPANEL* panel = patchport->lpPanel;
    // The cabinet is reached through the panel. If either link is null the text is empty and the
    // line is still written.
    const std::string cabinet =
        panel != nullptr && panel->lpCabinet != nullptr ? fieldText(panel->lpCabinet->szId) : std::string();
    line.container(EXF_PATCHPORT_CABINET, cabinet, name);
    // Only a label marked as typed is written as explicit. For other patchports the column stays
    // empty, although Name above still shows the generated name.
    const bool typed = (patchport->wFlags & PATCHPORT_LABEL_TYPED) != 0;
    line.text(EXF_PATCHPORT_EXPLICIT_LABEL, typed ? fieldText(patchport->szName) : std::string());
    // The flag says not installed and the column says installed, so the sense is turned: flag set
    // gives 0, flag clear gives 1.
    line.number(EXF_PATCHPORT_INSTALLED, (patchport->wFlags & CONNECTOR_NOT_INSTALLED) != 0 ? 0 : 1);
    line.text(EXF_PATCHPORT_POSITION, position);
    return true;
}

} // namespace

int32_t export_cabinets(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_CABINET, export_allOf(TYPE_CABINET), export_filler(exportFillCabinet));
}

int32_t export_cables(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_CABLE, export_allOf(TYPE_CABLE), export_filler(exportFillCable));
}

// Offers every connector of the chart; exportFillConverter picks out the converters by their kind.
int32_t export_converters(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_CONVERTER, export_allOf(TYPE_CONNECTOR), export_filler(exportFillConverter));
}

// Collects the panels by walking the cabinets, so they are listed cabinet by cabinet and, within
// one, by panel index. A panel that no cabinet holds is not reached.
int32_t export_panels(ieExportFile* file)
{
    OCL cabinets = ocl_new(16);
    cabinet_allSet(&cabinets);
    // The 64 is a starting size and no limit on the panels; the list that ocl_add returns must be
    // taken back each time, as it replaces the one passed in.
    OCL panels = ocl_new(64);
    for (int32_t i = 0; i < ocl_size(cabinets); ++i) {
        const auto* cabinet = reinterpret_cast<const tagCABINET*>(ocl_at(cabinets, i));
        for (int32_t p = 0; p < cabinet_getPanelCount(cabinet); ++p)
            panels = ocl_add(panels, reinterpret_cast<intptr_t>(cabinet_getPanel(cabinet, p)));
    }
    // Only the list of cabinets is deleted here. The list of panels is still needed and is passed
    // on to export_eachObject.
    ocl_del(cabinets);
    return export_eachObject(file, IETABLE_PANEL, panels, export_filler(exportFillPanel));
}

// Goes over the same connectors as export_converters, but through the line writer;
// exportFillPatchport skips those of another kind.
int32_t export_patchports(ieExportFile* file)
{
    return export_eachLine<tagCONNECTOR>(file, IETABLE_PATCHPORT, TYPE_CONNECTOR, exportFillPatchport);
}
