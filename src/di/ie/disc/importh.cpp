#include "di/importh.h"

#include <string>

#include "di/disclst.h"
#include "di/hportlnk.h"
#include "di/ie.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieprogress.h"
#include "di/import.h"
#include "di/traccess.h"
#include "hi/hiframe.h"
#include "iecatalogue.h"
#include "importdisc.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/savehdr.h"
#include "physrec.h"
#include "relset.h"
#include "textbuf.h"

namespace importh {
namespace {

using iecat::fieldIndex;

bool hasLowerCase(LPCSTR text)
{
    for (; *text != '\0'; ++text)
        if (*text >= 'a' && *text <= 'z')
            return true;
    return false;
}

// One compared value: the record's field, the host object's type and
// value, the object's text in the list and when a differing value still
// gives no row.
struct Comparison {
    int32_t table;
    int32_t field;
    OBJTYPEID type;
    LPCSTR (*host)(const void* object);
    std::string (*objectText)(const ieTableRecord* record, const void* object);
    bool (*skip)(LPCSTR imported, const void* object);
};

std::string tableAndKey(const ieTableRecord* record, const void*)
{
    return std::string(ieGetTableDesc(record->tableId)->name) + " " + record->keyText;
}

std::string keyOnly(const ieTableRecord* record, const void*)
{
    return record->keyText;
}

std::string deviceColumns(const ieTableRecord* record, const void* object)
{
    return import_deviceRowText(record->keyText, static_cast<const tagHDEV*>(object));
}

bool never(LPCSTR, const void*)
{
    return false;
}

bool lowerCase(LPCSTR imported, const void*)
{
    return hasLowerCase(imported);
}

bool portNotInstalled(LPCSTR, const void* object)
{
    return static_cast<const tagHPORT*>(object)->eInstalled != 'Y';
}

// The host object's text field.
template <class T, auto Field> LPCSTR hostValue(const void* object)
{
    return static_cast<const T*>(object)->*Field;
}

constexpr Comparison kProcSerial = {IETABLE_PROCESSOR, fieldIndex(IETABLE_PROCESSOR, "Serial number"),
                                    TYPE_HPROC,        hostValue<tagHPROC, &tagHPROC::szSerial>,
                                    tableAndKey,       lowerCase};
constexpr Comparison kDirSerial = {IETABLE_SWITCH, fieldIndex(IETABLE_SWITCH, "Serial number"),
                                   TYPE_HSWITCH,   hostValue<tagHSWITCH, &tagHSWITCH::ulSwitchSerial>,
                                   tableAndKey,    never};
constexpr Comparison kDeviceSerial = {IETABLE_DEVICE, fieldIndex(IETABLE_DEVICE, "Serial number"),
                                      TYPE_HDEV,      hostValue<tagHDEV, &tagHDEV::szSerial>,
                                      tableAndKey,    never};
constexpr Comparison kProcDescription = {IETABLE_PROCESSOR, fieldIndex(IETABLE_PROCESSOR, "Description"),
                                         TYPE_HPROC,        hostValue<tagHPROC, &tagHPROC::szLocation>,
                                         tableAndKey,       never};
constexpr Comparison kPartDescription = {IETABLE_PARTITION, fieldIndex(IETABLE_PARTITION, "Description"),
                                         TYPE_HPART,        hostValue<tagHPART, &tagHPART::szDescription>,
                                         tableAndKey,       never};
constexpr Comparison kChpidDescription = {IETABLE_CHPID, fieldIndex(IETABLE_CHPID, "Description"),
                                          TYPE_HCHPID,   hostValue<tagHCHPID, &tagHCHPID::szLocation>,
                                          tableAndKey,   never};
constexpr Comparison kDirDescription = {IETABLE_SWITCH, fieldIndex(IETABLE_SWITCH, "Description"),
                                        TYPE_HSWITCH,   hostValue<tagHSWITCH, &tagHSWITCH::ulSwitchLocation>,
                                        tableAndKey,    never};
constexpr Comparison kCuDescription = {IETABLE_CU,  fieldIndex(IETABLE_CU, "Description"),
                                       TYPE_HCU,    hostValue<tagHCU, &tagHCU::szLocation>,
                                       tableAndKey, never};
constexpr Comparison kDeviceDescription = {IETABLE_DEVICE, fieldIndex(IETABLE_DEVICE, "Description"),
                                           TYPE_HDEV,      hostValue<tagHDEV, &tagHDEV::szLocation>,
                                           tableAndKey,    never};
constexpr Comparison kDeviceVOLSER = {IETABLE_DEVICE, fieldIndex(IETABLE_DEVICE, "VOLSER"),
                                      TYPE_HDEV,      hostValue<tagHDEV, &tagHDEV::szVOLSER>,
                                      deviceColumns,  lowerCase};
constexpr Comparison kPortName = {IETABLE_PORT, fieldIndex(IETABLE_PORT, "Name"),
                                  TYPE_HPORT,   hostValue<tagHPORT, &tagHPORT::szName>,
                                  keyOnly,      portNotInstalled};

template <const Comparison& C> bool fieldGiven(const ieTableRecord* record)
{
    return traccess_given(record, C.field) != 0;
}

template <const Comparison& C> void makeRow(DiscrepancyList* list, const ieTableRecord* record, void* object)
{
    RECORD_CHECK(object, C.type);
    LPCSTR imported = traccess_text(record, C.field);
    LPCSTR host = C.host(object);
    if (std::string_view(imported) == host || C.skip(imported, object))
        return;
    import_addRow(list, object, C.objectText(record, object).c_str(), imported, host);
}

template <const Comparison& C> void scan(DiscrepancyList* list)
{
    import_scanForDiscrepancies(list, C.table, fieldGiven<C>, makeRow<C>);
}

// A control unit of the import whose controller has another serial.
void addCandidateRow(DiscrepancyList* list, tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    const tagCTRLUNIT* unit = hcu->lpCtrlunit;
    RECORD_CHECK(unit, TYPE_CTRLUNIT);
    const tagSEGMENT* segment = unit->lpCtrlunitSegment;
    RECORD_CHECK(segment, TYPE_SEGMENT);
    const tagCONTROLLER* controller = segment->lpController;
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    if (std::string_view(controller->szSerial) == hcu->szCuSerial)
        return;
    import_addRow(list, hcu, formatString("CU %04.4lX", static_cast<unsigned long>(hcu->ulCuNumber)).c_str(),
                  controller->szSerial, hcu->szCuSerial);
}

int32_t records(int32_t tableId)
{
    return tmgr_recordCount(tableId);
}

} // namespace
} // namespace importh

using namespace importh;

std::string import_deviceRowText(LPCSTR device, const tagHDEV* hdev)
{
    std::string text = formatString("%s", device) + formatString("\t%s", hdev->szDevUnit);
    if (hdev->szDevModel[0] != '\0')
        text += formatString("-%s", hdev->szDevModel);
    return text + formatString("\t%s", hdev->szSerial);
}

void import_addRow(DiscrepancyList* list, void* object, LPCSTR objectText, LPCSTR imported, LPCSTR host)
{
    const int32_t row = list->addObject(object);
    list->setObjectText(row, objectText);
    list->setColumnText(row, 0, imported);
    list->setColumnText(row, 1, host);
}

void import_scanForDiscrepancies(DiscrepancyList* list, int32_t tableId, ImportFieldTest test, ImportRowMaker maker)
{
    ieUpdated_reset();
    const int32_t count = tmgr_recordCount(tableId);
    for (int32_t i = 0; i < count; ++i) {
        ieProgress_step();
        const ieTableRecord* record = tmgr_getRecord(tableId, i);
        void* object = nullptr;
        if (ieHash_findObject(tableId, record->keyText, &object) != 1 || ieUpdated_contains(object))
            continue;
        if (test(record))
            maker(list, record, object);
        ieUpdated_mark(object, record->fileIndex, record->lineNumber);
    }
}

DiscrepancyList* import_newSerialDiscLst()
{
    OclTemplate<tagHCU> candidates(16);
    import_getSerialCandidates(candidates.getOclRef());
    ieProgress_start("Searching for serial numbers which may change", records(IETABLE_PROCESSOR) +
                                                                          records(IETABLE_SWITCH) + candidates.size() +
                                                                          records(IETABLE_DEVICE));
    auto* list = new SerialNumberDiscrepancyList;
    scan<kProcSerial>(list);
    scan<kDirSerial>(list);
    for (int32_t i = 0; i < candidates.size(); ++i) {
        ieProgress_step();
        addCandidateRow(list, candidates.at(i));
    }
    scan<kDeviceSerial>(list);
    ieProgress_end();
    return list;
}

DiscrepancyList* import_newDescriptionDiscLst()
{
    ieProgress_start("Searching for description fields which may change",
                     records(IETABLE_PROCESSOR) + records(IETABLE_PARTITION) + records(IETABLE_CHPID) +
                         records(IETABLE_SWITCH) + records(IETABLE_CU) + records(IETABLE_DEVICE));
    auto* list = new DescriptionDiscrepancyList;
    scan<kProcDescription>(list);
    scan<kPartDescription>(list);
    scan<kChpidDescription>(list);
    scan<kDirDescription>(list);
    scan<kCuDescription>(list);
    scan<kDeviceDescription>(list);
    ieProgress_end();
    return list;
}

DiscrepancyList* import_newHDevVOLSERDiscLst()
{
    // Without VOLSER support on a connected host the caller copies the
    // VOLSERs into the physical devices instead.
    LOCALASSERT(getRunningStandalone() || hiHostEnhancedForVOLSERs());
    ieProgress_start("Searching for VOLSERs which may change", records(IETABLE_DEVICE));
    auto* list = new VOLSERDiscrepancyList;
    scan<kDeviceVOLSER>(list);
    ieProgress_end();
    return list;
}

DiscrepancyList* import_newHPortLabelDiscLst()
{
    ieProgress_start("Searching for port labels which may change", records(IETABLE_PORT));
    auto* list = new HPortLabelDiscrepancyList;
    scan<kPortName>(list);
    ieProgress_end();
    return list;
}

DiscrepancyList* import_newHPortLinkDiscLst()
{
    OclTemplate<tagHPORT> candidates(16);
    import_getPortLinkCandidates(candidates.getOclRef());
    ieProgress_start("Searching for port links which may change", candidates.size());
    ocl_sort(candidates.getOcl(), [](intptr_t a, intptr_t b) {
        return import_comparePorts(reinterpret_cast<const tagHPORT*>(a), reinterpret_cast<const tagHPORT*>(b));
    });
    auto* list = new HPortLinkDiscrepancyList;
    for (int32_t i = 0; i < candidates.size(); ++i) {
        ieProgress_step();
        tagHPORT* hport = candidates.at(i);
        RECORD_CHECK(hport, TYPE_HPORT);
        if (hport->eInstalled != 'Y')
            continue;
        RelTemp current;
        RelTemp desired;
        HPort_getCurrentHObjs(hport, current.handle());
        HPort_getDesiredHObjs(hport, desired.handle());
        const std::string currentText = HPortLnk_getHObjSetText(current.get());
        const std::string desiredText = HPortLnk_getHObjSetText(desired.get());
        if (currentText != desiredText)
            import_addRow(list, hport, iegen_getObjectKey(IETABLE_PORT, hport), desiredText.c_str(),
                          currentText.c_str());
    }
    ieProgress_end();
    return list;
}

void import_offerDiscrepancies(const std::function<void(ImportDiscrepancies, DiscrepancyList*)>& offer,
                               const std::function<void()>& copyVOLSERs)
{
    const auto each = [&offer](ImportDiscrepancies kind, DiscrepancyList* list) {
        if (disclst_countObjects(list) > 0)
            offer(kind, list);
        disclst_delete(list);
    };
    each(ImportDiscrepancies::Descriptions, import_newDescriptionDiscLst());
    each(ImportDiscrepancies::SerialNumbers, import_newSerialDiscLst());
    if (hiHostEnhancedForVOLSERs())
        each(ImportDiscrepancies::VOLSERs, import_newHDevVOLSERDiscLst());
    else
        copyVOLSERs();
    each(ImportDiscrepancies::PortLabels, import_newHPortLabelDiscLst());
    each(ImportDiscrepancies::PortLinks, import_newHPortLinkDiscLst());
}

int32_t import_updatePhysicalVOLSERs()
{
    LOCALASSERT(!hiHostEnhancedForVOLSERs());
    constexpr int32_t field = fieldIndex(IETABLE_DEVICE, "VOLSER");
    ieUpdated_reset();
    const int32_t count = tmgr_recordCount(IETABLE_DEVICE);
    for (int32_t i = 0; i < count; ++i) {
        const ieTableRecord* record = tmgr_getRecord(IETABLE_DEVICE, i);
        void* object = nullptr;
        if (ieHash_findObject(IETABLE_DEVICE, record->keyText, &object) != 1 || ieUpdated_contains(object))
            continue;
        LPCSTR imported = traccess_given(record, field) != 0 ? traccess_text(record, field) : nullptr;
        if (imported != nullptr && !hasLowerCase(imported)) {
            auto* hdev = static_cast<tagHDEV*>(object);
            RECORD_CHECK(hdev, TYPE_HDEV);
            if (import_copyVOLSERToDevice(hdev, imported))
                savehdr_setVOLSERSafe(FALSE);
        }
        ieUpdated_mark(object, record->fileIndex, record->lineNumber);
    }
    return count;
}
