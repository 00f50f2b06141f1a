// The diagram's view settings: which controller classes are drawn, the
// eight view flags, the controllers included or excluded as exceptions,
// the visible machines and partitions, the zoom and scroll position handed
// between the user interface and the diagram, and the selection as a named
// view keeps it. Process-wide values of the user-interface thread; all 0
// when the library loads.
#pragma once

#include <cstdint>

#include "objs/ocl.h"
#include "objs/records.h"

constexpr int32_t VIEWFLAG_FIRST = 1000;
constexpr int32_t VIEWFLAG_PHYSICAL_ONLY = 1000;  // objects with physical-only connections are shown
constexpr int32_t VIEWFLAG_UNCONNECTED = 1001;    // objects not connected to processors are shown
constexpr int32_t VIEWFLAG_NOT_ALL_CHPIDS = 1002; // only the CHPIDs of visible partitions are shown
constexpr int32_t VIEWFLAG_BOXES = 1003;          // cabinets and general boxes are shown
constexpr int32_t VIEWFLAG_PATCHPORTS = 1004;     // patchports, converters and cables are shown
constexpr int32_t VIEWFLAG_PROCESSORS_HIDDEN = 1005;
constexpr int32_t VIEWFLAG_ACTIVE_CLOWDER = 1006; // limited to the images of the active clowder
constexpr int32_t VIEWFLAG_MANAGED_CHPIDS = 1007; // with 1006: the clowder's I/O-cluster partitions too
constexpr int32_t VIEWFLAG_LAST = 1007;

// Controller classes drawn.
constexpr uint16_t CTRLCLASS_DASD = 0x1;
constexpr uint16_t CTRLCLASS_CTC = 0x100;
constexpr uint16_t CTRLCLASS_ALL = 0x200;

// The flag's value; an id outside 1000 to 1007 is an internal failure.
int32_t getViewFlag(int32_t id);
// Sets the flag and returns the value.
int32_t setViewFlag(int32_t id, int32_t value);
uint16_t getWControllerClasses();
void setWControllerClasses(uint16_t classes);

int32_t namedView_getFitZoom();
void namedView_setFitZoom(int32_t zoom);
void namedView_setZoomView(int32_t zoom);
int32_t namedView_getScxPage();
void namedView_setScxPage(int32_t page);
int32_t namedView_getScyPage();
void namedView_setScyPage(int32_t page);
void namedView_setPage(int32_t horizontal, int32_t vertical);

// DASD only; physical-only and unconnected objects hidden; not all CHPIDs,
// cabinets and patchports shown; processors shown; no clowder limit.
void diagramView_initializeViewWithDefaults();

// Appends the subsystems (pool order) with the include mark to *included
// and those with the exclude mark to *excluded; both lists must exist.
void diagramView_getSubsystemExceptions(OCL* included, OCL* excluded);
// Every subsystem loses both marks, then those of the lists get theirs; 1
// when any subsystem's pair of marks differs from before.
int32_t diagramView_setSubsystemExceptions(OCL included, OCL excluded);
// Appends the visible machines in the diagram's processor order and,
// machine by machine, the visible partitions.
void diagramView_getVisibleImages(OCL* machines, OCL* partitions);
// Every machine and partition is visible exactly when it is in its list; 1
// when any flag changed.
int32_t diagramView_setVisibleImages(OCL machines, OCL partitions);
// Makes exactly the active clowder's machines and partitions visible (with
// its I/O-cluster partitions when withIOClusters is set).
int32_t diagramView_setVisibleImagesForClowder(int32_t withIOClusters);
// Turns the clowder limit off when the visible images are no longer the
// active clowder's (only while the system status data are there).
void diagramView_adjustActiveClowderFlags();
void diagramView_issueNoActiveClowderMsg();

// Appends the selected objects, the last selected first.
void diagramView_getSelectedObjects(OCL* list);
// Adds the objects to the selection from the list's last to its first,
// which becomes the current selection (null for an empty list); the
// selection is not cleared first.
void diagramView_setSelectedObjects(OCL list);
// 1 when a selected object has the type code.
int32_t checkSelectionType(OBJTYPEID type);
