/*
 * Decides whether a device, or its definition in an OS configuration, passes a DeviceFilter. The
 * filter holds each text criterion beside its compiled pattern; devfltr_revalidate compiles the
 * patterns and finds the processor and partition again by name, so it has to run after the texts
 * or the configuration change and before the next match. The match functions demand that every
 * criterion set is met, while a filter not in use lets everything pass. devfltr_free releases the
 * patterns.
 */
#include "main/dev/devfltr.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/records_host.h"
#include "objs/vla.h"

#include "devtext.h"

namespace {

constexpr int32_t DEVFLTR_TRACE = 20000;

int32_t linkCount(const tagVLA* array)
{
    return array != nullptr ? vla_size(array) : 0;
}

void compileCriterion(const char* text, PATTERN* pattern)
{
    // The old pattern goes first, so repeated revalidation does not pile patterns up. An empty
    // text is left without a compiled one, which is why the matching code tests the text before it
    // uses the pattern.
    pattern_free(pattern);
    if (text[0] != '\0')
        pattern_initialize(text, 0, pattern);
}

// Every text of the record with its pattern.
template <typename Filter, typename Act> void forEachCriterion(Filter* filter, Act act)
{
    act(filter->typeText, &filter->typePattern);
    act(filter->serialText, &filter->serialPattern);
    act(filter->descriptionText, &filter->descriptionPattern);
    for (int i = 0; i < DEVFLTR_CU_TEXTS; ++i)
        act(filter->cuText[i], &filter->cuPattern[i]);
    for (int k = 0; k < DEVFLTR_KINDS; ++k)
        for (int c = 0; c < DEVFLTR_MAX_COLUMNS; ++c)
            act(filter->columnValueText[k][c], &filter->columnValuePattern[k][c]);
}

// An empty criterion passes every text, which is then not even read.
template <size_t N> bool textPasses(const char (&slot)[N], const char* criterion, const PATTERN* pattern)
{
    return criterion[0] == '\0' || pattern_matches(devtext_slot(slot).c_str(), pattern) != 0;
}

// The first processor in its machine's current view with exactly this id;
// one bound to no machine is in no view.
tagHPROC* currentProcessor(const char* id)
{
    OclTemplate<tagHPROC> all(64);
    HProc_allSet(all.getOclRef());
    for (tagHPROC* proc : all.toVector())
        if (proc->lpView != nullptr && HProc_inCurrentView(proc) && devtext_slot(proc->szProcId) == id)
            return proc;
    return nullptr;
}

tagHPART* partitionNamed(const tagHPROC* proc, const char* name)
{
    for (int32_t i = 0; i < linkCount(proc->vlaHParts); ++i) {
        auto* part = reinterpret_cast<tagHPART*>(vla_get(proc->vlaHParts, i));
        if (part != nullptr && devtext_slot(part->szName) == name)
            return part;
    }
    return nullptr;
}

// "type-model", or the type alone without a model, each cut to its slot:
// built in place, as it is asked of every device a list shows.
constexpr size_t TYPE_MODEL_SIZE = sizeof(tagHDEV::szDevUnit) + 1 + sizeof(tagHDEV::szDevModel) + 1;

void typeModelOf(const tagHDEV* device, char (&text)[TYPE_MODEL_SIZE])
{
    // A full slot may have no terminator, hence strnlen. "3390" with model "A" gives n = 4, the
    // dash at 4, the model at 5 and the terminator at 6; without a model the terminator is at 4.
    size_t n = strnlen(device->szDevUnit, sizeof device->szDevUnit);
    std::memcpy(text, device->szDevUnit, n);
    if (const size_t model = strnlen(device->szDevModel, sizeof device->szDevModel); model > 0) {
        text[n++] = '-';
        std::memcpy(text + n, device->szDevModel, model);
        n += model;
    }
    text[n] = '\0';
}

bool typePasses(const DeviceFilter* filter, const tagHDEV* device)
{
    if (filter->typeText[0] == '\0')
        return true;
    char text[TYPE_MODEL_SIZE];
    typeModelOf(device, text);
    return pattern_matches(text, &filter->typePattern) != 0;
}

// Three modes: without cuConnected only devices with no control unit pass; with it but without
// specificCus one link is enough; with both, one linked control unit has to match one of the
// texts.
bool controlUnitsPass(const DeviceFilter* filter, const tagHDEV* device)
{
    const int32_t count = linkCount(device->vlaHCus);
    if (!filter->cuConnected)
        return count == 0;
    if (!filter->specificCus)
        return count > 0;
    for (int32_t i = 0; i < count; ++i) {
        const auto* cu = reinterpret_cast<const tagHCU*>(vla_get(device->vlaHCus, i));
        if (cu == nullptr)
            continue;
        char number[16] = {};
        // The number is matched as four hexadecimal digits with leading zeros, so control unit
        // 0x1A is compared as "001A" and a text of "1A" alone has to allow for the zeros.
        std::snprintf(number, sizeof number, "%04X", cu->ulCuNumber);
        // The texts are alternatives.
        for (int t = 0; t < DEVFLTR_CU_TEXTS; ++t)
            if (filter->cuText[t][0] != '\0' && pattern_matches(number, &filter->cuPattern[t]))
                return true;
    }
    return false;
}

// The device is reached if the processor's HCP of index 0 is in the set collected for the device;
// a processor without that HCP reaches nothing.
bool processorReaches(tagHPROC* proc, const tagHDEV* device)
{
    tagHCP* css0 = HProc_getHCP(proc, 0);
    OclTemplate<tagHCP> reached(8);
    HDev_HCPSet(device, reached.getOclRef());
    return css0 != nullptr && ocl_getIndex(reached.getOcl(), reinterpret_cast<intptr_t>(css0)) >= 0;
}

const tagHDEVOSPARM* parameterNamed(const tagHDEVOS* definition, const char* name)
{
    const tagHDEVOSTEMP* temp = definition->lpHDevOSTemp;
    if (temp == nullptr)
        return nullptr;
    for (int32_t i = 0; i < linkCount(temp->vlaHDevOSParms); ++i) {
        const auto* parm = reinterpret_cast<const tagHDEVOSPARM*>(vla_get(temp->vlaHDevOSParms, i));
        // Column names compare with case.
        if (parm != nullptr && devtext_slot(parm->szParmName) == name)
            return parm;
    }
    return nullptr;
}

} // namespace

void devfltr_revalidate(DeviceFilter* filter)
{
    LOCALASSERT(filter != nullptr);
    if (!filter->inUse)
        return;
    forEachCriterion(filter, compileCriterion);
    // The old pointer is only tested for null and never followed, since its record may be gone by
    // now. The saved name finds the present record, and a name that is no longer found drops the
    // criterion.
    if (filter->processor != nullptr) {
        filter->processor = currentProcessor(filter->processorName);
        if (filter->processor == nullptr)
            filter->processorName[0] = '\0';
    }
    if (filter->partition != nullptr) {
        // A partition criterion keeps only its processor's name.
        const tagHPROC* proc = currentProcessor(filter->processorName);
        // Only one of the two pointers stays set: the partition's check covers its processor. If
        // either name is not found both names are cleared, so that no half criterion remains.
        filter->processor = nullptr;
        filter->partition = proc != nullptr ? partitionNamed(proc, filter->partitionName) : nullptr;
        if (filter->partition == nullptr) {
            filter->processorName[0] = '\0';
            filter->partitionName[0] = '\0';
        }
    }
}

void devfltr_free(DeviceFilter* filter)
{
    LOCALASSERT(filter != nullptr);
    forEachCriterion(filter, [](const char*, PATTERN* pattern) { pattern_free(pattern); });
}

bool devfltr_matchesDevice(const DeviceFilter* filter, const tagHDEV* device)
{
    LOCALASSERT(filter != nullptr);
    if (!filter->inUse)
        return true;
    RECORD_CHECK(device, TYPE_HDEV);
    if (!typePasses(filter, device))
        return false;
    if (filter->deviceClass != 0 && device->ulCategoryGroup != static_cast<uint32_t>(filter->deviceClass))
        return false;
    if (!textPasses(device->szLocation, filter->descriptionText, &filter->descriptionPattern) ||
        !textPasses(device->szSerial, filter->serialText, &filter->serialPattern))
        return false;
    if (filter->cuFilter && !controlUnitsPass(filter, device))
        return false;
    // Both sides are truth values: a device with 2 links passes when osDefined is set and fails
    // when it is 0, and a device with no links does the reverse.
    if (filter->osDefinitionMode && filter->osDefinitionFilter &&
        (linkCount(device->vlaDevOpsysLinks) > 0) != (filter->osDefined != 0))
        return false;
    if (filter->processor != nullptr && !processorReaches(filter->processor, device))
        return false;
    return filter->partition == nullptr || HPart_hasAccessToHDev(filter->partition, device);
}

bool devfltr_matchesDeviceOsConnection(const DeviceFilter* filter, const tagHDEVOS* definition)
{
    LOCALASSERT(filter != nullptr);
    if (!filter->inUse)
        return true;
    RECORD_CHECK(definition, TYPE_HDEVOS);
    if (!devfltr_matchesDevice(filter, definition->lpHDev))
        return false;
    if (!filter->parameterMode)
        return true;
    RECORD_CHECK(definition->lpHOpsys, TYPE_HOPSYS);
    const int k = devfltr_kindIndex(filter, static_cast<int32_t>(definition->lpHOpsys->ulType));
    for (int c = 0; c < filter->columnCount[k]; ++c) {
        // An empty column sets no condition. A filled one also fails a definition that has no
        // parameter of that name, and all filled columns have to match.
        if (filter->columnValueText[k][c][0] == '\0')
            continue;
        const tagHDEVOSPARM* parm = parameterNamed(definition, filter->columnName[k][c]);
        if (parm == nullptr ||
            !pattern_matches(devtext_slot(parm->szParmValue).c_str(), &filter->columnValuePattern[k][c]))
            return false;
    }
    return true;
}

// Switching on compiles nothing. devfltr_revalidate passes over a filter that is not in use, so it
// has to be called after the switch, not before it.
void devfltr_setValue(DeviceFilter* filter, int32_t inUse)
{
    LOCALASSERT(filter != nullptr);
    filter->inUse = inUse;
}

int32_t devfltr_getValue(const DeviceFilter* filter)
{
    LOCALASSERT(filter != nullptr);
    return filter->inUse;
}

// The result is always a valid index into the column arrays, even for an unknown kind, so callers
// need no check of their own.
int devfltr_kindIndex(const DeviceFilter* filter, int32_t kind)
{
    for (int k = 0; k < DEVFLTR_KINDS; ++k)
        if (filter->osKind[k] == kind)
            return k;
    // A kind the host or a file holds that has no columns of its own: the
    // first kind's columns, whose parameters such an OS shows blank.
    obuTrace(DEVFLTR_TRACE, __FILE__, __LINE__, "OS configuration kind %d has no parameter columns", kind);
    return 0;
}
