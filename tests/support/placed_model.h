// Builds diagrams for painter tests without the layout: records of every
// kind the painters draw, each with the box, text x, extents and line
// points a build would give it, and the band values, the diagram's size and
// the font class heights set by hand. The pools must be allocated and a
// unit of work in progress while records are made; closeUnit() ends the
// unit, as a paint only runs outside one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "objs/records.h"

namespace kwbtest {

class PlacedModel {
public:
    // The diagram's size; the bands are stacked over its height as a build
    // of a diagram with every kind stacks them, the title at the top and
    // the footers at the bottom, with one set of four string lanes below
    // the controllers, and every font class gets the height the layout
    // gives it.
    PlacedModel(int32_t width, int32_t height);

    // Records of the kinds the painters draw, placed at the box. Machines
    // join the machines list.
    tagMACHINE* machine(const RECT& box);
    tagPATH* path(const RECT& box, std::initializer_list<POINT> line = {});
    tagCONNECTOR* connector(const RECT& box, uint16_t kind, std::initializer_list<POINT> line = {});
    tagDIR* director(const RECT& box);
    // A socket of the director at x of its rim with a director port plug
    // above it (upper half) or a director link plug below it.
    tagDIRSOC* directorPort(tagDIR* dir, int32_t x, std::initializer_list<POINT> line = {});
    tagDIRSOC* directorLink(tagDIR* dir, int32_t x, std::initializer_list<POINT> line = {});
    tagSWITCH* crossbar(const RECT& box);
    tagCABINET* cabinet(const RECT& box);
    tagCONTROLLER* controller(const RECT& box);
    // A CU interface of the controller, in a segment and channel adapter of
    // their own (the controller's box), both in its lists.
    tagCUINT* cuInterface(tagCONTROLLER* controller, const RECT& box, int32_t interfaceType,
                          std::initializer_list<POINT> line = {});
    tagHOS* string(const RECT& box);
    // A current host processor for the machine, through a domain and a
    // view of its own; with several channel subsystems or one.
    tagHPROC* hostProcessor(tagMACHINE* machine, bool multipleCss);
    // A labelled cable on the cable end.
    static tagCABLE* cable(void* cableEnd, const char* label, const char* length);
    tagUNIT* unit(const RECT& box);

    // The placement block of any placed record.
    static void place(void* record, const RECT& box);
    static void setLine(LINEBLOCK& line, std::initializer_list<POINT> points);

    // The large installation on a grid: `chpids` channel paths under
    // `machines` machines in the processor band, `directors` directors of
    // `ports` ports each in the switch band, `cus` controllers of one CU
    // interface each and `devices` string units, sixteen to a string, in
    // their bands. The diagram grows to hold them.
    void placeLargeInstallation(int32_t machines, int32_t chpids, int32_t directors, int32_t ports, int32_t cus,
                                int32_t devices);
    // Every `every`-th CU interface made so far gets a labelled cable that
    // runs through a patchport above it, sixteen patchports to a cabinet
    // placed around them.
    void patchEveryCuInterface(int32_t every);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Ends the unit of work in progress without undoing it.
    static void closeUnit();
    // Empties the machines list again.
    static void clearMachines();

private:
    template <class T> T* make(OBJTYPEID type, const RECT& box);
    void resize(int32_t width, int32_t height);

    int32_t width_;
    int32_t height_;
    std::vector<tagCUINT*> cuInts_;
};

} // namespace kwbtest
