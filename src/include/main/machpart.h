// Creating a partition ("NEWPART"), changing one ("EDITPART") and the
// Partitions dialog (template 1207) that lists the partitions of a
// processor or channel subsystem with its create, edit, delete and copy
// buttons.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

struct tagHCP;

constexpr char MACHPART_NEW_DIALOG[] = "NEWPART";
constexpr char MACHPART_EDIT_DIALOG[] = "EDITPART";
constexpr int MACPART_LIST_DIALOG = 1207;

// The controls of NEWPART and EDITPART.
constexpr int MACHPART_IDC_TITLE = 1048;
constexpr int MACHPART_IDC_ID = 3000;
constexpr int MACHPART_IDC_SYSTEM_NAME = 1006;
constexpr int MACHPART_IDC_DESCRIPTION = 3001;
constexpr int MACHPART_IDC_NUMBER = 3002;
constexpr int MACHPART_IDC_USAGE = 3003;
constexpr int MACHPART_IDC_INFO = 3004;
constexpr int MACHPART_IDC_STATUS = 1005;
constexpr int MACHPART_IDC_PERFORMANCE = 1008;
// The controls of the Partitions dialog.
constexpr int MACPART_IDC_TITLE = 1048;
constexpr int MACPART_IDC_LIST = 1023;
constexpr int MACPART_IDC_EDIT = 3000;
constexpr int MACPART_IDC_CREATE = 3001;
constexpr int MACPART_IDC_DELETE = 3002;
constexpr int MACPART_IDC_COPY = 3086;
constexpr int MACPART_IDC_COLUMNS = 607;
// The list name under which the Partitions dialog keeps its columns.
constexpr char MACPART_LIST_NAME[] = "Partitions (ListBox)";

// Runs NEWPART for the processor or channel subsystem: non-zero when a
// partition was created, then *created is the new partition, else null.
int32_t machpart_createPartition(HWND owner, tagHCP* hcp, tagHPART** created);
// Runs EDITPART for the host partition: 1 after a committed change, else
// whether Info... changed the partition's user data.
int32_t machpart_runEditPartition(HWND owner, tagHPART* part);
// EDITPART for the host partition of a physical partition; a partition of
// an I/O cluster is refused with a warning (0).
int32_t machpart_editPartition(HWND owner, tagLPAR* lpar);

// The Partitions dialog: true when a create, edit, delete or copy was
// committed while it was open.
bool macpart_editPartitions(HWND owner, tagHCP* hcp);

// Register NEWPART and EDITPART, and the Partitions dialog, with the
// module.
void machpart_registerTemplates(HINSTANCE module);
void macpart_registerTemplate(HINSTANCE module);
