/*
 * Builds display texts for configuration records in two ways. The list-box, path and port
 * functions write through a TextBuf into the caller's buffer, where text that does not fit is cut,
 * and return a length. The machine functions fill a scratch string from RingString(0) and return
 * that string itself. Object-bar names go through NameText first, because the namers write into a
 * buffer of RINGSTRING_SIZE and the caller's may be smaller.
 */
#include "di/phystext.h"

#include <plat/text.h>

#include "di/cmint.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/path.h"
#include "objs/safestr.h"
#include "objs/util.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

LPSTR emptyScratch()
{
    // Emptied at once, so that a caller with nothing to add, such as machine_szId for a machine
    // without a current processor, returns "" and not what the string held before.
    LPSTR text = RingString(0);
    text[0] = '\0';
    return text;
}

// The name part of a list-box text; true when the connection part follows.
bool listboxName(TextBuf& text, const void* object, uint32_t flags)
{
    if ((flags & LISTBOX_TEXT_NAME) != 0)
        text.append(NameText(shortNameObjectBarText, object).text);
    return (flags & LISTBOX_TEXT_CONNECTION) != 0;
}

} // namespace

int32_t cuInt_listboxText(const tagCUINT* cuInt, LPSTR buffer, size_t size, uint32_t flags)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    TextBuf text(buffer, size);
    // The 0 says that no connection part was asked for; the buffer can already hold the name.
    if (!listboxName(text, cuInt, flags))
        return 0;
    // The blank separates name and connection, so it is left out when the name was not asked for
    // or came out empty.
    if (!text.empty())
        text.append(' ');
    if (const tagHEADER* upper = cmInt_logSuper(cuInt))
        text.append(NameText(nameObjectBarText, upper).text);
    else
        text.append(NameText(connectionText, cuInt).text);
    return text.length();
}

int32_t devInt_listboxText(const tagDEVINT* devInt, LPSTR buffer, size_t size, uint32_t flags)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    TextBuf text(buffer, size);
    if (!listboxName(text, devInt, flags))
        return 0;
    for (int32_t i = 0; i < vla_size(devInt->vlaHosInts); ++i) {
        // Two interfaces are named and a third ends the list: A, B and C come out as "A B ...".
        if (i == 2) {
            text.append(" ...");
            break;
        }
        if (!text.empty())
            text.append(' ');
        text.append(NameText(nameObjectBarText, reinterpret_cast<const void*>(vla_get(devInt->vlaHosInts, i))).text);
    }
    return text.length();
}

const char* machine_szId(const tagMACHINE* machine)
{
    LPSTR text = emptyScratch();
    if (const tagHPROC* hproc = machine_firstCurrentHProc(machine))
        safe_lstrcpyWithTrunc(text, hproc->szProcId, RINGSTRING_SIZE);
    return text;
}

const char* machine_szTypeAndModel(const tagMACHINE* machine)
{
    LPSTR text = emptyScratch();
    if (const tagHPROC* hproc = machine_firstCurrentHProc(machine))
        makeTypeModelString(text, hproc->szProcUnit, hproc->szProcModel);
    return text;
}

// An empty abbreviation field is replaced by a default made from machine_szId, which is itself ""
// when the machine has no current processor.
const char* machine_szAbbrev(const tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    LPSTR text = emptyScratch();
    // The field holds three characters and its terminator.
    if (machine->szAbbrev[0] != '\0')
        safe_lstrcpy(text, machine->szAbbrev, sizeof machine->szAbbrev);
    else
        util_setDefaultAbbrev(text, machine_szId(machine), 3);
    return text;
}

const char* machine_szSystemName(const tagMACHINE* machine)
{
    // There is no empty-text branch as in machine_szId: the processor record is checked and then
    // used, so the machine must have a current one.
    const tagHPROC* hproc = machine_firstCurrentHProc(machine);
    RECORD_CHECK(hproc, TYPE_HPROC);
    LPSTR text = emptyScratch();
    diGetSystemName(hproc, text, RINGSTRING_SIZE, 1);
    return text;
}

int32_t path_text(const tagPATH* path, const tagHPROC* hostProcessor, LPSTR buffer, size_t size)
{
    RECORD_CHECK(path, TYPE_PATH);
    TextBuf text(buffer, size);
    const tagHCHPID* chpid = path_findHChpidForHProc(path, hostProcessor);
    text.append(chpid != nullptr ? NameText(shortNameObjectBarText, chpid).text
                                 : NameText(shortNameObjectBarText, path).text);
    // The null test has to come before the next branch, which reads chpid->ulChpid. The physical
    // number is added when it differs: ulChpid 16 with physical number 16 shows the name alone,
    // with 18 the name, "/" and the physical number's text.
    if (path_isNAPath(path) || chpid == nullptr)
        text.append('*');
    else if (static_cast<uint32_t>(path_physicalNumber(path)) != chpid->ulChpid)
        text.append('/').append(path_szPhysicalNumber(path));
    return text.length();
}

int32_t port_sysCHPIDs(const tagPORT* port, LPSTR buffer, size_t size)
{
    RECORD_CHECK(port, TYPE_PORT);
    TextBuf text(buffer, size);
    const tagHEADER* upper = port->lpSuper;
    // A port with nothing above it and one whose superior leads to no source both read "No
    // Connection". Past that test upper cannot be null, so its type can be read.
    const tagHEADER* source = upper != nullptr ? cableSrc_logSuper(upper) : nullptr;
    if (source == nullptr) {
        text.append("No Connection");
        return text.length();
    }
    text.append(NameText(nameObjectBarText, source).text);
    if (upper->type == TYPE_CONNECTOR)
        text.append(" via ").append(NameText(nameObjectBarText, upper).text);
    return text.length();
}
