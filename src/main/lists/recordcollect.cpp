// Collecting the objects a list of each kind shows.
#include "main/recordtype.h"

#include <cstring>

#include <plat/text.h>

#include "di/cable.h"
#include "di/cfconn.h"
#include "di/connector.h"
#include "di/hos.h"
#include "di/machine.h"
#include "di/osystem.h"
#include "di/pcu.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/sctctable.h"
#include "di/sort.h"
#include "di/twilconn.h"
#include "hi/cuqlist.h"
#include "hi/hpart.h"
#include "hi/hsctc.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"

namespace {

constexpr uint16_t kPatchportKind = 1;
constexpr uint16_t kSerialToParallel = 6537;
constexpr uint16_t kParallelToSerial = 6538;
// Defined and parallel cable ends, jumpers, trunks and the kept cables'
// group: what the cable list shows.
constexpr uint32_t kCableListSet = 241;

void add(OCL* collection, const void* object)
{
    *collection = ocl_add(*collection, reinterpret_cast<intptr_t>(object));
}

// Runs a set function into a list of its own and appends what it found.
template <class Fill> void appendSet(OCL* collection, Fill fill)
{
    OCL set = ocl_new(0);
    fill(&set);
    ocl_addOcl(collection, set);
    ocl_del(set);
}

bool isContainerString(const tagHOS* hos)
{
    return hos_isCFContainer(hos) || hos_isSCTCContainer(hos);
}

bool isGeneralBox(const tagCABINET* cabinet)
{
    return cabinet != nullptr && cabinet->lGeneralBox != 0;
}

const tagCABINET* cabinetOf(const tagCONNECTOR* connector)
{
    return connector->lpPanel != nullptr ? connector->lpPanel->lpCabinet : nullptr;
}

// A controller that stands for channel-to-channel hardware by its first
// host control unit.
bool isCTCController(const tagCONTROLLER* controller)
{
    const tagHCU* hcu = controller_firstHCu(controller);
    if (hcu == nullptr)
        return false;
    for (const char* prefix : {"FCTC", "SCTC", "BCTC"}) {
        if (std::strncmp(hcu->szCuUnit, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return HCu_isCTC(hcu);
}

bool is(const char* name, const char* other)
{
    return std::strcmp(name, other) == 0;
}

} // namespace

const RecordType* RecordType::find(const char* name)
{
    LOCALASSERT(name != nullptr);
    for (int32_t i = 0; i < getCount(); ++i) {
        if (lstrcmpi(at(i)->name, name) == 0)
            return at(i);
    }
    return nullptr;
}

const RecordField* RecordType::getField(int32_t index) const
{
    LOCALASSERT(index >= 0 && index < fieldCount);
    return &fields[index];
}

int32_t RecordType::indexOfField(const char* text) const
{
    LOCALASSERT(text != nullptr);
    for (int32_t i = 0; i < fieldCount; ++i) {
        if (lstrcmpi(fields[i].getName(), text) == 0)
            return i;
    }
    return -1;
}

int32_t RecordType::getDefaultColumnCount() const
{
    if (defaultColumns != 0)
        return defaultColumns;
    return fieldCount < 4 ? fieldCount : 4;
}

bool RecordType::isListable(const tagHEADER* record) const
{
    switch (record->type) {
    case TYPE_CONTROLLER: {
        const auto* controller = record_as<const tagCONTROLLER>(const_cast<tagHEADER*>(record));
        return !controller_isInternalDirectorCU(controller) && !controller_isLinkage(controller) &&
               !controller_isCFContainer(controller) && !controller_isSCTCContainer(controller);
    }
    case TYPE_HOS:
        return !isContainerString(record_as<const tagHOS>(const_cast<tagHEADER*>(record)));
    case TYPE_HPORT:
        return record_as<const tagHPORT>(const_cast<tagHEADER*>(record))->eInstalled == 'Y';
    case TYPE_CABINET:
        // One pool holds both kinds: the general-box flag says which list.
        return isGeneralBox(record_as<const tagCABINET>(const_cast<tagHEADER*>(record))) ==
               (lstrcmpi(name, "General Box") == 0);
    case TYPE_CABLE:
    case TYPE_HCU:
    case TYPE_HDEV:
    case TYPE_HSWITCH:
    case TYPE_SWITCH:
        return true;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

int32_t RecordType::collectObjects(OCL* collection) const
{
    LOCALASSERT(collection != nullptr && *collection != nullptr);
    if (poolType == TYPE_FREE)
        return collectByName(collection);
    for (tagHEADER* record : op_recordsOf(poolType)) {
        if (isListable(record))
            add(collection, record);
    }
    return ocl_size(*collection);
}

int32_t RecordType::collectByName(OCL* collection) const
{
    if (is(name, "System")) {
        for (const OSystem* image : OSystem::getAll())
            add(collection, image);
    } else if (is(name, "Processor")) {
        for (int32_t m = 0; m < getNMachines(); ++m) {
            if (tagHPROC* proc = machine_firstCurrentHProc(getLPMachine(m)))
                add(collection, proc);
        }
    } else if (is(name, "Partition")) {
        for (int32_t m = 0; m < getNMachines(); ++m) {
            tagHPROC* proc = machine_firstCurrentHProc(getLPMachine(m));
            if (proc == nullptr)
                continue;
            appendSet(collection, [proc](OCL* set) {
                HProc_HPartSet(proc, set);
                for (int32_t i = 0; i < ocl_size(*set); ++i)
                    LOCALASSERT(reinterpret_cast<const tagHEADER*>(ocl_at(*set, i))->type == TYPE_HPART);
            });
        }
    } else if (is(name, "CHPID")) {
        for (int32_t m = 0; m < getNMachines(); ++m) {
            const tagMACHINE* machine = getLPMachine(m);
            appendSet(collection, [machine](OCL* set) {
                machine_pathSet(machine, set);
                sort_pathSetByID(*set);
            });
        }
    } else if (is(name, "C2C Connection") || is(name, "I2I Connection")) {
        const SCTCList& list = SCTCList::instance();
        int32_t rows = is(name, "C2C Connection") ? list.getc2cCount() : list.geti2iCount();
        for (intptr_t row = 1; row <= rows; ++row)
            *collection = ocl_add(*collection, row);
    } else if (is(name, "Converter") || is(name, "Patchport") || is(name, "General Box Port")) {
        bool converters = is(name, "Converter");
        bool generalBoxes = is(name, "General Box Port");
        for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
            const auto* connector = record_as<const tagCONNECTOR>(record);
            bool keep = converters ? connector->wKind != kPatchportKind && ConnectorUsedIs(connector)
                                   : connector->wKind == kPatchportKind && cabinetOf(connector) != nullptr &&
                                         isGeneralBox(cabinetOf(connector)) == generalBoxes;
            if (keep)
                add(collection, record);
        }
    } else if (is(name, "User Field")) {
        collectUserFieldObjects(collection);
    } else if (is(name, "Cable")) {
        appendSet(collection, [](OCL* set) { cable_getFilteredSet(kCableListSet, set); });
    } else if (is(name, "Coupling Facility Connection")) {
        appendSet(collection, [](OCL* set) {
            CF_connectionHChpidSet(set);
            for (int32_t i = 0; i < ocl_size(*set); ++i)
                LOCALASSERT(reinterpret_cast<const tagHEADER*>(ocl_at(*set, i))->type == TYPE_HCHPID);
        });
        appendSet(collection, [](OCL* set) {
            CF_physOnlyPathSet(set);
            for (int32_t i = 0; i < ocl_size(*set); ++i)
                LOCALASSERT(reinterpret_cast<const tagHEADER*>(ocl_at(*set, i))->type == TYPE_PATH);
        });
    } else if (is(name, "Control Unit Type")) {
        const CUQList* types = CUQList::getInstance();
        for (int32_t i = 0; types != nullptr && i < types->getCUQCount(); ++i)
            add(collection, types->getCUQ(i));
    } else if (is(name, "TWIL Connection")) {
        const TWILConnectionList* list = TWILConnectionList::getInstance();
        for (int32_t i = 0; i < list->size(); ++i)
            add(collection, list->at(i));
    } else if (!is(name, "MCF") && !is(name, "Configuration Package")) {
        // The other kinds are listed by the dialogs that use them.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return ocl_size(*collection);
}

int32_t RecordType::collectUserFieldObjects(OCL* collection)
{
    for (tagHEADER* record : op_recordsOf(TYPE_MACHINE)) {
        add(collection, record);
        tagHPROC* proc = machine_firstCurrentHProc(record_as<tagMACHINE>(record));
        if (proc == nullptr)
            continue;
        OCL parts = ocl_new(0);
        HProc_HPartSet(proc, &parts);
        for (int32_t i = 0; i < ocl_size(parts); ++i) {
            const auto* part = reinterpret_cast<const tagHPART*>(ocl_at(parts, i));
            if (part->hdr.type == TYPE_HPART && part->lpLpar != nullptr)
                add(collection, part->lpLpar);
        }
        ocl_del(parts);
    }
    for (OBJTYPEID type : {TYPE_DIR, TYPE_SWITCH})
        for (tagHEADER* record : op_recordsOf(type))
            add(collection, record);
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        const auto* controller = record_as<const tagCONTROLLER>(record);
        if (!controller_isLinkage(controller) && !isCTCController(controller))
            add(collection, record);
    }
    for (tagHEADER* record : op_recordsOf(TYPE_HOS)) {
        if (!isContainerString(record_as<const tagHOS>(record)))
            add(collection, record);
    }
    for (OBJTYPEID type : {TYPE_UNIT, TYPE_CABINET})
        for (tagHEADER* record : op_recordsOf(type))
            add(collection, record);
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR)) {
        uint16_t kind = record_as<const tagCONNECTOR>(record)->wKind;
        if (kind == kSerialToParallel || kind == kParallelToSerial)
            add(collection, record);
    }
    return ocl_size(*collection);
}
