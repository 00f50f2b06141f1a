// The table of the 39 listable kinds and their fields, in the order the
// profile and stored queries address them by index: change none of it.
#include "main/recordtype.h"

#include <cstddef>

#include "hi/cuqlist.h"
#include "objs/fatal.h"
#include "objs/objhdr.h"
#include "objs/records.h"

namespace {

constexpr int16_t W_ID = 40;
constexpr int16_t W_TEXT = 80;
constexpr int16_t W_LONG = 140;
constexpr int16_t W_FLAG = 30;
constexpr int16_t W_NUM = 40;
constexpr int16_t W_USER = 160;
constexpr int16_t W_PART1 = 12; // the partition columns of channel subsystem 0
constexpr int16_t W_PART2 = 16; // those of the others

constexpr FieldBinding kNone{};
constexpr EnumKey kNoEnum{};

constexpr RecordField field(const char* name, int16_t width, FieldKind kind, uint16_t sources,
                            FieldBinding binding = kNone, uint16_t mask = 0, EnumKey key = kNoEnum,
                            const EnumValue* own = nullptr, int32_t ownCount = 0)
{
    return RecordField{name, width, kind, sources, binding, mask, key, own, ownCount, nullptr};
}

template <size_t N>
constexpr RecordField ownEnum(const char* name, int16_t width, const EnumValue (&values)[N], uint16_t sources,
                              FieldBinding binding = kNone)
{
    static_assert(N <= RECORDFIELD_MAX_OWN_VALUES);
    return field(name, width, FieldKind::Enumeration, sources, binding, 0, kNoEnum, values, N);
}

// Texts, yes/no and numbers computed by name; the connection text.
constexpr RecordField txt(const char* name, int16_t width = W_TEXT)
{
    return field(name, width, FieldKind::Text, FS_COMPTEXT);
}
constexpr RecordField yesNo(const char* name)
{
    return field(name, W_FLAG, FieldKind::YesNo, FS_COMPUTED);
}
constexpr RecordField integer(const char* name)
{
    return field(name, W_NUM, FieldKind::Integer, FS_COMPUTED);
}
constexpr RecordField real(const char* name)
{
    return field(name, W_NUM, FieldKind::Real, FS_COMPUTED);
}
constexpr RecordField enumerated(const char* name, EnumKey key)
{
    return field(name, W_TEXT, FieldKind::Enumeration, FS_COMPUTED, kNone, 0, key);
}
constexpr RecordField conn(const char* name)
{
    return field(name, W_LONG, FieldKind::Text, FS_CONNTEXT);
}

// Stored members.
constexpr RecordField text(const char* name, FieldBinding binding, int16_t width = W_TEXT)
{
    return field(name, width, FieldKind::Text, 0, binding);
}
constexpr RecordField fixedText(const char* name, FieldBinding binding)
{
    return field(name, W_ID, FieldKind::Text, FS_FIXEDTEXT, binding);
}
constexpr RecordField storedInt(const char* name, FieldBinding binding, uint16_t sources = 0)
{
    return field(name, W_NUM, FieldKind::Integer, sources, binding);
}
constexpr RecordField storedReal(const char* name, FieldBinding binding)
{
    return field(name, W_NUM, FieldKind::Real, 0, binding);
}
constexpr RecordField storedEnum(const char* name, FieldBinding binding, uint16_t sources, EnumKey key)
{
    return field(name, W_TEXT, FieldKind::Enumeration, sources, binding, 0, key);
}
constexpr RecordField storedYesNo(const char* name, FieldBinding binding, uint16_t sources, uint16_t mask = 0)
{
    return field(name, W_FLAG, FieldKind::YesNo, sources, binding, mask);
}
constexpr RecordField userField(const char* name)
{
    return field(name, W_USER, FieldKind::Text, FS_USERFIELD);
}
constexpr RecordField partitionColumn(const char* name, int16_t width)
{
    return txt(name, width);
}

#define B(T, code, member) FIELD_BIND(T, code, member)

#define USER_FIELDS                                                                                                    \
    userField("User field 1"), userField("User field 2"), userField("User field 3"), userField("User field 4"),        \
        userField("User field 5"), userField("User field 6"), userField("User field 7"), userField("User field 8"),    \
        userField("User field 9"), userField("User field 10"), userField("User field 11"), userField("User field 12"), \
        userField("User field 13"), userField("User field 14"), userField("User field 15"),                            \
        userField("User field 16"), userField("User field 17"), userField("User field 18"),                            \
        userField("User field 19"), userField("User field 20")

constexpr EnumValue kStyles[] = {{1, "Corvell"}, {0, "OPPP"}};
constexpr EnumValue kCuClasses[] = {
    {0, "DASD"},     {1, "Tape"},     {2, "Terminal"}, {3, "Unit record"}, {4, "Telecommunications"},
    {5, "MICR/OCR"}, {6, "Graphics"}, {7, "Other"}};

constexpr EnumKey kProcMode{TYPE_HPROC, 48};
constexpr EnumKey kPathInterface{TYPE_PATH, 48};
constexpr EnumKey kChpidMode{TYPE_HCHPID, 52};
constexpr EnumKey kControllerClass{TYPE_CONTROLLER, 248};
constexpr EnumKey kDeviceClass{TYPE_HDEV, 112};
constexpr EnumKey kConnectorKind{TYPE_CONNECTOR, 158};
constexpr EnumKey kCableType{TYPE_CABLE, 30};
constexpr EnumKey kConcurrency{TYPE_HCUPROC, 44};
constexpr EnumKey kProtocol{TYPE_HCUPROC, 40};

constexpr uint16_t kInstalledMask = 0x1;
constexpr uint16_t kIntegratedMask = 0x2;

RecordField kSystem[] = {
    txt("Clowder"),
    txt("System"),
    txt("Processor Id"),
    txt("Mode"),
    txt("Partition Id"),
    yesNo("Token Match Status"),
    txt("Description", W_LONG),
    txt("Sarnet Name"),
    txt("Skelda release"),
    txt("OS Config"),
    txt("EDT"),
    txt("Active UPKO Name"),
    txt("Activation status"),
    txt("Reset status"),
    txt("Session status"),
    txt("Backout status"),
    txt("NED Validity"),
    txt("NED Node"),
    txt("NED Class"),
    txt("NED WWID"),
};

RecordField kProcessor[] = {
    text("ID", B(tagHPROC, TYPE_HPROC, szProcId), W_ID),
    txt("Type"),
    text("Serial number", B(tagHPROC, TYPE_HPROC, szSerial)),
    text("Description", B(tagHPROC, TYPE_HPROC, szLocation), W_LONG),
    ownEnum("Style", W_TEXT, kStyles, FS_COMPUTED),
    txt("Short name"),
    text("Support level", B(tagHPROC, TYPE_HPROC, szSupportLevel), W_LONG),
    storedEnum("Mode", B(tagHPROC, TYPE_HPROC, ulConfigMode), FS_WORD, kProcMode),
    text("Network name", B(tagHPROC, TYPE_HPROC, szNetwork)),
    text("CPC name", B(tagHPROC, TYPE_HPROC, szSystem)),
    USER_FIELDS,
    txt("Clowder"),
    txt("System"),
    txt("Sarnet Name"),
    txt("Reset status"),
    txt("Session status"),
    txt("Backout status"),
    txt("WWID", W_LONG),
    integer("Number of CSSs"),
    text("Local sysname", B(tagHPROC, TYPE_HPROC, szLocalSystem)),
};

#define PARTITION_FIELDS(id)                                                                                           \
    id, txt("Partition number"), text("Usage", B(tagHPART, TYPE_HPART, szUsage)),                                      \
        text("Description", B(tagHPART, TYPE_HPART, szDescription), W_LONG), USER_FIELDS, txt("Clowder"),              \
        txt("System"), txt("Sarnet Name"), txt("Reset status"), txt("Session status"), txt("Backout status")

RecordField kPartition[] = {PARTITION_FIELDS(txt("ID", W_ID))};
RecordField kPartitionInProc[] = {PARTITION_FIELDS(text("ID", B(tagHPART, TYPE_HPART, szName), W_ID))};

#define CHPID_HEAD                                                                                                     \
    txt("ID", W_ID), storedEnum("Interface type", B(tagPATH, TYPE_PATH, lInterfaceType), 0, kPathInterface),           \
        txt("Type"), enumerated("Mode", kChpidMode), txt("Description", W_LONG), txt("Access list", W_LONG),           \
        txt("Candidate list", W_LONG), txt("Dynamic switch"), txt("Control units", W_LONG), conn("Connected to"),      \
        yesNo("Has missing routes"), yesNo("Has unpermitted routes"), txt("ND Class"), txt("ND WWID", W_LONG),         \
        txt("ND Tag"), txt("Attached ND Class"), txt("Attached ND WWID", W_LONG), txt("Attached ND Tag"),              \
        txt("Channel path status"), txt("Error status")
#define CHPID_MID                                                                                                      \
    yesNo("Managed"), txt("I/O Cluster"), integer("# of Devices"), integer("Maximum frame size"), txt("IQD function"), \
        txt("Link address format"), txt("PCHID"), txt("Spanned with"), txt(">160 TCP/IP stacks"), txt("Occupied")
#define CHPID_TAIL txt("HCA ID"), txt("HCA Port")

#define PARTITIONS_OF(css, width)                                                                                      \
    partitionColumn(css "1", width), partitionColumn(css "2", width), partitionColumn(css "3", width),                 \
        partitionColumn(css "4", width), partitionColumn(css "5", width), partitionColumn(css "6", width),             \
        partitionColumn(css "7", width), partitionColumn(css "8", width), partitionColumn(css "9", width),             \
        partitionColumn(css "A", width), partitionColumn(css "B", width), partitionColumn(css "C", width),             \
        partitionColumn(css "D", width), partitionColumn(css "E", width), partitionColumn(css "F", width)

RecordField kChpid[] = {CHPID_HEAD, CHPID_MID, CHPID_TAIL};
RecordField kChpidInProc[] = {
    CHPID_HEAD,
    PARTITIONS_OF("", W_PART1),
    CHPID_MID,
    PARTITIONS_OF("1", W_PART2),
    PARTITIONS_OF("2", W_PART2),
    PARTITIONS_OF("3", W_PART2),
    CHPID_TAIL,
};

RecordField kSwitch[] = {
    txt("ID", W_ID),
    txt("Type"),
    text("Description", B(tagHSWITCH, TYPE_HSWITCH, ulSwitchLocation), W_LONG),
    text("Serial number", B(tagHSWITCH, TYPE_HSWITCH, ulSwitchSerial)),
    integer("Installed ports"),
    txt("Port range"),
    txt("Control units", W_LONG),
    txt("Devices", W_LONG),
    USER_FIELDS,
    txt("Visualized configuration"),
    txt("WWID", W_LONG),
    txt("SCP Status"),
    txt("Skelda Status"),
    integer("Connected ports"),
    txt("Address"),
};

#define PORT_FIELDS                                                                                                    \
    txt("ID", W_ID), text("Name", B(tagHPORT, TYPE_HPORT, szName)), txt("Interface type"), conn("Connected to"),       \
        txt("CHPIDs", W_LONG), txt("Chained port"), txt("Control units", W_LONG),                                      \
        storedYesNo("Occupied", B(tagHPORT, TYPE_HPORT, eOccupied), FS_WORD), yesNo("Blocked"), txt("Dedicated to"),   \
        txt("ND WWID", W_LONG), txt("ND Tag"), txt("Attached ND Class"), txt("Attached ND WWID", W_LONG),              \
        txt("Attached ND Tag"), text("Name (sensed)", B(tagHPORT, TYPE_HPORT, szSensedName))

RecordField kPort[] = {PORT_FIELDS};
RecordField kPortInDir[] = {PORT_FIELDS};

RecordField kCrossbar[] = {
    text("Label", B(tagSWITCH, TYPE_SWITCH, szName)),
    text("Short name", B(tagSWITCH, TYPE_SWITCH, szShortName), W_ID),
    text("Serial number", B(tagSWITCH, TYPE_SWITCH, szSerial)),
    storedInt("Channel interfaces", B(tagSWITCH, TYPE_SWITCH, lPortCount)),
    storedInt("Control unit interfaces", B(tagSWITCH, TYPE_SWITCH, lLinkCount)),
    USER_FIELDS,
    txt("Visualized configuration"),
};

RecordField kController[] = {
    text("ID", B(tagCONTROLLER, TYPE_CONTROLLER, szName), W_ID),
    txt("Control units", W_LONG),
    txt("Control unit type"),
    conn("Connected to"),
    storedEnum("Class", B(tagCONTROLLER, TYPE_CONTROLLER, wClass), FS_UNSIGNED16, kControllerClass),
    text("Serial number", B(tagCONTROLLER, TYPE_CONTROLLER, szSerial)),
    storedYesNo("Installed", B(tagCONTROLLER, TYPE_CONTROLLER, wFlags), FS_INVERTED, kInstalledMask),
    storedYesNo("Integrated", B(tagCONTROLLER, TYPE_CONTROLLER, wFlags), 0, kIntegratedMask),
    txt("Physical description", W_LONG),
    txt("Device Type"),
    USER_FIELDS,
};

#define CU_FIELDS_BEFORE_CONTAINER                                                                                     \
    txt("ID", W_ID), txt("Type"), ownEnum("Class", W_TEXT, kCuClasses, FS_COMPUTED),                                   \
        text("Serial number", B(tagHCU, TYPE_HCU, szCuSerial)),                                                        \
        text("Description", B(tagHCU, TYPE_HCU, szLocation), W_LONG)
#define CU_FIELDS_AFTER_CONTAINER                                                                                      \
    txt("CHPIDs", W_LONG), txt("Ports", W_LONG), txt("Devices", W_LONG), yesNo("Has missing routes"),                  \
        yesNo("Has unpermitted routes"), txt("PID Class"), txt("PID WWID", W_LONG), txt("SSID"), txt("CUADD")

RecordField kCu[] = {CU_FIELDS_BEFORE_CONTAINER, txt("Container"), CU_FIELDS_AFTER_CONTAINER};
RecordField kCuInCtrl[] = {txt("Segment"), CU_FIELDS_BEFORE_CONTAINER, CU_FIELDS_AFTER_CONTAINER};

RecordField kString[] = {
    txt("Devices", W_LONG),
    text("Label", B(tagHOS, TYPE_HOS, szName)),
    txt("Device type"),
    conn("Connected to"),
    storedYesNo("Installed", B(tagHOS, TYPE_HOS, wFlags), FS_INVERTED, kInstalledMask),
    txt("Physical description", W_LONG),
    USER_FIELDS,
};

RecordField kDevice[] = {
    txt("ID", W_ID),
    txt("Type"),
    storedEnum("Class", B(tagHDEV, TYPE_HDEV, ulCategoryGroup), FS_WORD, kDeviceClass),
    text("Description", B(tagHDEV, TYPE_HDEV, szLocation), W_LONG),
    txt("VOLSER"),
    text("Serial number", B(tagHDEV, TYPE_HDEV, szSerial)),
    txt("Control units", W_LONG),
    txt("OS Configs", W_LONG),
    txt("Images", W_LONG),
    storedYesNo("Group device", B(tagHDEV, TYPE_HDEV, eGroupDevFlag), FS_WORD),
    storedYesNo("Multi-exposure", B(tagHDEV, TYPE_HDEV, eMultExpFlag), FS_WORD),
    txt("Exposures", W_LONG),
    txt("SCP Status"),
    txt("NED Class"),
    txt("NED WWID", W_LONG),
    text("VOLSER (sensed)", B(tagHDEV, TYPE_HDEV, szVOLSER)),
    txt("Used SCHS for OS"),
    txt("# OS"),
    txt("TWIL Usage"),
};

RecordField kC2C[] = {
    txt("CTC CHPID"), txt("Entry port"),       txt("Dynamic switch"),   txt("Exit port"),
    txt("CNC CHPID"), txt("DLA to CTC CHPID"), txt("DLA to CNC CHPID"),
};

RecordField kI2I[] = {
    txt("Image (T)"),        txt("Control unit (T)"), txt("Devices (T)"), txt("UA"),
    txt("Devices (N)"),      txt("Control unit (N)"), txt("Image (N)"),   txt("CTC CHPID"),
    txt("CNC CHPID"),        txt("Entry port"),       txt("Exit port"),   txt("DLA to CTC CHPID"),
    txt("DLA to CNC CHPID"), txt("Dynamic switch"),
};

RecordField kConverter[] = {
    text("Label", B(tagCONNECTOR, TYPE_CONNECTOR, szName)),
    storedEnum("Type", B(tagCONNECTOR, TYPE_CONNECTOR, wKind), FS_UNSIGNED16, kConnectorKind),
    text("Serial number", B(tagCONNECTOR, TYPE_CONNECTOR, szSerial)),
    conn("Connection"),
    USER_FIELDS,
};

#define PATCHPORT_FIELDS                                                                                               \
    text("Name", B(tagCONNECTOR, TYPE_CONNECTOR, szName)), conn("Connection"),                                         \
        storedYesNo("Installed", B(tagCONNECTOR, TYPE_CONNECTOR, wFlags), FS_INVERTED, kInstalledMask),                \
        txt("Cabinet ID", W_ID), txt("Panel ID", W_ID)

RecordField kPatchport[] = {PATCHPORT_FIELDS};
RecordField kGeneralBoxPort[] = {PATCHPORT_FIELDS};

RecordField kCabinet[] = {
    text("ID", B(tagCABINET, TYPE_CABINET, szId), W_ID),
    text("Description", B(tagCABINET, TYPE_CABINET, szDescription), W_LONG),
    text("Model", B(tagCABINET, TYPE_CABINET, szModel)),
    text("Serial number", B(tagCABINET, TYPE_CABINET, szSerial)),
    integer("# of panels"),
    USER_FIELDS,
};

RecordField kGeneralBox[] = {
    text("Name", B(tagCABINET, TYPE_CABINET, szName)),
    text("Description", B(tagCABINET, TYPE_CABINET, szDescription), W_LONG),
    text("Comments", B(tagCABINET, TYPE_CABINET, szComments), 400),
    integer("# of panels"),
    USER_FIELDS,
};

RecordField kUserField[] = {txt("Object"), txt("Object Type"), USER_FIELDS};

RecordField kCable[] = {
    txt("ID", W_ID), enumerated("Type", kCableType), txt("Length"), txt("Connects", W_LONG), real("Loss A"),
    real("Loss B"),  txt("Comment", W_LONG),
};

RecordField kAssignCable[] = {
    text("ID", B(tagCABLE, TYPE_CABLE, szName), W_ID),
    enumerated("Type", kCableType),
    text("Length", B(tagCABLE, TYPE_CABLE, szLength)),
    txt("Last use", W_LONG),
    txt("Time of last use"),
    text("Comment", B(tagCABLE, TYPE_CABLE, szComment), W_LONG),
    storedReal("Loss A", B(tagCABLE, TYPE_CABLE, fLossA)),
    storedReal("Loss B", B(tagCABLE, TYPE_CABLE, fLossB)),
};

RecordField kPrimingSN[] = {
    txt("Class"),   txt("ID", W_ID),   txt("Type"),           txt("Description", W_LONG),
    txt("Old S/N"), txt("Sensed S/N"), txt("Use Sensed S/N"),
};

RecordField kPrimingVolser[] = {
    txt("ID", W_ID),
    txt("Type"),
    text("Description", B(tagHDEV, TYPE_HDEV, szLocation), W_LONG),
    text("Sensed VOLSER", B(tagHDEV, TYPE_HDEV, szVOLSER)),
    txt("Old VOLSER"),
    txt("Use Sensed VOLSER"),
};

RecordField kCF[] = {
    txt("OS CHPID"),
    txt("OS images", W_LONG),
    txt("CF CHPID"),
    txt("CF image"),
    txt("Control unit"),
    txt("Devices", W_LONG),
    txt("OS CHPID type"),
    txt("CF CHPID type"),
    yesNo("Has missing route"),
    txt("OS CHPID Spanned with"),
    txt("CF CHPID Spanned with"),
    txt("PCHID (OS CHPID)"),
    txt("PCHID (CF CHPID)"),
    txt("HCA ID/Port (OS)"),
    txt("HCA ID/Port (CF)"),
};

RecordField kCuType[] = {
    fixedText("Type", B(CUQ, TYPE_FREE, szType)),
    fixedText("Model", B(CUQ, TYPE_FREE, szModel)),
    txt("Class"),
    txt("Supported devices", W_LONG),
    txt("Supported attachments", W_LONG),
    txt("Supported protocols", W_LONG),
    storedEnum("Default I/O concurrency", B(CUQ, TYPE_FREE, aulLimits[1]), FS_WORD, kConcurrency),
    storedEnum("Default protocol", B(CUQ, TYPE_FREE, aulLimits[0]), FS_WORD, kProtocol),
};

RecordField kTwil[] = {
    txt("Primary Subsystem", W_LONG),
    txt("Secondary Subsystem", W_LONG),
    txt("Links", W_LONG),
    txt("Description", W_LONG),
    txt("DEVN"),
    txt("Primary interface(s)", W_LONG),
    txt("Secondary interface(s)", W_LONG),
};

RecordField kCss[] = {
    txt("ID", W_ID),       integer("SS0 MAXDEV"),       integer("SS0 # of Devices"),
    integer("SS1 MAXDEV"), integer("SS1 # of Devices"), txt("Description", W_LONG),
    integer("SS2 MAXDEV"), integer("SS2 # of Devices"),
};

RecordField kMcf[] = {
    txt("Object"),
    txt("Object Type"),
    txt("Local Configuration", W_LONG),
    txt("Master Configuration", W_LONG),
    txt("Selected"),
    txt("Comment", W_LONG),
    txt("#", W_FLAG),
};

RecordField kPackage[] = {
    txt("Name"),     txt("User"),
    txt("Node"),     txt("Date"),
    txt("Time"),     txt("Description", W_LONG),
    txt("Attended"), txt("UPKO name", W_LONG),
    txt("Volume"),
};

#define ID_TYPE_DESCRIPTION txt("ID", W_ID), txt("Type"), txt("Description", W_LONG)
RecordField kPackageContent[] = {ID_TYPE_DESCRIPTION};
RecordField kPackageObject[] = {ID_TYPE_DESCRIPTION};
RecordField kOpsys[] = {ID_TYPE_DESCRIPTION};

// The discovered controllers' columns as wide as the list's profile keeps
// them when it keeps none.
constexpr int16_t W_NUBO = 50;
constexpr int16_t W_NUBO_WIDE = 70;
RecordField kNuboController[] = {
    txt("Include", W_NUBO), txt("Type", W_NUBO),
    txt("Model", W_NUBO),   txt("Manufacturer", W_NUBO_WIDE),
    txt("Plant", W_NUBO),   txt("Serial Number", W_NUBO_WIDE),
    txt("New", W_NUBO),     txt("Processed", W_NUBO),
};
// The proposals' columns as wide as the lists' profiles keep them when they
// keep none.
// The Type column takes the 13 characters a control-unit type may have.
RecordField kNuboCu[] = {
    txt("Include", 50),     txt("CUADD", 40),         txt("CU Number", 50),
    txt("Type", 60),        txt("Serial Number", 55), txt("# Devices", 50),
    txt("LPAR Access", 55), txt("New", 30),           txt("Description", 100),
};
RecordField kNuboDevice[] = {
    txt("Include", 50),  txt("Device Number", 70), txt("Type", 40), txt("SCHS", 30),         txt("CU Number", 50),
    txt("UA Range", 50), txt("OS Access", 60),     txt("New", 50),  txt("Description", 100),
};

template <size_t N>
constexpr RecordType kind(const char* name, OBJTYPEID pool, RecordField (&fields)[N], int32_t columns = 0,
                          int32_t sortField = 0, bool descending = false, bool pooled = true)
{
    static_assert(N <= 100);
    return RecordType{name, pool, fields, static_cast<int32_t>(N), columns, sortField, descending, pooled};
}

constexpr bool kRows = false; // row numbers or list rows, not pooled records

const RecordType kTypes[] = {
    kind("System", TYPE_FREE, kSystem, 0, 0, false, kRows),
    kind("Processor", TYPE_FREE, kProcessor),
    kind("Partition", TYPE_FREE, kPartition),
    kind("Partition in processor", TYPE_FREE, kPartitionInProc),
    kind("CHPID", TYPE_FREE, kChpid),
    kind("CHPID in processor", TYPE_FREE, kChpidInProc),
    kind("Switch", TYPE_HSWITCH, kSwitch),
    kind("Port", TYPE_HPORT, kPort),
    kind("Port in director", TYPE_HPORT, kPortInDir),
    kind("Crossbar Switch", TYPE_SWITCH, kCrossbar),
    kind("Controller", TYPE_CONTROLLER, kController),
    kind("Control Unit", TYPE_HCU, kCu),
    kind("Control Unit in ctrllr", TYPE_HCU, kCuInCtrl),
    kind("String", TYPE_HOS, kString),
    kind("Device", TYPE_HDEV, kDevice),
    kind("C2C Connection", TYPE_FREE, kC2C, 5, 0, false, kRows),
    kind("I2I Connection", TYPE_FREE, kI2I, 7, 0, false, kRows),
    kind("Converter", TYPE_FREE, kConverter),
    kind("Patchport", TYPE_FREE, kPatchport),
    kind("Cabinet", TYPE_CABINET, kCabinet),
    kind("General Box Port", TYPE_FREE, kGeneralBoxPort),
    kind("General Box", TYPE_CABINET, kGeneralBox),
    kind("User Field", TYPE_FREE, kUserField),
    kind("Cable", TYPE_FREE, kCable),
    kind("Assign Cable", TYPE_FREE, kAssignCable, 5, 4, true),
    kind("Priming utility - SN", TYPE_FREE, kPrimingSN, 7, 0, true),
    kind("Priming utility - VOLSER", TYPE_FREE, kPrimingVolser, 6, 0, true),
    kind("Coupling Facility Connection", TYPE_FREE, kCF, 6, 0, true),
    kind("Control Unit Type", TYPE_FREE, kCuType, 0, 0, false, kRows),
    kind("TWIL Connection", TYPE_FREE, kTwil, 4, 0, false, kRows),
    kind("Channel Subsystem", TYPE_FREE, kCss, 8),
    kind("MCF", TYPE_FREE, kMcf, 7, 0, false, kRows),
    kind("Configuration Package", TYPE_FREE, kPackage, 9, 0, false, kRows),
    kind("Configuration Package Content", TYPE_FREE, kPackageContent, 3, 0, false, kRows),
    kind("Configuration Package Object", TYPE_FREE, kPackageObject, 3, 0, false, kRows),
    kind("Operating System", TYPE_FREE, kOpsys, 3),
    kind("Autoconfiguration Controller", TYPE_FREE, kNuboController, 8, 0, false, kRows),
    kind("Autoconfiguration Control Unit", TYPE_FREE, kNuboCu, 9, 0, false, kRows),
    kind("Autoconfiguration Device", TYPE_FREE, kNuboDevice, 9, 0, false, kRows),
};

static_assert(std::size(kTypes) == 39);

} // namespace

int32_t RecordType::getCount()
{
    return static_cast<int32_t>(std::size(kTypes));
}

const RecordType* RecordType::at(int32_t index)
{
    LOCALASSERT(index >= 0 && index < getCount());
    return &kTypes[index];
}
