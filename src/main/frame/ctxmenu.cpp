// The context menus of the diagram's objects, by type code, and the
// in-house menu of the diagram's background.
#include <cstring>
#include <iterator>

#include <plat/menu.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "ctxrows.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/dirsoc.h"
#include "di/diview.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/objname.h"
#include "di/offending.h"
#include "di/pcu.h"
#include "di/switch.h"
#include "hi/hiframe.h"
#include "hi/hproc.h"
#include "hi/hswitch.h"
#include "main/cmdids.h"
#include "main/delete.h"
#include "main/mainlib.h"
#include "main/mouse.h"
#include "main/perf/tpxc.h"
#include "mainres.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/records_dir.h"

namespace {

constexpr int32_t FEATURE_COPY = 22;
constexpr uint32_t CONFIG_MODE_BASIC = 1;
// Channel subsystems 0 to 3 have command ids of their own. The size of kCssGroups and the range
// check in appendCssGroups both follow from this number.
constexpr uint32_t CSS_IDS = 4;

// The first condition of a row decides whether the item appears, the second whether it can be
// chosen. The two opening rows send the same command under opposite conditions, so one of them
// heads the menu; appendConnector has to set both facts for that.
constexpr MenuRow kPatchport[] = {
    {IDM_POPUP_PATCHPORT, 5584, C::GeneralBox},
    {IDM_POPUP_PATCHPORT, 5580, C::NotGeneralBox},
    {IDM_POPUP_PATCHPORT_EDIT, 5581},
    kMenuSeparator,
    {IDM_POPUP_PATCHPORT_TAMBOLINK, 5582, C::Always, C::FibreLink},
    {IDM_POPUP_PATCHPORT_CABLE, 5583, C::Always, C::CableEditable},
};

// One table serves both kinds of converter: the IDM_POPUP_CVTR_TAMBOLINK row appears for a
// serial-to-parallel one and is left out for the other.
constexpr MenuRow kConverter[] = {
    {IDM_POPUP_CVTR, 5570},
    {IDM_POPUP_CVTR_EDIT, 5571},
    {IDM_POPUP_CVTR_INFO, 5572, C::Always, C::Labelled},
    {IDM_POPUP_CVTR_REPLACE, 5573},
    kMenuSeparator,
    {IDM_POPUP_CVTR_TAMBOLINK, 5574, C::SerialToParallel, C::FibreLink},
    {IDM_POPUP_CVTR_CABLE, 5575, C::Always, C::CableEditable},
};

// The separator with C::Device comes and goes with the device status items, so that no loose line
// is left above Hide. The two status rows send one command and differ in their text, the online
// one being filled in from the device.
constexpr MenuRow kController[] = {
    {IDM_POPUP_PCU, 5460},
    {IDM_POPUP_PCU_CUS, 5461},
    {IDM_POPUP_PCU_DEVS, 5462, C::Integrated},
    {IDM_POPUP_PCU_EDIT, 5463},
    {IDM_POPUP_PCU_COPY_SUB, 5470},
    {IDM_POPUP_PCU_EDIT_SUB, 5471},
    {IDM_POPUP_PCU_INFO, 5464},
    {IDM_POPUP_PCU_DELETE, 5469, C::Always, C::Always, Fill::Name},
    {0, 0, C::Device},
    {IDM_POPUP_PCU_DEVICE_STATUS, 5466, C::DeviceStandalone},
    {IDM_POPUP_PCU_DEVICE_STATUS, 5467, C::DeviceOnline, C::Always, Fill::Device},
    {IDM_POPUP_PCU_HIDE, 5468},
};

// The first item sends the controller's command, IDM_POPUP_PCU, so the handler of that command
// meets selections of more than one type.
constexpr MenuRow kCuInterface[] = {
    {IDM_POPUP_PCU, 5490},
    {IDM_POPUP_CUINT_CUS, 5491},
    {IDM_POPUP_CUINT_EDIT, 5492},
    kMenuSeparator,
    {IDM_POPUP_CUINT_CONNECT, 5493},
    {IDM_POPUP_CUINT_DISCONNECT, 5494, C::Always, C::Disconnectable},
    kMenuSeparator,
    {IDM_POPUP_CUINT_TAMBOLINK, 5495, C::Always, C::FibreLink},
    {IDM_POPUP_CUINT_CABLE, 5496, C::Always, C::CableEditable},
    {IDM_POPUP_CUINT_SHOW_CONNECTION, 5711, C::Always, C::ShowEnabled},
    {IDM_POPUP_CUINT_HIDE_CONNECTION, 5712, C::Always, C::HideEnabled},
};

constexpr MenuRow kDeviceInterface[] = {
    {IDM_POPUP_PCU, 5500},
    {IDM_POPUP_DEVINT_CUS, 5501},
    {IDM_POPUP_DEVINT_EDIT, 5502},
    {IDM_POPUP_DEVINT_INFO, 5503},
    kMenuSeparator,
    {IDM_POPUP_DEVINT_CABLE, 5504, C::Always, C::CableEditable},
};

// The matrix command has two rows: a greyed one while there is no switch configuration, and one
// that carries the configuration's id. If the two facts were not opposites, the item would show
// twice or not at all.
constexpr MenuRow kDirector[] = {
    {IDM_POPUP_DIR, 5420},
    {IDM_POPUP_DIR_CUS, 5421, C::Always, C::InternalController},
    {IDM_POPUP_DIR_DEVS, 5422, C::Always, C::InternalController},
    {IDM_POPUP_DIR_CONFIGS, 5423},
    {IDM_POPUP_DIR_MATRIX, 5424, C::NoSwitchConfig, C::Never},
    {IDM_POPUP_DIR_MATRIX, 5429, C::SwitchConfig, C::Always, Fill::Config},
    {IDM_POPUP_DIR_EDIT, 5425},
    {IDM_POPUP_DIR_INFO, 5426},
    {IDM_POPUP_DIR_DELETE, 5430, C::Always, C::Always, Fill::Name},
    kMenuSeparator,
    {IDM_POPUP_DIR_STATUS, 5428},
};

// Begins with the same command as kPortOrLink, but appendPortOrLink returns false for this table,
// so that item does not become the default.
constexpr MenuRow kInternalLink[] = {
    {IDM_POPUP_DIR, 5440},
    {IDM_POPUP_DIRPORT_EDIT, 5441},
    {IDM_POPUP_DIRLINK_CUS, 5442, C::Always, C::InternalController},
    {IDM_POPUP_DIRLINK_DEVS, 5443, C::Always, C::InternalController},
    {IDM_POPUP_DIRLINK_HIDE, 5444},
    kMenuSeparator,
    {IDM_POPUP_DIRSOC_STATUS, 5445},
};

// Serves ports, and links other than the internal one. For a link, IsPort is false: Connect is
// greyed and the IDM_POPUP_DIRPORT_TAMBOLINK item is missing.
constexpr MenuRow kPortOrLink[] = {
    {IDM_POPUP_DIR, 5450},
    {IDM_POPUP_DIRPORT_EDIT, 5451},
    kMenuSeparator,
    {IDM_POPUP_DIRPORT_CONNECT, 5452, C::Always, C::IsPort},
    {IDM_POPUP_DIRPORT_DISCONNECT, 5453, C::Always, C::Disconnectable},
    kMenuSeparator,
    {IDM_POPUP_DIRPORT_TAMBOLINK, 5454, C::IsPort, C::FibreLink},
    {IDM_POPUP_DIRPORT_CABLE, 5455, C::Always, C::CableEditable},
    {IDM_POPUP_DIRPORT_SHOW_CONNECTION, 5711, C::Always, C::ShowEnabled},
    {IDM_POPUP_DIRPORT_HIDE_CONNECTION, 5712, C::Always, C::HideEnabled},
    kMenuSeparator,
    {IDM_POPUP_DIRSOC_STATUS, 5456},
};

// The delete item has Fill::Name, so setName must have run on the facts before this table is
// appended.
constexpr MenuRow kString[] = {
    {IDM_POPUP_HOS, 5510},
    {IDM_POPUP_HOS_DEVS, 5511},
    {IDM_POPUP_HOS_EDIT, 5512},
    {IDM_POPUP_HOS_INFO, 5513},
    {IDM_POPUP_HOS_DELETE, 5515, C::Always, C::Always, Fill::Name},
};

constexpr MenuRow kStringInterface[] = {
    {IDM_POPUP_HOS, 5520},
    {IDM_POPUP_HOSINT_DEVS, 5521},
    kMenuSeparator,
    {IDM_POPUP_HOSINT_CONNECT, 5522},
    {IDM_POPUP_HOSINT_DISCONNECT, 5523, C::Always, C::Disconnectable},
    kMenuSeparator,
    {IDM_POPUP_HOSINT_CABLE, 5524, C::Always, C::CableEditable},
};

constexpr MenuRow kCrossbarLink[] = {
    {IDM_POPUP_LINK_EDIT, 5560},
    kMenuSeparator,
    {IDM_POPUP_LINK_CABLE, 5561, C::Always, C::CableEditable},
};

// Without its host partition a partition offers only to be hidden.
constexpr MenuRow kPartition[] = {
    {IDM_POPUP_PART, 5400, C::HostPartition},
    {IDM_POPUP_PART_COPY, 5406, C::HostPartition, C::CopyPartition},
    {IDM_POPUP_PART_INFO, 5401, C::HostPartition},
    {IDM_POPUP_PART_HIDE, 5402},
    {0, 0, C::HostPartition},
    {IDM_POPUP_PART_STATUS, 5403, C::HostPartition},
    {IDM_POPUP_PART_PERFORMANCE, 5404, C::HostPartition, C::Performance},
};

// A processor's menu in parts: one of several channel subsystems has its
// CSS groups in place of the partition and CHPID items and no status item.
constexpr MenuRow kProcessorFirst[] = {{IDM_POPUP_PROC, 5381}};
// Left out for a processor of several channel subsystems, where the rows of kCssGroups take this
// place.
constexpr MenuRow kProcessorPartsChpids[] = {
    {IDM_POPUP_PROC_PARTS, 5382, C::Always, C::CorvellActive},
    {IDM_POPUP_PROC_CHPIDS, 5383},
};
// Ends with a separator because the performance item, and for some processors the status item, is
// appended right after it.
constexpr MenuRow kProcessorEdit[] = {
    {IDM_POPUP_PROC_EDIT, 5384},
    {IDM_POPUP_PROC_INFO, 5385},
    {IDM_POPUP_PROC_DELETE, 5389, C::Always, C::Always, Fill::Name},
    {IDM_POPUP_PROC_COPY, 5399, C::Always, C::CopyAllowed, Fill::Name},
    {IDM_POPUP_PROC_HIDE, 5387},
    kMenuSeparator,
};
// A table of its own, since appendProcessor leaves this one item out for a processor of several
// channel subsystems.
constexpr MenuRow kProcessorStatus[] = {{IDM_POPUP_PROC_STATUS, 5388, C::Always, C::BasicMode}};
constexpr MenuRow kProcessorPerformance[] = {{IDM_POPUP_PROC_PERFORMANCE, 5398, C::Always, C::Performance}};

constexpr MenuRow kCrossbarPort[] = {
    {IDM_POPUP_SWITCH, 5550},
    kMenuSeparator,
    {IDM_POPUP_PORT_CONNECT, 5551},
    {IDM_POPUP_PORT_DISCONNECT, 5552, C::Always, C::Disconnectable},
    kMenuSeparator,
    {IDM_POPUP_PORT_CABLE, 5553, C::Always, C::CableEditable},
};

constexpr MenuRow kSegment[] = {
    {IDM_POPUP_SEG, 5480},
    {IDM_POPUP_SEG_CUS, 5481},
    {IDM_POPUP_SEG_EDIT, 5482},
    {IDM_POPUP_SEG_INFO, 5483},
};

// The second and third rows exclude each other: without a visualized configuration the menu offers
// the list of configurations, with one it offers that configuration's matrix by name.
constexpr MenuRow kCrossbar[] = {
    {IDM_POPUP_SWITCH, 5540},
    {IDM_POPUP_SWITCH_CONFIGS, 5541, C::NoCrossbarConfig},
    {IDM_POPUP_SWITCH_MATRIX, 5545, C::CrossbarConfig, C::Always, Fill::Config},
    {IDM_POPUP_SWITCH_EDIT, 5542},
    {IDM_POPUP_SWITCH_INFO, 5543},
    {IDM_POPUP_SWITCH_DELETE, 5546, C::Always, C::Always, Fill::Name},
};

constexpr MenuRow kUnit[] = {
    {IDM_POPUP_UNIT_EDIT, 5530},
    {IDM_POPUP_UNIT_DEVS, 5531},
    {IDM_POPUP_UNIT_INFO, 5532},
    {0, 0, C::Device},
    {IDM_POPUP_UNIT_DEVICE_STATUS, 5533, C::DeviceStandalone},
    {IDM_POPUP_UNIT_DEVICE_STATUS, 5534, C::DeviceOnline, C::Always, Fill::Device},
};

// Chooses between two first items as kPatchport does, but here appendItems sets the pair of facts.
constexpr MenuRow kCabinet[] = {
    {IDM_POPUP_CAB, 5595, C::GeneralBox},
    {IDM_POPUP_CAB, 5590, C::NotGeneralBox},
    {IDM_POPUP_CAB_EDIT, 5591},
    {IDM_POPUP_CAB_INFO, 5592},
    {IDM_POPUP_CAB_DELETE, 5594, C::Always, C::Always, Fill::Name},
};

// These four texts are the program's own, not the catalogue's.
constexpr MenuRow kChannelSubsystem[] = {
    {IDM_POPUP_CS_PARTS, 0, C::Always, C::Always, Fill::None, "&Partitions..."},
    {IDM_POPUP_CS_CHPIDS, 0, C::Always, C::Always, Fill::None, "&CHPIDs..."},
    {IDM_POPUP_CS_EDIT, 0, C::Always, C::Always, Fill::None, "&Edit..."},
    {IDM_POPUP_CS_COPY, 0, C::Always, C::CopyAllowed, Fill::None, "Cop&y..."},
};

// A processor of several channel subsystems: a partition and a CHPID item
// per channel subsystem that the command ids hold.
constexpr MenuRow kCssGroups[] = {
    {IDM_POPUP_CS0_PARTS, 5390},      {IDM_POPUP_CS0_CHPIDS, 5391},     {IDM_POPUP_CS0_PARTS + 1, 5392},
    {IDM_POPUP_CS0_CHPIDS + 1, 5393}, {IDM_POPUP_CS0_PARTS + 2, 5394},  {IDM_POPUP_CS0_CHPIDS + 2, 5395},
    {IDM_POPUP_CS0_PARTS + 3, 5396},  {IDM_POPUP_CS0_CHPIDS + 3, 5397},
};
// Two rows for each id, 2 * 4 = 8. The table is indexed by channel subsystem id, so with a row too
// few the last group would read past the end.
static_assert(std::size(kCssGroups) == 2 * CSS_IDS);

// The flags every menu may use, computed once per menu.
MenuFacts commonFacts(const tagHEADER* object)
{
    MenuFacts facts;
    facts.set(C::CableEditable, delete_hasEditableCable(object));
    facts.set(C::Disconnectable, delete_canDisconnect(object));
    facts.set(C::FibreLink, delete_hasFiberLink(object));
    facts.set(C::Performance, tpxc_isPerformanceDataAvailable());
    // A result of 0 from hi_rhomSupports counts as a yes. In a standalone run the question is not
    // asked at all and copying is greyed.
    facts.set(C::CopyAllowed, !getRunningStandalone() && hi_rhomSupports(FEATURE_COPY) == 0);
    return facts;
}

// For the kinds whose items carry it: a partition without its host
// partition has no name.
void setName(MenuFacts& facts, const tagHEADER* object)
{
    char name[1100];
    nameObjectBarText(object, name, sizeof name);
    facts.name = name;
}

bool isGeneralBox(const tagCABINET* cabinet)
{
    // No cabinet counts as no general box, so callers may pass the pointer unchecked.
    return cabinet != nullptr && cabinet->lGeneralBox != 0;
}

void appendConnector(HMENU menu, tagCONNECTOR* connector, MenuFacts& facts)
{
    if (connector->wKind == CONNECTOR_PATCHPORT) {
        // A patchport without a panel is treated as outside a general box; the order of the tests
        // keeps a null panel from being read.
        const bool box = connector->lpPanel != nullptr && isGeneralBox(connector->lpPanel->lpCabinet);
        facts.set(C::GeneralBox, box);
        facts.set(C::NotGeneralBox, !box);
        ctxrows_append(menu, kPatchport, facts);
        return;
    }
    // Other kinds leave the menu empty, and mouse_showContextMenu then sets no default item.
    if (connector->wKind != CONNECTOR_SERIAL_TO_PARALLEL && connector->wKind != CONNECTOR_PARALLEL_TO_SERIAL)
        return;
    facts.set(C::SerialToParallel, connector->wKind == CONNECTOR_SERIAL_TO_PARALLEL);
    facts.set(C::Labelled, !converter_isUnlabelled(connector));
    ctxrows_append(menu, kConverter, facts);
}

void appendDirector(HMENU menu, tagDIR* dir, MenuFacts& facts)
{
    facts.set(C::InternalController, dir_findInternalController(dir) != nullptr);
    facts.set(C::SwitchConfig, dir->lpVisConfig != nullptr);
    facts.set(C::NoSwitchConfig, dir->lpVisConfig == nullptr);
    // The id is fetched only when there is a configuration. The one row that shows it depends on
    // SwitchConfig, so it is not missed otherwise.
    if (dir->lpVisConfig)
        facts.config = HSwitchConfig_getTaggedId(dir->lpVisConfig);
    ctxrows_append(menu, kDirector, facts);
}

// The internal link's menu has no default item: false then.
bool appendPortOrLink(HMENU menu, tagHEADER* plug, MenuFacts& facts)
{
    tagDIRSOC* socket = dirPL_dirSoc(plug);
    LOCALASSERT(socket != nullptr && socket->lpDir != nullptr);
    const bool port = plug->type == TYPE_DIRPORT;
    // The lookup is made for links only. The test compares addresses: the plug has to be the very
    // link that the director gives as its internal one.
    if (!port && dir_findInternalDirLink(socket->lpDir) == reinterpret_cast<tagDIRLINK*>(plug)) {
        facts.set(C::InternalController, dir_findInternalController(socket->lpDir) != nullptr);
        ctxrows_append(menu, kInternalLink, facts);
        return false;
    }
    facts.set(C::IsPort, port);
    // Ports and links each keep the hidden flag in their own struct, so the type must pick the
    // cast. The flag then decides between the Show and Hide items.
    const int32_t hidden =
        port ? reinterpret_cast<tagDIRPORT*>(plug)->lConnHidden : reinterpret_cast<tagDIRLINK*>(plug)->lConnHidden;
    ctxrows_setShowHide(facts, hidden != 0);
    ctxrows_append(menu, kPortOrLink, facts);
    return true;
}

void appendPartition(HMENU menu, tagLPAR* lpar, MenuFacts& facts)
{
    const tagHPART* hpart = lpar->lpHPart;
    facts.set(C::HostPartition, hpart != nullptr);
    // Reads CopyAllowed back, so commonFacts must have filled the facts before. The null test
    // stands ahead of strcmp, which reads the host partition's name; a partition named "*" cannot
    // be copied.
    facts.set(C::CopyPartition, hpart != nullptr && facts[C::CopyAllowed] && std::strcmp(hpart->szName, "*") != 0);
    ctxrows_append(menu, kPartition, facts);
}

// One group of partition and CHPID items per channel subsystem, in the
// processor's list order.
void appendCssGroups(HMENU menu, tagHPROC* hproc)
{
    // The list made here is released at the end. A subsystem that is left out skips just its own
    // pass of the loop, so the release still happens.
    OCL set = ocl_new(4);
    HProc_HCSSet(hproc, &set);
    for (int32_t i = 0; i < ocl_size(set); ++i) {
        const auto* css = reinterpret_cast<const tagHCS*>(ocl_at(set, i));
        LOCALASSERT(css != nullptr && css->hdr.type == TYPE_HCS);
        // The command ids hold four channel subsystems: another would run
        // the commands after them.
        if (css->ulCssId >= CSS_IDS) {
            imt_printf("context menu: channel subsystem %u of %s left out", css->ulCssId, hproc->szProcId);
            continue;
        }
        ctxrows_appendSeparator(menu);
        // The id, not the position in the list, picks the rows: id 2 starts at row 2 * 2 = 4 and
        // takes rows 4 and 5. A processor with just subsystems 0 and 2 thus gets rows 0, 1, 4 and
        // 5. Empty facts are enough, as these rows name no condition.
        ctxrows_append(menu, &kCssGroups[2 * css->ulCssId], 2, MenuFacts{});
    }
    ocl_del(set);
}

void appendProcessor(HMENU menu, tagMACHINE* machine, MenuFacts& facts)
{
    // The menu describes the first current processor definition of the machine; its mode and
    // number of channel subsystems decide which parts are appended.
    tagHPROC* hproc = machine_firstCurrentHProc(machine);
    LOCALASSERT(hproc != nullptr && hproc->hdr.type == TYPE_HPROC);
    const bool xmp = HProc_isXMP(hproc);
    facts.set(C::CorvellActive, machine_CorvellActive(machine));
    facts.set(C::BasicMode, hproc->ulConfigMode == CONFIG_MODE_BASIC);
    // Has to come first, because mouse_showContextMenu makes the item at position 0 the default.
    ctxrows_append(menu, kProcessorFirst, facts);
    if (xmp) {
        appendCssGroups(menu, hproc);
        // Closes the last group. A group draws a line only above itself, so without this one the
        // edit items would run on from its CHPID item.
        ctxrows_appendSeparator(menu);
    } else {
        ctxrows_append(menu, kProcessorPartsChpids, facts);
    }
    ctxrows_append(menu, kProcessorEdit, facts);
    if (!xmp)
        ctxrows_append(menu, kProcessorStatus, facts);
    ctxrows_append(menu, kProcessorPerformance, facts);
}

void appendCrossbar(HMENU menu, tagSWITCH* crossbar, MenuFacts& facts)
{
    const int32_t config = switch_getVisualizedConfig(crossbar);
    // Configurations count from 0 and a negative number means none is visualized, so 0 still gives
    // the matrix item with its name.
    facts.set(C::CrossbarConfig, config >= 0);
    facts.set(C::NoCrossbarConfig, config < 0);
    if (config >= 0)
        facts.config = swConfig_getName(crossbar, config);
    ctxrows_append(menu, kCrossbar, facts);
}

// The object's items; false when the menu has no default item. An object
// of a type without a menu gets an empty one.
bool appendItems(HMENU menu, tagHEADER* object)
{
    MenuFacts facts = commonFacts(object);
    switch (object->type) {
    case TYPE_CONNECTOR:
        appendConnector(menu, reinterpret_cast<tagCONNECTOR*>(object), facts);
        break;
    case TYPE_CONTROLLER: {
        auto* controller = reinterpret_cast<tagCONTROLLER*>(object);
        // The name has to be in the facts before the rows are appended, since the delete item
        // takes its text from it. The other types with such an item do the same.
        setName(facts, object);
        const bool integrated = controller_integrated(controller);
        facts.set(C::Integrated, integrated);
        // Only an integrated controller is searched for an offending device. Null stands for no
        // device.
        ctxrows_setDevice(facts, integrated ? controller_findOffendingHDev(controller) : nullptr);
        ctxrows_append(menu, kController, facts);
        break;
    }
    case TYPE_CUINT:
        ctxrows_setShowHide(facts, reinterpret_cast<tagCUINT*>(object)->lConnHidden != 0);
        ctxrows_append(menu, kCuInterface, facts);
        break;
    case TYPE_DEVINT:
        ctxrows_append(menu, kDeviceInterface, facts);
        break;
    case TYPE_DIR:
        setName(facts, object);
        appendDirector(menu, reinterpret_cast<tagDIR*>(object), facts);
        break;
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
        // Returned directly, as this is the one case that may have no default item.
        return appendPortOrLink(menu, object, facts);
    case TYPE_HOS:
        setName(facts, object);
        ctxrows_append(menu, kString, facts);
        break;
    case TYPE_HOSINT:
        ctxrows_append(menu, kStringInterface, facts);
        break;
    case TYPE_LINK:
        ctxrows_append(menu, kCrossbarLink, facts);
        break;
    case TYPE_LPAR:
        appendPartition(menu, reinterpret_cast<tagLPAR*>(object), facts);
        break;
    case TYPE_MACHINE:
        setName(facts, object);
        appendProcessor(menu, reinterpret_cast<tagMACHINE*>(object), facts);
        break;
    case TYPE_PATH: {
        auto* path = reinterpret_cast<tagPATH*>(object);
        // Path menus are not built from the tables here, so the two facts they need are passed on
        // as plain flags.
        const bool cableEditable = facts[C::CableEditable];
        const bool performance = facts[C::Performance];
        if (ctxpath_usesCssSubmenus(path))
            mouse_addPathItemsByCSS(path, menu, cableEditable, performance);
        else
            mouse_addPathItems(path, menu, cableEditable, performance);
        break;
    }
    case TYPE_PORT:
        ctxrows_append(menu, kCrossbarPort, facts);
        break;
    case TYPE_SEGMENT:
        ctxrows_append(menu, kSegment, facts);
        break;
    case TYPE_SWITCH:
        setName(facts, object);
        appendCrossbar(menu, reinterpret_cast<tagSWITCH*>(object), facts);
        break;
    case TYPE_UNIT:
        ctxrows_setDevice(facts, unit_findOffendingHDev(reinterpret_cast<tagUNIT*>(object)));
        ctxrows_append(menu, kUnit, facts);
        break;
    case TYPE_CABINET: {
        const bool box = isGeneralBox(reinterpret_cast<tagCABINET*>(object));
        setName(facts, object);
        facts.set(C::GeneralBox, box);
        facts.set(C::NotGeneralBox, !box);
        ctxrows_append(menu, kCabinet, facts);
        break;
    }
    case TYPE_PCS:
        ctxrows_append(menu, kChannelSubsystem, facts);
        break;
    default:
        // The type is logged and the menu stays empty. The result is still true, but the caller
        // also checks the item count before it sets a default.
        imt_printf("context menu: no items for an object of type %d", static_cast<int>(object->type));
        break;
    }
    return true;
}

void checkItem(HMENU menu, UINT id, bool on)
{
    CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// The switches of the in-house background menu show the view as it is.
void markDiagramSwitches(HMENU menu)
{
    // The first two flags are kept in the negative, as hidden and as not all, so 0 means a check
    // mark. The flags for cabinets and patchports are positive and give one when they are not 0.
    checkItem(menu, IDM_POPUP_SHOW_PROCESSORS, getViewFlag(VIEWFLAG_PROCESSORS_HIDDEN) == 0);
    checkItem(menu, IDM_POPUP_SHOW_ALL_CHPIDS, getViewFlag(VIEWFLAG_NOT_ALL_CHPIDS) == 0);
    checkItem(menu, IDM_POPUP_SHOW_CABINETS, getViewFlag(VIEWFLAG_BOXES) != 0);
    checkItem(menu, IDM_POPUP_SHOW_PATCHPORTS, getViewFlag(VIEWFLAG_PATCHPORTS) != 0);
    OCL included = ocl_new(4);
    OCL excluded = ocl_new(4);
    diagramView_getSubsystemExceptions(&included, &excluded);
    // One exception of either sort is enough: 0 included and 1 excluded make 1, which enables the
    // item.
    mouse_enableItem(menu, IDM_POPUP_CLEAR_EXCEPTIONS, ocl_size(included) + ocl_size(excluded) > 0);
    ocl_del(included);
    ocl_del(excluded);
}

void track(HMENU menu, int32_t x, int32_t y)
{
    // The position comes in client coordinates of the display window, while TrackPopupMenu expects
    // screen coordinates. The chosen command goes to the main window as a message and is not
    // returned here.
    POINT at{x, y};
    ClientToScreen(main_getHWndDisplay(), &at);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, main_getMainHwnd(), nullptr);
}

} // namespace

std::vector<CtxMenuTable> ctxmenu_tables()
{
    // Taking the rows by reference keeps their array type, so std::size can count them. The tables
    // are static, so the result may outlive this call.
    auto table = [](const char* menu, const auto& rows) { return CtxMenuTable{menu, rows, std::size(rows)}; };
    // Conditions play no part in this list: the parts of the processor menu that exclude each
    // other, such as kProcessorPartsChpids and kCssGroups, are both in it.
    std::vector<CtxMenuTable> out{
        table("Processor", kProcessorFirst),
        table("Processor", kProcessorPartsChpids),
        table("Processor", kCssGroups),
        table("Processor", kProcessorEdit),
        table("Processor", kProcessorStatus),
        table("Processor", kProcessorPerformance),
        table("Channel subsystem", kChannelSubsystem),
        table("Partition", kPartition),
        table("Director", kDirector),
        table("Director port or link", kPortOrLink),
        table("Director internal link", kInternalLink),
        table("Crossbar switch", kCrossbar),
        table("Crossbar port", kCrossbarPort),
        table("Crossbar link", kCrossbarLink),
        table("Controller", kController),
        table("Control unit interface", kCuInterface),
        table("Device interface", kDeviceInterface),
        table("Segment", kSegment),
        table("String", kString),
        table("String interface", kStringInterface),
        table("Unit", kUnit),
        table("Cabinet", kCabinet),
        table("Patchport", kPatchport),
        table("Converter", kConverter),
    };
    for (const CtxMenuTable& t : ctxpath_tables())
        out.push_back(t);
    return out;
}

std::vector<MenuCommand> mouse_menuCommands(HMENU menu, const std::string& path)
{
    std::vector<MenuCommand> out;
    // A failure gives -1, and the loop then does not run, so the result is empty.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = "";
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        if (HMENU popup = GetSubMenu(menu, i)) {
            // Goes down into the submenu with its text added to the path: popup "B" inside "A"
            // gives its items the path "A > B". At the top level the path is empty and the text
            // stands alone, without a leading " > ".
            for (MenuCommand& c : mouse_menuCommands(popup, path.empty() ? text : path + " > " + text))
                out.push_back(std::move(c));
            continue;
        }
        const UINT id = GetMenuItemID(menu, i);
        // Separators have id 0, and -1 is what GetMenuItemID gives for an item without a command,
        // so neither is listed.
        if (id != 0 && id != static_cast<UINT>(-1))
            out.push_back(MenuCommand{path, id, text});
    }
    return out;
}

std::vector<MenuCommand> mouse_contextCommands()
{
    std::vector<MenuCommand> out;
    // Rows are listed whether or not an object would show them, so one command can occur several
    // times: IDM_POPUP_PATCHPORT comes twice from kPatchport, with two texts. Separators have
    // command 0 and are skipped.
    for (const CtxMenuTable& table : ctxmenu_tables())
        for (size_t i = 0; i < table.count; ++i)
            if (table.rows[i].command != 0)
                out.push_back(MenuCommand{std::string("context: ") + table.menu, table.rows[i].command,
                                          ctxrows_text(table.rows[i], MenuFacts{})});
    // The background menu is listed without asking for in-house mode, which is checked when the
    // menu is opened. If it cannot be loaded, the list ends with the tables.
    if (HMENU resource = LoadMenu(main_getModule(), MAKEINTRESOURCE(MAINRES_DIAGRAM_MENU))) {
        for (MenuCommand& c : mouse_menuCommands(GetSubMenu(resource, 0), "context: Diagram (in-house)"))
            out.push_back(std::move(c));
        DestroyMenu(resource);
    }
    return out;
}

void mouse_enableItem(HMENU menu, UINT commandId, bool enable)
{
    // By command id, the item is found in submenus too, so callers need not know where it sits.
    EnableMenuItem(menu, commandId, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void mouse_showContextMenu(tagHEADER* object, int32_t x, int32_t y)
{
    // No object means a click on the background, which has a menu in in-house mode only.
    if (object == nullptr) {
        if (!getInHouse())
            return;
        HMENU resource = LoadMenu(main_getModule(), MAKEINTRESOURCE(MAINRES_DIAGRAM_MENU));
        if (resource == nullptr)
            return;
        // The popup belongs to the loaded menu. Destroying that one frees both, so it has to wait
        // until tracking is over.
        HMENU menu = GetSubMenu(resource, 0);
        markDiagramSwitches(menu);
        track(menu, x, y);
        DestroyMenu(resource);
        return;
    }
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr)
        return;
    // appendItems stands first because it fills the menu that is then counted. TRUE makes the 0 a
    // position, not a command id: the first item becomes the default.
    if (appendItems(menu, object) && GetMenuItemCount(menu) > 0)
        SetMenuDefaultItem(menu, 0, TRUE);
    track(menu, x, y);
    // TrackPopupMenu returns once the menu is closed, so it can be destroyed here; it was built
    // for this one click.
    DestroyMenu(menu);
}
