// Which objects the diagram shows: the marks of every build's visibility
// pass, from the routes between shown channel paths and included
// controllers and from the view options, and the predicates that placement,
// lanes and selection read.
#pragma once

#include <cstdint>

#include "di/diview.h"
#include "objs/ocl.h"
#include "objs/records.h"

// drawFlags marks of the passes.
constexpr uint16_t VIS_SOCKET_SHOWN = 0x1;      // director socket
constexpr uint16_t VIS_BOX_SHOWN = 0x4;         // director, crossbar switch
constexpr uint16_t VIS_CANDIDATE = 0x8;         // controller
constexpr uint16_t VIS_PATH_LINE = 0x10;        // channel path shown with its line
constexpr uint16_t VIS_PATH_HIDDEN = 0x100;     // channel path hidden by the user
constexpr uint16_t VIS_NO_UPPER_LINE = 0x200;   // cable end without the line to its partner
constexpr uint16_t VIS_BELOW_DIRECTOR = 0x400;  // cable end under a director port
constexpr uint16_t VIS_INCLUDED = 0x2000;       // controller
constexpr uint16_t VIS_ON_ROUTE = 0x4000;       // cable end
constexpr uint16_t VIS_CABLE_END_KEPT = 0x821f; // cable-end bits a reset keeps

// The pass, with the build's crop argument.
void snk_computeVisibility(int32_t crop);

bool included_isIncluded(const tagCONTROLLER* controller);
bool included_boxShown(const tagHEADER* switchOrDirector);
bool included_directorShown(const tagDIR* director);
bool included_pathShown(tagPATH* path);
bool included_upperShown(tagHEADER* record);
bool included_lowerEndShown(const tagHEADER* cableEnd);

// Every live record of the type into the list; the count.
int32_t snk_collectAllOfType(uint32_t type, OCL* list);
