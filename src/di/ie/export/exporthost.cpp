// The export of the processor side as the host defines it: processors,
// their partitions and CHPIDs, switches and their installed ports.
#include "di/export.h"

#include <string>

#include "../../text/hextext.h"
#include "../../text/textbuf.h"
#include "../iecatalogue.h"
#include "di/exportnames.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hitext.h"
#include "di/ieerrmgr.h"
#include "di/iegen.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "di/machine.h"
#include "di/traccess.h"
#include "di/view.h"
#include "exportint.h"
#include "hi/chpidtype.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

using iecat::fieldIndex;

// The field indices below are looked up by table and field name when compiling, so they follow the
// catalogue when its rows are moved. A field renamed there must be renamed here as well.
constexpr int32_t EXF_PROC_ID = fieldIndex(IETABLE_PROCESSOR, "ID");
constexpr int32_t EXF_PROC_GROUPED = fieldIndex(IETABLE_PROCESSOR, "Grouped with");
constexpr int32_t EXF_PROC_STYLE = fieldIndex(IETABLE_PROCESSOR, "Style");
constexpr int32_t EXF_PROC_STATUS = fieldIndex(IETABLE_PROCESSOR, "Status");
constexpr int32_t EXF_PROC_SHORT_NAME = fieldIndex(IETABLE_PROCESSOR, "Short name");
constexpr int32_t EXF_PROC_SERIAL = fieldIndex(IETABLE_PROCESSOR, "Serial number");
constexpr int32_t EXF_PROC_DESCRIPTION = fieldIndex(IETABLE_PROCESSOR, "Description");
constexpr int32_t EXF_PROC_MODEL = fieldIndex(IETABLE_PROCESSOR, "Model");
constexpr int32_t EXF_PROC_SUPPORT = fieldIndex(IETABLE_PROCESSOR, "Support level");
constexpr int32_t EXF_PROC_MODE = fieldIndex(IETABLE_PROCESSOR, "Mode");
constexpr int32_t EXF_PROC_NETWORK = fieldIndex(IETABLE_PROCESSOR, "Network name");
constexpr int32_t EXF_PROC_CPC = fieldIndex(IETABLE_PROCESSOR, "CPC name");
constexpr int32_t EXF_PROC_LOCAL_SYSNAME = fieldIndex(IETABLE_PROCESSOR, "Local sysname");

constexpr int32_t EXF_PART_ID = fieldIndex(IETABLE_PARTITION, "ID");
constexpr int32_t EXF_PART_DESCRIPTION = fieldIndex(IETABLE_PARTITION, "Description");
constexpr int32_t EXF_PART_NUMBER = fieldIndex(IETABLE_PARTITION, "Number");
constexpr int32_t EXF_PART_USAGE = fieldIndex(IETABLE_PARTITION, "Usage");

constexpr int32_t EXF_CHPID_ID = fieldIndex(IETABLE_CHPID, "ID");
constexpr int32_t EXF_CHPID_UNIQUE_KEY = fieldIndex(IETABLE_CHPID, "Unique Key");
constexpr int32_t EXF_CHPID_DESCRIPTION = fieldIndex(IETABLE_CHPID, "Description");
constexpr int32_t EXF_CHPID_TYPE = fieldIndex(IETABLE_CHPID, "Type");
constexpr int32_t EXF_CHPID_MODE = fieldIndex(IETABLE_CHPID, "Mode");
constexpr int32_t EXF_CHPID_DYNAMIC_SWITCH = fieldIndex(IETABLE_CHPID, "Dynamic switch");
constexpr int32_t EXF_CHPID_PHYSICAL = fieldIndex(IETABLE_CHPID, "Physical number");
constexpr int32_t EXF_CHPID_INTERFACE = fieldIndex(IETABLE_CHPID, "Interface type");
constexpr int32_t EXF_CHPID_PCHID = fieldIndex(IETABLE_CHPID, "PCHID");
constexpr int32_t EXF_CHPID_SPANNED = fieldIndex(IETABLE_CHPID, "Spanned with");
constexpr int32_t EXF_CHPID_OSDPRIO = fieldIndex(IETABLE_CHPID, ">160 TCP/IP stacks");
constexpr int32_t EXF_CHPID_HCA_ID = fieldIndex(IETABLE_CHPID, "HCA ID");
constexpr int32_t EXF_CHPID_HCA_PORT = fieldIndex(IETABLE_CHPID, "HCA Port");
constexpr int32_t EXF_CHPID_MFS = fieldIndex(IETABLE_CHPID, "Maximum frame size");
constexpr int32_t EXF_CHPID_IQD = fieldIndex(IETABLE_CHPID, "IQD function");

constexpr int32_t EXF_DIR_ID = fieldIndex(IETABLE_SWITCH, "ID");
constexpr int32_t EXF_DIR_SERIAL = fieldIndex(IETABLE_SWITCH, "Serial number");
constexpr int32_t EXF_DIR_DESCRIPTION = fieldIndex(IETABLE_SWITCH, "Description");
constexpr int32_t EXF_DIR_MODEL = fieldIndex(IETABLE_SWITCH, "Model");
constexpr int32_t EXF_DIR_CONTROLLER = fieldIndex(IETABLE_SWITCH, "Controller Label");
constexpr int32_t EXF_DIR_STRING = fieldIndex(IETABLE_SWITCH, "String Label");

constexpr int32_t EXF_PORT_ID = fieldIndex(IETABLE_PORT, "ID");
constexpr int32_t EXF_PORT_UNIQUE_KEY = fieldIndex(IETABLE_PORT, "Unique Key");
constexpr int32_t EXF_PORT_INTERFACE = fieldIndex(IETABLE_PORT, "Interface type");
constexpr int32_t EXF_PORT_NAME = fieldIndex(IETABLE_PORT, "Name");

// The access mode of a CHPID spanned over several channel subsystems.
constexpr uint32_t kChpidSpanned = 4;
// The CHPID type whose maximum frame size the tables carry.
constexpr uint32_t kChpidTypeWithMFS = 27;
// The PCHID the host gives a CHPID whose physical channel is not fixed.
constexpr uint32_t kPchidUnassigned = 0xFFFF;

// Stands in where an object has no place for user fields: twenty null entries, each of which
// export_setUserFields writes as an empty text.
tagHEADER* const kNoUserFields[20] = {};

// An object without a key and one with an empty key both give an empty string, so the fillers have
// one case to test.
std::string exportKey(int32_t tableId, const void* object)
{
    const IeKey key = iegen_objectKey(tableId, object);
    return key ? *key : std::string();
}

// A processor ID holding the concatenator would make joined names ambiguous: with "." as the
// concatenator, "P.1" fails and "P1" passes. Nothing is told here, so partitions and CHPIDs of
// such a processor are passed over without a message of their own.
bool exportProcNameFits(const tagHPROC* proc)
{
    return fieldView(proc->szProcId).find(ieGetConcatenator()) == std::string_view::npos;
}

std::string exportProcName(const tagHPROC* proc)
{
    return proc != nullptr ? fieldText(proc->szProcId) : std::string();
}

// The key is tested before any other field is set: it must exist, pass the concatenator check and
// fit its column. The same text then names the processor in the messages of the later setters.
bool exportFillProc(ieTableRecord* record, const tagHPROC* proc)
{
    const std::string name = exportKey(IETABLE_PROCESSOR, proc);
    if (name.empty() || export_checkConcatenator(IETABLE_PROCESSOR, name) == 0 ||
        !export_setKey(record, EXF_PROC_ID, name, name))
        return false;
    const tagMACHINE* machine = HProc_machine(proc);
    // Without a machine, "Grouped with" and "Short name" keep the empty text that
    // export_beginRecord gave them, and the style below falls to code 0.
    if (machine != nullptr) {
        // Processors of one machine all get the name of its first current processor, which may be
        // the processor itself.
        export_setText(record, EXF_PROC_GROUPED, exportProcName(machine_firstCurrentHProc(machine)));
        export_setText(record, EXF_PROC_SHORT_NAME, fieldView(machine->szAbbrev));
    }
    // The result may be ignored here, as for the status: a code without a word has already marked
    // the record as refused through export_refuse.
    export_setWord(record, EXF_PROC_STYLE, machine != nullptr && machine_CorvellActive(machine) ? 1 : 0, name);
    export_setWord(record, EXF_PROC_STATUS, HProc_inCurrentView(proc) ? 1 : 0, name);
    export_setText(record, EXF_PROC_SERIAL, fieldView(proc->szSerial));
    export_setText(record, EXF_PROC_DESCRIPTION, fieldView(proc->szLocation));
    export_setText(record, EXF_PROC_MODEL, HProc_szTypeAndModel(proc));
    export_setText(record, EXF_PROC_SUPPORT, fieldView(proc->szSupportLevel));
    export_setText(record, EXF_PROC_MODE, HProc_szConfigMode(proc));
    export_setText(record, EXF_PROC_NETWORK, fieldView(proc->szNetwork));
    export_setText(record, EXF_PROC_CPC, fieldView(proc->szSystem));
    export_setUserFields(record, proc->lpView != nullptr ? proc->lpView->lpUserFields : kNoUserFields);
    export_setText(record, EXF_PROC_LOCAL_SYSNAME, fieldView(proc->szLocalSystem));
    return true;
}

// A reserved partition is named "*" alone, whatever follows the star: its
// name is cut to the star while the key is made, then restored.
std::string exportPartKey(const tagHPART* part)
{
    if (part->szName[0] != '*')
        return exportKey(IETABLE_PARTITION, part);
    // The key is made from the name in the object, so the cut is made there and not in a copy. For
    // "*AB" the "A" is kept in second, the key is made from "*", and the "A" is put back. For a
    // plain "*" second is the closing zero and nothing changes. The restore must stay after the
    // key is made and before the return.
    char* name = const_cast<tagHPART*>(part)->szName;
    const char second = name[1];
    name[1] = '\0';
    std::string key = exportKey(IETABLE_PARTITION, part);
    name[1] = second;
    return key;
}

bool exportFillPart(ieTableRecord* record, const tagHPART* part)
{
    // The processor is tested first because the name check reads through the pointer.
    if (part->lpHProc == nullptr || !exportProcNameFits(part->lpHProc))
        return false;
    const std::string key = exportPartKey(part);
    if (key.empty() || !export_setKey(record, EXF_PART_ID, key, key))
        return false;
    export_setText(record, EXF_PART_DESCRIPTION, fieldView(part->szDescription));
    export_setText(record, EXF_PART_NUMBER, HPart_szImageNum(part));
    export_setText(record, EXF_PART_USAGE, fieldView(part->szUsage));
    export_setUserFields(record, part->lpLpar != nullptr ? part->lpLpar->lpUserFields : kNoUserFields);
    return true;
}

// "P1.0 P1.2": the processor with each channel subsystem of the mask, CSS 0
// in the high bit; the "." here is fixed, whatever the concatenator.
std::string exportSpannedWith(const tagHCHPID* chpid)
{
    // For any other access mode the column stays empty, even if the mask has bits set.
    if (chpid->ulAccessMode != kChpidSpanned)
        return std::string();
    const std::string proc = exportProcName(chpid->lpChpidProc);
    std::string text;
    // The bits are taken from the high end, so subsystems come out in rising order. A mask of 0xA0
    // has 0x80 and 0x20 set, which are CSS 0 and CSS 2, and gives "P1.0 P1.2" for processor P1.
    for (int css = 0; css < 8; ++css)
        if ((chpid->bCssMask & (0x80u >> css)) != 0)
            text += (text.empty() ? "" : " ") + proc + "." + std::to_string(css);
    return text;
}

// Fills a line directly instead of a record, with the fields given in the order in which their
// constants stand above. A field skipped by one of the conditions is written empty. What can turn
// the line down comes first, and after the interface type nothing here returns false.
bool exportFillChpid(ExportLine& line, const tagHCHPID* chpid)
{
    const tagHPROC* proc = chpid->lpChpidProc;
    if (proc == nullptr || !exportProcNameFits(proc))
        return false;
    const IeKey& keyed = export_keyOf(IETABLE_CHPID, chpid);
    // The optional is tested before it is read; a key that exists but is empty is turned down as
    // well.
    if (!keyed || keyed->empty())
        return false;
    const std::string& key = *keyed;
    // The unique key is the key with its kind in front, so "P1.1A" becomes "CHPID:P1.1A". It has a
    // column and a width of its own, so it can be too long where the plain key still fits.
    if (!line.key(EXF_CHPID_ID, key, key) || !line.key(EXF_CHPID_UNIQUE_KEY, "CHPID:" + key, key))
        return false;
    const tagPATH* path = chpid->lpPath;
    // A path may exist and still have no number, which -1 marks. When this is true the path is
    // known not to be null, and the reads of path below rely on that.
    const bool numbered = path != nullptr && path->lNumber != -1;
    // The interface type refuses the line, and the physical number warns,
    // before the texts are tested: looked at first, written in their place.
    const char* interfaceType =
        export_wordOf(EXF_CHPID_INTERFACE, numbered ? path->lInterfaceType : HChpid_theoreticalPathType(chpid), key);
    // Leaving here, before the warning about the physical number, avoids telling of an exported
    // '0' for a line that is not written.
    if (interfaceType == nullptr)
        return false;
    if (!numbered)
        export_message(("CHPID '" + key +
                        "' is not assigned to a physical channel path, so '0' has been exported for the "
                        "Physical number column.")
                           .c_str(),
                       IEERR_WARNING);
    line.text(EXF_CHPID_DESCRIPTION, fieldView(chpid->szLocation));
    line.text(EXF_CHPID_TYPE, HChpid_szType(chpid));
    line.text(EXF_CHPID_MODE, HChpid_szAccessMode(chpid));
    if (chpid->eDynamicSwIdPresent == 'Y')
        line.text(EXF_CHPID_DYNAMIC_SWITCH, hexText(chpid->ulDynamicSwId, 2));
    // The 0 for an unnumbered CHPID is the one the warning above speaks of; the -1 must not reach
    // the table.
    line.number(EXF_CHPID_PHYSICAL, numbered ? path->lNumber : 0);
    line.text(EXF_CHPID_INTERFACE, interfaceType);
    // Needs both a processor that supports PCHIDs and a PCHID that is present, otherwise the
    // column is empty. An unassigned one is written as "*", which keeps it apart from a missing
    // one.
    if (HProc_supportsPCHID(proc) && chpid->ePCHIDPresent == 'Y')
        line.text(EXF_CHPID_PCHID, chpid->ulPCHID == kPchidUnassigned ? std::string("*") : hexText(chpid->ulPCHID, 3));
    line.text(EXF_CHPID_SPANNED, exportSpannedWith(chpid));
    // The column has three states: empty where the processor or the CHPID type does not have the
    // option, otherwise "Yes" or "No".
    if (HProc_supportsOSDPRIO(proc) && HChpid_isOSDPRIOType(chpid))
        line.text(EXF_CHPID_OSDPRIO, chpid->eOSDPrio == 'Y' ? "Yes" : "No");
    // Adapter and port go together: either both columns are given or both are left empty.
    if (HChpid_isHcaType(chpid) && chpid->eHCAPresent == 'Y') {
        line.text(EXF_CHPID_HCA_ID, getDisplayNameForHcaId(chpid->ulAdapterId));
        line.text(EXF_CHPID_HCA_PORT, hexText(chpid->ulAdapterPort, 1));
    }
    // A stored size of 0 means that none was set, and the default for the CHPID is written in its
    // place, so the reader of the table sees the size itself.
    if (chpid->ulType == kChpidTypeWithMFS)
        line.text(EXF_CHPID_MFS, std::to_string(chpid->ulMFS != 0 ? chpid->ulMFS : HChpid_getDefaultMFS(chpid)));
    line.text(EXF_CHPID_IQD, HChpid_getDisplayIQDFunction(chpid));
    return true;
}

// Tells of a physical channel path without logical CHPIDs, named as its
// machine's first current processor would name it.
void exportTellUndefinedPath(const tagPATH* path)
{
    // Both the machine and its current processor may be missing. exportProcName then gives an
    // empty text, and the name in the message begins with the concatenator.
    const tagHPROC* proc = path->lpMachine != nullptr ? machine_firstCurrentHProc(path->lpMachine) : nullptr;
    const char joint = ieGetConcatenator();
    std::string name = exportProcName(proc) + joint;
    // The channel subsystem is part of the name just for processors that have several. With "." as
    // the concatenator, path 1A in CSS 1 of P1 is named "P1.1.1A", and on other processors
    // "P1.1A". Numbers below 10 hex get a leading zero, as in "P1.05".
    if (proc != nullptr && HProc_isXMP(proc))
        name += formatString("%lX", static_cast<unsigned long>(path->lCssId)) + joint;
    name += formatString("%2.2X", static_cast<unsigned>(path->lNumber));
    export_message(("No CHPID, CONNECT, or LOGLINK records associated with physical channel '" + name +
                    "' have been exported because it has no logical CHPIDs defined.")
                       .c_str(),
                   IEERR_INFORMATIONAL);
}

// The switch number goes into the record as an integer and not as a text key, so no width can
// refuse it. What can refuse the record is a controller or string label that is too long.
bool exportFillDir(ieTableRecord* record, const tagHSWITCH* hswitch)
{
    traccess_setInt(record, EXF_DIR_ID, static_cast<int32_t>(hswitch->ulSwitchNum));
    export_setText(record, EXF_DIR_SERIAL, fieldView(hswitch->ulSwitchSerial));
    export_setText(record, EXF_DIR_DESCRIPTION, fieldView(hswitch->ulSwitchLocation));
    export_setText(record, EXF_DIR_MODEL,
                   typeAndModelText(fieldText(hswitch->ulSwitchUnit), fieldText(hswitch->ulSwitchModel)));
    const tagDIR* dir = hswitch->lpDir;
    // A switch without this object is still exported, with both labels and the user fields empty.
    if (dir == nullptr) {
        export_setUserFields(record, kNoUserFields);
        return true;
    }
    const tagCONTROLLER* controller = dir_findInternalController(dir);
    // Used to name the switch in messages, in hex: switch 10 is told of as '0A'.
    const std::string name = formatString("%02X", static_cast<unsigned>(hswitch->ulSwitchNum));
    // Having no internal controller is no reason to refuse; the label then stays empty. One that
    // exists must fit whole, as with any key. The string label below follows the same rule.
    if (controller != nullptr && !export_setKey(record, EXF_DIR_CONTROLLER, fieldText(controller->szName), name))
        return false;
    const tagHOS* hos = dir_findInternalHos(dir);
    if (hos != nullptr && !export_setKey(record, EXF_DIR_STRING, export_stringTag(hos), name))
        return false;
    export_setUserFields(record, dir->lpUserFields);
    return true;
}

bool exportFillPort(ExportLine& line, const tagHPORT* port)
{
    // Tested before the key is asked for, so ports that are not installed cause neither work nor
    // messages.
    if (port->eInstalled != 'Y')
        return false;
    const IeKey& keyed = export_keyOf(IETABLE_PORT, port);
    if (!keyed || keyed->empty())
        return false;
    const std::string& key = *keyed;
    if (!line.key(EXF_PORT_ID, key, key) || !line.key(EXF_PORT_UNIQUE_KEY, "PORT:" + key, key))
        return false;
    // A port without a socket object counts as not laser and gets the word for code 0.
    const bool laser = port->lpDirSoc != nullptr && (port->lpDirSoc->wFlags & DIRSOC_LASER) != 0;
    line.word(EXF_PORT_INTERFACE, laser ? 1 : 0, key);
    line.text(EXF_PORT_NAME, fieldView(port->szName));
    return true;
}

} // namespace

int32_t export_procs(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_PROCESSOR, export_allOf(TYPE_HPROC), export_filler(exportFillProc));
}

int32_t export_parts(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_PARTITION, export_allOf(TYPE_HPART), export_filler(exportFillPart));
}

int32_t export_chpids(ieExportFile* file)
{
    // The total has to match the steps taken below: two for each CHPID and one for each path. With
    // 10 paths and 30 CHPIDs that is 70.
    export_progressStart("Exporting CHPID records", op_countObjs(TYPE_PATH) + 2 * op_countObjs(TYPE_HCHPID));
    // Starts as success, so an export with no CHPIDs, or with none that gave a line, does not
    // count as failed.
    int32_t result = 1;
    op_forEachLive(op_getPoolHdr(TYPE_HCHPID), [file, &result](tagHEADER* object) {
        export_progressAdvance(2);
        ExportLine line(file, IETABLE_CHPID);
        // When the filler turns a CHPID down, result keeps its earlier value, so the walk goes on
        // with the next one. A write that gives 0 is what ends it.
        if (exportFillChpid(line, reinterpret_cast<const tagHCHPID*>(object)))
            result = line.write();
        return result != 0;
    });
    // Told even after a write failed: the paths are as undefined either way.
    export_tellAnyway();
    // This walk has to come after export_tellAnyway, which marks the notes made so far: when the
    // lines were held and writing them fails, export_writeHeld still gives out the notes that
    // follow the mark. It does not touch result, so messages about paths cannot turn a failed
    // write into a success.
    op_forEachLive(op_getPoolHdr(TYPE_PATH), [](tagHEADER* object) {
        export_progressStep();
        const auto* path = reinterpret_cast<const tagPATH*>(object);
        if (vla_size(path->vlaPathHChpids) == 0)
            exportTellUndefinedPath(path);
        return true;
    });
    return result;
}

int32_t export_dirs(ieExportFile* file)
{
    return export_eachObject(file, IETABLE_SWITCH, export_allOf(TYPE_HSWITCH), export_filler(exportFillDir));
}

int32_t export_ports(ieExportFile* file)
{
    // Like the CHPIDs, ports are filled as lines and not as records, so this goes through
    // export_eachLine instead of export_eachObject.
    return export_eachLine<tagHPORT>(file, IETABLE_PORT, TYPE_HPORT, exportFillPort);
}
