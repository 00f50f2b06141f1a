#include "hi/swqinfo.h"

#include <cstring>

#include <plat/text.h>

#include "hi/homcall.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/boundedread.h"
#include "objs/msgcat.h"
#include "objs/status.h"

namespace {

constexpr int32_t MSG_LOADING_SWITCH_TYPES = 6994;
constexpr uint32_t SCOPE_ALL = 4;

constexpr uint32_t SWQ_TYPE = 8;
constexpr uint32_t SWQ_TYPE_SIZE = 8;
constexpr uint32_t SWQ_MODEL = 16;
constexpr uint32_t SWQ_MODEL_SIZE = 4;
constexpr uint32_t SWQ_LOW_PORT = 20;
constexpr uint32_t SWQ_HIGH_PORT = 24;
constexpr uint32_t SWQ_INTERNAL_PORT = 28;
// One character that the record conversion does not touch.
constexpr uint32_t SWQ_LURKE = 96;

std::vector<SWQInfo>& table()
{
    static std::vector<SWQInfo> entries;
    return entries;
}

// The indicator in local characters: the record conversion leaves it in
// the host's EBCDIC, a host stand-in may send it already converted.
char lurkeIndicator(uint8_t raw)
{
    constexpr uint8_t EBCDIC_Y = 0xE8;
    constexpr uint8_t EBCDIC_N = 0xD5;
    if (raw == EBCDIC_Y)
        return 'Y';
    return raw == EBCDIC_N ? 'N' : static_cast<char>(raw);
}

// False for a record too short to hold its fields.
bool readEntry(const uint8_t* record, std::vector<SWQInfo>* entries)
{
    const BoundedReader r(record, rhHOMRecLength(record));
    std::string type, model;
    uint32_t low = 0, high = 0, internal = 0;
    uint8_t indicator = 0;
    if (!r.text(SWQ_TYPE, SWQ_TYPE_SIZE, &type) || !r.text(SWQ_MODEL, SWQ_MODEL_SIZE, &model) ||
        !r.u32(SWQ_LOW_PORT, &low) || !r.u32(SWQ_HIGH_PORT, &high) || !r.u32(SWQ_INTERNAL_PORT, &internal) ||
        !r.bytes(SWQ_LURKE, &indicator, 1))
        return false;
    const char lurke = lurkeIndicator(indicator);
    // Without the indicator the host's two fibre-channel types are known by name.
    const bool isLurke = lurke == 'Y' || (lurke != 'N' && (type == "6512" || type == "FCS"));
    entries->emplace_back(SWQInfo_typeModel(type, model), static_cast<int32_t>(low), static_cast<int32_t>(high),
                          static_cast<int32_t>(internal), isLurke);
    return true;
}

} // namespace

std::string SWQInfo_typeModel(const std::string& type, const std::string& model)
{
    return model.empty() ? type : type + "-" + model;
}

int32_t SWQInfo::refreshAll()
{
    msgstack_pushMessage(RingString(MSG_LOADING_SWITCH_TYPES));
    table().clear();
    HOMCall call(HRB_QUERY, HRB_SWITCH, "HRB_QUERY(SWITCH SWQs)", 0);
    le_put32(call.getHRB() + HRB_SCOPE, SCOPE_ALL);
    try {
        call.issueCall(0);
    } catch (uint32_t failure) {
        msgstack_popMessage();
        return static_cast<int32_t>(failure);
    }
    int32_t code = 0;
    std::vector<SWQInfo> entries;
    for (const uint8_t* record : call.getOutputObjects("SWQ ")) {
        if (!readEntry(record, &entries)) {
            code = RH_RC_BAD_HOST_DATA;
            entries.clear();
            break;
        }
    }
    table() = std::move(entries);
    msgstack_popMessage();
    return code;
}

std::vector<const SWQInfo*> SWQInfo::getAll()
{
    std::vector<const SWQInfo*> all;
    for (const SWQInfo& entry : table())
        all.push_back(&entry);
    return all;
}

void SWQInfo::discard()
{
    table().clear();
}

const SWQInfo* SWQInfo::find(const std::string& typeModel)
{
    for (const SWQInfo& entry : table())
        if (entry.getTypeModel() == typeModel)
            return &entry;
    return nullptr;
}
