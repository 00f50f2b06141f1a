// Priming the UPKO with sensed data (Utilities > Prime the UPKO with
// "Sensed" data..., 7104): a wizard whose pages pick the sensed serial
// numbers and VOLSERs that differ from the UPKO's, sum them up and, on
// Finish, write them to the host in one unit of work. Nothing is written
// before Finish; the pages fill the process-wide priming sets (di/prime.h),
// which are empty again after every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

constexpr int PRIMING_INTRO_PAGE = 12345;
constexpr int PRIMING_SERIALS_PAGE = 12346;
constexpr int PRIMING_VOLSERS_PAGE = 12347;
constexpr int PRIMING_SUMMARY_PAGE = 12348;

constexpr int PRIMING_IDC_SN_LIST = 12349;
constexpr int PRIMING_IDC_USE_SENSED_SN = 5678;
constexpr int PRIMING_IDC_USE_OLD_SN = 5679;
constexpr int PRIMING_IDC_SN_SELECT_ALL = 5690;
constexpr int PRIMING_IDC_VOLSER_LIST = 11456;
constexpr int PRIMING_IDC_USE_SENSED_VOLSER = 8978;
constexpr int PRIMING_IDC_USE_OLD_VOLSER = 5678;
constexpr int PRIMING_IDC_VOLSER_SELECT_ALL = 8765;
// Sent by the VOLSER page to itself on a double click: toggles the marks.
constexpr int PRIMING_CMD_TOGGLE_VOLSERS = 12591;
constexpr int PRIMING_IDC_SUMMARY = 12202;
constexpr int PRIMING_IDC_SAVE = 14780;
constexpr int PRIMING_IDC_STATUS = 14766;

// The most characters the summary page shows.
constexpr size_t PRIMING_SUMMARY_MAX = 32467;

void priming_registerTemplates(HINSTANCE module);

// The command 7104: runs the wizard over the main window.
void prime_runWizard();

// What the pages show, for the wizard and its tests. The objects whose
// sensed serial number differs from the UPKO's, processors, switches,
// control units and devices in that order; the devices whose sensed VOLSER
// differs from the one their physical record holds.
std::vector<tagHOBJ*> prime_serialCandidates();
std::vector<tagHOBJ*> prime_volserCandidates();
// True when any processor, switch, control unit or device has a sensed
// node descriptor.
bool prime_anythingSensed();
// The summary's lines over the chosen objects, each vector sorted by the
// objects' display texts; and their text as the page shows it, cut before
// PRIMING_SUMMARY_MAX characters with a notice.
std::vector<std::string> prime_summaryLines(std::vector<tagHOBJ*> serials, std::vector<tagHOBJ*> volsers);
std::string prime_summaryText(const std::vector<std::string>& lines);
