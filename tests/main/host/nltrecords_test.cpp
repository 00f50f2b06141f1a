// The NLT request records byte for byte: each choice at its offset, text
// blank-padded and an empty entry left as zero bytes, a one-digit switch
// sent with a leading zero, every byte not named zero; and the report
// files a structured layout makes of a request.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "main/host/nltrecords.h"
#include "objs/lebytes.h"

namespace {

using Bytes = std::map<uint32_t, std::string>;

// The record's bytes other than its head are those expected and zero.
void expectBytes(const std::vector<uint8_t>& record, const char* type, uint32_t size, const Bytes& expected)
{
    ASSERT_EQ(record.size(), size);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 4), type);
    EXPECT_EQ(le_get32(record.data() + 4), size);
    std::vector<uint8_t> want(size, 0);
    std::memcpy(want.data(), record.data(), 8);
    for (const auto& [at, text] : expected)
        std::memcpy(want.data() + at, text.data(), text.size());
    for (uint32_t i = 8; i < size; ++i)
        EXPECT_EQ(record[i], want[i]) << "offset " << i;
}

const std::string kNoFlags = "NNNNNNNNNNNN";

TEST(NltRecords, TheReportRequestCarriesEachChoiceAtItsOffset)
{
    const struct {
        const char* what;
        std::function<void(NltReportRequest&)> choose;
        Bytes bytes;
    } cases[] = {
        {"nothing chosen", [](NltReportRequest&) {}, {{8, kNoFlags}, {542, "N"}, {758, "N"}}},
        {"CSS summary and I/O path",
         [](NltReportRequest& r) { r.reports[NLT_CSS_SUMMARY] = r.reports[NLT_IO_PATH] = true; },
         {{8, "YNNNNNNNNNNY"}, {542, "N"}, {758, "N"}}},
        {"every report: 16 stays N",
         [](NltReportRequest& r) {
             for (bool& on : r.reports)
                 on = true;
         },
         {{8, "YYYYYYYYNYYY"}, {542, "N"}, {758, "N"}}},
        {"limits padded",
         [](NltReportRequest& r) {
             r.processor = "PROCA";
             r.partition = "LP1";
             r.osConfig = "OS1";
             r.systemName = "SYSA";
             r.clowderName = "CLW";
         },
         {{8, kNoFlags},
          {20, "PROCA   "},
          {28, "LP1     "},
          {36, "OS1     "},
          {542, "N"},
          {742, "SYSA    "},
          {750, "CLW     "},
          {758, "N"}}},
        {"one-digit switch",
         [](NltReportRequest& r) { r.switchId = "7"; },
         {{8, kNoFlags}, {48, "07  "}, {542, "N"}, {758, "N"}}},
        {"two-digit switch",
         [](NltReportRequest& r) { r.switchId = "A3"; },
         {{8, kNoFlags}, {48, "A3  "}, {542, "N"}, {758, "N"}}},
        {"reference and structured",
         [](NltReportRequest& r) { r.ioDefinitionReference = r.structured = true; },
         {{8, kNoFlags}, {542, "Y"}, {758, "Y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NltReportRequest r;
        c.choose(r);
        expectBytes(nltrec_report(r), "REI ", NLT_REI_SIZE, c.bytes);
    }
}

TEST(NltRecords, TheCompareRequestNamesTheOldUpkoAndBothSides)
{
    NltCompareRequest r;
    r.oldUpko = "ZAQ.UPKO02";
    r.procReports[0] = r.procReports[6] = true;
    r.osReports[2] = true;
    r.print[2] = true;
    r.newSide = {"PROCA", 1, "LP1", "5", "OS1"};
    r.oldSide = {"PROCB", 2, "", "", "OS2"};
    std::string upko = "ZAQ.UPKO02";
    upko.resize(44, ' ');
    const std::vector<uint8_t> record = nltrec_compare(r);
    expectBytes(record, "CMI ", NLT_CMI_SIZE,
                {{8, upko},
                 {52, "YNYY"},
                 {504, "Y"},
                 {508, "PROCA   PROCB   "},
                 {524, std::string("\1\0\0\0\2\0\0\0", 8)},
                 {532, "LP1     "},
                 {548, "05  "},
                 {556, "OS1     OS2     "},
                 {572, "YYYN"},
                 {576, "YNNNNNYN"},
                 {584, "NNNN"},
                 {588, "NNYNNNN"}});
}

TEST(NltRecords, TheCssOsCompareRequestNamesItsLimitsAndPrintAll)
{
    for (bool all : {true, false}) {
        SCOPED_TRACE(all);
        const NltCssOsRequest r{"PROCA", "LP1", "OS1", all};
        expectBytes(nltrec_cssOsCompare(r), "CSI ", NLT_CSI_SIZE,
                    {{8, "PROCA   LP1     OS1     "}, {32, all ? "Y" : "N"}});
    }
}

TEST(NltRecords, AStructuredCssSummaryWithItsLimitsMakesFiveFiles)
{
    NltReportRequest r;
    r.reports[NLT_CSS_SUMMARY] = true;
    r.processor = "PROCA";
    r.partition = "LP1";
    EXPECT_EQ(
        nltrec_reportNames(r),
        (std::vector<std::string>{"nlt-plove-report", "nlt-device-summary-report", "nlt-control-unit-summary-report",
                                  "nlt-channel-subsystem-report", "nlt-channel-path-summary-report"}));
    r.processor.clear();
    r.partition.clear();
    r.reports[NLT_SWITCH] = r.reports[NLT_EDT] = true;
    const std::vector<std::string> names = nltrec_reportNames(r);
    for (const char* name : {"nlt-processor-summary-report", "nlt-partition-report", "nlt-switch-summary-report",
                             "nlt-operating-system-summary-report", "nlt-edt-report"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

} // namespace
