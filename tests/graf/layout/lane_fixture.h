// Lane and connector-row tests on hand-placed records: boxes and chains set
// directly, the layout parameters of a normal build, the view flags and the
// show-or-hide state cleared and the row and pair state emptied.
#pragma once

#include <initializer_list>
#include <vector>

#include "di/cmint.h"
#include "di/diview.h"
#include "graf/connrows.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/lanepairs.h"
#include "graf/layparams.h"
#include "graf/visibility.h"
#include "objs/objtypes.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "paint_fixture.h"

namespace kwbtest {

// The controller, crossbar and director are made on first use and then shared by the interfaces
// and ports a test adds. A test that needs a second controller sets controller_ to null before
// asking for the next interface.
class LaneTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        for (int32_t flag = VIEWFLAG_FIRST; flag <= VIEWFLAG_LAST; ++flag)
            setViewFlag(flag, 0);
        setShowHide(0);
        setDiagramIsCropped(0);
        setGnStaggerLevels(4);
        layparams_assign(false);
        resetConnectorRows();
        resetStringLaneTables();
        createLanePairLists();
    }
    void TearDown() override
    {
        deleteLanePairLists();
        resetConnectorRows();
        // There is only a toggle, so the mode is checked first. An unconditional call would switch
        // diagonal lines on after a test that never used them.
        if (layoutParams().gbDiagonalLines)
            toggleDiagonal();
        PaintTest::TearDown();
    }

    // T has to be the struct that belongs to the type id, since the cast is unchecked.
    template <class T> static T* record(OBJTYPEID type, const RECT& box)
    {
        T* r = reinterpret_cast<T*>(undo_saveNew(type));
        PlacedModel::place(r, box);
        return r;
    }
    // A patchport at the lane position (zone 0: 10, zone 1: 25, zone 2: 45);
    // a right edge 0 leaves it without x.
    tagCONNECTOR* patchport(int32_t pos, int32_t left = 40, int32_t right = 48)
    {
        tagCONNECTOR* c = model_.connector(RECT{left, 0, right, 6}, CONNECTOR_PATCHPORT);
        c->lLogicalPos = pos;
        c->cm.lInterfaceType = INTTYPE_SERIAL;
        return c;
    }
    tagCUINT* cuInterface(int32_t left, int32_t right = -1, bool included = true)
    {
        if (controller_ == nullptr)
            controller_ = model_.controller(RECT{0, 300, 500, 340});
        // The mark is only ever added. Passing false does not hide an interface whose controller
        // was marked by an earlier call; it needs a controller of its own.
        controller_->place.wMarks |= included ? VIS_INCLUDED : 0;
        // Without a right edge the box is 20 wide, so its middle is left + 10: cuInterface(190) is
        // a target at x 200.
        return model_.cuInterface(controller_, RECT{left, 290, right < 0 ? left + 20 : right, 300}, INTTYPE_SERIAL);
    }
    tagPATH* path(int32_t left, int32_t right)
    {
        tagPATH* p = model_.path(RECT{left, 50, right, 60});
        p->lInterfaceType = INTTYPE_SERIAL;
        return p;
    }
    tagPORT* crossbarPort(int32_t left)
    {
        if (switch_ == nullptr) {
            switch_ = model_.crossbar(RECT{0, 150, 400, 200});
            switch_->place.wMarks |= VIS_BOX_SHOWN;
        }
        // The port sits on the top edge of the crossbar, y 140 to 150, and is 20 wide:
        // crossbarPort(40) has its middle at 50.
        auto* port = record<tagPORT>(TYPE_PORT, RECT{left, 140, left + 20, 150});
        port->lpSwitch = switch_;
        port->cm.lInterfaceType = INTTYPE_SERIAL;
        return port;
    }
    tagDIRPORT* directorPort(int32_t x)
    {
        if (dir_ == nullptr)
            dir_ = model_.director(RECT{0, 100, 400, 140});
        tagDIRSOC* socket = model_.directorPort(dir_, x);
        // The shown mark belongs to the socket, while the cable end handed back is the port record
        // behind it.
        socket->place.wMarks |= VIS_SOCKET_SHOWN;
        auto* port = reinterpret_cast<tagDIRPORT*>(socket->lpDirPL);
        port->cm.lInterfaceType = INTTYPE_SERIAL;
        return port;
    }
    // Hangs the connectors, top first, between the upper object and the
    // lower cable end.
    static void hang(tagHEADER* upper, std::initializer_list<tagCONNECTOR*> connectors, tagHEADER* lower)
    {
        // Walks down the chain with the object last hung, so that neighbouring connectors point to
        // each other. With an empty list it stays at the upper object, and the cable end is then
        // tied directly to that.
        tagHEADER* above = upper;
        for (tagCONNECTOR* c : connectors) {
            c->lpUpper = above;
            // Only a connector has lpLower; an upper path gets its downward link at the end of the
            // function instead.
            if (above != nullptr && above->type == TYPE_CONNECTOR)
                reinterpret_cast<tagCONNECTOR*>(above)->lpLower = &c->cm.hdr;
            above = &c->cm.hdr;
        }
        if (above != nullptr && above->type == TYPE_CONNECTOR)
            reinterpret_cast<tagCONNECTOR*>(above)->lpLower = lower;
        if (lower != nullptr)
            setSuper(lower, above);
        if (upper != nullptr && upper->type == TYPE_PATH) {
            auto* p = reinterpret_cast<tagPATH*>(upper);
            // The path's entry is the topmost connector, or the cable end itself if there is none.
            // Another call for the same path appends a further branch, kept in call order.
            p->lpSubs[p->lConnCount++] = connectors.size() ? &(*connectors.begin())->cm.hdr : lower;
        }
    }
    static void setSuper(tagHEADER* end, tagHEADER* upper)
    {
        // These are the end types whose upward link is set; an end of another type is left as it
        // is.
        switch (end->type) {
        case TYPE_CUINT:
            reinterpret_cast<tagCUINT*>(end)->lpSuper = upper;
            break;
        case TYPE_PORT:
            reinterpret_cast<tagPORT*>(end)->lpSuper = upper;
            break;
        case TYPE_DIRPORT:
            reinterpret_cast<tagDIRPORT*>(end)->lpSuper = upper;
            break;
        default:
            break;
        }
    }
    // Valid only for records that begin with their header, because a cast through void* adjusts no
    // address.
    static tagHEADER* hdr(void* record) { return static_cast<tagHEADER*>(record); }

    PlacedModel model_{600, 400};
    tagCONTROLLER* controller_ = nullptr;
    tagSWITCH* switch_ = nullptr;
    tagDIR* dir_ = nullptr;
};

} // namespace kwbtest
