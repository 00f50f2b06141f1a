// The dedicated comparisons of the physical records: for each such type the
// fields whose difference is a difference of the model. Every other byte of
// these records is drawing state, which the diagram recomputes.
#pragma once

#include <cstdint>

struct CompRule;

// The rule of a type; null for a type compared generically.
const CompRule* comprules_of(uint32_t type);
// True when the two slots of the rule's type agree in every listed field.
bool comprules_agree(const CompRule& rule, const uint8_t* live, const uint8_t* noted);
// The catalogue id of the type's failure message.
int32_t comprules_message(const CompRule& rule);
