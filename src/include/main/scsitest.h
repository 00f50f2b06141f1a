// The developer's test bench for the host's SCSI device requests
// ("SCSI_HT_DIALOG", Utilities > Test HOM access to SCSI devices, 7203, only
// with "EnableSCSIHomTestMenuItem" on): one request at a time, its answer
// printed field by field into a log; the editors of a device record
// ("SCSI_HT_UPDATE_DIALOG") and of one of its parameters
// ("SCSI_HT_UPD_PARAM") build the records to add or update.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "hi/lhrec.h"
#include "main/scsirec.h"

constexpr char MACPROC_SCSI_DIALOG[] = "SCSI_HT_DIALOG";
constexpr int MACPROC_IDC_SCSI_LOG = 3030;
constexpr int MACPROC_IDC_SCSI_START = 3031;
constexpr int MACPROC_IDC_SCSI_SAVE_AS = 3035;
constexpr int MACPROC_IDC_SCSI_NAME = 3036;
constexpr int MACPROC_IDC_SCSI_OPSYS = 3037;
constexpr int MACPROC_IDC_SCSI_GET = 3038;
constexpr int MACPROC_IDC_SCSI_GET_ALL = 3039;
constexpr int MACPROC_IDC_SCSI_ADD = 3040;
constexpr int MACPROC_IDC_SCSI_DELETE = 3043;
constexpr int MACPROC_IDC_SCSI_GET_UNITS = 3044;
constexpr int MACPROC_IDC_SCSI_CONNECT = 3046;
constexpr int MACPROC_IDC_SCSI_DISCONNECT = 3048;
constexpr int MACPROC_IDC_SCSI_UPDATE = 3050;
constexpr int MACPROC_IDC_SCSI_ALL_PARMS = 3060;
constexpr int MACPROC_IDC_SCSI_UNIT_PARMS = 3061;
constexpr int MACPROC_IDC_SCSI_ADD_LIKE = 3070;
constexpr int MACPROC_IDC_SCSI_HELP = 3071;

constexpr char MACPROC_SCSI_DEVICE_DIALOG[] = "SCSI_HT_UPDATE_DIALOG";
constexpr int MACPROC_IDC_SCSIDEV_NAME = 3036;
constexpr int MACPROC_IDC_SCSIDEV_DESCRIPTION = 3041;
constexpr int MACPROC_IDC_SCSIDEV_UNIT = 3042;
constexpr int MACPROC_IDC_SCSIDEV_COUNT = 3058;
constexpr int MACPROC_IDC_SCSIDEV_LENGTH = 3059;
constexpr int MACPROC_IDC_SCSIDEV_INSERT = 3062;
constexpr int MACPROC_IDC_SCSIDEV_UPDATE = 3063;
constexpr int MACPROC_IDC_SCSIDEV_DELETE = 3064;
constexpr int MACPROC_IDC_SCSIDEV_PARMS = 3065;

constexpr char MACPROC_SCSI_PARM_DIALOG[] = "SCSI_HT_UPD_PARAM";
constexpr int MACPROC_IDC_SCSIPARM_NAME = 3045;
constexpr int MACPROC_IDC_SCSIPARM_ID = 3047;
constexpr int MACPROC_IDC_SCSIPARM_PARENT = 3049;
constexpr int MACPROC_IDC_SCSIPARM_TYPE = 3051;
constexpr int MACPROC_IDC_SCSIPARM_TYPES = 3052;
constexpr int MACPROC_IDC_SCSIPARM_COMPOUND = 3053;
constexpr int MACPROC_IDC_SCSIPARM_LENGTH = 3054;
constexpr int MACPROC_IDC_SCSIPARM_COUNT = 3055;
constexpr int MACPROC_IDC_SCSIPARM_LEVEL = 3056;
constexpr int MACPROC_IDC_SCSIPARM_VALUE = 3057;
constexpr int MACPROC_IDC_SCSIPARM_UPDATE_VALUE = 3066;
constexpr int MACPROC_IDC_SCSIPARM_INSERT_VALUE = 3067;
constexpr int MACPROC_IDC_SCSIPARM_DELETE_VALUE = 3068;
constexpr int MACPROC_IDC_SCSIPARM_VALUES = 3069;

// Runs SCSI_HT_DIALOG; 0.
int32_t macproc_runScsiTestDialog(HWND owner);
// The device record edited: "Go!" replaces *record by the edited one
// (freeing the old one) and gives 1; Cancel 0 and the record as it was.
// A record the editor cannot build is told through `refused` and keeps the
// dialog open.
using ScsiRefusal = void (*)(const std::string& why);
int32_t macproc_runScsiDeviceDialog(HWND owner, LHOII** record, ScsiRefusal refused);
// One parameter edited: "Done" replaces *parm and gives 1; Cancel 0.
int32_t macproc_runScsiParmDialog(HWND owner, ScsiParm* parm, ScsiRefusal refused);

// The text of a unit type's default value of `length` bytes of `type`:
// type 2 of four bytes a signed big-endian number, type 3 hexadecimal
// digits, else the text from EBCDIC when all of it is printable then, else
// the bytes when they are printable as they are, else "%02X " per byte.
std::string macproc_scsiDefaultText(uint8_t type, const uint8_t* value, uint32_t length);

void macproc_registerScsiTestTemplate(HINSTANCE module);
void macproc_registerScsiEditTemplates(HINSTANCE module);
