// User fields of files saved before they grew from 5 to 20. In such a file
// every record of a type with user fields has 5 user-field references where
// today's has 20 followed by 80 reserved bytes, so its image is 140 bytes
// shorter; the rest of the record follows the five as it follows the twenty.
#pragma once

#include <cstdint>

// The user fields of a file's records had the old count: saved versions
// below 145, and 155 to 174.
constexpr int32_t RDWRT_OLD_USER_FIELDS = 5;
bool rdwrt_hasOldUserFields(int32_t savedVersion);

// The full image size of a type in a file whose records have oldCount user
// fields.
uint32_t rdwrt_oldImageSize(uint32_t type, int32_t oldCount);

// Widens the image of a record (type code in its header) in place to today's
// user fields: what followed the oldCount references moves up behind today's
// reserved bytes, references oldCount to 19 become null and the reserved
// bytes 0. The length is the image's as read, squeezed arrays included.
// Returns the widened length; an image of a type without user fields, one
// too short to hold the old references, or one whose widened form would not
// fit capacity is left as it is (its length is returned).
uint32_t rdwrt_convertUserFields(uint8_t* image, uint32_t length, uint32_t capacity, int32_t oldCount);
