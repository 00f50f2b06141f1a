// The profile-options tab's keywords: read from the host or the samples,
// read back from their rows, written when changed and written back as they
// were read.
#include <cstring>

#include <plat/controls.h>
#include <plat/wm.h>

#include "di/dierror.h"
#include "hi/hiprompt.h"
#include "hi/rhcalls.h"
#include "hi/rhioi.h"
#include "hi/rhprompt.h"
#include "main/nubo/nubopolicy.h"
#include "main/nubo/nubopolicytab.h"
#include "main/windialog.h"
#include "objs/imt.h"
#include "objs/oglobals.h"
#include "objs/op.h"

namespace {

constexpr int32_t NUBOPOLICY_TRACE = 100321;
// What the group list hands out per name: 40 characters and the end.
constexpr uint32_t NUBO_GROUP_NAME_BUFFER = 41;

// The host calls return their code unsigned, while rh_failed judges a signed one. The cast keeps
// the bits, so a code with its top bit set is judged as a negative number.
bool nuboHostFailed(uint32_t rc)
{
    return rh_failed(static_cast<int32_t>(rc));
}

} // namespace

int32_t NuboPolicyTabPolicy::loadPolicies()
{
    // Standalone there is no host to ask, so neither the profile's name nor its keywords are
    // requested and the name field stays as the template made it.
    if (getRunningStandalone())
        return loadSamplePolicies();
    const std::string name = getProfileDataSetName();
    SetDlgItemText(hwnd, NUBO_POLICY_IDC_PROFILE, name.empty() ? "" : ("'" + name + "'").c_str());
    return loadPoliciesFromHost();
}

int32_t NuboPolicyTabPolicy::loadPoliciesFromHost()
{
    // Emptied before the query, so that after a failure no keywords of an earlier load remain and
    // buildRows makes no rows from them.
    policies.clear();
    uint8_t* reply = nullptr;
    const uint32_t rc = rhIOI_allnltprf(NUBO_PROFILE_KEYGROUP, &reply);
    if (nuboHostFailed(rc) || reply == nullptr) {
        op_freeMem(reply);
        // A refused query is not shown; the host's bad data is.
        if (static_cast<int32_t>(rc) == RH_RC_BAD_HOST_DATA)
            diDisplayHIError(hwnd, rc);
        return -1;
    }
    std::vector<NuboPrfiRecord> records;
    // The records hold their own copies of the texts, so the reply can be released right after the
    // reading, before it is known whether the reading succeeded.
    const bool sound = nuboProfile_readReply(reply, &records);
    op_freeMem(reply);
    if (!sound) {
        diDisplayHIError(hwnd, static_cast<uint32_t>(RH_RC_BAD_HOST_DATA));
        return -1;
    }
    for (const NuboPrfiRecord& record : records) {
        // Only the group asked for gets a row; another one is neither shown
        // nor written.
        if (record.keyGroup != static_cast<int32_t>(NUBO_PROFILE_KEYGROUP)) {
            obuTrace(NUBOPOLICY_TRACE, __FILE__, __LINE__, "keyword %s of key group %ld passed over",
                     record.keyword.c_str(), static_cast<long>(record.keyGroup));
            continue;
        }
        policies.push_back(nuboProfile_fromRecord(record));
    }
    // A sound reply without a keyword of the wanted group also gives -1, but no error box. The
    // caller sees the same empty list as after a refused query.
    return policies.empty() ? -1 : 0;
}

int32_t NuboPolicyTabPolicy::loadSamplePolicies()
{
    policies = nuboProfile_samples();
    return 0;
}

std::string NuboPolicyTabPolicy::getProfileDataSetName()
{
    // The name is asked for once and then kept. If the call fails it stays empty, so the next call
    // asks the host again.
    if (profileName.empty()) {
        char name[64] = {};
        if (!nuboHostFailed(rhIOI_NLTProfileName(name)))
            profileName.assign(name, strnlen(name, sizeof name - 1));
    }
    return profileName;
}

// Replaces the allowed values of a group keyword with the names the host lists. Any other keyword
// comes out with an empty list, which is why showValue checks nuboProfile_groupList before it
// calls this.
void NuboPolicyTabPolicy::loadGroupNames(s_NuboProfile& keyword)
{
    keyword.allowedValues.clear();
    const NuboGroupList list = nuboProfile_groupList(keyword);
    if (list == NuboGroupList::none)
        return;
    int32_t count = 0;
    // The count has to be asked for first: hiNextLpOsGroup is not told which kind of group is
    // wanted, so the choice between LP and OS groups is made here alone.
    const int32_t rc = list == NuboGroupList::lp ? hiLpGroupCount(&count) : hiOsGroupCount(&count);
    // The error is posted, not shown at once, so its box comes up after the rows are filled. A
    // failure that leaves the count at zero ends in the next test without a message.
    if (count > 0 && rh_failed(rc)) {
        PostMessage(hwnd, WM_SHOWHIERROR, 0, static_cast<LPARAM>(static_cast<uint32_t>(rc)));
        return;
    }
    if (rh_failed(rc))
        return;
    for (int32_t n = 0; n < count; ++n) {
        char name[NUBO_GROUP_NAME_BUFFER] = {};
        if (hiNextLpOsGroup(name, sizeof name) != 0) {
            // The names so far stay; the rest of the list is dropped.
            rhPrompt_release();
            return;
        }
        // The length limit holds even if the name fills its buffer without an end. Empty names are
        // left out, so the combo box gets no blank entry.
        const std::string text(name, strnlen(name, NUBO_PROFILE_GROUP_NAME_MAX));
        if (!text.empty())
            keyword.allowedValues.push_back(text);
    }
}

std::string NuboPolicyTabPolicy::controlText(int id, size_t chars) const
{
    // One character more than asked for leaves room for the terminator, which the returned length
    // does not count. With chars 4 and "AB" in the field the buffer has 5 characters, n is 2 and
    // the result is "AB"; an empty field or a failed call gives an empty string.
    std::string text(chars + 1, '\0');
    const int n = GetDlgItemText(hwnd, id, text.data(), static_cast<int>(chars + 1));
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

void NuboPolicyTabPolicy::readRow(s_NuboProfile& keyword)
{
    // A keyword without a row keeps what the host holds.
    if (hwnd == nullptr || keyword.valueId == 0) {
        // With the edited texts equal to the current ones, nuboProfile_isChanged finds no
        // difference and the keyword is not written.
        keyword.editedValue = keyword.currentValue;
        keyword.editedDescription = keyword.currentDescription;
        return;
    }
    keyword.editedDescription = controlText(keyword.descriptionId, NUBO_PROFILE_DESCRIPTION_MAX);
    if (keyword.kind == 'Y')
        keyword.editedValue = IsDlgButtonChecked(hwnd, keyword.valueId) == BST_CHECKED ? "Yes" : "No";
    else
        keyword.editedValue = controlText(keyword.valueId, NUBO_PROFILE_VALUE_MAX);
}

bool NuboPolicyTabPolicy::hasPendingChanges()
{
    // Stops at the first changed keyword, so the rows after it have not been read. writeChanges
    // therefore reads every row again itself and does not rely on this pass.
    for (s_NuboProfile& keyword : policies) {
        readRow(keyword);
        nuboProfile_keepDefaultChoice(keyword);
        if (nuboProfile_isChanged(keyword))
            return true;
    }
    return false;
}

int32_t NuboPolicyTabPolicy::writeChanges(s_NuboProfile** failedKeyword)
{
    *failedKeyword = nullptr;
    // The keywords are written one by one, and the first failure ends the loop. Those written
    // before it stay written and already have their current values updated, so the next attempt
    // sends only the failed keyword and whatever else still differs.
    for (s_NuboProfile& keyword : policies) {
        readRow(keyword);
        nuboProfile_keepDefaultChoice(keyword);
        if (!nuboProfile_isChanged(keyword))
            continue;
        const uint32_t rc = rhIOI_setnltprf(keyword.keyword.c_str(), nullptr, keyword.editedValue.c_str(),
                                            keyword.editedDescription.c_str());
        if (nuboHostFailed(rc)) {
            diDisplayHIError(nullptr, rc);
            *failedKeyword = &keyword;
            return -1;
        }
        // The current texts follow only after the host has accepted the write. Set earlier, they
        // would make a refused keyword look unchanged and it would never be sent again.
        keyword.currentValue = keyword.editedValue;
        keyword.currentDescription = keyword.editedDescription;
        sheet->setChanged(1);
    }
    return 0;
}

int32_t NuboPolicyTabPolicy::revertChanges()
{
    int32_t result = 0;
    // The loaded texts are compared with the current ones, not with the edited ones, so text that
    // was typed but never written causes no call. If a keyword was loaded as "2" and written as
    // "1", "2" is sent back.
    for (s_NuboProfile& keyword : policies) {
        if (!nuboProfile_differsFromLoaded(keyword))
            continue;
        const uint32_t rc = rhIOI_setnltprf(keyword.keyword.c_str(), nullptr, keyword.loadedValue.c_str(),
                                            keyword.loadedDescription.c_str());
        // Unlike in writeChanges, a failure does not end the loop: the other keywords are still
        // put back, and -1 is returned at the end. The failed keyword keeps its current texts and
        // so still counts as different on another call.
        if (nuboHostFailed(rc)) {
            diDisplayHIError(nullptr, rc);
            result = -1;
            continue;
        }
        keyword.currentValue = keyword.loadedValue;
        keyword.currentDescription = keyword.loadedDescription;
    }
    return result;
}
