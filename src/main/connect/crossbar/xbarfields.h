// What the crossbar switch dialogs share: the texts and counts of create
// and edit, the label check and the interfaces' list rows.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/records.h"

// The texts of the create and edit dialogs as typed, the label trimmed.
struct CrossbarTexts {
    std::string label;
    std::string shortName;
    std::string serial;
};

// The label 16, serial 16 and short name 2 characters long at most.
void xbarfields_limitTexts(HWND dialog);
void xbarfields_showTexts(HWND dialog, const tagSWITCH* crossbar);
CrossbarTexts xbarfields_readTexts(HWND dialog);
// Not empty, carried by no other crossbar switch than `edited`, no full
// stop; else the error box and the label focused.
bool crossbr1_checkLabel(HWND dialog, const std::string& label, const tagSWITCH* edited);
// The combo's entries `from` to 32, its text `shown`.
void xbarfields_fillCount(HWND dialog, int id, int32_t from, int32_t shown);
// The combo's text as a decimal count from 1 to 32; -1 otherwise.
int32_t xbarfields_readCount(HWND dialog, int id);

// A port's or link's row text (object-bar text with the attributes and the
// connection).
std::string xbarfields_interfaceText(const void* portOrLink);
