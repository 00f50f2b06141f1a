// The prompt requests, whose replies are the allowed values of a choice
// (one "RWP " text each), and the message-help query (one "MTQ " line of
// help text each). None is queued for a group action.
#pragma once

#include <cstdint>

// A value or help line handed out: at most this many characters and the
// terminating zero.
constexpr uint32_t RH_PROMPT_TEXT_SIZE = 256;
// One field of a free-form prompt.
constexpr uint32_t RH_PROMPT_FIELD = 12;

uint32_t rhPrompt_query(uint32_t prompt, uint32_t* count, const char* first, const char* second);
// A qualifier counts when it is given and not empty; the channel-subsystem
// id goes with the prompts that take one.
uint32_t rhPrompt_queryWithCSId(uint32_t prompt, uint32_t* count, const char* first, const char* second,
                                uint32_t cssId);
// `fields`: RH_PROMPT_FIELD characters each for the prompt id, the qualifier
// name (none when its first character is zero), then a name and a value
// for each of the `elements`.
uint32_t rhPrompt_queryX(uint32_t elements, const char* fields, uint32_t* count);
uint32_t rhPrompt_queryChpid(const char* chpidType, const char* procType, const char* procModel,
                             const char* supportLevel, uint32_t* count);
// The next value into RH_PROMPT_TEXT_SIZE bytes; after the last the reply
// is released.
int32_t rhPrompt_next(char* text);
int32_t rhPrompt_release();

// The help of a message id (its first 7 characters are sent).
uint32_t rhMTQ_query(const char* messageId, uint32_t* count);
int32_t rhMTQ_next(char* text);
int32_t rhMTQ_release();
