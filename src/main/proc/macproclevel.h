// The template of the support-level chooser, registered with the others.
#pragma once

#include <plat/res.h>

PlatDialog macproc_levelTemplate();
