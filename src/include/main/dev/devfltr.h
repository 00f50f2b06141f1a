// The device filter: which host devices, and which device-to-OS
// definitions, a device list shows, and which OS parameters the device view
// shows as columns. Each list owns one record for the rest of the run; a
// filtering pass is devfltr_revalidate, any number of matches, devfltr_free.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "di/pattern.h"
#include "objs/records.h"

constexpr int DEVFLTR_KINDS = 2;
constexpr int DEVFLTR_MAX_COLUMNS = 5;
constexpr int DEVFLTR_CU_TEXTS = 4;

// What the user may type into each text, and the widths of the slots.
constexpr int32_t DEVFLTR_TYPE_LENGTH = 13;
constexpr int32_t DEVFLTR_SERIAL_LENGTH = 10;
constexpr int32_t DEVFLTR_DESCRIPTION_LENGTH = 32;
constexpr int32_t DEVFLTR_CU_LENGTH = 4;
constexpr int32_t DEVFLTR_COLUMN_NAME_LENGTH = 10;
constexpr int32_t DEVFLTR_COLUMN_VALUE_LENGTH = 16;
constexpr int32_t DEVFLTR_NAME_LENGTH = 8;

// The OS configuration kinds the column tables serve.
constexpr int32_t DEVFLTR_KIND_KRQ = 1;
constexpr int32_t DEVFLTR_KIND_HOLLO = 2;

// A plain record, all zero until devview_initAttributes. A text whose first
// character is the terminator is no criterion; every pattern is compiled
// without case.
struct DeviceFilter {
    int32_t inUse;
    int32_t parameterMode;
    int32_t osDefinitionMode;
    char typeText[16];
    PATTERN typePattern;
    int32_t deviceClass;
    char serialText[12];
    PATTERN serialPattern;
    char descriptionText[36];
    PATTERN descriptionPattern;
    int32_t cuFilter;
    int32_t cuConnected;
    int32_t specificCus;
    char cuText[DEVFLTR_CU_TEXTS][5];
    PATTERN cuPattern[DEVFLTR_CU_TEXTS];
    int32_t osKind[DEVFLTR_KINDS];
    int32_t columnCount[DEVFLTR_KINDS];
    char columnName[DEVFLTR_KINDS][DEVFLTR_MAX_COLUMNS][11];
    char columnValueText[DEVFLTR_KINDS][DEVFLTR_MAX_COLUMNS][17];
    PATTERN columnValuePattern[DEVFLTR_KINDS][DEVFLTR_MAX_COLUMNS];
    int32_t osDefinitionFilter;
    int32_t osDefined;
    // At most one of the two is set.
    tagHPROC* processor;
    char processorName[12];
    tagHPART* partition;
    char partitionName[12];
};

// "Filter I/O Device List" on the filter; opsys may be null unless the
// filter has parameterMode. True on OK (the filter changed), false on Cancel.
bool devfltr_editFilter(HWND owner, DeviceFilter* filter, tagHOPSYS* opsys);
// "Show Parameters/Features as Columns" for the kind of opsys; the filter
// must have parameterMode. True on OK.
bool devfltr_editColumns(HWND owner, tagHOPSYS* opsys, DeviceFilter* filter);

// Before a pass: every pattern compiled again from its text, the processor
// and partition criteria taken up again by name. Nothing when not in use.
void devfltr_revalidate(DeviceFilter* filter);
// After a pass: every compiled pattern freed; the texts stay.
void devfltr_free(DeviceFilter* filter);
bool devfltr_matchesDevice(const DeviceFilter* filter, const tagHDEV* device);
bool devfltr_matchesDeviceOsConnection(const DeviceFilter* filter, const tagHDEVOS* definition);
void devfltr_setValue(DeviceFilter* filter, int32_t inUse);
int32_t devfltr_getValue(const DeviceFilter* filter);

// The column table of a kind: its index in osKind; a kind that is neither
// is an internal failure.
int devfltr_kindIndex(const DeviceFilter* filter, int32_t kind);

// The templates, their controls and help topics.
constexpr char DEVFLTR_FILTER_DIALOG[] = "FILTER_DEVICES";
constexpr char DEVFLTR_COLUMNS_DIALOG[] = "SHOW_COLUMNS";
constexpr int32_t DEVFLTR_FILTER_HELP = 5503;
constexpr int32_t DEVFLTR_COLUMNS_HELP = 5502;

constexpr int DEVFLTR_IDC_TYPE = 882;
constexpr int DEVFLTR_IDC_CLASS = 603;
constexpr int DEVFLTR_IDC_SERIAL = 629;
constexpr int DEVFLTR_IDC_DESCRIPTION = 607;
constexpr int DEVFLTR_IDC_CU_GROUP = 3093;
constexpr int DEVFLTR_IDC_NO_CU_FILTER = 3020;
constexpr int DEVFLTR_IDC_CONNECTED = 3002;
constexpr int DEVFLTR_IDC_NOT_CONNECTED = 3022;
constexpr int DEVFLTR_IDC_CU_FIRST = 3042; // to 3045
constexpr int DEVFLTR_IDC_PROCESSOR = 3040;
constexpr int DEVFLTR_IDC_OS_GROUP = 3091;
constexpr int DEVFLTR_IDC_NO_OS_FILTER = 3021;
constexpr int DEVFLTR_IDC_NOT_DEFINED = 3023;
constexpr int DEVFLTR_IDC_DEFINED = 3008;
constexpr int DEVFLTR_IDC_PARM_GROUP = 3092;
constexpr int DEVFLTR_IDC_PARM_LABEL_FIRST = 3025; // to 3029
constexpr int DEVFLTR_IDC_PARM_VALUE_FIRST = 3030; // to 3034

constexpr int DEVFLTR_IDC_EXCLUDE = 602;
constexpr int DEVFLTR_IDC_INCLUDE = 604;
constexpr int DEVFLTR_IDC_ADD = 600;
constexpr int DEVFLTR_IDC_REMOVE = 628;
constexpr int DEVFLTR_IDC_ENTRY = 3037;
