// Ids of the import and export tables: the order of the field catalogue,
// which is also the order in which the export writes the tables.
#pragma once

#include <cstdint>

constexpr int32_t IETABLE_CABINET = 0;
constexpr int32_t IETABLE_CABLE = 1;
constexpr int32_t IETABLE_CUINT = 2; // "CCI"
constexpr int32_t IETABLE_TWILLINK = 3;
constexpr int32_t IETABLE_CDI = 4;
constexpr int32_t IETABLE_CHPID = 5;
constexpr int32_t IETABLE_CONNECT = 6;
constexpr int32_t IETABLE_CONTROLLER = 7;
constexpr int32_t IETABLE_CONVERTER = 8;
constexpr int32_t IETABLE_CU = 9;
constexpr int32_t IETABLE_CUCHPID = 10;
constexpr int32_t IETABLE_DEVCU = 11;
constexpr int32_t IETABLE_DEVICE = 12;
constexpr int32_t IETABLE_DEVIMAGE = 13;
constexpr int32_t IETABLE_SWITCH = 14; // "DIR"
constexpr int32_t IETABLE_LOGLINK = 15;
constexpr int32_t IETABLE_PANEL = 16;
constexpr int32_t IETABLE_PARTITION = 17;
constexpr int32_t IETABLE_PATCHPORT = 18;
constexpr int32_t IETABLE_PORT = 19;
constexpr int32_t IETABLE_PROCESSOR = 20;
constexpr int32_t IETABLE_SI = 21;
constexpr int32_t IETABLE_STRING = 22;
constexpr int32_t IETABLE_UFINM = 23;
constexpr int32_t IETABLE_UNIT = 24;
constexpr int32_t IETABLE_XBAR = 25;
constexpr int32_t IETABLE_XBARCFG = 26;
constexpr int32_t IETABLE_XBARPORT = 27; // "XCI"
constexpr int32_t IETABLE_XCUI = 28;
constexpr int32_t IETABLE_TITLE = 29;
constexpr int32_t IETABLE_COUNT = 30;
