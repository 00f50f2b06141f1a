/*
 * Maintains crossbar switch records with their ports, links and named configurations, and finds
 * the objects reachable through them. Connections are stored in the links, one mask per
 * configuration with a bit per port, while the selection is stored in the switch, one mask per
 * port with a bit per link. Configurations are addressed by position, so a deletion shifts the
 * later ones, and -1 stands for none. The set queries work in two stages: a recursive walk up or
 * down through cascaded switches collects ports or links, then an add function turns these into
 * paths, directors, interfaces or segments.
 */
#include "di/switch.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <plat/controls.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/find.h"
#include "di/matrixset.h"
#include "di/newdel.h"
#include "di/relsets.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "physrec.h"
#include "poolset.h"
#include "relset.h"

namespace {

constexpr int32_t kSwitchTrace = 1324;

// Bit i of a 32-bit connection or selection mask, in the bit order of the
// bit arrays: 16-bit words, most significant bit first.
uint32_t maskBit(int32_t i)
{
    // Positions 0 to 15 fill the low half of the mask and 16 to 31 the high half, each from its
    // top bit down: 0 gives 0x00008000, 15 gives 0x00000001, 16 gives 0x80000000 and 31 gives
    // 0x00010000. Code that sets a bit and code that tests it must both use this order.
    return (0x8000u >> (i % 16)) << (16 * (i / 16));
}

void checkConfig(const tagSWITCH* crossbar, int32_t config)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    LOCALASSERT(0 <= config && config < crossbar->lConfigCount);
}

void checkPortAndLink(const tagSWITCH* crossbar, int32_t port, int32_t link)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    LOCALASSERT(0 <= port && port < crossbar->lPortCount && 0 <= link && link < crossbar->lLinkCount);
}

void nameLink(tagLINK* link, int32_t index)
{
    physrec_save(link);
    switch_linkNameAt(index, link->szName, sizeof link->szName);
}

void namePort(tagPORT* port, int32_t index)
{
    physrec_save(port);
    wsprintf(port->szName, "%.1d", index + 1);
}

// The new index of a configuration after config was deleted.
int32_t afterDeletion(int32_t index, int32_t config)
{
    // Deleting configuration 2 turns 2 into -1 and 3 into 2, and leaves 1 as it is. An index that
    // is already -1 also stays, being below any valid config.
    if (index == config)
        return -1;
    return index > config ? index - 1 : index;
}

template <class T> int32_t indexIn(T* const (&array)[32], int32_t count, const T* record)
{
    for (int32_t i = 0; i < count; ++i) {
        if (array[i] == record)
            return i;
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

} // namespace

// Index 0 becomes A1 and index 25 becomes Z26. At index 26 the counter reaches 36, which is 10 in
// base 36, so the name is 1027.
void switch_linkNameAt(int32_t index, LPSTR buffer, size_t size)
{
    // A counter from 10 in base 36, then the position plus 1.
    char reversed[8];
    int32_t length = 0;
    // Digits come out lowest first, hence the reversal below. A positive 32-bit number has at most
    // six digits in base 36, so they fit the array.
    for (int32_t n = 10 + index; n > 0 || length == 0; n /= 36) {
        const int32_t digit = n % 36;
        reversed[length++] = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    }
    std::string name(reversed, reversed + length);
    std::reverse(name.begin(), name.end());
    name += std::to_string(index + 1);
    lstrcpyn(buffer, name.c_str(), static_cast<int>(size));
}

void switch_nameInterfaces(tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    for (int32_t i = 0; i < crossbar->lPortCount; ++i)
        namePort(crossbar->lpPorts[i], i);
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i)
        nameLink(crossbar->lpLinks[i], i);
}

int32_t switch_allSet(OCL* set)
{
    return poolset_addAll(TYPE_SWITCH, set);
}

// Shrinks from the end, so the remaining ports keep their indexes. A count of 0 removes all ports;
// a count at or above the present one removes none.
void switch_dropPorts(tagSWITCH* crossbar, int32_t count)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    physrec_save(crossbar);
    while (crossbar->lPortCount > count) {
        tagPORT* port = crossbar->lpPorts[crossbar->lPortCount - 1];
        physrec_save(port);
        // The slot, the count and the back pointer are cleared first, so while port_destroy runs
        // the switch no longer lists the port and the port no longer refers to the switch.
        crossbar->lpPorts[--crossbar->lPortCount] = nullptr;
        port->lpSwitch = nullptr;
        port_destroy(port);
    }
}

// Detaches before destroying, like switch_dropPorts. The connection masks go with the link, as
// they are stored in its record.
void switch_dropLinks(tagSWITCH* crossbar, int32_t count)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    physrec_save(crossbar);
    while (crossbar->lLinkCount > count) {
        tagLINK* link = crossbar->lpLinks[crossbar->lLinkCount - 1];
        physrec_save(link);
        crossbar->lpLinks[--crossbar->lLinkCount] = nullptr;
        link->lpSwitch = nullptr;
        link_destroy(link);
    }
}

void switch_changeNumberOfPorts(tagSWITCH* crossbar, int32_t count)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    LOCALASSERT(1 <= count && count <= SWITCH_MAX_PORTS);
    if (count == crossbar->lPortCount)
        return;
    // Drops nothing when the number grows, but still passes the switch to physrec_save, which the
    // appending loop below does not do itself.
    switch_dropPorts(crossbar, count);
    while (crossbar->lPortCount < count) {
        tagPORT* port = port_saveNew();
        port->lpSwitch = crossbar;
        crossbar->lpPorts[crossbar->lPortCount++] = port;
    }
    for (int32_t i = 0; i < crossbar->lPortCount; ++i)
        namePort(crossbar->lpPorts[i], i);
}

void switch_changeNumberOfLinks(tagSWITCH* crossbar, int32_t count)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    LOCALASSERT(1 <= count && count <= SWITCH_MAX_LINKS);
    if (count == crossbar->lLinkCount)
        return;
    switch_dropLinks(crossbar, count);
    while (crossbar->lLinkCount < count) {
        tagLINK* link = link_saveNew();
        link->lpSwitch = crossbar;
        crossbar->lpLinks[crossbar->lLinkCount++] = link;
    }
    // Names depend on position alone, so a change of size renames the links that were kept as
    // well.
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i)
        nameLink(crossbar->lpLinks[i], i);
}

bool switch_configIndexesAgree()
{
    for (tagHEADER* record : op_recordsOf(TYPE_SWITCH)) {
        const auto* crossbar = reinterpret_cast<const tagSWITCH*>(record);
        const int32_t count = crossbar->lConfigCount;
        // With 3 configurations the shown index may be -1 to 2. The first switch out of range is
        // traced and ends the search.
        if (count >= 0 && count <= SWITCH_MAX_CONFIGS && crossbar->lShownConfig >= -1 && crossbar->lShownConfig < count)
            continue;
        obuTrace(kSwitchTrace, __FILE__, __LINE__, "crossbar %s: %ld configurations, configuration %ld shown",
                 crossbar->szName, static_cast<long>(count), static_cast<long>(crossbar->lShownConfig));
        return false;
    }
    return true;
}

int32_t switch_getConfigCount(const tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    return crossbar->lConfigCount;
}

// Returns the index of the new configuration, which is the old count: with 2 present it is 2. A
// full table fails the assertion instead of being reported to the caller.
int32_t switch_addConfig(tagSWITCH* crossbar, LPCSTR name)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    LOCALASSERT(crossbar->lConfigCount < SWITCH_MAX_CONFIGS);
    physrec_save(crossbar);
    const int32_t config = crossbar->lConfigCount;
    physrec_copyName(crossbar->aszConfigNames[config], name);
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i) {
        tagLINK* link = crossbar->lpLinks[i];
        physrec_save(link);
        // The slot is zeroed so that the configuration starts without connections.
        link->aulConnMasks[config] = 0;
    }
    crossbar->lConfigCount = config + 1;
    return config;
}

// Names and masks are both indexed by configuration, so the gap has to be closed in both. With 4
// configurations, deleting 1 moves 2 to 1 and 3 to 2, then clears slot 3.
void switch_deleteConfig(tagSWITCH* crossbar, int32_t config)
{
    checkConfig(crossbar, config);
    physrec_save(crossbar);
    const int32_t last = crossbar->lConfigCount - 1;
    for (int32_t c = config; c < last; ++c)
        std::memcpy(crossbar->aszConfigNames[c], crossbar->aszConfigNames[c + 1], sizeof crossbar->aszConfigNames[c]);
    std::memset(crossbar->aszConfigNames[last], 0, sizeof crossbar->aszConfigNames[last]);
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i) {
        tagLINK* link = crossbar->lpLinks[i];
        physrec_save(link);
        for (int32_t c = config; c < last; ++c)
            link->aulConnMasks[c] = link->aulConnMasks[c + 1];
        link->aulConnMasks[last] = 0;
    }
    crossbar->lConfigCount = last;
    // Both stored indexes have to follow the shift, and one that named the deleted configuration
    // becomes -1.
    crossbar->lDefaultConfig = afterDeletion(crossbar->lDefaultConfig, config);
    crossbar->lShownConfig = afterDeletion(crossbar->lShownConfig, config);
    // Here config is still the index from before the shift, while the switch already has its
    // reduced count.
    matrixSets_deleteXBarConfig(crossbar, config);
}

// Returns a pointer into the switch record, not a copy, so the text changes when the configuration
// is renamed or a deletion shifts the names.
LPCSTR swConfig_getName(const tagSWITCH* crossbar, int32_t config)
{
    checkConfig(crossbar, config);
    return crossbar->aszConfigNames[config];
}

void swConfig_setName(tagSWITCH* crossbar, int32_t config, LPCSTR name)
{
    checkConfig(crossbar, config);
    physrec_save(crossbar);
    physrec_copyName(crossbar->aszConfigNames[config], name);
}

void switch_setDefaultConfig(tagSWITCH* crossbar, int32_t config)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    // -1 removes the default and has to bypass checkConfig, which would reject it.
    if (config != -1)
        checkConfig(crossbar, config);
    physrec_save(crossbar);
    crossbar->lDefaultConfig = config;
}

int32_t switch_getDefaultConfig(const tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    return crossbar->lDefaultConfig;
}

int32_t switch_getVisualizedConfig(const tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    return crossbar->lShownConfig;
}

// Items appear in name order, which need not be index order, so each carries its configuration
// index as item data. switch_setVConfigFromCombo reads it back from there.
void switch_fillVConfigCombo(const tagSWITCH* crossbar, HWND combo)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    std::vector<int32_t> order;
    for (int32_t c = 0; c < crossbar->lConfigCount; ++c)
        order.push_back(c);
    // Indexes are sorted in place of the names, and configurations of equal name keep their index
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return std::strcmp(crossbar->aszConfigNames[a], crossbar->aszConfigNames[b]) < 0;
    });
    // Relies on the position that CB_ADDSTRING reports, so the data and the selection apply to the
    // item just added.
    const auto add = [&](LPCSTR text, int32_t data) {
        const LRESULT item = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), data);
        if (data == crossbar->lShownConfig)
            SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    };
    for (int32_t c : order)
        add(crossbar->aszConfigNames[c], c);
    add("<none>", -1);
}

// Returns true only when the choice differs from the shown configuration. A combo box without a
// selection counts as -1, like the entry for no configuration.
bool switch_setVConfigFromCombo(tagSWITCH* crossbar, HWND combo)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    const LRESULT item = SendMessage(combo, CB_GETCURSEL, 0, 0);
    const auto config =
        item == CB_ERR ? -1 : static_cast<int32_t>(SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(item), 0));
    LOCALASSERT(-1 <= config && config < crossbar->lConfigCount);
    if (config == crossbar->lShownConfig)
        return false;
    crossbar->lShownConfig = config;
    return true;
}

void swConfig_setConnection(tagSWITCH* crossbar, int32_t config, int32_t port, int32_t link)
{
    checkConfig(crossbar, config);
    checkPortAndLink(crossbar, port, link);
    tagLINK* record = crossbar->lpLinks[link];
    physrec_save(record);
    record->aulConnMasks[config] = maskBit(port);
}

// Clears the bit of one port and leaves the link's other bits, and its masks for other
// configurations, as they are.
void swConfig_clrConnection(tagSWITCH* crossbar, int32_t config, int32_t port, int32_t link)
{
    checkConfig(crossbar, config);
    checkPortAndLink(crossbar, port, link);
    tagLINK* record = crossbar->lpLinks[link];
    physrec_save(record);
    record->aulConnMasks[config] &= ~maskBit(port);
}

bool swConfig_isConnectionDefined(const tagSWITCH* crossbar, int32_t config, int32_t port, int32_t link)
{
    checkConfig(crossbar, config);
    checkPortAndLink(crossbar, port, link);
    return (crossbar->lpLinks[link]->aulConnMasks[config] & maskBit(port)) != 0;
}

// With no configuration shown, no connection counts as defined, whereas
// switch_isConnectionPermitted then accepts all of them. With one shown, both give the same
// answer.
bool switch_isConnectionDefined(const tagSWITCH* crossbar, int32_t port, int32_t link)
{
    const int32_t shown = switch_getVisualizedConfig(crossbar);
    return shown != -1 && swConfig_isConnectionDefined(crossbar, shown, port, link);
}

bool switch_isConnectionPermitted(const tagSWITCH* crossbar, int32_t port, int32_t link)
{
    const int32_t shown = switch_getVisualizedConfig(crossbar);
    return shown == -1 || swConfig_isConnectionDefined(crossbar, shown, port, link);
}

// Lists the links joined to the port in the shown configuration, in link order, and nothing if
// none is shown. The caller has to pass a list that exists and is empty.
int32_t port_definedLinkSet(const tagPORT* port, OCL* list)
{
    LOCALASSERT(list != nullptr && *list != nullptr && ocl_size(*list) == 0);
    const int32_t index = port_getIndex(port);
    const tagSWITCH* crossbar = port->lpSwitch;
    for (int32_t link = 0; link < crossbar->lLinkCount; ++link) {
        if (switch_isConnectionDefined(crossbar, index, link))
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(crossbar->lpLinks[link]));
    }
    return ocl_size(*list);
}

// The selection is laid out the other way round from the connections: the port picks the mask and
// the link picks the bit.
void switch_setConnectionSelected(tagSWITCH* crossbar, int32_t port, int32_t link)
{
    checkPortAndLink(crossbar, port, link);
    crossbar->aulSelectMasks[port] |= maskBit(link);
}

bool switch_isConnectionSelected(const tagSWITCH* crossbar, int32_t port, int32_t link)
{
    checkPortAndLink(crossbar, port, link);
    return (crossbar->aulSelectMasks[port] & maskBit(link)) != 0;
}

// Resets the selection of all ports. The connections held in the links' masks are not touched.
void switch_clearConnectivity(tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    std::memset(crossbar->aulSelectMasks, 0, sizeof crossbar->aulSelectMasks);
}

int32_t port_getIndex(const tagPORT* port)
{
    RECORD_CHECK(port, TYPE_PORT);
    const tagSWITCH* crossbar = port->lpSwitch;
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    return indexIn(crossbar->lpPorts, crossbar->lPortCount, port);
}

int32_t link_getIndex(const tagLINK* link)
{
    RECORD_CHECK(link, TYPE_LINK);
    const tagSWITCH* crossbar = link->lpSwitch;
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    return indexIn(crossbar->lpLinks, crossbar->lLinkCount, link);
}

bool switch_hasPaths(const tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    for (int32_t i = 0; i < crossbar->lPortCount; ++i) {
        // port_pathSet gets the address of the list and may replace the handle, so the current
        // value is freed, and before the early return can skip it.
        OCL paths = ocl_new(4);
        const int32_t count = port_pathSet(crossbar->lpPorts[i], &paths);
        ocl_del(paths);
        if (count > 0)
            return true;
    }
    return false;
}

namespace {

// The walks across cascaded crossbar switches visit each switch once.
using SwitchesMet = std::vector<const tagSWITCH*>;

// Asking also marks the switch as met. Without this, switches cabled in a ring would recurse
// without end.
bool firstVisit(const tagSWITCH* crossbar, SwitchesMet& met)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    if (std::find(met.begin(), met.end(), crossbar) != met.end())
        return false;
    met.push_back(crossbar);
    return true;
}

void downWalkLink(const tagLINK* link, std::vector<const tagLINK*>& links, SwitchesMet& met);

// Down-walk: the links that CU interfaces hang below, here and in the
// switches cascaded below.
void downWalk(const tagSWITCH* crossbar, std::vector<const tagLINK*>& links, SwitchesMet& met)
{
    if (!firstVisit(crossbar, met))
        return;
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i)
        downWalkLink(crossbar->lpLinks[i], links, met);
}

// A CU interface makes this link itself a result, while a port leads into the whole switch below.
// No connection mask is consulted, so all links of that switch are followed, not just those
// connected to the port.
void downWalkLink(const tagLINK* link, std::vector<const tagLINK*>& links, SwitchesMet& met)
{
    RECORD_CHECK(link, TYPE_LINK);
    for (int32_t i = 0; i < logcableSrc_getnSubCmInts(link); ++i) {
        const tagHEADER* end = cmInt_logSub(logcableSrc_getSubCmInt(link, i));
        switch (cmrec_type(end)) {
        case TYPE_CUINT:
            // A link with several CU interfaces would otherwise be entered once for each.
            if (std::find(links.begin(), links.end(), link) == links.end())
                links.push_back(link);
            break;
        case TYPE_PORT:
            downWalk(cmrec_as<tagPORT>(end)->lpSwitch, links, met);
            break;
        case TYPE_FREE:
        case TYPE_DIRPORT:
            break;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

void upWalkPort(const tagPORT* port, std::vector<const tagPORT*>& ports, SwitchesMet& met);

// Up-walk: the ports below a channel path or director link, here and in the
// switches cascaded above.
void upWalk(const tagSWITCH* crossbar, std::vector<const tagPORT*>& ports, SwitchesMet& met)
{
    if (!firstVisit(crossbar, met))
        return;
    for (int32_t i = 0; i < crossbar->lPortCount; ++i)
        upWalkPort(crossbar->lpPorts[i], ports, met);
}

// Gives null for a port with nothing attached above. Callers hand the result straight to
// cmrec_type, so that function has to accept null.
const tagHEADER* upperEnd(const tagPORT* port)
{
    return port->lpSuper != nullptr ? cableSrc_logSuper(port->lpSuper) : nullptr;
}

void upWalkPort(const tagPORT* port, std::vector<const tagPORT*>& ports, SwitchesMet& met)
{
    RECORD_CHECK(port, TYPE_PORT);
    const tagHEADER* upper = upperEnd(port);
    switch (cmrec_type(upper)) {
    case TYPE_PATH:
    case TYPE_DIRLINK:
        // No search for duplicates is needed, because each switch is entered once and its ports
        // are therefore looked at once.
        ports.push_back(port);
        break;
    case TYPE_LINK:
        upWalk(cmrec_as<tagLINK>(upper)->lpSwitch, ports, met);
        break;
    case TYPE_FREE:
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

std::vector<const tagLINK*> linksBelow(const tagSWITCH* crossbar, const tagLINK* only)
{
    std::vector<const tagLINK*> links;
    SwitchesMet met;
    if (only == nullptr) {
        downWalk(crossbar, links, met);
    } else {
        // Marking the switch first keeps a ring of cables from leading back into it, which would
        // add its other links to a result meant for one link.
        firstVisit(crossbar, met);
        downWalkLink(only, links, met);
    }
    return links;
}

std::vector<const tagPORT*> portsAbove(const tagSWITCH* crossbar, const tagPORT* only)
{
    std::vector<const tagPORT*> ports;
    SwitchesMet met;
    if (only == nullptr) {
        upWalk(crossbar, ports, met);
    } else {
        firstVisit(crossbar, met);
        upWalkPort(only, ports, met);
    }
    return ports;
}

// The CU interfaces directly below the links, or their segments.
int32_t addCuInts(const std::vector<const tagLINK*>& links, OCL* list, bool segments)
{
    RelList out(list);
    for (const tagLINK* link : links)
        for (int32_t i = 0; i < logcableSrc_getnSubCmInts(link); ++i) {
            const tagHEADER* end = cmInt_logSub(logcableSrc_getSubCmInt(link, i));
            // Ports of cascaded switches hang here too, but linksBelow has already collected the
            // links beneath them.
            if (cmrec_type(end) != TYPE_CUINT)
                continue;
            if (!segments)
                out.add(end);
            else if (const tagSEGMENT* segment = cuInt_findSegment(cmrec_as<tagCUINT>(end)))
                out.add(segment);
        }
    return out.size();
}

// The director links above the ports, or their directors.
int32_t addDirLinks(const std::vector<const tagPORT*>& ports, OCL* list, bool directors)
{
    RelList out(list);
    for (const tagPORT* port : ports) {
        const tagHEADER* upper = upperEnd(port);
        if (cmrec_type(upper) != TYPE_DIRLINK)
            continue;
        const tagDIRSOC* socket = cmrec_as<tagDIRLINK>(upper)->lpDirSoc;
        RECORD_CHECK(socket, TYPE_DIRSOC);
        out.add(directors ? static_cast<const void*>(socket->lpDir) : upper);
    }
    return out.size();
}

int32_t addPaths(const std::vector<const tagPORT*>& ports, OCL* list)
{
    RelList out(list);
    for (const tagPORT* port : ports) {
        // The ports come from upWalkPort, which keeps only those below a path or a director link,
        // so the else branch can cast without testing the type. A director link contributes the
        // paths that dirLink_pathSet puts in the same list.
        const tagHEADER* upper = upperEnd(port);
        if (cmrec_type(upper) == TYPE_PATH)
            out.add(upper);
        else
            dirLink_pathSet(cmrec_as<tagDIRLINK>(upper), list);
    }
    return out.size();
}

const tagSWITCH* switchOf(const tagLINK* link)
{
    RECORD_CHECK(link, TYPE_LINK);
    RECORD_CHECK(link->lpSwitch, TYPE_SWITCH);
    return link->lpSwitch;
}

const tagSWITCH* switchOf(const tagPORT* port)
{
    RECORD_CHECK(port, TYPE_PORT);
    RECORD_CHECK(port->lpSwitch, TYPE_SWITCH);
    return port->lpSwitch;
}

} // namespace

int32_t switch_cuIntSet(const tagSWITCH* crossbar, OCL* list)
{
    return addCuInts(linksBelow(crossbar, nullptr), list, false);
}

int32_t switch_segmentSet(const tagSWITCH* crossbar, OCL* list)
{
    return addCuInts(linksBelow(crossbar, nullptr), list, true);
}

int32_t switch_dirSet(const tagSWITCH* crossbar, OCL* list)
{
    return addDirLinks(portsAbove(crossbar, nullptr), list, true);
}

int32_t switch_dirLinkSet(const tagSWITCH* crossbar, OCL* list)
{
    return addDirLinks(portsAbove(crossbar, nullptr), list, false);
}

int32_t switch_pathSet(const tagSWITCH* crossbar, OCL* list)
{
    return addPaths(portsAbove(crossbar, nullptr), list);
}

// Upward from a link the walk takes in all ports of its switch, so two links of one switch get the
// same directors.
int32_t link_dirSet(const tagLINK* link, OCL* list)
{
    return switch_dirSet(switchOf(link), list);
}

int32_t link_dirLinkSet(const tagLINK* link, OCL* list)
{
    return switch_dirLinkSet(switchOf(link), list);
}

int32_t link_pathSet(const tagLINK* link, OCL* list)
{
    return switch_pathSet(switchOf(link), list);
}

// Downward the walk starts at this link alone, leaving out its neighbours on the same switch.
int32_t link_segmentSet(const tagLINK* link, OCL* list)
{
    return addCuInts(linksBelow(switchOf(link), link), list, true);
}

// Downward from a port all links of its switch are followed, so the result is the same for each
// port of that switch.
int32_t port_cuIntSet(const tagPORT* port, OCL* list)
{
    return switch_cuIntSet(switchOf(port), list);
}

int32_t port_segmentSet(const tagPORT* port, OCL* list)
{
    return switch_segmentSet(switchOf(port), list);
}

int32_t port_dirLinkSet(const tagPORT* port, OCL* list)
{
    return addDirLinks(portsAbove(switchOf(port), port), list, false);
}

// Covers only this port's own cable, whether it ends at a path, at a director link or at a link of
// a switch above.
int32_t port_pathSet(const tagPORT* port, OCL* list)
{
    return addPaths(portsAbove(switchOf(port), port), list);
}
