// The NLT profile's keywords that steer autoconfiguration: the host's
// "PRFI" records read out of a profile reply, a keyword as the policy
// dialog keeps it (its value and description as read, as the host now
// holds them and as the user edited them), the rules that decide whether a
// keyword is to be written, and the sample keywords of standalone mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The key group of the autoconfiguration keywords.
constexpr uint32_t NUBO_PROFILE_KEYGROUP = 2;
// The longest value and description a keyword takes.
constexpr size_t NUBO_PROFILE_VALUE_MAX = 64;
constexpr size_t NUBO_PROFILE_DESCRIPTION_MAX = 32;
// The characters of a group name that a value list offers.
constexpr size_t NUBO_PROFILE_GROUP_NAME_MAX = 8;

// One "PRFI" record of a profile reply, its texts without trailing blanks.
struct NuboPrfiRecord {
    std::string keyword;
    std::string explanation;
    std::string messageId;
    int32_t keyGroup = 0;
    char defaultFlag = 'N';
    char kind = ' ';
    // The value-length and default-length characters of their fields; the
    // default only with the flag 'Y'.
    std::string value;
    std::string defaultValue;
    std::string description;
    // Those of the record's count that lie wholly inside the record.
    std::vector<std::string> allowedValues;
};

// The records of a reply of rhIOI_allnltprf, as many as its data count.
// False, traced, with *out empty, when a record does not lie wholly inside
// the reply's data, is not a "PRFI" record or is shorter than its fields: the
// host's bad data, which the caller shows as RH_RC_BAD_HOST_DATA. A reply
// with no records gives true and none.
bool nuboProfile_readReply(const uint8_t* reply, std::vector<NuboPrfiRecord>* out);

// A keyword of the profile-options tab. Values hold at most 64 characters,
// descriptions at most 32.
struct s_NuboProfile {
    std::string keyword;
    std::string explanation;
    std::string messageId;
    int32_t keyGroup = 0;
    // "E", "H", "N", "Y" or another character.
    char kind = ' ';
    char hasDefault = 'N';
    std::string defaultValue;
    std::string loadedValue;
    // What the host holds as far as the dialog knows.
    std::string currentValue;
    // Taken from the row's controls before each comparison or write.
    std::string editedValue;
    std::string loadedDescription;
    std::string currentDescription;
    std::string editedDescription;
    std::vector<std::string> allowedValues;
    // The controls of the keyword's row; 0 before the row is built. For kind
    // "Y" valueId is the Yes button and noId the No button.
    int descriptionId = 0;
    int helpId = 0;
    int keywordId = 0;
    int explanationId = 0;
    int valueId = 0;
    int noId = 0;
};

// The keyword as the host's record gives it: without an own value the
// host holds the default.
s_NuboProfile nuboProfile_fromRecord(const NuboPrfiRecord& record);
// The nine autoconfiguration keywords that stand in for the host's in
// standalone mode, in their order.
std::vector<s_NuboProfile> nuboProfile_samples();

// After a row was read: a Yes/No keyword without own value that is left at
// its default choice gets no own value.
void nuboProfile_keepDefaultChoice(s_NuboProfile& keyword);
// The edited value differs from the current one ignoring case, or the edited
// description differs with case counting.
bool nuboProfile_isChanged(const s_NuboProfile& keyword);
// The host holds other than what was read (the same comparison).
bool nuboProfile_differsFromLoaded(const s_NuboProfile& keyword);

// The group kind whose names a keyword's value list offers.
enum class NuboGroupList { none, lp, os };
NuboGroupList nuboProfile_groupList(const s_NuboProfile& keyword);
