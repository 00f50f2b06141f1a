// The status sheets: how every answering Skelda host sees one CHPID, device,
// switch, control unit or switch port, one detail tab per host (titled
// with its display name) and a last "Summary" tab that lists them all. The
// records are the data interface's; a sheet lives for one call of its
// entry (main/status/iostatus.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "di/chpops.h"
#include "di/devops.h"
#include "di/dirops.h"
#include "di/hcustatus.h"
#include "di/portops.h"
#include "main/wizard.h"
#include "objs/records.h"
#include "objs/records_host.h"

// A tabbed sheet on the wizard base: its pages are tabs, with OK and Cancel.
class StatusPage : public Wizard {
public:
    StatusPage(const std::string& caption, int pageLimit);
    ~StatusPage();

private:
    std::string caption_;
};

// What a kind of status sheet is made of: the host object and its record,
// the query, the caption, the detail tab and the summary's list name.
struct ChpidStatusKind {
    using Object = tagHCHPID;
    using Info = HChpidStatusInfo;
};
struct DeviceStatusKind {
    using Object = tagHDEV;
    using Info = HDevStatusInfo;
};
struct DirStatusKind {
    using Object = tagHSWITCH;
    using Info = HSwitchStatusInfo;
};
struct CuStatusKind {
    using Object = tagHCU;
    using Info = HCuStatusInfo;
};
struct PortStatusKind {
    using Object = tagHPORT;
    using Info = HPortStatusInfo;
};

template <class Kind> class StatusSheet : public StatusPage {
public:
    using Object = typename Kind::Object;
    using Info = typename Kind::Info;

    // The sheet holds a tab per record and the summary, however many
    // systems answered.
    StatusSheet(Object* object, std::vector<Info> records);
    ~StatusSheet();

    // The tabs of the records whose system the registry knows (the others
    // reported, but for devices), the summary last; run from the focus
    // host's tab when it has one, else from the summary. The sheet's result
    // (1 OK, 0 Cancel); the tabs are deleted once it has closed.
    INT_PTR run(HWND parent);
    std::vector<Info>& records() { return records_; }
    Object* object() const { return object_; }

private:
    Object* object_;
    std::vector<Info> records_;
    std::vector<WizDialog*> tabs_;
};

using ChpidStatusSheet = StatusSheet<ChpidStatusKind>;
using DeviceStatusSheet = StatusSheet<DeviceStatusKind>;
using DirStatusSheet = StatusSheet<DirStatusKind>;
using CuStatusSheet = StatusSheet<CuStatusKind>;
using PortStatusSheet = StatusSheet<PortStatusKind>;

extern template class StatusSheet<ChpidStatusKind>;
extern template class StatusSheet<DeviceStatusKind>;
extern template class StatusSheet<DirStatusKind>;
extern template class StatusSheet<CuStatusKind>;
extern template class StatusSheet<PortStatusKind>;

// The display name of the system whose access-method name a record carries
// (as diGetSystemName gives it, without brackets); empty when the registry
// has no such system.
std::string status_systemTitle(const std::string& applName);
