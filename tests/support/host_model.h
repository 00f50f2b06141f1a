// Builds host-object models for tests: processors with and without several
// channel subsystems, partitions, CHPIDs of every access mode, switches with
// ports and configurations, control units, devices, OS configurations with
// EDTs, esoterics and device-OS links sharing templates. Every relation is
// made through HObjs_link, as the program makes it. fillHost puts the LH
// record of every object built into a FakeHost store, so that a test starts
// from a model that equals the host.
#pragma once

#include <cstdint>
#include <vector>

#include "hi/hdevostemp.h"
#include "objs/records.h"
#include "support/fake_host.h"

namespace kwbtest {

constexpr uint32_t CHPID_CFR = 7; // coupling receiver type
constexpr uint32_t CHPID_CFS = 8; // coupling sender type

class HostModel {
public:
    tagHPROC* proc(const char* id, bool multiCss = false);
    tagHCS* cs(tagHPROC* proc, uint32_t cssId);
    // A partition with an image number (0: none); "*" is the reserved one.
    tagHPART* part(tagHPROC* proc, const char* name, uint32_t cssId, uint32_t imageNum);
    // Access mode 1 dedicated, 2 reconfigurable, 3 shared, 4 spanned (with
    // the mask of its CSSs); managed when `managed`; a dynamic switch when
    // dynamicSwitch is not 0.
    tagHCHPID* chpid(tagHPROC* proc, uint32_t chpid, uint32_t cssId, uint32_t type = 17, uint32_t mode = 1,
                     uint8_t cssMask = 0, bool managed = false, uint32_t dynamicSwitch = 0);
    tagHCHPIDPART* chpidPart(tagHCHPID* chpid, tagHPART* part, uint32_t linkType = 2);
    tagHSWITCH* hswitch(uint32_t number);
    tagHPORT* port(tagHSWITCH* sw, uint32_t number);
    tagHSWITCHCONFIG* switchConfig(tagHSWITCH* sw, const char* id, uint32_t location = 'I');
    tagHCU* cu(uint32_t number, const char* unit = "3990");
    tagHCUPROC* cuProc(tagHCU* cu, tagHPROC* proc, uint32_t cssId);
    tagHCUCHPID* cuChpid(tagHCU* cu, tagHCHPID* chpid);
    // A device; `cf` makes it a coupling-facility device.
    tagHDEV* dev(uint32_t devId, const char* unit = "3390", bool cf = false);
    tagHDEVPROC* devProc(tagHDEV* dev, tagHPROC* proc, uint32_t cssId);
    tagHOPSYS* opsys(const char* id);
    // An OS configuration with every host device of the store defined to
    // it, without parameters.
    tagHOPSYS* opsysOfAllDevices(const char* id);
    tagHEDT* edt(tagHOPSYS* opsys, const char* id);
    tagHESOTERIC* esoteric(tagHEDT* edt, const char* name);
    // The link with the template of the attributes, found or created.
    tagHDEVOS* devOS(tagHDEV* dev, tagHOPSYS* opsys, const HDevOSAttrs& attrs);

    // Attributes of a device type with parameters given as name, value.
    static HDevOSAttrs attrs(const char* unit, const char* model,
                             std::vector<std::pair<const char*, const char*>> parms, uint32_t schs = 0);

    // What the host makes of an image control unit request: each
    // specification's unit (found by number or made, of type "SCTC" with the
    // serial) attached to the CHPID with the link address when the CHPID has
    // a dynamic switch, defined for its processor or CSS with the image's
    // CUADD (the image number of a partition that has one, else 255) and the
    // unit-address count, and each requested device that does not exist yet,
    // at unit addresses from 0; a unit is also connected to the partner's
    // switch port. New units without a physical one and new devices go into
    // the lists. Install it as the fake host's imageHCusInModel.
    int32_t defineImageHCus(const FakeHost::ImageHCuRequest& request, OCL* newCus, OCL* newDevices);

    // Every object built marked new, as a refresh from the host marks what
    // it adds; the host's change must be open (GstaHiUpdates).
    void markAllNew() const;

    // The LH record of every object built, into the host's store.
    void fillHost(FakeHost& host) const;

private:
    std::vector<tagHOBJ*> built_;
};

// One row of the host's switch query table.
struct SwitchTypeRow {
    const char* type;
    const char* model;
    int32_t internalPort;
    char lurke = ' ';
    int32_t lowPort = 0;
    int32_t highPort = 0xFF;
};
// The switch query table loaded from a host that answers these rows (none
// empties it); the table's code.
int32_t loadSwitchTypes(const std::vector<SwitchTypeRow>& rows);

} // namespace kwbtest
