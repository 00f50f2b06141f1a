#include "di/connpos.h"

// No position is derived from the chain yet: every connector has none.
int32_t getPossiblePositions(const tagCONNECTOR* /*connector*/)
{
    return -1;
}
