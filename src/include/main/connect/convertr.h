// The converter dialogs: Converter ("CVTR": a converter in use, its ends,
// label, serial number and position, with its edit, fibre link and
// replacement), Edit Converter ("CVTR_EDIT": label, serial number,
// the end it stands near, user data), Replace Converter ("CVTR_REPLACE": a
// free converter of the same kind, or a new one, takes over the
// connections) and Create Converter ("CVTR_CREATE", a new converter that is
// not yet connected, of the kind the caller allows).
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagCONNECTOR;

constexpr char CVTR_DIALOG[] = "CVTR";
constexpr char CVTR_EDIT_DIALOG[] = "CVTR_EDIT";
constexpr char CVTR_REPLACE_DIALOG[] = "CVTR_REPLACE";
constexpr char CVTR_CREATE_DIALOG[] = "CVTR_CREATE";
constexpr int32_t CVTR_HELP = 5308;
constexpr int32_t CVTR_EDIT_HELP = 5309;
constexpr int32_t CVTR_REPLACE_HELP = 5310;
constexpr int32_t CVTR_CREATE_HELP = 5311;

// The controls of the converter dialogs.
constexpr int CVTR_IDC_EDIT = 611;
constexpr int CVTR_IDC_UPPER_END = 615;
constexpr int CVTR_IDC_LABEL = 621;
constexpr int CVTR_IDC_AVAILABLE = 622;
constexpr int CVTR_IDC_SERIAL = 629;
constexpr int CVTR_IDC_KIND_TEXT = 631;
constexpr int CVTR_IDC_LOWER_END = 632;
constexpr int CVTR_IDC_INFO = 977;
constexpr int CVTR_IDC_NEAR_UPPER = 3000;
constexpr int CVTR_IDC_NEAR_LOWER = 3001;
constexpr int CVTR_IDC_FIBER_LINK = 3002;
constexpr int CVTR_IDC_CREATE = 3003;
constexpr int CVTR_IDC_REPLACE = 3004;
constexpr int CVTR_IDC_POSITION = 3005;
constexpr int CVTR_IDC_KIND = 3006;

// A generic converter has neither label nor serial number: it shows as
// "-Generic-" and they cannot be edited.
bool convertr_isGenericConverter(const tagCONNECTOR* converter);
bool convertr_hasFiberLink(const tagCONNECTOR* converter);
// "Near control unit", "Near switch", "Near crossbar switch" or "Near
// processor" by the end object's kind; empty for another kind.
const char* convertr_positionText(const void* endObject);

// CVTR for a converter in use, CVTR_EDIT for any other: true when something
// changed.
bool convertr_runConverterDialog(HWND parent, tagCONNECTOR* converter);
// Runs CVTR_EDIT on the converter: true after its change ended in a unit of
// work ("changes to Converter") or its user data changed.
bool convertr_runEditConverterDialog(HWND parent, tagCONNECTOR* converter);
// Runs CVTR_REPLACE on the converter in use (*converter): true after the
// chosen or created converter took its connections over in a unit of work
// ("changes to Converter"), with *converter set to it.
bool convertr_runReplaceConverterDialog(HWND parent, tagCONNECTOR** converter);

// Runs CVTR_CREATE: when *converter holds a converter only its kind is
// offered, else "Parallel -> Serial" and "Serial -> Parallel". True after
// the new converter was made in a unit of work of its own ("Converter
// create"), with *converter set to it.
bool convertr_runCreateConverterDialog(HWND parent, tagCONNECTOR** converter);
// Whether no connector record but `except` (converters and patchports
// alike) carries the label.
bool convertr_isLabelUnique(const char* label, const tagCONNECTOR* except);

// The two end fields (615 and 632): the names of the object above and of
// the logical end below a converter in use, else "nothing"; the label and
// serial fields (621, 629): "-Generic-" and disabled for a generic one.
void convertr_showEnds(HWND dialog, const tagCONNECTOR* converter);
void convertr_showLabelAndSerial(HWND dialog, const tagCONNECTOR* converter);

void convertr_registerTemplates(HINSTANCE module);
void convertr_registerConverterTemplate(HINSTANCE module);
void convertr_registerEditTemplate(HINSTANCE module);
void convertr_registerReplaceTemplate(HINSTANCE module);
