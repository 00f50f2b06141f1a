// Columns of cables and of the physical objects that hold user fields.
#include <cstring>
#include <string>

#include "columnskinds.h"
#include "columnstable.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/columns.h"
#include "di/connector.h"
#include "di/ctrlsensed.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/objname.h"
#include "di/switch.h"
#include "objs/pstring.h"
#include "objs/util.h"
#include "objs/vla.h"
#include "textbuf.h"

namespace {

// The cable of the row: the row itself, or the cable at a cable end.
const tagCABLE* cableOf(const void* object)
{
    // The type in the leading tagHEADER decides how the untyped row is read, so every object
    // passed here must begin with that header.
    LOCALASSERT(object != nullptr);
    switch (static_cast<const tagHEADER*>(object)->type) {
    case TYPE_CABLE:
        return static_cast<const tagCABLE*>(object);
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CUINT:
    case TYPE_CONNECTOR: {
        // The five end types are all read through tagCMINT, which requires each of them to start
        // with that layout. An end with no cable attached trips the assertion, so callers should
        // ask only for ends that are connected.
        const tagCABLE* cable = static_cast<const tagCMINT*>(object)->lpCable;
        LOCALASSERT(cable != nullptr);
        return cable;
    }
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Null means that no last connection is recorded. Both last-use columns test for it before they
// use the text.
const char* lastUseOf(const tagCABLE* cable)
{
    return cable->lpLastConnection != nullptr ? string_text(reinterpret_cast<tagPSTR*>(cable->lpLastConnection))
                                              : nullptr;
}

using CableText = ColumnEntry<const void*, const char*>;
const CableText kCableTexts[] = {
    {"ID", [](const void* o) -> const char* { return scratchText(fieldText(cableOf(o)->szName)); }},
    {"Length", [](const void* o) -> const char* { return scratchText(fieldText(cableOf(o)->szLength)); }},
    {"Connects",
     [](const void* o) -> const char* {
         // Called only for its checks on the row's type and cable; the result is dropped because
         // cable_connection takes the row itself, which may be a cable end.
         cableOf(o);
         LPSTR out = RingString(0);
         cable_connection(o, out, RINGSTRING_SIZE);
         return out;
     }},
    {"Comment", [](const void* o) -> const char* { return scratchText(fieldText(cableOf(o)->szComment)); }},
    {"Last use",
     [](const void* o) -> const char* {
         // The text is returned without a scratch copy, so the pointer is the one that string_text
         // handed out.
         const char* text = lastUseOf(cableOf(o));
         return text != nullptr ? text : columnsEmpty();
     }},
    {"Time of last use",
     [](const void* o) -> const char* {
         const tagCABLE* cable = cableOf(o);
         const char* text = lastUseOf(cable);
         // The time is shown only when the last-use text names something other than "Inventory" or
         // "Imported" and a time stamp is set. With the text "Imported" and a stamp of 1000000 the
         // column stays empty. The null test has to stay first, as the later tests read the text.
         if (text == nullptr || *text == '\0' || std::strcmp(text, "Inventory") == 0 ||
             std::strcmp(text, "Imported") == 0 || cable->lTimeStamp == 0)
             return columnsEmpty();
         return scratchText(util_getTimeStamp(static_cast<time_t>(cable->lTimeStamp)));
     }},
};

using CableNumber = ColumnEntry<const void*, double>;
// These columns are numbers and live apart from the texts, so "Type" or "Loss A" has to be asked
// for through columnsCable_number. The cast to uint16_t makes the cable type unsigned: a stored -1
// comes out as 65535.
const CableNumber kCableNumbers[] = {
    {"Type", [](const void* o) -> double { return static_cast<uint16_t>(cableOf(o)->sCableType); }},
    {"Loss A", [](const void* o) -> double { return cableOf(o)->fLossA; }},
    {"Loss B", [](const void* o) -> double { return cableOf(o)->fLossB; }},
};

// Checks the panel and its cabinet together, so the patchport columns can follow both pointers
// without tests of their own.
const tagPANEL* panelOf(const tagCONNECTOR* c)
{
    LOCALASSERT(c->lpPanel != nullptr && c->lpPanel->lpCabinet != nullptr);
    return c->lpPanel;
}

using ConnectorText = ColumnEntry<const tagCONNECTOR*, const char*>;
const ConnectorText kPatchportTexts[] = {
    {"Cabinet ID",
     [](const tagCONNECTOR* c) -> const char* { return scratchText(fieldText(panelOf(c)->lpCabinet->szId)); }},
    {"Panel ID",
     [](const tagCONNECTOR* c) -> const char* {
         const tagPANEL* panel = panelOf(c);
         // The panel is qualified by its cabinet: cabinet "C1" with panel "P2" reads "C1.P2".
         return scratchText(fieldText(panel->lpCabinet->szId) + "." + fieldText(panel->szId));
     }},
};
const ConnectorText kConverterTexts[] = {
    {"Object", [](const tagCONNECTOR* c) -> const char* { return scratchText(fieldText(c->szName)); }},
    {"Object Type", [](const tagCONNECTOR*) -> const char* { return "Converter"; }},
};

// The first host CU of the controller, or null.
const tagHCU* firstHCu(const tagCONTROLLER* c)
{
    // The set is passed by address, so its handle is read again after the call for the size, the
    // element and the release. The element pointer is taken before ocl_del, and the size test
    // keeps ocl_at away from an empty set.
    OCL set = ocl_new(8);
    controller_HCuSet(c, &set);
    const auto* hcu = ocl_size(set) > 0 ? reinterpret_cast<const tagHCU*>(ocl_at(set, 0)) : nullptr;
    ocl_del(set);
    return hcu;
}

using ControllerText = ColumnEntry<const tagCONTROLLER*, const char*>;
const ControllerText kControllerTexts[] = {
    {"Control units",
     [](const tagCONTROLLER* c) -> const char* {
         OCL set = ocl_new(8);
         controller_HCuSet(c, &set);
         // The list text has to be built while the set still exists; only the finished text is
         // used after ocl_del.
         const char* text = columns_objectListText(set);
         ocl_del(set);
         return text;
     }},
    {"Control unit type",
     [](const tagCONTROLLER* c) -> const char* {
         const tagHCU* hcu = firstHCu(c);
         return hcu != nullptr ? columnsTypeAndModel(fieldText(hcu->szCuUnit), fieldText(hcu->szCuModel))
                               : columnsEmpty();
     }},
    {"Physical description",
     [](const tagCONTROLLER* c) -> const char* {
         const tagSUBSYSTEM* subsystem = c->lpSubsystem;
         // Either link may be missing, the subsystem or its type, and both cases show an empty
         // column.
         if (subsystem == nullptr || subsystem->lpSubsysType == nullptr)
             return columnsEmpty();
         return scratchText(fieldText(subsystem->lpSubsysType->szName));
     }},
    {"Device Type", [](const tagCONTROLLER* c) -> const char* { return controller_getDeviceType(c); }},
    {"Object", [](const tagCONTROLLER* c) -> const char* { return scratchText(fieldText(c->szName)); }},
    {"Object Type", [](const tagCONTROLLER*) -> const char* { return "Controller"; }},
};

// The object-bar texts of strings and units for their "Object" column.
char objectBuffer[RINGSTRING_SIZE];

// Each call overwrites the one buffer that strings and units share. A caller that needs two of
// these names at once must copy the first before asking for the second.
const char* objectName(const void* object)
{
    nameObjectBarText(object, objectBuffer, sizeof objectBuffer);
    return objectBuffer;
}

using StringText = ColumnEntry<const tagHOS*, const char*>;
const StringText kStringTexts[] = {
    {"Devices", [](const tagHOS* h) -> const char* { return hos_szAddressRange(h); }},
    {"Device type",
     [](const tagHOS* h) -> const char* {
         // The first unit that has devices decides, through its first device. With units of 0, 0
         // and 4 devices, device 0 of the third unit is used. If that device has no lpHDev the
         // column is empty, and the later devices and units are not tried.
         for (int32_t i = 0; i < vla_size(h->vlaUnits); ++i) {
             const auto* unit = reinterpret_cast<const tagUNIT*>(vla_get(h->vlaUnits, i));
             if (vla_size(unit->vlaDevices) == 0)
                 continue;
             const auto* device = reinterpret_cast<const tagDEVICE*>(vla_get(unit->vlaDevices, 0));
             const tagHDEV* hdev = device->lpHDev;
             return hdev != nullptr ? columnsTypeAndModel(fieldText(hdev->szDevUnit), fieldText(hdev->szDevModel))
                                    : columnsEmpty();
         }
         return columnsEmpty();
     }},
    {"Physical description",
     [](const tagHOS* h) -> const char* {
         return h->lpStringType != nullptr ? scratchText(fieldText(h->lpStringType->szName)) : columnsEmpty();
     }},
    {"Object", [](const tagHOS* h) -> const char* { return objectName(h); }},
    {"Object Type", [](const tagHOS*) -> const char* { return "String"; }},
};

using UnitText = ColumnEntry<const tagUNIT*, const char*>;
const UnitText kUnitTexts[] = {
    {"Object", [](const tagUNIT* u) -> const char* { return objectName(u); }},
    {"Object Type", [](const tagUNIT*) -> const char* { return "String Unit"; }},
};

using XbarText = ColumnEntry<const tagSWITCH*, const char*>;
const XbarText kXbarTexts[] = {
    {"Visualized configuration",
     [](const tagSWITCH* x) -> const char* {
         // A negative lShownConfig means that no configuration is shown. Zero is a valid value and
         // is passed on to swConfig_getName.
         return x->lShownConfig < 0 ? columnsEmpty() : swConfig_getName(x, x->lShownConfig);
     }},
    {"Object", [](const tagSWITCH* x) -> const char* { return scratchText(fieldText(x->szName)); }},
    {"Object Type", [](const tagSWITCH*) -> const char* { return "Crossbar Switch"; }},
};

using CabinetText = ColumnEntry<const tagCABINET*, const char*>;
// Only the exact value 1 in lGeneralBox gives "General Box"; every other value reads as "Cabinet".
const CabinetText kCabinetTexts[] = {
    {"Object", [](const tagCABINET* c) -> const char* { return scratchText(fieldText(c->szId)); }},
    {"Object Type", [](const tagCABINET* c) -> const char* { return c->lGeneralBox == 1 ? "General Box" : "Cabinet"; }},
};

using CabinetNumber = ColumnEntry<const tagCABINET*, double>;
const CabinetNumber kCabinetNumbers[] = {
    {"# of panels", [](const tagCABINET* c) -> double { return vla_size(c->vlaPanels); }},
};

// Passes the row through once its header type is confirmed. As it is evaluated as an argument of
// columnValue, the check runs before any column function touches the row. Row must have a direct
// hdr member.
template <class Row> const Row* ofType(const Row* row, OBJTYPEID type)
{
    LOCALASSERT(row != nullptr && row->hdr.type == type);
    return row;
}

} // namespace

// No type check is made here because the rows may be cables or several kinds of cable end; each
// column function checks through cableOf instead.
const char* columnsCable_text(const char* column, const void* object)
{
    return columnValue(kCableTexts, column, object);
}

double columnsCable_number(const char* column, const void* object)
{
    return columnValue(kCableNumbers, column, object);
}

const char* columnsConnector_text(const char* column, const tagCONNECTOR* connector)
{
    // The header of a connector sits inside its cm member, so ofType, which reads row->hdr, is not
    // used here.
    LOCALASSERT(connector->cm.hdr.type == TYPE_CONNECTOR);
    // Any kind other than CONNECTOR_PATCHPORT takes the converter columns. The two tables share no
    // column name, so the caller has to ask for columns that fit the connector's kind.
    return connector->wKind == CONNECTOR_PATCHPORT ? columnValue(kPatchportTexts, column, connector)
                                                   : columnValue(kConverterTexts, column, connector);
}

const char* columnsController_text(const char* column, const tagCONTROLLER* controller)
{
    return columnValue(kControllerTexts, column, ofType(controller, TYPE_CONTROLLER));
}

const char* columnsString_text(const char* column, const tagHOS* hos)
{
    return columnValue(kStringTexts, column, ofType(hos, TYPE_HOS));
}

const char* columnsUnit_text(const char* column, const tagUNIT* unit)
{
    return columnValue(kUnitTexts, column, ofType(unit, TYPE_UNIT));
}

const char* columnsXbar_text(const char* column, const tagSWITCH* xbar)
{
    return columnValue(kXbarTexts, column, ofType(xbar, TYPE_SWITCH));
}

const char* columnsCabinet_text(const char* column, const tagCABINET* cabinet)
{
    return columnValue(kCabinetTexts, column, ofType(cabinet, TYPE_CABINET));
}

// Serves the numeric column of a cabinet; its "Object" and "Object Type" are found only through
// columnsCabinet_text.
double columnsCabinet_number(const char* column, const tagCABINET* cabinet)
{
    return columnValue(kCabinetNumbers, column, ofType(cabinet, TYPE_CABINET));
}
