// The changes to a proposal: each is written into a copy of the
// controller's proposal area and sent back for recalculation, and the
// records take what the host answers.
#include <cstdio>
#include <cstring>

#include "hi/hiupko.h"
#include "main/nubo/nubocontext.h"
#include "main/nubo/nuborecords.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

// A copy of the controller's proposal to change, or null (traced) when it
// has none.
uint8_t* changeCopy(const s_NuboController* controller, const char* what)
{
    // Covers a null controller too, since controllerOf can give one. The copy belongs to the
    // caller, which either hands it to recalculate or frees it on an early exit.
    if (controller == nullptr || controller->proposalArea == nullptr) {
        nuboTrace("%s: controller %s has no proposal", what, controller != nullptr ? controller->serial : "?");
        return nullptr;
    }
    return nuboArea_copy(controller->proposalArea);
}

// The changed copy sent and released; the answer becomes the proposal.
int recalculate(s_NuboController* controller, uint8_t* copy, int32_t cuLevel, int32_t deviceLevel)
{
    uint8_t* reply = nullptr;
    const int32_t rc = hi_recalc_propose(copy, cuLevel, deviceLevel, 1, 0, &reply);
    op_freeMem(copy);
    // A good return code without a reply area counts as a failure too, because there would be
    // nothing to put in place of the proposal.
    if (nubo_failed(static_cast<uint32_t>(rc)) || reply == nullptr) {
        op_freeMem(reply);
        return -1;
    }
    // The old area goes once the answer is in hand, so a failed call leaves the controller with
    // its former proposal. Pointers into the old area or into the copy are dead after this, and
    // callers have to locate their records again.
    op_freeMem(controller->proposalArea);
    controller->proposalArea = reply;
    return 0;
}

// Every control unit and range marked processed, so that only what a
// change clears again is the host's to look at.
void markAllProcessed(const uint8_t* area)
{
    // Writes through the area although the parameter is const, so it is meant for a copy and not
    // for the controller's own proposal.
    for (uint8_t* lsri : nuboArea_resources(area)) {
        lsri[LSRI_CU_STATUS] |= NUBO_PROCESSED;
        for (uint32_t i = 0; i < nuboLsri_rangeCount(lsri); ++i)
            nuboLsri_range(lsri, i)[LSRI_DV_STATUS] |= NUBO_PROCESSED;
    }
}

// The complement is computed as an int, and the cast brings it back to eight bits. With flags 0x07
// and bits 0x02 the result is 0x05.
void clear(uint8_t& flags, uint8_t bits)
{
    flags &= static_cast<uint8_t>(~bits);
}

// Keeps the two marks exclusive: the opposite one is cleared before the wanted one is set, so a
// record that was rejected and is now accepted does not carry both.
void acceptOrReject(uint8_t& status, bool accept)
{
    clear(status, accept ? NUBO_DELETED : NUBO_ADDED);
    status |= accept ? NUBO_ADDED : NUBO_DELETED;
}

// Null when the device was not tied to a control unit; changeCopy then traces it with "?" as the
// serial and the change fails.
s_NuboController* controllerOf(const s_NuboDevice* device)
{
    return device->cu != nullptr ? device->cu->controller : nullptr;
}

// The LSRI and range of a device record in the area, or false (traced).
bool locate(const uint8_t* area, const s_NuboDevice* device, uint8_t*& lsri, uint8_t*& range)
{
    // The LSRI is looked up first because a range is searched within one control unit. On false,
    // lsri may be set while range is null.
    lsri = NuboContext::findResourceByNumber(area, device->cuNumber);
    range = lsri != nullptr ? NuboContext::findRange(lsri, device) : nullptr;
    if (range == nullptr)
        nuboTrace("no device range %04X,%u of CU %04X in the proposal", device->number, device->count,
                  device->cuNumber);
    return range != nullptr;
}

uint8_t* locateCu(const uint8_t* area, unsigned int number)
{
    uint8_t* lsri = NuboContext::findResourceByNumber(area, number);
    if (lsri == nullptr)
        nuboTrace("no LSRI of CU %04X in the proposal", number);
    return lsri;
}

} // namespace

// Marks all the given control units in one copy and sends it once. The first one's controller
// stands for the whole call, and a control unit of another controller or one missing from the
// proposal ends the call before the host is asked.
int NuboContext::setCusAccepted(const std::vector<s_NuboCu*>& cus, bool accept)
{
    // Nothing to change counts as success, and front() below needs at least one element.
    if (cus.empty())
        return 0;
    s_NuboController* controller = cus.front()->controller;
    uint8_t* copy = changeCopy(controller, "accepting CUs");
    if (copy == nullptr)
        return -1;
    for (const s_NuboCu* cu : cus) {
        uint8_t* lsri = locateCu(copy, cu->number);
        if (lsri == nullptr || cu->controller != controller) {
            op_freeMem(copy);
            return -1;
        }
        clear(lsri[LSRI_CU_STATUS], NUBO_PROCESSED);
        acceptOrReject(lsri[LSRI_CU_STATUS], accept);
    }
    if (recalculate(controller, copy, 1, 0) != 0)
        return -1;
    // The records follow the answer, not the request: a control unit that does not come back
    // marked processed keeps its old flag, and the call still returns 0.
    for (s_NuboCu* cu : cus) {
        const uint8_t* lsri = findResource(controller->proposalArea, cu);
        if (lsri != nullptr && (lsri[LSRI_CU_STATUS] & NUBO_PROCESSED) != 0)
            std::strcpy(cu->selected, accept ? "Y" : "N");
    }
    return 0;
}

// Changes one property, chosen by kind; the arguments for the other kinds are not read. Returns 0,
// or -1 with the record unchanged when the kind is unknown, the control unit is not found or the
// host call fails.
int NuboContext::editCu(int kind, s_NuboCu* cu, unsigned int newNumber, const char* lpGroup, const char* description)
{
    if (kind != NUBO_EDIT_DESCRIPTION && kind != NUBO_EDIT_LPGROUP && kind != NUBO_EDIT_CUNUMBER) {
        nuboTrace("CU change kind %d unknown", kind);
        return -1;
    }
    if (getRunningStandalone()) {
        // No host to ask: the sample record takes the change.
        if (kind == NUBO_EDIT_DESCRIPTION)
            std::snprintf(cu->description, sizeof cu->description, "%s", description);
        else if (kind == NUBO_EDIT_LPGROUP)
            std::snprintf(cu->lparAccess, sizeof cu->lparAccess, "%s", lpGroup);
        else
            cu->number = newNumber;
        return 0;
    }
    s_NuboController* controller = cu->controller;
    uint8_t* copy = changeCopy(controller, "changing a CU");
    if (copy == nullptr)
        return -1;
    // Has to come before the clearing below: run afterwards, it would mark the changed control
    // unit processed again and leave the host nothing to look at.
    markAllProcessed(copy);
    uint8_t* lsri = locateCu(copy, cu->number);
    if (lsri == nullptr) {
        op_freeMem(copy);
        return -1;
    }
    clear(lsri[LSRI_CU_STATUS], NUBO_PROCESSED);
    // Drops the marks of an earlier change, which the copied proposal may still carry, so that the
    // request names just this one.
    clear(lsri[LSRI_CU_FLGS2], NUBO_CU_NEW_DESC | NUBO_CU_NEW_LPGRP | NUBO_CU_NEW_ID);
    if (kind == NUBO_EDIT_DESCRIPTION) {
        lsri[LSRI_CU_FLGS2] |= NUBO_CU_NEW_DESC;
        nuboRec_put(lsri + LSRI_CU_DESC, LSRI_DESC_LEN, description);
    } else if (kind == NUBO_EDIT_LPGROUP) {
        lsri[LSRI_CU_FLGS2] |= NUBO_CU_NEW_LPGRP;
        nuboRec_put(lsri + LSRI_LACCESS, LSRI_ACCESS_LEN, lpGroup);
    } else {
        lsri[LSRI_CU_FLGS2] |= NUBO_CU_NEW_ID;
        // The new number goes into its own 16-bit field, and the LSRI keeps its present number in
        // LSRI_CUID.
        le_put16(lsri + LSRI_CU_CHG_ID, static_cast<uint16_t>(newNumber));
    }
    if (recalculate(controller, copy, 1, 0) != 0)
        return -1;
    // A renumbered control unit is looked for under its new number: after a change from 4010 to
    // 4050 the answer is searched for 4050. If it is missing, the record stays as it was although
    // the controller already holds the new proposal.
    lsri = locateCu(controller->proposalArea, kind == NUBO_EDIT_CUNUMBER ? newNumber : cu->number);
    if (lsri == nullptr)
        return -1;
    // The value is read back from the answer instead of being taken from the argument, so the
    // record shows what the host made of it.
    if (kind == NUBO_EDIT_DESCRIPTION)
        nuboRec_text(cu->description, lsri + LSRI_CU_DESC, LSRI_DESC_LEN);
    else if (kind == NUBO_EDIT_LPGROUP)
        nuboRec_text(cu->lparAccess, lsri + LSRI_LACCESS, LSRI_ACCESS_LEN);
    else
        cu->number = le_get16(lsri + LSRI_CUID);
    return 0;
}

// The same course as for control units, one level down: the mark goes on the range, and the
// recalculation asks for the device level (0, 1) where control units ask for (1, 0).
int NuboContext::setDevicesAccepted(const std::vector<s_NuboDevice*>& devices, bool accept)
{
    if (devices.empty())
        return 0;
    s_NuboController* controller = controllerOf(devices.front());
    uint8_t* copy = changeCopy(controller, "accepting device ranges");
    if (copy == nullptr)
        return -1;
    markAllProcessed(copy);
    for (const s_NuboDevice* device : devices) {
        uint8_t* lsri = nullptr;
        uint8_t* range = nullptr;
        // Each device must belong to the first one's controller, since the copy holds that
        // controller's proposal alone. One mismatch gives up the whole batch before anything is
        // sent.
        if (controllerOf(device) != controller || !locate(copy, device, lsri, range)) {
            op_freeMem(copy);
            return -1;
        }
        // The control unit that holds the range is opened along with it, while its other ranges
        // stay marked processed.
        clear(lsri[LSRI_CU_STATUS], NUBO_PROCESSED);
        clear(range[LSRI_DV_STATUS], NUBO_PROCESSED);
        acceptOrReject(range[LSRI_DV_STATUS], accept);
    }
    if (recalculate(controller, copy, 0, 1) != 0)
        return -1;
    for (s_NuboDevice* device : devices) {
        uint8_t* lsri = findResourceByNumber(controller->proposalArea, device->cuNumber);
        // A range missing from the answer is passed over without a trace, and its device keeps the
        // flag it had.
        const uint8_t* range = lsri != nullptr ? findRange(lsri, device) : nullptr;
        if (range != nullptr && (range[LSRI_DV_STATUS] & NUBO_PROCESSED) != 0)
            std::strcpy(device->selected, accept ? "Y" : "N");
    }
    return 0;
}

// The counterpart of editCu for one device range: kind picks the property, and the record is
// changed after the host has answered. Without a host the record takes the value directly, with
// texts cut to the size of their fields.
int NuboContext::editDevice(int kind, s_NuboDevice* device, unsigned int newCount, const char* osGroup,
                            const char* description)
{
    if (kind != NUBO_EDIT_DESCRIPTION && kind != NUBO_EDIT_OSGROUP && kind != NUBO_EDIT_COUNT) {
        nuboTrace("device change kind %d unknown", kind);
        return -1;
    }
    if (getRunningStandalone()) {
        if (kind == NUBO_EDIT_DESCRIPTION)
            std::snprintf(device->description, sizeof device->description, "%s", description);
        else if (kind == NUBO_EDIT_OSGROUP)
            std::snprintf(device->osAccess, sizeof device->osAccess, "%s", osGroup);
        else
            device->count = newCount;
        return 0;
    }
    s_NuboController* controller = controllerOf(device);
    uint8_t* copy = changeCopy(controller, "changing a device range");
    if (copy == nullptr)
        return -1;
    markAllProcessed(copy);
    uint8_t* lsri = nullptr;
    uint8_t* range = nullptr;
    if (!locate(copy, device, lsri, range)) {
        op_freeMem(copy);
        return -1;
    }
    clear(lsri[LSRI_CU_STATUS], NUBO_PROCESSED);
    clear(range[LSRI_DV_STATUS], NUBO_PROCESSED);
    clear(range[LSRI_DV_FLGS2], NUBO_DV_NEW_DESC | NUBO_DV_NEW_OSGRP);
    if (kind == NUBO_EDIT_DESCRIPTION) {
        range[LSRI_DV_FLGS2] |= NUBO_DV_NEW_DESC;
        nuboRec_put(range + LSRI_DEV_DESC, LSRI_DESC_LEN, description);
    } else if (kind == NUBO_EDIT_OSGROUP) {
        range[LSRI_DV_FLGS2] |= NUBO_DV_NEW_OSGRP;
        nuboRec_put(range + LSRI_CHNG_OACCESS, LSRI_ACCESS_LEN, osGroup);
    } else {
        range[LSRI_DV_FLGS2] |= NUBO_DV_NEW_RNG;
        le_put16(range + LSRI_DEV_CHG_CNT, static_cast<uint16_t>(newCount));
    }
    if (recalculate(controller, copy, 0, 1) != 0)
        return -1;
    // Sets lsri and range anew, because both still point into the copy that recalculate has freed.
    if (!locate(controller->proposalArea, device, lsri, range))
        return -1;
    if (kind == NUBO_EDIT_DESCRIPTION)
        nuboRec_text(device->description, range + LSRI_DEV_DESC, LSRI_DESC_LEN);
    else if (kind == NUBO_EDIT_OSGROUP)
        nuboRec_text(device->osAccess, range + LSRI_CHNG_OACCESS, LSRI_ACCESS_LEN);
    else
        device->count = le_get16(range + LSRI_DEV_CHG_CNT);
    return 0;
}
