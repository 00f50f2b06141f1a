// An accepted proposal handed to the host-object updates, which define its
// control units and devices in the configuration and bind them to physical
// controllers.
#include "di/hcuupd.h"
#include "di/hdevupdate.h"
#include "di/nubo.h"
#include "hi/rhhrb.h"
#include "hi/rhresult.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nuborecords.h"
#include "objs/op.h"

namespace {

constexpr int32_t CU_LIST_CAPACITY = 16;
constexpr int32_t MOVE_LIST_CAPACITY = 256;

// The controller's proposal as the discovery record area while the updates
// read it; `set` false (traced) when it has none or the host returned no
// records in it. The host layer forgets it again at once: the next
// recalculation, proposal or discovery frees it.
class RecordArea {
public:
    explicit RecordArea(s_NuboController* controller) : set(make(controller)) {}
    ~RecordArea() { rhNubo_ClearHOMArea(); }
    RecordArea(const RecordArea&) = delete;
    RecordArea& operator=(const RecordArea&) = delete;

    const bool set;

private:
    static bool make(s_NuboController* controller)
    {
        if (controller->proposalArea == nullptr) {
            nuboTrace("no HOM output area for controller %s", controller->serial);
            return false;
        }
        if (nuboArea_field(controller->proposalArea, HRB_DATA_SIZE) == 0) {
            nuboTrace("no HOM records returned for controller %s", controller->serial);
            nuboTrace("HRB_RETURN_CODE = %02X", nuboArea_field(controller->proposalArea, HRB_RETURN_CODE));
            nuboTrace("HRB_REASON_CODE = %02X", nuboArea_field(controller->proposalArea, HRB_REASON_CODE));
            return false;
        }
        rhNubo_SetHOMArea(&controller->proposalArea);
        return true;
    }
};

void deleteList(OCL& list)
{
    if (list != nullptr)
        list = ocl_del(list);
}

void deleteMoves(OCL& moves)
{
    if (moves != nullptr)
        Nubo_RecordDeleteEntries(moves);
    deleteList(moves);
}

} // namespace

int NuboContext::updateSerials(s_NuboController* controller)
{
    const RecordArea area(controller);
    if (!area.set)
        return 0;
    deleteList(controller->serialCus);
    deleteMoves(controller->moves);
    controller->serialCus = ocl_new(CU_LIST_CAPACITY);
    controller->moves = ocl_new(MOVE_LIST_CAPACITY);
    Hcu_Nubo_update_serial(nullptr, &controller->serialCus, &controller->moves);
    return 0;
}

int NuboContext::applyController(s_NuboController* controller)
{
    if (const RecordArea area(controller); area.set) {
        deleteList(controller->appliedCus);
        controller->appliedCus = ocl_new(CU_LIST_CAPACITY);
        Hcu_Nubo_update(nullptr, &controller->appliedCus);
    }
    if (controller->moves == nullptr)
        controller->moves = ocl_new(MOVE_LIST_CAPACITY);
    Hcu_Nubo_join_controllers(nullptr, controller->serialCus, controller->appliedCus, &controller->moves);
    if (const RecordArea area(controller); area.set)
        HDev_Nubo_update();
    deleteList(controller->serialCus);
    deleteList(controller->appliedCus);
    return 0;
}
