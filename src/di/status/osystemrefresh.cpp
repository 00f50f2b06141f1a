#include <cstring>

#include "di/dierror.h"
#include "di/gen.h"
#include "di/iocluster.h"
#include "di/osystem.h"
#include "hi/hiframe.h"
#include "hi/rhhrb.h"
#include "objs/boundedread.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/status.h"

#include "osystemstate.h"

namespace {

constexpr char kRetrievingClowder[] = "Retrieving clowder information...";
constexpr char kRetrievingStatus[] = "Retrieving system status information...";
constexpr char kUnexpectedOutput[] = "KWB received unexpected output from NLT host.";
constexpr char kNotResponding[] = " is not a responding Skelda host.";

// The user preference that the diagram shows Skelda names.
constexpr int32_t GLOBALFLAG_SKELDA_NAMES = 32;

constexpr uint32_t HRB_ENTITY_HOST = HRB_SCOPE_OBJ;
constexpr char kEntityHostQuery[] = "Query Entity Host";

// The fields of the records this registry reads; every other byte is the
// host's.
enum : uint32_t {
    SASI_CLOWDER = 8,
    SASI_SYSTEM = 16,
    SASI_PROCESSOR = 24,
    SASI_PARTITION = 32,
    SASI_OS_CONFIG = 40,
    SASI_EDT = 48,
    SASI_MODE = 56,
    SASI_HAS_SLI = 74,
    SASI_TOKEN_MATCH = 75,
    SASI_ACTIVE_UPKO = 140,
    SLI_HOST = 8,
    SLI_ADDRESS = 72,
    SLI_PORT = 112,
    IHQ_COUNT = 12,
    IHQ_CLOWDER = 40,
    IHQ_SYSTEM = 48,
    IHQ_ENTRIES = 64,
    IHQ_ENTRY_SIZE = 144,
    IHQ_E_APPL = 0,
    IHQ_E_CLOWDER = 8,
    IHQ_E_SYSTEM = 16,
    IHQ_E_RELEASE = 24,
    IHQ_E_BITS = 28,
    IHQ_E_DESCRIPTOR = 32,
    IHQ_E_REPORTER = 64,
    IHQ_E_ACTIVATION = 116,
};

// A reply record read within its own length, which the call layer has
// already checked to lie inside the reply; a field outside it is refused.
BoundedReader replyRecord(const uint8_t* record)
{
    return BoundedReader(record, rhHOMRecLength(record));
}

char flag(const BoundedReader& r, uint32_t offset)
{
    char value = 0;
    r.bytes(offset, &value, 1);
    return value;
}

uint32_t number(const BoundedReader& r, uint32_t offset)
{
    uint32_t value = 0;
    r.u32(offset, &value);
    return value;
}

std::string text(const BoundedReader& r, uint32_t offset, uint32_t width)
{
    std::string value;
    r.text(offset, width, &value);
    return value;
}

OSystem readImage(const SASIwithSLI& pair)
{
    const BoundedReader sasi = replyRecord(pair.sasi);
    OSystem image;
    image.clowderName = text(sasi, SASI_CLOWDER, 8);
    image.systemName = text(sasi, SASI_SYSTEM, 8);
    image.processorId = text(sasi, SASI_PROCESSOR, 8);
    image.partitionId = text(sasi, SASI_PARTITION, 8);
    image.osConfig = text(sasi, SASI_OS_CONFIG, 8);
    image.edt = text(sasi, SASI_EDT, 2);
    image.mode = number(sasi, SASI_MODE);
    image.tokenMatch = flag(sasi, SASI_TOKEN_MATCH) == 'Y';
    image.activeUpkoName = text(sasi, SASI_ACTIVE_UPKO, 16);
    // A server announced without its record counts as none.
    if (flag(sasi, SASI_HAS_SLI) == 'Y' && pair.sli != nullptr) {
        const BoundedReader sli = replyRecord(pair.sli);
        image.performanceServerKnown = true;
        image.performanceServerHost = text(sli, SLI_HOST, 64);
        image.performanceServerAddress = text(sli, SLI_ADDRESS, 40);
        image.performanceServerPort = number(sli, SLI_PORT);
    }
    return image;
}

struct Entity {
    std::string clowderName;
    std::string systemName;
    std::string release;
    std::string reporter;
    OSystemStatusInfo status;
};

// The entries of an "IHQ " record, or false when its count does not fit it.
bool readEntities(const uint8_t* ihq, std::string& clowder, std::string& system, std::vector<Entity>& entities)
{
    const BoundedReader r = replyRecord(ihq);
    uint32_t count = 0;
    if (!r.u32(IHQ_COUNT, &count) || !r.fits(IHQ_ENTRIES, uint64_t{count} * IHQ_ENTRY_SIZE))
        return false;
    clowder = text(r, IHQ_CLOWDER, 8);
    system = text(r, IHQ_SYSTEM, 8);
    for (uint32_t k = 0; k < count; ++k) {
        const BoundedReader e(ihq + IHQ_ENTRIES + k * IHQ_ENTRY_SIZE, IHQ_ENTRY_SIZE);
        Entity entity;
        entity.status.applName = text(e, IHQ_E_APPL, 8);
        entity.clowderName = text(e, IHQ_E_CLOWDER, 8);
        entity.systemName = text(e, IHQ_E_SYSTEM, 8);
        entity.release = text(e, IHQ_E_RELEASE, 4);
        entity.status.statusBits = number(e, IHQ_E_BITS);
        e.bytes(IHQ_E_DESCRIPTOR, &entity.status.physicalData, sizeof entity.status.physicalData);
        entity.reporter = text(e, IHQ_E_REPORTER, 8);
        entity.status.activationStatus = number(e, IHQ_E_ACTIVATION);
        entities.push_back(std::move(entity));
    }
    return true;
}

// The one "IHQ " record of an entity-host reply; null after the message
// when the reply holds another number of them.
const uint8_t* onlyEntityRecord(const ScopedQueryCall& call)
{
    const std::vector<const uint8_t*> records = call.getOutputObjects("IHQ ");
    if (records.size() != 1) {
        gen_messageInfo(kUnexpectedOutput);
        return nullptr;
    }
    return records.front();
}

class StatusLine {
public:
    explicit StatusLine(const char* text) { msgstack_pushMessage(text); }
    ~StatusLine() { msgstack_popMessage(); }
    StatusLine(const StatusLine&) = delete;
    StatusLine& operator=(const StatusLine&) = delete;
};

void queryEntities(HWND owner, bool reportErrors)
{
    osystem_flags().qehIssued = true;
    try {
        ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_ENTITY_HOST, kEntityHostQuery);
        call.issueCall(0);
        const uint8_t* ihq = onlyEntityRecord(call);
        if (ihq == nullptr)
            return;
        if (!OSystem::applyEntities(ihq))
            throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
        osystem_flags().qehData = true;
    } catch (uint32_t code) {
        if (reportErrors)
            diDisplayHIError(owner, code);
    }
}

} // namespace

void OSystem::registerImages(const std::vector<SASIwithSLI>& pairs)
{
    std::vector<OSystem>& registry = osystem_registry();
    registry.clear();
    for (const SASIwithSLI& pair : pairs)
        registry.push_back(readImage(pair));
}

bool OSystem::applyEntities(const uint8_t* ihq)
{
    std::string clowder, system;
    std::vector<Entity> entities;
    if (!readEntities(ihq, clowder, system, entities))
        return false;
    for (const Entity& entity : entities) {
        // Only an image's report on itself names it.
        if (entity.status.applName != entity.reporter)
            continue;
        OSystem* image = find(entity.systemName);
        if (image == nullptr || image->clowderName != entity.clowderName)
            continue;
        if (image->clowderName == clowder && image->systemName == system)
            image->primary = true;
        image->applName = entity.status.applName;
        image->skeldaRelease = entity.release;
        image->status = entity.status;
    }
    return true;
}

void OSystem::refreshAll(HWND owner, bool queryEntities, bool reportEntityErrors)
{
    osystem_flags() = OSystemFlags{};
    osystem_registry().clear();
    {
        StatusLine line(kRetrievingClowder);
        try {
            GetAllSASIsWithSLIsCall call;
            call.issueCall();
            registerImages(call.getOutputSASIsWithSLIs());
            osystem_flags().sasiData = true;
            if (getGlobalFlagWithDefault(GLOBALFLAG_SKELDA_NAMES, 1) != 0)
                setPositionDirty(1);
        } catch (uint32_t code) {
            osystem_registry().clear();
            diDisplayHIError(owner, code);
        }
        if (osystem_flags().sasiData && queryEntities)
            ::queryEntities(owner, reportEntityErrors);
    }
    const OSystem* focus = getFocusHost();
    if (focus == nullptr || focus->getHPP() == nullptr)
        osystem_focusHostName().clear();
    HProc_reevaluateAllIOClusters();
}

bool OSystem::getStatusInfo(HWND owner, const std::vector<OSystem*>& askHosts, std::vector<OSystemStatusInfo>& infos)
{
    if (applName.empty()) {
        gen_messageWarning((clowderName + "." + systemName + kNotResponding).c_str());
        return false;
    }
    StatusLine line(kRetrievingStatus);
    try {
        std::vector<std::string> scope;
        for (const OSystem* host : askHosts) {
            LOCALASSERT(host != nullptr && !host->applName.empty());
            scope.push_back(host->applName);
        }
        ScopedQueryCall call(HRB_SCOPED_QUERY, HRB_ENTITY_HOST, kEntityHostQuery);
        call.setScope(scope);
        call.setObjects(HRB_ENTITY_HOST, std::vector<std::string>{applName});
        call.issueCall(0);
        const uint8_t* ihq = onlyEntityRecord(call);
        if (ihq == nullptr)
            return false;
        std::string clowder, system;
        std::vector<Entity> entities;
        if (!readEntities(ihq, clowder, system, entities))
            throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
        for (const Entity& entity : entities) {
            infos.push_back(entity.status);
            if (entity.reporter == applName)
                status = entity.status;
        }
    } catch (uint32_t code) {
        diDisplayHIError(owner, code);
        return false;
    }
    return true;
}
