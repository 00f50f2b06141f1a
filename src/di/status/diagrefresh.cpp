// The refresh of the shown live status after every build of the diagram and
// when the user asks for it: four collectors over what the diagram shows,
// which either only look for a stale object or stamp the objects with the
// current token and gather what to ask the focus host.
#include "di/diagstat.h"

#include <unordered_set>
#include <vector>

#include "di/chpops.h"
#include "di/devops.h"
#include "di/dirops.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/osystem.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "objs/fatal.h"
#include "objs/records_dir.h"
#include "objs/status.h"
#include "objs/util.h"
#include "physrec.h"
#include "poolset.h"
#include "relset.h"

#include "statusquery.h"

namespace {

template <class Record> bool shownInDiagram(const Record* record)
{
    return record->place.rc.right != 0;
}

// One run of the collectors: in mark mode every shown object is stamped and
// gathered, in check mode the run ends at the first object whose status is
// of an older token.
class Collectors {
public:
    explicit Collectors(bool mark) : mark_(mark), token_(diagramStatus_getToken()) {}

    // The four collectors in their order; true when one found a stale object.
    bool run()
    {
        chpids();
        if (!stale_)
            switches();
        if (!stale_)
            integratedStrings();
        if (!stale_)
            shownStrings();
        return stale_;
    }

    std::vector<tagHCHPID*> chpidSet;
    std::vector<tagHSWITCH*> switchSet;
    std::vector<tagHDEV*> deviceSet;

private:
    // Stamps the object in mark mode; in check mode only tells whether it
    // is stale. True when the object is to be gathered.
    template <class Host> bool visit(Host* object)
    {
        if (mark_) {
            object->lStatusToken = token_;
            return true;
        }
        stale_ = stale_ || object->lStatusToken != token_;
        return false;
    }
    void addDevices(const std::vector<tagHDEV*>& devices)
    {
        for (tagHDEV* device : devices)
            if (devicesSeen_.insert(device).second)
                deviceSet.push_back(device);
    }
    void string(tagHOS* hos)
    {
        if (!visit(hos))
            return;
        std::vector<tagHDEV*> devices;
        hos_HDevList(hos, devices);
        addDevices(devices);
    }

    void chpids()
    {
        RelTemp machines;
        machine_allSet(machines.handle());
        for (int32_t m = 0; m < ocl_size(machines.get()) && !stale_; ++m) {
            const auto* machine = reinterpret_cast<const tagMACHINE*>(ocl_at(machines.get(), m));
            if (!shownInDiagram(machine))
                continue;
            // The machine's paths as machine_pathAllSet gives them, without
            // its membership test, which costs the square of their number.
            rel_forEach<const tagPATH>(machine->vlaPaths, [this](const tagPATH* path) { chpidOf(path); });
            rel_forEach<const tagPATH>(machine->vlaFloatingPaths, [this](const tagPATH* path) { chpidOf(path); });
        }
    }
    void chpidOf(const tagPATH* path)
    {
        tagHCHPID* chpid = !stale_ && shownInDiagram(path) ? path_findHChpid(path) : nullptr;
        if (chpid == nullptr || !visit(chpid) || !chpidsSeen_.insert(chpid).second)
            return;
        chpidSet.push_back(chpid);
        std::vector<tagHDEV*> devices;
        HChpid_representativeSCTCHDevList(chpid, devices);
        addDevices(devices);
    }
    void switches()
    {
        for (tagDIR* dir : poolset_records<tagDIR>(TYPE_DIR)) {
            if (!shownInDiagram(dir))
                continue;
            RECORD_CHECK(dir->lpHSwitch, TYPE_HSWITCH);
            if (visit(dir->lpHSwitch))
                switchSet.push_back(dir->lpHSwitch);
            if (stale_)
                return;
        }
    }
    // The strings of a shown integrated controller are drawn inside it.
    void integratedStrings()
    {
        for (tagCONTROLLER* controller : poolset_records<tagCONTROLLER>(TYPE_CONTROLLER)) {
            if (!shownInDiagram(controller) || !controller_integrated(controller))
                continue;
            RelTemp strings;
            controller_hosSet(controller, strings.handle());
            for (int32_t i = 0; i < ocl_size(strings.get()) && !stale_; ++i) {
                auto* hos = reinterpret_cast<tagHOS*>(ocl_at(strings.get(), i));
                if (!shownInDiagram(hos))
                    string(hos);
            }
            if (stale_)
                return;
        }
    }
    void shownStrings()
    {
        for (tagHOS* hos : poolset_records<tagHOS>(TYPE_HOS)) {
            if (shownInDiagram(hos))
                string(hos);
            if (stale_)
                return;
        }
    }

    const bool mark_;
    const int32_t token_;
    bool stale_ = false;
    std::unordered_set<const tagHCHPID*> chpidsSeen_;
    std::unordered_set<const tagHDEV*> devicesSeen_;
};

bool focusHostKnown()
{
    const OSystem* focus = OSystem::getFocusHost();
    return focus != nullptr && focus->getHPP() != nullptr;
}

// The set refreshes in their order; a failed one has shown its error and
// the later ones are not asked.
bool askFocusHost(Collectors& collected)
{
    return HChpidSet_refreshDiagramStatus(collected.chpidSet) && HSwitchSet_refreshDiagramStatus(collected.switchSet) &&
           HDevSet_refreshDiagramStatus(collected.deviceSet);
}

} // namespace

void diagramStatus_refresh(bool force)
{
    const bool focusKnown = focusHostKnown();
    // Without a focus host a check of what is stale changes nothing, and it
    // touched every shown channel path's host record after every build.
    if (!force && !focusKnown)
        return;
    if (diagramStatus_getAutoRefresh() && !force && focusKnown) {
        force = Collectors(false).run();
        // A second check would find nothing stale either.
        if (!force)
            return;
    }
    if (force)
        diagramStatus_newToken();
    Collectors collected(force);
    bool stale = collected.run();
    if (force) {
        stale = !askFocusHost(collected);
        if (!stale)
            status_setFieldText(STATUS_TIME_FIELD, util_getTimeStamp(0).c_str());
    }
    // Without a focus host no status is current since the last clear: a
    // build then leaves the token alone.
    if (stale && (force || focusKnown)) {
        diagramStatus_newToken();
        status_setFieldText(STATUS_TIME_FIELD, "");
    }
}

void diagramStatus_clear()
{
    diagramStatus_newToken();
    diagramStatus_refresh(false);
}
