/*
 * Turns status words into message texts: a code is cut out of the word and mapped to a message id,
 * and the text RingString gives for it is returned as a std::string. Codes without a text of their
 * own get a general message, while SCPState_getStrings returns an empty list when none of its bits
 * is set.
 */
#include "di/statustext.h"

#include "objs/msgcat.h"

namespace {

constexpr int32_t kNoData = 4947;

struct ReasonText {
    uint32_t category;
    int32_t reason; // -1: any reason of the category
    int32_t id;
};

// Reasons of a category first, then its text for any other reason.
constexpr ReasonText kErrorTexts[] = {
    {0, 255, 4831},  {0, -1, 4830},   {16, 16, 4833},  {16, 32, 4834},  {16, 48, 4835},  {16, 64, 4836},
    {16, 80, 4837},  {16, 96, 4838},  {16, 112, 4839}, {16, 128, 4840}, {16, 144, 4841}, {16, 160, 4843},
    {16, 192, 4844}, {16, -1, 4832},  {32, 16, 4845},  {32, 32, 4846},  {32, 48, 4847},  {32, -1, 4842},
    {48, -1, 4848},  {64, -1, 4849},  {80, 16, 4851},  {80, 32, 4852},  {80, 48, 4853},  {80, 64, 4854},
    {80, -1, 4850},  {96, -1, 4855},  {112, 16, 4857}, {112, 17, 4858}, {112, 18, 4859}, {112, 19, 4860},
    {112, -1, 4856}, {128, 1, 4862},  {128, 5, 4863},  {128, 7, 4864},  {128, 8, 4865},  {128, 9, 4866},
    {128, 10, 4867}, {128, 11, 4868}, {128, -1, 4861}, {144, 16, 4870}, {144, 32, 4871}, {144, 48, 4872},
    {144, 64, 4873}, {144, 80, 4874}, {144, -1, 4869}, {160, 1, 4876},  {160, 2, 4877},  {160, 4, 4878},
    {160, 5, 4879},  {160, -1, 4875}, {176, 16, 4881}, {176, 32, 4882}, {176, 48, 4883}, {176, 64, 4884},
    {176, -1, 4880}, {192, 16, 4886}, {192, -1, 4885},
};

// Message ids of the state bits 31 down to 11.
constexpr int32_t kFirstStateId = 4970;
// Ids rise as bit numbers fall: bit 31 is 4970, bit 30 is 4971 and bit 11 is 4990, so these
// messages must stay consecutive.
constexpr int kFirstStateBit = 31;
constexpr int kLastStateBit = 11;

} // namespace

std::string configStatus_getString(uint32_t configStatus)
{
    // The low five bits are ignored and all the others count: 0x20 to 0x3F give 1, 0xC0 to 0xDF
    // give 6, but 0x120 gives 9 and so the default.
    switch (configStatus >> 5) {
    case 1:
        return RingString(4940);
    case 2:
        return RingString(4941);
    case 6:
        return RingString(4942);
    default:
        return RingString(kNoData);
    }
}

std::string errorStatus_getString(uint32_t errorStatus)
{
    const uint32_t category = (errorStatus >> 16) & 0xFF;
    const int32_t reason = static_cast<int32_t>((errorStatus >> 8) & 0xFF);
    // The first match wins, so a category's -1 row must stand after its exact ones. 0x00102000 is
    // category 16, reason 32 and gives 4834; 0x00109900 has the unlisted reason 153 and gives
    // 4832.
    for (const ReasonText& entry : kErrorTexts)
        if (entry.category == category && (entry.reason == -1 || entry.reason == reason))
            return RingString(entry.id);
    return RingString(4887);
}

std::vector<std::string> SCPState_getStrings(uint32_t scpState)
{
    std::vector<std::string> texts;
    for (int bit = kFirstStateBit; bit >= kLastStateBit; --bit)
        if ((scpState >> bit) & 1)
            texts.emplace_back(RingString(kFirstStateId + (kFirstStateBit - bit)));
    return texts;
}

std::string HSwitchOpStatus_getString(uint32_t opStatus)
{
    // The whole word is compared: 0x03000000 gives 5002, while 0x03000001 counts as no data.
    for (uint32_t code = 1; code <= 6; ++code)
        if (opStatus == code << 24)
            return RingString(static_cast<int32_t>(5000 + code - 1));
    return RingString(kNoData);
}
