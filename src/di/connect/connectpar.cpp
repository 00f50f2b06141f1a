// Parallel connections: daisy chains hanging from parallel paths, crossbar
// links and director links, and the converters where a serial and a
// parallel part meet.

#include "connectrec.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/connector.h"
#include "di/tambolink.h"
#include "objs/op.h"

using namespace connect_detail;

namespace {

tagCONNECTOR* asConverter(tagHEADER* object)
{
    // The cast is valid only for a converter, so anything else stops here.
    LOCALASSERT(physObj_isConverter(object));
    return reinterpret_cast<tagCONNECTOR*>(object);
}

// Only these types can have lower ends in a chain. The functions that take an untyped source check
// this before they look into it.
void checkSource(const void* source)
{
    const OBJTYPEID type = static_cast<const tagHEADER*>(source)->type;
    LOCALASSERT(type == TYPE_PATH || type == TYPE_LINK || type == TYPE_DIRLINK || type == TYPE_CONNECTOR);
}

// Only these sources are held to CABLESRC_MAX_HEADS; a director link keeps its lower ends in a
// variable-length list.
bool hasFixedChain(const tagHEADER* source)
{
    return source->type == TYPE_PATH || source->type == TYPE_LINK;
}

// Puts the lower end into the source's chain at the position, hanging
// directly from the source.
void hangInChain(tagHEADER* source, tagHEADER* lower, int32_t position)
{
    // The chain takes the place of setDownwardsLink here, which handles a single lower end. It is
    // changed first, so both halves agree when setUpwardsLink updates the orphan lists.
    logcableSrc_insertSubCmInt(source, lower, position);
    setUpwardsLink(lower, source);
}

void takeOutOfChain(tagHEADER* source, tagHEADER* entry)
{
    logcableSrc_removeSubCmInt(source, entry);
    setUpwardsLink(entry, nullptr);
}

// Whether the connection adds an entry to the target's chain: a parallel
// target always does; below a serial one the first parallel interface takes
// the place below a new converter.
bool addsChainEntry(const ConnectionInterface& ci2, int32_t position)
{
    // On a serial target without a connection, positions -1 and 0 add no entry, while position 1
    // would.
    return ci2.isParallel() || ci2.hasLogicalConnection() || position > 0;
}

} // namespace

bool connectParallel(const ConnectionInterface& ci1, const ConnectionInterface& ci2, int32_t position, bool checkOnly,
                     HWND hwnd, ConnectErrorText errorText)
{
    if (ci1.isParallel())
        LOCALASSERT(ci2.isParallel() || ci2.isSerial());
    else
        LOCALASSERT(ci1.isSerial() && ci2.isParallel());
    // All refusals stand before the checkOnly exit and change nothing, so a trial call gives the
    // same answer as the real one.
    if (ci1.getObjectType() == TYPE_DIRSOC)
        return refuse(hwnd, errorText, [] { return formatMessage(7340); });
    LOCALASSERT(ci1.getObjectType() == TYPE_CUINT || ci1.getObjectType() == TYPE_PORT);
    const OBJTYPEID upperType = ci2.getObjectType();
    LOCALASSERT(upperType == TYPE_PATH || upperType == TYPE_LINK || upperType == TYPE_DIRSOC);
    if (upperType == TYPE_LINK && ci1.isSerial())
        return refuse(hwnd, errorText, [] { return formatMessage(7341); });
    // The parallel part of a serial target hangs below a converter, and a serial connection
    // already occupies that place.
    if (ci2.isSerial() && ci2.hasLogicalConnection() && ci2.getLogicalConnection().isSerial())
        return refuse(hwnd, errorText, [] { return formatMessage(7342); });
    // A full chain would take a 65th entry: refused like a connected target,
    // before anything changes.
    if (tagHEADER* source = connectionObject(ci2); hasFixedChain(source) && addsChainEntry(ci2, position) &&
                                                   logcableSrc_getnSubCmInts(source) >= CABLESRC_MAX_HEADS)
        return refuse(hwnd, errorText, [&] { return formatMessage(7343, ci2.getShortName().c_str()); });
    if (checkOnly)
        return true;

    CONNECT_TRACE("connectParallel: %s to %s at %d", ciTraceText(ci1).c_str(), ciTraceText(ci2).c_str(), position);
    LOCALASSERT(!ci1.hasLogicalConnection());
    // A director plug of type TYPE_DIRPORT has room for one link, so it becomes a TYPE_DIRLINK,
    // which can hold a list of entries.
    if (connectionObject(ci2)->type == TYPE_DIRPORT)
        ciDirSoc_setGender(ci2, TYPE_DIRLINK, false);
    // Fetched only now, because the change of gender above can alter which object the interface
    // stands for.
    tagHEADER* source = connectionObject(ci2);
    LOCALASSERT(source->type == TYPE_PATH || source->type == TYPE_LINK || source->type == TYPE_DIRLINK);
    const ConnectionInterface tA = ci1.getTargetInterface();
    tagHEADER* lower = connectionObject(tA);
    LOCALASSERT(lower != nullptr && cmInt_isCableEnd(lower));
    const int32_t entries = logcableSrc_getnSubCmInts(source);
    // Position -1 means at the end: with three entries it becomes 3, and on an unconnected target
    // it becomes 0.
    if (position == -1)
        position = ci2.hasLogicalConnection() ? entries : 0;
    LOCALASSERT(position >= 0 && position <= entries);

    if (ci2.isParallel()) {
        // The interface's type decides, not the open end's: a general box's
        // patchport carries a parallel cable without a converter.
        tagCONNECTOR* converter = nullptr;
        // A serial end cannot hang in a parallel chain directly, so the converter is put on top of
        // it and becomes the entry.
        if (ci1.isSerial()) {
            converter = insertPSConverterAbove(tA);
            lower = hdrOf(converter);
        }
        hangInChain(source, lower, position);
        if (ci1.isSerial()) {
            ConverterPositionSet(converter, 0);
            // The tambo link belongs to the interface's own object, not to the converter.
            // disconnectParallel finds it there again through the converter's logical lower end.
            tamboLink_build(reinterpret_cast<tagCMINT*>(connectionObject(ci1)));
        }
        return true;
    }

    LOCALASSERT(ci1.isParallel());
    // In a serial source's chain, entry 0 sits below the converter and later entries hang from the
    // source itself, so these need no converter.
    if (position >= 1) {
        hangInChain(source, lower, position);
        return true;
    }
    tagCONNECTOR* converter = nullptr;
    if (ci2.hasLogicalConnection()) {
        // The newcomer takes the place below the converter; the one there
        // moves up to hang from the source as entry 1.
        converter = asConverter(logcableSrc_getSPConverter(source));
        // With A below the converter and C as entry 1, inserting B at 0 unlinks A, hangs it as
        // entry 1 and puts B below the converter, which gives B, A, C.
        tagHEADER* below = converter->lpLower;
        disconnectObjs(below, hdrOf(converter));
        hangInChain(source, below, 1);
    } else {
        converter = insertSPConverterBelow(ci2.getTargetInterface());
        LOCALASSERT(converter != nullptr);
    }
    connectObjs(lower, hdrOf(converter));
    // A converter that was already there keeps its position and tambo link; only a new one is set
    // up.
    if (converter->cm.lpTamboLink == nullptr) {
        ConverterPositionSet(converter, 0);
        tamboLink_build(&converter->cm);
    }
    return true;
}

// The end must be serial and still unconnected. The new converter is linked to it below only, so
// the caller still has to hang the converter's upper side.
tagCONNECTOR* insertPSConverterAbove(const ConnectionInterface& ci)
{
    tagHEADER* end = connectionObject(ci);
    LOCALASSERT(!ci.isConnected() && ci.isSerial() && end != nullptr && cmInt_isCableEnd(end));
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_PARALLEL_TO_SERIAL);
    LOCALASSERT(converter != nullptr && hdrOf(converter)->type == TYPE_CONNECTOR);
    connectObjs(end, hdrOf(converter));
    return converter;
}

// Mirror image of insertPSConverterAbove: the converter is linked above only and the caller fills
// the place below it. The upper end must be unconnected, since connectObjs does not replace a
// link.
tagCONNECTOR* insertSPConverterBelow(const ConnectionInterface& ci)
{
    tagHEADER* upper = connectionObject(ci);
    LOCALASSERT(!ci.isConnected() && ci.isSerial() && upper != nullptr);
    LOCALASSERT(upper->type == TYPE_PATH || upper->type == TYPE_LINK || upper->type == TYPE_DIRLINK ||
                upper->type == TYPE_CONNECTOR);
    tagCONNECTOR* converter = connector_saveNew(CONNECTOR_SERIAL_TO_PARALLEL);
    LOCALASSERT(converter != nullptr && hdrOf(converter)->type == TYPE_CONNECTOR);
    connectObjs(hdrOf(converter), upper);
    return converter;
}

void removeConverter(tagCONNECTOR* converter)
{
    LOCALASSERT(converter->wKind != CONNECTOR_PATCHPORT);
    CONNECT_TRACE("removeConverter: %s %s", converter->wKind == CONNECTOR_PARALLEL_TO_SERIAL ? "PS" : "SP",
                  converter->szName[0] != '\0' ? converter->szName : "(generic)");
    // Either side may already be unlinked. A converter that is one of several chain entries must
    // be taken out of the chain first, because disconnectObjs expects a path or director link to
    // hold just this one.
    if (converter->lpUpper != nullptr)
        disconnectObjs(hdrOf(converter), converter->lpUpper);
    if (converter->lpLower != nullptr)
        disconnectObjs(converter->lpLower, hdrOf(converter));
    markConverterDisconnected(converter);
}

// Compares by identity and looks one level down only. An end below a patchport or converter is not
// direct unless the source's own chain lists it.
bool isDirectSubCmInt(const void* source, const void* cableEnd)
{
    checkSource(source);
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    if (static_cast<const tagHEADER*>(source)->type == TYPE_CONNECTOR)
        return static_cast<const tagCONNECTOR*>(source)->lpLower == cableEnd;
    for (int32_t i = 0, n = logcableSrc_getnSubCmInts(source); i < n; ++i)
        if (logcableSrc_getSubCmInt(source, i) == cableEnd)
            return true;
    return false;
}

// Finds the chain entry through which the cable end is reached. It starts at the logical lower
// end, so any object in that branch will do, and climbs until the source lists the object or a
// converter is above it. Null means the climb reached a source that does not list the branch.
tagHEADER* findSubCmIntToward(const void* source, const void* cableEnd)
{
    checkSource(source);
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    tagHEADER* current = cmInt_logSub(cableEnd);
    if (current == nullptr)
        current = hdrOf(cableEnd);
    CmIntWalk walk("findSubCmIntToward");
    while (!isDirectSubCmInt(source, current)) {
        walk.step();
        tagHEADER* above = cmInt_superObj(current);
        if (above == source)
            return nullptr;
        LOCALASSERT(above != nullptr && cmInt_isCableEnd(above));
        // The climb stops below the converter rather than at it, so that disconnectParallel can
        // recognise the converter as the object above the entry.
        if (physObj_isConverter(above))
            return reinterpret_cast<tagCONNECTOR*>(above)->lpLower;
        current = above;
    }
    return current;
}

void reassignChainPositions(tagHEADER* object, bool reset)
{
    // Other types and null are ignored, so callers can pass whatever end they have.
    if (object != nullptr && object->type == TYPE_CONNECTOR)
        assignPatchportLogicalPositions(reinterpret_cast<tagCMINT*>(object), 0, reset ? 1 : 0);
}

void disconnectParallel(const ConnectionInterface& ci)
{
    CONNECT_TRACE_OPERATION("disconnectParallel");
    // Both ends, the source, the entry and the converter are looked up before anything is
    // unlinked, because they are found by following the links that are cut below.
    const ConnectionInterface dest = ci.getDestinationInterface();
    const ConnectionInterface logical = ci.getLogicalConnection();
    tagHEADER* source = connectionObject(logical);
    LOCALASSERT(source != nullptr);
    checkSource(source);
    tagHEADER* entry = findSubCmIntToward(source, dest.getOwnCmInt());
    LOCALASSERT(entry != nullptr && cmInt_isCableEnd(entry));
    tagHEADER* above = cmInt_superObj(entry);
    tagCONNECTOR* converter = physObj_isConverter(above) ? reinterpret_cast<tagCONNECTOR*>(above) : nullptr;

    const OBJTYPEID destType = dest.getObjectType();
    const OBJTYPEID logicalType = logical.getObjectType();
    LOCALASSERT(destType == TYPE_CUINT || destType == TYPE_PORT);
    LOCALASSERT(logicalType == TYPE_PATH || logicalType == TYPE_LINK || logicalType == TYPE_DIRSOC);
    if (dest.isParallel())
        LOCALASSERT(logical.isParallel() || logical.isSerial());
    else
        LOCALASSERT(logical.isParallel());
    if (ci.isSerial())
        LOCALASSERT(ci.getConnectedInterface().isParallel());

    // Taken before the chain shrinks: it tells whether other entries remain once this one is gone.
    const bool multi = logcableSrc_getnSubCmInts(source) > 1;
    // Covers an entry directly below a converter. Other entries hang from the source and just
    // leave the chain.
    if (converter != nullptr && converter->lpLower == entry) {
        if (logical.isParallel()) {
            // A parallel-to-serial converter with its one serial end below.
            tamboLink_destroy(reinterpret_cast<tagCMINT*>(cmInt_logSub(converter)));
            tagHEADER* keeper = nullptr;
            if (multi) {
                // A converter listed by the source simply leaves the chain. Otherwise something
                // such as a patchport sits between them and stays linked to the source.
                if (isDirectSubCmInt(source, converter))
                    takeOutOfChain(source, hdrOf(converter));
                else
                    keeper = converter->lpUpper;
            }
            removeConverter(converter);
            if (keeper != nullptr) {
                // The place below the remaining object must not stay empty while the chain has
                // entries. If it held A through the converter and B is entry 1, B leaves its place
                // and is linked below it.
                tagHEADER* next = logcableSrc_getSubCmInt(source, 1);
                LOCALASSERT(cmInt_isCableEnd(next));
                takeOutOfChain(source, next);
                connectObjs(next, keeper);
            }
        } else {
            // A serial-to-parallel converter: the next entry takes the
            // place below it, or it goes when it served the last one.
            LOCALASSERT(logical.isSerial());
            disconnectObjs(entry, hdrOf(converter));
            if (multi) {
                // With A below the converter and B and C after it, removing A moves B below the
                // converter and leaves C hanging from the source.
                tagHEADER* next = logcableSrc_getSubCmInt(source, 1);
                LOCALASSERT(cmInt_isCableEnd(next));
                takeOutOfChain(source, next);
                connectObjs(next, hdrOf(converter));
                assignPatchportLogicalPositions(&converter->cm, 0, 1);
            } else {
                tamboLink_destroy(&converter->cm);
                removeConverter(converter);
                // Undoes the change of gender made by connectParallel, now that the plug has no
                // lower ends left.
                if (logicalType == TYPE_DIRSOC)
                    ciDirSoc_setGender(logical, TYPE_DIRPORT, false);
            }
        }
    } else {
        takeOutOfChain(source, entry);
    }
    // The part that was cut off is renumbered first, then what remains on the source's side.
    reassignChainPositions(entry, true);
    if (!multi) {
        // Nothing is left in the chain, so only a connector still attached at the upper end can
        // need new positions.
        reassignChainPositions(connectionObject(logical.getTargetInterface()), true);
    } else if (tagCMINT* linkEnd = logical.getTamboLinkCmInt(); linkEnd != nullptr) {
        assignPatchportLogicalPositions(linkEnd, 0, 1);
    }
}

// Brings chains from the form where each entry hangs from its predecessor to the one where they
// hang from the source. For A, B, C it relinks B and C; A is entry 0 and stays as it is.
void diUpgradeDaisyChains()
{
    CONNECT_TRACE_OPERATION("diUpgradeDaisyChains");
    for (OBJTYPEID type : {TYPE_PATH, TYPE_DIRLINK, TYPE_LINK}) {
        for (tagHEADER* source : op_recordsOf(type)) {
            // The count can be read once, because only upward links change here and the source's
            // own list stays the same.
            for (int32_t i = 1, n = logcableSrc_getnSubCmInts(source); i < n; ++i) {
                tagHEADER* entry = logcableSrc_getSubCmInt(source, i);
                // An entry of the old form hangs below the one before it.
                if (*upwardField(entry) != nullptr)
                    setUpwardsLink(entry, nullptr);
                // setUpwardsLink requires an empty field, hence the clearing just before. An entry
                // that already hangs from the source is unlinked and linked again with the same
                // result.
                setUpwardsLink(entry, source);
            }
        }
    }
}
