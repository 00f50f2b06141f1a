// What the option file's reader and the dialog exchange of the report
// options share: the tables of limitation kinds and report switches, and
// the module's state between a read and the next filling of the dialog.
#pragma once

#include <cstdint>
#include <string>

#include "graf/reportoptions.h"

struct ReportLimitKindInfo {
    int listBox;
    int notLimitedButton;
    int limitedButton;
    const char* key;
    // Named in the syntax warning, in the empty-selection warning, and the
    // list's caption there.
    const char* problemWord;
    const char* emptyText;
    const char* caption;
};
extern const ReportLimitKindInfo REPORT_LIMIT_KINDS[LIMIT_KIND_COUNT];

struct ReportSwitchInfo {
    bool ReportOptions::*flag;
    const char* key;
    int checkBox;
};
// The switches read and written always, in file order.
constexpr int32_t REPORT_SWITCH_COUNT = 14;
extern const ReportSwitchInfo REPORT_SWITCHES[REPORT_SWITCH_COUNT];
// The diagram switches: only with printer output outside scope Limited.
constexpr int32_t REPORT_DIAGRAM_COUNT = 4;
extern const ReportSwitchInfo REPORT_DIAGRAMS[REPORT_DIAGRAM_COUNT];

struct ReportOptionsState {
    // A list value "*" read: every object of the kind is chosen at the next
    // filling of the lists.
    bool selectAll[LIMIT_KIND_COUNT] = {};
    // Objects put into each list by the last filling.
    int32_t listCount[LIMIT_KIND_COUNT] = {};
    // The words of the kinds whose list had a syntax problem in the last read.
    std::string problemWords;
};
ReportOptionsState& reportOptions_state();

// The diagram switches apply only to printed reports outside scope Limited.
inline bool reportOptions_diagramsApply(int32_t output, int32_t scope)
{
    return scope != REPORT_SCOPE_LIMITED && output == REPORT_OUTPUT_PRINTER;
}
