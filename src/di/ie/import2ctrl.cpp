// The CONTRLLR, CCI, CDI and CU appliers: controllers made in subsystems of
// the description their record names, grouped into the subsystem of
// another, their interfaces made at the position the key names, and host
// control units placed into a controller's segment.
#include "di/import2.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/ctrlchange.h"
#include "di/cuint.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/iegen.h"
#include "di/iehash.h"
#include "di/ieposition.h"
#include "di/iexlate.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "di/subsystem.h"
#include "di/subsystp.h"
#include "di/unbinders.h"
#include "hi/hsctc.h"
#include "import2rec.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

constexpr int32_t kCtrlInterfaceSerial = 2;
constexpr int32_t kCtrlClassDasd = 1;
constexpr int32_t kCtrlClassTape = 2;

struct Import2CtrlFields {
    int32_t serial = import2_field("CONTRLLR", "Serial number");
    int32_t deviceType = import2_field("CONTRLLR", "Device Type");
    int32_t displayClass = import2_field("CONTRLLR", "Display class");
    int32_t installed = import2_field("CONTRLLR", "Installed");
    int32_t integrated = import2_field("CONTRLLR", "Integrated");
    int32_t groupedWith = import2_field("CONTRLLR", "Grouped with");
    Import2PdfFields pdf{import2_field("CONTRLLR", "PDF Name"), import2_field("CONTRLLR", "PDF AbbrevId"),
                         import2_field("CONTRLLR", "UPKO control unit type")};
};
const Import2CtrlFields& import2CtrlFields()
{
    static const Import2CtrlFields fields;
    return fields;
}

tagCONTROLLER* import2Controller(void* object)
{
    RECORD_CHECK(static_cast<tagCONTROLLER*>(object), TYPE_CONTROLLER);
    return static_cast<tagCONTROLLER*>(object);
}

// The one controller the text names; null when none or several.
tagCONTROLLER* ctrlNamed(const std::string& label)
{
    void* found = nullptr;
    return ieHash_findObject(IETABLE_CONTROLLER, label, &found) == 1 ? import2Controller(found) : nullptr;
}

template <class T> T* ctrlAt(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

uint16_t ctrlFlag(uint16_t flags, uint16_t bit, bool on)
{
    return on ? static_cast<uint16_t>(flags | bit) : static_cast<uint16_t>(flags & ~bit);
}

// The display class without the marks the first host CU is to settle.
int32_t ctrlDisplayClass(const tagCONTROLLER* controller)
{
    return controller->wClass & ~(CONTROLLER_CLASS_PENDING | CONTROLLER_INTEGRATED_PENDING);
}

// The table and the side of a CCI or CDI record.
struct CtrlSide {
    const char* table;
    const char* kind; // "channel", "device"
    bool deviceSide;
};

const CtrlSide kCtrlChannelSide = {"CCI", "channel", false};
const CtrlSide kCtrlDeviceSide = {"CDI", "device", true};

// Whether the controller is switch-internal, which every CCI and CDI record
// asks of its controller. Its first connected interface decides, and
// finding that none is connected walks all of them, which made a
// controller's records quadratic in its interfaces. Within one table's pass
// nothing connects an interface, and the pass's one disconnection (a CCI's
// type change) forgets the answers: a controller is asked once a pass.
std::unordered_map<const tagCONTROLLER*, bool>& ctrlInternalAnswers()
{
    static uint32_t pass = 0;
    static std::unordered_map<const tagCONTROLLER*, bool> answers;
    if (pass != import_applyPass()) {
        answers.clear();
        pass = import_applyPass();
    }
    return answers;
}

bool ctrlIsInternal(const tagCONTROLLER* controller)
{
    auto [answer, asked] = ctrlInternalAnswers().try_emplace(controller, false);
    if (asked)
        answer->second = controller_isInternalDirectorCU(controller);
    return answer->second;
}

// The controller the key's first part names, or the record refused.
tagCONTROLLER* ctrlOfInterfaceRecord(const CtrlSide& side, const ieTableRecord* record)
{
    tagCONTROLLER* controller = ctrlNamed(ie_extractParentKey(record->keyText));
    if (controller == nullptr) {
        ieErrMgr_recordError(formatString("The controller for '%s' does not exist.", record->keyText).c_str(), record);
        return nullptr;
    }
    if (ctrlIsInternal(controller)) {
        ieErrMgr_recordError(
            formatString("%s's for switch-internal controllers may not be imported.", side.table).c_str(), record);
        return nullptr;
    }
    return controller;
}

// The new CU interfaces take the record's type, or keep theirs open for
// the first host CU or the end of the import.
void ctrlTypeNewCuInts(const std::vector<void*>& made, const ieTableRecord* record)
{
    static const int32_t interfaceType = import2_field("CCI", "Interface type");
    LPCSTR type = import2_givenText(record, interfaceType);
    for (void* object : made) {
        auto* cuInt = static_cast<tagCUINT*>(object);
        physrec_save(cuInt);
        if (type != nullptr)
            cmInt_setType(&cuInt->cm, xlateCciInterfaceType_toCode(type));
        else
            cuInt->cm.wCmIntFlags |= CUINT_TYPE_PENDING;
    }
}

void* ctrlCreateInterface(const CtrlSide& side, const ieTableRecord* record)
{
    tagCONTROLLER* controller = ctrlOfInterfaceRecord(side, record);
    if (controller == nullptr)
        return nullptr;
    const CtrlPosition at = ctrl_keyPosition(controller, side.deviceSide, record->keyText);
    if (at.segment < 0) {
        ieErrMgr_recordError(formatString("The PDF associated with controller '%s' does not permit a %s interface "
                                          "name of '%s'.",
                                          fieldText(controller->szName).c_str(), side.kind, record->keyText)
                                 .c_str(),
                             record);
        return nullptr;
    }
    const bool channelSide = !side.deviceSide;
    std::vector<void*> made;
    void* interface = ctrl_growToPosition(controller, side.deviceSide, at, made);
    if (channelSide)
        ctrlTypeNewCuInts(made, record);
    if (made.empty()) {
        const IeKey existing = channelSide ? iegen_cciKey(interface) : iegen_cdiKey(interface);
        ieErrMgr_recordError(formatString("%s interface '%s' could not be created because '%s' already occupies "
                                          "this position.",
                                          channelSide ? "Channel" : "Device", record->keyText,
                                          existing.value_or("").c_str())
                                 .c_str(),
                             record);
        return nullptr;
    }
    return interface;
}

} // namespace

void import_groupController(tagCONTROLLER* controller, tagCONTROLLER* groupedWith, const ieTableRecord* record)
{
    tagSUBSYSTEM* target = groupedWith->lpSubsystem;
    RECORD_CHECK(target, TYPE_SUBSYSTEM);
    RECORD_CHECK(controller->lpSubsystem, TYPE_SUBSYSTEM);
    const tagSUBSYSTYPE* type = target->lpSubsysType;
    RECORD_CHECK(type, TYPE_SUBSYSTYPE);
    const std::string label = fieldText(groupedWith->szName);
    std::string refusal;
    if (ctrlAt<tagCONTROLLER>(target->vlaControllers, 0) != groupedWith)
        refusal = formatString("Controller '%s' is not the leftmost controller in its subsystem.", label.c_str());
    else if (controller->lpSubsystem->lpSubsysType != type)
        refusal = formatString("This controller does not have the same physical description as controller '%s'.",
                               label.c_str());
    else if (physrec_count(target->vlaControllers) >= type->lCtrlCount)
        refusal = formatString("The physical description of controller '%s' limits its subsystem to %d controllers at "
                               "most.",
                               label.c_str(), type->lCtrlCount);
    if (!refusal.empty()) {
        ieErrMgr_fieldWarning("Grouped with", refusal.c_str(), record);
        return;
    }
    controller_moveToSubsystem(controller, target);
    // Communicator-grouped types keep their controllers in device order.
    if (type->lComGroup != 0)
        subsystem_sortControllers(target);
    pcu_subsystemRelabel(target, type);
    ieHash_forgetChildKeys();
}

void* import_createController(const ieTableRecord* record)
{
    const Import2CtrlFields& f = import2CtrlFields();
    tagSUBSYSTYPE* named = nullptr;
    std::vector<tagSUBSYSTYPE*> candidates = import2_pdfCandidates(kImport2SubsysTypes, f.pdf, record, true, &named);
    // A type that describes no segments or adapters (a damaged file's, or
    // one kept only by name) can make no controller: passed over, and said
    // so when the record named it; the unit type's descriptions come next.
    if (named != nullptr && !subsystem_typeMakesController(named, true))
        ieErrMgr_fieldWarning(import2_filledText(record, f.pdf.name) ? "PDF Name" : "PDF AbbrevId",
                              formatString("The PDF '%s' describes no controller. The physical description of its "
                                           "unit type or the default one was used instead.",
                                           fieldText(named->szName).c_str())
                                  .c_str(),
                              record);
    std::erase_if(candidates, [](const tagSUBSYSTYPE* t) { return !subsystem_typeMakesController(t, true); });
    if (candidates.empty()) {
        ieErrMgr_recordError(
            formatString("No physical description is available for controller '%s'.", record->keyText).c_str(), record);
        return nullptr;
    }
    const bool defaulted = candidates.size() == 1;
    tagSUBSYSTEM* subsystem = subsystem_createMinimum(candidates.front(), record->keyText, "", kCtrlInterfaceSerial);
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    LOCALASSERT(physrec_count(subsystem->vlaControllers) > 0);
    tagCONTROLLER* controller = import2Controller(ctrlAt<tagCONTROLLER>(subsystem->vlaControllers, 0));
    const bool classGiven = import2_given(record, f.displayClass);
    if (classGiven)
        controller->wClass =
            static_cast<uint16_t>(xlateControllerDisplayClass_toCode(traccess_text(record, f.displayClass)));
    else if (defaulted)
        controller->wClass |= CONTROLLER_CLASS_PENDING;
    if (import2_given(record, f.integrated)) {
        controller->wFlags =
            ctrlFlag(controller->wFlags, CONTROLLER_INTEGRATED, traccess_int(record, f.integrated) != 0);
    } else {
        const int32_t displayClass = ctrlDisplayClass(controller);
        if (displayClass != kCtrlClassDasd && displayClass != kCtrlClassTape)
            controller->wFlags |= CONTROLLER_INTEGRATED;
        if (defaulted && !classGiven)
            controller->wClass |= CONTROLLER_INTEGRATED_PENDING;
    }
    OclTemplate<tagCUINT> cuInts(16);
    controller_cuIntSet(controller, cuInts.getOclRef());
    for (int32_t i = 0; i < cuInts.size(); ++i) {
        physrec_save(cuInts.at(i));
        cuInts.at(i)->cm.wCmIntFlags |= CUINT_TYPE_PENDING;
    }
    LPCSTR groupedWith = import2_givenText(record, f.groupedWith);
    if (groupedWith != nullptr && groupedWith[0] != '\0' && std::strcmp(groupedWith, record->keyText) != 0) {
        if (tagCONTROLLER* other = ctrlNamed(groupedWith))
            import_groupController(controller, other, record);
        else
            ieErrMgr_fieldWarning("Grouped with", formatString("Controller '%s' does not exist.", groupedWith).c_str(),
                                  record);
    }
    ieHashTbl_addEntry(IETABLE_CONTROLLER, record->keyText, controller);
    return controller;
}

void import_updateController(void* object, const ieTableRecord* record)
{
    tagCONTROLLER* controller = import2Controller(object);
    const Import2CtrlFields& f = import2CtrlFields();
    physrec_save(controller);
    if (LPCSTR serial = import2_givenText(record, f.serial)) {
        physrec_copyName(controller->szSerial, serial);
        OclTemplate<tagHCU> hcus(8);
        controller_HCuSet(controller, hcus.getOclRef());
        for (int32_t i = 0; i < hcus.size(); ++i)
            if (std::strcmp(hcus.at(i)->szCuSerial, controller->szSerial) != 0)
                import_addSerialCandidate(hcus.at(i));
    }
    if (LPCSTR deviceType = import2_givenText(record, f.deviceType))
        physrec_copyName(controller->szDevType, deviceType);
    if (!controller_isInternalDirectorCU(controller)) {
        if (import2_given(record, f.installed))
            controller->wFlags =
                ctrlFlag(controller->wFlags, IMPORT2_NOT_INSTALLED, traccess_int(record, f.installed) == 0);
        if (LPCSTR displayClass = import2_givenText(record, f.displayClass))
            controller->wClass = static_cast<uint16_t>(xlateControllerDisplayClass_toCode(displayClass));
        if (import2_given(record, f.integrated))
            controller->wFlags =
                ctrlFlag(controller->wFlags, CONTROLLER_INTEGRATED, traccess_int(record, f.integrated) != 0);
    }
    import_applyUserFields(controller, controller->lpUserFields, record);
}

void* import_createCci(const ieTableRecord* record)
{
    return ctrlCreateInterface(kCtrlChannelSide, record);
}

void import_updateCci(void* object, const ieTableRecord* record)
{
    auto* cuInt = static_cast<tagCUINT*>(object);
    RECORD_CHECK(cuInt, TYPE_CUINT);
    const tagCONTROLLER* controller = cuInt_getController(cuInt);
    if (controller != nullptr && ctrlIsInternal(controller)) {
        ieErrMgr_recordError("CCI's for switch-internal controllers may not be imported.", record);
        return;
    }
    static const int32_t interfaceType = import2_field("CCI", "Interface type");
    LPCSTR type = import2_givenText(record, interfaceType);
    if (type == nullptr)
        return;
    const int32_t code = xlateCciInterfaceType_toCode(type);
    if (code != cuInt->cm.lInterfaceType) {
        impconn_disconnectObject(reinterpret_cast<tagPHYSOBJ*>(cuInt), record->fileIndex, record->lineNumber,
                                 formatString("to accommodate change in '%s'", "Interface type").c_str());
        ctrlInternalAnswers().clear();
        cmInt_setType(&cuInt->cm, code);
    }
    if ((cuInt->cm.wCmIntFlags & CUINT_TYPE_PENDING) != 0) {
        physrec_save(cuInt);
        cuInt->cm.wCmIntFlags &= static_cast<uint16_t>(~CUINT_TYPE_PENDING);
    }
}

void* import_createCdi(const ieTableRecord* record)
{
    return ctrlCreateInterface(kCtrlDeviceSide, record);
}

void import_updateCdi(void* object, const ieTableRecord* record)
{
    auto* devInt = static_cast<tagDEVINT*>(object);
    RECORD_CHECK(devInt, TYPE_DEVINT);
    // Found or made below its controller, the interface sits in one of its adapters.
    const tagCONTROLLER* controller = devInt_getController(devInt);
    if (controller != nullptr && ctrlIsInternal(controller))
        ieErrMgr_recordError("CDI's for switch-internal controllers may not be imported.", record);
}

void* import_createCu(const ieTableRecord* record)
{
    return import2_refuseMissing("Control unit '%s' does not exist in the UPKO.", record);
}

void import_cuPlace(tagHCU* hcu, const ieTableRecord* record)
{
    static const int32_t containerField = import2_field("CU", "Container");
    const std::string container = traccess_text(record, containerField);
    const std::string parent = ie_extractParentKey(container);
    tagCONTROLLER* controller = ctrlNamed(parent);
    if (controller == nullptr) {
        ieErrMgr_fieldWarning("Container",
                              formatString("The controller or segment '%s' does not exist.", container.c_str()).c_str(),
                              record);
        return;
    }
    const int32_t segments = physrec_count(controller->vlaSegments);
    tagSEGMENT* segment = nullptr;
    if (segments == 1) {
        if (container == parent)
            segment = ctrlAt<tagSEGMENT>(controller->vlaSegments, 0);
    } else {
        for (int32_t i = 0; i < segments && segment == nullptr; ++i) {
            auto* candidate = ctrlAt<tagSEGMENT>(controller->vlaSegments, i);
            if (parent + ieGetConcatenator() + fieldText(candidate->szName) == container)
                segment = candidate;
        }
    }
    if (segment == nullptr) {
        ieErrMgr_fieldWarning(
            "Container", formatString("Controller segment '%s' does not exist.", container.c_str()).c_str(), record);
        return;
    }
    HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(segment));
    if (std::strcmp(hcu->szCuSerial, controller->szSerial) != 0)
        import_addSerialCandidate(hcu);
}

void import_updateCu(void* object, const ieTableRecord* record)
{
    auto* hcu = static_cast<tagHCU*>(object);
    RECORD_CHECK(hcu, TYPE_HCU);
    static const int32_t containerField = import2_field("CU", "Container");
    static const int32_t ssidField = import2_field("CU", "SSID");
    // A refused SSID refuses the whole record, so it is decided before the
    // container changes anything.
    LPCSTR ssid = import2_givenText(record, ssidField);
    int32_t ssidValue = -1;
    if (ssid != nullptr && ssid[0] != '\0') {
        const size_t length = std::strlen(ssid);
        if (length > 4 || std::strspn(ssid, "0123456789abcdefABCDEF") != length) {
            ieErrMgr_recordError("SSID must be at most 4 hex digits, range 0000...FFFF", record);
            return;
        }
        ssidValue = static_cast<int32_t>(std::strtol(ssid, nullptr, 16));
    }
    LPCSTR container = import2_givenText(record, containerField);
    if (hcu->lpCtrlunit == nullptr && hcu->eCFFlag != 'Y' && !HCu_isCTC(hcu) && container != nullptr &&
        container[0] != '\0')
        import_cuPlace(hcu, record);
    if (ssidValue >= 0 && ssidValue != hcu->lSSID) {
        undo_save(&hcu->hdr);
        hcu->lSSID = ssidValue;
    }
}
