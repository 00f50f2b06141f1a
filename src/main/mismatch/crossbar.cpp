// Crossbar switches: created and deleted, their channel interfaces (ports)
// and control-unit interfaces (links) added and removed at the end, and
// their configurations. A switch is always found by the first part of the
// name; these families refuse an attribute they do not know.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "di/cmint.h"
#include "di/deleters.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/physobj.h"
#include "di/switch.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/undo.h"
#include "workers.h"

namespace {

// A configuration's name holds this many characters.
constexpr size_t kCrossbarConfigName = sizeof(tagSWITCH::aszConfigNames[0]) - 1;

tagSWITCH* crossbarOf(const char* name)
{
    // The name may be that of the switch or of one of its parts, as ie_extractParentKey reduces it
    // to the switch's key. A record that is no longer live is treated like a missing one.
    void* found = nullptr;
    const std::string key = ie_extractParentKey(name);
    if (ieHash_findObject(IETABLE_XBAR, key, &found) == 0 || !mcf_isLive(found))
        return nullptr;
    return static_cast<tagSWITCH*>(found);
}

// The part after the first concatenator, the whole text without one.
std::string crossbarPart(const char* text)
{
    // Only the first dot splits, so "SW1.CFG.A" gives "CFG.A" and a configuration name may contain
    // dots itself.
    const char* joint = std::strchr(text, '.');
    return joint != nullptr ? joint + 1 : text;
}

// The configuration's index, -1 when the switch has none of that name.
int32_t crossbarConfig(const tagSWITCH* crossbar, const std::string& name)
{
    for (int32_t config = 0; config < switch_getConfigCount(crossbar); ++config)
        if (name == swConfig_getName(crossbar, config))
            return config;
    // Callers must test for -1 before using the result, as it serves as an array index.
    return -1;
}

int32_t createCrossbar(s_mismatch* m)
{
    char label[sizeof(tagSWITCH::szName)];
    auto* crossbar = reinterpret_cast<tagSWITCH*>(undo_saveNew(TYPE_SWITCH));
    // Its interfaces and configurations come with their own mismatches.
    crossbar->lDefaultConfig = -1;
    // No configuration exists yet, so -1, which is no valid index, stands in both fields.
    crossbar->lShownConfig = -1;
    // The buffer has the size of szName, so whatever fits it also fits the field in the copy that
    // follows.
    mcf_copyText(m, label, m->name);
    std::strcpy(crossbar->szName, label);
    // The orphan list is saved before the new switch joins it, so that undo has the list's earlier
    // state.
    undo_saveSwitchOrphans();
    addOCLSwitchOrphans(&crossbar->hdr);
    // Later mismatches for this switch's ports, links and configurations find it through this
    // entry.
    ieHashTbl_addEntry(IETABLE_XBAR, m->name, crossbar);
    return mcf_succeed(m);
}

int32_t deleteCrossbar(s_mismatch* m)
{
    tagSWITCH* crossbar = crossbarOf(m->name);
    // A switch that is already gone is what the mismatch asks for, so this counts as success.
    if (crossbar == nullptr)
        return mcf_succeed(m);
    if (!switch_delete(nullptr, crossbar))
        return mcf_fail(m, "XBAR %s still connected", m->name);
    // Reached only after the deletion worked; a switch that is still connected keeps its index
    // entry and can be found again.
    ieHashTbl_removeEntry(IETABLE_XBAR, m->name, crossbar);
    return mcf_succeed(m);
}

int32_t setCrossbarAttribute(s_mismatch* m)
{
    tagSWITCH* crossbar = crossbarOf(m->name);
    if (crossbar == nullptr) {
        mcf_fail(m, "object not found: \"%s\"", m->name);
        return 0;
    }
    const char* value = mcf_localValue(m);
    // The counts change through applyXCIMismatch and applyXCUIMismatch, one interface at a time,
    // so nothing is left to do here.
    if (mcf_attributeIs(m, "# Channel Interfaces") || mcf_attributeIs(m, "# CU Interfaces"))
        return mcf_succeed(m);
    if (mcf_attributeIs(m, "Default XBARCFG")) {
        // The value may carry the switch's name in front: "SW1.CFGA" is looked up as "CFGA".
        const int32_t config = crossbarConfig(crossbar, crossbarPart(value));
        if (config < 0)
            return mcf_fail(m, "XBAR Config %s not found", value);
        switch_setDefaultConfig(crossbar, config);
        return mcf_succeed(m);
    }
    // Saved before the first write, once for all the text attributes below.
    mcf_save(crossbar);
    if (mcf_attributeIs(m, "Label"))
        mcf_copyText(m, crossbar->szName, value);
    else if (mcf_attributeIs(m, "Serial number"))
        mcf_copyText(m, crossbar->szSerial, value);
    else if (mcf_attributeIs(m, "Short name"))
        mcf_copyText(m, crossbar->szShortName, value);
    else
        return mcf_fail(m, "Attribute '%s' is not supported", mcf_attributeName(m));
    return mcf_succeed(m);
}

// The last port or link comes free for its removal; false with the
// mismatch failed when a connection cannot be broken.
bool freeLast(s_mismatch* m, tagSWITCH* crossbar, bool ports)
{
    // Relies on the caller's range check: removing one from a count that must stay at least 1
    // means there are two or more, so the last index is valid.
    if (ports) {
        if (physObj_disconnectCompletely(&crossbar->lpPorts[crossbar->lPortCount - 1]->cm.hdr, nullptr))
            return true;
        mcf_fail(m, "%s", "Port still connected");
        return false;
    }
    tagLINK* link = crossbar->lpLinks[crossbar->lLinkCount - 1];
    // Runs from the end because disconnecting one object can take other ends off the link and
    // shorten the list; the count is read again on each pass for the same reason.
    for (int32_t k = logcableSrc_getnSubCmInts(link) - 1; k >= 0; --k) {
        if (k >= logcableSrc_getnSubCmInts(link))
            continue; // taken with a later one
        tagHEADER* below = cmInt_logSub(logcableSrc_getSubCmInt(link, k));
        if (below != nullptr && !physObj_disconnectCompletely(below, nullptr)) {
            mcf_fail(m, "%s", "Link still connected");
            return false;
        }
    }
    return true;
}

// One port or link more (delta 1) or less (-1), at the end.
int32_t resizeCrossbar(s_mismatch* m, bool ports, int32_t delta)
{
    tagSWITCH* crossbar = crossbarOf(m->name);
    if (crossbar == nullptr)
        return mcf_succeed(m);
    // The new count is checked before anything is disconnected: 32 + 1 and 1 - 1 are both refused
    // with the switch untouched.
    const int32_t count = (ports ? crossbar->lPortCount : crossbar->lLinkCount) + delta;
    // A switch holds 1 to 32 of each; the local side can be a folder the
    // user edited.
    if (count < 1 || count > (ports ? SWITCH_MAX_PORTS : SWITCH_MAX_LINKS))
        return mcf_fail(m, "unknown object value: \"%s\"", m->name);
    // The last interface must be free of connections before the resize drops it; freeLast has
    // already failed the mismatch when it returns false.
    if (delta < 0 && !freeLast(m, crossbar, ports))
        return -1;
    if (ports)
        switch_changeNumberOfPorts(crossbar, count);
    else
        switch_changeNumberOfLinks(crossbar, count);
    return mcf_succeed(m);
}

int32_t applyInterfaceMismatch(const char* routine, s_mismatch* m, bool ports)
{
    if (m->kind == MISMATCH_SUBOBJECT && m->verb == MISMATCH_ADD)
        return resizeCrossbar(m, ports, 1);
    if (m->kind == MISMATCH_SUBOBJECT && m->verb == MISMATCH_DELETE)
        return resizeCrossbar(m, ports, -1);
    // An added attribute needs no work and is marked done. Other combinations are only traced and
    // return 0.
    if (m->kind == MISMATCH_ATTRIBUTE && m->verb == MISMATCH_ADD)
        return mcf_succeed(m);
    mcf_traceSkipped(routine, m);
    return 0;
}

int32_t addCrossbarConfig(s_mismatch* m)
{
    tagSWITCH* crossbar = crossbarOf(m->name);
    if (crossbar == nullptr)
        return mcf_fail(m, "object not found: \"%s\"", m->name);
    const std::string name = crossbarPart(m->name);
    // Tested before the limits, so a name that already exists succeeds even on a full switch.
    if (crossbarConfig(crossbar, name) >= 0)
        return mcf_succeed(m);
    // The record holds 15 names of 31 characters.
    if (name.size() > kCrossbarConfigName || switch_getConfigCount(crossbar) >= SWITCH_MAX_CONFIGS)
        return mcf_fail(m, "unknown object value: \"%s\"", m->name);
    switch_addConfig(crossbar, name.c_str());
    return mcf_succeed(m);
}

int32_t deleteCrossbarConfig(s_mismatch* m)
{
    tagSWITCH* crossbar = crossbarOf(m->name);
    // A missing switch and a missing configuration both end as -1, and both count as already
    // deleted.
    const int32_t config = crossbar != nullptr ? crossbarConfig(crossbar, crossbarPart(m->name)) : -1;
    if (config >= 0)
        switch_deleteConfig(crossbar, config);
    return mcf_succeed(m);
}

// The row an attribute "Row <r> Channel Int." names, 0 for none.
int32_t configRow(const char* attribute)
{
    // The %n result is what proves the whole pattern matched. "Row 3 Channel Int." sets end to 18,
    // where the text stops, and gives 3. "Row 3 X" still reads one number but leaves end at 0, so
    // the test sees 'R' and the answer is 0.
    int row = 0;
    int end = 0;
    if (attribute == nullptr || std::sscanf(attribute, "Row %d Channel Int.%n", &row, &end) != 1 ||
        attribute[end] != '\0')
        return 0;
    return row;
}

int32_t setCrossbarConfigAttribute(s_mismatch* m)
{
    const int32_t row = configRow(mcf_attributeName(m));
    // Attributes that name no row are accepted without a change.
    if (row <= 0)
        return mcf_succeed(m);
    tagSWITCH* crossbar = crossbarOf(m->name);
    if (crossbar == nullptr)
        return mcf_fail(m, "XBAR switch of %s not found", m->name);
    // Rows stand for links and count from 1, so the highest usable row equals the link count. A
    // row beyond it has no link to set.
    if (row > crossbar->lLinkCount) {
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return 0;
    }
    const int32_t config = crossbarConfig(crossbar, crossbarPart(m->name));
    if (config < 0)
        return mcf_fail(m, "XBAR config of %s not found", m->name);
    const char* value = mcf_localValue(m);
    if (value[0] != '\0') {
        char* end = nullptr;
        const long number = std::strtol(value, &end, 10);
        // Ports are numbered from 1 in the value and from 0 in the switch: "4" becomes port 3. "0"
        // and "4x" both give -1 and are left as implicit.
        const long port = *end == '\0' ? number - 1 : -1;
        if (port < 0 || port >= crossbar->lPortCount) {
            m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
            return 0;
        }
        swConfig_setConnection(crossbar, config, static_cast<int32_t>(port), row - 1);
    } else {
        // An empty value clears the row: the link's mask for this configuration drops every port
        // at once, after the link is saved for undo.
        tagLINK* link = crossbar->lpLinks[row - 1];
        mcf_save(link);
        link->aulConnMasks[config] = 0;
    }
    return mcf_succeed(m);
}

} // namespace

int32_t applyXBARMismatch(s_mismatch* m)
{
    return mcf_applyByKind(m, {MISMATCH_OBJECT, createCrossbar, deleteCrossbar, setCrossbarAttribute},
                           "applyXBARMismatch");
}

int32_t applyXCIMismatch(s_mismatch* m)
{
    // True selects the switch's ports; applyXCUIMismatch passes false for its links.
    return applyInterfaceMismatch("applyXCIMismatch", m, true);
}

int32_t applyXCUIMismatch(s_mismatch* m)
{
    return applyInterfaceMismatch("applyXCUIMismatch", m, false);
}

int32_t applyXBARCFGMismatch(s_mismatch* m)
{
    // Configurations are registered as subobjects, unlike the switch itself, because they live
    // inside its record.
    return mcf_applyByKind(m, {MISMATCH_SUBOBJECT, addCrossbarConfig, deleteCrossbarConfig, setCrossbarConfigAttribute},
                           "applyXBARCFGMismatch");
}
