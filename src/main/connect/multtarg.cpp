// The candidate list of the multiple connect: the connectable containers
// and their interfaces, each interface row naming the pair it takes part
// in, pending or offered as a source.
#include <cstdio>
#include <set>
#include <string>

#include <plat/core.h>

#include "di/conntype.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/path.h"
#include "main/connect/selectintf.h"
#include "main/connect/selmult.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"

namespace {

// Text flags for the far object named after " to " or " from " in a row.
constexpr uint16_t MULTTARG_TARGET_TEXT = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES;
// Adds the PCHID to the text of a spanned CHPID. Used when the row's own path only matches the
// target through its span, so the row shows the target's CHPID and not the candidate's short name.
constexpr uint16_t MULTTARG_SPAN_TEXT = OBJBAR_QUALIFIED | OBJBAR_ATTRIBUTES | OBJBAR_PCHID;

// The list callbacks receive only an object and a level, so the dialog and its pairs are reached
// through the current instance. They may run only while that dialog exists.
SelectMultInterfaceDialog& multtarg_dialog()
{
    SelectMultInterfaceDialog* d = SelectMultInterfaceDialog::current();
    LOCALASSERT(d != nullptr);
    return *d;
}

// The callable holds the dialog by reference and must not outlive it. Both users below consume it
// within one enumeration call.
SelectintfAccepts multtarg_accepts(SelectMultInterfaceDialog& d)
{
    return [&d](const ConnectionInterface& ci) { return d.acceptsInterface(ci); };
}

// The buffer starts zeroed, so an object for which nothing is written gives an empty string.
std::string multtarg_objectText(const void* object, uint16_t flags)
{
    char text[RINGSTRING_SIZE] = {};
    objectBarText(object, text, sizeof text, flags);
    return text;
}

// A path without a host CHPID by its processor, channel subsystem, number
// and interface kind.
std::string multtarg_pathWithoutChpid(const tagPATH* path)
{
    static constexpr struct {
        int32_t kind;
        const char* text;
    } kinds[] = {{1, "P (No CHPID)"}, {2, "S (No CHPID)"}, {4, "I (No CHPID)"}, {5, "O (No CHPID)"}};
    const char* kindText = nullptr;
    for (const auto& k : kinds) {
        if (k.kind == path->lInterfaceType)
            kindText = k.text;
    }
    if (kindText == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    const tagHPROC* proc = path->lpMachine != nullptr ? machine_firstCurrentHProc(path->lpMachine) : nullptr;
    char prefix[RINGSTRING_SIZE] = {};
    // A prefix too long for the buffer is cut off by snprintf. The kind text is appended outside
    // the buffer, so it stays whole.
    std::snprintf(prefix, sizeof prefix, "%s.%1X.%s ", proc != nullptr ? proc->szProcId : "",
                  static_cast<unsigned>(path->lCssId), path_szPhysicalNumber(path));
    return std::string(prefix) + kindText;
}

// What a pending target shows of itself in its source's row.
std::string multtarg_targetText(const ConnectionInterface& y)
{
    switch (y.getObjectType()) {
    case TYPE_PATH: {
        const auto* path = reinterpret_cast<const tagPATH*>(y.getObject());
        // A path is shown through its CHPID where it has one; only a path without one needs the
        // composed text.
        if (const tagHCHPID* chpid = path_findHChpid(path); chpid != nullptr)
            return multtarg_objectText(chpid, MULTTARG_TARGET_TEXT);
        return multtarg_pathWithoutChpid(path);
    }
    default:
        // A socket by its plug, every other interface by itself.
        return multtarg_objectText(y.getConnectionObject(), MULTTARG_TARGET_TEXT);
    }
}

// The candidate c found as source b's own interface.
std::string multtarg_asSource(SelectMultInterfaceDialog& d, const ConnectionInterface& c, int32_t b)
{
    const MultTargetEntry& entry = d.getTable().at(static_cast<size_t>(b));
    if (!entry.isSet())
        return c.getShortName() + " Not connected";
    const ConnectionInterface& y = entry.target();
    // A socket reads " to " before a control unit interface, and before another socket unless the
    // source kind is 2. Everything else reads " from ", including a control unit interface as
    // source.
    const char* word = " from ";
    if (c.getObjectType() == TYPE_DIRSOC) {
        if (y.getObjectType() == TYPE_CUINT)
            word = " to ";
        else if (y.getObjectType() == TYPE_DIRSOC && d.getSourceKind() != 2)
            word = " to ";
    }
    return c.getShortName() + word + multtarg_targetText(y);
}

// Compares the underlying records by address, so two ConnectionInterface objects wrapping one
// record count as the same.
bool multtarg_sameObject(const ConnectionInterface& a, const ConnectionInterface& b)
{
    return a.getObject() == b.getObject();
}

// Pass 0: c is one of the sources (those already connected aside).
bool multtarg_findAsSource(SelectMultInterfaceDialog& d, const ConnectionInterface& c, std::string& text)
{
    for (int32_t b = 0; b < d.getSourceCount(); ++b) {
        // An entry with an existing connection gets no pair text here; its row falls through to
        // the later passes.
        if (d.getTable().at(static_cast<size_t>(b)).existing)
            continue;
        const ConnectionInterface& x = d.getSources().at(static_cast<size_t>(b));
        if (x.isNull() || x.getObjectType() != c.getObjectType())
            continue;
        // Only control unit interfaces and sockets are recognized as sources. For another type the
        // search ends at the first source of that type, and the row is named by the target pass or
        // the span text.
        if (c.getObjectType() != TYPE_CUINT && c.getObjectType() != TYPE_DIRSOC)
            return false;
        if (multtarg_sameObject(x, c)) {
            text = multtarg_asSource(d, c, b);
            return true;
        }
    }
    return false;
}

// Two paths of one spanned CHPID: its number, processor and span alike.
bool multtarg_spanMatch(const tagHCHPID* a, const tagHCHPID* b)
{
    // Both CHPIDs must be spanned, and the masks must be equal, not merely overlapping: number 40
    // on one processor with masks 3 and 3 matches, with masks 3 and 1 it does not.
    return a->ulAccessMode == CHPID_ACCESS_SPAN && b->ulAccessMode == CHPID_ACCESS_SPAN && a->ulChpid == b->ulChpid &&
           a->lpChpidProc == b->lpChpidProc && a->bCssMask == b->bCssMask;
}

// Pass 1: c is some source's pending target.
bool multtarg_findAsTarget(SelectMultInterfaceDialog& d, const ConnectionInterface& c, std::string& text)
{
    const bool ports = d.getSourceKind() == 2;
    for (int32_t b = 0; b < d.getSourceCount(); ++b) {
        const MultTargetEntry& entry = d.getTable().at(static_cast<size_t>(b));
        if (entry.existing || !entry.isSet())
            continue;
        const ConnectionInterface& y = entry.target();
        if (y.getObjectType() != c.getObjectType())
            continue;
        std::string name;
        const char* word = nullptr;
        switch (c.getObjectType()) {
        case TYPE_CUINT:
        case TYPE_DIRSOC:
            // A continue inside this switch moves on to the next source, while a break leaves the
            // switch to compose the text below.
            if (!multtarg_sameObject(y, c))
                continue;
            name = c.getShortName();
            // With source kind 2 a control unit interface reads " to " and a socket " from "; with
            // another kind the two words swap.
            word = (c.getObjectType() == TYPE_CUINT) == ports ? " to " : " from ";
            break;
        case TYPE_PATH: {
            const tagHCHPID* mine = path_findHChpid(reinterpret_cast<const tagPATH*>(c.getObject()));
            const tagHCHPID* theirs = path_findHChpid(reinterpret_cast<const tagPATH*>(y.getObject()));
            // Without a CHPID on both sides there is nothing to compare, so such a path is not
            // recognized as a target even if it is the very same path.
            if (mine == nullptr || theirs == nullptr)
                continue;
            if (mine == theirs)
                name = c.getShortName();
            else if (multtarg_spanMatch(mine, theirs))
                name = multtarg_objectText(theirs, MULTTARG_SPAN_TEXT);
            else
                continue;
            word = " to ";
            break;
        }
        default:
            return false;
        }
        text = name + word + multtarg_objectText(d.getSourceShownObject(b), MULTTARG_TARGET_TEXT);
        return true;
    }
    return false;
}

// Being a target wins over being a source, and a row in neither role shows its span text. Both
// searches run before the choice is made.
std::string multtarg_interfaceText(SelectMultInterfaceDialog& d, const ConnectionInterface& c)
{
    std::string text;
    std::string asTarget;
    const bool asSource = multtarg_findAsSource(d, c, text);
    if (multtarg_findAsTarget(d, c, asTarget))
        return asTarget;
    return asSource ? text : d.getInterfaceSpanText(c);
}

} // namespace

// Level -1 asks for the containers, level 0 for the interfaces of the container in object, and
// level 1 is a leaf that adds nothing. The list receives plain pointers as integers, which
// multtarg_candidateText casts back by level, so the two functions must agree on what each level
// holds. Returns how many children were added.
int32_t multtarg_enumCandidates(intptr_t object, int32_t level, OCL* children)
{
    SelectMultInterfaceDialog& d = multtarg_dialog();
    int32_t added = 0;
    if (level == -1) {
        std::set<OBJTYPEID> shown;
        // Collecting the accepted types in a set first lets one call list the containers for all
        // of them, and a type named twice counts once.
        for (OBJTYPEID type : ConnectableObjTypeTable::getConnectableObjTypes()) {
            if (d.acceptsObjectType(type))
                shown.insert(type);
        }
        for (InterfaceContainer* container : selectintf_listedContainers(shown, multtarg_accepts(d))) {
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(container));
            ++added;
        }
    } else if (level == 0) {
        for (ConnectionInterface* ci :
             selectintf_acceptedInterfaces(reinterpret_cast<InterfaceContainer*>(object), multtarg_accepts(d))) {
            *children = ocl_add(*children, reinterpret_cast<intptr_t>(ci));
            ++added;
        }
    } else if (level != 1) {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return added;
}

// Level 0 is a container and level 1 an interface, one more than the level under which
// multtarg_enumCandidates was asked for them.
void multtarg_candidateText(intptr_t object, int32_t level, LPSTR buffer, int32_t size)
{
    SelectMultInterfaceDialog& d = multtarg_dialog();
    LOCALASSERT(size > 0);
    std::string text;
    if (level == 0)
        text = reinterpret_cast<InterfaceContainer*>(object)->getName();
    else if (level == 1)
        text = multtarg_interfaceText(d, *reinterpret_cast<ConnectionInterface*>(object));
    else
        LocalAssertFail(__FILE_NAME__, __LINE__);
    // Copies at most size - 1 characters and ends the text, so a size of 1 gives an empty string;
    // hence the assertion that size is positive.
    lstrcpyn(buffer, text.c_str(), size);
}
