#include "hi/daimatch.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include <plat/clock.h>
#include <plat/dlg.h>
#include <plat/kernel.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "hi/hiframe.h"
#include "hi/hiprod.h"
#include "hi/lhcache.h"
#include "hi/llcache.h"
#include "hi/rhdvi.h"
#include "hi/rhsession.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/obucheck.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/profile.h"
#include "objs/records.h"
#include "objs/status.h"
#include "objs/util.h"

namespace {

constexpr const char kCheckName[] = "CheckDAIMatch";
constexpr const char kReportName[] = "obuCheckDAICount";
constexpr const char kDebugFile[] = "kwbdbg.txt";
constexpr const char kCannotRetrieve[] = "%s: cannot retrieve DAIs, hirc = %lu";
constexpr const char kFailedAccess[] = "%s: failed access to DAI %lu of %lu in LH cache, hirc = %lu";
constexpr const char kRecordLine[] = "d=%08lX  p=%s,%lu";
constexpr const char kMatchingStatus[] = "DAIs: matching count: %lu=0x%lx, elapsed: %.1f (reported by: %s)";
constexpr const char kQuestion[] =
    "The number of devices attached to processors differ between KWB and NLT.\n- Reported by NLT: %lu\n- Expected "
    "by KWB: %lu\nIt is recommended to perform a resynchronization of the KWB configuration with the UPKO.\nDo you "
    "want to perform resynchronization now?\nNote: Resynchronization may take considerable time.";

int32_t g_injected = 0;

std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

unsigned long ul(uint32_t value)
{
    return static_cast<unsigned long>(value);
}

void warn(const std::string& text)
{
    MessageBox(GetFocus(), text.c_str(), hi_caption(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// All devices with their attachment records: the request's code and the
// number of records.
int32_t requestDAIs(uint32_t* records)
{
    uint32_t devices = 0;
    return static_cast<int32_t>(rhDVI_allWithDAIs(&devices, records, nullptr));
}

std::string daiLine(const LHDAI& record)
{
    char proc[sizeof record.szProcId];
    std::snprintf(proc, sizeof proc, "%.8s", record.szProcId);
    return printed(kRecordLine, ul(static_cast<uint32_t>(record.ulDevId)), proc,
                   ul(static_cast<uint32_t>(record.ulCssId)));
}

const char* containerName(const tagHPROC* proc)
{
    if (proc == nullptr)
        return "";
    if (proc->hdr.type == TYPE_HCS) {
        const tagHPROC* owner = reinterpret_cast<const tagHCS*>(proc)->lpHProc;
        return owner != nullptr ? owner->szProcId : "";
    }
    return proc->szProcId;
}

template <typename Out> void eachDevProc(Out out)
{
    for (tagHEADER* record : op_recordsOf(TYPE_HDEVPROC)) {
        const auto* attachment = reinterpret_cast<const tagHDEVPROC*>(record);
        const uint32_t device = attachment->lpHDev != nullptr ? attachment->lpHDev->ulDevId : 0;
        out(printed(kRecordLine, ul(device), containerName(attachment->lpHProc), ul(attachment->ulCssId)));
    }
}

// The reply's records, each into a new slot of the DAI cache and handed to
// `out`; the first failing code, *read the records read before it.
template <typename Out> int32_t eachDAI(uint32_t total, uint32_t* read, Out out)
{
    for (*read = 0; *read < total; ++*read) {
        auto* record = static_cast<LHDAI*>(ll_newRecord(&lhDAICache)->lpLHObj);
        if (const int32_t rc = rhDVI_nextDAI(record); rh_failed(rc))
            return rc;
        out(daiLine(*record));
    }
    return 0;
}

// The check's one status line: the dispatcher pops it when it begins with
// "DAIs:", so a line no longer on top is pushed anew.
std::string g_statusShown;
bool g_statusPushed = false;

void showStatus(const std::string& text)
{
    const char* top = msgstack_top();
    if (g_statusPushed && top != nullptr && g_statusShown == top)
        msgstack_replaceTopMessage(text.c_str());
    else
        msgstack_pushMessage(text.c_str());
    g_statusPushed = true;
    g_statusShown = text;
}

void showMatching(uint32_t count, double seconds, const char* reporter)
{
    showStatus(printed(kMatchingStatus, ul(count), ul(count), seconds, reporter != nullptr ? reporter : ""));
}

// Written anew each time, never through a link that stands in its place.
void writeDebugFile(const HiDAICounts& counts, uint32_t read)
{
    char folder[MAX_PATH] = "";
    getUserSpecificApplicationDirectory(folder, TRUE);
    const std::string path = util_addFileToDir(folder, kDebugFile);
    HANDLE file =
        CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        warn(printed("%s: can't open debug logfile %s", kCheckName, path.c_str()));
        rhDVI_releaseFromHost();
        return;
    }
    std::string text = printed("# DEVPROCs             = %lu\n", ul(counts.attachments));
    text += printed("# non-base             = %lu\n", ul(counts.nonBase));
    text += printed("# expected  DAIs       = %lu\n", ul(counts.expected()));
    text += printed("# retrieved DAIs       = %lu\n", ul(read));
    text += printed("# DAIs reported by NLT = %lu\n", ul(rhGetDAICount()));
    text += "\n-- DAIs -- \n";
    uint32_t copied = 0;
    const int32_t rc = eachDAI(read, &copied, [&](const std::string& line) { text += line + "\n"; });
    if (rh_failed(rc)) {
        warn(printed(kFailedAccess, kCheckName, ul(copied), ul(read), ul(static_cast<uint32_t>(rc))));
    } else {
        text += "\n-- DEVPROCs -- \n";
        eachDevProc([&](const std::string& line) { text += line + "\n"; });
    }
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!rh_failed(rc))
        imt_write(path.c_str(), "a");
    rhDVI_releaseFromHost();
}

// Without a session there is no host to count against: a request would
// fail the exchange, which ends the program.
bool noHost()
{
    return getRunningStandalone() || rhSessionHandle() == nullptr;
}

int32_t cannotRetrieve(int32_t rc)
{
    warn(printed(kCannotRetrieve, kCheckName, ul(static_cast<uint32_t>(rc))));
    rhDVI_releaseFromHost();
    showStatus("");
    return IDNO;
}

} // namespace

int32_t CheckDAIMatch(LPCSTR from)
{
    calllog_record(std::string("CheckDAIMatch(") + (from ? from : "") + ")");
    if (g_injected != 0)
        return g_injected;
    const char* reporter = from != nullptr ? from : "";
    setDAIMismatch(0);
    if (noHost() || getCannotContinue() || !fMgmt_getFilesOpen())
        return IDNO;
    if (!rhGetDAICountDefined()) {
        uint32_t records = 0;
        if (const int32_t rc = requestDAIs(&records); rh_failed(rc))
            return cannotRetrieve(rc);
        rhSetDAICount(records);
        rhDVI_releaseFromHost();
    }
    const DWORD started = GetTickCount();
    const HiDAICounts counts = hiExpectedDAICounts();
    const uint32_t expected = counts.expected();
    const double seconds = static_cast<double>(GetTickCount() - started) / 1000.0;
    if (rhGetDAICount() == expected) {
        imt_printf("%s(%s): matching DAI count: %lu=0x%lx", kCheckName, reporter, ul(expected), ul(expected));
        if (getShowMatchingDAIs())
            showMatching(expected, seconds, reporter);
        return IDNO;
    }
    showStatus(printed("%s: retrieving DAIs from NLT...", kCheckName));
    uint32_t read = 0;
    if (const int32_t rc = requestDAIs(&read); rh_failed(rc))
        return cannotRetrieve(rc);
    if (read == expected) {
        imt_printf("%s: matching true DAI count: %lu - but...", kCheckName, ul(read));
        imt_printf("%s: rhGetDAICount() reported %lu...(?) ", kCheckName, ul(rhGetDAICount()));
        rhSetDAICount(read);
        showMatching(read, seconds, reporter);
        rhDVI_releaseFromHost();
        return IDNO;
    }
    setDAIMismatch(1);
    imt_printf("%s(%s): DAI count mismatch -- NLT: %lu, KWB: %lu", kCheckName, reporter, ul(read), ul(expected));
    const int answer = MessageBox(GetFocus(), printed(kQuestion, ul(read), ul(expected)).c_str(), hi_caption(),
                                  MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    showStatus(printed("DAIs: mismatch! NLT: %lu, KWB: %lu", ul(rhGetDAICount()), ul(expected)));
    writeDebugFile(counts, read);
    showStatus("");
    return answer == IDYES ? IDYES : IDNO;
}

int32_t obuCheckDAICount(uint32_t* expected, uint32_t* retrieved)
{
    LOCALASSERT(expected != nullptr && retrieved != nullptr);
    *expected = 0;
    *retrieved = 0;
    if (noHost())
        return -1;
    const HiDAICounts counts = hiExpectedDAICounts();
    *expected = counts.expected();
    uint32_t records = 0;
    if (const int32_t rc = requestDAIs(&records); rh_failed(rc)) {
        obuCheckPrintf(kCannotRetrieve, kReportName, ul(static_cast<uint32_t>(rc)));
        rhDVI_releaseFromHost();
        return -2;
    }
    *retrieved = records;
    if (records == *expected) {
        rhDVI_releaseFromHost();
        return 0;
    }
    obuCheckPrintf("%s: # DEVPROCs       = %lu", kReportName, ul(counts.attachments));
    obuCheckPrintf("%s: # non-base       = %lu", kReportName, ul(counts.nonBase));
    obuCheckPrintf("%s: # expected  DAIs = %lu", kReportName, ul(*expected));
    obuCheckPrintf("%s: # retrieved DAIs = %lu", kReportName, ul(records));
    obuCheckPrintf("%s", "");
    obuCheckPrintf("%s", "-- DAIs in UPKO --");
    uint32_t copied = 0;
    const auto print = [](const std::string& line) { obuCheckPrintf("%s", line.c_str()); };
    if (const int32_t rc = eachDAI(records, &copied, print); rh_failed(rc)) {
        obuCheckPrintf(kFailedAccess, kReportName, ul(copied), ul(records), ul(static_cast<uint32_t>(rc)));
        rhDVI_releaseFromHost();
        return -2;
    }
    obuCheckPrintf("%s", "");
    obuCheckPrintf("%s", "-- DEVPROCs known to KWB --");
    eachDevProc(print);
    rhDVI_releaseFromHost();
    return -3;
}

void daimatch_setStandInResult(int32_t result)
{
    g_injected = result;
}
