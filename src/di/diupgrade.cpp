#include "di/diupgrade.h"

#include <algorithm>
#include <iterator>

#include "physrec.h"

int32_t diUpgradeOneStringTypeUnitIndex(tagSTRINGTYPE* type)
{
    PHYSREC_CHECK(type, TYPE_STRINGTYPE);
    std::fill(std::begin(type->alDevUnit), std::end(type->alDevUnit), -1);
    // The counts come from a file: the positions and units stop at the tables' ends.
    const int32_t units = std::clamp<int32_t>(type->lUnitCount, 0, static_cast<int32_t>(std::size(type->aUnits)));
    int32_t position = 0;
    for (int32_t u = 0; u < units; ++u) {
        for (int32_t d = 0; d < type->aUnits[u].lDevices && position < static_cast<int32_t>(std::size(type->alDevUnit));
             ++d)
            type->alDevUnit[position++] = u;
    }
    type->lColumns = 1;
    return units;
}
