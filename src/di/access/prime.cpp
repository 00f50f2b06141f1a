#include "di/prime.h"

#include <set>
#include <string>

#include "di/ctrlsensed.h"
#include "di/find.h"
#include "di/hcuupd.h"
#include "di/hitext.h"
#include "di/hiwrap.h"
#include "hi/hobj.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "textbuf.h"

namespace prime {
namespace {

constexpr int32_t kPrimeTrace = 1327;

// A member by its type code and pool position, which a record keeps from
// its creation to its deletion.
struct Member {
    uint32_t type;
    uint32_t position;
    tagHOBJ* object;
    bool operator<(const Member& other) const
    {
        return type != other.type ? type < other.type : position < other.position;
    }
};

Member memberOf(const void* hostObject)
{
    tagHOBJ* object = HObj_check(hostObject);
    return {object->hdr.type, op_slotPosition(&object->hdr), object};
}

class PrimingSet {
public:
    void clear() { members_.clear(); }
    bool find(const void* hostObject) { return live().count(memberOf(hostObject)) != 0; }
    void insert(void* hostObject) { live().insert(memberOf(hostObject)); }
    void erase(const void* hostObject) { live().erase(memberOf(hostObject)); }
    int32_t fill(std::vector<tagHOBJ*>& vector)
    {
        for (const Member& member : live()) {
            // Only host objects are put in; one deleted since reads as none.
            HObj_check(member.object);
            vector.push_back(member.object);
        }
        return static_cast<int32_t>(vector.size());
    }

private:
    // Members of an earlier store name records that are gone.
    std::set<Member>& live()
    {
        if (pools_ != op_poolsGeneration()) {
            members_.clear();
            pools_ = op_poolsGeneration();
        }
        return members_;
    }

    std::set<Member> members_;
    uint64_t pools_ = 0;
};

PrimingSet& serials()
{
    static PrimingSet set;
    return set;
}

PrimingSet& implied()
{
    static PrimingSet set;
    return set;
}

PrimingSet& volsers()
{
    static PrimingSet set;
    return set;
}

// The texts sent beside the objects, at the same positions.
class SentTexts {
public:
    void add(std::string text) { texts_.push_back(std::move(text)); }
    OCL list()
    {
        list_.reset(static_cast<int32_t>(texts_.size()) + 1);
        for (std::string& text : texts_)
            list_.add(text.data());
        return list_.getOcl();
    }

private:
    std::vector<std::string> texts_;
    OclTemplate<char> list_{1};
};

bool updateSerials(const std::vector<tagHOBJ*>& objects, HWND window)
{
    OclTemplate<tagHOBJ> others(static_cast<int32_t>(objects.size()) + 1);
    SentTexts texts;
    for (tagHOBJ* object : objects) {
        HObj_check(object);
        if (object->hdr.type != TYPE_HCU) {
            others.add(object);
            texts.add(HObj_getFormattedTextSensedSN(object));
            continue;
        }
        const auto* hcu = reinterpret_cast<const tagHCU*>(object);
        tagCONTROLLER* controller = HCu_findController(hcu);
        if (controller == nullptr) {
            // Placement can leave a CU of a refresh without a controller,
            // and with it without a sensed serial.
            obuTrace(kPrimeTrace, __FILE__, __LINE__, "HCU %04lX is in no controller, its serial is not primed",
                     static_cast<unsigned long>(hcu->ulCuNumber));
            continue;
        }
        const std::string serial = controller_getSensedSerial(controller);
        if (!controller_updateSerial(controller, serial.c_str(), window))
            return false;
    }
    return di_hiHObjs_HOMUOW_updateMultipleSerialNums(others.getOcl(), texts.list()) != FALSE;
}

// The devices with their sensed VOLSERs, taken before anything is sent:
// sensing leaves them in the host devices, where the reply to a serial
// update puts the UPKO's values back.
class SensedVOLSERs {
public:
    explicit SensedVOLSERs(const std::vector<tagHOBJ*>& objects) : devices_(static_cast<int32_t>(objects.size()) + 1)
    {
        for (tagHOBJ* object : objects) {
            const auto* hdev = reinterpret_cast<const tagHDEV*>(HObj_check(object, TYPE_HDEV));
            devices_.add(object);
            texts_.add(fieldText(hdev->szVOLSER));
        }
    }
    bool send()
    {
        return di_hiHDevs_HOMUOW_updateVOLSERs(devices_.getOcl(), texts_.list(), "Updating device VOLSERs...") != FALSE;
    }

private:
    OclTemplate<tagHOBJ> devices_;
    SentTexts texts_;
};

} // namespace
} // namespace prime

void primingSN_clear()
{
    prime::serials().clear();
}

bool primingSN_find(const void* hostObject)
{
    return prime::serials().find(hostObject);
}

void primingSN_insert(void* hostObject)
{
    prime::serials().insert(hostObject);
}

void primingSN_erase(const void* hostObject)
{
    prime::serials().erase(hostObject);
}

int32_t primingSN_fill(std::vector<tagHOBJ*>& vector)
{
    return prime::serials().fill(vector);
}

void primingImplied_clear()
{
    prime::implied().clear();
}

bool primingImplied_find(const void* hostObject)
{
    return prime::implied().find(hostObject);
}

void primingImplied_insert(void* hostObject)
{
    prime::implied().insert(hostObject);
}

void primingImplied_erase(const void* hostObject)
{
    prime::implied().erase(hostObject);
}

int32_t primingImplied_fill(std::vector<tagHOBJ*>& vector)
{
    return prime::implied().fill(vector);
}

void primingVOLSER_clear()
{
    prime::volsers().clear();
}

bool primingVOLSER_find(const void* hostObject)
{
    return prime::volsers().find(hostObject);
}

void primingVOLSER_insert(void* hostObject)
{
    prime::volsers().insert(hostObject);
}

void primingVOLSER_erase(const void* hostObject)
{
    prime::volsers().erase(hostObject);
}

int32_t primingVOLSER_fill(std::vector<tagHOBJ*>& vector)
{
    return prime::volsers().fill(vector);
}

bool prime_updateAll(const std::vector<tagHOBJ*>& snObjects, const std::vector<tagHOBJ*>& volserDevices, HWND window)
{
    prime::SensedVOLSERs volsers(volserDevices);
    if (!snObjects.empty() && !prime::updateSerials(snObjects, window))
        return false;
    if (!volserDevices.empty())
        return volsers.send();
    return true;
}
