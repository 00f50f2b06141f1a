// The lists the CHPID dialogs fill their combo boxes from: the CHPID types
// the host allows for a range of numbers, the dynamic switches a CHPID can
// use, the frame sizes of its type and the I/O clusters of all processors.
// A filler runs while its drop-down is open: it posts its errors to the
// dialog (WM_SHOWHIERROR, main/windialog.h), which shows them after it.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;
struct tagHCP;

// The types the host allows for the range of the two number controls (an
// empty last number is the first) in the HCP, in the host's order, each
// only when the type table knows it, with its table index as item data.
// The number of types offered, 0 after posting an error.
int32_t chpid_fillTypeList(HWND dialog, int32_t firstId, int32_t lastId, int32_t comboId, tagHCP* hcp);
// With a CHPID the directors on its path's routes (for a spanned one
// without any, those of the first instance in CSS order that has some);
// without one every director. Items "%2.2lX" of the host switch id, item
// data the director.
void chpid_fillDynamicSwitchList(HWND dialog, int32_t comboId, tagHCHPID* chpid);
// The host's frame sizes of the CHPID's type, decimal, item data the value.
// 1 when filled, 0 after posting an error.
int32_t chpid_fillFrameSizeList(HWND dialog, int32_t comboId, tagHCHPID* chpid);
// The empty name, then the distinct I/O cluster names of every processor's
// cluster partitions, in byte order.
void chpid_fillIoClusterList(HWND dialog, int32_t comboId);
