// The whole platform layer as the system's sources include it.
#pragma once

#include "plat/clock.h"
#include "plat/controls.h"
#include "plat/core.h"
#include "plat/dlg.h"
#include "plat/gdi.h"
#include "plat/help.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "plat/res.h"
#include "plat/root.h"
#include "plat/wm.h"
