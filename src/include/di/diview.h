// The view flags of the diagram that the data interface reads.
// Partial: the flags are plain values until the diagram's view owns them.
#pragma once

#include <cstdint>

constexpr int32_t VIEWFLAG_FIRST = 1000;
constexpr int32_t VIEWFLAG_LAST = 1007;
constexpr int32_t VIEWFLAG_PATCHPORTS = 1004; // patchports are shown

// The flag's value; an id outside 1000 to 1007 is an internal failure.
int32_t getViewFlag(int32_t id);
// Sets the flag and returns the value.
int32_t setViewFlag(int32_t id, int32_t value);

// The controller classes the diagram shows (0x1 DASD, 0x2 tape, 0x4 terminal,
// 0x8 unit record, 0x10 telecommunications, 0x20 MICR/OCR, 0x40 graphics,
// 0x80 other, 0x100 CTC connections, 0x200 include all); DASD until set.
constexpr uint16_t CONTROLLER_CLASSES_CTC = 0x100;
uint16_t getWControllerClasses();
void setWControllerClasses(uint16_t mask);
