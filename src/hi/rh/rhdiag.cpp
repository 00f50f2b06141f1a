/*
 * Holds diagnostic helpers: one writes a text report of the host and local record sizes to the
 * temporary folder, one provokes a failing host call on purpose, and one drops the replies that
 * the record families still hold. The size report runs through a single table twice, first for the
 * host sizes and then for the LH sizes, so both halves list the same types in the same order.
 */
#include "hi/rhdiag.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <plat/kernel.h>
#include <plat/shell.h>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhlhtype.h"
#include "hi/rhomconv.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr uint32_t QUAL_CANCEL = 89;

// The report's record types in the order it lists them. The three whose
// size depends on their entries are given for four entries, their LH size
// too, which the type table leaves open.
struct SizeLine {
    // Four characters, a trailing blank included, and the terminating zero. The lookups need the
    // blank; shortName removes it for the report.
    char type[5];
    const char* note;
    // 0 means that the size is taken from the LH type table.
    int32_t lhForFour;
};
constexpr char FOUR[] = "(for 4 elements)";
constexpr int32_t LHCX2_FOR_FOUR = 196;
constexpr SizeLine SIZE_LINES[] = {
    {"IOI ", "", 0},
    {"PRI ", "", 0},
    {"PAI ", "", 0},
    {"CPI ", "", 0},
    {"CHI ", "", 0},
    {"IDI ", "", 0},
    {"PRQ ", "", 0},
    {"DVI ", "", 0},
    {"SWI ", "", 0},
    {"SCI ", "", 0},
    {"POI ", "", 0},
    {"PCI ", "", 0},
    {"CUI ", "", 0},
    {"LCI ", "", 0},
    {"OSI ", "", 0},
    {"EDI ", "", 0},
    {"EGI ", "", 0},
    {"GGI ", "", 0},
    {"CAI ", "", 0},
    {"DAI ", "", 0},
    {"COI ", "", 0},
    {"ODI ", "", 0},
    {"CII ", FOUR, static_cast<int32_t>(sizeof(LHCII))},
    {"CXI ", FOUR, static_cast<int32_t>(sizeof(LHCXI))},
    {"CX2 ", FOUR, LHCX2_FOR_FOUR},
    {"PLI ", "", 0},
    {"CTC ", "", 0},
    {"PRF ", "", 0},
    {"CUF ", "", 0},
    {"DVF ", "", 0},
};

const HOMRecordFormat* formatOf(const char* type)
{
    // The converter lookup wants a record, so a header that is zero except for its type stands in
    // for one. A type it does not find gives null, which the report prints as size 0.
    uint8_t header[HOMREC_HEADER] = {};
    std::memcpy(header, type, 4);
    const HOMRecordFormat* format = nullptr;
    return rhomFindConverter(header, &format) == 0 ? format : nullptr;
}

// The record type without its trailing blank, as the report names it.
std::string shortName(const char* type)
{
    std::string name(type, 4);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace

void dumpHOMObjSizes()
{
    char folder[MAX_PATH] = {};
    // GetTempPath ends the folder with a separator, so the file name is appended directly.
    GetTempPath(sizeof folder, folder);
    const std::string path = std::string(folder) + RH_OBJSIZES_FILE;
    FILE* out = plat_fopen(path.c_str(), "w");
    if (out == nullptr) {
        const std::string line = "dumpHOMObjSizes: cannot create " + path;
        imt_trace(line.c_str());
        return;
    }
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    std::fprintf(out, "HOM Object sizes as of %s\n", stamp);
    std::fprintf(out, "%ld.%ld = Our compiled-in major.minor HOM version\n", static_cast<long>(RH_OUR_MAJOR_VERSION),
                 static_cast<long>(RH_OUR_MINOR_VERSION));
    for (const SizeLine& l : SIZE_LINES) {
        const HOMRecordFormat* format = formatOf(l.type);
        std::fprintf(out, "%s %d %s\n", shortName(l.type).c_str(), format ? static_cast<int>(format->size) : 0, l.note);
    }
    std::fprintf(out, "\nLH (local HOM) object sizes:\n");
    std::fprintf(out, "%d.%d = Our compiled-in major.minor KWB version\n", getCurrentVersion(),
                 getCurrentMinorVersion());
    for (const SizeLine& l : SIZE_LINES) {
        const RHLHTYPEROW* row = rhLHTypeRow(rhLHTypeOfHOMRec(l.type));
        // The fixed size wins, then the table row, then 0. For CII the report thus prints
        // sizeof(LHCII) whatever the table says.
        const int32_t size = l.lhForFour != 0 ? l.lhForFour : row != nullptr ? row->size : 0;
        std::fprintf(out, "LH%s %d %s\n", shortName(l.type).c_str(), size, l.note);
    }
    // Output is buffered, so a write error such as a full disk may show only when the file is
    // closed. The report is traced as unwritten then.
    if (std::fclose(out) != 0) {
        const std::string line = "dumpHOMObjSizes: cannot write " + path;
        imt_trace(line.c_str());
    }
}

uint32_t rh_forceNLTAbend()
{
    uint8_t request[IOBUF_OVERHEAD] = {};
    uint8_t* hrb = request + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, HRB_INT_TEST, HRB_PROC);
    // Puts the cancel code into the first qualifier entry, which asks the test function to end
    // abnormally.
    le_put32(hrb + HRB_QUAL + HRB_QUAL_CODE, QUAL_CANCEL);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "HRB_INT_TEST(HRB_CANCEL) fake NLT ABEND",
                      HRB_APPLICATION_LEN);
    uint8_t* output = nullptr;
    const uint32_t rc = rhCallHOMWithOutput(request, 0, &output, 0);
    op_freeMem(output);
    // Failure is the expected outcome here: a call that succeeds trips the assertion, and the
    // caller gets the failing code.
    LOCALASSERT(rh_failed(static_cast<int32_t>(rc)));
    return rc;
}

void rh_release()
{
    // In the family order; the families not built yet keep no reply.
    rhCUI_release();
    rhLCI_release();
    rhDVI_release();
    rhGGI_release();
    rhPOI_release();
    rhIDI_release();
    rhIOI_release();
}
