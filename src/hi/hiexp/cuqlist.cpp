#include "hi/cuqlist.h"

#include <cstring>
#include <map>

#include "hi/hiframe.h"
#include "hi/homcall.h"
#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/status.h"
#include "objs/util.h"

namespace {

constexpr uint32_t QUERY_CU_TYPES = 72;
constexpr uint32_t SCOPE_ALL = 4;
constexpr uint32_t SDQ_TYPE = 8;
constexpr uint32_t SDQ_MODEL = 16;
constexpr uint32_t SDQ_MODEL_SIZE = 4;
constexpr uint32_t SDQ_MIN_SIZE = SDQ_MODEL + SDQ_MODEL_SIZE;

std::string typeName(const char* type, const char* model)
{
    const std::string name = getHOMText(type, 8);
    const std::string suffix = getHOMText(model, 4);
    return suffix.empty() ? name : name + "-" + suffix;
}

// The supported device types of each record of the current list.
std::map<const CUQ*, std::vector<std::string>>& deviceTypes()
{
    static std::map<const CUQ*, std::vector<std::string>> map;
    return map;
}

} // namespace

std::string CUQ_typeName(const CUQ* type)
{
    return typeName(type->szType, type->szModel);
}

CUQList* CUQList::getInstance()
{
    // Never freed: it lives as long as the process.
    static CUQList* list = new CUQList;
    static bool filled = false;
    if (!filled)
        filled = !rh_failed(static_cast<int32_t>(list->refresh()));
    return list;
}

CUQList::~CUQList()
{
    clear();
}

void CUQList::clear()
{
    for (int32_t i = 0; i < count_; ++i)
        deviceTypes().erase(&records_[i]);
    delete[] records_;
    records_ = nullptr;
    count_ = 0;
}

const CUQ* CUQList::getCUQ(int32_t i) const
{
    LOCALASSERT(i >= 0 && i < count_);
    return &records_[i];
}

const CUQ* CUQList::findCUQ(const std::string& name) const
{
    for (int32_t i = 0; i < count_; ++i)
        if (CUQ_typeName(&records_[i]) == name)
            return &records_[i];
    return nullptr;
}

std::vector<std::string> CUQList::getSupportedDeviceTypes(const CUQ* type)
{
    auto found = deviceTypes().find(type);
    return found == deviceTypes().end() ? std::vector<std::string>{} : found->second;
}

uint32_t CUQList::refresh()
{
    msgstack_pushMessage("Getting control unit type information");
    clear();
    HOMCall call(HRB_QUERY, HRB_PCU, "HRB_QUERY(CU CUQs)", 0);
    le_put32(call.getHRB() + HRB_QUAL, QUERY_CU_TYPES);
    le_put32(call.getHRB() + HRB_SCOPE, SCOPE_ALL);
    try {
        call.issueCall(0);
    } catch (uint32_t failure) {
        msgstack_popMessage();
        return failure;
    }
    const std::vector<const uint8_t*> cuqs = call.getOutputObjects("CUQ ");
    const std::vector<const uint8_t*> sdqs = call.getOutputObjects("SDQ ");
    // Every record is read whole and every count checked against the
    // records that came, before anything is kept.
    std::vector<CUQ> records(cuqs.size());
    std::vector<std::vector<std::string>> names(cuqs.size());
    size_t next = 0;
    uint32_t code = 0;
    for (size_t i = 0; i < cuqs.size() && code == 0; ++i) {
        if (rhHOMRecLength(cuqs[i]) < sizeof(CUQ)) {
            code = HI_RC_UNEXPECTED_OUTPUT;
            break;
        }
        std::memcpy(&records[i], cuqs[i], sizeof(CUQ));
        if (records[i].ulSDQCount > sdqs.size() - next) {
            code = HI_RC_UNEXPECTED_OUTPUT;
            break;
        }
        for (uint32_t k = 0; k < records[i].ulSDQCount; ++k, ++next) {
            const uint8_t* sdq = sdqs[next];
            if (rhHOMRecLength(sdq) < SDQ_MIN_SIZE) {
                code = HI_RC_UNEXPECTED_OUTPUT;
                break;
            }
            names[i].push_back(typeName(reinterpret_cast<const char*>(sdq + SDQ_TYPE),
                                        reinterpret_cast<const char*>(sdq + SDQ_MODEL)));
        }
    }
    if (code == 0 && !records.empty()) {
        records_ = new CUQ[records.size()];
        count_ = static_cast<int32_t>(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            records_[i] = records[i];
            deviceTypes()[&records_[i]] = std::move(names[i]);
        }
    }
    msgstack_popMessage();
    return code;
}
