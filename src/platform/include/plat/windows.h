// The whole platform layer as the system's sources include it.
#pragma once

#include "plat/clock.h"
#include "plat/controls.h"
#include "plat/core.h"
#include "plat/dlg.h"
#include "plat/gdi.h"
#include "plat/help.h"
#include "plat/ini.h"
#include "plat/kernel.h"
#include "plat/menu.h"
#include "plat/msgbox.h"
#include "plat/registry.h"
#include "plat/res.h"
#include "plat/root.h"
#include "plat/shell.h"
#include "plat/text.h"
#include "plat/wm.h"
