// Cables: creation, attachment, disconnection and the kept cables, the
// finders, the texts and the filtered sets of the cable lists.
#include "di/cable.h"

#include <plat/clock.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hos.h"
#include "di/hosdev.h"
#include "di/import.h"
#include "di/objname.h"
#include "di/path.h"
#include "di/sort.h"
#include "objs/obuhcp.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "physrec.h"
#include "poolset.h"
#include "textbuf.h"

namespace {

tagCMINT* checkedEnd(const void* cableEnd)
{
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    return cmrec_as<tagCMINT>(cableEnd);
}

bool isTrunk(int16_t type)
{
    return type == CABLE_MM_TRUNK || type == CABLE_SM_TRUNK;
}

// The list text of a type; null for a code that is no cable type.
const char* typeText(int16_t type)
{
    switch (type) {
    case 3:
        return "MM Jumper";
    case 5:
        return "Gray Full";
    case 6:
        return "Gray Part";
    case 7:
        return "Blue Full";
    case 8:
        return "Blue Part";
    case 9:
        return "BI-DI";
    case 10:
        return "SM Jumper";
    case 11:
        return "MM Trunk";
    case 12:
        return "SM Trunk";
    default:
        return nullptr;
    }
}

// The field is declared with another pointer type than the string it holds; the string functions
// need the address of the field itself.
tagPSTR** lastConnection(tagCABLE* cable)
{
    return reinterpret_cast<tagPSTR**>(&cable->lpLastConnection);
}

void freeLastConnection(tagCABLE* cable)
{
    if (cable->lpLastConnection != nullptr)
        string_saveAndDelete(lastConnection(cable));
}

// Fractions are cut off, so a clock value of 5999 gives 5, and two cables kept within the same
// second carry equal stamps.
int32_t nowSeconds()
{
    return static_cast<int32_t>(plat_wallClockNow() / 1000);
}

// An end without a cable passes whatever types are asked for; its state is judged by the caller.
// Type 0 does not pass. A new type code must be added here, in typeText() and in
// cableType_isSerial(), as two of them fail an assertion on an unknown code.
bool typeInFilter(const tagCABLE* cable, uint32_t flags)
{
    if (cable == nullptr)
        return true;
    switch (cable->sCableType) {
    case 0:
        LOCALASSERT(getInHouse() == 0);
        return false;
    case 3:
    case 10:
        return (flags & CABLE_SET_JUMPERS) != 0;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return (flags & CABLE_SET_PARALLEL) != 0;
    case 11:
    case 12:
        return (flags & CABLE_SET_TRUNKS) != 0;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// The filtered set: each member once, in the order of first visit.
class FilteredSet {
public:
    // Members already in the caller's set are noted first, so they are not added a second time.
    FilteredSet(uint32_t flags, OCL* set) : flags_(flags), set_(set)
    {
        for (int32_t i = 0; i < ocl_size(*set); ++i)
            seen_.insert(reinterpret_cast<const void*>(ocl_at(*set, i)));
    }

    void add(const void* member)
    {
        // insert() reports true only for a member not seen before. ocl_add() returns the set to
        // use from then on, so it is written back to the caller's pointer.
        if (seen_.insert(member).second)
            *set_ = ocl_add(*set_, reinterpret_cast<intptr_t>(member));
    }

    // Down from the start through connectors; each cable end that passes
    // joins the set.
    void visit(const tagHEADER* start)
    {
        for (const tagHEADER* q = start; q != nullptr;) {
            const OBJTYPEID type = q->type;
            LOCALASSERT(cmInt_isCableEnd(q));
            const auto* cm = reinterpret_cast<const tagCMINT*>(q);
            const bool defined = cable_defined(cm);
            // An end must pass both the type and the state test. With jumpers and defined ends
            // asked for, a labelled SM jumper joins, while an end without a cable passes the type
            // test and fails the second.
            if (typeInFilter(cm->lpCable, flags_) &&
                (defined ? (flags_ & CABLE_SET_DEFINED) != 0 : (flags_ & CABLE_SET_UNDEFINED) != 0))
                add(q);
            // The walk goes on through connectors even when they did not pass, and ends after the
            // first object of another type.
            if (type != TYPE_CONNECTOR)
                return;
            q = reinterpret_cast<const tagCONNECTOR*>(q)->lpLower;
        }
    }

    void visitHeads(tagHEADER* const* heads, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            visit(heads[i]);
    }

private:
    uint32_t flags_;
    OCL* set_;
    std::unordered_set<const void*> seen_;
};

bool stringShownInCableLists(const tagHOS* hos)
{
    return !hos_integrated(hos) && !hos_isInternalDirectorDevice(hos) && !hos_isCFContainer(hos) &&
           !hos_isSCTCContainer(hos);
}

// The order of these loops is the order of the resulting set. An end can be reached by more than
// one of them, for example a patchport below a path and again through its cabinet; FilteredSet
// keeps the first visit.
void addCableEnds(FilteredSet& result)
{
    for (int32_t m = 0; m < getNMachines(); ++m) {
        const tagMACHINE* machine = getLPMachine(m);
        for (int32_t p = 0; p < vla_size(machine->vlaPaths); ++p) {
            auto* path = reinterpret_cast<tagPATH*>(vla_get(machine->vlaPaths, p));
            // Where another path owns the linkage cable, this path is skipped and the ends are
            // visited from the owner.
            const tagPATH* owner = path_getLinkageCableOwningPath(path);
            if (owner == nullptr || owner == path)
                result.visitHeads(path->lpSubs, path->lConnCount);
        }
    }
    for (tagHEADER* record : op_recordsOf(TYPE_LINK)) {
        auto* link = reinterpret_cast<tagLINK*>(record);
        result.visitHeads(link->lpSubs, link->lSubCount);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_DIRLINK)) {
        auto* link = reinterpret_cast<tagDIRLINK*>(record);
        if (link->lpDirSoc != nullptr && (link->lpDirSoc->wFlags & (DIRSOC_CUP | DIRSOC_INTERNAL)) != 0)
            continue;
        // The count first: it sets the heads, which an argument list could read before.
        tagHEADER* const* heads = nullptr;
        const int32_t count = cmrec_vlaHeads(link->vlaSubs, &heads);
        result.visitHeads(heads, count);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_DIRPORT)) {
        auto* port = reinterpret_cast<tagDIRPORT*>(record);
        if (port->cm.lpTamboLink == nullptr)
            continue;
        // The cable of a chained port is looked for from the object above the chained port, not
        // from the port that leads to it.
        if (const tagDIRPORT* chained = dirPort_findChainedDirPort(port))
            result.visit(chained->lpSuper);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_CUINT)) {
        auto* cuInt = reinterpret_cast<tagCUINT*>(record);
        if (cmrec_type(cuInt->lpSuper) == TYPE_CUINT && cuInt->cm.lpTamboLink != nullptr)
            result.visit(record);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_CABINET)) {
        const auto* cabinet = reinterpret_cast<const tagCABINET*>(record);
        for (int32_t p = 0; p < physrec_count(cabinet->vlaPanels); ++p) {
            const auto* panel = reinterpret_cast<const tagPANEL*>(vla_get(cabinet->vlaPanels, p));
            for (int32_t c = 0; c < physrec_count(panel->vlaConnectors); ++c) {
                auto* patchport = reinterpret_cast<tagHEADER*>(vla_get(panel->vlaConnectors, c));
                // Patchports with nothing above them are left out.
                if (reinterpret_cast<const tagCONNECTOR*>(patchport)->lpUpper != nullptr)
                    result.visit(patchport);
            }
        }
    }
    struct StringEnd {
        uint32_t lowest;
        tagHOSINT* hosInt;
    };
    std::vector<StringEnd> stringEnds;
    for (tagHEADER* record : op_recordsOf(TYPE_HOS)) {
        const auto* hos = reinterpret_cast<const tagHOS*>(record);
        if (!stringShownInCableLists(hos))
            continue;
        const uint32_t lowest = hos_lowestDevId(hos);
        for (int32_t i = 0; i < vla_size(hos->vlaHosInts); ++i) {
            auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, i));
            if (hosInt->lpDevInt != nullptr)
                stringEnds.push_back({lowest, hosInt});
        }
    }
    // Strings are listed by their lowest device number: one starting at 0100 comes before one
    // starting at 0200, whatever their record order. The stable sort keeps the interfaces of one
    // string in sequence.
    std::stable_sort(stringEnds.begin(), stringEnds.end(),
                     [](const StringEnd& a, const StringEnd& b) { return a.lowest < b.lowest; });
    for (const StringEnd& end : stringEnds)
        result.visit(physrec_hdr(end.hosInt));
}

} // namespace

// Type 0 must not be passed: cable_defined(), cable_text() and cable_listText() treat a cable of
// that type as missing.
tagCABLE* cable_saveNew(const char* label, int16_t type, const char* length)
{
    auto* cable = physrec_new<tagCABLE>(TYPE_CABLE);
    physrec_copyName(cable->szName, label);
    physrec_copyName(cable->szLength, length);
    cable->sCableType = type;
    LOCALASSERT(type != 0);
    return cable;
}

// A null cable leaves the end as it is and does not take a cable off it. The end itself is not
// saved here, so the caller has to call physrec_save() on it beforehand.
tagCMINT* cable_assign(tagCABLE* cable, void* cableEnd)
{
    tagCMINT* end = checkedEnd(cableEnd);
    LOCALASSERT(cable == nullptr || cable->hdr.type == TYPE_CABLE);
    if (cable != nullptr) {
        cable_markAsNonLIFO(cable);
        end->lpCable = cable;
    }
    return end;
}

// Ends the kept state. Without clearing the stamp, cable_findCableLIFO() would still offer a cable
// that is in use.
tagCABLE* cable_markAsNonLIFO(tagCABLE* cable)
{
    RECORD_CHECK(cable, TYPE_CABLE);
    physrec_save(cable);
    freeLastConnection(cable);
    cable->lpLastConnection = nullptr;
    cable->lTimeStamp = 0;
    return cable;
}

// Does not look for ends that still point to the cable; the caller clears lpCable, as
// cable_disconnect() does. The import lets go of the cable before the record is freed.
tagCABLE* cable_delete(tagCABLE* cable)
{
    RECORD_CHECK(cable, TYPE_CABLE);
    import_forgetCable(cable);
    physrec_save(cable);
    freeLastConnection(cable);
    physrec_free(cable);
    return nullptr;
}

tagCABLE* cable_markAsKept(tagCABLE* cable, const char* lastConnection)
{
    cable_setKeptText(cable, lastConnection);
    cable->lTimeStamp = nowSeconds();
    return cable;
}

// Changes the text only and leaves the time stamp, which decides whether a cable counts as kept.
// The text must not be the cable's own last connection, since that is deleted before the new one
// is stored.
tagCABLE* cable_setKeptText(tagCABLE* cable, const char* text)
{
    RECORD_CHECK(cable, TYPE_CABLE);
    physrec_save(cable);
    freeLastConnection(cable);
    cable->lpLastConnection = physrec_hdr(string_saveAndAddCut(text));
    return cable;
}

// A labelled cable outlives its disconnect and an unlabelled one is deleted. The end is saved
// before its pointer is cleared, and an end without a cable is returned untouched.
tagCMINT* cable_disconnect(void* cableEnd)
{
    tagCMINT* end = checkedEnd(cableEnd);
    tagCABLE* cable = end->lpCable;
    if (cable == nullptr)
        return end;
    physrec_save(end);
    if (cable->sCableType != 0 && cable->szName[0] != '\0') {
        // A labelled trunk taken out during an import gets the import's time instead of the
        // current one, and is handed to the import code without a last-connection text.
        if (isTrunk(cable->sCableType) && objs_getImportTime() > 0) {
            physrec_save(cable);
            cable->lTimeStamp = objs_getImportTime();
            import_addTakenOutTrunk(cable);
        } else {
            char text[RINGSTRING_SIZE];
            // The text is made from the end's neighbours, so this has to run while the end is
            // still connected to them.
            cable_connection(end, text, sizeof text);
            cable_markAsKept(cable, text);
        }
    } else {
        cable_delete(cable);
    }
    end->lpCable = nullptr;
    return end;
}

// With its empty label the trunk counts as undefined in cable_defined(), and cable_disconnect()
// deletes it instead of keeping it. The end must not have a cable yet.
tagCABLE* cable_addAnonymousTrunk(void* cableEnd)
{
    tagCMINT* end = checkedEnd(cableEnd);
    LOCALASSERT(end->lpCable == nullptr);
    tagCABLE* trunk = cable_saveNew("", CABLE_MM_TRUNK, "");
    physrec_save(end);
    end->lpCable = trunk;
    return trunk;
}

// Takes the cable off each end whose predecessor changes. From A B C to A C B, A keeps its cable,
// while C, now after A, and B, now after C, lose theirs. Both arrays must hold the same ends, and
// the first end has a null predecessor.
int32_t cable_reorder(void* const* oldOrder, void* const* newOrder, int32_t count)
{
    LOCALASSERT(count >= 0 && (count == 0 || (oldOrder != nullptr && newOrder != nullptr)));
    for (int32_t i = 0; i < count; ++i) {
        void* end = newOrder[i];
        const void* newPredecessor = i > 0 ? newOrder[i - 1] : nullptr;
        void* const* at = std::find(oldOrder, oldOrder + count, end);
        LOCALASSERT(at != oldOrder + count);
        const void* oldPredecessor = at != oldOrder ? *(at - 1) : nullptr;
        if (newPredecessor != oldPredecessor)
            cable_disconnect(end);
    }
    return count;
}

bool cable_defined(const void* cableEnd)
{
    const tagCABLE* cable = checkedEnd(cableEnd)->lpCable;
    return cable != nullptr && cable->sCableType != 0 && cable->szName[0] != '\0';
}

bool cableType_isSerial(int16_t type)
{
    switch (type) {
    case 3:
    case 10:
    case 11:
    case 12:
        return true;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return false;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

bool cable_isAnonymousTrunk(const tagCABLE* cable)
{
    RECORD_CHECK(cable, TYPE_CABLE);
    return cable->sCableType == CABLE_MM_TRUNK && cable->szName[0] == '\0';
}

tagHEADER* cable_goesTo(const void* cableEnd)
{
    return cmInt_nextCmIntOnCable(cableEnd);
}

// Two chained cases come first and take the object directly above: a chained director port, and a
// connector that leads down to one. Otherwise the previous end on the cable is used, or the
// superior object if there is none. The result can be null, which cable_upperEndText() allows for.
tagHEADER* cable_cameFrom(const void* cableEnd)
{
    const OBJTYPEID type = cmrec_type(cableEnd);
    if (type == TYPE_DIRPORT && dirPort_findChainedDirPort(static_cast<const tagDIRPORT*>(cableEnd)) != nullptr)
        return static_cast<const tagDIRPORT*>(cableEnd)->lpSuper;
    if (type == TYPE_CONNECTOR) {
        tagHEADER* below = cmInt_logSubOrPatchport(cableEnd);
        if (cmrec_type(below) == TYPE_DIRPORT && dirPort_findChainedDirPort(cmrec_as<tagDIRPORT>(below)) != nullptr)
            return static_cast<const tagCONNECTOR*>(cableEnd)->lpUpper;
    }
    if (tagHEADER* previous = cmInt_prevCmIntOnCable(cableEnd, 1))
        return previous;
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
    return cmInt_superObj(cableEnd);
}

// Only kept cables have a time stamp, so a cable in use with the same label is not found. The
// comparison is case-sensitive.
tagCABLE* cable_findCableLIFO(const char* label)
{
    LOCALASSERT(label != nullptr);
    return poolset_findFirst<tagCABLE>(TYPE_CABLE, [label](const tagCABLE* cable) {
        return cable->lTimeStamp != 0 && std::strcmp(cable->szName, label) == 0;
    });
}

// The end passed as except is ignored, so a caller can ask whether a label is used anywhere but
// there.
tagCMINT* cable_findCableUsed(const char* label, const void* except)
{
    LOCALASSERT(label != nullptr);
    auto uses = [label, except](const tagCMINT* end) {
        return end != except && end->lpCable != nullptr && end->lpCable->sCableType != 0 &&
               std::strcmp(end->lpCable->szName, label) == 0;
    };
    for (OBJTYPEID type : {TYPE_CUINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR, TYPE_HOSINT}) {
        if (tagCMINT* found = poolset_findFirst<tagCMINT>(type, uses))
            return found;
    }
    return nullptr;
}

// The cable must not be null, or the first end without a cable would match.
tagCMINT* cable_findCmInt(const tagCABLE* cable)
{
    auto holds = [cable](const tagCMINT* end) { return end->lpCable == cable; };
    for (OBJTYPEID type : {TYPE_HOSINT, TYPE_PORT, TYPE_DIRPORT, TYPE_CONNECTOR, TYPE_CUINT}) {
        if (tagCMINT* found = poolset_findFirst<tagCMINT>(type, holds))
            return found;
    }
    return nullptr;
}

// Label K12 with length 10 gives "K12(10)", without a length "K12(?)". An end without a usable
// cable gives "?(?)".
int32_t cable_text(const void* cableEnd, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    const tagCABLE* cable = checkedEnd(cableEnd)->lpCable;
    if (cable == nullptr || cable->sCableType == 0)
        return text.append("?(?)").length();
    text.append(cable->szName).append('(');
    text.append(cable->szLength[0] != '\0' ? cable->szLength : "?");
    return text.append(')').length();
}

int32_t cable_listText(const tagCABLE* cable, LPSTR buffer, size_t size, uint32_t flags)
{
    LOCALASSERT(cable == nullptr || cable->hdr.type == TYPE_CABLE);
    TextBuf text(buffer, size);
    const char separator = (flags & CABLE_TEXT_BLANKS) != 0 ? ' ' : '\t';
    const bool missing = cable == nullptr || cable->sCableType == 0;
    bool anyPart = false;
    // Each requested part is followed by a separator, even when its value is empty, so the columns
    // stay aligned.
    auto part = [&](uint32_t flag, const char* value) {
        if ((flags & flag) == 0)
            return;
        text.append(value).append(separator);
        anyPart = true;
    };
    part(CABLE_TEXT_LABEL, missing || cable->szName[0] == '\0' ? "????" : cable->szName);
    part(CABLE_TEXT_LENGTH, missing || cable->szLength[0] == '\0' ? "???" : cable->szLength);
    const char* type = missing ? nullptr : typeText(cable->sCableType);
    part(CABLE_TEXT_TYPE, type != nullptr ? type : "");
    part(CABLE_TEXT_COMMENT, missing ? "" : cable->szComment);
    // Removes the separator after the last part: label K12 and length 10 become "K12", tab, "10".
    // When the text was cut, its last character may belong to a value and is left.
    if (anyPart && !text.cut())
        text.drop(1);
    return text.length();
}

// Accepts a cable record or a cable end. The connection is appended by a second TextBuf that
// starts where the list text ends and has only the rest of the buffer.
int32_t cable_show(const void* object, LPSTR buffer, size_t size, uint32_t flags)
{
    const tagCABLE* cable = nullptr;
    if (cmrec_type(object) == TYPE_CABLE)
        cable = static_cast<const tagCABLE*>(object);
    else
        cable = checkedEnd(object)->lpCable;
    const int32_t length = cable_listText(cable, buffer, size, flags);
    if ((flags & CABLE_TEXT_CONNECTION) == 0)
        return length;
    TextBuf text(buffer + length, size - static_cast<size_t>(length));
    if (length > 0)
        text.append((flags & CABLE_TEXT_BLANKS) != 0 ? ' ' : '\t');
    // The indent is for ends that are not the first on their cable; a cable record passed directly
    // does not get it.
    if ((flags & CABLE_TEXT_DAISY_INDENT) != 0 && cable != object && !cmInt_firstOnCable(object))
        text.append('\t');
    char connection[RINGSTRING_SIZE];
    cable_connection(object, connection, sizeof connection);
    text.append(connection);
    return length + text.length();
}

// A cable record gives its stored last connection, or an empty text if it has none. A cable end
// gives its two sides joined by " --- ", the upper one first.
int32_t cable_connection(const void* object, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    if (cmrec_type(object) == TYPE_CABLE) {
        const auto* cable = static_cast<const tagCABLE*>(object);
        if (cable->lpLastConnection != nullptr)
            text.append(string_text(reinterpret_cast<const tagPSTR*>(cable->lpLastConnection)));
        return text.length();
    }
    char part[RINGSTRING_SIZE];
    cable_upperEndText(object, part, sizeof part);
    text.append(part).append(" --- ");
    // On a linkage controller the far side is also described by what lies above it, so the upper
    // end of the partner interface is used instead of this interface's own name. The first text is
    // already in the buffer, so part can be used again.
    if (cmrec_type(object) == TYPE_CUINT && cuInt_onLinkageController(static_cast<const tagCUINT*>(object)))
        cable_upperEndText(cuInt_getOtherLinkageCuInt(static_cast<const tagCUINT*>(object)), part, sizeof part);
    else
        nameObjectBarText(checkedEnd(object), part, sizeof part);
    return text.append(part).length();
}

int32_t cable_upperEndText(const void* cableEnd, LPSTR buffer, size_t size)
{
    TextBuf text(buffer, size);
    const tagHEADER* from = cable_cameFrom(cableEnd);
    if (from == nullptr)
        return 0;
    char part[RINGSTRING_SIZE];
    // In the vertical view a path with a spanned CHPID is named by its span text, a dot and the
    // path's physical number; other cases use the plain object name.
    if (from->type == TYPE_PATH && isVerticalViewMode()) {
        const tagHCHPID* chpid = path_findHChpid(cmrec_as<tagPATH>(from));
        if (chpid != nullptr && chpid->ulAccessMode == CHPID_ACCESS_SPAN) {
            spanCHPIDtext_vertical(chpid, part, sizeof part);
            return text.append(part).append('.').append(path_szPhysicalNumber(cmrec_as<tagPATH>(from))).length();
        }
    }
    nameObjectBarText(from, part, sizeof part);
    return text.append(part).length();
}

// Defined and undefined ends take precedence: if either flag is set, the kept flag is ignored.
// With none of the three the set stays as it was. The returned size includes the members the
// caller had put in before.
int32_t cable_getFilteredSet(uint32_t flags, OCL* set)
{
    LOCALASSERT(set != nullptr);
    FilteredSet result(flags, set);
    if ((flags & (CABLE_SET_DEFINED | CABLE_SET_UNDEFINED)) != 0) {
        addCableEnds(result);
    } else if ((flags & CABLE_SET_KEPT) != 0) {
        for (tagHEADER* record : op_recordsOf(TYPE_CABLE)) {
            const auto* cable = reinterpret_cast<const tagCABLE*>(record);
            if (cable->lTimeStamp != 0 && typeInFilter(cable, flags))
                result.add(record);
        }
        // Sorts the whole set, including members that were there before the call.
        sort_cableLIFOSet(*set);
    }
    return ocl_size(*set);
}
