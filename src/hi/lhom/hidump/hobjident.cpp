// The one-line identification of a host object. Each type keeps its own
// text, so that two objects of different types can be named in one line;
// the names come from the host and are copied bounded by their fields.
#include <cstdarg>
#include <cstring>
#include <string>

#include <plat/text.h>

#include "hi/chpidtype.h"
#include "hi/hidump.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"

namespace {

// Size of each type's text and of gShared; lstrcpyn keeps 199 characters and the terminator.
constexpr int32_t kIdentSize = 200;

struct IdentText {
    uint32_t type;
    char text[kIdentSize];
};

// One buffer per type. A type without a row makes HObj_identText fail its assertion, so a new host
// type needs a row here and a case in identify.
IdentText gIdents[] = {
    {TYPE_HCHPID, "???"},     {TYPE_HCHPIDPART, "???"},    {TYPE_HCU, "???"},       {TYPE_HCUCHPID, "???"},
    {TYPE_HCUPROC, "???"},    {TYPE_HDEV, "???"},          {TYPE_HDEVOS, "???"},    {TYPE_HDEVOSPARM, "???"},
    {TYPE_HDEVOSTEMP, "???"}, {TYPE_HEDT, "???"},          {TYPE_HESOTERIC, "???"}, {TYPE_HOPSYS, "???"},
    {TYPE_HDEVPROC, "???"},   {TYPE_HPART, "???"},         {TYPE_HPORT, "???"},     {TYPE_HPROC, "???"},
    {TYPE_HSWITCH, "???"},    {TYPE_HSWITCHCONFIG, "???"}, {TYPE_HCS, "???"},
};
char gShared[kIdentSize] = "???";

// Addresses print as their low 32 bits.
uint32_t low32(const void* address)
{
    // An object at 0x00007F1234ABCDEF prints as 34ABCDEF, so two objects whose addresses differ
    // only above the low 32 bits look alike.
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
}

// A name field of a host record, never read past its size.
template <size_t N> std::string field(const char (&text)[N])
{
    // strnlen stops at the terminator or at the field's end: an 8-byte field holding eight letters
    // gives all eight without reading a ninth.
    return std::string(text, strnlen(text, N));
}

char* bufferOf(uint32_t type)
{
    for (IdentText& ident : gIdents) {
        if (ident.type == type)
            return ident.text;
    }
    return nullptr;
}

void setText(char* to, const char* format, ...)
{
    // The text is formatted into a line of its own and then copied up to kIdentSize bytes, so long
    // names are cut; the target must have that much room.
    char line[WSPRINTF_MAX];
    va_list args;
    va_start(args, format);
    wvsprintf(line, format, args);
    va_end(args);
    lstrcpyn(to, line, kIdentSize);
}

// Used when a parent needed for the key is null: the object is named by kind and address alone. As
// this returns void, identify can return the call directly.
void orphan(char* to, const char* kind, const void* object)
{
    setText(to, "%s @%08lX --orphaned, not identifiable", kind, low32(object));
}

// The processor (or channel subsystem) of a processor attachment and the
// attachment's CSS id: a multi-CSS processor's attachments name it too.
std::string containerName(const tagHPROC* proc)
{
    // An attachment's lpHProc can point to an HCS record in spite of its declared type; the header
    // tells which. An HCS gives its owner's name, or ? without an owner.
    if (proc->hdr.type == TYPE_HCS) {
        const tagHPROC* owner = reinterpret_cast<const tagHCS*>(proc)->lpHProc;
        return owner ? field(owner->szProcId) : std::string("?");
    }
    return field(proc->szProcId);
}

const char* kCtcSuffix = "    *CTC - has lite data*";

// Builds the text from the type, the address and the key fields, many of them read from parent
// objects. The strings that field() returns live until the setText call ends, which is long enough
// because the text is formatted inside it.
void identify(char* to, const tagHOBJ* object)
{
    const uint32_t type = object->hdr.type;
    const uint32_t at = low32(object);
    switch (type) {
    case TYPE_HPROC: {
        auto* proc = reinterpret_cast<const tagHPROC*>(object);
        setText(to, "HProc @%08lX %s", at, field(proc->szProcId).c_str());
        return;
    }
    case TYPE_HCS: {
        auto* css = reinterpret_cast<const tagHCS*>(object);
        // An HCS without an owner is not an orphan: ? stands for the processor and the CSS id is
        // still shown.
        const std::string proc = css->lpHProc ? field(css->lpHProc->szProcId) : std::string("?");
        setText(to, "HCS @%08lX %s %d", at, proc.c_str(), css->ulCssId);
        return;
    }
    case TYPE_HPART: {
        auto* part = reinterpret_cast<const tagHPART*>(object);
        if (part->lpHProc == nullptr)
            return orphan(to, "HPart", object);
        // A part P1 with CSS id 0 on processor SYSA reads SYSA.0.P1 after the address.
        setText(to, "HPart @%08lX %s.%d.%s", at, field(part->lpHProc->szProcId).c_str(), part->ulCssId,
                field(part->szName).c_str());
        return;
    }
    case TYPE_HCHPID: {
        auto* chpid = reinterpret_cast<const tagHCHPID*>(object);
        if (chpid->lpChpidProc == nullptr)
            return orphan(to, "HChpid", object);
        // A sender type adds (CFs) and a receiver type (CFr); the sender is tested first, and
        // other types add nothing.
        setText(to, "HChpid @%08lX %s.%d.%#010lX%s", at, field(chpid->lpChpidProc->szProcId).c_str(), chpid->ulCssId,
                chpid->ulChpid,
                HChpid_isCFsenderType(chpid)     ? " (CFs)"
                : HChpid_isCFreceiverType(chpid) ? " (CFr)"
                                                 : "");
        return;
    }
    case TYPE_HCHPIDPART: {
        auto* link = reinterpret_cast<const tagHCHPIDPART*>(object);
        // The tests run from the nearer object to the farther one, so lpHPart is known to exist
        // when its lpHProc is read.
        if (link->lpHPart == nullptr || link->lpHPart->lpHProc == nullptr || link->lpHChpid == nullptr)
            return orphan(to, "HChpidPart", object);
        setText(to, "HChpidPart @%08lX %s.%#010lX <=> %s", at, field(link->lpHPart->lpHProc->szProcId).c_str(),
                link->lpHChpid->ulChpid, field(link->lpHPart->szName).c_str());
        return;
    }
    case TYPE_HPORT: {
        auto* port = reinterpret_cast<const tagHPORT*>(object);
        if (port->lpHSwitch == nullptr)
            return orphan(to, "HPort", object);
        setText(to, "HPort @%08lX %#010lX.%#010lX", at, port->lpHSwitch->ulSwitchNum, port->ulPortNum);
        return;
    }
    case TYPE_HSWITCH:
        setText(to, "HSwitch @%08lX %#010lX", at, reinterpret_cast<const tagHSWITCH*>(object)->ulSwitchNum);
        return;
    case TYPE_HSWITCHCONFIG: {
        auto* config = reinterpret_cast<const tagHSWITCHCONFIG*>(object);
        // A configuration without a switch is not an orphan either; it shows switch number 0
        // beside its own id.
        setText(to, "HSwitchConfig @%08lX %#010lX %s", at, config->lpHSwitch ? config->lpHSwitch->ulSwitchNum : 0,
                field(config->szId).c_str());
        return;
    }
    case TYPE_HCUPROC: {
        auto* link = reinterpret_cast<const tagHCUPROC*>(object);
        if (link->lpHCu == nullptr || link->lpHProc == nullptr)
            return orphan(to, "HCuProc", object);
        // The name comes from containerName and not straight from szProcId, because lpHProc may be
        // an HCS here.
        setText(to, "HCuProc @%08lX %#010lX <=> %s %#010lX%s", at, link->lpHCu->ulCuNumber,
                containerName(link->lpHProc).c_str(), link->ulCssId, HCuProc_pertainsToSCTC(link) ? kCtcSuffix : "");
        return;
    }
    case TYPE_HCUCHPID: {
        auto* link = reinterpret_cast<const tagHCUCHPID*>(object);
        if (link->lpHCu == nullptr || link->lpHChpid == nullptr || link->lpHChpid->lpChpidProc == nullptr)
            return orphan(to, "HCuChpid", object);
        setText(to, "HCuChpid @%08lX %#010lX <=> %s.%#010lX", at, link->lpHCu->ulCuNumber,
                field(link->lpHChpid->lpChpidProc->szProcId).c_str(), link->lpHChpid->ulChpid);
        return;
    }
    case TYPE_HCU:
        setText(to, "HCu @%08lX %#010lX", at, reinterpret_cast<const tagHCU*>(object)->ulCuNumber);
        return;
    case TYPE_HOPSYS:
        setText(to, "HOpsys @%08lX %s", at, field(reinterpret_cast<const tagHOPSYS*>(object)->szId).c_str());
        return;
    case TYPE_HEDT: {
        auto* edt = reinterpret_cast<const tagHEDT*>(object);
        if (edt->lpHOpsys == nullptr)
            return orphan(to, "HEDT", object);
        setText(to, "HEDT @%08lX %s.%s", at, field(edt->lpHOpsys->szId).c_str(), field(edt->szId).c_str());
        return;
    }
    case TYPE_HESOTERIC: {
        auto* esoteric = reinterpret_cast<const tagHESOTERIC*>(object);
        // The key needs two levels above the esoteric, the HEDT and its HOpsys; if either is
        // missing, the object counts as orphaned.
        if (esoteric->lpHEDT == nullptr || esoteric->lpHEDT->lpHOpsys == nullptr)
            return orphan(to, "HESOTERIC", object);
        setText(to, "HESOTERIC @%08lX %s.%s.%s", at, field(esoteric->lpHEDT->lpHOpsys->szId).c_str(),
                field(esoteric->lpHEDT->szId).c_str(), field(esoteric->szName).c_str());
        return;
    }
    case TYPE_HDEVOS: {
        auto* link = reinterpret_cast<const tagHDEVOS*>(object);
        if (link->lpHDev == nullptr || link->lpHOpsys == nullptr)
            return orphan(to, "HDevOS", object);
        setText(to, "HDevOS @%08lX %#010lX <=> %s", at, link->lpHDev->ulDevId, field(link->lpHOpsys->szId).c_str());
        return;
    }
    case TYPE_HDEVOSTEMP:
        setText(to, "HDevOS @%08lX (identifiable only by address, no key fields)", at);
        return;
    case TYPE_HDEVPROC: {
        auto* link = reinterpret_cast<const tagHDEVPROC*>(object);
        if (link->lpHDev == nullptr || link->lpHProc == nullptr)
            return orphan(to, "HDevProc", object);
        setText(to, "HDevProc @%08lX %#010lX  <=> %s %#010lX%s", at, link->lpHDev->ulDevId,
                containerName(link->lpHProc).c_str(), link->ulCssId, HDevProc_pertainsToSCTC(link) ? kCtcSuffix : "");
        return;
    }
    case TYPE_HDEV:
        setText(to, "HDev @%08lX %#010lX", at, reinterpret_cast<const tagHDEV*>(object)->ulDevId);
        return;
    // TYPE_HDEVOSPARM has a buffer and so gets past the assertion in HObj_identText, to fail here.
    default:
        // A device-OS parameter has no identification of its own.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

} // namespace

// Checks the object, rebuilds the text for its type and returns a copy in gShared. The text lasts
// only until the next call, whatever type that call is for, so a caller that needs two texts must
// copy the first. Nothing is cached: a changed key shows at the next call.
const char* HObj_identText(const void* object)
{
    const tagHOBJ* hobj = HObj_check(object);
    char* text = bufferOf(hobj->hdr.type);
    LOCALASSERT(text != nullptr);
    identify(text, hobj);
    lstrcpyn(gShared, text, kIdentSize);
    return gShared;
}
