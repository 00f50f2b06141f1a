// The diagram view's marks that the data interface keeps: objects with
// visual warnings to repaint and the active-clowder flags. Stand-ins until
// they are built: each records its call in the call log.
#pragma once

#include <cstdint>

void viswarn_markForPaint();
void diagramView_adjustActiveClowderFlags();
// Sets the default CUADD values of the model's controllers.
void diUpgradeDefCUADDs();
// Recomputes the visual warning marks of all objects (force 1 turns the
// warnings on).
void viswarn_setViswarnFlags(int32_t force);
