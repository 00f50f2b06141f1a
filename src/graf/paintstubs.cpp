// The painters of the kinds whose painting is still to come: each draws
// nothing, so that the layers run in their order around them.
#include "graf/painters.h"

void dir_paintAllGraphics(HDC) {}
void dir_paintAllText(HDC) {}
void switch_paintAllGraphics(HDC) {}
void switch_paintAllText(HDC) {}
