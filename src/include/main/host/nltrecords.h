// The request records of the NLT reports, built in local form from what the
// dialogs collected: the report request "REI ", the compare request "CMI "
// and the CSS/OS compare request "CSI ". Text fields are blank-padded to
// their width (an empty entry leaves zero bytes), flags are 'Y' or 'N', and
// every byte not named is zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t NLT_REI_SIZE = 876;
constexpr uint32_t NLT_CMI_SIZE = 608;
constexpr uint32_t NLT_CSI_SIZE = 488;

// The reports of "REI ", in the order of their flags from offset 8 (the
// flag at 16, which no choice sets, sent as 'N').
enum NltReport : uint32_t {
    NLT_CSS_SUMMARY,
    NLT_CHPID_DETAIL,
    NLT_CU_DETAIL,
    NLT_DEVICE_DETAIL,
    NLT_OS_DEVICE,
    NLT_EDT,
    NLT_OS_CONSOLE,
    NLT_SWITCH,
    NLT_SUPPORTED_HARDWARE = 9,
    NLT_CTC,
    NLT_IO_PATH,
    NLT_REPORT_FLAGS
};

struct NltReportRequest {
    bool reports[NLT_REPORT_FLAGS] = {};
    bool ioDefinitionReference = false;
    bool structured = false;
    std::string processor;
    std::string partition;
    std::string osConfig;
    // Two hexadecimal digits; one is sent with a leading zero.
    std::string switchId;
    std::string systemName;
    std::string clowderName;
};

// The compare's report flags by group, in their order in the record.
constexpr uint32_t NLT_CMP_PROC_REPORTS = 8;
constexpr uint32_t NLT_CMP_SWITCH_REPORTS = 4;
constexpr uint32_t NLT_CMP_OS_REPORTS = 7;
// What is printed: inserted, deleted, unchanged data, unchanged item IDs.
constexpr uint32_t NLT_CMP_PRINT_OPTIONS = 4;

// One side of the compare's limitations.
struct NltCompareSide {
    std::string processor;
    // -1: none given.
    int32_t cssId = -1;
    std::string partition;
    std::string switchId;
    std::string osConfig;
};

struct NltCompareRequest {
    std::string oldUpko;
    bool procReports[NLT_CMP_PROC_REPORTS] = {};
    bool switchReports[NLT_CMP_SWITCH_REPORTS] = {};
    bool osReports[NLT_CMP_OS_REPORTS] = {};
    bool print[NLT_CMP_PRINT_OPTIONS] = {true, true, false, false};
    NltCompareSide newSide;
    NltCompareSide oldSide;
};

struct NltCssOsRequest {
    std::string processor;
    std::string partition;
    std::string osConfig;
    bool printAll = false;
};

std::vector<uint8_t> nltrec_report(const NltReportRequest& request);
std::vector<uint8_t> nltrec_compare(const NltCompareRequest& request);
std::vector<uint8_t> nltrec_cssOsCompare(const NltCssOsRequest& request);
// A switch ID as sent: a single digit with a leading zero.
std::string nltrec_switchId(const std::string& entered);

// The names of the files the structured layout makes of the request's
// reports, in the layout's order (a name may come twice).
std::vector<std::string> nltrec_reportNames(const NltReportRequest& request);
