// Every pooled record struct.
#pragma once

#include "objs/recblocks.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs/records_namedview.h"
#include "objs/records_phys.h"
#include "objs/records_store.h"
