#include "di/connpos.h"

#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/pcuquery.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oglobals.h"

namespace {

constexpr int32_t kNoUpperConverter = 0;
constexpr int32_t kNoLowerConverter = 114;

const std::vector<int32_t> kAllPositions = {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH, CONNPOS_BELOW_SWITCH,
                                            CONNPOS_NEAR_DEVICE};

// The lane of the first converter met walking from the neighbour away from
// the connector, through patchports; `none` when an end is met first.
template <class Ends> int32_t converterLane(const tagHEADER* neighbour, bool upwards, int32_t none, Ends isEnd)
{
    CmIntWalk walk(upwards ? "getSuperAndSub up" : "getSuperAndSub down");
    while (neighbour != nullptr) {
        walk.step();
        if (neighbour->type != TYPE_CONNECTOR) {
            LOCALASSERT(isEnd(neighbour->type));
            return none;
        }
        const auto* connector = reinterpret_cast<const tagCONNECTOR*>(neighbour);
        if (connector->wKind != CONNECTOR_PATCHPORT) {
            LOCALASSERT(connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL ||
                        connector->wKind == CONNECTOR_PARALLEL_TO_SERIAL);
            return connector->lLogicalPos;
        }
        neighbour = upwards ? connector->lpUpper : connector->lpLower;
    }
    return none;
}

// A lane the layout gave that the rules do not expect. The user moves
// connectors between lanes, so outside in-house mode the connector only
// loses its position; in-house it is the fault it used to be.
std::vector<int32_t> unexpectedLane(const tagCONNECTOR* connector, uint16_t superType, uint16_t subType)
{
    imt_trace(TRACESTRING("connector position: lane %ld unexpected between types %u and %u",
                          static_cast<long>(connector->lLogicalPos), superType, subType));
    if (getInHouse())
        LocalAssertFail(__FILE_NAME__, __LINE__);
    return {};
}

} // namespace

void getSuperAndSub(const tagCONNECTOR* connector, tagHEADER** sub, uint16_t* subType, tagHEADER** super,
                    uint16_t* superType, int32_t* upperConverterLane, int32_t* lowerConverterLane)
{
    *super = cmInt_logSuper(connector);
    *superType = *super != nullptr ? static_cast<uint16_t>((*super)->type) : 0;
    *sub = cmInt_logSubOrPatchport(connector);
    *subType = *sub != nullptr ? static_cast<uint16_t>((*sub)->type) : 0;
    *upperConverterLane = converterLane(connector->lpUpper, true, kNoUpperConverter, [](uint16_t type) {
        return type == TYPE_CUINT || type == TYPE_DIRLINK || type == TYPE_DIRPORT || type == TYPE_LINK ||
               type == TYPE_PATH;
    });
    *lowerConverterLane = converterLane(connector->lpLower, false, kNoLowerConverter, [](uint16_t type) {
        return type == TYPE_CUINT || type == TYPE_DIRPORT || type == TYPE_PORT;
    });
}

std::vector<int32_t> getPossiblePositionCtrlIds(const tagCONNECTOR* connector)
{
    if (patchportInUse(connector, 1) == 0)
        return {};
    tagHEADER* sub = nullptr;
    tagHEADER* super = nullptr;
    uint16_t subType = 0;
    uint16_t superType = 0;
    int32_t up = 0;
    int32_t down = 0;
    getSuperAndSub(connector, &sub, &subType, &super, &superType, &up, &down);
    const int32_t lane = connector->lLogicalPos;
    if (superType == TYPE_PATH && subType == TYPE_CUINT) {
        if (controller_isLinkage(cuInt_getController(reinterpret_cast<const tagCUINT*>(sub))) || down == 19)
            return {CONNPOS_NEAR_PROCESSOR};
        if (up == 95)
            return {CONNPOS_NEAR_DEVICE};
        return kAllPositions;
    }
    if (superType == TYPE_PATH && subType == TYPE_PORT) {
        if (down == 19)
            return {CONNPOS_NEAR_PROCESSOR};
        if (down == 73)
            return kAllPositions;
        return unexpectedLane(connector, superType, subType);
    }
    if (superType == TYPE_PATH && subType == TYPE_DIRPORT) {
        if (up == 21)
            return {CONNPOS_ABOVE_SWITCH};
        return {CONNPOS_NEAR_PROCESSOR, CONNPOS_ABOVE_SWITCH};
    }
    if (superType == TYPE_DIRLINK && subType == TYPE_CUINT) {
        if (down == 55)
            return {CONNPOS_BELOW_SWITCH};
        return {CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE};
    }
    if (superType == TYPE_DIRLINK && subType == TYPE_PORT) {
        if (down == 55)
            return {CONNPOS_BELOW_SWITCH};
        if (down == 73)
            return {CONNPOS_BELOW_SWITCH, CONNPOS_NEAR_DEVICE};
        return unexpectedLane(connector, superType, subType);
    }
    if (superType == TYPE_LINK && subType == TYPE_CUINT) {
        if (up == 95)
            return {CONNPOS_NEAR_DEVICE};
        return unexpectedLane(connector, superType, subType);
    }
    if (superType == TYPE_PATH && subType == TYPE_CONNECTOR)
        return kAllPositions;
    if (superType == TYPE_DIRPORT && subType == TYPE_DIRPORT)
        return lane == 37 ? std::vector<int32_t>{CONNPOS_ABOVE_SWITCH} : unexpectedLane(connector, superType, subType);
    if (superType == TYPE_CUINT && subType == TYPE_CUINT)
        return lane == 111 ? std::vector<int32_t>{CONNPOS_NEAR_DEVICE} : unexpectedLane(connector, superType, subType);
    return {};
}

int32_t getPossiblePositions(const tagCONNECTOR* connector)
{
    const std::vector<int32_t> positions = getPossiblePositionCtrlIds(connector);
    if (positions.empty())
        return -1;
    if (positions.size() == 1)
        return positions.front();
    // The lane's own choice stands even where the set lacks it.
    switch (connector->lLogicalPos) {
    case 17:
        return CONNPOS_NEAR_PROCESSOR;
    case 37:
        return CONNPOS_ABOVE_SWITCH;
    case 53:
        return CONNPOS_BELOW_SWITCH;
    case 71:
    case 91:
    case 111:
        return CONNPOS_NEAR_DEVICE;
    default:
        if (getInHouse())
            LocalAssertFail(__FILE_NAME__, __LINE__);
        return positions.front();
    }
}
