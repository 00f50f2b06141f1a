// The model behind the discovery and autoconfiguration wizard: the
// controllers the host's NLT discovered on the fabric, each one's proposal
// (the host's reply buffer with its proposed control units, device ranges
// and switch ports) and the records the pages list and edit, the profile
// keywords that steer the proposals, and the LP and OS groups. It owns the
// host discovery session. A change to a proposal is never applied here: it
// is written into a copy of the proposal area, sent back for recalculation,
// and the host's answer becomes the proposal. Without a host the operations
// produce fixed sample data so that the pages can be exercised.
//
// Operations answer 0 for success, -1 for failure and -2 for a proposal
// failure that needs a new discovery. Flags are the texts "Y" and "N" (a
// controller's state also "F"). Every operation runs on the user-interface
// thread.
#pragma once

#include <cstdint>
#include <vector>

#include "di/nuborows.h"
#include "objs/ocl.h"

// A profile keyword of the host component (a policy).
struct s_NuboPrfPolicy {
    char keyword[32] = "";
    char value[128] = "";
    char defaultValue[128] = "";
};

// A member of a group: "processor.css.partition" of an LP group, the OS
// configuration id of an OS group.
struct s_NuboGroupMember {
    char text[128] = "";
};

inline constexpr int NUBO_GROUP_LP = 0;
inline constexpr int NUBO_GROUP_OS = 1;

struct s_NuboGroup {
    s_NuboGroup() = default;
    s_NuboGroup(const s_NuboGroup&) = delete;
    s_NuboGroup& operator=(const s_NuboGroup&) = delete;
    ~s_NuboGroup();

    char name[32] = "";
    int kind = NUBO_GROUP_LP;
    char description[64] = "";
    int memberCount = 0;                     // as the host reports it
    int used = 0;                            // set by the summary
    std::vector<s_NuboGroupMember*> members; // owning
};

// The change kinds of editCu and editDevice.
inline constexpr int NUBO_EDIT_DESCRIPTION = 2;
inline constexpr int NUBO_EDIT_OSGROUP = 3;
inline constexpr int NUBO_EDIT_COUNT = 4;
inline constexpr int NUBO_EDIT_LPGROUP = 5;
inline constexpr int NUBO_EDIT_CUNUMBER = 6;

// Discovery scopes.
inline constexpr int NUBO_SCOPE_NEW = 0;
inline constexpr int NUBO_SCOPE_ALL = 1;
inline constexpr int NUBO_SCOPE_CU = 2;

class NuboContext {
public:
    NuboContext() = default;
    NuboContext(const NuboContext&) = delete;
    NuboContext& operator=(const NuboContext&) = delete;
    // terminate, then everything the context owns deleted.
    ~NuboContext();

    // All controllers deleted, then the sample controllers (standalone) or
    // those the host discovers in the scope (cuNumber for NUBO_SCOPE_CU).
    int discover(int scope, unsigned int cuNumber);
    // TERMNUBO when the session is open; no session, no proposal issued.
    void terminate();
    bool sessionOpen() const { return sessionOpen_; }
    void setSessionOpen(bool open) { sessionOpen_ = open; }
    bool proposeIssued() const { return proposeIssued_; }
    bool resyncOnExit() const { return resyncOnExit_; }
    void setResyncOnExit(bool resync) { resyncOnExit_ = resync; }
    // The host-component trace switch sent with every request.
    bool hostTrace() const;
    void setHostTrace(bool on);

    std::vector<s_NuboController*>& controllers() { return controllers_; }
    std::vector<s_NuboCu*>& cus(s_NuboController* controller) { return controller->cus; }
    std::vector<s_NuboDevice*>& devices(s_NuboController* controller) { return controller->devices; }
    std::vector<s_NuboPort*>& ports(s_NuboController* controller) { return controller->ports; }

    // The controller's CUs and ports rebuilt from a new proposal: 0, -1, or
    // -2 when the host's I/O supervisor failed for it (a new discovery is
    // needed).
    int proposeController(s_NuboController* controller, bool fullMode);
    // The controller's device ranges rebuilt for its accepted CUs.
    int proposeDevices(s_NuboController* controller);
    // Recalculations with the CUs (ranges) of one controller accepted or
    // rejected; each one the host processed takes the flag.
    int setCusAccepted(const std::vector<s_NuboCu*>& cus, bool accept);
    int setDevicesAccepted(const std::vector<s_NuboDevice*>& devices, bool accept);
    // Recalculations with one change request; kind NUBO_EDIT_DESCRIPTION,
    // NUBO_EDIT_LPGROUP (8 characters) or NUBO_EDIT_CUNUMBER for a CU,
    // NUBO_EDIT_DESCRIPTION (32 characters), NUBO_EDIT_OSGROUP or
    // NUBO_EDIT_COUNT for a range. The record takes the host's answer.
    int editCu(int kind, s_NuboCu* cu, unsigned int newNumber, const char* lpGroup, const char* description);
    int editDevice(int kind, s_NuboDevice* device, unsigned int newCount, const char* osGroup, const char* description);
    // The controller's current proposal defined in the configuration's
    // host objects and bound to physical controllers; the updates show
    // their own failures. 0.
    int applyController(s_NuboController* controller);

    // The profile keywords again from the host: 0 when any was read.
    int loadPolicies();
    std::vector<s_NuboPrfPolicy*>& policies() { return policies_; }
    // Rebuilt from policies(): those with a value; those without one that
    // have a default.
    const std::vector<s_NuboPrfPolicy*>& explicitPolicies();
    const std::vector<s_NuboPrfPolicy*>& defaultPolicies();
    // The groups of the kind (NUBO_GROUP_LP, NUBO_GROUP_OS) again from the
    // host; empty after a failed request.
    std::vector<s_NuboGroup*>& loadGroups(int kind);
    std::vector<s_NuboGroup*>& lpGroups() { return lpGroups_; }
    std::vector<s_NuboGroup*>& osGroups() { return osGroups_; }
    // The host-component profile's name, asked for once; empty when the
    // host could not tell.
    const char* profileName();

    // Read access to a proposal area (a host reply buffer): its LSHI
    // record, the number of LSRI/LSCI pairs, the i-th LSRI, the LSRI of a
    // CU (by its number; the first of equal numbers), the device range of
    // an LSRI that a device record stands for, and the records that an LSRI
    // or a range stands for. None (null) where the area does not hold it; a
    // chain broken by a wrong descriptor or a length outside the area is
    // traced and ends the walk there.
    static uint8_t* headerRecord(const uint8_t* area);
    static int resourceCount(const uint8_t* area);
    static uint8_t* resourceRecord(const uint8_t* area, int index);
    static uint8_t* findResource(const uint8_t* area, const s_NuboCu* cu);
    static uint8_t* findResourceByNumber(const uint8_t* area, unsigned int number);
    static uint8_t* findRange(const uint8_t* lsri, const s_NuboDevice* device);
    static s_NuboCu* findCuOfResource(const s_NuboController* controller, const uint8_t* lsri);
    static s_NuboCu* findCuOfDevice(const s_NuboController* controller, const s_NuboDevice* device);

private:
    int discoverSample();
    int discoverFromHost(int scope, unsigned int cuNumber);
    int sampleCus(s_NuboController* controller);
    int proposeFromHost(s_NuboController* controller, bool fullMode);
    int sampleDevices(s_NuboController* controller);
    int proposeDevicesFromHost(s_NuboController* controller);
    int updateSerials(s_NuboController* controller);
    int readPorts(s_NuboController* controller);
    void deleteControllers();
    void deletePolicies();

    bool sessionOpen_ = false;
    std::vector<s_NuboController*> controllers_; // owning, in discovery order
    bool proposeIssued_ = false;
    bool resyncOnExit_ = false;
    std::vector<s_NuboPrfPolicy*> policies_; // owning
    std::vector<s_NuboPrfPolicy*> explicitPolicies_;
    std::vector<s_NuboPrfPolicy*> defaultPolicies_;
    std::vector<s_NuboGroup*> lpGroups_; // owning
    std::vector<s_NuboGroup*> osGroups_; // owning
    char profileName_[64] = "";
};
