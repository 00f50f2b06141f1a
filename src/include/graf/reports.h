// The structured report runner: one runner per report kind builds the
// report's tree and queues it; after the "Generate Reports" dialog the whole
// queue is laid out through the Java report layouter into the chosen folder
// and freed. Also the pieces of the dialogs around it: the folder chooser,
// the CSV separator dialog, the separator and user fields kept in the report
// options, and the limitation lists of the printed title page.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <plat/core.h>

#include "graf/reportgenerator.h"

class ReportOptions;

// The runners, in the order in which the "Generate Reports" dialog runs
// them; each queues its report and answers its object count (0 for a
// report without objects).
int32_t runProcessorSummaryReport();
int32_t runChpidReport();
int32_t runCtcReport();
int32_t runFiberLinkReport();
int32_t runControllerReport();
int32_t runStringReport();
int32_t runCrossbarSwitchReport();
int32_t runSwitchReport();
int32_t runCabinetReport();
int32_t runUsedCableReport();
int32_t runUnusedCableReport();

// The generation options, which must exist (internal failure otherwise).
ReportOptions& reports_generationOptions();
// Puts the record at the head of the pending list; answers its count.
int32_t reports_queue(GeneratedReport* report);
// The pending list from its head (the record queued last).
GeneratedReport* reports_pending();

// What every runner does: the limiter on the generation options, the
// generator on the limiter (with any further arguments), one build, the
// result queued, the pair deleted.
template <class Limiter, class Generator, class... Args> int32_t runReport(Args&&... args)
{
    std::unique_ptr<Limiter> limiter(new Limiter(&reports_generationOptions()));
    std::unique_ptr<Generator> generator(new Generator(limiter.get(), std::forward<Args>(args)...));
    std::unique_ptr<GeneratedReport> result(generator->result);
    generator->generate();
    return reports_queue(result.release());
}

// Deletes every queued record with its tree.
void freeReportBatch();
// Lays out every queued report into the folder (the system's form, ending
// with a backslash), newest first, then the end of the batch, and empties
// the queue; true when at least one layout call failed.
bool layoutReportBatch(const char* folder);

// Where a report file or folder dialog starts: the folder kept under the
// profile key, else under CONFGDIR, else the current folder.
std::string reports_startFolder(const char* key);
// The folder chooser: true with the chosen folder, ending with a backslash,
// in *folder (valid until the next call); false when cancelled.
bool xmlBrowseFolder(HWND owner, char** folder);
// The separator dialog's template and controls.
inline constexpr char CSV_SEPARATION_TEMPLATE[] = "CSV_SEPARATION_CHARECTER";
inline constexpr int CSV_IDC_COMMAS = 1037;
inline constexpr int CSV_IDC_TABS = 1038;
inline constexpr int CSV_IDC_OTHER = 1039;
inline constexpr int CSV_IDC_OTHER_TEXT = 1040;
inline constexpr int CSV_IDC_HELP = 1011;
// The dialog CSV_SEPARATION_CHARECTER of the module `instance`: 0 when
// confirmed, with the separator in `separator` (at least 2 characters);
// nonzero when cancelled.
int csvSeparation(HWND owner, HINSTANCE instance, char* separator);
// Lays out a host report file of the folder through the Java splitter: 0 on
// success, 1 on failure.
int xmlNltWriteReport(const char* folder, const char* fileName, bool csv, const char* delimiter);

// The generation options' field delimiter, with the double quote as text
// qualifier.
void setCsvDelimiter(const char* separator);
// The dialog options' user fields from the index-category mask, written as
// `UserFields` of the section.
void saveUserFieldSelection(const char* section, const char* file);

// The limitation lists of the generation options on a printed page, for the
// chosen report bits; the new vertical position.
constexpr uint32_t REPORT_BIT_PROCESSORS = 0x80000000u;
constexpr uint32_t REPORT_BIT_CONTROLLERS = 0x40000000u;
constexpr uint32_t REPORT_BIT_SWITCHES = 0x20000000u;
constexpr uint32_t REPORT_BIT_CABINETS = 0x10000000u;
constexpr uint32_t REPORT_BIT_CROSSBARS = 0x08000000u;
int printLimitations(uint32_t reports, int y, HDC page);
// One list under its label; nothing for an empty list.
int printLimitationList(const std::vector<std::string>& names, int y, HDC page, const char* label);

// Registers the dialog template CSV_SEPARATION_CHARECTER with the module.
void reports_registerDialogs(HINSTANCE module);
// The separator dialog's choice forgotten, as at program start.
void reports_resetForTest();
