// The CABINET, PANEL, PATCHPRT, CONVERTR and CABLE appliers: the passive
// plant that only the workstation knows. Cabinets may bring their panels
// from the old layout fields, in which case the PANEL table is ignored;
// patchports exist only through their panels; a change of a converter's or
// cable's kind takes it out of a connection that no longer suits it.
#include "di/import2.h"

#include <plat/clock.h>

#include <cstdint>
#include <string>

#include "di/cabinet.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connector.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieoptions.h"
#include "di/iexlate.h"
#include "di/import.h"
#include "di/objname.h"
#include "di/oldpanel.h"
#include "di/panel.h"
#include "di/tambolink.h"
#include "import2rec.h"
#include "objs/pstring.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

constexpr int32_t kPlantMaxPanels = 100;
constexpr size_t kPlantMaxPanelId = 2;
constexpr const char* kPlantOldFormatRefusal =
    "This record has been ignored because the CABINET table uses an old data format.";

struct Import2CabinetFields {
    int32_t description = import2_field("CABINET", "Description");
    int32_t model = import2_field("CABINET", "Model");
    int32_t serial = import2_field("CABINET", "Serial number");
    int32_t position = import2_field("CABINET", "Graphical Position");
    int32_t container = import2_field("CABINET", "Container Type");
    int32_t boxType = import2_field("CABINET", "General Box Type");
    int32_t longDescription = import2_field("CABINET", "Long Description");
    int32_t spaces = import2_field("CABINET", "# of Panel Spaces");
    int32_t groups = import2_field("CABINET", "# of Groups per Panel");
    int32_t ports = import2_field("CABINET", "# of Ports per Group");
    int32_t rowFirst = import2_field("CABINET", "Sequenced Row First");
    int32_t format = import2_field("CABINET", "Naming format");
};
const Import2CabinetFields& cabinetFields()
{
    static const Import2CabinetFields fields;
    return fields;
}

struct Import2PanelFields {
    int32_t description = import2_field("PANEL", "Description");
    int32_t format = import2_field("PANEL", "Naming format");
    int32_t rows = import2_field("PANEL", "# of rows");
    int32_t columns = import2_field("PANEL", "# of columns");
    int32_t rowFirst = import2_field("PANEL", "Sequenced Row First");
};
const Import2PanelFields& panelFields()
{
    static const Import2PanelFields fields;
    return fields;
}

struct Import2PlantFields {
    int32_t patchportLabel = import2_field("PATCHPRT", "Explicit Label");
    int32_t patchportInstalled = import2_field("PATCHPRT", "Installed");
    int32_t converterType = import2_field("CONVERTR", "Type");
    int32_t converterSerial = import2_field("CONVERTR", "Serial number");
    int32_t cableType = import2_field("CABLE", "Type");
    int32_t cableLength = import2_field("CABLE", "Length");
    int32_t lossA = import2_field("CABLE", "Loss A");
    int32_t lossB = import2_field("CABLE", "Loss B");
    int32_t comment = import2_field("CABLE", "Comment");
};
const Import2PlantFields& plantFields()
{
    static const Import2PlantFields fields;
    return fields;
}

bool plantOldLayoutGiven(const ieTableRecord* record)
{
    const Import2CabinetFields& f = cabinetFields();
    for (int32_t field : {f.spaces, f.groups, f.ports, f.rowFirst, f.format})
        if (import2_given(record, field))
            return true;
    return false;
}

std::string plantBarText(const void* object)
{
    char text[RINGSTRING_SIZE];
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// The panel id: the text after the key's first concatenator.
std::string plantPanelId(const ieTableRecord* record)
{
    const std::string key = record->keyText;
    const size_t joint = key.find(ieGetConcatenator());
    return joint == std::string::npos ? std::string() : key.substr(joint + 1);
}

bool plantFormatValid(const tagCABINET* cabinet, LPCSTR format)
{
    return cabinet_isPatchportNamingFormatValid(cabinet->szId, format, nullptr, false);
}

// The panels the old layout fields describe, each value not given taken
// from the old panel model the cabinet's model names.
void plantOldLayoutPanels(tagCABINET* cabinet, const ieTableRecord* record)
{
    const Import2CabinetFields& f = cabinetFields();
    const int32_t found = oldPanel_findModel(cabinet->szModel);
    const int32_t model = found >= 0 ? found : 0;
    const auto valueOr = [record](int32_t field, int32_t fallback) {
        return import2_given(record, field) ? traccess_int(record, field) : fallback;
    };
    const int32_t spaces = traccess_int(record, f.spaces);
    const int32_t groups = valueOr(f.groups, oldPanel_getModelGroups(model));
    const int32_t ports = valueOr(f.ports, oldPanel_getModelChannels(model));
    const bool rowFirst = valueOr(f.rowFirst, oldPanel_getModelSequence(model)) != 0;
    std::string format = oldPanel_getModelPPNFormat(model);
    if (LPCSTR given = import2_givenText(record, f.format)) {
        if (plantFormatValid(cabinet, given))
            format = given;
        else
            ieErrMgr_fieldWarning("Naming format", formatString("'%s' is not a valid naming format.", given).c_str(),
                                  record);
    }
    for (int32_t i = 0; i < spaces; ++i) {
        const std::string label = cabinet_getPanelLabelFromFormat(cabinet, spaces, i, format.c_str());
        cabinet_addPanel(cabinet, label.c_str(), ports, groups, format.c_str(), "", rowFirst);
    }
}

// The one cabinet the panel key's parent names, or the refusal.
tagCABINET* plantCabinetOf(const ieTableRecord* record, std::string& parent)
{
    parent = ie_extractParentKey(record->keyText);
    void* found = nullptr;
    if (ieHash_findObject(IETABLE_CABINET, parent, &found) != 1) {
        ieErrMgr_recordError(formatString("The cabinet for '%s' does not exist.", record->keyText).c_str(), record);
        return nullptr;
    }
    auto* cabinet = static_cast<tagCABINET*>(found);
    RECORD_CHECK(cabinet, TYPE_CABINET);
    return cabinet;
}

// The first reason the record may not make a panel, empty when it may.
std::string plantPanelRefusal(const tagCABINET* cabinet, const std::string& parent, const ieTableRecord* record)
{
    const Import2PanelFields& f = panelFields();
    if (cabinet_getPanelCount(cabinet) >= kPlantMaxPanels)
        return formatString("Cabinet '%s' already has the maximum number of panels.", parent.c_str());
    const std::pair<int32_t, const char*> required[] = {
        {f.rows, "# of rows"}, {f.columns, "# of columns"}, {f.format, "Naming format"}};
    for (const auto& [field, name] : required)
        if (!import2_given(record, field))
            return formatString("%s must be provided to create a panel.", name);
    LPCSTR format = traccess_text(record, f.format);
    if (!plantFormatValid(cabinet, format))
        return formatString("'%s' is not a valid naming format.", format);
    const std::string id = plantPanelId(record);
    if (id.empty())
        return "A panel id must be provided.";
    if (id.size() > kPlantMaxPanelId)
        return formatString("The panel id contains too many characters. The maximum length for this id is %d.",
                            static_cast<int>(kPlantMaxPanelId));
    return {};
}

bool plantConnectedEitherSide(tagCONNECTOR* connector)
{
    auto* object = reinterpret_cast<tagPHYSOBJ*>(connector);
    return connector->lpUpper != nullptr || connector->lpLower != nullptr ||
           ConnectionInterface(object, 0).isConnected() || ConnectionInterface(object, 1).isConnected();
}

bool plantIsConverter(const tagCONNECTOR* connector)
{
    return connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL || connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL;
}

uint16_t plantConverterKind(LPCSTR text)
{
    for (uint16_t kind : {CONNECTOR_SERIAL_TO_PARALLEL, CONNECTOR_PARALLEL_TO_SERIAL}) {
        char name[32];
        ConverterTypeText(kind, name);
        if (lstrcmpi(name, text) == 0)
            return kind;
    }
    LOCALASSERT(false);
    return 0;
}

void plantSetLosses(tagCABLE* cable, const ieTableRecord* record)
{
    const Import2PlantFields& f = plantFields();
    if (import2_given(record, f.lossA))
        cable->fLossA = traccess_real(record, f.lossA);
    if (import2_given(record, f.lossB))
        cable->fLossB = traccess_real(record, f.lossB);
}

} // namespace

void* import_createCabinet(const ieTableRecord* record)
{
    const Import2CabinetFields& f = cabinetFields();
    const int32_t found = cabinet_findSuggPos(traccess_text(record, f.position));
    const int32_t position = found >= 0 ? found : 0;
    tagCABINET* cabinet =
        traccess_int(record, f.container) != 0
            ? generalBox_create(record->keyText, traccess_text(record, f.boxType),
                                traccess_text(record, f.longDescription), position, 1)
            : cabinet_create(record->keyText, traccess_text(record, f.description), traccess_text(record, f.model),
                             traccess_text(record, f.serial), position);
    RECORD_CHECK(cabinet, TYPE_CABINET);
    if (plantOldLayoutGiven(record))
        plantOldLayoutPanels(cabinet, record);
    ieHashTbl_addEntry(IETABLE_CABINET, record->keyText, cabinet);
    return cabinet;
}

void import_updateCabinet(void* object, const ieTableRecord* record)
{
    auto* cabinet = static_cast<tagCABINET*>(object);
    RECORD_CHECK(cabinet, TYPE_CABINET);
    const Import2CabinetFields& f = cabinetFields();
    physrec_save(cabinet);
    if (LPCSTR description = import2_givenText(record, f.description))
        physrec_copyName(cabinet->szDescription, description);
    if (LPCSTR serial = import2_givenText(record, f.serial))
        physrec_copyName(cabinet->szSerial, serial);
    if (LPCSTR model = import2_givenText(record, f.model))
        physrec_copyName(cabinet->szModel, model);
    if (LPCSTR position = import2_givenText(record, f.position)) {
        const int32_t code = xlateCabinetPosition_toCode(position);
        LOCALASSERT(code == cabinet_findSuggPos(position));
        cabinet->lGraphPos = code;
    }
    if (plantOldLayoutGiven(record))
        import_setOldCabinetFormat(true);
    import_applyUserFields(cabinet, cabinet->lpUserFields, record);
}

void* import_createPanel(const ieTableRecord* record)
{
    if (import_getOldCabinetFormat()) {
        ieErrMgr_recordError(kPlantOldFormatRefusal, record);
        return nullptr;
    }
    std::string parent;
    tagCABINET* cabinet = plantCabinetOf(record, parent);
    if (cabinet == nullptr)
        return nullptr;
    const std::string refusal = plantPanelRefusal(cabinet, parent, record);
    if (!refusal.empty()) {
        ieErrMgr_recordError(refusal.c_str(), record);
        return nullptr;
    }
    const Import2PanelFields& f = panelFields();
    const std::string id = plantPanelId(record);
    tagPANEL* panel = cabinet_addPanel(cabinet, id.c_str(), traccess_int(record, f.rows),
                                       traccess_int(record, f.columns), traccess_text(record, f.format),
                                       traccess_text(record, f.description), traccess_int(record, f.rowFirst) != 0);
    RECORD_CHECK(panel, TYPE_PANEL);
    ieHashTbl_addEntry(IETABLE_PANEL, record->keyText, panel);
    return panel;
}

void import_updatePanel(void* object, const ieTableRecord* record)
{
    auto* panel = static_cast<tagPANEL*>(object);
    RECORD_CHECK(panel, TYPE_PANEL);
    if (import_getOldCabinetFormat()) {
        ieErrMgr_recordError(kPlantOldFormatRefusal, record);
        return;
    }
    const Import2PanelFields& f = panelFields();
    LPCSTR description = import2_givenText(record, f.description);
    const bool rowFirst =
        import2_given(record, f.rowFirst) ? traccess_int(record, f.rowFirst) != 0 : panel_isSequencedRowFirst(panel);
    // Size and format stay: patchports already cabled would be lost.
    const std::string id = panel->szId;
    const std::string ownDescription = panel->szDescription;
    panel_update(panel, id.c_str(), description != nullptr ? description : ownDescription.c_str(),
                 panel_getRowCount(panel), panel_getColumnCount(panel), rowFirst);
}

void* import_createPatchport(const ieTableRecord* record)
{
    return import2_refuseMissing("Patchport '%s' does not exist.", record);
}

void import_updatePatchport(void* object, const ieTableRecord* record)
{
    auto* patchport = static_cast<tagCONNECTOR*>(object);
    RECORD_CHECK(patchport, TYPE_CONNECTOR);
    LOCALASSERT(patchport->wKind == CONNECTOR_PATCHPORT && patchport->lpPanel != nullptr);
    const Import2PlantFields& f = plantFields();
    tagPANEL* panel = patchport->lpPanel;
    const int32_t column = patchport_getColumnInPanel(patchport);
    if (LPCSTR label = import2_givenText(record, f.patchportLabel))
        panel_setPatchportLabel(panel, patchport_getRowInPanel(patchport), column, label);
    if (!import2_given(record, f.patchportInstalled))
        return;
    const bool installed = traccess_int(record, f.patchportInstalled) != 0;
    for (int32_t row = 0; row < panel_getRowCount(panel); ++row) {
        tagCONNECTOR* each = panel_getPatchport(panel, row, column);
        physrec_save(each);
        if (installed) {
            each->wFlags = static_cast<uint16_t>(each->wFlags & ~CONNECTOR_NOT_INSTALLED);
            continue;
        }
        if (plantConnectedEitherSide(each)) {
            ieErrMgr_informational(
                (plantBarText(each) + " was disconnected because it is no longer installed.").c_str(), record);
            disconnect_patchport(each);
        }
        each->wFlags = static_cast<uint16_t>(each->wFlags | CONNECTOR_NOT_INSTALLED);
    }
}

void* import_createConverter(const ieTableRecord* record)
{
    const Import2PlantFields& f = plantFields();
    LPCSTR type = import2_filledText(record, f.converterType);
    if (type == nullptr) {
        ieErrMgr_recordError("Type must be specified for new converters.", record);
        return nullptr;
    }
    tagCONNECTOR* converter = connector_saveNew(plantConverterKind(type));
    physrec_copyName(converter->szName, record->keyText);
    physrec_copyName(converter->szSerial, traccess_text(record, f.converterSerial));
    ieHashTbl_addEntry(IETABLE_CONVERTER, record->keyText, converter);
    return converter;
}

void import_updateConverter(void* object, const ieTableRecord* record)
{
    auto* converter = static_cast<tagCONNECTOR*>(object);
    RECORD_CHECK(converter, TYPE_CONNECTOR);
    LOCALASSERT(plantIsConverter(converter));
    const Import2PlantFields& f = plantFields();
    physrec_save(converter);
    if (LPCSTR type = import2_givenText(record, f.converterType)) {
        const uint16_t kind = plantConverterKind(type);
        if (kind != converter->wKind) {
            if (plantConnectedEitherSide(converter)) {
                ieErrMgr_informational((plantBarText(converter) +
                                        " was disconnected and replaced with an anonymous converter as a result of "
                                        "updating Type.")
                                           .c_str(),
                                       record);
                converter_replace(connector_saveNew(converter->wKind), converter);
                physrec_save(converter);
            }
            converter->wKind = kind;
            // Its own interface follows its kind, as a new converter's does.
            cmInt_setType(&converter->cm, kind == CONNECTOR_PARALLEL_TO_SERIAL ? INTTYPE_PARALLEL : INTTYPE_SERIAL);
        }
    }
    if (LPCSTR serial = import2_givenText(record, f.converterSerial))
        physrec_copyName(converter->szSerial, serial);
    import_applyUserFields(converter, converter->lpUserFields, record);
}

void* import_createCable(const ieTableRecord* record)
{
    const Import2PlantFields& f = plantFields();
    tagCABLE* cable =
        cable_saveNew(record->keyText, static_cast<int16_t>(xlateCableType_toCode(traccess_text(record, f.cableType))),
                      traccess_text(record, f.cableLength));
    cable->lpLastConnection = physrec_hdr(string_saveAndAddCut(""));
    cable->lTimeStamp = static_cast<int32_t>(plat_wallClockNow() / 1000);
    if (cableType_isSerial(cable->sCableType))
        plantSetLosses(cable, record);
    ieHashTbl_addEntry(IETABLE_CABLE, record->keyText, cable);
    return cable;
}

void import_updateCable(void* object, const ieTableRecord* record)
{
    auto* cable = static_cast<tagCABLE*>(object);
    RECORD_CHECK(cable, TYPE_CABLE);
    const Import2PlantFields& f = plantFields();
    physrec_save(cable);
    if (LPCSTR typeText = import2_givenText(record, f.cableType)) {
        const auto type = static_cast<int16_t>(xlateCableType_toCode(typeText));
        if (cableType_isSerial(type) != cableType_isSerial(cable->sCableType)) {
            cable->lTimeStamp = 0;
            if (tagCMINT* end = cable_findCmInt(cable)) {
                char connection[RINGSTRING_SIZE];
                cable_connection(end, connection, sizeof connection);
                ieErrMgr_informational(formatString("%s '%s' connecting %s was disconnected and placed in inventory "
                                                    "as a result of updating %s.",
                                                    "CABLE", record->keyText, connection, "Type")
                                           .c_str(),
                                       record);
                cable_disconnect(end);
                physrec_save(cable);
            }
        }
        cable->sCableType = type;
    }
    if (LPCSTR length = import2_givenText(record, f.cableLength))
        physrec_copyName(cable->szLength, length);
    if (cableType_isSerial(cable->sCableType))
        plantSetLosses(cable, record);
    if (LPCSTR comment = import2_givenText(record, f.comment))
        physrec_copyName(cable->szComment, comment);
}
