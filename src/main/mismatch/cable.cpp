// Cables, named by their labels: created into the inventory, deleted from
// it, and their attributes, which the connections' family sets too.
#include <plat/clock.h>

#include <cstring>
#include <string>

#include "di/cable.h"
#include "di/gentext.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "workers.h"

namespace {

// A new cable's type: a single-mode jumper.
constexpr int16_t kNewCableType = CABLE_SM_JUMPER;

constexpr McfWord kCableTypes[] = {
    {"MMJ", 3}, {"GFP", 5},  {"GPP", 6},  {"BFP", 7}, {"BPP", 8},
    {"BDI", 9}, {"SMJ", 10}, {"MMT", 11}, {"", 11},   {"SMT", 12},
};

int32_t createCable(s_mismatch* m)
{
    if (ieHash_findObject(IETABLE_CABLE, m->name, nullptr) > 0)
        return mcf_fail(m, "object already exists: \"%s\"", m->name);
    char label[sizeof(tagCABLE::szName)];
    mcf_copyText(m, label, m->name);
    tagCABLE* cable = cable_saveNew(label, kNewCableType, "");
    if (cable == nullptr)
        return mcf_fail(m, "create object failed: \"%s\"", m->name);
    // In the inventory, ready to be laid by its label.
    cable->lpLastConnection = reinterpret_cast<tagHEADER*>(string_saveAndAddCut("Inventory"));
    cable->lTimeStamp = static_cast<int32_t>(plat_wallClockNow() / 1000);
    ieHashTbl_addEntry(IETABLE_CABLE, label, cable);
    return mcf_succeed(m);
}

int32_t deleteCable(s_mismatch* m)
{
    auto* cable = static_cast<tagCABLE*>(mcf_findOne(m, IETABLE_CABLE, m->name));
    if (cable == nullptr)
        return -1;
    // Only a cable in the inventory keeps a last connection.
    if (cable->lpLastConnection == nullptr)
        return mcf_fail(m, "object still in use: \"%s\"", m->name);
    ieHashTbl_removeEntry(IETABLE_CABLE, m->name, cable);
    cable_delete(cable);
    return mcf_succeed(m);
}

// The loss as a number; false for a text that reads as none.
bool cableLossOf(const char* value, float* loss)
{
    std::string text = value;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return gen_validateFloat(text.c_str(), loss) == nullptr;
}

int32_t setCableAttribute(s_mismatch* m);

} // namespace

int32_t applyCableAttribute(void* record, s_mismatch* m)
{
    if (!mcf_isLive(record) || static_cast<tagHEADER*>(record)->type != TYPE_CABLE)
        return -1;
    auto* cable = static_cast<tagCABLE*>(record);
    const char* value = mcf_localValue(m);
    if (mcf_attributeIs(m, "ID"))
        return mcf_succeed(m);
    if (mcf_attributeIs(m, "Type")) {
        int32_t type = 0;
        if (!mcf_codeOf(kCableTypes, value, &type))
            return mcf_failUnknownValue(m);
        mcf_save(cable);
        cable->sCableType = static_cast<int16_t>(type);
    } else if (mcf_attributeIs(m, "Length")) {
        mcf_save(cable);
        mcf_copyText(m, cable->szLength, value);
    } else if (mcf_attributeIs(m, "Loss A") || mcf_attributeIs(m, "dB Loss A") || mcf_attributeIs(m, "Loss B") ||
               mcf_attributeIs(m, "dB Loss B")) {
        float loss = 0;
        if (!cableLossOf(value, &loss))
            return mcf_failUnknownValue(m);
        mcf_save(cable);
        const char* name = mcf_attributeName(m);
        (name[std::strlen(name) - 1] == 'A' ? cable->fLossA : cable->fLossB) = loss;
    } else if (mcf_attributeIs(m, "Comment")) {
        mcf_save(cable);
        mcf_copyText(m, cable->szComment, value);
    } else {
        return 0;
    }
    return mcf_succeed(m);
}

namespace {

int32_t setCableAttribute(s_mismatch* m)
{
    // Equal on both sides: nothing to do.
    if (m->oldValue != nullptr && m->newValue != nullptr && std::strcmp(m->oldValue, m->newValue) == 0) {
        m->resolution = MISMATCH_RESOLUTION_IMPLICIT;
        return 0;
    }
    void* cable = mcf_findOne(m, IETABLE_CABLE, m->name);
    return cable != nullptr ? applyCableAttribute(cable, m) : -1;
}

} // namespace

int32_t applyCableMismatch(s_mismatch* m)
{
    return mcf_applyByKind(m, {MISMATCH_OBJECT, createCable, deleteCable, setCableAttribute}, "applyCableMismatch");
}
