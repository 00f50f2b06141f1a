// The plain-function interface of the compare for the dialog code.
#include <cstring>
#include <string>

#include "main/compare/autosel.h"
#include "main/compare/errmsg.h"
#include "main/compare/listwriter.h"
#include "main/compare/report.h"
#include "main/compare/settings.h"
#include "main/compare/winwriter.h"
#include "objs/kwbctype.h"

namespace {

// "1, 4": options 1 and 4 on, every other off. A number that does not fit an
// option, however long, is an unknown option.
void setOptionsFrom(KComp_Report* ctx, const std::string& text)
{
    for (int32_t option = 0; option < KCOMP_NUM_OPTIONS; ++option)
        ctx->SetOption(option, 0);
    for (size_t at = 0; at < text.size();) {
        // Every character that is not a digit separates numbers, so the comma and blank in "1, 4"
        // need no parsing of their own.
        if (!kwb_isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            continue;
        }
        int32_t number = 0;
        bool tooLarge = false;
        for (; at < text.size() && kwb_isdigit(static_cast<unsigned char>(text[at])); ++at) {
            // The test precedes the multiplication, so number ends at 999999 at most and cannot
            // overflow. The loop still consumes the remaining digits; otherwise the tail of a long
            // number would be read as another option.
            if (number > 99999)
                tooLarge = true;
            else
                number = number * 10 + (text[at] - '0');
        }
        ctx->SetOption(tooLarge ? KCOMP_NUM_OPTIONS : number, 1);
    }
}

} // namespace

// Returns null for an unknown mode. Otherwise the caller owns the result and releases it with
// KComp_Delete, which frees the writer too.
KComp_Report* KComp_New(int32_t mode)
{
    if (mode != KCOMP_MODE_WINDOW && mode != KCOMP_MODE_MISMATCHES) {
        // No compare runs without a writer.
        KComp_ErrMsg("KComp_New: no report writer for mode %d", mode);
        return nullptr;
    }
    KComp_Report* ctx = new KComp_Report(mode);
    if (mode == KCOMP_MODE_WINDOW)
        ctx->setWriter(new KComp_WinWriter());
    else
        ctx->setWriter(new KComp_ListWriter());
    return ctx;
}

void KComp_Delete(KComp_Report* ctx)
{
    if (ctx == nullptr)
        return;
    // The context reads the writer's records as it goes.
    if (ctx->getMode() == KCOMP_MODE_MISMATCHES)
        AutoSel_DeleteCurrent();
    // The writer is fetched through ctx, so it has to go before ctx does. A null ctx has already
    // returned above.
    delete ctx->getWriter();
    delete ctx;
}

void KComp_SelectReport(KComp_Report* ctx, int32_t report)
{
    ctx->SelectReport(report, 1);
}

void KComp_DeselectReport(KComp_Report* ctx, int32_t report)
{
    ctx->SelectReport(report, 0);
}

int32_t KComp_IsReportSelected(KComp_Report* ctx, int32_t report)
{
    return ctx->IsReportSelected(report);
}

void KComp_DeselectAllReports(KComp_Report* ctx)
{
    for (int32_t report = 0; report < KCOMP_NUM_REPORTS; ++report)
        ctx->SelectReport(report, 0);
}

void KComp_SetOption(KComp_Report* ctx, int32_t option, int32_t value)
{
    ctx->SetOption(option, value);
}

const char* KComp_SetOldConfigName(KComp_Report* ctx, const char* name)
{
    return ctx->setOldConfigName(name);
}

const char* KComp_SetNewConfigName(KComp_Report* ctx, const char* name)
{
    return ctx->setNewConfigName(name);
}

void KComp_SetOldConfigTime(KComp_Report* ctx, const char* time)
{
    ctx->setOldConfigTime(time);
}

void KComp_SetNewConfigTime(KComp_Report* ctx, const char* time)
{
    ctx->setNewConfigTime(time);
}

// Trace settings win over the caller's arguments, and a directory taken from them also replaces
// the configuration name. The return value is 0 on every path; the outcome is in *result, which is
// null when there is no writer.
int32_t KComp_Compare(KComp_Report* ctx, const char* oldDir, const char* newDir, void** result)
{
    // Held in a local until the function returns, because oldDir may point into it while the
    // reports run.
    const std::string oldFromIni = KComp_TraceSetting("kcomp_olddir");
    if (!oldFromIni.empty()) {
        ctx->setOldConfigName(oldFromIni.c_str());
        oldDir = oldFromIni.c_str();
    }
    ctx->setOldDir(oldDir);
    const std::string newFromIni = KComp_TraceSetting("kcomp_newdir");
    if (!newFromIni.empty()) {
        ctx->setNewConfigName(newFromIni.c_str());
        newDir = newFromIni.c_str();
    }
    ctx->setNewDir(newDir);
    const std::string options = KComp_TraceSetting("kcomp_options");
    // A setting that is present discards every option the caller chose, since setOptionsFrom
    // clears them all first. An empty one leaves them untouched.
    if (!options.empty())
        setOptionsFrom(ctx, options);
    // Has to precede getOutput, which hands over what the writer holds after the run.
    ctx->runReports();
    *result = ctx->getWriter() != nullptr ? ctx->getWriter()->getOutput() : nullptr;
    return 0;
}
