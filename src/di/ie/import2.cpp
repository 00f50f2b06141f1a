#include "di/import2.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/hprocupd.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/ieprogress.h"
#include "di/iexlate.h"
#include "di/impconn.h"
#include "di/import.h"
#include "di/join2.h"
#include "di/machine.h"
#include "di/path.h"
#include "di/view.h"
#include "hi/hobj.h"
#include "hi/hpart.h"
#include "hi/hproc.h"
#include "import2rec.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "objs/undo.h"
#include "objs/util.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

constexpr int32_t kStyleOppp = 0;
constexpr int32_t kStatusPrimary = 1;
constexpr int32_t kPhysicalChannels = 512;
constexpr int32_t kChpidNumbers = 256;

struct Import2ProcFields {
    int32_t groupedWith = import2_field("PROC", "Grouped with");
    int32_t style = import2_field("PROC", "Style");
    int32_t status = import2_field("PROC", "Status");
    int32_t shortName = import2_field("PROC", "Short name");
    int32_t serial = import2_field("PROC", "Serial number");
};
const Import2ProcFields& import2ProcFields()
{
    static const Import2ProcFields fields;
    return fields;
}

struct Import2ChpidFields {
    int32_t interfaceType = import2_field("CHPID", "Interface type");
    int32_t physicalNumber = import2_field("CHPID", "Physical number");
};
const Import2ChpidFields& import2ChpidFields()
{
    static const Import2ChpidFields fields;
    return fields;
}

tagHPROC* import2Proc(void* object)
{
    RECORD_CHECK(static_cast<tagHPROC*>(object), TYPE_HPROC);
    return static_cast<tagHPROC*>(object);
}

bool procHasPartitions(tagHPROC* proc)
{
    OclTemplate<tagHPART> parts(4);
    return HProc_HPartSet(proc, parts.getOclRef()) > 0;
}

const char* machineStyleText(const tagMACHINE* machine)
{
    return machine_CorvellActive(machine) ? "Corvell" : "OPPP";
}

// A record naming another processor to share its machine with.
bool isGroupedProcRecord(const tagHPROC* proc, LPCSTR groupedWith)
{
    return groupedWith != nullptr && groupedWith[0] != '\0' && !ie_sameText(groupedWith, proc->szProcId);
}

bool procApplyGroupedWith(tagHPROC* proc, const ieTableRecord* record, int32_t* unplaced)
{
    const Import2ProcFields& f = import2ProcFields();
    LPCSTR other = traccess_text(record, f.groupedWith);
    void* found = nullptr;
    if (ieHash_findObject(IETABLE_PROCESSOR, other, &found) != 1) {
        ieErrMgr_fieldWarning("Grouped with", formatString("Processor '%s' does not exist.", other).c_str(), record);
        return false;
    }
    tagMACHINE* machine = HProc_machine(import2Proc(found));
    if (machine == nullptr) {
        ieErrMgr_fieldWarning("Grouped with", formatString("Processor '%s' does not exist.", other).c_str(), record);
        return false;
    }
    // Decided before the processor leaves its own machine.
    if (machine_MDFActive(machine) && procHasPartitions(proc)) {
        ieErrMgr_fieldWarning("Grouped with",
                              formatString("Processor '%s' has partitions, so it may not be grouped with '%s', "
                                           "which uses the '%s' style.",
                                           proc->szProcId, other, "OPPP")
                                  .c_str(),
                              record);
        return false;
    }
    HProc_unbindFromView(nullptr, proc);
    HProc_bindToMachine(proc, machine);
    if (machine_MDFActive(machine))
        setCurrentView(proc);
    if (unplaced != nullptr)
        --*unplaced;
    return true;
}

void procApplyStyle(tagHPROC* proc, const ieTableRecord* record, bool grouped)
{
    LPCSTR style = import2_givenText(record, import2ProcFields().style);
    tagMACHINE* machine = HProc_machine(proc);
    if (style == nullptr || machine == nullptr)
        return;
    const bool wantsOppp = xlateProcStyle_toCode(style) == kStyleOppp;
    const bool needed = wantsOppp ? machine_CorvellActive(machine) : machine_MDFActive(machine);
    if (!needed)
        return;
    if (grouped) {
        ieErrMgr_fieldWarning(
            "Style",
            formatString("Processor '%s' is grouped with an '%s' style processor so it may not be changed to '%s'.",
                         proc->szProcId, machineStyleText(machine), style)
                .c_str(),
            record);
    } else if (procHasPartitions(proc)) {
        ieErrMgr_fieldWarning(
            "Style",
            formatString("Processor '%s' has partitions, so it may not be changed to the 'one processor per "
                         "partition' style.",
                         proc->szProcId)
                .c_str(),
            record);
    } else {
        machine_changeStyle(machine);
    }
}

void procApplyStatus(tagHPROC* proc, const ieTableRecord* record, bool grouped)
{
    LPCSTR status = import2_givenText(record, import2ProcFields().status);
    tagMACHINE* machine = HProc_machine(proc);
    if (status == nullptr || machine == nullptr)
        return;
    const bool wantsPrimary = xlateProcStatus_toCode(status) == kStatusPrimary;
    if (wantsPrimary == HProc_inCurrentView(proc))
        return;
    if (!grouped) {
        ieErrMgr_fieldWarning("Status",
                              formatString("This processor must be defined as '%s' because its %s attribute does "
                                           "not specify another processor.",
                                           "Primary", "Grouped with")
                                  .c_str(),
                              record);
    } else if (!machine_CorvellActive(machine)) {
        setCurrentView(proc);
    } else {
        ieErrMgr_fieldWarning("Status",
                              formatString("This processor is grouped with another Corvell style processor, so it "
                                           "may not be defined as '%s'.",
                                           "Primary")
                                  .c_str(),
                              record);
    }
}

void procApplyShortName(tagHPROC* proc, const ieTableRecord* record)
{
    LPCSTR name = import2_givenText(record, import2ProcFields().shortName);
    tagMACHINE* machine = HProc_machine(proc);
    if (name == nullptr || machine == nullptr)
        return;
    if (name[0] == '\0') {
        ieErrMgr_fieldWarning("Short name", formatString("%s may not be blank.", "Short name").c_str(), record);
    } else if (util_hasLowerCase(name)) {
        ieErrMgr_fieldWarning("Short name", "This value must be in uppercase.", record);
    } else if (std::strcmp(machine->szAbbrev, name) != 0) {
        undo_save(&machine->hdr);
        physrec_copyName(machine->szAbbrev, name);
    }
}

// The records of a table, by index, for a pass that needs their objects.
template <class Visit> void import2ForEachRecord(int32_t tableId, Visit visit)
{
    const int32_t count = tmgr_recordCount(tableId);
    for (int32_t i = 0; i < count; ++i)
        visit(tmgr_getRecord(tableId, i));
}

// One CHPID of the physical channel pass and the record that asks.
struct Import2ChannelRemap {
    tagHCHPID* chpid;
    int32_t recordIndex;
};

// The two maps of one processor while its channels are handed out.
class Import2ChannelMaps {
public:
    explicit Import2ChannelMaps(const tagVIEW* view) : view_(view)
    {
        toPhysical_.fill(-1);
        toChpid_.fill(-1);
    }
    bool isFree(int32_t channel) const
    {
        return channel >= 0 && channel < kPhysicalChannels && toChpid_[static_cast<size_t>(channel)] == -1;
    }
    int32_t owner(int32_t channel) const { return toChpid_[static_cast<size_t>(channel)]; }
    int32_t channelOf(int32_t chpid) const { return toPhysical_[static_cast<size_t>(chpid)]; }
    void assign(int32_t chpid, int32_t channel)
    {
        toPhysical_[static_cast<size_t>(chpid)] = channel;
        toChpid_[static_cast<size_t>(channel)] = chpid;
    }
    // The view's channel for the CHPID when free, else the lowest free one.
    int32_t nextFree(int32_t chpid) const
    {
        const int32_t current = view_->alChpidMap[chpid];
        if (isFree(current))
            return current;
        for (int32_t channel = 0; channel < kPhysicalChannels; ++channel)
            if (isFree(channel))
                return channel;
        LocalAssertFail(__FILE_NAME__, __LINE__);
        return -1;
    }
    const std::array<int32_t, kChpidNumbers>& toPhysical() const { return toPhysical_; }

private:
    const tagVIEW* view_;
    std::array<int32_t, kChpidNumbers> toPhysical_;
    std::array<int32_t, kPhysicalChannels> toChpid_;
};

void procRemapChannels(tagHPROC* proc, const std::vector<Import2ChannelRemap>& remaps)
{
    tagVIEW* view = HProc_view(proc);
    tagMACHINE* machine = view_machine(view);
    Import2ChannelMaps maps(view);
    std::vector<const Import2ChannelRemap*> own;
    for (const Import2ChannelRemap& r : remaps)
        if (r.chpid->lpChpidProc == proc)
            own.push_back(&r);
    OclTemplate<tagHCHPID> chpids(64);
    HProc_HChpidSet(proc, chpids.getOclRef());
    for (tagHCHPID* chpid : chpids.toVector()) {
        const bool remapped =
            std::any_of(own.begin(), own.end(), [chpid](const Import2ChannelRemap* r) { return r->chpid == chpid; });
        const auto number = static_cast<int32_t>(chpid->ulChpid);
        if (!remapped && number < kChpidNumbers && maps.isFree(view->alChpidMap[number]))
            maps.assign(number, view->alChpidMap[number]);
    }
    const int32_t physical = import2ChpidFields().physicalNumber;
    auto requested = [physical](const Import2ChannelRemap* r) {
        return traccess_int(tmgr_getRecord(IETABLE_CHPID, r->recordIndex), physical);
    };
    for (const Import2ChannelRemap* r : own)
        if (maps.isFree(requested(r)))
            maps.assign(static_cast<int32_t>(r->chpid->ulChpid), requested(r));
    for (const Import2ChannelRemap* r : own) {
        const auto number = static_cast<int32_t>(r->chpid->ulChpid);
        const int32_t channel = requested(r);
        if (maps.owner(channel) == number)
            continue;
        const int32_t other = maps.owner(channel);
        const int32_t instead = maps.nextFree(number);
        maps.assign(number, instead);
        ieErrMgr_fieldWarning("Physical number",
                              formatString("Another CHPID (%2.2lX) is mapped to physical channel path %2.2lX.  This "
                                           "CHPID was mapped to physical channel path %2.2lX instead.",
                                           static_cast<long>(other), static_cast<long>(channel),
                                           static_cast<long>(instead))
                                  .c_str(),
                              tmgr_getRecord(IETABLE_CHPID, r->recordIndex));
    }
    for (int32_t number = 0; number < kChpidNumbers; ++number)
        if (maps.channelOf(number) == -1)
            maps.assign(number, maps.nextFree(number));
    undo_save(&view->hdr);
    std::copy(maps.toPhysical().begin(), maps.toPhysical().end(), view->alChpidMap);
    machine_rebindAllHChpids(machine);
}

// An unnumbered path's type 0 is none the model changes from, and a
// connection the disconnection could not free may forbid the change.
bool chpidPathTypeMayChange(const tagPATH* path, int32_t code)
{
    switch (path->lInterfaceType) {
    case INTTYPE_PARALLEL:
    case INTTYPE_SERIAL:
    case INTTYPE_IOC:
    case INTTYPE_INTERNAL:
        break;
    default:
        return false;
    }
    if (code == INTTYPE_SERIAL)
        return path_canChangeToSerial(path, nullptr);
    if (code == INTTYPE_PARALLEL)
        return path_canChangeToParallel(path, nullptr);
    return path_canChangeToOther(path, nullptr);
}

// The first sentence of the program's refusal of a type change.
std::string chpidPathTypeRefusal(const ieTableRecord* record)
{
    const std::string text = formatString(RingString(3365), record->keyText);
    return text.substr(0, text.find('\r'));
}

} // namespace

void* import_createProc(const ieTableRecord* record)
{
    return import2_refuseMissing("Processor '%s' does not exist in the UPKO.", record);
}

void import_updateProc(void* object, const ieTableRecord* record)
{
    import2Proc(object);
    LPCSTR serial = import2_givenText(record, import2ProcFields().serial);
    if (serial != nullptr && util_hasLowerCase(serial))
        ieErrMgr_fieldWarning("Serial number", "This value must be in uppercase.", record);
}

void* import_createPart(const ieTableRecord* record)
{
    return import2_refuseMissing("Partition '%s' does not exist in the UPKO.", record);
}

void import_updatePart(void* object, const ieTableRecord* record)
{
    auto* part = static_cast<tagHPART*>(object);
    RECORD_CHECK(part, TYPE_HPART);
    // A partition of a processor that has no view yet has nothing to take
    // the user fields.
    if (part->lpLpar != nullptr)
        import_applyUserFields(part->lpLpar, part->lpLpar->lpUserFields, record);
}

void* import_createChpid(const ieTableRecord* record)
{
    return import2_refuseMissing("CHPID '%s' does not exist in the UPKO.", record);
}

void import_updateChpid(void* object, const ieTableRecord* record)
{
    auto* chpid = static_cast<tagHCHPID*>(object);
    RECORD_CHECK(chpid, TYPE_HCHPID);
    tagPATH* path = chpid->lpPath;
    if (path == nullptr)
        return;
    RECORD_CHECK(path, TYPE_PATH);
    const Import2ChpidFields& f = import2ChpidFields();
    LPCSTR type = import2_givenText(record, f.interfaceType);
    if (type != nullptr) {
        const int32_t code = xlateChpidInterfaceType_toCode(type);
        if (code != path->lInterfaceType) {
            impconn_disconnectObject(reinterpret_cast<tagPHYSOBJ*>(path), record->fileIndex, record->lineNumber,
                                     formatString("to accommodate change in '%s'", "Interface type").c_str());
            if (!chpidPathTypeMayChange(path, code))
                ieErrMgr_fieldWarning("Interface type", chpidPathTypeRefusal(record).c_str(), record);
            else if (code == INTTYPE_SERIAL)
                path_changeTypeToSerial(path);
            else if (code == INTTYPE_PARALLEL)
                path_changeTypeToParallel(path);
            else
                path_changeTypeToOther(path, code);
        }
    }
    tagMACHINE* machine = path->lpMachine;
    if (import2_given(record, f.physicalNumber) && machine != nullptr && machine_CorvellActive(machine)) {
        const int32_t number = traccess_int(record, f.physicalNumber);
        if (number != static_cast<int32_t>(chpid->ulChpid))
            ieErrMgr_fieldWarning("Physical number",
                                  formatString("%s '%s' may not be mapped to physical channel number %2.2lX because "
                                               "the processor is not '%s' style.",
                                               "CHPID", record->keyText, static_cast<long>(number), "OPPP")
                                      .c_str(),
                                  record);
    }
}

void* import_recordUpdatedObject(int32_t tableId, const ieTableRecord* record)
{
    void* object = nullptr;
    if (ieHash_findObject(tableId, record->keyText, &object) != 1 || !ieUpdated_contains(object))
        return nullptr;
    if (ieUpdated_file(object) != record->fileIndex || ieUpdated_line(object) != record->lineNumber)
        return nullptr;
    return object;
}

void import_applyProcTable(int32_t* unplaced)
{
    import_applyTable(IETABLE_PROCESSOR);
    const Import2ProcFields& f = import2ProcFields();
    auto newProc = [](const ieTableRecord* record) -> tagHPROC* {
        void* object = import_recordUpdatedObject(IETABLE_PROCESSOR, record);
        return object != nullptr && HObj_isNew(object) ? import2Proc(object) : nullptr;
    };
    import2ForEachRecord(IETABLE_PROCESSOR, [&](const ieTableRecord* record) {
        tagHPROC* proc = newProc(record);
        if (proc != nullptr && !isGroupedProcRecord(proc, import2_givenText(record, f.groupedWith))) {
            procApplyStyle(proc, record, false);
            procApplyStatus(proc, record, false);
        }
    });
    import2ForEachRecord(IETABLE_PROCESSOR, [&](const ieTableRecord* record) {
        tagHPROC* proc = newProc(record);
        if (proc != nullptr && isGroupedProcRecord(proc, import2_givenText(record, f.groupedWith))) {
            const bool grouped = procApplyGroupedWith(proc, record, unplaced);
            procApplyStyle(proc, record, grouped);
            procApplyStatus(proc, record, grouped);
        }
    });
    import2ForEachRecord(IETABLE_PROCESSOR, [&](const ieTableRecord* record) {
        void* object = import_recordUpdatedObject(IETABLE_PROCESSOR, record);
        if (object == nullptr)
            return;
        tagHPROC* proc = import2Proc(object);
        procApplyShortName(proc, record);
        if (proc->lpView != nullptr)
            import_applyUserFields(proc->lpView, proc->lpView->lpUserFields, record);
    });
}

void import_remapPhysicalChannels()
{
    ieHashTbl_populate(IETABLE_CHPID);
    ieUpdated_reset();
    const int32_t physical = import2ChpidFields().physicalNumber;
    std::vector<Import2ChannelRemap> remaps;
    std::vector<tagHPROC*> procs;
    const int32_t count = tmgr_recordCount(IETABLE_CHPID);
    for (int32_t i = 0; i < count; ++i) {
        const ieTableRecord* record = tmgr_getRecord(IETABLE_CHPID, i);
        void* object = nullptr;
        if (import2_given(record, physical) && ieHash_findObject(IETABLE_CHPID, record->keyText, &object) == 1 &&
            !ieUpdated_contains(object)) {
            auto* chpid = static_cast<tagHCHPID*>(object);
            RECORD_CHECK(chpid, TYPE_HCHPID);
            const tagVIEW* view = HProc_view(chpid->lpChpidProc);
            const tagMACHINE* machine = view != nullptr ? view_machine(view) : nullptr;
            const int32_t channel = traccess_int(record, physical);
            if (machine != nullptr && machine_MDFActive(machine) && chpid->ulChpid < kChpidNumbers && channel >= 0 &&
                channel < kPhysicalChannels && view->alChpidMap[chpid->ulChpid] != channel) {
                remaps.push_back({chpid, i});
                if (std::find(procs.begin(), procs.end(), chpid->lpChpidProc) == procs.end())
                    procs.push_back(chpid->lpChpidProc);
            }
            ieUpdated_mark(chpid, record->fileIndex, record->lineNumber);
        }
        ieProgress_step();
    }
    for (tagHPROC* proc : procs)
        procRemapChannels(proc, remaps);
}

void import_applyChpidTable()
{
    import_remapPhysicalChannels();
    import_applyTable(IETABLE_CHPID);
}
