// The sides of CONNECT records: a text resolved to the object of one of
// nine tables, with the qualifier that picks a patchport's side, a
// daisy-chained interface's OUT side or a converter's top; and the text
// functions on converter keys that the configuration compare shares.
#include "di/impconn.h"

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/hos.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/ieoptions.h"
#include "di/import.h"
#include "di/loglink.h"
#include "di/objname.h"
#include "di/pcuquery.h"
#include "di/traccess.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "textbuf.h"

namespace {

// The tables a side may name, in the order they are tried; a LOGLINK
// Target names no device-side interface.
constexpr std::array<int32_t, 9> kSideKinds = {IETABLE_CUINT,     IETABLE_CDI,       IETABLE_CHPID,
                                               IETABLE_CONVERTER, IETABLE_PATCHPORT, IETABLE_PORT,
                                               IETABLE_SI,        IETABLE_XBARPORT,  IETABLE_XCUI};
// Same order, but without CDI and XCUI. A Target whose type text names either of them is refused
// as not allowed, and without a type text neither is searched, so a key found there alone counts
// as nonexistent.
constexpr std::array<int32_t, 7> kLoglinkTargetKinds = {
    IETABLE_CUINT, IETABLE_CHPID, IETABLE_CONVERTER, IETABLE_PATCHPORT, IETABLE_PORT, IETABLE_SI, IETABLE_XBARPORT};
constexpr std::array<const char*, 6> kQualifiers = {"IN", "OUT", "FRONT", "F", "BACK", "B"};
constexpr int32_t kTraceClass = 80000;

const char* sideTableName(int32_t kind)
{
    return ieGetTableDesc(kind)->name;
}

void sideError(const ieTableRecord* record, const std::string& text)
{
    if (record != nullptr)
        ieErrMgr_recordError(text.c_str(), record);
}

// Whether the object, a controller or a string, belongs to a switch: asked
// for every side below it, and each a walk up through its first interface.
// While the configuration is only read, the answer for the one asked last
// holds: sides below one parent mostly come together.
template <class Parent> bool sideInSwitch(const Parent* parent, bool (*inSwitch)(const Parent*))
{
    // One copy per Parent type, so controllers and strings do not push out each other's answer.
    // The predicate is not part of what is compared: a Parent type must come with the same one
    // each time, as it does in sideRefusal.
    static struct {
        uint32_t reading = 0;
        const Parent* parent = nullptr;
        bool inSwitch = false;
    } last;
    const uint32_t reading = ieHash_readingNumber();
    // Reading number 0 never uses the stored answer, and a new number drops it.
    if (reading == 0 || last.reading != reading || last.parent != parent)
        last = {reading, parent, inSwitch(parent)};
    return last.inSwitch;
}

// Why a found object may not be a connection's end; empty when it may.
// `parent` is the controller or string the lookup found an interface
// below: walking up from the interface again read three more records.
std::string sideRefusal(int32_t kind, void* found, const void* parent, const std::string& key)
{
    const char* table = sideTableName(kind);
    switch (kind) {
    case IETABLE_PORT: {
        const auto* port = static_cast<const tagHPORT*>(found);
        if (port->lpDirSoc != nullptr && dirSoc_isCUP(port->lpDirSoc))
            return formatString("%s '%s' is an internal port address and may not be used as a connection source or "
                                "target.",
                                table, key.c_str());
        if (port->eInstalled != 'Y')
            return formatString("%s '%s' is not installed.", table, key.c_str());
        return {};
    }
    case IETABLE_CUINT:
    case IETABLE_CDI: {
        // For CUINT and CDI the parent is the CONTROLLER object, for SI the STRING object, as the
        // parent column of the import tables has it; the casts rest on that pairing.
        LOCALASSERT(parent != nullptr);
        const auto* controller = static_cast<const tagCONTROLLER*>(parent);
        if (sideInSwitch(controller, controller_isInternalDirectorCU))
            return formatString("%s '%s' is contained in a switch-internal controller and may not be used as a "
                                "connection source or target.",
                                table, key.c_str());
        return {};
    }
    case IETABLE_SI: {
        LOCALASSERT(parent != nullptr);
        const auto* hos = static_cast<const tagHOS*>(parent);
        if (sideInSwitch(hos, hos_isInternalDirectorDevice))
            return formatString("%s '%s' is contained in a switch-internal string and may not be used as a "
                                "connection source or target.",
                                table, key.c_str());
        return {};
    }
    default:
        return {};
    }
}

// The table among the kinds that the side's type text names;
// IMPCONN_UNRESOLVED when none does. The tables' names differ, so the first
// that matches is the one; mostly the first letter tells that one does not.
int32_t sideKindNamed(std::span<const int32_t> kinds, const std::string& typeText)
{
    const char first = ie_asciiLower(typeText.empty() ? '\0' : typeText[0]);
    for (int32_t each : kinds) {
        const char* name = sideTableName(each);
        if (ie_asciiLower(name[0]) == first && ie_sameText(name, typeText.c_str()))
            return each;
    }
    return IMPCONN_UNRESOLVED;
}

// The key looked up under the type text's table (`typed`, from
// sideKindNamed), or under every table when there is no type text; with a
// record, each failure is reported on it.
bool sideLookup(std::span<const int32_t> kinds, const std::string& key, const std::string& typeText, int32_t typed,
                LPCSTR role, const ieTableRecord* record, bool report, ConnectionNode& node)
{
    // Reached with an empty side text, and also when nothing stands before the qualifier, as in
    // '.OUT' with '.' as the concatenator.
    if (report && key.empty()) {
        sideError(record, formatString("The %s key is incomplete.", role));
        return false;
    }
    int32_t kind = IMPCONN_UNRESOLVED;
    void* found = nullptr;
    void* parent = nullptr;
    if (typeText.empty()) {
        int32_t total = 0;
        // Every table is asked even after a match, because a key without type text must be unique
        // across all of them: one CHPID and one PORT match give a total of 2 and fail. What kind,
        // found and parent hold counts at a total of exactly 1.
        for (int32_t each : kinds) {
            void* object = nullptr;
            void* below = nullptr;
            const int32_t matches = ieHash_findObjectAndParent(each, key, &object, &below);
            total += matches;
            if (matches > 0) {
                kind = each;
                found = object;
                parent = below;
            }
        }
        if (total != 1) {
            if (report)
                sideError(record,
                          total > 1 ? formatString("The configuration contains more than one %s which "
                                                   "matches '%s'.",
                                                   role, key.c_str())
                                    : formatString("A %s with the identifier '%s' does not exist.", role, key.c_str()));
            return false;
        }
    } else {
        kind = typed;
        if (kind == IMPCONN_UNRESOLVED) {
            if (report)
                sideError(record, formatString("'%s' is not an allowed table type for %s.", typeText.c_str(), role));
            return false;
        }
        // The reporting way leaves the messages to import_findObjectWithMsg, which names a missing
        // or ambiguous parent as well. The quiet way asks the hash directly, since failing is
        // normal for a key that still carries a qualifier.
        if (report) {
            int32_t failed = 1;
            found = import_findObjectWithMsg(kind, key.c_str(), record, true, &failed, &parent);
            if (failed != 0 || found == nullptr)
                return false;
        } else if (ieHash_findObjectAndParent(kind, key, &found, &parent) != 1) {
            return false;
        }
    }
    const std::string refusal = sideRefusal(kind, found, parent, key);
    if (!refusal.empty()) {
        if (report)
            sideError(record, refusal);
        return false;
    }
    // The node is written last, so a failed lookup leaves it as it was.
    node.set(kind, found);
    return true;
}

bool sameWord(const std::string& a, const char* b)
{
    return ie_sameText(a.c_str(), b);
}

// The qualifier's effect on the node; false when the side takes no such
// qualifier.
bool sideQualify(ConnectionNode& node, const std::string& qualifier)
{
    const bool in = sameWord(qualifier, "IN");
    const bool out = sameWord(qualifier, "OUT");
    switch (node.kind) {
    case IETABLE_CUINT:
        // An interface that is not parallel takes neither word. Past this test one of the two is
        // given, so out being false means IN.
        if (node.interfaceType() != INTTYPE_PARALLEL || !(in || out))
            return false;
        node.out = out;
        return true;
    case IETABLE_CONVERTER:
        // Just the parallel-to-serial kind takes IN and OUT, and both lie on its top: with top
        // set, interfaceType answers parallel for it, and isParallelInput tells the two apart by
        // out.
        if (reinterpret_cast<const tagCONNECTOR*>(node.object)->wKind != CONNECTOR_PARALLEL_TO_SERIAL || !(in || out))
            return false;
        node.out = out;
        node.top = true;
        return true;
    case IETABLE_PATCHPORT:
        if (sameWord(qualifier, "FRONT") || sameWord(qualifier, "F")) {
            node.setPatchportSide(true);
            return true;
        }
        if (sameWord(qualifier, "BACK") || sameWord(qualifier, "B")) {
            node.setPatchportSide(false);
            return true;
        }
        return false;
    case IETABLE_SI:
    case IETABLE_XBARPORT:
        if (!(in || out))
            return false;
        node.out = out;
        return true;
    default:
        return false;
    }
}

// Where the qualifier starts (after its concatenator); npos when the text
// ends in none.
size_t sideQualifierAt(const std::string& text, char joint)
{
    // The whole rest after a concatenator must be a qualifier, so those inside a compound key are
    // passed over. With '.' as the concatenator, 'A.B.OUT' fails at 1, where the rest is 'B.OUT',
    // and matches at 3, giving 4.
    for (const char* qualifier : kQualifiers)
        for (size_t at = text.find(joint); at != std::string::npos; at = text.find(joint, at + 1))
            if (sameWord(text.substr(at + 1), qualifier))
                return at + 1;
    return std::string::npos;
}

// Both prefixes are six characters long, so the number starts at index 6, which
// mcf_ExtractConverter relies on.
bool isConverterKey(const std::string& text)
{
    return text.rfind("S->P #", 0) == 0 || text.rfind("P->S #", 0) == 0;
}

} // namespace

// Fills either interface or object, by table, and leaves the other one, out and top untouched. The
// node has to come in without an earlier side: connectionObject prefers object, so an old one
// would hide a new interface.
void ConnectionNode::set(int32_t tableId, void* found)
{
    LOCALASSERT(found != nullptr);
    kind = tableId;
    switch (tableId) {
    case IETABLE_CUINT:
        interface = ConnectionInterface(static_cast<tagCUINT*>(found));
        break;
    case IETABLE_CHPID: {
        tagPATH* path = static_cast<tagHCHPID*>(found)->lpPath;
        LOCALASSERT(path != nullptr);
        interface = ConnectionInterface(path);
        break;
    }
    // Index 0 is the front and stands until sideQualify picks the side; resolveSideAmong refuses a
    // patchport without a qualifier.
    case IETABLE_PATCHPORT:
        interface = ConnectionInterface(static_cast<tagPHYSOBJ*>(found), 0);
        break;
    case IETABLE_PORT: {
        tagDIRSOC* socket = static_cast<tagHPORT*>(found)->lpDirSoc;
        LOCALASSERT(socket != nullptr);
        interface = ConnectionInterface(socket);
        break;
    }
    case IETABLE_XBARPORT:
        interface = ConnectionInterface(static_cast<tagPORT*>(found));
        break;
    case IETABLE_XCUI:
        interface = ConnectionInterface(static_cast<tagLINK*>(found));
        break;
    case IETABLE_CDI:
    case IETABLE_CONVERTER:
    case IETABLE_SI:
        object = static_cast<tagPHYSOBJ*>(found);
        break;
    default:
        LOCALASSERT(false);
    }
}

// Rebuilds the interface on the same physical object with the side's index, 0 for front and 1 for
// back, so it must follow set().
void ConnectionNode::setPatchportSide(bool front)
{
    LOCALASSERT(kind == IETABLE_PATCHPORT && interface.isPatchport());
    interface = ConnectionInterface(interface.getObject(), front ? 0 : 1);
}

int32_t ConnectionNode::interfaceType() const
{
    if (kind == IETABLE_CDI || kind == IETABLE_SI)
        return IMPCONN_INTTYPE_DEVICE;
    if (isConverter()) {
        const uint16_t converterKind = reinterpret_cast<const tagCONNECTOR*>(object)->wKind;
        // The top of a serial-to-parallel converter is serial and its bottom parallel; the other
        // kind is the reverse. For parallel-to-serial with top true this compares true with false,
        // so the answer is parallel.
        const bool serial = top == (converterKind == CONNECTOR_SERIAL_TO_PARALLEL);
        return serial ? INTTYPE_SERIAL : INTTYPE_PARALLEL;
    }
    return interface.isNull() ? 0 : interface.getInterfaceType();
}

bool ConnectionNode::isParallel() const
{
    const int32_t type = interfaceType();
    return type == INTTYPE_PARALLEL || type == IMPCONN_INTTYPE_DEVICE;
}

// A CDI is parallel but not among the kinds listed, so it is no input. The parallel bottom of a
// serial-to-parallel converter is none either, because top is false there.
bool ConnectionNode::isParallelInput() const
{
    if (!isParallel() || out)
        return false;
    return (isConverter() && top) || kind == IETABLE_CUINT || kind == IETABLE_XBARPORT || kind == IETABLE_SI;
}

tagPHYSOBJ* ConnectionNode::connectionObject() const
{
    return object != nullptr ? object : interface.getConnectionObject();
}

// Tells the sides apart by address, so it holds just for the two nodes inside the edge: a copy of
// the source node would get the target's name.
const char* ConnectionNode::name() const
{
    LOCALASSERT(edge != nullptr);
    return this == &edge->source ? edge->sourceName : edge->targetName;
}

namespace {

// Takes the whole text as a key first and reads a qualifier from it when that fails, so an object
// whose own key ends like a qualifier wins. An empty type text searches all of kinds.
bool resolveSideAmong(std::span<const int32_t> kinds, LPCSTR keyText, LPCSTR typeText, LPCSTR role,
                      const ieTableRecord* record, ConnectionNode& node)
{
    LOCALASSERT(keyText != nullptr && typeText != nullptr && role != nullptr);
    const std::string key = keyText;
    const std::string type = typeText;
    const char joint = ieGetConcatenator();
    const int32_t typed = type.empty() ? IMPCONN_UNRESOLVED : sideKindNamed(kinds, type);
    if (!key.empty() && sideLookup(kinds, key, type, typed, role, nullptr, false, node)) {
        if (node.kind != IETABLE_PATCHPORT)
            return true;
        // The node already stands on the front side that set() assumes, which must not reach the
        // caller as if the text had chosen it.
        node.reset();
        sideError(record, formatString("%s '%s' must be qualified with '%cBACK' or '%cFRONT'.",
                                       sideTableName(IETABLE_PATCHPORT), keyText, joint, joint));
        return false;
    }
    const size_t at = sideQualifierAt(key, joint);
    if (at == std::string::npos) {
        const bool resolved = sideLookup(kinds, key, type, typed, role, record, true, node);
        // The quiet lookup already failed on the same text.
        LOCALASSERT(!resolved);
        return false;
    }
    // The index points behind the concatenator, so one more character is cut: 'A.B.OUT' with at 4
    // looks up 'A.B'.
    if (!sideLookup(kinds, key.substr(0, at - 1), type, typed, role, record, true, node))
        return false;
    const std::string qualifier = key.substr(at);
    if (sideQualify(node, qualifier))
        return true;
    // The lookup has already filled the node, so it is emptied before the failure is returned.
    node.reset();
    sideError(record, formatString("The '%s' qualifier is not valid for %s '%s'.", qualifier.c_str(), role, keyText));
    return false;
}

} // namespace

bool impconn_resolveSide(LPCSTR keyText, LPCSTR typeText, LPCSTR role, const ieTableRecord* record,
                         ConnectionNode& node)
{
    return resolveSideAmong(kSideKinds, keyText, typeText, role, record, node);
}

// A target type that the record does not give becomes an empty text, which makes the lookup try
// all seven tables.
bool impconn_resolveLoglinkTarget(const ieTableRecord* record, ConnectionNode& node)
{
    const LoglinkFields& f = loglink_fields();
    LPCSTR type = traccess_given(record, f.targetType) != 0 ? traccess_text(record, f.targetType) : "";
    return resolveSideAmong(kLoglinkTargetKinds, traccess_text(record, f.target), type, "Target", record, node);
}

// Null when the side cannot be resolved. Just the physical object is returned: out and top, which
// a qualifier may have set, stay behind in the local node.
tagPHYSOBJ* mcf_getConnectionInterface(LPCSTR keyText, LPCSTR typeText, LPCSTR role)
{
    ConnectionNode node;
    if (!impconn_resolveSide(keyText, typeText != nullptr ? typeText : "", role, nullptr, node))
        return nullptr;
    tagPHYSOBJ* object = node.connectionObject();
    char text[RINGSTRING_SIZE];
    nameObjectBarText(object, text, sizeof text);
    obuTrace(kTraceClass, __FILE_NAME__, __LINE__, "%s: physical object: %s", __func__, text);
    return object;
}

// Cuts a converter key behind its number and returns other text unchanged. In 'P->S #12 <3>' the
// first non-digit from index 6 is at 8, which leaves 'P->S #12'. An index of 6 means that no digit
// follows the '#'.
std::string mcf_ExtractConverter(const std::string& text)
{
    if (!isConverterKey(text))
        return text;
    const size_t digits = text.find_first_not_of("0123456789", 6);
    return digits == std::string::npos || digits == 6 ? text : text.substr(0, digits);
}

std::string mcf_RemoveConverterSuffix(const std::string& text)
{
    if (!isConverterKey(text))
        return text;
    // The character before '<' goes as well: in 'P->S #12 <3>' the '<' is at 9, so the first 8
    // characters remain. The prefix holds no '<', so at is at least 6 and at - 1 cannot wrap.
    const size_t at = text.find('<');
    if (at == std::string::npos)
        return text;
    return text.substr(0, at - 1);
}
