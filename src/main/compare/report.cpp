/*
 * Holds the settings of a compare run and drives its reports. Callers select reports, set options
 * and folders, and then runReports writes the title, runs the chosen comparisons in a fixed order
 * and closes with the summary. A report number is the index into the selection, status, name and
 * comparison tables alike, so these must keep the same order. Numbers out of range are reported
 * and answered with a neutral result. The writer has to be in place before the run starts.
 */
#include "main/compare/report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/compare/errmsg.h"
#include "main/compare/tableinfo.h"
#include "main/compare/winwriter.h"
#include "objs/obufile.h"
#include "objs/status.h"

namespace {

constexpr size_t KCOMP_CONTEXT_STRINGS = 1024;

const char* const kGroupNames[] = {"Processor", "Switch",      "Controller", "Device",          "Crossbar Switch",
                                   "Patchport", "General Box", "Connection", "User Field Name", "Title and Footnotes"};

struct ReportName {
    int32_t group;
    const char* object;
};

// The position is the report number and group indexes kGroupNames. The object name alone is not
// unique: reports 13 and 16 are both "Panel", the first in group "Patchport", the second in
// "General Box". A new report needs an entry here and in kCompares at the same position.
const ReportName kReportNames[KCOMP_NUM_REPORTS] = {
    {0, "Processor"},
    {0, "Partition"},
    {0, "Channel Path"},
    {1, "Switch"},
    {1, "Switch Port"},
    {2, "Controller"},
    {2, "Control Unit"},
    {3, "String"},
    {3, "Unit"},
    {3, "Device"},
    {4, "Crossbar Switch"},
    {4, "Named Crossbar Configuration"},
    {5, "Cabinet"},
    {5, "Panel"},
    {5, "Patchport"},
    {6, "General Box"},
    {6, "Panel"},
    {6, "General Box Port"},
    {7, "Cable"},
    {7, "Converter"},
    {7, "TWIL link"},
    {8, "User Field Name"},
    {7, "Physical connections"},
    {9, "Title and Footnotes"},
};

// The exported table files, in the order their modification time is probed.
const char* const kExportFiles[] = {
    "cabinet.txt",  "cable.txt",    "cci.txt",     "cdi.txt",     "chpid.txt",  "connect.txt",
    "contrllr.txt", "convertr.txt", "cu.txt",      "cuchpid.txt", "devcu.txt",  "device.txt",
    "devimage.txt", "dir.txt",      "loglink.txt", "panel.txt",   "part.txt",   "patchprt.txt",
    "port.txt",     "twillink.txt", "proc.txt",    "si.txt",      "string.txt", "title.txt",
    "ufinm.txt",    "unit.txt",     "xbar.txt",    "xbarcfg.txt", "xci.txt",    "xcui.txt",
};

bool reportInRange(int32_t report)
{
    return report >= 0 && report < KCOMP_NUM_REPORTS;
}

} // namespace

KComp_Report::KComp_Report(int32_t mode) : mode_(mode)
{
    strings_.init(KCOMP_CONTEXT_STRINGS);
}

KComp_Report::~KComp_Report() = default;

// The operation name goes into the message, so that the error box or log names the call that got
// the bad number.
bool KComp_Report::reportNumberOk(const char* operation, int32_t report) const
{
    if (reportInRange(report))
        return true;
    KComp_ErrMsg("%s: invalid report number: %d, valid are 0..%d", operation, report, KCOMP_NUM_REPORTS - 1);
    return false;
}

void KComp_Report::SelectReport(int32_t report, int32_t value)
{
    if (!reportInRange(report)) {
        KComp_ErrMsg("SelectReport: unknown report type: %d", report);
        return;
    }
    selected_[static_cast<size_t>(report)] = value;
}

int32_t KComp_Report::IsReportSelected(int32_t report) const
{
    if (!reportInRange(report)) {
        KComp_ErrMsg("IsReportSelected: unknown report type: %d", report);
        return 0;
    }
    // The stored value may be any number; callers get just 0 or 1.
    return selected_[static_cast<size_t>(report)] != 0 ? 1 : 0;
}

int32_t KComp_Report::GetOption(int32_t option) const
{
    if (option < 0 || option >= KCOMP_NUM_OPTIONS) {
        KComp_ErrMsg("GetOption: unknown option: %d", option);
        // An unknown option reads as 0, the same as one that is switched off.
        return 0;
    }
    return options_[static_cast<size_t>(option)];
}

void KComp_Report::SetOption(int32_t option, int32_t value)
{
    if (option < 0 || option >= KCOMP_NUM_OPTIONS) {
        KComp_ErrMsg("SetOption: unknown option: %d", option);
        return;
    }
    options_[static_cast<size_t>(option)] = value;
}

const char* KComp_Report::getReportGroupName(int32_t report)
{
    if (!reportInRange(report)) {
        KComp_ErrMsg("%s: invalid report number: %d, valid are 0..%d", "KComp_Report::getReportGroupName", report,
                     KCOMP_NUM_REPORTS - 1);
        return nullptr;
    }
    return kGroupNames[kReportNames[report].group];
}

const char* KComp_Report::getReportObjectName(int32_t report)
{
    if (!reportInRange(report)) {
        KComp_ErrMsg("%s: invalid report number: %d, valid are 0..%d", "KComp_Report::getReportObjectName", report,
                     KCOMP_NUM_REPORTS - 1);
        return nullptr;
    }
    return kReportNames[report].object;
}

const char* KComp_Report::getReportStatus(int32_t report) const
{
    if (!reportNumberOk("KComp_Report::getReportStatus", report))
        return nullptr;
    return status_[static_cast<size_t>(report)];
}

// Takes a printf-style format, so the arguments must match it. The text is built in full before
// the old status is touched, which allows the old status itself to be an argument.
void KComp_Report::setReportStatus(int32_t report, const char* format, ...)
{
    if (!reportNumberOk("KComp_Report::setReportStatus", report))
        return;
    va_list args;
    va_start(args, format);
    const std::string text = KComp_VFormat(format, args);
    va_end(args);
    const size_t r = static_cast<size_t>(report);
    // A status no longer than the one it replaces takes its storage.
    if (status_[r] != nullptr && statusRoom_[r] >= text.size()) {
        // The room keeps the length of the text the storage was made for. After a status of 20
        // characters, one of 8 and then one of 15 both fit in the same place. A pointer from
        // getReportStatus therefore shows the new text after such an update.
        std::memcpy(status_[r], text.c_str(), text.size() + 1);
        return;
    }
    status_[r] = const_cast<char*>(addText(text.c_str()));
    statusRoom_[r] = text.size();
}

// Takes the time of the first file in the list that yields one, not the newest: if cabinet.txt has
// none, cable.txt is tried next. Null means that none of them did.
const char* KComp_Report::probeModTime(const char* folder) const
{
    char stamp[KCOMP_TIMESTAMP_SIZE];
    for (const char* file : kExportFiles) {
        const std::string path = std::string(folder) + "\\" + file;
        // The stamp is a local buffer, so its text has to be stored before returning. Storing
        // changes the object, hence the cast in a const method.
        if (obuGetModTimestamp(stamp, path.c_str()) != nullptr)
            return const_cast<KComp_Report*>(this)->addText(stamp);
    }
    return nullptr;
}

// The time is probed only while none is known; a time already set stays, even when the folder is
// set again. A failed probe leaves it null, and the next call tries again.
void KComp_Report::setOldDir(const char* folder)
{
    oldDir_ = addText(folder);
    if (oldTime_ == nullptr)
        oldTime_ = probeModTime(folder);
}

void KComp_Report::setNewDir(const char* folder)
{
    newDir_ = addText(folder);
    if (newTime_ == nullptr)
        newTime_ = probeModTime(folder);
}

// Meant for counting i up from 0 until KCOMP_NO_MORE_COLUMNS comes back. The end is an expected
// result, so it raises no error message, and column is then 0.
int32_t KComp_Report::getReportColumn(uint32_t i, uint32_t& column) const
{
    if (i >= columns_.size()) {
        column = 0;
        return KCOMP_NO_MORE_COLUMNS;
    }
    column = columns_[i];
    return 0;
}

int32_t KComp_Report::isReportColumn(uint32_t column) const
{
    for (uint32_t c : columns_)
        if (c == column)
            return 1;
    return 0;
}

// Picks the comparison by number and returns its result. The number is not checked here, so it
// must lie in 0..KCOMP_NUM_REPORTS - 1; runReports takes it from its own table.
int32_t KComp_Report::runReport(int32_t report)
{
    using Compare = int32_t (KComp_Report::*)();
    // In the mismatch-list mode reports 10, 12 and 15 compare in full.
    static const Compare kCompares[KCOMP_NUM_REPORTS] = {
        &KComp_Report::cmpProc,      &KComp_Report::cmpPart,     &KComp_Report::cmpChpid,    &KComp_Report::cmpDir,
        &KComp_Report::cmpPort,      &KComp_Report::cmpContrllr, &KComp_Report::cmpCu,       &KComp_Report::cmpString,
        &KComp_Report::cmpUnit,      &KComp_Report::cmpDevice,   &KComp_Report::cmpXbar,     &KComp_Report::cmpXbarcfg,
        &KComp_Report::cmpCabinet,   &KComp_Report::cmpPanel,    &KComp_Report::cmpPatchprt, &KComp_Report::cmpGbox,
        &KComp_Report::cmpGboxPanel, &KComp_Report::cmpGboxPort, &KComp_Report::cmpCable,    &KComp_Report::cmpConvertr,
        &KComp_Report::cmpTwillink,  &KComp_Report::cmpUfinm,    &KComp_Report::cmpConnect,  &KComp_Report::cmpTitle,
    };
    if (mode_ != KCOMP_MODE_WINDOW) {
        if (report == 10)
            return cmpXbarFull();
        // One function serves both reports and gets the number to tell them apart.
        if (report == 12 || report == 15)
            return cmpCabinetFull(report);
    }
    return (this->*kCompares[report])();
}

// Adds up the return values of the title, the comparisons and the summary. A nonzero result does
// not stop the run, so later reports are still written.
int32_t KComp_Report::runReports()
{
    int32_t sum = writer_->writeTitle(this);
    // The engine's order; some reports run in window mode only.
    static const int32_t kOrder[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 21, 23};
    // Must name the reports that have no comparison of their own outside window mode; selecting
    // one there is accepted but has no effect.
    static const int32_t kWindowOnly[] = {11, 13, 14, 16, 17};
    for (int32_t report : kOrder) {
        if (!IsReportSelected(report))
            continue;
        if (mode_ != KCOMP_MODE_WINDOW &&
            std::find(std::begin(kWindowOnly), std::end(kWindowOnly), report) != std::end(kWindowOnly))
            continue;
        const std::string progress = std::string("comparing ") + getReportObjectName(report) + " objects...";
        // The message is popped right after the report, so pushes and pops stay in balance. An
        // early exit added between the two would have to pop as well.
        if (mode_ == KCOMP_MODE_WINDOW)
            msgstack_pushMessage(progress.c_str());
        sum += runReport(report);
        if (mode_ == KCOMP_MODE_WINDOW)
            msgstack_popMessage();
    }
    sum += writer_->writeSummary(this);
    return sum;
}
