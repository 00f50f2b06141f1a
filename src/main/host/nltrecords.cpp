#include "main/host/nltrecords.h"

#include <algorithm>
#include <cstring>

#include "objs/lebytes.h"

namespace {

constexpr uint32_t REI_FLAGS = 8;
// The flag that no choice sets.
constexpr uint32_t REI_ALWAYS_NO = 16;
constexpr uint32_t REI_PROCESSOR = 20;
constexpr uint32_t REI_PARTITION = 28;
constexpr uint32_t REI_OS = 36;
constexpr uint32_t REI_SWITCH = 48;
constexpr uint32_t REI_IODEF_REFERENCE = 542;
constexpr uint32_t REI_SYSTEM = 742;
constexpr uint32_t REI_CLOWDER = 750;
constexpr uint32_t REI_STRUCTURED = 758;

constexpr uint32_t CMI_OLD_UPKO = 8;
constexpr uint32_t CMI_OLD_UPKO_WIDTH = 44;
constexpr uint32_t CMI_PROC_GROUP = 52;
constexpr uint32_t CMI_SWITCH_GROUP = 53;
constexpr uint32_t CMI_OS_GROUP = 54;
constexpr uint32_t CMI_CSS_GIVEN = 55;
constexpr uint32_t CMI_ANY_GROUP = 504;
constexpr uint32_t CMI_PROCESSOR = 508;
constexpr uint32_t CMI_CSS = 524;
constexpr uint32_t CMI_PARTITION = 532;
constexpr uint32_t CMI_SWITCH = 548;
constexpr uint32_t CMI_OS = 556;
constexpr uint32_t CMI_PRINT = 572;
constexpr uint32_t CMI_PROC_REPORTS = 576;
constexpr uint32_t CMI_SWITCH_REPORTS = 584;
constexpr uint32_t CMI_OS_REPORTS = 588;

constexpr uint32_t CSI_PROCESSOR = 8;
constexpr uint32_t CSI_PARTITION = 16;
constexpr uint32_t CSI_OS = 24;
constexpr uint32_t CSI_PRINT_ALL = 32;

constexpr uint32_t ID_WIDTH = 8;
constexpr uint32_t SWITCH_WIDTH = 4;

std::vector<uint8_t> newRecord(const char* type, uint32_t size)
{
    std::vector<uint8_t> record(size, 0);
    std::memcpy(record.data(), type, 4);
    le_put32(record.data() + 4, size);
    return record;
}

void putText(std::vector<uint8_t>& record, uint32_t at, uint32_t width, const std::string& text)
{
    if (text.empty())
        return;
    std::memset(record.data() + at, ' ', width);
    std::memcpy(record.data() + at, text.data(), std::min<size_t>(text.size(), width));
}

void putFlag(std::vector<uint8_t>& record, uint32_t at, bool on)
{
    record[at] = on ? 'Y' : 'N';
}

template <size_t N> bool anyOf(const bool (&flags)[N])
{
    return std::find(std::begin(flags), std::end(flags), true) != std::end(flags);
}

template <size_t N> void putFlags(std::vector<uint8_t>& record, uint32_t at, const bool (&flags)[N])
{
    for (size_t i = 0; i < N; ++i)
        putFlag(record, at + static_cast<uint32_t>(i), flags[i]);
}

} // namespace

std::string nltrec_switchId(const std::string& entered)
{
    return entered.size() == 1 ? "0" + entered : entered;
}

std::vector<uint8_t> nltrec_report(const NltReportRequest& request)
{
    std::vector<uint8_t> record = newRecord("REI ", NLT_REI_SIZE);
    putFlags(record, REI_FLAGS, request.reports);
    putFlag(record, REI_ALWAYS_NO, false);
    putText(record, REI_PROCESSOR, ID_WIDTH, request.processor);
    putText(record, REI_PARTITION, ID_WIDTH, request.partition);
    putText(record, REI_OS, ID_WIDTH, request.osConfig);
    putText(record, REI_SWITCH, SWITCH_WIDTH, nltrec_switchId(request.switchId));
    putFlag(record, REI_IODEF_REFERENCE, request.ioDefinitionReference);
    putText(record, REI_SYSTEM, ID_WIDTH, request.systemName);
    putText(record, REI_CLOWDER, ID_WIDTH, request.clowderName);
    putFlag(record, REI_STRUCTURED, request.structured);
    return record;
}

std::vector<uint8_t> nltrec_compare(const NltCompareRequest& request)
{
    std::vector<uint8_t> record = newRecord("CMI ", NLT_CMI_SIZE);
    putText(record, CMI_OLD_UPKO, CMI_OLD_UPKO_WIDTH, request.oldUpko);
    const bool proc = anyOf(request.procReports), sw = anyOf(request.switchReports), os = anyOf(request.osReports);
    putFlag(record, CMI_PROC_GROUP, proc);
    putFlag(record, CMI_SWITCH_GROUP, sw);
    putFlag(record, CMI_OS_GROUP, os);
    putFlag(record, CMI_CSS_GIVEN, request.newSide.cssId >= 0 || request.oldSide.cssId >= 0);
    putFlag(record, CMI_ANY_GROUP, proc || sw || os);
    const NltCompareSide* sides[] = {&request.newSide, &request.oldSide};
    for (uint32_t s = 0; s < 2; ++s) {
        const NltCompareSide& side = *sides[s];
        putText(record, CMI_PROCESSOR + s * ID_WIDTH, ID_WIDTH, side.processor);
        le_put32(record.data() + CMI_CSS + s * 4, static_cast<uint32_t>(std::max(side.cssId, 0)));
        putText(record, CMI_PARTITION + s * ID_WIDTH, ID_WIDTH, side.partition);
        putText(record, CMI_SWITCH + s * SWITCH_WIDTH, SWITCH_WIDTH, nltrec_switchId(side.switchId));
        putText(record, CMI_OS + s * ID_WIDTH, ID_WIDTH, side.osConfig);
    }
    putFlags(record, CMI_PRINT, request.print);
    putFlags(record, CMI_PROC_REPORTS, request.procReports);
    putFlags(record, CMI_SWITCH_REPORTS, request.switchReports);
    putFlags(record, CMI_OS_REPORTS, request.osReports);
    return record;
}

std::vector<uint8_t> nltrec_cssOsCompare(const NltCssOsRequest& request)
{
    std::vector<uint8_t> record = newRecord("CSI ", NLT_CSI_SIZE);
    putText(record, CSI_PROCESSOR, ID_WIDTH, request.processor);
    putText(record, CSI_PARTITION, ID_WIDTH, request.partition);
    putText(record, CSI_OS, ID_WIDTH, request.osConfig);
    putFlag(record, CSI_PRINT_ALL, request.printAll);
    return record;
}

std::vector<std::string> nltrec_reportNames(const NltReportRequest& request)
{
    const auto& r = request.reports;
    std::vector<std::string> names;
    auto add = [&names](std::initializer_list<const char*> list) {
        names.insert(names.end(), list.begin(), list.end());
    };
    if (r[NLT_CSS_SUMMARY]) {
        add({"nlt-plove-report", "nlt-device-summary-report", "nlt-control-unit-summary-report",
             "nlt-channel-subsystem-report", "nlt-channel-path-summary-report"});
        if (request.processor.empty())
            add({"nlt-processor-summary-report"});
        if (request.partition.empty())
            add({"nlt-partition-report"});
    }
    if (r[NLT_CHPID_DETAIL])
        add({"nlt-cf-channel-path-connectivity-report", "nlt-channel-path-detail-report"});
    if (r[NLT_CU_DETAIL])
        add({"nlt-control-unit-detail-report"});
    if (r[NLT_DEVICE_DETAIL])
        add({"nlt-device-detail-report"});
    if (r[NLT_SWITCH]) {
        add({"nlt-switch-configuration-summary-report", "nlt-switch-detail-report",
             "nlt-switch-configuration-detail-report"});
        if (request.switchId.empty())
            add({"nlt-switch-summary-report"});
    }
    if ((r[NLT_OS_DEVICE] || r[NLT_OS_CONSOLE] || r[NLT_EDT]) && request.osConfig.empty())
        add({"nlt-operating-system-summary-report"});
    if (r[NLT_OS_DEVICE])
        add({"nlt-device-summary-report", "nlt-device-detail-report"});
    if (r[NLT_OS_CONSOLE])
        add({"nlt-os-console-report"});
    if (r[NLT_EDT])
        add({"nlt-edt-report"});
    if (r[NLT_CTC])
        add({"nlt-ctc-connection-report"});
    if (r[NLT_IO_PATH])
        add({"nlt-io-path-report"});
    if (r[NLT_SUPPORTED_HARDWARE])
        add({"nlt-supported-hardware-report"});
    return names;
}
