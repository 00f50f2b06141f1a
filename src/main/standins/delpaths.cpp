/*
 * Logs the path count and the unit flag, then deletes the paths in list order; the first failure
 * ends the loop with false, leaving the later paths untried, and an empty list gives true.
 */
#include "di/deleters.h"
#include "main/delstandins.h"
#include "objs/calllog.h"

bool deletePaths(HWND window, OCL paths, tagHCP*, int32_t useCallersUnit)
{
    calllog_record("deletePaths " + std::to_string(ocl_size(paths)) + " " + std::to_string(useCallersUnit));
    for (int32_t i = 0; i < ocl_size(paths); ++i)
        if (!path_delete(window, reinterpret_cast<tagPATH*>(ocl_at(paths, i)), 0))
            return false;
    return true;
}
