/*
 * Applies imported switch records to the configuration: directors and their ports, crossbars, and
 * the named configurations of a crossbar. A create function handles a record whose object is not
 * found, and an update function writes the record's fields into one that is; directors and ports
 * are refused rather than created. Crossbar configurations are applied by
 * import_applyXbarcfgTable, which reads the stored records itself and needs the crossbars in place
 * first. Default configurations come last, since they name configurations that the same import may
 * have just made. Changes to existing objects are preceded by undo_save, and problems in a record
 * are reported against that record.
 */
#include "di/import2.h"

#include <array>
#include <cstring>
#include <string>

#include "di/cable.h"
#include "di/find.h"
#include "di/ieerrmgr.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/newdel.h"
#include "di/switch.h"
#include "hi/hobj.h"
#include "import2rec.h"
#include "objs/undo.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

// Bounds both the row fields of an XBARCFG record and the loop that applies them. Row i + 1
// describes the control unit interface at index i.
constexpr int32_t kXbarcfgRows = 32;

struct Import2DirFields {
    int32_t controllerLabel = import2_field("DIR", "Controller Label");
    int32_t stringLabel = import2_field("DIR", "String Label");
};
// The fields are looked up by name on the first call and kept, so later records cost no lookup and
// nothing depends on start-up order between source files.
const Import2DirFields& import2DirFields()
{
    static const Import2DirFields fields;
    return fields;
}

struct Import2XbarFields {
    int32_t channelInterfaces = import2_field("XBAR", "# of Channel Interfaces");
    int32_t controlUnitInterfaces = import2_field("XBAR", "# of Control Unit Interfaces");
    int32_t serial = import2_field("XBAR", "Serial number");
    int32_t shortName = import2_field("XBAR", "Short name");
    int32_t defaultConfig = import2_field("XBAR", "Default XBARCFG");
};
const Import2XbarFields& import2XbarFields()
{
    static const Import2XbarFields fields;
    return fields;
}

// "Row 1 Channel Int." to "Row 32 Channel Int.".
const std::array<int32_t, kXbarcfgRows>& import2RowFields()
{
    static const std::array<int32_t, kXbarcfgRows> fields = [] {
        std::array<int32_t, kXbarcfgRows> rows{};
        // Array index and row label differ by one: index 0 holds the field "Row 1 Channel Int."
        // and index 31 holds "Row 32 Channel Int.".
        for (int32_t i = 0; i < kXbarcfgRows; ++i)
            rows[static_cast<size_t>(i)] = import2_field("XBARCFG", formatString("Row %d Channel Int.", i + 1).c_str());
        return rows;
    }();
    return fields;
}

// Gives the internal controller the label of the record, unless the switch has no such controller
// or the label already finds another one. Either refusal is a warning that leaves the old name in
// place.
void dirRelabelInternalController(const tagDIR* dir, LPCSTR label, const ieTableRecord* record)
{
    tagCONTROLLER* controller = dir_findInternalController(dir);
    if (controller == nullptr) {
        ieErrMgr_fieldWarning(
            "Controller Label",
            formatString("Switch '%s' does not support an internal controller.", record->keyText).c_str(), record);
        return;
    }
    void* first = nullptr;
    // Finding the controller itself under the label is no conflict, so a record that repeats the
    // present label passes.
    if (ieHash_findObject(IETABLE_CONTROLLER, label, &first) != 0 && first != controller) {
        ieErrMgr_fieldWarning("Controller Label", formatString("'%s' is not a unique controller label.", label).c_str(),
                              record);
        return;
    }
    undo_save(&controller->hdr);
    physrec_copyName(controller->szName, label);
    ieHash_forgetChildKeys();
}

// Makes the internal string findable under the label in the record. The string's own szName stays
// as it is; just the index gains an entry, which is why no undo_save is needed here.
void dirFileInternalString(const tagDIR* dir, LPCSTR label, const ieTableRecord* record)
{
    tagHOS* hos = dir_findInternalHos(dir);
    if (hos == nullptr) {
        ieErrMgr_fieldWarning(
            "String Label",
            formatString("Switch '%s' does not support an internal controller or string.", record->keyText).c_str(),
            record);
        return;
    }
    // Under its own label the string is filed with its table; filing one
    // entry twice would break the index.
    if (std::strcmp(hos->szName, label) == 0)
        return;
    // Several strings may be filed under one label, so the entries are walked by number until none
    // is left. With two entries of which the second is this string, the walk stops at n = 1 and
    // adds nothing.
    for (int32_t n = 0; ieHashTbl_findEntry(IETABLE_STRING, label, n) != nullptr; ++n)
        if (ieHashTbl_findEntry(IETABLE_STRING, label, n)->object == hos)
            return;
    ieHashTbl_addEntry(IETABLE_STRING, label, hos);
}

void xbarDisconnectForReduction(tagPHYSOBJ* object, const ieTableRecord* record, LPCSTR field)
{
    impconn_disconnectObject(object, record->fileIndex, record->lineNumber,
                             formatString("to accommodate reduction in '%s'", field).c_str());
}

// Frees the ports that a smaller count drops, from the highest index down. Going from 8 to 5
// handles ports 7, 6 and 5; a larger count does nothing. It must run before
// switch_changeNumberOfPorts, while lpPorts still holds the ports to be dropped.
void xbarReduceChannelInterfaces(tagSWITCH* crossbar, int32_t count, const ieTableRecord* record)
{
    for (int32_t i = crossbar->lPortCount - 1; i >= count; --i) {
        tagPORT* port = crossbar->lpPorts[i];
        xbarDisconnectForReduction(reinterpret_cast<tagPHYSOBJ*>(port), record, "# of Channel Interfaces");
        // A port that goes may keep no cable of its own.
        if (port->cm.lpCable != nullptr)
            cable_disconnect(port);
    }
}

void xbarReduceControlUnitInterfaces(tagSWITCH* crossbar, int32_t count, const ieTableRecord* record)
{
    for (int32_t i = crossbar->lLinkCount - 1; i >= count; --i) {
        tagLINK* link = crossbar->lpLinks[i];
        // One call is made for each connection of the link. The count is taken once at the start,
        // so the number of calls does not shift if lSubCount changes during the loop.
        for (int32_t connections = link->lSubCount; connections > 0; --connections)
            xbarDisconnectForReduction(reinterpret_cast<tagPHYSOBJ*>(link), record, "# of Control Unit Interfaces");
    }
}

// Objects found through the index arrive as untyped pointers; the record type is checked here
// before a field of the crossbar is touched.
tagSWITCH* import2Crossbar(void* object)
{
    RECORD_CHECK(static_cast<tagSWITCH*>(object), TYPE_SWITCH);
    return static_cast<tagSWITCH*>(object);
}

// Returns the index of the first configuration with exactly this name, or -1. The caller must pass
// the name as physrec_copyName stores it, or a cut name would not match.
int32_t xbarFindConfig(const tagSWITCH* crossbar, LPCSTR name)
{
    for (int32_t i = 0; i < crossbar->lConfigCount; ++i)
        if (std::strcmp(crossbar->aszConfigNames[i], name) == 0)
            return i;
    return -1;
}

// The returned index is the port number that swConfig_setConnection takes; -1 means that no port
// has exactly this name.
int32_t xbarFindChannelInterface(const tagSWITCH* crossbar, LPCSTR name)
{
    for (int32_t j = 0; j < crossbar->lPortCount; ++j)
        if (std::strcmp(crossbar->lpPorts[j]->szName, name) == 0)
            return j;
    return -1;
}

void xbarApplyDefaultConfiguration(tagSWITCH* crossbar, LPCSTR key, const ieTableRecord* record)
{
    for (int32_t j = 0; j < crossbar->lConfigCount; ++j) {
        // The field holds a whole XBARCFG key, not a bare configuration name, so each
        // configuration's key is built and compared. Without a match the present default stays and
        // a warning is given.
        if (iegen_xbarcfgKey(crossbar, j) == key) {
            switch_setDefaultConfig(crossbar, j);
            return;
        }
    }
    ieErrMgr_fieldWarning("Default XBARCFG", formatString("The '%s' %s does not exist.", key, "XBARCFG").c_str(),
                          record);
}

} // namespace

void* import_createDir(const ieTableRecord* record)
{
    return import2_refuseMissing("Switch '%s' does not exist in the UPKO.", record);
}

// The object is the switch, and the director data hangs from it. A switch without such data is
// passed over silently.
void import_updateDir(void* object, const ieTableRecord* record)
{
    auto* hswitch = static_cast<tagHSWITCH*>(object);
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    tagDIR* dir = hswitch->lpDir;
    if (dir == nullptr)
        return;
    RECORD_CHECK(dir, TYPE_DIR);
    // Labels are taken just for a switch that counts as new; for others they are ignored without a
    // message, while the user fields below are applied either way.
    if (HObj_isNew(hswitch)) {
        const Import2DirFields& f = import2DirFields();
        if (LPCSTR label = import2_filledText(record, f.controllerLabel))
            dirRelabelInternalController(dir, label, record);
        if (LPCSTR label = import2_filledText(record, f.stringLabel))
            dirFileInternalString(dir, label, record);
    }
    import_applyUserFields(dir, dir->lpUserFields, record);
}

void* import_createPort(const ieTableRecord* record)
{
    return import2_refuseMissing("Port '%s' does not exist in the UPKO.", record);
}

void import_updatePort(void* object, const ieTableRecord* record)
{
    auto* port = static_cast<tagHPORT*>(object);
    RECORD_CHECK(port, TYPE_HPORT);
    if (port->eInstalled != 'Y') {
        ieErrMgr_recordError(formatString("Port '%s' is not installed.", record->keyText).c_str(), record);
        return;
    }
    static const int32_t interfaceType = import2_field("PORT", "Interface type");
    LPCSTR kind = import2_givenText(record, interfaceType);
    tagDIRSOC* socket = port->lpDirSoc;
    if (kind == nullptr || socket == nullptr)
        return;
    RECORD_CHECK(socket, TYPE_DIRSOC);
    LOCALASSERT(ie_sameText(kind, "LASER") || ie_sameText(kind, "LED"));
    // LASER sets the one flag and LED clears it; the other bits of wFlags are carried over.
    const uint16_t flags = ie_sameText(kind, "LASER") ? static_cast<uint16_t>(socket->wFlags | DIRSOC_LASER)
                                                      : static_cast<uint16_t>(socket->wFlags & ~DIRSOC_LASER);
    // A port that already has the requested type is left alone, so it puts nothing into undo.
    if (flags != socket->wFlags) {
        undo_save(&socket->hdr);
        socket->wFlags = flags;
    }
}

void* import_createXbar(const ieTableRecord* record)
{
    const Import2XbarFields& f = import2XbarFields();
    tagSWITCH* crossbar =
        switch_saveNew(traccess_int(record, f.channelInterfaces), traccess_int(record, f.controlUnitInterfaces));
    physrec_copyName(crossbar->szName, record->keyText);
    physrec_copyName(crossbar->szSerial, traccess_text(record, f.serial));
    physrec_copyName(crossbar->szShortName, traccess_text(record, f.shortName));
    // Filed under the record's key, the same text by which import_applyXbarcfgTable looks the
    // crossbar up for its configurations and its default.
    ieHashTbl_addEntry(IETABLE_XBAR, record->keyText, crossbar);
    return crossbar;
}

// A field that is not given keeps its present value. The default configuration is not handled
// here, because it may name a configuration that is applied later.
void import_updateXbar(void* object, const ieTableRecord* record)
{
    tagSWITCH* crossbar = import2Crossbar(object);
    const Import2XbarFields& f = import2XbarFields();
    undo_save(&crossbar->hdr);
    if (import2_given(record, f.channelInterfaces)) {
        const int32_t count = traccess_int(record, f.channelInterfaces);
        if (count != crossbar->lPortCount) {
            // Connections are taken off before the count changes, while the interfaces to be
            // removed can still be reached. The control unit interfaces below follow the same
            // order.
            xbarReduceChannelInterfaces(crossbar, count, record);
            switch_changeNumberOfPorts(crossbar, count);
        }
    }
    if (import2_given(record, f.controlUnitInterfaces)) {
        const int32_t count = traccess_int(record, f.controlUnitInterfaces);
        if (count != crossbar->lLinkCount) {
            xbarReduceControlUnitInterfaces(crossbar, count, record);
            switch_changeNumberOfLinks(crossbar, count);
        }
    }
    if (LPCSTR serial = import2_givenText(record, f.serial))
        physrec_copyName(crossbar->szSerial, serial);
    if (LPCSTR shortName = import2_givenText(record, f.shortName))
        physrec_copyName(crossbar->szShortName, shortName);
    import_applyUserFields(crossbar, crossbar->lpUserFields, record);
}

// Makes the named configuration match the record, adding it if it is new. The record replaces the
// configuration as a whole: a row left blank or not given clears the connection of its interface.
void import_applyXbarConfiguration(const ieTableRecord* record, LPCSTR name, tagSWITCH* crossbar)
{
    // Compared as the crossbar keeps it: a longer name would otherwise
    // never find the configuration it made.
    char kept[sizeof crossbar->aszConfigNames[0]];
    physrec_copyName(kept, name);
    int32_t config = xbarFindConfig(crossbar, kept);
    if (config < 0) {
        // The limit is tested after the search by name, so a crossbar whose configurations are all
        // in use still accepts changes to an existing one.
        if (crossbar->lConfigCount >= SWITCH_MAX_CONFIGS) {
            ieErrMgr_recordError(
                formatString("%d named configurations are supported.  They are all in use.", SWITCH_MAX_CONFIGS)
                    .c_str(),
                record);
            return;
        }
        config = switch_addConfig(crossbar, kept);
    }
    const std::array<int32_t, kXbarcfgRows>& rows = import2RowFields();
    for (int32_t i = 0; i < kXbarcfgRows; ++i) {
        const int32_t field = rows[static_cast<size_t>(i)];
        LPCSTR given = import2_givenText(record, field);
        const std::string text = given != nullptr ? given : "";
        const char* fieldName = ieCatalogue()[static_cast<size_t>(field)].fieldName;
        // Rows past the last control unit interface matter just when filled. With 16 interfaces,
        // text in row 17 (i = 16) brings a warning, and a blank row 17 is ignored.
        if (i < crossbar->lLinkCount) {
            tagLINK* link = crossbar->lpLinks[i];
            undo_save(&link->hdr);
            // Cleared before the row is read further, so an old connection does not survive beside
            // the new one. A row naming an unknown channel interface therefore leaves this
            // interface unconnected.
            link->aulConnMasks[config] = 0;
            if (text.empty())
                continue;
            const int32_t port = xbarFindChannelInterface(crossbar, text.c_str());
            if (port >= 0)
                swConfig_setConnection(crossbar, config, port, i);
            else
                ieErrMgr_fieldWarning(fieldName,
                                      formatString("Crossbar channel interface '%s' does not exist on crossbar "
                                                   "switch '%s'.",
                                                   text.c_str(), crossbar->szName)
                                          .c_str(),
                                      record);
        } else if (!text.empty()) {
            ieErrMgr_fieldWarning(fieldName,
                                  formatString("Crossbar control unit interface '%d' does not exist on crossbar "
                                               "switch '%s'. This crossbar switch has only %d control unit "
                                               "interfaces.",
                                               i + 1, crossbar->szName, crossbar->lLinkCount)
                                      .c_str(),
                                  record);
        }
    }
}

void import_applyXbarcfgTable()
{
    ieHashTbl_populate(IETABLE_XBAR);
    const char joint = ieGetConcatenator();
    const int32_t count = tmgr_recordCount(IETABLE_XBARCFG);
    for (int32_t i = 0; i < count; ++i) {
        // The record must be used before the next one of this table is fetched: a packed or
        // spilling store may reuse its memory for that.
        const ieTableRecord* record = tmgr_getRecord(IETABLE_XBARCFG, i);
        const std::string key = record->keyText;
        // The key is split at the first joint. If the joint were '/', "XB01/DAY" would give at =
        // 4, crossbar "XB01" and configuration "DAY"; further joints would belong to the
        // configuration name.
        const size_t at = key.find(joint);
        void* crossbar = nullptr;
        // Anything but exactly one match is refused, so a name shared by several crossbars fails
        // as a missing one does.
        if (ieHash_findObject(IETABLE_XBAR, key.substr(0, at), &crossbar) != 1)
            ieErrMgr_recordError(formatString("The crossbar switch for '%s' does not exist.", key.c_str()).c_str(),
                                 record);
        else if (at == std::string::npos || at + 1 == key.size())
            ieErrMgr_recordError("No crossbar configuration name is specified.", record);
        else
            import_applyXbarConfiguration(record, key.substr(at + 1).c_str(), import2Crossbar(crossbar));
        ieProgress_step();
    }
    ieUpdated_reset();
    const int32_t xbars = tmgr_recordCount(IETABLE_XBAR);
    const int32_t defaultField = import2XbarFields().defaultConfig;
    // A second pass, run once all configurations are in place, so that a default can name one made
    // in the loop above.
    for (int32_t i = 0; i < xbars; ++i) {
        const ieTableRecord* record = tmgr_getRecord(IETABLE_XBAR, i);
        void* object = nullptr;
        // The first record that finds a crossbar decides; later records for the same crossbar are
        // skipped.
        if (ieHash_findObject(IETABLE_XBAR, record->keyText, &object) != 1 || ieUpdated_contains(object))
            continue;
        tagSWITCH* crossbar = import2Crossbar(object);
        if (LPCSTR key = import2_filledText(record, defaultField))
            xbarApplyDefaultConfiguration(crossbar, key, record);
        // Marked even if the record gave no default, so a later duplicate cannot supply one.
        ieUpdated_mark(crossbar, record->fileIndex, record->lineNumber);
    }
}
