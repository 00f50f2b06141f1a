/*
 * Builds the display names of model records and turns type, chpid and access mode codes into text.
 * A record name goes through nameInto, which checks that the record can be read, writes its type
 * name and lets Details add the part after the colon to a Text over the caller's buffer. Details
 * tests a linked record with obuIsValidObject before reading it, and a broken link takes the place
 * of the details. Arrays and tagHCUCHPID links call back into the naming code for the records they
 * hold, with a buffer of its own for each nested name.
 */
#include "objs/obuname.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>

#include <plat/memory.h>

#include "objs/objtypes.h"
#include "objs/obucheck.h"
#include "objs/records.h"
#include "obuvla.h"

namespace {

constexpr uint32_t ACCESS_SPAN = 4;
constexpr uint32_t MULTI_CSS = 'Y';

// A text built into a caller's buffer; whatever does not fit is cut.
class Text {
public:
    // The size must be at least 1: the NUL is written at once, and size_ - 1 is the greatest
    // length.
    Text(char* out, size_t size) : out_(out), size_(size) { out_[0] = 0; }

    __attribute__((format(printf, 2, 3))) void add(const char* format, ...)
    {
        if (full())
            return;
        va_list args;
        va_start(args, format);
        int n = std::vsnprintf(out_ + used_, size_ - used_, format, args);
        va_end(args);
        // vsnprintf returns the length the whole text would have had, so the sum is held to size_
        // - 1. With size 8 and 5 characters used, adding "abcd" stores "ab" and a NUL, and used_
        // becomes 7 instead of 9.
        if (n > 0)
            used_ = std::min(size_ - 1, used_ + static_cast<size_t>(n));
    }

    // Back to the first `length` characters.
    void cut(size_t length)
    {
        // The length must not exceed used_. The caller here passes a length it took from this text
        // earlier, so it lies within what has been written.
        used_ = length;
        out_[used_] = 0;
    }

    size_t length() const { return used_; }
    bool full() const { return used_ + 1 >= size_; }

private:
    char* out_;
    size_t size_;
    size_t used_ = 0;
};

// A char[n] field as "%.*s" takes it: up to its NUL or its end.
#define FIELD(f) static_cast<int>(strnlen((f), sizeof(f))), (f)

uintptr_t addressOf(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// The details of a record's name, after its type name and ":".
class Details {
public:
    // start_ marks the place just after the colon, to which broken returns.
    Details(Text& text, bool listElements) : text_(text), start_(text.length()), listElements_(listElements) {}

    void of(const tagHEADER* rec)
    {
        switch (rec->type) {
        case TYPE_CABINET:
            text_.add("%.*s", FIELD(reinterpret_cast<const tagCABINET*>(rec)->szId));
            return;
        case TYPE_CONNECTOR:
            return connector(reinterpret_cast<const tagCONNECTOR*>(rec));
        case TYPE_CUINT:
            return cuInt(reinterpret_cast<const tagCUINT*>(rec));
        case TYPE_DIR: {
            auto* dir = reinterpret_cast<const tagDIR*>(rec);
            if (follow(dir->lpHSwitch, TYPE_HSWITCH, "lpDir->lpHSwitch"))
                text_.add("%04X", dir->lpHSwitch->ulSwitchNum);
            return;
        }
        case TYPE_DIRLINK: {
            auto* link = reinterpret_cast<const tagDIRLINK*>(rec);
            if (follow(link->lpDirSoc, TYPE_DIRSOC, "lpDirLink->lpDirSoc"))
                socket(link->lpDirSoc);
            return;
        }
        case TYPE_DIRPORT: {
            auto* port = reinterpret_cast<const tagDIRPORT*>(rec);
            if (follow(port->lpDirSoc, TYPE_DIRSOC, "lpDirPort->lpDirSoc"))
                socket(port->lpDirSoc);
            return;
        }
        case TYPE_DIRSOC:
            return socket(reinterpret_cast<const tagDIRSOC*>(rec));
        case TYPE_HCHPID:
            return chpid(reinterpret_cast<const tagHCHPID*>(rec), true);
        case TYPE_HCU: {
            auto* cu = reinterpret_cast<const tagHCU*>(rec);
            text_.add("%04X", cu->ulCuNumber);
            unitAndModel(cu->szCuUnit, sizeof cu->szCuUnit, cu->szCuModel, sizeof cu->szCuModel);
            if (cu->eCFFlag == 'Y')
                text_.add(" (CF)");
            return;
        }
        case TYPE_HCUCHPID:
            return cuChpid(reinterpret_cast<const tagHCUCHPID*>(rec));
        case TYPE_HDEV: {
            auto* dev = reinterpret_cast<const tagHDEV*>(rec);
            text_.add("%08X", dev->ulDevId);
            unitAndModel(dev->szDevUnit, sizeof dev->szDevUnit, dev->szDevModel, sizeof dev->szDevModel);
            return;
        }
        case TYPE_HDEVOS: {
            auto* link = reinterpret_cast<const tagHDEVOS*>(rec);
            // Both links are tested before either target is read, because a single format call
            // uses the two of them.
            if (follow(link->lpHDev, TYPE_HDEV, "lpHDevOS->lpHDev") &&
                follow(link->lpHOpsys, TYPE_HOPSYS, "lpHDevOS->lpHOpsys"))
                text_.add("%08X-%.*s", link->lpHDev->ulDevId, FIELD(link->lpHOpsys->szId));
            return;
        }
        case TYPE_HPART: {
            auto* part = reinterpret_cast<const tagHPART*>(rec);
            if (follow(part->lpHProc, TYPE_HPROC, "lpHPart->lpHProc")) {
                processor(part->lpHProc, part->ulCssId);
                text_.add(".%.*s", FIELD(part->szName));
            }
            return;
        }
        case TYPE_HPORT: {
            auto* port = reinterpret_cast<const tagHPORT*>(rec);
            if (follow(port->lpHSwitch, TYPE_HSWITCH, "lpHPort->lpHSwitch"))
                text_.add("%04X.%02X", port->lpHSwitch->ulSwitchNum, port->ulPortNum);
            return;
        }
        case TYPE_HSWITCH:
            text_.add("%04X", reinterpret_cast<const tagHSWITCH*>(rec)->ulSwitchNum);
            return;
        case TYPE_PATH:
            return path(reinterpret_cast<const tagPATH*>(rec));
        case TYPE_VLA:
            return array(reinterpret_cast<const tagVLA*>(rec));
        default:
            text_.add("???");
            return;
        }
    }

    // Names the broken link instead of the details.
    __attribute__((format(printf, 2, 3))) void broken(const char* format, ...)
    {
        char what[160];
        va_list args;
        va_start(args, format);
        std::vsnprintf(what, sizeof what, format, args);
        va_end(args);
        // The message is already complete in its own buffer, so details written so far can be
        // dropped. The type name and colon before start_ stay.
        text_.cut(start_);
        text_.add("?? - %s", what);
    }

private:
    bool follow(const void* target, OBJTYPEID type, const char* link)
    {
        // A failed test also prints its reason through the check output, so a bad link shows there
        // as well as in the name.
        if (obuIsValidObject(target, type))
            return true;
        broken("%s is not a valid %s", link, obuTypeName(type));
        return false;
    }

    void unitAndModel(const char* unit, size_t unitSize, const char* model, size_t modelSize)
    {
        // The sizes come as arguments because an array passed as a pointer no longer knows its
        // own, which FIELD would need. An empty unit or model is left out together with its label.
        int unitLength = static_cast<int>(strnlen(unit, unitSize));
        int modelLength = static_cast<int>(strnlen(model, modelSize));
        if (unitLength != 0)
            text_.add(" u=%.*s", unitLength, unit);
        if (modelLength != 0)
            text_.add(" m=%.*s ", modelLength, model);
    }

    void connector(const tagCONNECTOR* con)
    {
        switch (con->wKind) {
        case 1:
            text_.add(" (patchport)");
            break;
        case 6537:
            text_.add(" (ser->par)");
            break;
        case 6538:
            text_.add(" (par->ser)");
            break;
        default:
            break;
        }
        text_.add(" %.*s", FIELD(con->szName));
    }

    void cuInt(const tagCUINT* cuInt)
    {
        const tagCA* ca = cuInt->lpCuIntCA;
        // Tested from the nearest link outwards, stopping at the first failure, since each target
        // holds the pointer that the next test reads.
        if (!follow(ca, TYPE_CA, "lpCuInt->lpCA") || !follow(ca->lpCASegment, TYPE_SEGMENT, "lpCA->lpSegment") ||
            !follow(ca->lpCASegment->lpController, TYPE_CONTROLLER, "lpSegment->lpController"))
            return;
        const tagSEGMENT* seg = ca->lpCASegment;
        text_.add("%.*s", FIELD(seg->lpController->szName));
        // Segment and CA names may be empty and then lose their dot as well: "C1", "", "A1" and
        // "I1" give "C1.A1.I1".
        if (seg->szName[0] != 0)
            text_.add(".%.*s", FIELD(seg->szName));
        if (ca->szName[0] != 0)
            text_.add(".%.*s", FIELD(ca->szName));
        text_.add(".%.*s", FIELD(cuInt->szName));
    }

    void socket(const tagDIRSOC* soc)
    {
        if (follow(soc->lpDir, TYPE_DIR, "lpDirSoc->lpDir") &&
            follow(soc->lpDir->lpHSwitch, TYPE_HSWITCH, "lpDir->lpHSwitch"))
            text_.add("%04X.%02X", soc->lpDir->lpHSwitch->ulSwitchNum, static_cast<uint32_t>(soc->lPortNum));
    }

    void processor(const tagHPROC* proc, uint32_t cssId)
    {
        text_.add("%.*s", FIELD(proc->szProcId));
        // The CSS id appears just for a processor marked as having several: "P1" with id 2 gives
        // "P1.2", otherwise "P1" alone.
        if (proc->eMultiCSS == MULTI_CSS)
            text_.add(".%X", cssId);
    }

    void chpid(const tagHCHPID* chpid, bool spanList)
    {
        if (!follow(chpid->lpChpidProc, TYPE_HPROC, "lpHChpid->lpChpidProc"))
            return;
        processor(chpid->lpChpidProc, chpid->ulCssId);
        text_.add(".%02X %s %s", chpid->ulChpid, obuChpidTypeName(chpid->ulType),
                  obuChpidAccessModeName(chpid->ulAccessMode));
        if (!spanList || chpid->ulAccessMode != ACCESS_SPAN)
            return;
        // The mask counts CSSs from its top bit, as in obuhcp.cpp, so 0xA0 holds CSS 0 and 2 and
        // gives " [0/2]". The separator opens the bracket at the first hit and is a slash after
        // that.
        const char* separator = " [";
        for (uint32_t css = 0; css < 8; ++css) {
            if ((chpid->bCssMask >> (7 - css) & 1) != 0) {
                text_.add("%s%X", separator, css);
                separator = "/";
            }
        }
        text_.add("]");
    }

    void cuChpid(const tagHCUCHPID* link)
    {
        if (!follow(link->lpHCu, TYPE_HCU, "lpHCuChpid->lpHCu") ||
            !follow(link->lpHChpid, TYPE_HCHPID, "lpHCuChpid->lpHChpid"))
            return;
        // Two buffers, because both names must exist at the same time when they are formatted. The
        // names of an HCU and an HCHPID need no nested names themselves, so the recursion stops
        // after this step.
        char cu[OBU_NAME_MAX];
        char chpid[OBU_NAME_MAX];
        text_.add("{%s} <--> {%s}", obuGetObjectName(cu, link->lpHCu), obuGetObjectName(chpid, link->lpHChpid));
    }

    void path(const tagPATH* path)
    {
        const tagPSC* chpids = obuvla_block(path->vlaPathHChpids);
        if (chpids == nullptr || !obuvla_holdsPointers(chpids))
            return broken("lpPath->vlaPathHChpids is not a valid VLA");
        if (chpids->count == 0)
            return broken("(%u.%d) lpPath->vlaPathHChpids is empty", static_cast<uint32_t>(path->lNumber),
                          path->lCssId);
        // The first chpid alone stands for the path, and its list of spanned CSSs is left out.
        auto* first = reinterpret_cast<const tagHCHPID*>(obuvla_pointerAt(chpids, 0));
        if (follow(first, TYPE_HCHPID, "lpPath->vlaPathHChpids[0]"))
            chpid(first, false);
    }

    void array(const tagVLA* vla);

    Text& text_;
    size_t start_;
    bool listElements_;
};

void nameInto(Text& text, const void* record, bool listElements)
{
    auto* rec = static_cast<const tagHEADER*>(record);
    // The header has to be readable before the type can be taken from it, and the type is what
    // decides how many more bytes must be tested.
    if (IsBadReadPtr(rec, sizeof(tagHEADER))) {
        text.add("%08" PRIxPTR ": bad object - can't access %u bytes = sizeof(HEADER)", addressOf(rec),
                 static_cast<uint32_t>(sizeof(tagHEADER)));
        return;
    }
    uint32_t type = rec->type;
    text.add("%s:", obuTypeName(type));
    Details details(text, listElements);
    // An unknown type has no record size to test against, so it skips the validity test. A known
    // type is tested against itself: the types agree, and what can fail is reading the full size
    // of the record.
    if (type < OBJTYPE_FIRST || type > OBJTYPE_LAST)
        details.of(rec); // no record type: "???"
    else if (!obuIsValidObject(rec, rec->type))
        details.broken("not a valid %s", obuTypeName(type));
    else
        details.of(rec);
}

// An array lists its elements: each type name where the type changes, then
// each element's name after its type. Arrays inside an array give their
// size alone, so that an array holding itself ends.
void Details::array(const tagVLA* vla)
{
    const tagPSC* block = obuvla_block(vla);
    if (block == nullptr)
        return broken("not a valid VLA");
    text_.add(" size=%d: ", static_cast<int32_t>(block->count));
    if (!listElements_)
        return;
    // A start value for "nothing shown yet", so that the first readable element prints its type.
    uint32_t shownType = UINT32_MAX;
    // Ends early once the text is full, as further elements could add nothing to it.
    for (uint32_t i = 0; i < block->count && !text_.full(); ++i) {
        if (!obuvla_holdsPointers(block)) {
            text_.add("(%d) ", obuvla_valueAt(block, i));
            continue;
        }
        const tagHEADER* element = obuvla_pointerAt(block, i);
        // A bad pointer is listed by its address and the loop goes on, so one broken element does
        // not hide the rest. The type shown last stays in force for the elements after it.
        if (IsBadReadPtr(element, sizeof(tagHEADER))) {
            text_.add("(0x%08" PRIxPTR ": bad object) ", addressOf(element));
            continue;
        }
        if (element->type != shownType) {
            shownType = element->type;
            text_.add("(%s) ", obuTypeName(shownType));
        }
        char name[OBU_NAME_MAX];
        Text elementText(name, sizeof name);
        nameInto(elementText, element, false);
        // The type has its own label above, so the element's name is taken from behind its first
        // colon: a name ending in ":00001000" adds "(00001000) ".
        const char* colon = std::strchr(name, ':');
        text_.add("(%s) ", colon != nullptr ? colon + 1 : name);
    }
}

// Indexed by lObjCode. A null entry is a code without a name, which obuGetLHCX2Name prints as a
// number after "oc=". PARTITION at index 7 and CHANNEL at index 8 must stay in step with the two
// constants below.
const char* const kHostObjectNames[] = {
    "NOO",       "NLT",  "UPKO",    "DATA",     "MESSAGE", "PROCESSOR", "PLOVE",   "PARTITION", "CHANNEL",  "SWITCH",
    "SWITCHCON", "PORT", "PORTCON", "PCU",      "LCU",     "DEVICE",    "OSYSTEM", "EDT",       "ESOTERIC", "GENERIC",
    nullptr,     "UIM",  "HMEMBER", "IPL_ATTR", "CECPLEX", nullptr,     nullptr,   nullptr,     "CSS",
};
constexpr int32_t HOSTOBJ_PARTITION = 7;
constexpr int32_t HOSTOBJ_CHANNEL = 8;

uint32_t bigEndian(const uint8_t* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more cannot run into the
    // sign bit of an int. The bytes 00 00 01 02 give 258.
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

} // namespace

const char* obuTypeName(uint32_t type)
{
    if (type == TYPE_FREE)
        return "(not in use)";
    if (type < OBJTYPE_FIRST || type > OBJTYPE_LAST)
        return "(unknown)";
    // sizeof counts the NUL, so the offset is 5, the length of the prefix. The result points into
    // the table's own string and is not the caller's to free. The range test has to come first,
    // since the pool index is asked for known types.
    return op_poolDescs[op_poolIndexOfType(static_cast<OBJTYPEID>(type))].enumName + sizeof "TYPE_" - 1;
}

const char* obuChpidTypeName(uint32_t code)
{
    // The code is the index: 14 gives "FC", while the gap at 13 gives "unknown chpid type 13", as
    // do codes past the end with their own number.
    static const char* const names[] = {
        nullptr, "BL",    "BY",  "CNC", "CTC",   "CVC",   "IOC", "CFR",   "CFS", "CBY", "YNK", "ISD",
        nullptr, nullptr, "FC",  "FCV", nullptr, "CBR",   "CBS", "ICR",   "ICS", "OSD", "OSE", nullptr,
        "CFP",   "CBP",   "ICP", "IQD", "FCP",   nullptr, "OSC", nullptr, "CIB", "OSX", "OSM",
    };
    if (code < std::size(names) && names[code] != nullptr)
        return names[code];
    // One buffer serves all unknown types, so the text lasts until the next unknown one; a caller
    // that keeps it must copy it.
    static char unknown[40];
    std::snprintf(unknown, sizeof unknown, "unknown chpid type %u", code);
    return unknown;
}

const char* obuChpidAccessModeName(uint32_t mode)
{
    static const char* const names[] = {nullptr, "DED", "REC", "SHR", "SPAN"};
    if (mode < std::size(names) && names[mode] != nullptr)
        return names[mode];
    // Separate from the buffer of obuChpidTypeName, because the name of a chpid passes both
    // results to one format call.
    static char unknown[48];
    std::snprintf(unknown, sizeof unknown, "unknown chpid access mode %u", mode);
    return unknown;
}

bool obuIsValidObject(const void* record, OBJTYPEID type)
{
    // The size belongs to the expected type, so memory too short for that type fails as unreadable
    // before its actual type is compared.
    uint32_t bytes = objRecordSize(type);
    if (IsBadReadPtr(record, bytes)) {
        obuPrintAccessFailure(record, bytes);
        return false;
    }
    auto* rec = static_cast<const tagHEADER*>(record);
    if (rec->type == type)
        return true;
    obuCheckPrintf("%08" PRIxPTR ": expected object type is %s = %d", addressOf(rec), obuTypeName(type),
                   static_cast<int>(type));
    obuCheckPrintf("%08" PRIxPTR ": actual   object type is %s = %d", addressOf(rec), obuTypeName(rec->type),
                   static_cast<int>(rec->type));
    return false;
}

char* obuGetObjectName(char* out, const void* record)
{
    // The buffer must hold OBU_NAME_MAX bytes, and a longer name is cut to fit. Returning out lets
    // a call stand directly in a format's argument list.
    Text text(out, OBU_NAME_MAX);
    nameInto(text, record, true);
    return out;
}

char* obuGetKeyName(char* out, const void* key)
{
    const auto* bytes = static_cast<const uint8_t*>(key);
    uint16_t type;
    // A key is raw bytes, so its type is copied out instead of read through a cast. For an HCHPID
    // the processor id lies in bytes 4 to 11, the chpid number in 16 to 19 and the CSS id in 20 to
    // 23, both numbers high byte first. "P1", 0x1A and 2 give "P1.2.1A".
    std::memcpy(&type, bytes, sizeof type);
    Text text(out, OBU_NAME_MAX);
    text.add("%s:", obuTypeName(type));
    if (type != TYPE_HCHPID) {
        text.add("???");
        return out;
    }
    const char* proc = reinterpret_cast<const char*>(bytes + 4);
    text.add("%.*s.%X.%02X", static_cast<int>(strnlen(proc, 8)), proc, bigEndian(bytes + 20), bigEndian(bytes + 16));
    return out;
}

char* obuGetLHCX2Name(char* out, const LHCX2* record)
{
    Text text(out, OBU_NAME_MAX);
    // Tested in two steps: the fixed size first, because ulCount must be readable before the size
    // with all entries can be worked out from it.
    if (IsBadReadPtr(record, sizeof(LHCX2))) {
        text.add("%08" PRIxPTR ": bad object - can't access %u bytes = (fixed) sizeof(LHCX2)", addressOf(record),
                 static_cast<uint32_t>(sizeof(LHCX2)));
        return out;
    }
    // At least four entries are asked for, so a count of 1 still tests four and aEntries[0] can be
    // read below even when the count is 0. The 64-bit sum keeps a huge count from wrapping to a
    // small size.
    uint64_t bytes = offsetof(LHCX2, aEntries) + uint64_t{std::max<uint32_t>(record->ulCount, 4)} * sizeof(LHCX2ENTRY);
    if (IsBadReadPtr(record, bytes)) {
        text.add("%08" PRIxPTR ": bad object - can't access %" PRIu64 " bytes = (variable) sizeof(LHCX2)",
                 addressOf(record), bytes);
        return out;
    }
    int32_t code = record->lObjCode;
    if (code >= 0 && static_cast<size_t>(code) < std::size(kHostObjectNames) && kHostObjectNames[code] != nullptr)
        text.add("LHCX2 %s", kHostObjectNames[code]);
    else
        text.add("LHCX2 oc=%u", static_cast<uint32_t>(code));
    text.add(" CNT=%u", record->ulCount);
    // These two kinds also show their key and first entry: a partition by the entry's name, a
    // channel by its number in hex.
    if (code == HOSTOBJ_PARTITION)
        text.add(" Q=%.*s.%u O[0]=%.*s", FIELD(record->szKey), record->ulKeyNr, FIELD(record->aEntries[0].szName));
    else if (code == HOSTOBJ_CHANNEL)
        text.add(" Q=%.*s.%u O[0]=%02X", FIELD(record->szKey), record->ulKeyNr, record->aEntries[0].ulNr);
    return out;
}
