// The painters of the kinds whose painting is still to come: each draws
// nothing, so that the layers run in their order around them.
#include "graf/painters.h"

void pcu_paintAllGraphics(HDC) {}
void pcu_paintAllText(HDC) {}
void hos_paintAllGraphics(HDC) {}
void hos_paintAllText(HDC) {}
