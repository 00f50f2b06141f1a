// The converter dialogs: Create Converter ("CVTR_CREATE"), a new converter
// that is not yet connected, of the kind the caller allows.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagCONNECTOR;

constexpr char CVTR_CREATE_DIALOG[] = "CVTR_CREATE";
constexpr int32_t CVTR_CREATE_HELP = 5311;

// The controls of CVTR_CREATE.
constexpr int CVTR_IDC_LABEL = 621;
constexpr int CVTR_IDC_SERIAL = 629;
constexpr int CVTR_IDC_KIND = 3006;

// Runs CVTR_CREATE: when *converter holds a converter only its kind is
// offered, else "Parallel -> Serial" and "Serial -> Parallel". True after
// the new converter was made in a unit of work of its own ("Converter
// create"), with *converter set to it.
bool convertr_runCreateConverterDialog(HWND parent, tagCONNECTOR** converter);
// Whether no connector record but `except` (converters and patchports
// alike) carries the label.
bool convertr_isLabelUnique(const char* label, const tagCONNECTOR* except);

void convertr_registerTemplates(HINSTANCE module);
