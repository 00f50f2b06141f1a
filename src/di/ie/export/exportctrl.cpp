// The export of the controllers: the controllers with their control-unit
// and device interfaces, the host control units with their CHPID links, and
// the links from control-unit interfaces to control units.
#include "di/export.h"

#include <string>

#include "../../text/hextext.h"
#include "../../text/textbuf.h"
#include "../iecatalogue.h"
#include "di/cuint.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/ieerrmgr.h"
#include "di/iegen.h"
#include "di/ieoptions.h"
#include "di/ieprogress.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/traccess.h"
#include "exportint.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/vla.h"

namespace {

using iecat::fieldIndex;

// Being constexpr, these field positions are worked out at compile time, so filling a record costs
// no search by field name. Each position belongs to the table named in its own initialiser and
// must not be used with a line of another table.
constexpr int32_t EXF_CTRL_LABEL = fieldIndex(IETABLE_CONTROLLER, "Label");
constexpr int32_t EXF_CTRL_SERIAL = fieldIndex(IETABLE_CONTROLLER, "Serial number");
constexpr int32_t EXF_CTRL_DEVICE_TYPE = fieldIndex(IETABLE_CONTROLLER, "Device Type");
constexpr int32_t EXF_CTRL_CU_TYPE = fieldIndex(IETABLE_CONTROLLER, "UPKO control unit type");
constexpr int32_t EXF_CTRL_ABBREV = fieldIndex(IETABLE_CONTROLLER, "PDF AbbrevId");
constexpr int32_t EXF_CTRL_PDF_NAME = fieldIndex(IETABLE_CONTROLLER, "PDF Name");
constexpr int32_t EXF_CTRL_CLASS = fieldIndex(IETABLE_CONTROLLER, "Display class");
constexpr int32_t EXF_CTRL_INSTALLED = fieldIndex(IETABLE_CONTROLLER, "Installed");
constexpr int32_t EXF_CTRL_INTEGRATED = fieldIndex(IETABLE_CONTROLLER, "Integrated");
constexpr int32_t EXF_CTRL_GROUPED = fieldIndex(IETABLE_CONTROLLER, "Grouped with");

constexpr int32_t EXF_CCI_NAME = fieldIndex(IETABLE_CUINT, "Interface name");
constexpr int32_t EXF_CCI_UNIQUE_KEY = fieldIndex(IETABLE_CUINT, "Unique Key");
constexpr int32_t EXF_CCI_TYPE = fieldIndex(IETABLE_CUINT, "Interface type");
constexpr int32_t EXF_CDI_NAME = fieldIndex(IETABLE_CDI, "Interface name");
constexpr int32_t EXF_CDI_UNIQUE_KEY = fieldIndex(IETABLE_CDI, "Unique Key");

constexpr int32_t EXF_CU_ID = fieldIndex(IETABLE_CU, "ID");
constexpr int32_t EXF_CU_CONTAINER = fieldIndex(IETABLE_CU, "Container");
constexpr int32_t EXF_CU_SERIAL = fieldIndex(IETABLE_CU, "Serial number");
constexpr int32_t EXF_CU_DESCRIPTION = fieldIndex(IETABLE_CU, "Description");
constexpr int32_t EXF_CU_TYPE = fieldIndex(IETABLE_CU, "Type");
constexpr int32_t EXF_CU_SSID = fieldIndex(IETABLE_CU, "SSID");

constexpr int32_t EXF_CUCHPID_CU = fieldIndex(IETABLE_CUCHPID, "CU ID");
constexpr int32_t EXF_CUCHPID_CHPID = fieldIndex(IETABLE_CUCHPID, "CHP ID");
constexpr int32_t EXF_CUCHPID_DLA = fieldIndex(IETABLE_CUCHPID, "DLA");
constexpr int32_t EXF_CUCHPID_DLA_SET = fieldIndex(IETABLE_CUCHPID, "DLA Set");

constexpr int32_t EXF_TWIL_SOURCE = fieldIndex(IETABLE_TWILLINK, "Source interface");
constexpr int32_t EXF_TWIL_SOURCE_CU = fieldIndex(IETABLE_TWILLINK, "Source control unit");
constexpr int32_t EXF_TWIL_TARGET_CU = fieldIndex(IETABLE_TWILLINK, "Target control unit");
constexpr int32_t EXF_TWIL_LINK_ADDRESS = fieldIndex(IETABLE_TWILLINK, "Link address");
constexpr int32_t EXF_TWIL_CUADD = fieldIndex(IETABLE_TWILLINK, "CUADD");
constexpr int32_t EXF_TWIL_DESCRIPTION = fieldIndex(IETABLE_TWILLINK, "Description");
constexpr int32_t EXF_TWIL_DEVN = fieldIndex(IETABLE_TWILLINK, "DEVN");
constexpr int32_t EXF_TWIL_PRIMARY = fieldIndex(IETABLE_TWILLINK, "Primary SSID");
constexpr int32_t EXF_TWIL_SECONDARY = fieldIndex(IETABLE_TWILLINK, "Secondary SSID");
constexpr int32_t EXF_TWIL_LINK = fieldIndex(IETABLE_TWILLINK, "Link");

// A bit of wFlags with the opposite sense of the exported column: when it is set, "Installed" is
// written as 0.
constexpr uint16_t kControllerNotInstalled = 0x1;

// Ordinary means none of the five special kinds tested here. The controller is handed straight to
// those tests, so a caller that may hold null goes through exportIsExportableController instead.
bool exportIsOrdinaryController(const tagCONTROLLER* controller)
{
    return !controller_isLinkage(controller) && !controller_isPhysicalCF(controller) &&
           !controller_isPhysicalSCTC(controller) && !controller_isCFContainer(controller) &&
           !controller_isSCTCContainer(controller);
}

bool exportIsExportableController(const tagCONTROLLER* controller)
{
    // Null is answered with false before anything is read from it. A name containing the
    // concatenator is turned away because exportFillCu joins controller and segment names with it,
    // and such a name could be read as that pair.
    return controller != nullptr && exportIsOrdinaryController(controller) &&
           fieldText(controller->szName).find(ieGetConcatenator()) == std::string::npos;
}

// The interfaces of the controllers that the CONTRLLR table holds.
bool exportInterfaceShown(const tagCONTROLLER* controller)
{
    // These conditions follow the ones exportFillController begins with, so that interfaces are
    // left out together with their controller. The null test in the first call also shields the
    // second.
    return exportIsExportableController(controller) && !controller_isInternalDirectorCU(controller);
}

// The first of the controller's host CUs in the order of
// controller_HCuSet, null for none: its set would search itself for each of
// them.
const tagHCU* exportFirstHCu(const tagCONTROLLER* controller)
{
    // The return in the inner loop ends both loops at the first unit met, and segments without
    // units are passed over. With two segments holding 0 and 3 units, the answer comes from the
    // first unit of the second segment.
    for (intptr_t segment : vla_records(controller->vlaSegments))
        for (intptr_t unit : vla_records(reinterpret_cast<const tagSEGMENT*>(segment)->vlaCtrlunits))
            return reinterpret_cast<const tagCTRLUNIT*>(unit)->lpHCu;
    return nullptr;
}

// Fills one controller record; false means the controller gets none. The tests that can refuse it
// come before the optional fields, and those are set only where the model has something to give.
bool exportFillController(ExportLine& line, const tagCONTROLLER* controller)
{
    if (!exportIsOrdinaryController(controller) || controller_isInternalDirectorCU(controller))
        return false;
    const std::string label = fieldText(controller->szName);
    // The concatenator check comes first, so a label it refuses is never offered as the key.
    if (export_checkConcatenator(IETABLE_CONTROLLER, label) == 0 || !line.key(EXF_CTRL_LABEL, label, label))
        return false;
    // The display class refuses the line before the texts are tested:
    // looked at first, written in its place.
    const char* displayClass = export_wordOf(EXF_CTRL_CLASS, controller->wClass, label);
    if (displayClass == nullptr)
        return false;
    line.text(EXF_CTRL_SERIAL, fieldView(controller->szSerial));
    line.text(EXF_CTRL_DEVICE_TYPE, fieldView(controller->szDevType));
    // Only the first host CU gives the type, even when the controller has several; without one the
    // field is not set.
    if (const tagHCU* first = exportFirstHCu(controller))
        line.text(EXF_CTRL_CU_TYPE, getCUType(first));
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    // Both pointers may be null. The two PDF fields need the subsystem type, while the grouping
    // further down needs only the subsystem.
    if (subsystem != nullptr && subsystem->lpSubsysType != nullptr) {
        line.text(EXF_CTRL_ABBREV, fieldView(subsystem->lpSubsysType->szAbbrev));
        line.text(EXF_CTRL_PDF_NAME, fieldView(subsystem->lpSubsysType->szName));
    }
    line.text(EXF_CTRL_CLASS, displayClass);
    // The flag is turned round here: wFlags 0x0 gives 1, and 0x1 gives 0 whatever the other bits
    // are.
    line.number(EXF_CTRL_INSTALLED, (controller->wFlags & kControllerNotInstalled) != 0 ? 0 : 1);
    line.number(EXF_CTRL_INTEGRATED, (controller->wFlags & CONTROLLER_INTEGRATED) != 0 ? 1 : 0);
    // A group is named after the first controller of its subsystem, and that one names itself too:
    // with A, B and C in one subsystem, all three are written as grouped with A. A controller
    // alone in its subsystem gets no entry.
    if (subsystem != nullptr && vla_size(subsystem->vlaControllers) >= 2) {
        const auto* first = reinterpret_cast<const tagCONTROLLER*>(vla_get(subsystem->vlaControllers, 0));
        line.container(EXF_CTRL_GROUPED, fieldText(first->szName), label);
    }
    line.userFields(controller->lpUserFields);
    return true;
}

// A CCI key tested for uniqueness; empty when the interface has none.
std::string_view exportCciKey(const tagCUINT* cuInt)
{
    // The result is a view of the key's characters, not a copy, so it has to be used while that
    // key is still held unchanged.
    const IeKey& key = export_keyOf(IETABLE_CUINT, cuInt);
    if (!key)
        return {};
    // Reached from the CCI table and from the TWIL links, so the key is tested in both exports,
    // but only when there is one.
    export_checkUniqueOf(IETABLE_CUINT, cuInt);
    return *key;
}

using ExportControllers = ExportLastAnswer<tagCONTROLLER>;

// The controller is tested before the key, so an interface whose controller is not shown is
// dropped without its key being tested for uniqueness.
bool exportFillCci(ExportLine& line, const tagCUINT* cuInt, ExportControllers& shown)
{
    if (!shown.of(cuInt_getController(cuInt)))
        return false;
    const std::string_view key = exportCciKey(cuInt);
    // The chain stops at the first refusal and the record is then given up. The prefix keeps the
    // two interface tables apart: the same text K becomes "CCI:K" here and "CDI:K" in
    // exportFillCdi.
    return !key.empty() && line.key(EXF_CCI_NAME, key, key) &&
           line.key(EXF_CCI_UNIQUE_KEY, "CCI:" + std::string(key), key) &&
           line.word(EXF_CCI_TYPE, cuInt->cm.lInterfaceType, key);
}

// Works as exportFillCci does, with the controller test first and the uniqueness test only for an
// existing key, but has no interface type to write.
bool exportFillCdi(ExportLine& line, const tagDEVINT* devInt, ExportControllers& shown)
{
    if (!shown.of(devInt_getController(devInt)))
        return false;
    const IeKey& key = export_keyOf(IETABLE_CDI, devInt);
    if (!key)
        return false;
    export_checkUniqueOf(IETABLE_CDI, devInt);
    return line.key(EXF_CDI_NAME, *key, *key) && line.key(EXF_CDI_UNIQUE_KEY, "CDI:" + *key, *key);
}

// The controller of a host CU through its physical control unit and that
// unit's segment; null for a CU that the configuration does not place.
const tagSEGMENT* exportCuSegment(const tagHCU* hcu)
{
    // All three links are tested here, so a caller that gets a segment may follow its lpController
    // without a further test.
    const tagCTRLUNIT* unit = hcu->lpCtrlunit;
    if (unit == nullptr || unit->lpCtrlunitSegment == nullptr || unit->lpCtrlunitSegment->lpController == nullptr)
        return nullptr;
    return unit->lpCtrlunitSegment;
}

// A host object the configuration does not place is left out, told as an
// error; in-house it is the internal failure it would be in a sound model.
void exportNotPlaced(const char* table, const std::string& name)
{
    if (getInHouse())
        LocalAssertFail(__FILE_NAME__, __LINE__);
    export_refuse(std::string(table) + " '" + name +
                  "' is not placed in the configuration, so it has not been exported.");
}

// The tests run in order: a CU without a key is dropped, one that is not placed is reported under
// that key, and one in an internal director controller is left out without a message from here.
// Note that a true answer from internal excludes the CU, whereas in the interface exports a true
// answer from shown admits it.
bool exportFillCu(ExportLine& line, const tagHCU* hcu, ExportControllers& internal)
{
    const IeKey& key = export_keyOf(IETABLE_CU, hcu);
    if (!key)
        return false;
    const tagSEGMENT* segment = exportCuSegment(hcu);
    if (segment == nullptr) {
        exportNotPlaced("CU", *key);
        return false;
    }
    const tagCONTROLLER* controller = segment->lpController;
    if (internal.of(controller))
        return false;
    line.number(EXF_CU_ID, static_cast<int32_t>(hcu->ulCuNumber));
    // A CU with the CF flag or a CTC is still exported, only without a container.
    if (hcu->eCFFlag != 'Y' && !HCu_isCTC(hcu)) {
        std::string container = fieldText(controller->szName);
        // The segment is named only when the controller has more than one. A CU in controller C
        // gives "C" if C has a single segment; if it has S1 and S2, a CU in S2 gives C, the
        // concatenator and S2.
        if (vla_size(controller->vlaSegments) > 1)
            container += ieGetConcatenator() + fieldText(segment->szName);
        line.container(EXF_CU_CONTAINER, container, *key);
    }
    line.text(EXF_CU_SERIAL, fieldView(hcu->szCuSerial));
    line.text(EXF_CU_DESCRIPTION, fieldView(hcu->szLocation));
    line.text(EXF_CU_TYPE, getCUType(hcu));
    line.text(EXF_CU_SSID, getCUSSID(hcu));
    return true;
}

// Writes one record for each usable link of the CU. The result is 0 only after a failed write,
// which tells the caller to stop; links that are skipped, or a CU with no links, still give 1.
int32_t exportCuChpidsOf(ieExportFile* file, const tagHCU* hcu)
{
    const std::string name = hexText(hcu->ulCuNumber, 4);
    for (const intptr_t linked : vla_records(hcu->vlaHCuChpids)) {
        const auto* link = reinterpret_cast<const tagHCUCHPID*>(linked);
        if (link->lpHChpid == nullptr)
            continue;
        ExportLine line(file, IETABLE_CUCHPID);
        // A link whose CHPID has no key text is skipped, and the CU's other links are still
        // exported.
        const std::optional<ExportKeyText> chpid = export_keyTextOf(IETABLE_CHPID, link->lpHChpid);
        if (!chpid)
            continue;
        line.number(EXF_CUCHPID_CU, static_cast<int32_t>(hcu->ulCuNumber));
        if (!line.key(EXF_CUCHPID_CHPID, *chpid, name))
            continue;
        line.number(EXF_CUCHPID_DLA, static_cast<int32_t>(link->ulDLA));
        // The address is written in any case, so this flag is what tells a set address of 0 from
        // one that was not set: the first gives 0 and 1, the second 0 and 0.
        line.number(EXF_CUCHPID_DLA_SET, link->eDLAFlg == 'Y' ? 1 : 0);
        if (line.write() == 0)
            return 0;
    }
    return 1;
}

bool exportFillTwilLink(ExportLine& line, const tagCUINTCU* link)
{
    const tagHCU* source = cuIntCu_getSourceHCu(link);
    const tagHCU* target = cuIntCu_getHCu(link);
    // The interface and both CUs are needed, since the key and the two CU numbers are read from
    // them below; a link lacking one of them gives no record.
    if (link->lpCuInt == nullptr || source == nullptr || target == nullptr)
        return false;
    const std::string_view key = exportCciKey(link->lpCuInt);
    if (key.empty() || !line.key(EXF_TWIL_SOURCE, key, key))
        return false;
    line.number(EXF_TWIL_SOURCE_CU, static_cast<int32_t>(source->ulCuNumber));
    line.number(EXF_TWIL_TARGET_CU, static_cast<int32_t>(target->ulCuNumber));
    // -1 marks an absent value here and in lCUADD. It must be tested before the cast, which would
    // turn it into 0xFFFFFFFF; 0 is a real value and is written.
    if (link->lDLA != -1)
        line.text(EXF_TWIL_LINK_ADDRESS, hexText(static_cast<uint32_t>(link->lDLA), 2));
    if (link->lCUADD != -1)
        line.text(EXF_TWIL_CUADD, hexText(static_cast<uint32_t>(link->lCUADD), 2));
    line.text(EXF_TWIL_DESCRIPTION, fieldView(link->szDescription));
    line.text(EXF_TWIL_DEVN, cuIntCu_getDEVN(link));
    line.text(EXF_TWIL_PRIMARY, cuIntCu_getPrimarySSID(link));
    line.text(EXF_TWIL_SECONDARY, cuIntCu_getSecondarySSID(link));
    line.text(EXF_TWIL_LINK, cuIntCu_getLink(link));
    return true;
}

} // namespace

int32_t export_controllers(ieExportFile* file)
{
    return export_eachLine<tagCONTROLLER>(file, IETABLE_CONTROLLER, TYPE_CONTROLLER, exportFillController);
}

int32_t export_ccis(ieExportFile* file)
{
    // Lives on this stack frame and is captured by reference, so it serves the whole walk and each
    // export starts with a new one.
    ExportControllers shown(exportInterfaceShown);
    return export_eachLine<tagCUINT>(
        file, IETABLE_CUINT, TYPE_CUINT,
        [&shown](ExportLine& line, const tagCUINT* cuInt) { return exportFillCci(line, cuInt, shown); });
}

int32_t export_cdis(ieExportFile* file)
{
    ExportControllers shown(exportInterfaceShown);
    return export_eachLine<tagDEVINT>(
        file, IETABLE_CDI, TYPE_DEVINT,
        [&shown](ExportLine& line, const tagDEVINT* devInt) { return exportFillCdi(line, devInt, shown); });
}

int32_t export_cus(ieExportFile* file)
{
    // The same helper type with the opposite use: its predicate picks out the controllers whose
    // CUs are to be left out.
    ExportControllers internal(controller_isInternalDirectorCU);
    return export_eachLine<tagHCU>(file, IETABLE_CU, TYPE_HCU, [&internal](ExportLine& line, const tagHCU* hcu) {
        return exportFillCu(line, hcu, internal);
    });
}

int32_t export_cuChpids(ieExportFile* file)
{
    return export_eachPart(file, &export_cuChpidsPart, 1);
}

// Exports the links of one slice of the CU pool. Every part walks the pool from its start and
// counts live objects to find its slice, so the parts cover each CU once only if the pool keeps
// its contents and order between them. For a slice from 4 up to 7, indexes 0 to 3 are passed over,
// 4 to 6 are handled, and the walk ends at 7.
int32_t export_cuChpidsPart(ieExportFile* file, size_t part, size_t parts)
{
    const auto count = static_cast<size_t>(op_countObjs(TYPE_HCU));
    // The whole table's progress, begun by its first part.
    if (part == 0)
        export_progressStart("Exporting CUCHPID records", static_cast<int32_t>(count));
    const ExportPart cus = export_partOf(count, part, parts);
    int32_t result = 1;
    size_t at = 0;
    op_forEachLive(op_getPoolHdr(TYPE_HCU), [&](tagHEADER* object) {
        // Counted before any test, so that the index matches the object's place among all live
        // CUs, including those skipped.
        const size_t index = at++;
        if (index < cus.first)
            return true;
        if (index >= cus.end)
            return false;
        // Stepped for a CU without a key as well, because the progress total counts all CUs.
        export_progressStep();
        const auto* hcu = reinterpret_cast<const tagHCU*>(object);
        // A CU without a key gets no CU record from exportFillCu, so its links are left out too
        // and the result stays as it was.
        if (export_keyOf(IETABLE_CU, hcu))
            result = exportCuChpidsOf(file, hcu);
        // A failed write ends the walk here, and the 0 kept in result is what the part returns.
        return result != 0;
    });
    return result;
}

int32_t export_twilLinks(ieExportFile* file)
{
    return export_eachLine<tagCUINTCU>(file, IETABLE_TWILLINK, TYPE_CUINTCU, exportFillTwilLink);
}
