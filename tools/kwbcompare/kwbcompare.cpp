// "kwbcompare OLD NEW [options]" compares two folders of exported tables
// (as "kwbtables export CFG FOLDER --compare" writes them) as the program's
// compare does and prints the text report. What would make the text depend
// on the run is taken from the call: --now "YYYY-MM-DD HH:MM:SS" (the
// report's creation time, in UTC), --old-time and --new-time (the
// modification texts; else the folders' files give them), --old-name and
// --new-name (default the folders), --reports 0,1,... (default every report
// that runs in the window mode), --options 0,1,4 (default 0,1), --out FILE
// (default standard output). With --mode mismatches it compares as the
// mismatch resolution does (the mismatch-list mode, options 0, 1 and 4,
// by default every report of that mode) and prints the list of mismatch
// records, one debug line each, then the rings of the records that the
// automatic selection selects together ("ring: 3 -> 7 -> 3").
//
// "kwbcompare --apply LOCAL MASTER OUT [--now ...]" resolves the mismatches
// of LOCAL, a configuration file, against the master configuration file
// MASTER as the resolution does with every local variant chosen, saves the
// result to OUT and prints the list of mismatch records with their
// resolutions (exit code 0, or 2 when a file cannot be exported, opened or
// saved).
//
// It runs with a platform root of its own and TZ=UTC. Exit code: 0 when every selected report's status is
// "successfully written", 1 when one is not, 2 for a wrong call.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <plat/clock.h>
#include <plat/root.h>

#include "apply.h"
#include "main/compare/list.h"
#include "main/compare/mismatchtext.h"
#include "main/compare/report.h"
#include "marlock/startobjs.h"
#include "objs/obugb.h"
#include "objs/oglobals.h"
#include "plat/text.h"

namespace {

struct Call {
    const char* oldDir = nullptr;
    const char* newDir = nullptr;
    const char* now = nullptr;
    const char* oldTime = nullptr;
    const char* newTime = nullptr;
    const char* oldName = nullptr;
    const char* newName = nullptr;
    std::vector<int32_t> reports;
    std::vector<int32_t> options = {0, 1};
    const char* out = nullptr;
    int32_t mode = KCOMP_MODE_WINDOW;
    const char* applyOut = nullptr;
};

// The reports of the window mode only.
constexpr int32_t kWindowOnly[] = {11, 13, 14, 16, 17};

int usage()
{
    std::fprintf(stderr, "usage: kwbcompare OLD NEW [--now \"YYYY-MM-DD HH:MM:SS\"] [--old-time T] [--new-time T]\n"
                         "                  [--old-name N] [--new-name N] [--reports 0,1,...] [--options 0,1,4]\n"
                         "                  [--out FILE] [--mode window|mismatches]\n"
                         "       kwbcompare --apply LOCAL MASTER OUT [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
                         "exit codes: 0 every report successfully written, 1 a report not, 2 a wrong call\n");
    return 2;
}

// "0,1,4": numbers below `limit`, at least one.
bool parseNumbers(const char* text, int32_t limit, std::vector<int32_t>& numbers)
{
    numbers.clear();
    for (const char* at = text; *at != '\0';) {
        char* end = nullptr;
        const long n = std::strtol(at, &end, 10);
        if (end == at || n < 0 || n >= limit)
            return false;
        numbers.push_back(static_cast<int32_t>(n));
        at = *end == ',' ? end + 1 : end;
        if (*end != ',' && *end != '\0')
            return false;
    }
    return !numbers.empty();
}

bool parse(int argc, char** argv, Call& call)
{
    std::vector<const char*> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option.rfind("--", 0) != 0) {
            folders.push_back(argv[i]);
            continue;
        }
        if (option == "--apply") {
            call.mode = KCOMP_MODE_MISMATCHES;
            call.applyOut = "";
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (option == "--now")
            call.now = value;
        else if (option == "--old-time")
            call.oldTime = value;
        else if (option == "--new-time")
            call.newTime = value;
        else if (option == "--old-name")
            call.oldName = value;
        else if (option == "--new-name")
            call.newName = value;
        else if (option == "--out")
            call.out = value;
        else if (option == "--mode") {
            if (std::strcmp(value, "window") == 0)
                call.mode = KCOMP_MODE_WINDOW;
            else if (std::strcmp(value, "mismatches") == 0)
                call.mode = KCOMP_MODE_MISMATCHES;
            else
                return false;
        } else if (option == "--reports") {
            if (!parseNumbers(value, KCOMP_NUM_REPORTS, call.reports))
                return false;
        } else if (option == "--options") {
            if (!parseNumbers(value, KCOMP_NUM_OPTIONS, call.options))
                return false;
        } else
            return false;
    }
    if (folders.size() != (call.applyOut != nullptr ? 3u : 2u))
        return false;
    call.oldDir = folders[0];
    call.newDir = folders[1];
    if (call.applyOut != nullptr)
        call.applyOut = folders[2];
    if (call.reports.empty())
        for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report)
            if (call.mode == KCOMP_MODE_WINDOW ||
                std::find(std::begin(kWindowOnly), std::end(kWindowOnly), report) == std::end(kWindowOnly))
                call.reports.push_back(report);
    // The resolution's own options.
    if (call.mode == KCOMP_MODE_MISMATCHES)
        call.options = {0, 1, 4};
    return true;
}

// "YYYY-MM-DD HH:MM:SS" in UTC as milliseconds since 1970.
bool parseNow(const char* text, int64_t& ms)
{
    struct tm t = {};
    const char* end = strptime(text, "%Y-%m-%d %H:%M:%S", &t);
    if (end == nullptr || *end != '\0')
        return false;
    ms = static_cast<int64_t>(timegm(&t)) * 1000;
    return true;
}

// A platform root of its own, removed at the end.
struct Root {
    std::string folder;
    Root()
    {
        char name[] = "/tmp/kwbcompareXXXXXX";
        if (mkdtemp(name) != nullptr)
            folder = name;
    }
    ~Root()
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
};

} // namespace

int main(int argc, char** argv)
{
    setenv("TZ", "UTC", 1);
    tzset();
    Call call;
    int64_t now = 0;
    if (!parse(argc, argv, call) || (call.now != nullptr && !parseNow(call.now, now)))
        return usage();
    Root root;
    if (root.folder.empty()) {
        std::fprintf(stderr, "kwbcompare: no platform root can be made\n");
        return 2;
    }
    plat_setRoot(root.folder);
    if (call.now != nullptr) {
        plat_useVirtualClock(0);
        plat_setVirtualWallClock(now);
    }
    if (call.applyOut != nullptr)
        return kwbcompare_apply(call.oldDir, call.newDir, call.applyOut, call.reports, root.folder + "/exports");
    marlock_startObjs(nullptr);
    lstrcpy(oglobals_getAppName(), "Lattimer");

    KComp_Report* ctx = KComp_New(call.mode);
    KComp_SetOldConfigName(ctx, call.oldName != nullptr ? call.oldName : call.oldDir);
    KComp_SetNewConfigName(ctx, call.newName != nullptr ? call.newName : call.newDir);
    KComp_SetOldConfigTime(ctx, call.oldTime);
    KComp_SetNewConfigTime(ctx, call.newTime);
    for (int32_t report : call.reports)
        KComp_SelectReport(ctx, report);
    for (int32_t option : call.options)
        KComp_SetOption(ctx, option, 1);
    void* result = nullptr;
    KComp_Compare(ctx, call.oldDir, call.newDir, &result);
    std::string text;
    if (call.mode == KCOMP_MODE_WINDOW) {
        auto* report = static_cast<OBUGB*>(result);
        text.assign(obuGbFirst(report), obuGbLength(report));
    } else {
        // Lines end as in the program's output window.
        auto* list = static_cast<KComp_List*>(result);
        for (char c : KComp_MismatchDebugList(list) + KComp_MismatchRings(list))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }

    FILE* out = call.out != nullptr ? std::fopen(call.out, "wb") : stdout;
    bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out != nullptr && out != stdout)
        written = std::fclose(out) == 0 && written;
    int code = 0;
    for (int32_t report : call.reports) {
        const char* status = ctx->getReportStatus(report);
        if (status == nullptr || std::strcmp(status, "successfully written") != 0)
            code = 1;
    }
    KComp_Delete(ctx);
    if (!written) {
        std::fprintf(stderr, "kwbcompare: the report cannot be written\n");
        return 2;
    }
    return code;
}
