// Device contexts and GDI objects as the platform keeps them.
#pragma once

#include <vector>

#include "plat/gdi.h"

namespace plat {

struct GdiObject {
    DWORD type; // OBJ_PEN, OBJ_BRUSH, OBJ_FONT
    COLORREF color;
    bool hollow;
};

struct DeviceContext {
    HWND hwnd = nullptr; // window DC: records go to the window
    bool memory = false;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = OPAQUE;
    POINT position{0, 0};
    POINT windowOrg{0, 0};
    SIZE windowExt{1, 1};
    POINT viewportOrg{0, 0};
    SIZE viewportExt{1, 1};
    std::vector<PlatDrawRecord> records;
};

HDC dc_create(HWND hwnd, bool memory);
DeviceContext* dc_get(HDC hdc);
void dc_record(HDC hdc, PlatDrawRecord record);
// The object behind a handle; a brush handle may be a system colour + 1.
const GdiObject* gdi_object(HGDIOBJ object);
// A created object (a handle of its own until DeleteObject).
HGDIOBJ gdi_create(const GdiObject& object);

} // namespace plat
