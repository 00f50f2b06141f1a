#include "main/nubo/nubocontext.h"

#include <cstdio>
#include <cstring>

#include "di/find.h"
#include "di/gen.h"
#include "di/nubo.h"
#include "hi/hiupko.h"
#include "hi/rhcalls.h"
#include "hi/rhdiscover.h"
#include "hi/rhhrb.h"
#include "main/nubo/nuborecords.h"
#include "main/uow.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"

namespace {

// What a PROPOSE reply says when the host proposed nothing.
bool proposedNothing(const uint8_t* area)
{
    return nuboArea_field(area, HRB_RETURN_CODE) == 4 && nuboArea_field(area, HRB_REASON_CODE) == 3;
}

} // namespace

s_NuboGroup::~s_NuboGroup()
{
    nubo_deleteAll(members);
}

NuboContext::~NuboContext()
{
    terminate();
    deleteControllers();
    deletePolicies();
    nubo_deleteAll(lpGroups_);
    nubo_deleteAll(osGroups_);
}

void NuboContext::deleteControllers()
{
    nubo_deleteAll(controllers_);
}

void NuboContext::deletePolicies()
{
    explicitPolicies_.clear();
    defaultPolicies_.clear();
    nubo_deleteAll(policies_);
}

bool NuboContext::hostTrace() const
{
    return rhGetNLTTrace() != 0;
}

void NuboContext::setHostTrace(bool on)
{
    rhSetNLTTrace(on ? 1 : 0);
}

int NuboContext::discover(int scope, unsigned int cuNumber)
{
    deleteControllers();
    return getRunningStandalone() ? discoverSample() : discoverFromHost(scope, cuNumber);
}

void NuboContext::terminate()
{
    if (sessionOpen_)
        rhIOI_termnubo();
    sessionOpen_ = false;
    proposeIssued_ = false;
}

int NuboContext::discoverFromHost(int scope, unsigned int cuNumber)
{
    // A session in which only DISCOVER went stays open for the next one.
    if (sessionOpen_ && proposeIssued_)
        terminate();
    uow_commitMenuUOW();
    loadPolicies();
    uint8_t* reply = nullptr;
    const uint32_t rc = rhIOI_discover(static_cast<uint32_t>(scope), cuNumber, &reply);
    int result = nubo_failed(rc) ? -1 : 0;
    if (reply != nullptr) {
        const uint32_t returnCode = nuboArea_field(reply, HRB_RETURN_CODE);
        if (returnCode > 4) {
            rhIOI_termnubo();
            sessionOpen_ = false;
        } else {
            sessionOpen_ = true;
        }
        if (returnCode == 4)
            result = nuboArea_field(reply, HRB_REASON_CODE) == 3 ? -1 : 0;
    }
    if (result != 0 || reply == nullptr) {
        op_freeMem(reply);
        return -1;
    }
    const uint32_t n = nuboArea_field(reply, HRB_DATA_NR);
    const uint32_t end = nuboArea_end(reply);
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t at = IOBUF_RECORDS_OFFSET + static_cast<uint64_t>(i) * DNLI_SIZE;
        if (at + DNLI_SIZE > end) {
            nuboTrace("DNLI # %u of %u lies outside the reply", i + 1, n);
            deleteControllers();
            op_freeMem(reply);
            return -1;
        }
        const uint8_t* dnli = reply + at;
        auto* c = new s_NuboController;
        c->index = static_cast<int>(i + 1);
        nuboRec_text(c->type, dnli + DNLI_ND_TYPE, 6, 4);
        nuboRec_text(c->model, dnli + DNLI_ND_MODEL, 3);
        nuboRec_text(c->manufacturer, dnli + DNLI_ND_MFG, 3);
        nuboRec_text(c->plant, dnli + DNLI_ND_PLANT, 2);
        nuboRec_text(c->serial, dnli + DNLI_ND_SEQ, 12, 5);
        nuboRec_text(c->isNew, dnli + DNLI_NEW, 1);
        controllers_.push_back(c);
    }
    op_freeMem(reply);
    return 0;
}

int NuboContext::proposeController(s_NuboController* controller, bool fullMode)
{
    // The ranges hang on the control units of the proposal that goes.
    nubo_deleteAll(controller->devices);
    nubo_deleteAll(controller->cus);
    nubo_deleteAll(controller->ports);
    return getRunningStandalone() ? sampleCus(controller) : proposeFromHost(controller, fullMode);
}

int NuboContext::proposeFromHost(s_NuboController* controller, bool fullMode)
{
    if (!sessionOpen_) {
        nuboTrace("no discovery session for the proposal of controller %s", controller->serial);
        return -1;
    }
    op_freeMem(controller->proposalArea);
    controller->proposalArea = nullptr;
    uint8_t* reply = nullptr;
    const uint32_t rc = rhIOI_propose(static_cast<uint32_t>(controller->index), fullMode ? 1 : 0, &reply);
    proposeIssued_ = true;
    if (nubo_failed(rc)) {
        const bool vhx = reply != nullptr && nuboArea_field(reply, HRB_RETURN_CODE) >= 4 &&
                         nuboArea_field(reply, HRB_REASON_CODE) == 58;
        op_freeMem(reply);
        return vhx ? -2 : -1;
    }
    controller->proposalArea = reply;
    if (reply == nullptr || proposedNothing(reply))
        return 0;
    // The first recalculation opens the host change of the wizard's unit
    // of work.
    uint8_t* recalculated = nullptr;
    if (nubo_failed(static_cast<uint32_t>(hi_recalc_propose(reply, 1, 0, 0, 1, &recalculated)))) {
        op_freeMem(recalculated);
        op_freeMem(controller->proposalArea);
        controller->proposalArea = nullptr;
        return -1;
    }
    op_freeMem(controller->proposalArea);
    controller->proposalArea = recalculated;
    if (!resyncOnExit_)
        updateSerials(controller);
    for (uint8_t* lsri : nuboArea_resources(controller->proposalArea)) {
        const unsigned int number = le_get16(lsri + LSRI_CUID);
        if ((lsri[LSRI_CU_STATUS] & NUBO_PROPOSE) == 0) {
            nuboTrace("non-proposed CU %04X skipped", number);
            continue;
        }
        auto* cu = new s_NuboCu;
        std::snprintf(cu->cuadd, sizeof cu->cuadd, "%02X", lsri[LSRI_CUADD]);
        cu->number = number;
        nuboRec_text(cu->type, lsri + LSRI_CU_TYPE, LSRI_CU_TYPE_LEN);
        std::snprintf(cu->serial, sizeof cu->serial, "%s", controller->serial);
        std::snprintf(cu->deviceCount, sizeof cu->deviceCount, "%d", le_get16(lsri + LSRI_TDEV));
        nuboRec_text(cu->lparAccess, lsri + LSRI_LACCESS, LSRI_ACCESS_LEN);
        std::strcpy(cu->isNew, (lsri[LSRI_CU_STATUS] & NUBO_INITIAL) != 0 ? "N" : "Y");
        nuboRec_text(cu->description, lsri + LSRI_CU_DESC, LSRI_DESC_LEN);
        cu->controller = controller;
        if (cu->isNew[0] == 'N')
            if (const tagHCU* known = HCu_find(number))
                std::snprintf(cu->serial, sizeof cu->serial, "%s", known->szCuSerial);
        controller->cus.push_back(cu);
    }
    if (readPorts(controller) != 0) {
        // The host broke the head of the proposal: none is kept.
        nubo_deleteAll(controller->cus);
        op_freeMem(controller->proposalArea);
        controller->proposalArea = nullptr;
        return -1;
    }
    return 0;
}

int NuboContext::readPorts(s_NuboController* controller)
{
    const uint8_t* header = headerRecord(controller->proposalArea);
    if (header == nullptr)
        return 0;
    const uint32_t n = le_get32(header + LSHI_NSWCONN);
    const uint32_t length = le_get32(header + NUBOREC_LENGTH);
    if (n > (length - LSHI_SWITCHES) / LSHI_SWITCH_SIZE) {
        nuboTrace("LSHI names %u switch connections, more than it holds", n);
        return -1;
    }
    for (uint32_t k = 0; k < n; ++k) {
        const uint8_t* entry = header + LSHI_SWITCHES + k * LSHI_SWITCH_SIZE;
        auto* port = new s_NuboPort;
        port->switchAddress = entry[1];
        port->port = entry[2];
        controller->ports.push_back(port);
    }
    return 0;
}

int NuboContext::proposeDevices(s_NuboController* controller)
{
    nubo_deleteAll(controller->devices);
    return getRunningStandalone() ? sampleDevices(controller) : proposeDevicesFromHost(controller);
}

int NuboContext::proposeDevicesFromHost(s_NuboController* controller)
{
    if (!sessionOpen_ || controller->proposalArea == nullptr) {
        nuboTrace("no discovery session or proposal for the devices of controller %s", controller->serial);
        return -1;
    }
    std::vector<s_NuboCu*> accepted;
    for (s_NuboCu* cu : controller->cus)
        if (cu->selected[0] == 'Y')
            accepted.push_back(cu);
    const uint8_t* area = controller->proposalArea;
    // The PROPOSE reply that proposed nothing was never recalculated.
    if (nuboArea_field(area, HRB_FUNCTION) == HRB_PROPOSE && proposedNothing(area))
        return 0;
    uint8_t* copy = nuboArea_copy(area);
    for (s_NuboCu* cu : accepted)
        if (uint8_t* lsri = findResource(copy, cu))
            lsri[LSRI_CU_STATUS] &= static_cast<uint8_t>(~NUBO_PROCESSED);
    uint8_t* reply = nullptr;
    const int32_t rc = hi_recalc_propose(copy, 0, 1, 1, 0, &reply);
    op_freeMem(copy);
    if (nubo_failed(static_cast<uint32_t>(rc))) {
        op_freeMem(reply);
        op_freeMem(controller->proposalArea);
        controller->proposalArea = nullptr;
        return -1;
    }
    op_freeMem(controller->proposalArea);
    controller->proposalArea = reply;
    if (accepted.empty())
        return 0;
    for (uint8_t* lsri : nuboArea_resources(reply)) {
        s_NuboCu* cu = findCuOfResource(controller, lsri);
        const unsigned int cuNumber = le_get16(lsri + LSRI_CUID);
        if (cu == nullptr) {
            char text[96];
            std::snprintf(text, sizeof text, "unexpected: no NUBO_CU found for LSRI describing CU %04x", cuNumber);
            gen_messageError(text);
            break;
        }
        for (uint32_t i = 0; i < nuboLsri_rangeCount(lsri); ++i) {
            const uint8_t* range = nuboLsri_range(lsri, i);
            const unsigned int number = le_get16(range + LSRI_START_DEVN);
            const unsigned int count = le_get16(range + LSRI_DEV_CNT);
            if ((range[LSRI_DV_STATUS] & NUBO_PROPOSE) == 0) {
                nuboTrace("non-proposed device range %04X,%u skipped", number, count);
                continue;
            }
            if (cu->selected[0] == 'N') {
                nuboTrace("device range %04X,%u for excluded CU %04X skipped", number, count, cuNumber);
                continue;
            }
            auto* d = new s_NuboDevice;
            d->number = number;
            d->count = count;
            d->key = number << 16 | le_get16(range + LSRI_START_SUFX);
            nuboRec_text(d->type, range + LSRI_DEV_TYPE, LSRI_CU_TYPE_LEN);
            d->subchannelSetChanged = (range[LSRI_DV_FLGS2] & NUBO_DV_CHNG_SS) != 0;
            if (d->subchannelSetChanged)
                std::strcpy(d->subchannelSet, "*");
            else
                std::snprintf(d->subchannelSet, sizeof d->subchannelSet, "%X", range[LSRI_SSID]);
            d->cu = cu;
            d->cuNumber = cuNumber;
            d->unitAddress = range[LSRI_START_UA];
            nuboRec_text(d->osAccess, lsri + LSRI_OACCESS, LSRI_ACCESS_LEN);
            std::strcpy(d->isNew, (range[LSRI_DV_STATUS] & NUBO_INITIAL) != 0 ? "N" : "Y");
            nuboRec_text(d->description, range + LSRI_DEV_DESC, LSRI_DESC_LEN);
            controller->devices.push_back(d);
        }
    }
    return 0;
}
