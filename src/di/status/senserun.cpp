/*
 * Collects host objects (processors, CHPIDs, switches, control units and devices) and asks for
 * their sensing data, for the whole configuration, the visible diagram or the current selection.
 * The whole configuration fills the lists straight from the object types, while the other two
 * scopes pass diagram objects through a collection that translates them into host objects. The
 * three scopes then share senseScope, which calls sense_objects and warns when the lists were
 * empty. sense_objects queries one kind after another inside statusQuery_run, so a failure ends
 * the run, and a finished run closes with a message.
 */
#include "di/sense.h"

#include <set>
#include <string>
#include <vector>

#include <plat/msgbox.h>

#include "di/connect.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/machine.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"
#include "relset.h"

#include "statusquery.h"

namespace {

constexpr int32_t CURSOR_WAIT = 32514;

// The diagram keeps the rectangle of a record it shows non-empty.
template <class Record> bool visible(const Record* record)
{
    return record->place.rc.right != 0;
}

// The casts are unchecked: Record has to be the structure that belongs to `type`, and it has to
// begin with its tagHEADER. A mismatched pair such as tagHCU with TYPE_HDEV would compile and
// misread memory.
template <class Record> std::vector<Record*> allOf(OBJTYPEID type)
{
    std::vector<tagHEADER*> objects;
    getAllObjectsOfType(type, objects);
    std::vector<Record*> records;
    records.reserve(objects.size());
    for (tagHEADER* object : objects)
        records.push_back(reinterpret_cast<Record*>(object));
    return records;
}

// The host objects a scope hands to the run, collected object by object.
class SenseCollection {
public:
    // The machine's first current host processor, possibly none.
    void machine(const tagMACHINE* machine) { objects_.processors.push_back(machine_firstCurrentHProc(machine)); }
    // The path's CHPID, its representative serial-CTC devices, then the
    // control units of every device so far that are not yet listed.
    void path(const tagPATH* path)
    {
        // A path without a CHPID adds nothing and does not start a scan for control units either.
        tagHCHPID* hchpid = path_findHChpid(path);
        if (hchpid == nullptr)
            return;
        objects_.chpids.push_back(hchpid);
        HChpid_representativeSCTCHDevList(hchpid, objects_.devices);
        // The listed control units only grow, so devices scanned once need
        // no second look.
        for (; cuScanned_ < objects_.devices.size(); ++cuScanned_)
            rel_forEach<tagHCU>(objects_.devices[cuScanned_]->vlaHCus, [this](tagHCU* hcu) {
                // insert().second is true only at first sight, so a control unit shared by several
                // scanned devices is listed once.
                if (listedCus_.insert(hcu).second)
                    objects_.cus.push_back(hcu);
            });
    }
    void director(const tagDIR* dir)
    {
        objects_.switches.push_back(dir->lpHSwitch);
        // The internal controller goes to controllerCus and not to controller(), so its strings
        // are not walked here; the internal string is looked up on its own below.
        if (const tagCONTROLLER* controller = dir_findInternalController(dir))
            controllerCus(controller);
        if (const tagHOS* hos = dir_findInternalHos(dir))
            string(hos);
    }
    void controller(const tagCONTROLLER* controller)
    {
        controllerCus(controller);
        // Devices come in only through the strings of an integrated controller; any other
        // contributes its control units alone.
        if (!controller_integrated(controller))
            return;
        RelTemp strings;
        controller_hosSet(controller, strings.handle());
        rel_forEachIn<tagHOS>(strings.get(), [this](const tagHOS* hos) { string(hos); });
    }
    void string(const tagHOS* hos) { hos_HDevList(hos, objects_.devices); }
    void segment(const tagSEGMENT* segment)
    {
        RelTemp cus;
        segment_HCuSet(segment, cus.handle());
        addCus(cus.get());
    }
    void unit(const tagUNIT* unit) { unit_HDevList(unit, objects_.devices); }

    const SenseObjects& objects() const { return objects_; }

private:
    void controllerCus(const tagCONTROLLER* controller)
    {
        RelTemp cus;
        controller_HCuSet(controller, cus.handle());
        addCus(cus.get());
    }
    void addCus(OCL cus)
    {
        // No check against listedCus_ is made here, so two controllers that share a control unit
        // list it twice. The set entry only keeps later paths from adding it again.
        rel_forEachIn<tagHCU>(cus, [this](tagHCU* hcu) {
            objects_.cus.push_back(hcu);
            listedCus_.insert(hcu);
        });
    }

    SenseObjects objects_;
    std::set<const tagHCU*> listedCus_;
    // Index of the first device not yet scanned for control units. If one path leaves 3 devices
    // and the next brings 2 more, only indexes 3 and 4 are scanned. This relies on the device list
    // being appended to and never reordered or shortened. Devices added by a string or unit wait
    // until a later path scans them.
    size_t cuScanned_ = 0;
};

// A scope's run under the wait cursor; nothing to sense is its warning.
int senseScope(HWND owner, const SenseObjects& objects, const char* noneText)
{
    int total = 0;
    int result = 0;
    {
        // The inner block ends the wait cursor's scope before the warning below can open.
        const ScopedCursor wait(CURSOR_WAIT);
        result = sense_objects(owner, objects, &total);
    }
    // The total is 0 only for empty lists. A query that failed leaves it above 0, so the failure's
    // own message is not followed by this warning.
    if (total == 0)
        gen_messageWarning(noneText);
    return result;
}

// What a selected object contributes, by its type.
void collectSelected(SenseCollection& collection, tagHEADER* object)
{
    switch (object->type) {
    case TYPE_CONTROLLER:
        collection.controller(reinterpret_cast<tagCONTROLLER*>(object));
        return;
    case TYPE_DIR:
        collection.director(reinterpret_cast<tagDIR*>(object));
        return;
    case TYPE_HOS:
        collection.string(reinterpret_cast<tagHOS*>(object));
        return;
    case TYPE_MACHINE:
        collection.machine(reinterpret_cast<tagMACHINE*>(object));
        return;
    case TYPE_PATH:
        collection.path(reinterpret_cast<tagPATH*>(object));
        return;
    case TYPE_SEGMENT:
        collection.segment(reinterpret_cast<tagSEGMENT*>(object));
        return;
    case TYPE_UNIT:
        collection.unit(reinterpret_cast<tagUNIT*>(object));
        return;
    // These types contribute nothing and are passed over without a trace. A type named in neither
    // group reaches the default branch, which asserts in-house, so a new type needs a case here or
    // above.
    case TYPE_CA:
    case TYPE_CONNECTOR:
    case TYPE_CUINT:
    case TYPE_DA:
    case TYPE_DEVINT:
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_HOSINT:
    case TYPE_LINK:
    case TYPE_LPAR:
    case TYPE_PORT:
    case TYPE_SWITCH:
    case TYPE_CABINET:
    case TYPE_PCS:
        return;
    default:
        // Any object the user can select may be in the selection (a cable, a
        // panel): outside in-house mode it is passed over, not a stop.
        imt_trace(TRACESTRING("sensing: selected object of type %u ignored", static_cast<unsigned>(object->type)));
        if (getInHouse())
            LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

std::string closingMessage(int received, int total)
{
    // A count above the total also reads as complete. With 3 received of 5, the longer text names
    // both numbers.
    if (received >= total)
        return "Sensing is complete.";
    return "Sensing data was received for " + std::to_string(received) + " of " + std::to_string(total) +
           " object(s).\r\n\r\nThe others are either not responding or not accessible by any of the Skelda hosts.";
}

} // namespace

int sense_objects(HWND owner, const SenseObjects& objects, int* total)
{
    // Control units and devices can be listed more than once, so the total counts distinct ones:
    // A, B, A adds 2. The sense calls below still get the full lists.
    const std::set<const tagHCU*> cus(objects.cus.begin(), objects.cus.end());
    const std::set<const tagHDEV*> devices(objects.devices.begin(), objects.devices.end());
    *total = static_cast<int>(objects.processors.size() + objects.chpids.size() + objects.switches.size() + cus.size() +
                              devices.size());
    if (*total == 0)
        return 0;
    int received = 0;
    // A throw from one sense call skips the kinds after it, and the count received so far is not
    // reported.
    const bool completed = statusQuery_run(owner, [&] {
        if (!objects.processors.empty())
            received += sense_processors(objects.processors);
        if (!objects.chpids.empty())
            received += sense_chpids(objects.chpids);
        if (!objects.switches.empty())
            received += sense_switches(objects.switches);
        if (!objects.cus.empty())
            received += sense_controlUnits(objects.cus);
        if (!objects.devices.empty())
            received += sense_devices(objects.devices);
    });
    // The failure has already been shown over the owner, so 0 is returned without the closing
    // message.
    if (!completed)
        return 0;
    int pressed = 0;
    gen_messageBox(&pressed, owner, closingMessage(received, *total).c_str(), di_caption(), MB_OK);
    return 1;
}

int sense_allObjects(HWND owner)
{
    SenseObjects objects;
    objects.processors = allOf<tagHPROC>(TYPE_HPROC);
    objects.chpids = allOf<tagHCHPID>(TYPE_HCHPID);
    objects.switches = allOf<tagHSWITCH>(TYPE_HSWITCH);
    objects.cus = allOf<tagHCU>(TYPE_HCU);
    objects.devices = allOf<tagHDEV>(TYPE_HDEV);
    return senseScope(owner, objects, "None of the objects in this configuration can be sensed");
}

SenseObjects sense_collectVisible()
{
    SenseCollection collection;
    RelTemp machines;
    machine_allSet(machines.handle());
    rel_forEachIn<tagMACHINE>(machines.get(), [&](const tagMACHINE* machine) {
        // A machine that is not shown hides its paths too: they are not examined, even if one has
        // a rectangle of its own.
        if (!visible(machine))
            return;
        collection.machine(machine);
        RelTemp paths;
        machine_pathAllSet(machine, paths.handle());
        rel_forEachIn<tagPATH>(paths.get(), [&](const tagPATH* path) {
            if (visible(path))
                collection.path(path);
        });
    });
    // Directors, controllers and strings come after the paths, so the devices they add are no
    // longer scanned for control units.
    for (const tagDIR* dir : allOf<tagDIR>(TYPE_DIR))
        if (visible(dir))
            collection.director(dir);
    for (const tagCONTROLLER* controller : allOf<tagCONTROLLER>(TYPE_CONTROLLER))
        if (visible(controller))
            collection.controller(controller);
    for (const tagHOS* hos : allOf<tagHOS>(TYPE_HOS))
        if (visible(hos))
            collection.string(hos);
    return collection.objects();
}

SenseObjects sense_collectSelected(OCL selected)
{
    SenseCollection collection;
    // A null selection skips the loop and gives empty lists, which the caller's scope turns into
    // its warning.
    for (int32_t i = 0; selected != nullptr && i < ocl_size(selected); ++i)
        collectSelected(collection, reinterpret_cast<tagHEADER*>(ocl_at(selected, i)));
    return collection.objects();
}

int sense_visibleObjects(HWND owner)
{
    return senseScope(owner, sense_collectVisible(), "None of the visible objects can be sensed");
}

int sense_selectedObjects(HWND owner)
{
    return senseScope(owner, sense_collectSelected(getOCLSelected()), "None of the selected objects can be sensed");
}
