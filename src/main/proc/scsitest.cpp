#include "main/scsitest.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/hiscsi.h"
#include "hi/rhcalls.h"
#include "hi/rhomconv.h"
#include "main/dlgaccess.h"
#include "main/macproccheck.h"
#include "main/mainlib.h"
#include "main/uow.h"
#include "objs/kwbctype.h"
#include "objs/obugb.h"
#include "objs/op.h"

namespace {

constexpr DWORD SCSI_HELP_ID = 5960;
constexpr int SCSI_FONT_POINTS = 8;
constexpr int SCSI_POINTS_PER_INCH = 72;
constexpr uint8_t SCSI_TYPE_NUMBER = 2, SCSI_TYPE_HEX = 3, SCSI_TYPE_ENUM = 6;
constexpr uint32_t SCSI_NUMBER_BYTES = 4;

struct ScsiTest {
    OBUTW* log = nullptr;
    HFONT font = nullptr;
};

ScsiTest g_scsi;

void scsiLogText(const std::string& text)
{
    if (g_scsi.log != nullptr)
        obuTwStrcpy(g_scsi.log, text.c_str());
}

// What the editors refused goes into the log.
void scsiLogRefusal(const std::string& why)
{
    scsiLogText("error: " + why + "\r\n");
}

std::string scsiFieldText(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

bool scsiChecked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void scsiEnable(HWND dialog, int id, bool on)
{
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// The host's answer logged, and shown when it is an error.
void scsiLogResult(HWND dialog, const std::string& call, uint32_t rc)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s returned 0x%lx\r\n", call.c_str(), static_cast<unsigned long>(rc));
    scsiLogText(text);
    if (rh_failed(static_cast<int32_t>(rc)))
        diDisplayHIError(dialog, rc);
}

void scsiLogDevice(const LHOII* record, const LHCII* configs, bool withParms)
{
    ScsiDevice device;
    std::string error;
    const bool whole = scsirec_read(record, device, error);
    char text[512];
    scsiLogText("\r\n");
    std::snprintf(text, sizeof text, "LHOIILGTH  = %lu = 0x%lx\r\n", static_cast<unsigned long>(record->lLength),
                  static_cast<unsigned long>(static_cast<uint32_t>(record->lLength)));
    scsiLogText(text);
    scsiLogText("LHOIIDEVN  = \"" + device.name + "\"\r\n");
    scsiLogText("LHOIIDESCR = \"" + device.description + "\"\r\n");
    scsiLogText("LHOIIUNIT  = \"" + device.unit + "\"\r\n");
    std::string connected;
    for (uint32_t i = 0; configs != nullptr && i < configs->ulCount; ++i)
        connected += " " + std::string(configs->aEntries[i].szName, strnlen(configs->aEntries[i].szName, 9));
    scsiLogText("connected operating systems" + (connected.empty() ? std::string(": (none)") : ":" + connected) +
                "\r\n");
    scsiLogText("number of parameters = " + std::to_string(device.parms.size()) + "\r\n");
    for (size_t n = 0; withParms && n < device.parms.size(); ++n) {
        const ScsiParm& p = device.parms[n];
        const auto i = static_cast<unsigned long>(n);
        scsiLogText("\r\n");
        std::snprintf(text, sizeof text,
                      "    LHOIDPNAME(%lu) = \"%s\"\r\n    LHOIDPID  (%lu) = %d\r\n    LHOIDPPAR (%lu) = %d\r\n"
                      "    LHOIDPTYPE(%lu) = %d\r\n    LHOIDPTYPE(%lu) = %s\r\n    LHOIDPCMPD(%lu) = %c\r\n"
                      "    LHOIDPLEN (%lu) = %d = 0x%lx\r\n    LHOIDPCNT (%lu) = %d\r\n    LHOIDPLVL (%lu) = %d\r\n",
                      i, p.name.c_str(), i, p.id, i, p.parent, i, p.type, i, hi_GetParmTypeName(p.type), i, p.compound,
                      i, p.length, static_cast<unsigned long>(p.length), i, p.count, i, p.level);
        scsiLogText(text);
        for (size_t v = 0; v < p.values.size(); ++v) {
            std::snprintf(text, sizeof text, "    LHOIDVLEN (%lu,%lu) = %d\r\n", i, static_cast<unsigned long>(v),
                          static_cast<int>(p.values[v].size()));
            scsiLogText(text);
            std::snprintf(text, sizeof text, "    LHOIDVALUE(%lu,%lu) = \"", i, static_cast<unsigned long>(v));
            scsiLogText(text + std::string(p.values[v].c_str()) + "\"\r\n");
        }
    }
    if (!whole)
        scsiLogRefusal(error);
}

std::string scsiQuoted(const char* field, size_t width)
{
    return "\"" + std::string(field, strnlen(field, width)) + "\"";
}

void scsiLogAttribute(const LHOUI* type, const LHOUIENTRY& e, unsigned long n)
{
    auto line = [n](const char* label, const std::string& value) {
        char text[128];
        std::snprintf(text, sizeof text, "    %-15s (%lu) = ", label, n);
        scsiLogText(text + value + "\r\n");
    };
    auto flag = [](char c) { return std::string("'") + c + "'"; };
    auto number = [](long v) { return std::to_string(v); };
    scsiLogText("\r\n");
    line("LHODTPNAME", scsiQuoted(e.szName, sizeof e.szName));
    line("LHODTPHELP", scsiQuoted(e.szHelp, sizeof e.szHelp));
    line("LHODTPID", number(e.usId));
    line("LHODTPAR_ID", scsiQuoted(e.szText, sizeof e.szText));
    const char* flags[] = {"LHODTPREQ",  "LHODTPHID",  "LHODTPDFLT", "LHODTPFLST",
                           "LHODTPFRNG", "LHODTPKEYP", "LHODTPSUBP"};
    for (size_t k = 0; k < sizeof flags / sizeof flags[0]; ++k)
        line(flags[k], flag(e.achFlags[k]));
    line("LHODTPTYPE", number(e.bKind));
    line("LHODTPTYPE", hi_GetParmTypeName(e.bKind));
    const char* ranges[] = {"LHODTPPL_MIN", "LHODTPPL_MAX", "LHODTPPCNT", "LHODTPPMIN", "LHODTPPMAX"};
    for (size_t k = 0; k < sizeof ranges / sizeof ranges[0]; ++k)
        line(ranges[k], number(e.ausRange[k]));
    line("LHODTPCHKNM", scsiQuoted(e.szCheckName, sizeof e.szCheckName));
    char pointer[16];
    std::snprintf(pointer, sizeof pointer, "0x%08lx", static_cast<unsigned long>(static_cast<uint32_t>(e.lField76)));
    line("LHODTPCHK_PTR", pointer);
    line("LHODTPLEN", number(e.bLongTextLength));
    line("LHODTRNMIN", number(e.lField84));
    line("LHODTRNMAX", number(e.lField88));
    line("LHODTPTXT", scsiQuoted(e.szLongText, sizeof e.szLongText));
    line("LHODTPPDFT_LEN", number(e.usDefaultLength));
    if (const uint8_t* value = hi_LhouiGetDefault(type, &e)) {
        // The default must lie inside the record it came in.
        if (e.usDefaultLength > static_cast<uint32_t>(type->lLength - e.lDefaultOffset))
            scsiLogRefusal("the default of " + std::string(e.szName, strnlen(e.szName, sizeof e.szName)) +
                           " runs beyond its unit type");
        else
            line("LHODTPPDFT_PTR", macproc_scsiDefaultText(e.bKind, value, e.usDefaultLength));
    }
    if (e.bKind == SCSI_TYPE_ENUM) {
        line("LHODTVALLST_LEN", number(e.lField140));
        line("LHODTVALLST_CNT", number(e.lValueCount));
        std::string values;
        for (uint32_t k = 0; e.lValueCount > 0 && k < static_cast<uint32_t>(e.lValueCount); ++k) {
            const char* value = hi_LhouiGetEnumVal(type, &e, k);
            if (value == nullptr)
                break;
            values += (k == 0 ? "" : ",") + std::string(value);
        }
        line("LHODTVALLST_PTR", "(" + values + ")");
    }
}

void scsiLogUnitType(const LHOUI* type, bool withAttributes)
{
    char text[512];
    scsiLogText("\r\n");
    std::snprintf(text, sizeof text, "LHOUILGTH  = %lu = 0x%lx\r\n", static_cast<unsigned long>(type->lLength),
                  static_cast<unsigned long>(static_cast<uint32_t>(type->lLength)));
    scsiLogText(text);
    scsiLogText("LHOUINAME  = " + scsiQuoted(type->szName, sizeof type->szName) + "\r\n");
    scsiLogText("LHOUIDESC  = " + scsiQuoted(type->szDescription, sizeof type->szDescription) + "\r\n");
    scsiLogText("LHOUIPARMC = " + std::to_string(static_cast<uint32_t>(type->lEntryCount)) + "\r\n");
    if (!withAttributes)
        return;
    const uint64_t room = type->lLength < static_cast<int32_t>(sizeof(LHOUI))
                              ? 0
                              : (static_cast<uint64_t>(type->lLength) - sizeof(LHOUI)) / sizeof(LHOUIENTRY);
    const uint64_t count = type->lEntryCount < 0 ? 0 : static_cast<uint64_t>(type->lEntryCount);
    const auto* entries = reinterpret_cast<const LHOUIENTRY*>(type + 1);
    for (uint64_t n = 0; n < count && n < room; ++n)
        scsiLogAttribute(type, entries[n], static_cast<unsigned long>(n));
    if (count > room)
        scsiLogRefusal("LHOUIPARMC " + std::to_string(count) + " is more than the unit type holds");
}

bool scsiRequired(HWND dialog, int id, const char* missing)
{
    if (!scsiFieldText(dialog, id).empty())
        return true;
    gen_messageWarning(missing);
    return false;
}

constexpr char SCSI_NAME_REQUIRED[] = "name of existing SCSI device is required";
constexpr char SCSI_OPSYS_REQUIRED[] = "name of operating system is required";

void scsiGetOne(HWND dialog)
{
    const std::string name = scsiFieldText(dialog, MACPROC_IDC_SCSI_NAME);
    const std::string opsys = scsiFieldText(dialog, MACPROC_IDC_SCSI_OPSYS);
    LHOII* device = nullptr;
    LHCII* configs = nullptr;
    const uint32_t rc = hi_LhoiiGetSCSIDevice(name.c_str(), opsys.empty() ? nullptr : opsys.c_str(), &device, &configs);
    scsiLogResult(dialog, "hi_LhoiiGetSCSIDevice(" + name + ", " + opsys + ")", rc);
    if (device != nullptr)
        scsiLogDevice(device, configs, true);
    op_freeMem(device);
    op_freeMem(configs);
}

void scsiGetAll(HWND dialog)
{
    const std::string opsys = scsiFieldText(dialog, MACPROC_IDC_SCSI_OPSYS);
    uint32_t count = 0;
    const uint32_t rc = hi_LhoiiGetAllSCSIDevices(opsys.empty() ? nullptr : opsys.c_str(), &count);
    scsiLogResult(dialog, "hi_LhoiiGetAllSCSIDevices(" + opsys + ")", rc);
    scsiLogText("number of devices = " + std::to_string(count) + "\r\n");
    if (count != 0) {
        RHScsiIterator iterator{};
        if (const uint32_t failed = hi_LhoiiGetIterator(&iterator)) {
            char text[64];
            std::snprintf(text, sizeof text, "hi_LhoiiGetIterator failed: rc = %lx\r\n",
                          static_cast<unsigned long>(failed));
            scsiLogText(text);
        } else {
            for (;;) {
                LHOII* device = nullptr;
                LHCII* configs = nullptr;
                if (const uint32_t failed = hi_LhoiiIterNext(&iterator, &device, &configs)) {
                    char text[64];
                    std::snprintf(text, sizeof text, "hi_LhoiiIterNext failed: rc = %lx\r\n",
                                  static_cast<unsigned long>(failed));
                    scsiLogText(text);
                    break;
                }
                if (device == nullptr)
                    break;
                scsiLogDevice(device, configs, scsiChecked(dialog, MACPROC_IDC_SCSI_ALL_PARMS));
                op_freeMem(device);
                op_freeMem(configs);
            }
        }
    }
    hi_LhoiiFreeAllSCSIDevices();
}

void scsiGetUnitTypes(HWND dialog)
{
    uint32_t count = 0;
    const uint32_t rc = hi_LhouiGetAllSCSIUnits(&count);
    scsiLogResult(dialog, "hi_LhouiGetAllSCSIUnits()", rc);
    scsiLogText("number of units = " + std::to_string(count) + "\r\n");
    RHScsiIterator iterator{};
    if (const uint32_t failed = hi_LhouiGetIterator(&iterator)) {
        char text[64];
        std::snprintf(text, sizeof text, "hi_LhouiGetIterator failed: rc = %lx\r\n",
                      static_cast<unsigned long>(failed));
        scsiLogText(text);
    } else {
        for (;;) {
            LHOUI* type = nullptr;
            if (const uint32_t failed = hi_LhouiIterNext(&iterator, &type)) {
                char text[64];
                // The spelling is the one the bench has always logged.
                std::snprintf(text, sizeof text, "hi_LhoiuIterNext failed: rc = %lx\r\n",
                              static_cast<unsigned long>(failed));
                scsiLogText(text);
                break;
            }
            if (type == nullptr)
                break;
            scsiLogUnitType(type, scsiChecked(dialog, MACPROC_IDC_SCSI_UNIT_PARMS));
            op_freeMem(type);
        }
    }
    hi_LhouiFreeAllSCSIUnits();
}

// A change in a unit of its own: backed out when the host refuses it.
template <class Call> void scsiChange(HWND dialog, const std::string& call, const char* unit, Call send)
{
    uow_start(__FILE_NAME__, __LINE__);
    const auto rc = static_cast<uint32_t>(send());
    scsiLogResult(dialog, call, rc);
    if (rh_failed(static_cast<int32_t>(rc)))
        uow_backout();
    else
        uow_end(unit);
}

// A device record edited and then added or updated.
void scsiEditAndSend(HWND dialog, LHOII* record, bool adding)
{
    if (macproc_runScsiDeviceDialog(dialog, &record, scsiLogRefusal) == 1) {
        const std::string name(record->szDevName, strnlen(record->szDevName, sizeof record->szDevName));
        if (adding) {
            SetDlgItemText(dialog, MACPROC_IDC_SCSI_NAME, name.c_str());
            scsiChange(dialog, "hi_LhoiiAddSCSIDevice(" + name + ")", "create SCSI device",
                       [&] { return hi_LhoiiAddSCSIDevice(record); });
        } else {
            scsiChange(dialog, "hi_LhoiiUpdateSCSIDevice(" + name + ")", "scsiUpdate SCSI device",
                       [&] { return hi_LhoiiUpdateSCSIDevice(record); });
        }
    }
    op_freeMem(record);
}

// The named device from the host, or null after its failed read is logged.
LHOII* scsiReadDevice(HWND dialog, const std::string& name)
{
    LHOII* device = nullptr;
    LHCII* configs = nullptr;
    const uint32_t rc = hi_LhoiiGetSCSIDevice(name.c_str(), nullptr, &device, &configs);
    op_freeMem(configs);
    if (rh_failed(static_cast<int32_t>(rc)) || device == nullptr) {
        scsiLogResult(dialog, "hi_LhoiiGetSCSIDevice(" + name + ")", rc);
        op_freeMem(device);
        return nullptr;
    }
    return device;
}

void scsiAddNew(HWND dialog)
{
    auto* record = static_cast<LHOII*>(op_allocMem(sizeof(LHOII)));
    std::memset(record, 0, sizeof(LHOII));
    record->lLength = sizeof(LHOII);
    scsiFieldText(dialog, MACPROC_IDC_SCSI_NAME).copy(record->szDevName, sizeof record->szDevName - 1);
    scsiEditAndSend(dialog, record, true);
}

void scsiAddLike(HWND dialog)
{
    if (!scsiRequired(dialog, MACPROC_IDC_SCSI_NAME, SCSI_NAME_REQUIRED))
        return;
    if (LHOII* record = scsiReadDevice(dialog, scsiFieldText(dialog, MACPROC_IDC_SCSI_NAME))) {
        std::memset(record->szDevName, 0, sizeof record->szDevName);
        scsiEditAndSend(dialog, record, true);
    }
}

void scsiUpdate(HWND dialog)
{
    if (!scsiRequired(dialog, MACPROC_IDC_SCSI_NAME, SCSI_NAME_REQUIRED))
        return;
    if (LHOII* record = scsiReadDevice(dialog, scsiFieldText(dialog, MACPROC_IDC_SCSI_NAME)))
        scsiEditAndSend(dialog, record, false);
}

void scsiRemove(HWND dialog)
{
    if (!scsiRequired(dialog, MACPROC_IDC_SCSI_NAME, SCSI_NAME_REQUIRED))
        return;
    const std::string name = scsiFieldText(dialog, MACPROC_IDC_SCSI_NAME);
    LHOII record{};
    record.lLength = sizeof record;
    name.copy(record.szDevName, sizeof record.szDevName - 1);
    scsiChange(dialog, "hi_LhoiiDeleteSCSIDevice(" + name + ")", "delete SCSI device",
               [&] { return hi_LhoiiDeleteSCSIDevice(&record); });
}

void scsiConnection(HWND dialog, bool connecting)
{
    if (!scsiRequired(dialog, MACPROC_IDC_SCSI_NAME, SCSI_NAME_REQUIRED))
        return;
    if (!connecting && !scsiRequired(dialog, MACPROC_IDC_SCSI_OPSYS, SCSI_OPSYS_REQUIRED))
        return;
    const std::string name = scsiFieldText(dialog, MACPROC_IDC_SCSI_NAME);
    const std::string opsys = scsiFieldText(dialog, MACPROC_IDC_SCSI_OPSYS);
    const std::string args = "(" + name + ", " + opsys + ")";
    if (connecting)
        scsiChange(dialog, "hi_LhoiiConnectSCSIDevice" + args, "connect SCSI device",
                   [&] { return hi_LhoiiConnectSCSIDevice(name.c_str(), opsys.c_str()); });
    else
        scsiChange(dialog, "hi_LhoiiDisconnectSCSIDevice" + args, "disconnect SCSI device",
                   [&] { return hi_LhoiiDisconnectSCSIDevice(name.c_str(), opsys.c_str()); });
}

constexpr int SCSI_CALLS[] = {MACPROC_IDC_SCSI_GET_UNITS, MACPROC_IDC_SCSI_GET_ALL, MACPROC_IDC_SCSI_GET,
                              MACPROC_IDC_SCSI_UPDATE,    MACPROC_IDC_SCSI_ADD,     MACPROC_IDC_SCSI_ADD_LIKE,
                              MACPROC_IDC_SCSI_DELETE,    MACPROC_IDC_SCSI_CONNECT, MACPROC_IDC_SCSI_DISCONNECT};

int scsiChosenCall(HWND dialog)
{
    for (const int id : SCSI_CALLS)
        if (scsiChecked(dialog, id))
            return id;
    return 0;
}

// Each call enables the arguments it uses.
void scsiChoose(HWND dialog, int call)
{
    const bool named = call != MACPROC_IDC_SCSI_GET_ALL && call != MACPROC_IDC_SCSI_GET_UNITS;
    const bool withOpsys = call == MACPROC_IDC_SCSI_GET || call == MACPROC_IDC_SCSI_CONNECT ||
                           call == MACPROC_IDC_SCSI_DISCONNECT || call == MACPROC_IDC_SCSI_GET_ALL;
    scsiEnable(dialog, MACPROC_IDC_SCSI_NAME, named);
    scsiEnable(dialog, MACPROC_IDC_SCSI_OPSYS, withOpsys);
    scsiEnable(dialog, MACPROC_IDC_SCSI_ALL_PARMS, call == MACPROC_IDC_SCSI_GET_ALL);
    scsiEnable(dialog, MACPROC_IDC_SCSI_UNIT_PARMS, call == MACPROC_IDC_SCSI_GET_UNITS);
}

void scsiRun(HWND dialog)
{
    HWND field = GetDlgItem(dialog, MACPROC_IDC_SCSI_LOG);
    const auto before = static_cast<int>(SendMessage(field, EM_GETLINECOUNT, 0, 0));
    scsiLogText("\r\n");
    switch (scsiChosenCall(dialog)) {
    case MACPROC_IDC_SCSI_GET:
        scsiGetOne(dialog);
        break;
    case MACPROC_IDC_SCSI_GET_ALL:
        scsiGetAll(dialog);
        break;
    case MACPROC_IDC_SCSI_GET_UNITS:
        scsiGetUnitTypes(dialog);
        break;
    case MACPROC_IDC_SCSI_ADD:
        scsiAddNew(dialog);
        break;
    case MACPROC_IDC_SCSI_ADD_LIKE:
        scsiAddLike(dialog);
        break;
    case MACPROC_IDC_SCSI_UPDATE:
        scsiUpdate(dialog);
        break;
    case MACPROC_IDC_SCSI_DELETE:
        scsiRemove(dialog);
        break;
    case MACPROC_IDC_SCSI_CONNECT:
        scsiConnection(dialog, true);
        break;
    case MACPROC_IDC_SCSI_DISCONNECT:
        scsiConnection(dialog, false);
        break;
    default:
        break;
    }
    // The run's first lines at the top of the log.
    const auto start = static_cast<WPARAM>(SendMessage(field, EM_LINEINDEX, before > 0 ? before - 1 : 0, 0));
    SendMessage(field, EM_SETSEL, start, static_cast<LPARAM>(start));
    SendMessage(field, EM_SCROLLCARET, 0, 0);
    scsiEnable(dialog, MACPROC_IDC_SCSI_SAVE_AS, true);
}

void scsiInit(HWND dialog)
{
    if (g_scsi.log != nullptr)
        obuTwDelete(g_scsi.log);
    g_scsi.log = obuTwNew(dialog, MACPROC_IDC_SCSI_LOG);
    HDC dc = GetDC(dialog);
    const int height = -(SCSI_FONT_POINTS * GetDeviceCaps(dc, LOGPIXELSY) / SCSI_POINTS_PER_INCH);
    ReleaseDC(dialog, dc);
    g_scsi.font = CreateFont(height, 0, 0, 0, FW_MEDIUM, 0, 0, 0, 0, 0, 0, 0, FIXED_PITCH, "Courier New");
    const HGDIOBJ font = g_scsi.font != nullptr ? static_cast<HGDIOBJ>(g_scsi.font) : GetStockObject(DEFAULT_GUI_FONT);
    SendDlgItemMessage(dialog, MACPROC_IDC_SCSI_LOG, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    CheckDlgButton(dialog, MACPROC_IDC_SCSI_GET, BST_CHECKED);
    scsiChoose(dialog, MACPROC_IDC_SCSI_GET);
    scsiEnable(dialog, MACPROC_IDC_SCSI_SAVE_AS, false);
}

void scsiCommand(HWND dialog, int id)
{
    for (const int call : SCSI_CALLS) {
        if (id == call) {
            for (const int other : SCSI_CALLS)
                CheckDlgButton(dialog, other, other == id ? BST_CHECKED : BST_UNCHECKED);
            scsiChoose(dialog, id);
            return;
        }
    }
    switch (id) {
    case MACPROC_IDC_SCSI_START:
        scsiRun(dialog);
        return;
    case MACPROC_IDC_SCSI_SAVE_AS:
        macproc_saveTraceWindow(dialog, g_scsi.log);
        return;
    case IDCANCEL:
        if (g_scsi.font != nullptr)
            DeleteObject(g_scsi.font);
        g_scsi.font = nullptr;
        EndDialog(dialog, 0);
        return;
    case MACPROC_IDC_SCSI_HELP:
        main_showHelp(MAIN_HELP_TOPIC, SCSI_HELP_ID);
        return;
    default:
        return;
    }
}

INT_PTR scsiProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        if (!dlg_mayOpen(dialog)) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        scsiInit(dialog);
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            scsiCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_HELP:
        main_showHelp(MAIN_HELP_TOPIC, SCSI_HELP_ID);
        return TRUE;
    default:
        return FALSE;
    }
}

bool scsiAllPrintable(const std::string& text)
{
    for (const char c : text)
        if (!kwb_isprint(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::string macproc_scsiDefaultText(uint8_t type, const uint8_t* value, uint32_t length)
{
    char text[16];
    if (type == SCSI_TYPE_NUMBER && length == SCSI_NUMBER_BYTES) {
        const auto number =
            static_cast<int32_t>(static_cast<uint32_t>(value[0]) << 24 | static_cast<uint32_t>(value[1]) << 16 |
                                 static_cast<uint32_t>(value[2]) << 8 | value[3]);
        return std::to_string(number);
    }
    std::string shown;
    if (type == SCSI_TYPE_HEX) {
        for (uint32_t k = 0; k < length; ++k) {
            std::snprintf(text, sizeof text, "%02X", value[k]);
            shown += text;
        }
        return shown;
    }
    std::string converted;
    for (uint32_t k = 0; k < length; ++k) {
        // The host transport's table, a byte at a time (a zero stays zero).
        char byte[2] = {static_cast<char>(value[k]), '\0'};
        converted += *rhCvtEBCDICtoASCII(byte);
    }
    if (scsiAllPrintable(converted))
        return converted;
    const std::string raw(reinterpret_cast<const char*>(value), length);
    if (scsiAllPrintable(raw))
        return raw;
    for (uint32_t k = 0; k < length; ++k) {
        std::snprintf(text, sizeof text, "%02X ", value[k]);
        shown += text;
    }
    return shown;
}

int32_t macproc_runScsiTestDialog(HWND owner)
{
    DialogBoxParam(main_getModule(), MACPROC_SCSI_DIALOG, owner, scsiProc, 0);
    if (g_scsi.font != nullptr)
        DeleteObject(g_scsi.font);
    g_scsi.font = nullptr;
    return 0;
}

void macproc_registerScsiTestTemplate(HINSTANCE module)
{
    plat_registerDialog(
        module,
        PlatDialog{
            MACPROC_SCSI_DIALOG,
            0,
            "Test HOM access to SCSI devices",
            DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            0,
            400,
            262,
            {
                DlgGroupBox("HOM Call", -1, 6, 4, 190, 124),
                DlgRadioButton("HRB_GET_ODTU", MACPROC_IDC_SCSI_GET_UNITS, 12, 16, 100, 10, WS_GROUP | WS_TABSTOP),
                DlgAutoCheckBox("show parameters", MACPROC_IDC_SCSI_UNIT_PARMS, 116, 16, 76, 10, WS_TABSTOP),
                DlgRadioButton("HRB_GET (all devices)", MACPROC_IDC_SCSI_GET_ALL, 12, 28, 100, 10),
                DlgAutoCheckBox("show parameters", MACPROC_IDC_SCSI_ALL_PARMS, 116, 28, 76, 10, WS_TABSTOP),
                DlgRadioButton("HRB_GET (single device)", MACPROC_IDC_SCSI_GET, 12, 40, 170, 10),
                DlgRadioButton("HRB_UPDATE", MACPROC_IDC_SCSI_UPDATE, 12, 52, 170, 10),
                DlgRadioButton("HRB_ADD", MACPROC_IDC_SCSI_ADD, 12, 64, 170, 10),
                DlgRadioButton("add-like", MACPROC_IDC_SCSI_ADD_LIKE, 12, 76, 170, 10),
                DlgRadioButton("HRB_DELETE", MACPROC_IDC_SCSI_DELETE, 12, 88, 170, 10),
                DlgRadioButton("HRB_CONNECT", MACPROC_IDC_SCSI_CONNECT, 12, 100, 170, 10),
                DlgRadioButton("HRB_DISCONNECT", MACPROC_IDC_SCSI_DISCONNECT, 12, 112, 170, 10),
                DlgGroupBox("Arguments", -1, 204, 4, 190, 64),
                DlgLText("Device Name", -1, 210, 18, 64, 8),
                DlgEditText(MACPROC_IDC_SCSI_NAME, 276, 16, 110, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                DlgLText("Operating System", -1, 210, 36, 64, 8),
                DlgEditText(MACPROC_IDC_SCSI_OPSYS, 276, 34, 110, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
                DlgEditText(MACPROC_IDC_SCSI_LOG, 6, 134, 388, 102,
                            ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL |
                                WS_BORDER | WS_TABSTOP),
                DlgDefPushButton("&Start", MACPROC_IDC_SCSI_START, 6, 242, 56, 14, WS_TABSTOP),
                DlgPushButton("Save &As...", MACPROC_IDC_SCSI_SAVE_AS, 68, 242, 56, 14, WS_TABSTOP),
                DlgPushButton("Close", IDCANCEL, 276, 242, 56, 14, WS_TABSTOP),
                DlgPushButton("&Help", MACPROC_IDC_SCSI_HELP, 338, 242, 56, 14, WS_TABSTOP),
            },
            "MS Sans Serif",
            8,
        });
}
