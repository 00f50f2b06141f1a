// The View, Locate and Help commands and the in-house diagram background
// menu's: zooming, cropping to the selection, showing and hiding the
// selected connections, the named views, the page breaks, locating and help.
#pragma once

#include <cstdint>

#include <plat/core.h>

int32_t viewcmd_zoom(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_connectedObjects(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_highlightedObjects(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_showConnections(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_hideConnections(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_saveNamedView(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_deleteNamedViews(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_moreNamedViews(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_pageBreaks(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_locateSelected(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_locateProcessor(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_help(UINT id, int32_t* validate, int32_t* mayValidate);
// 40010-40013: one view flag each, switched.
int32_t viewcmd_switchViewFlag(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t viewcmd_clearExceptions(UINT id, int32_t* validate, int32_t* mayValidate);
