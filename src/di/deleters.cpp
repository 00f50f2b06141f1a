/*
 * Destroys a controller that no host control unit is bound to; the set is built just to assert
 * this. The window is not used.
 */
#include "di/deleters.h"

#include "di/hiterat.h"
#include "di/newdel.h"
#include "objs/set.h"
#include "physrec.h"

bool controller_delete(HWND, tagCONTROLLER* controller)
{
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    OCL hostCus = set_new(4);
    const int32_t bound = controller_HCuSet(controller, &hostCus);
    ocl_del(hostCus);
    LOCALASSERT(bound == 0);
    controller_destroy(controller);
    return true;
}
