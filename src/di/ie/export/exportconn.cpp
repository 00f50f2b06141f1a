// The export of the connections: a CONNECT record for every hop of every
// connection chain and a LOGLINK record for every chain, each end written as
// the key of the object with the suffix of the side the cable takes.
#include "di/export.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "../../text/textbuf.h"
#include "../iecatalogue.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/exportnames.h"
#include "di/find.h"
#include "di/ie.h"
#include "di/iefile.h"
#include "di/iegen.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "exportint.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

using iecat::fieldIndex;

constexpr int32_t EXF_CONNECT_SOURCE = fieldIndex(IETABLE_CONNECT, "Source");
constexpr int32_t EXF_CONNECT_SOURCE_TYPE = fieldIndex(IETABLE_CONNECT, "Source Type");
constexpr int32_t EXF_CONNECT_SOURCE_KEY = fieldIndex(IETABLE_CONNECT, "Source Unique Key");
constexpr int32_t EXF_CONNECT_TARGET = fieldIndex(IETABLE_CONNECT, "Target");
constexpr int32_t EXF_CONNECT_TARGET_TYPE = fieldIndex(IETABLE_CONNECT, "Target Type");
constexpr int32_t EXF_CONNECT_TARGET_KEY = fieldIndex(IETABLE_CONNECT, "Target Unique Key");
constexpr int32_t EXF_CONNECT_LOGLINK_KEY = fieldIndex(IETABLE_CONNECT, "LOGLINK Target Unique Key");
constexpr int32_t EXF_CONNECT_SEQUENCE = fieldIndex(IETABLE_CONNECT, "Sequence");
constexpr int32_t EXF_CONNECT_CABLE = fieldIndex(IETABLE_CONNECT, "Cable ID");
constexpr int32_t EXF_CONNECT_PERMANENT = fieldIndex(IETABLE_CONNECT, "Permanent");

constexpr int32_t EXF_LOGLINK_SOURCE = fieldIndex(IETABLE_LOGLINK, "Source");
constexpr int32_t EXF_LOGLINK_SOURCE_TYPE = fieldIndex(IETABLE_LOGLINK, "Source Type");
constexpr int32_t EXF_LOGLINK_SOURCE_KEY = fieldIndex(IETABLE_LOGLINK, "Source Unique Key");
constexpr int32_t EXF_LOGLINK_TARGET = fieldIndex(IETABLE_LOGLINK, "Target");
constexpr int32_t EXF_LOGLINK_TARGET_TYPE = fieldIndex(IETABLE_LOGLINK, "Target Type");
constexpr int32_t EXF_LOGLINK_TARGET_KEY = fieldIndex(IETABLE_LOGLINK, "Target Unique Key");
constexpr int32_t EXF_LOGLINK_TRANSMIT = fieldIndex(IETABLE_LOGLINK, "Transmit Loss");
constexpr int32_t EXF_LOGLINK_RECEIVE = fieldIndex(IETABLE_LOGLINK, "Receive Loss");

// The key field of each table an end can name.
int32_t exportOwnKeyField(int32_t tableId)
{
    switch (tableId) {
    case IETABLE_PATCHPORT:
        return fieldIndex(IETABLE_PATCHPORT, "Name");
    case IETABLE_CONVERTER:
        return fieldIndex(IETABLE_CONVERTER, "Label");
    case IETABLE_CUINT:
        return fieldIndex(IETABLE_CUINT, "Interface name");
    case IETABLE_CDI:
        return fieldIndex(IETABLE_CDI, "Interface name");
    case IETABLE_PORT:
        return fieldIndex(IETABLE_PORT, "ID");
    case IETABLE_SI:
        return fieldIndex(IETABLE_SI, "Interface name");
    case IETABLE_XCUI:
        return fieldIndex(IETABLE_XCUI, "Interface name");
    case IETABLE_CHPID:
        return fieldIndex(IETABLE_CHPID, "ID");
    default:
        LOCALASSERT(tableId == IETABLE_XBARPORT);
        return fieldIndex(IETABLE_XBARPORT, "Interface name");
    }
}

// One end of a hop or chain as a record names it, in the chains' ends.
struct ExportEnd {
    int32_t tableId;
    std::string_view key;
    std::string_view text; // the key and the side's suffix
    std::string_view unique;
    // The texts hold no quote, line end or zero.
    bool plain;

    ExportKeyText textKey() const { return ExportKeyText{text, plain}; }
    ExportKeyText uniqueKey() const { return ExportKeyText{unique, plain}; }
};

enum class EndSide { Upper, Lower };

uint16_t exportKindOf(const void* object)
{
    return static_cast<const tagHEADER*>(object)->type;
}

// The host port bound to a director socket names the director's side.
IeKey exportPortKey(const tagDIRSOC* socket)
{
    if (socket == nullptr || socket->lpHPort == nullptr)
        return std::nullopt;
    return export_keyOf(IETABLE_PORT, socket->lpHPort);
}

// The CHPID of the path in the current view, else the first bound to it.
IeKey exportChpidKey(const tagPATH* path)
{
    const tagHCHPID* chpid = path_findHChpid(path);
    if (chpid == nullptr && path->vlaPathHChpids != nullptr && vla_size(path->vlaPathHChpids) > 0)
        chpid = reinterpret_cast<const tagHCHPID*>(vla_get(path->vlaPathHChpids, 0));
    if (chpid == nullptr)
        return std::nullopt;
    return export_keyOf(IETABLE_CHPID, chpid);
}

// The key is tested for uniqueness where its table says so.
IeKey exportUniqueTested(ExportNamedEnd& named, IeKey key)
{
    if (key)
        named.notUnique = !export_isUnique(named.tableId, *key);
    return key;
}

// The object's key in the end's table, tested for uniqueness there.
IeKey exportTestedKeyOf(ExportNamedEnd& named, const void* object)
{
    const IeKey& key = export_keyOf(named.tableId, object);
    if (key)
        named.notUnique = !export_keyIsUnique(named.tableId, object);
    return key;
}

// The texts one after another, carved from the chains' names.
std::string_view exportCarve(ExportChainEnds& chains, std::initializer_list<std::string_view> parts)
{
    size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    // Keys and labels are the model's short texts: far below a block.
    LOCALASSERT(size < static_cast<size_t>(SPACEBUF_DATA / 2));
    char* const text = static_cast<char*>(spacebuf_allocBytes(&chains.names, static_cast<int32_t>(size)));
    char* at = text;
    for (const std::string_view part : parts) {
        ieCopyText(at, part.data(), part.size());
        at += part.size();
    }
    return std::string_view(text, size);
}

// The table and key of an end, whichever side it is named from.
ExportNamedEnd exportNameEnd(ExportChainEnds& chains, const void* object)
{
    ExportNamedEnd named;
    IeKey key;
    switch (exportKindOf(object)) {
    case TYPE_CONNECTOR: {
        const auto* connector = static_cast<const tagCONNECTOR*>(object);
        if (connector->wKind == CONNECTOR_PATCHPORT) {
            named.tableId = IETABLE_PATCHPORT;
            key = exportTestedKeyOf(named, connector);
        } else {
            named.tableId = IETABLE_CONVERTER;
            key = exportUniqueTested(named, export_converterLabel(connector));
        }
        break;
    }
    case TYPE_CUINT:
        named.tableId = IETABLE_CUINT;
        key = exportTestedKeyOf(named, object);
        break;
    case TYPE_DEVINT:
        named.tableId = IETABLE_CDI;
        key = exportTestedKeyOf(named, object);
        break;
    case TYPE_DIRLINK:
        named.tableId = IETABLE_PORT;
        key = exportPortKey(static_cast<const tagDIRLINK*>(object)->lpDirSoc);
        break;
    case TYPE_DIRPORT:
        named.tableId = IETABLE_PORT;
        key = exportPortKey(static_cast<const tagDIRPORT*>(object)->lpDirSoc);
        break;
    case TYPE_HOSINT: {
        named.tableId = IETABLE_SI;
        key = exportTestedKeyOf(named, object);
        break;
    }
    case TYPE_LINK:
        named.tableId = IETABLE_XCUI;
        key = iegen_xcuiKey(object);
        break;
    case TYPE_PATH:
        named.tableId = IETABLE_CHPID;
        key = exportChpidKey(static_cast<const tagPATH*>(object));
        break;
    case TYPE_PORT:
        named.tableId = IETABLE_XBARPORT;
        key = iegen_xciKey(object);
        break;
    default:
        LOCALASSERT(false);
    }
    named.named = key.has_value();
    if (key)
        named.key = exportCarve(chains, {*key});
    return named;
}

// The suffix of the side the cable takes, null for none; lowerOfHop as for
// exportEnd.
const char* exportSideSuffix(const void* object, bool upper, const void* lowerOfHop)
{
    switch (exportKindOf(object)) {
    case TYPE_CONNECTOR: {
        const auto* connector = static_cast<const tagCONNECTOR*>(object);
        if (connector->wKind == CONNECTOR_PATCHPORT) {
            // The side faces the cable of the hop: below the upper end, above the lower.
            const uint16_t back = upper ? SUB_IS_BACK : SUPER_IS_BACK;
            return (connector->wOrientation & back) != 0 ? "back" : "front";
        }
        if (connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL && !upper)
            return "in";
        if (connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL && lowerOfHop != nullptr && cmInt_isCableEnd(lowerOfHop) &&
            cmInt_isParallel(lowerOfHop))
            return "out";
        return nullptr;
    }
    case TYPE_CUINT:
        return cmInt_isParallel(object) ? (upper ? "out" : "in") : nullptr;
    case TYPE_DEVINT:
    case TYPE_DIRLINK:
    case TYPE_LINK:
        LOCALASSERT(upper);
        return nullptr;
    case TYPE_HOSINT:
    case TYPE_PORT:
        return upper ? "out" : "in";
    default:
        return nullptr;
    }
}

// The suffixes are literals: the same one mostly, else alike in text.
bool exportSameSuffix(const char* a, const char* b)
{
    return a == b || (a != nullptr && b != nullptr && std::strcmp(a, b) == 0);
}

// The object named as an end, kept for the hops and chains that meet it
// again.
ExportNamedEnd& exportKeepEnd(ExportChainEnds& chains, const void* object)
{
    ExportNamedEnd& named = chains.named.emplace_back(exportNameEnd(chains, object));
    chains.ends.insert(object, &named);
    return named;
}

// The end's table and key, with the suffix the side gives it; lowerOfHop is
// the lower end of the hop when the object is its upper end (a converter's
// suffix depends on it). No end when the object has no key: a path without
// CHPID, a director socket without host port, a host object deleted. A key
// that its table finds not unique withholds the record being filled.
std::optional<ExportEnd> exportEnd(ExportChainEnds& chains, const void* object, EndSide side, const void* lowerOfHop)
{
    ExportNamedEnd* const* found = chains.ends.find(object);
    ExportNamedEnd& named = found != nullptr ? **found : exportKeepEnd(chains, object);
    if (named.notUnique)
        exportRecord_skip();
    const char* suffix = exportSideSuffix(object, side == EndSide::Upper, lowerOfHop);
    if (!named.named)
        return std::nullopt;
    // Each end is asked for by every hop and chain it closes: its texts are
    // made once per side and suffix. Only the upper side of a hop changes
    // its suffix, with the hop's lower end; a text made before stays.
    const size_t slot = side == EndSide::Lower ? 0 : lowerOfHop != nullptr ? 1 : 2;
    ExportNamedEnd::Sided& sided = named.sides[slot];
    if (!sided.made || !exportSameSuffix(sided.suffix, suffix)) {
        sided.made = true;
        sided.suffix = suffix;
        const std::string_view table = export_tableName(named.tableId);
        const char joint = ieGetConcatenator();
        sided.unique = suffix != nullptr ? exportCarve(chains, {table, ":", named.key, {&joint, 1}, suffix})
                                         : exportCarve(chains, {table, ":", named.key});
        sided.textAt = table.size() + 1;
        // The text is the end of the unique key.
        sided.plain = export_keyText(sided.unique).plain;
    }
    const std::string_view unique = sided.unique;
    return ExportEnd{named.tableId, named.key, unique.substr(sided.textAt), unique, sided.plain};
}

// Ends are named only by keys that fit their own table's records and the
// fields of the connection record.
bool exportEndFits(const ExportEnd& end, int32_t textField, int32_t uniqueField)
{
    return export_keyFits(exportOwnKeyField(end.tableId), end.key, end.key) &&
           export_keyFits(textField, end.text, end.text) && export_keyFits(uniqueField, end.unique, end.text);
}

// The ends of one hop, or none when an end has no key. The tests of
// uniqueness and width refuse the record being filled.
struct ExportHop {
    ExportEnd upper;
    ExportEnd lower;
};

std::optional<ExportHop> exportHop(ExportChainEnds& chains, const void* end, const tagHEADER* above)
{
    if (above == nullptr)
        return std::nullopt;
    std::optional<ExportEnd> upper = exportEnd(chains, above, EndSide::Upper, end);
    std::optional<ExportEnd> lower = exportEnd(chains, end, EndSide::Lower, nullptr);
    if (!upper || !lower || !exportEndFits(*upper, EXF_CONNECT_SOURCE, EXF_CONNECT_SOURCE_KEY) ||
        !exportEndFits(*lower, EXF_CONNECT_TARGET, EXF_CONNECT_TARGET_KEY))
        return std::nullopt;
    return ExportHop{*upper, *lower};
}

// The cable end whose cable and mark a hop reports: for the lower path of a
// linkage pair, the end below the linkage cable.
const void* exportCableEndOf(const void* end)
{
    if (exportKindOf(end) == TYPE_PATH)
        return iegen_linkageLowerEnd(static_cast<const tagPATH*>(end));
    return cmInt_isCableEnd(end) ? end : nullptr;
}

std::string exportCableId(const void* cableEnd)
{
    const tagCABLE* cable = cableEnd != nullptr ? static_cast<const tagCMINT*>(cableEnd)->lpCable : nullptr;
    if (cable == nullptr)
        return {};
    return cable_isAnonymousTrunk(cable) ? "<Anonymous Trunk>" : fieldText(cable->szName);
}

// The serial link whose losses the chain's start carries; a string
// interface carries none.
const tagTAMBOLINK* exportLinkOfStart(const void* start)
{
    if (exportKindOf(start) == TYPE_HOSINT)
        return nullptr;
    const void* end = exportCableEndOf(start);
    return end != nullptr ? static_cast<const tagCMINT*>(end)->lpTamboLink : nullptr;
}

bool exportFillHop(ExportLine& line, const ExportHop& hop, const ExportEnd& chain, int32_t sequence, const void* end)
{
    if (!line.key(EXF_CONNECT_SOURCE, hop.upper.textKey(), hop.upper.text) ||
        !line.word(EXF_CONNECT_SOURCE_TYPE, hop.upper.tableId, hop.upper.text) ||
        !line.key(EXF_CONNECT_SOURCE_KEY, hop.upper.uniqueKey(), hop.upper.text) ||
        !line.key(EXF_CONNECT_TARGET, hop.lower.textKey(), hop.lower.text) ||
        !line.word(EXF_CONNECT_TARGET_TYPE, hop.lower.tableId, hop.lower.text) ||
        !line.key(EXF_CONNECT_TARGET_KEY, hop.lower.uniqueKey(), hop.lower.text) ||
        !line.key(EXF_CONNECT_LOGLINK_KEY, chain.uniqueKey(), chain.text))
        return false;
    const void* cableEnd = exportCableEndOf(end);
    line.number(EXF_CONNECT_SEQUENCE, sequence);
    // A cable name too long is refused, and the refusal withholds the line.
    line.key(EXF_CONNECT_CABLE, exportCableId(cableEnd), hop.lower.text);
    line.number(EXF_CONNECT_PERMANENT, cableEnd != nullptr && cmInt_isConnectionPermanent(cableEnd) ? 1 : 0);
    return true;
}

// Visits each end of the chain up from its start with the end above it, in
// the order of iegen_chainNext, each end's upper end found once, until a
// visit returns false. True when every end was visited, *top then the
// chain's top (iegen_chainTop).
template <class Visit> bool exportEachHop(const void* start, const char* walker, const tagHEADER** top, Visit visit)
{
    CmIntWalk walk(walker);
    const tagHEADER* above = iegen_upperEnd(start, start);
    for (const void* end = start;;) {
        walk.step();
        if (!visit(end, above))
            return false;
        const tagHEADER* next = above != nullptr ? iegen_upperEnd(above, start) : nullptr;
        if (next == nullptr) {
            *top = above;
            return true;
        }
        end = above;
        above = next;
    }
}

// The hops of the chain up from its start, one record each; 0 after a
// write failed. *nameable: whether every hop was named by unique keys;
// *top: the chain's top.
int32_t exportChainHops(ieExportFile* file, ExportChainEnds& chains, const void* start, bool* nameable,
                        const tagHEADER** top)
{
    // The chain's own end, named once: a key of it that is not unique
    // withholds every hop's record.
    exportRecord_begin();
    const std::optional<ExportEnd> chain = exportEnd(chains, start, EndSide::Lower, nullptr);
    const bool chainWithheld = exportRecord_withheld();
    int32_t sequence = 1;
    const bool written = exportEachHop(start, "export_connects", top, [&](const void* end, const tagHEADER* above) {
        ExportLine line(file, IETABLE_CONNECT);
        if (chainWithheld)
            exportRecord_skip();
        const std::optional<ExportHop> hop = exportHop(chains, end, above);
        *nameable = *nameable && hop && !exportRecord_withheld();
        const int32_t sequenced = sequence++;
        return !(chain && hop && exportFillHop(line, *hop, *chain, sequenced, end) && line.write() == 0);
    });
    return written ? 1 : 0;
}

// A chain one of whose hops cannot be named gives no LOGLINK record either:
// its connections could not be rebuilt from the tables. A key of a hop that
// is not unique withholds the record being filled.
bool exportChainNameable(ExportChainEnds& chains, const void* start)
{
    const tagHEADER* top = nullptr;
    return exportEachHop(start, "export_logLinks", &top, [&chains](const void* end, const tagHEADER* above) {
        return exportHop(chains, end, above).has_value();
    });
}

// `nameable`: what the CONNECT table found of the chain's hops, -1 for
// nothing yet; `walked` the top it found.
bool exportFillLogLink(ExportLine& line, ExportChainEnds& chains, const void* start, int8_t nameable,
                       const tagHEADER* walked)
{
    const tagHEADER* top = nameable >= 0 ? walked : iegen_chainTop(start);
    if (top == nullptr)
        return false;
    const std::optional<ExportEnd> source = exportEnd(chains, top, EndSide::Upper, nullptr);
    const std::optional<ExportEnd> target = exportEnd(chains, start, EndSide::Lower, nullptr);
    if (!source || !target || nameable == 0 || (nameable < 0 && !exportChainNameable(chains, start)) ||
        !line.key(EXF_LOGLINK_SOURCE, source->textKey(), source->text) ||
        !line.word(EXF_LOGLINK_SOURCE_TYPE, source->tableId, source->text) ||
        !line.key(EXF_LOGLINK_SOURCE_KEY, source->uniqueKey(), source->text) ||
        !line.key(EXF_LOGLINK_TARGET, target->textKey(), target->text) ||
        !line.word(EXF_LOGLINK_TARGET_TYPE, target->tableId, target->text) ||
        !line.key(EXF_LOGLINK_TARGET_KEY, target->uniqueKey(), target->text) || exportRecord_withheld())
        return false;
    const tagTAMBOLINK* link = exportLinkOfStart(start);
    const float transmit = link != nullptr ? link->fXmitLoss : 0.0f;
    const float receive = link != nullptr ? link->fRecvLoss : 0.0f;
    // Most losses fit: the place is named only for a warning.
    if (!export_lossFits(transmit) || !export_lossFits(receive)) {
        const std::string where = "LOGLINK with target '" + std::string(target->unique) + "'";
        export_warnLoss("Transmit Loss", where, transmit);
        export_warnLoss("Receive Loss", where, receive);
    }
    line.real(EXF_LOGLINK_TRANSMIT, transmit);
    line.real(EXF_LOGLINK_RECEIVE, receive);
    return true;
}

const void* exportStartAt(OCL starts, size_t i)
{
    return reinterpret_cast<const void*>(ocl_at(starts, static_cast<int32_t>(i)));
}

ExportPart exportChainsOf(const ExportChains& chains, size_t part)
{
    LOCALASSERT(part < chains.parts.size());
    return export_partOf(chains.nameable.size(), part, chains.parts.size());
}

} // namespace

int32_t export_connects(ieExportFile* file, ExportChains& chains, size_t part)
{
    // The whole table's progress, begun by its first part.
    if (part == 0)
        export_progressStart("Exporting CONNECT records", ocl_size(chains.starts));
    const ExportPart range = exportChainsOf(chains, part);
    int32_t result = 1;
    for (size_t i = range.first; i < range.end && result != 0; ++i) {
        export_progressStep();
        bool nameable = true;
        const tagHEADER* top = nullptr;
        result = exportChainHops(file, chains.parts[part], exportStartAt(chains.starts, i), &nameable, &top);
        chains.nameable[i] = nameable ? 1 : 0;
        chains.tops[i] = top;
    }
    return result;
}

int32_t export_logLinks(ieExportFile* file, ExportChains& chains, size_t part)
{
    const ExportPart range = exportChainsOf(chains, part);
    int32_t result = 1;
    for (size_t i = range.first; i < range.end && result != 0; ++i) {
        ExportLine line(file, IETABLE_LOGLINK);
        if (exportFillLogLink(line, chains.parts[part], exportStartAt(chains.starts, i), chains.nameable[i],
                              chains.tops[i]))
            result = line.write();
    }
    return result;
}
