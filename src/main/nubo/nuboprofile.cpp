/*
 * Turns a host reply into keyword entries and answers what the tab needs to know about them:
 * whether a value was edited, whether it has moved away from what was loaded, and which group list
 * it draws on. nuboProfile_readReply checks and copies the records, then nuboProfile_fromRecord
 * shapes each into an entry; nuboProfile_samples builds the same entries without a host. An entry
 * keeps a loaded, a current and an edited stage of its value and description.
 * nuboProfile_keepDefaultChoice has to run before nuboProfile_isChanged, because it may clear the
 * edited value that is compared.
 */
#include "main/nubo/nuboprofile.h"

#include <algorithm>

#include <plat/text.h>

#include "hi/rhctxt.h"
#include "hi/rhhrb.h"
#include "hi/rhtxti.h"
#include "objs/boundedread.h"
#include "objs/imt.h"

namespace {

constexpr int32_t NUBOPROFILE_TRACE = 100320;

// The fields of a "PRFI" record.
constexpr uint32_t NUBO_PRFI_KEYWORD = 8;
constexpr uint32_t NUBO_PRFI_KEYWORD_LEN = 24;
constexpr uint32_t NUBO_PRFI_EXPLANATION = 64;
constexpr uint32_t NUBO_PRFI_EXPLANATION_LEN = 52;
constexpr uint32_t NUBO_PRFI_MESSAGE_ID = 116;
constexpr uint32_t NUBO_PRFI_MESSAGE_ID_LEN = 8;
constexpr uint32_t NUBO_PRFI_KEYGROUP = 124;
constexpr uint32_t NUBO_PRFI_DEFAULT_FLAG = 126;
constexpr uint32_t NUBO_PRFI_KIND = 132;
// Value and default have one length byte each, kept apart from their texts. The texts fill 64
// bytes each: 136 + 64 = 200, where the default starts, and 200 + 64 = 264, where the description
// starts.
constexpr uint32_t NUBO_PRFI_VALUE_LENGTH = 134;
constexpr uint32_t NUBO_PRFI_DEFAULT_LENGTH = 135;
constexpr uint32_t NUBO_PRFI_VALUE = 136;
constexpr uint32_t NUBO_PRFI_DEFAULT = 200;
constexpr uint32_t NUBO_PRFI_DESCRIPTION = 264;
constexpr uint32_t NUBO_PRFI_ALLOWED_COUNT = 312;
// The allowed values start behind the fixed part, 16 characters apart: the third begins at 328 + 2
// * 16 = 360. The same offset is the least length nuboPrfiRead accepts.
constexpr uint32_t NUBO_PRFI_ALLOWED = 328;
constexpr uint32_t NUBO_PRFI_ALLOWED_LEN = 16;

// The first `length` characters of a 64-character field, trailing blanks
// removed; a length beyond the field takes the field.
std::string nuboPrfiText(const uint8_t* record, uint32_t at, uint8_t length)
{
    const auto n = std::min<size_t>(length, NUBO_PROFILE_VALUE_MAX);
    std::string text(reinterpret_cast<const char*>(record + at), n);
    // Without a zero character find returns npos, and the minimum then keeps the whole text.
    text.resize(std::min(text.find('\0'), text.size()));
    // For a text of blanks only, npos + 1 wraps to 0 and everything is erased. "YES  " with length
    // 5 becomes "YES".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool nuboPrfiRead(const uint8_t* record, NuboPrfiRecord* out)
{
    uint32_t length = 0;
    // The length is not known yet, so the first reader is limited to the header. Only when type
    // and length have passed the test is a second reader made over the whole record.
    const BoundedReader head(record, HOMREC_HEADER);
    head.u32(HOMREC_LENGTH, &length);
    if (!rhHOMRecTypeIs(record, "PRFI") || length < NUBO_PRFI_ALLOWED)
        return false;
    const BoundedReader r(record, length);
    NuboPrfiRecord k;
    r.text(NUBO_PRFI_KEYWORD, NUBO_PRFI_KEYWORD_LEN, &k.keyword);
    r.text(NUBO_PRFI_EXPLANATION, NUBO_PRFI_EXPLANATION_LEN, &k.explanation);
    r.text(NUBO_PRFI_MESSAGE_ID, NUBO_PRFI_MESSAGE_ID_LEN, &k.messageId);
    // The single bytes here are read without the bounded reader. That relies on the length test
    // above: they lie at offset 312 or below, and an accepted record has at least 328 bytes.
    k.keyGroup = record[NUBO_PRFI_KEYGROUP];
    k.defaultFlag = static_cast<char>(record[NUBO_PRFI_DEFAULT_FLAG]);
    k.kind = static_cast<char>(record[NUBO_PRFI_KIND]);
    k.value = nuboPrfiText(record, NUBO_PRFI_VALUE, record[NUBO_PRFI_VALUE_LENGTH]);
    // Without the flag the default stays empty, whatever bytes its field holds.
    if (k.defaultFlag == 'Y')
        k.defaultValue = nuboPrfiText(record, NUBO_PRFI_DEFAULT, record[NUBO_PRFI_DEFAULT_LENGTH]);
    r.text(NUBO_PRFI_DESCRIPTION, static_cast<uint32_t>(NUBO_PROFILE_DESCRIPTION_MAX), &k.description);
    const uint32_t counted = record[NUBO_PRFI_ALLOWED_COUNT];
    for (uint32_t v = 0; v < counted; ++v) {
        std::string allowed;
        // A count larger than the record can hold does not refuse the record; the values that fit
        // are kept. A record of 360 bytes has room for (360 - 328) / 16 = 2 values, so with a
        // count of 3 the loop ends at v = 2.
        if (!r.text(NUBO_PRFI_ALLOWED + v * NUBO_PRFI_ALLOWED_LEN, NUBO_PRFI_ALLOWED_LEN, &allowed)) {
            obuTrace(NUBOPROFILE_TRACE, __FILE__, __LINE__, "keyword %s: %lu of %lu allowed values inside its record",
                     k.keyword.c_str(), v, counted);
            break;
        }
        k.allowedValues.push_back(allowed);
    }
    *out = std::move(k);
    return true;
}

} // namespace

bool nuboProfile_readReply(const uint8_t* reply, std::vector<NuboPrfiRecord>* out)
{
    out->clear();
    // No reply counts as a sound reply without records. A caller that takes this for a failure has
    // to test the pointer itself, as loadPoliciesFromHost does.
    if (reply == nullptr)
        return true;
    ReplyRecords records(reply, IOBUF_RECORDS_OFFSET + static_cast<size_t>(rhReply_dataSize(reply)));
    for (uint32_t n = 0; n < records.count(); ++n) {
        const uint8_t* record = records.next();
        NuboPrfiRecord keyword;
        // One bad record refuses the whole reply. The records already read are dropped as well, so
        // a caller never works with part of a profile.
        if (record == nullptr || !nuboPrfiRead(record, &keyword)) {
            obuTrace(NUBOPROFILE_TRACE, __FILE__, __LINE__, "profile record %lu of %lu refused", n + 1,
                     records.count());
            out->clear();
            return false;
        }
        out->push_back(std::move(keyword));
    }
    return true;
}

s_NuboProfile nuboProfile_fromRecord(const NuboPrfiRecord& record)
{
    s_NuboProfile k;
    k.keyword = record.keyword;
    k.explanation = record.explanation;
    k.messageId = record.messageId;
    k.keyGroup = record.keyGroup;
    k.kind = record.kind;
    k.hasDefault = record.defaultFlag;
    k.defaultValue = record.defaultValue;
    k.loadedValue = record.value;
    // An empty value shows the default in the row, while loadedValue stays empty to record that
    // the profile had none. With value "" and default "6", loaded is "" and current is "6". The
    // edited texts are not set here; readRow fills them before they are compared.
    k.currentValue = record.value.empty() ? record.defaultValue : record.value;
    k.loadedDescription = record.description;
    k.currentDescription = record.description;
    k.allowedValues = record.allowedValues;
    return k;
}

std::vector<s_NuboProfile> nuboProfile_samples()
{
    struct Sample {
        const char* keyword;
        char kind;
        const char* explanation;
        const char* messageId;
        const char* description;
        const char* defaultValue; // null: none
        const char* value;
        // Empty for the two group keywords as well, since showValue has loadGroupNames fetch their
        // names when the tab is shown.
        std::vector<std::string> allowed;
    };
    const Sample samples[] = {
        {"AUTO_MATCH_CU_DEVNUM",
         'Y',
         "CU number should match base device number",
         "TXWH302 ",
         "- tyn",
         "YES",
         "Yes",
         {}},
        {"AUTO_SS_ALTERNATE",
         'E',
         "Alternate subchannel set for proposed alias devices",
         "TXWH345 ",
         "ss_alternate - 1 - tenu",
         "711",
         "2",
         {"0", "1", "2"}},
        {"AUTO_SS_DEVNUM_SCHEME",
         'E',
         "Subchannel set device numbering scheme",
         "TXWH303 ",
         "ss_devnum_scheme - 16 - tenu",
         "PAIRING",
         "PAIRING",
         {"CONSECUTIVE", "DENSE", "PAIRING"}},
        {"AUTO_SUG_CU_RANGE",
         'H',
         "Control unit number range for auto proposal",
         "TXWH304 ",
         "sug_cu_range - 9 - thxr",
         "0001-FFFE",
         "0000-FFFE",
         {}},
        {"AUTO_SUG_DEV_RANGE",
         'H',
         "Device number range for auto proposal",
         "TXWH305 ",
         "sug_dev_range - 9 - thxr",
         "0001-FFFE",
         "7777-8888",
         {}},
        {"AUTO_SUG_DYN_CHPIDS",
         'E',
         "Maximum number of dynamic CHPIDs",
         "TXWH306 ",
         "sug_dyn_chpids - 1 - tenu",
         "6",
         "6",
         {"0", "1", "2", "7"}},
        {"AUTO_SUG_LPGROUP",
         'N',
         "LP Group for auto proposal",
         "TXWH307 ",
         "sug_lpgroup - 8 - tmem",
         nullptr,
         "SCLGROUP",
         {}},
        {"AUTO_SUG_OSGROUP",
         'N',
         "OS Group for auto proposal",
         "TXWH308 ",
         "sug_osgroup - 8 - tmem",
         nullptr,
         "OSGROUP",
         {}},
        {"AUTO_SUG_STAT_CHPIDS",
         'E',
         "Number of static CHPIDs to be assigned",
         "TXWH309 ",
         "sug_stat_chpids - 1 - tenu",
         "2",
         "2",
         {"1", "2", "3", "8"}},
    };
    std::vector<s_NuboProfile> keywords;
    for (const Sample& s : samples) {
        s_NuboProfile k;
        k.keyword = s.keyword;
        k.explanation = s.explanation;
        k.messageId = s.messageId;
        k.keyGroup = static_cast<int32_t>(NUBO_PROFILE_KEYGROUP);
        k.kind = s.kind;
        // A null default becomes flag 'N' with an empty text, the same form a host record without
        // a default takes.
        k.hasDefault = s.defaultValue != nullptr ? 'Y' : 'N';
        k.defaultValue = s.defaultValue != nullptr ? s.defaultValue : "";
        k.loadedValue = s.value;
        k.currentValue = s.value;
        k.loadedDescription = s.description;
        k.currentDescription = s.description;
        k.allowedValues = s.allowed;
        keywords.push_back(std::move(k));
    }
    return keywords;
}

void nuboProfile_keepDefaultChoice(s_NuboProfile& keyword)
{
    // The radio buttons read as Yes or No even when the keyword has no value of its own, as after
    // revertChanges has put back an empty one. With default "Yes" and "Yes" still checked, the
    // edited value is cleared, so it equals the empty current value and the default is not written
    // as an explicit choice. Checking No leaves "No" and counts as a change.
    if (keyword.kind == 'Y' && keyword.loadedValue.empty() && keyword.currentValue.empty() &&
        keyword.hasDefault == 'Y' && lstrcmpi(keyword.editedValue.c_str(), keyword.defaultValue.c_str()) == 0)
        keyword.editedValue.clear();
}

bool nuboProfile_isChanged(const s_NuboProfile& keyword)
{
    // Values are compared without regard to case, descriptions exactly: "yes" for "Yes" is no
    // change, but a description altered only in case is written.
    return lstrcmpi(keyword.editedValue.c_str(), keyword.currentValue.c_str()) != 0 ||
           keyword.editedDescription != keyword.currentDescription;
}

bool nuboProfile_differsFromLoaded(const s_NuboProfile& keyword)
{
    // The same rule as in nuboProfile_isChanged, with the loaded texts in place of the edited
    // ones.
    return lstrcmpi(keyword.loadedValue.c_str(), keyword.currentValue.c_str()) != 0 ||
           keyword.loadedDescription != keyword.currentDescription;
}

NuboGroupList nuboProfile_groupList(const s_NuboProfile& keyword)
{
    // The keyword's name decides, not its kind, so a new group keyword needs an entry here before
    // its names can be listed.
    if (lstrcmpi(keyword.keyword.c_str(), "AUTO_SUG_LPGROUP") == 0)
        return NuboGroupList::lp;
    if (lstrcmpi(keyword.keyword.c_str(), "AUTO_SUG_OSGROUP") == 0)
        return NuboGroupList::os;
    return NuboGroupList::none;
}
