// The object painters the paint driver runs, one graphics and one text
// entry per kind, in the driver's layer order.
#pragma once

#include <cstring>
#include <source_location>

#include <plat/gdi.h>

#include "objs/fatal.h"
#include "objs/objhdr.h"

struct tagCABINET;
struct tagCONNECTOR;
struct tagMACHINE;

// A record a painter reaches through the model must be of the kind it
// expects: anything else is a fault of the program, reported where the
// painter asked.
template <class T>
T* paint_checkedRecord(T* record, OBJTYPEID type, std::source_location at = std::source_location::current())
{
    if (!record || record->hdr.type != type) {
        const char* slash = std::strrchr(at.file_name(), '/');
        LocalAssertFail(slash ? slash + 1 : at.file_name(), static_cast<int>(at.line()));
    }
    return record;
}

void machine_paintGraphics(tagMACHINE* machine, HDC dc);
void machine_paintText(tagMACHINE* machine, HDC dc);
void connector_paintAllGraphics(HDC dc);
void connector_paintAllText(HDC dc);
void connector_paintGraphics(tagCONNECTOR* connector, HDC dc);
void connector_paintText(tagCONNECTOR* connector, HDC dc);
void dir_paintAllGraphics(HDC dc);
void dir_paintAllText(HDC dc);
void switch_paintAllGraphics(HDC dc);
void switch_paintAllText(HDC dc);
void cabinet_paintAllGraphics(HDC dc);
void cabinet_paintAllText(HDC dc);
void cabinet_paintGraphics(tagCABINET* cabinet, HDC dc);
void cabinet_paintText(tagCABINET* cabinet, HDC dc);
void pcu_paintAllGraphics(HDC dc);
void pcu_paintAllText(HDC dc);
void hos_paintAllGraphics(HDC dc);
void hos_paintAllText(HDC dc);

// The entries the layers call, so that tests can follow the order.
struct PaintPainters {
    void (*machineGraphics)(tagMACHINE*, HDC);
    void (*machineText)(tagMACHINE*, HDC);
    void (*connectorGraphics)(HDC);
    void (*connectorText)(HDC);
    void (*dirGraphics)(HDC);
    void (*dirText)(HDC);
    void (*switchGraphics)(HDC);
    void (*switchText)(HDC);
    void (*cabinetGraphics)(HDC);
    void (*cabinetText)(HDC);
    void (*pcuGraphics)(HDC);
    void (*pcuText)(HDC);
    void (*hosGraphics)(HDC);
    void (*hosText)(HDC);
};
inline constexpr PaintPainters PAINT_PAINTERS = {
    machine_paintGraphics,    machine_paintText,    connector_paintAllGraphics, connector_paintAllText,
    dir_paintAllGraphics,     dir_paintAllText,     switch_paintAllGraphics,    switch_paintAllText,
    cabinet_paintAllGraphics, cabinet_paintAllText, pcu_paintAllGraphics,       pcu_paintAllText,
    hos_paintAllGraphics,     hos_paintAllText};
// The painters in use; tests replace entries and put PAINT_PAINTERS back.
PaintPainters& paint_painters();
