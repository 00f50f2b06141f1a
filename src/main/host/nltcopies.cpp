#include "nltcopies.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <plat/msgbox.h>

#include "di/hopsysupd.h"
#include "di/hproccopy.h"
#include "hi/hedt.h"
#include "hi/hifind.h"
#include "hi/hopsys.h"
#include "hi/hproc.h"
#include "main/host/nltrep.h"
#include "main/uow.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/utilwin.h"

namespace {

constexpr char SWITCH_KEY[] = "TestRepeatOps";
constexpr char SMP_TYPE[] = "6427";
constexpr char SMP_MODEL[] = "210";
constexpr char SMP_SUPPORT[] = "Basic 6427 support, IQD, FCP, CF Duplex";
constexpr uint32_t TARGET_CSS = 3;
constexpr char TARGET_EDT[] = "07";

template <class... A> std::string format(const char* pattern, A... args)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The name with "CC" as its first two characters.
std::string ccName(const std::string& name)
{
    return "CC" + (name.size() > 2 ? name.substr(2) : std::string());
}

bool asked(const std::string& question)
{
    return util_appMessageBox(question.c_str(), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK;
}

// The copy in a unit of work of its own, kept when it was made.
void copyInUnit(const std::function<bool()>& copy)
{
    uow_start(__FILE_NAME__, __LINE__);
    if (copy())
        uow_end("Copy");
    else
        uow_backout();
}

uint32_t cssOf(const std::string& text)
{
    return text.empty() ? 0 : static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

tagHPROC* processorCopy(const std::string& id, const char* type, const char* model, const char* support,
                        uint32_t channelSubsystems, tagHPROC* like, void* source, HWND dialog)
{
    return HProc_copy(id.c_str(), id.c_str(), "", like->szSerial, type, model, support, like->ulConfigMode,
                      channelSubsystems, like->szNetwork, like->szSystem, like->szLocalSystem, source, 0, 0, nullptr,
                      false, dialog);
}

// A channel subsystem 3 that stands may only be replaced while all its
// partitions are reserved ones.
bool cssTargetFree(tagHPROC* into, const tagHCS* source)
{
    tagHCS* existing = hiHCS_find(into->szProcId, TARGET_CSS);
    return existing == nullptr || HCS_isAllowedForReplacement(existing, source);
}

tagHCS* cssCopy(tagHPROC* into, void* source, const tagHCS* like, HWND dialog)
{
    const auto limit = [like](int i) { return like != nullptr ? static_cast<int32_t>(like->aulDevLimits[i]) : 0; };
    return HCS_copy(into->szProcId, TARGET_CSS, like != nullptr ? like->szDescription : "", limit(0), limit(1),
                    limit(2), limit(3), source, 0, 0, nullptr, 0, nullptr, false, dialog);
}

void offerProcessor(HWND dialog, const NltCopyFields& f)
{
    tagHPROC* proc = hiHProc_find(f.chosen.c_str());
    if (proc == nullptr)
        return;
    const std::string target = ccName(proc->szProcId);
    if (asked(format("OK to copy processor %s to %s ?", proc->szProcId, target.c_str())))
        copyInUnit([&] {
            return processorCopy(target, proc->szProcUnit, proc->szProcModel, proc->szSupportLevel,
                                 static_cast<uint32_t>(HProc_getNumberOfCSs(proc)), proc, proc, dialog) != nullptr;
        });
}

void offerChannelSubsystem(HWND dialog, const NltCopyFields& f)
{
    tagHPROC* proc = hiHProc_find(f.newProcessor.c_str());
    tagHCS* css = proc != nullptr ? hiHCS_find(proc->szProcId, cssOf(f.chosen)) : nullptr;
    if (css == nullptr)
        return;
    const auto id = static_cast<unsigned long>(css->ulCssId);
    const std::string target = ccName(proc->szProcId);
    if (asked(
            format("OK to copy channel subsystem %s.%lu to SMP processor %s ?", proc->szProcId, id, target.c_str()))) {
        copyInUnit(
            [&] { return processorCopy(target, SMP_TYPE, SMP_MODEL, SMP_SUPPORT, 0, proc, css, dialog) != nullptr; });
        return;
    }
    tagHPROC* old = f.oldIsNew ? hiHProc_find(f.oldProcessor.c_str()) : nullptr;
    if (old != nullptr && cssTargetFree(old, css) &&
        asked(format("OK to copy css %s.%lu to css %s.3 ?", proc->szProcId, id, old->szProcId)))
        copyInUnit([&] { return cssCopy(old, css, css, dialog) != nullptr; });
}

void offerSmpIntoCss(HWND dialog, const NltCopyFields& f)
{
    tagHPROC* smp = hiHProc_find(f.chosen.c_str());
    tagHPROC* xmp = hiHProc_find(f.newProcessor.c_str());
    if (!f.oldIsNew || smp == nullptr || xmp == nullptr || HProc_isXMP(smp) || !HProc_isXMP(xmp) ||
        !cssTargetFree(xmp, nullptr))
        return;
    if (asked(format("OK to copy SMP processor %s to css %s.3 ?", smp->szProcId, xmp->szProcId)))
        copyInUnit([&] { return cssCopy(xmp, smp, hiHCS_find(smp->szProcId, 0), dialog) != nullptr; });
}

void offerPartition(HWND dialog, const NltCopyFields& f)
{
    const uint32_t cssId = cssOf(f.newCss);
    tagHPART* part = f.oldIsNew ? hiHPart_find(f.newProcessor.c_str(), cssId, f.chosen.c_str(), 0) : nullptr;
    if (part == nullptr || part->lpHProc == nullptr)
        return;
    const char* proc = part->lpHProc->szProcId;
    const auto id = static_cast<unsigned long>(part->ulCssId);
    const std::string target = ccName(part->szName);
    if (asked(format("OK to partition %s.%lu.%s to partition %s.%lu.%s ?", proc, id, part->szName, proc, id,
                     target.c_str())))
        copyInUnit([&] {
            return HPart_copy(proc, part->ulCssId, target.c_str(), part->szDescription, 0, 0, part->szUsage, part, 0, 0,
                              nullptr, 0, nullptr, false, dialog) != nullptr;
        });
}

void offerOsConfig(HWND dialog, const NltCopyFields& f)
{
    tagHOPSYS* opsys = hiHOpsys_find(f.chosen.c_str());
    if (opsys == nullptr) {
        util_appMessageBox(format("can't find source OS config %s", f.chosen.c_str()).c_str(), MB_OK | MB_ICONSTOP);
        return;
    }
    const std::string target = ccName(opsys->szId);
    if (asked(format("OK to copy OS config %s to OS config %s ?", opsys->szId, target.c_str())))
        copyInUnit(
            [&] { return HOpsys_copy(target.c_str(), opsys->ulType, opsys->szDescription, opsys, dialog) != nullptr; });
}

void offerEdtOrEsoteric(HWND dialog, const NltCopyFields& f)
{
    tagHOPSYS* opsys = f.oldIsNew ? hiHOpsys_find(f.chosen.c_str()) : nullptr;
    if (opsys == nullptr)
        return;
    OclTemplate<tagHEDT> edts(4);
    hiHOpsys_HEDTSet(opsys, edts.getOclRef());
    const std::vector<tagHEDT*> all = edts.toVector();
    if (all.empty())
        return;
    tagHEDT* edt = all.front();
    if (asked(format("OK to copy EDT %s.%s to EDT %s.%s ?", opsys->szId, edt->szId, opsys->szId, TARGET_EDT))) {
        copyInUnit([&] { return HEDT_copy(opsys->szId, TARGET_EDT, edt->szDescription, edt, dialog) != nullptr; });
        return;
    }
    OclTemplate<tagHESOTERIC> esoterics(4);
    hiHEDT_HEsotericSet(edt, esoterics.getOclRef());
    const std::vector<tagHESOTERIC*> groups = esoterics.toVector();
    if (groups.empty())
        return;
    tagHESOTERIC* esoteric = groups.front();
    const std::string target = ccName(esoteric->szName);
    if (asked(format("OK to copy esoteric %s.%s.%s to esoteric %s.%s.%s ?", opsys->szId, edt->szId, esoteric->szName,
                     opsys->szId, edt->szId, target.c_str())))
        copyInUnit([&] {
            return HEsoteric_copy(opsys->szId, edt->szId, target.c_str(), false, 0, false, esoteric, dialog) != nullptr;
        });
}

} // namespace

bool nltcopies_offered()
{
    return getInHouse() && GetProfileBoolean(PROFILE_TRACE_SECTION, SWITCH_KEY);
}

void nltcopies_offer(HWND dialog, const NltCopyFields& fields)
{
    if (!nltcopies_offered() || fields.chosen.empty())
        return;
    if (fields.list == NLTCOMP_IDC_PROCESSOR[0])
        offerProcessor(dialog, fields);
    else if (fields.list == NLTCOMP_IDC_CSS[0])
        offerChannelSubsystem(dialog, fields);
    else if (fields.list == NLTCOMP_IDC_PROCESSOR[1])
        offerSmpIntoCss(dialog, fields);
    else if (fields.list == NLTCOMP_IDC_PARTITION[0])
        offerPartition(dialog, fields);
    else if (fields.list == NLTCOMP_IDC_OS[0])
        offerOsConfig(dialog, fields);
    else if (fields.list == NLTCOMP_IDC_OS[1])
        offerEdtOrEsoteric(dialog, fields);
}
