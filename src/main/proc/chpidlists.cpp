// The CHPID dialogs' combo lists: types for a range of numbers from the
// host, dynamic switches from the routes, frame sizes from the host and
// I/O clusters of all processors.
#include "main/chpidlists.h"

#include <array>
#include <cstring>
#include <set>
#include <string>

#include <plat/controls.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "di/dirpool.h"
#include "di/gen.h"
#include "di/iocluster.h"
#include "di/relsets.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hiprompt.h"
#include "hi/hproc.h"
#include "hi/rhcalls.h"
#include "hi/rhprompt.h"
#include "main/chpidfields.h"
#include "main/windialog.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

namespace {

// The texts posted and not yet shown; a filler posts at most one, and a
// dialog shows each right after the drop-down it was posted in.
const char* keptText(const char* text)
{
    // A posted message is handled after the poster has returned, so its text must live on in
    // static storage. With eight slots, the ninth text overwrites the first.
    static std::array<std::string, 8> ring;
    static size_t next = 0;
    std::string& slot = ring[next++ % ring.size()];
    slot = text;
    return slot.c_str();
}

void postText(HWND dialog, int32_t id, int32_t messageId)
{
    // The control id travels in wParam and the pointer to the kept text in lParam.
    PostMessage(dialog, WM_SHOWHIERROR, static_cast<WPARAM>(id),
                reinterpret_cast<LPARAM>(keptText(RingString(messageId))));
}

void postCode(HWND dialog, int32_t rc)
{
    // Here wParam is 0, as no control is concerned, and lParam holds the return code itself
    // instead of a text pointer.
    PostMessage(dialog, WM_SHOWHIERROR, 0, static_cast<LPARAM>(rc));
}

// The table index of the type named so (exactly, upper case), or -1.
int32_t typeIndex(const std::string& name)
{
    const uint32_t count = chpidtype_count();
    for (uint32_t i = 0; i < count; ++i)
        if (name == chpidtype_ultoaByIndex(i))
            return static_cast<int32_t>(i);
    return -1;
}

void addDirectors(HWND dialog, int32_t comboId, OCL directors)
{
    for (int32_t i = 0; i < ocl_size(directors); ++i) {
        auto* dir = reinterpret_cast<tagDIR*>(ocl_at(directors, i));
        // A director without a host switch has no switch number to show, so it gets no row.
        if (dir->lpHSwitch == nullptr)
            continue;
        char text[8] = {};
        // At least two upper-case hex digits are written, so switch 5 appears as "05".
        wsprintf(text, "%2.2lX", static_cast<unsigned long>(dir->lpHSwitch->ulSwitchNum));
        // The item data is the director record itself, not a copy, so it may be used only while
        // that record exists.
        gen_addComboItemWithData(dialog, comboId, text, reinterpret_cast<LPARAM>(dir));
    }
}

} // namespace

// Returns how many types were added. Each early return of 0 has posted a text or a code first, and
// the list is then already empty.
int32_t chpid_fillTypeList(HWND dialog, int32_t firstId, int32_t lastId, int32_t comboId, tagHCP* hcp)
{
    gen_comboClearListbox(dialog, comboId);
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t first = gen_ulGetDlgItemHex(dialog, firstId, &valid, &empty);
    if (!valid || empty) {
        postText(dialog, firstId, MSGID_FROM_CHPID_NUMBER_IS_INVALID);
        return 0;
    }
    char firstText[8] = {};
    // The host call takes the first number as typed text, while the numeric value serves only to
    // work out the length of the range.
    gen_GetDlgItemText(dialog, firstId, firstText, sizeof firstText);
    uint32_t last = gen_ulGetDlgItemHex(dialog, lastId, &valid, &empty);
    // An empty end field means a range of one CHPID, so it must be tested before validity.
    if (empty) {
        last = first;
    } else if (!valid) {
        postText(dialog, lastId, MSGID_TO_CHPID_NUMBER_IS_INVALID);
        return 0;
    }
    // Both ends count: 10 to 1F gives 16. An end below the start is not refused here but treated
    // as a single CHPID.
    const uint32_t range = last >= first ? last - first + 1 : 1;
    int32_t count = 0;
    // This call yields the number of answers, which the loop below then fetches one by one.
    if (const int32_t rc = hiChpidRangeTypeCount(range, firstText, hcp, &count); rh_failed(rc)) {
        postCode(dialog, rc);
        return 0;
    }
    int32_t offered = 0;
    for (int32_t i = 0; i < count; ++i) {
        char text[RH_PROMPT_TEXT_SIZE] = {};
        // A failure midway ends the loop without a message, and the types gathered so far stay in
        // the list.
        if (rh_failed(hiNextChpidRangeType(text)))
            break;
        // A longer answer is cut at the type field, never taken whole.
        const std::string name = chpid_typeName(std::string(text, strnlen(text, CHPID_TYPE_CHARS)));
        const int32_t index = typeIndex(name);
        // A type missing from the table is skipped, since the item data has to be a valid table
        // index. The return value therefore can be lower than the host's count.
        if (index < 0)
            continue;
        gen_addComboItemWithData(dialog, comboId, name.c_str(), index);
        ++offered;
    }
    gen_comboSelEditFieldInList(dialog, comboId);
    return offered;
}

void chpid_fillDynamicSwitchList(HWND dialog, int32_t comboId, tagHCHPID* chpid)
{
    gen_comboClearListbox(dialog, comboId);
    OclTemplate<tagDIR> directors(16);
    // Without a CHPID there is no path to narrow the choice, so every director is offered.
    if (chpid == nullptr) {
        dir_allSet(directors.getOclRef());
    } else {
        if (chpid->lpPath != nullptr)
            path_dirSet(chpid->lpPath, directors.getOclRef());
        // The other channel subsystems are asked only for a spanned CHPID whose own path gave no
        // director. The size test in the loop condition stops at the first one that yields any.
        for (uint32_t css = 0; directors.size() == 0 && chpid->ulSpannedCount != 0 && css < CSS_COUNT; ++css) {
            // The leftmost mask bit stands for subsystem 0. With mask A0 and own subsystem 0, bits
            // 80 and 20 are set, so only subsystem 2 is asked.
            if ((chpid->bCssMask & (0x80u >> css)) == 0 || css == chpid->ulCssId)
                continue;
            tagHCHPID* instance = HChpid_instanceInCSS(chpid, css);
            if (instance != nullptr && instance->lpPath != nullptr)
                path_dirSet(instance->lpPath, directors.getOclRef());
        }
    }
    addDirectors(dialog, comboId, directors.getOcl());
    gen_comboSelEditFieldInList(dialog, comboId);
}

int32_t chpid_fillFrameSizeList(HWND dialog, int32_t comboId, tagHCHPID* chpid)
{
    gen_comboClearListbox(dialog, comboId);
    int32_t count = 0;
    // The caller may take 0 as "not loaded" and try again at the next drop-down; 1 is returned
    // even if the host had no sizes or stopped early.
    if (const int32_t rc = hiMFSCount(chpid, &count); rh_failed(rc)) {
        postCode(dialog, rc);
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        char text[HI_MFS_TEXT_SIZE] = {};
        if (rh_failed(hiNextMFS(text)))
            break;
        // The length is bounded because the answer may fill its buffer without a terminating null.
        const std::string value(text, strnlen(text, HI_MFS_TEXT_SIZE - 1));
        gen_addComboItemWithData(dialog, comboId, value.c_str(),
                                 static_cast<LPARAM>(std::strtoul(value.c_str(), nullptr, 10)));
    }
    gen_comboSelEditFieldInList(dialog, comboId);
    return 1;
}

void chpid_fillIoClusterList(HWND dialog, int32_t comboId)
{
    gen_comboClearListbox(dialog, comboId);
    // The set drops names that occur on several processors and hands them out in sorted order.
    std::set<std::string> names{""};
    OclTemplate<tagHPROC> procs(16);
    HProc_allSet(procs.getOclRef());
    for (tagHPROC* proc : procs.toVector()) {
        OclTemplate<tagLPAR> clusters(8);
        HProc_getIOClusterLpars(proc, clusters.getOclRef());
        // The name may fill its field with no terminating null, so its length is limited to the
        // field size.
        for (tagLPAR* lpar : clusters.toVector())
            names.insert(std::string(lpar->szClusterName, strnlen(lpar->szClusterName, sizeof lpar->szClusterName)));
    }
    for (const std::string& name : names)
        SendDlgItemMessage(dialog, comboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}
