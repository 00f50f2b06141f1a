#include "di/connshow.h"

#include <cstring>
#include <unordered_set>

#include "cmrec.h"
#include "di/path.h"
#include "di/relsets.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "physrec.h"

namespace {

// Path flags: the connection is hidden; the line is drawn.
constexpr uint16_t PATH_CONNECTION_HIDDEN = 0x100;
constexpr uint16_t PATH_LINE_DRAWN = 0x10;

void clearPoints(LINEBLOCK& line)
{
    std::memset(line.aPoints, 0, sizeof line.aPoints);
}

// The six line points of the object, and a connector's rectangle, the
// layout writes again when the connection is shown.
void clearLine(tagHEADER* object)
{
    switch (cmrec_type(object)) {
    case TYPE_CONNECTOR: {
        auto* connector = cmrec_as<tagCONNECTOR>(object);
        clearPoints(connector->cm.line);
        clearPoints(connector->ownLine);
        connector->cm.place.rc = RECT{};
        break;
    }
    case TYPE_CUINT:
    case TYPE_DIRPORT:
    case TYPE_PORT:
        clearPoints(cmrec_as<tagCMINT>(object)->line);
        break;
    case TYPE_DIRLINK:
        clearPoints(cmrec_as<tagDIRLINK>(object)->line);
        break;
    case TYPE_PATH:
        clearPoints(cmrec_as<tagPATH>(object)->line);
        break;
    default:
        break;
    }
}

void markDirPort(tagHEADER* object, bool hidden)
{
    auto* port = cmrec_as<tagDIRPORT>(object);
    port->lConnHidden = hidden ? 1 : 0;
    port->lConnShown = hidden ? 0 : 1;
}

void showCuInt(tagHEADER* object)
{
    auto* cuInt = cmrec_as<tagCUINT>(object);
    cuInt->lConnHidden = 0;
    const tagCA* ca = cuInt->lpCuIntCA;
    const tagSEGMENT* segment = ca != nullptr ? ca->lpCASegment : nullptr;
    const tagCONTROLLER* controller = segment != nullptr ? segment->lpController : nullptr;
    if (controller != nullptr && controller->lpSubsystem != nullptr) {
        controller->lpSubsystem->lInclude = 1;
        controller->lpSubsystem->lExclude = 0;
    }
}

void showPathMark(tagHEADER* object)
{
    auto* path = cmrec_as<tagPATH>(object);
    path->wFlags &= static_cast<uint16_t>(~PATH_CONNECTION_HIDDEN);
    if (path->lpMachine != nullptr)
        path->lpMachine->lVisible = 1;
}

void path_hideLine(tagHEADER* object)
{
    auto* path = cmrec_as<tagPATH>(object);
    path->wFlags = static_cast<uint16_t>((path->wFlags | PATH_CONNECTION_HIDDEN) & ~PATH_LINE_DRAWN);
    clearLine(object);
}

void setHidden(tagHEADER* object, int32_t hidden)
{
    switch (cmrec_type(object)) {
    case TYPE_CONNECTOR:
        cmrec_as<tagCONNECTOR>(object)->lConnHidden = hidden;
        break;
    case TYPE_CUINT:
        cmrec_as<tagCUINT>(object)->lConnHidden = hidden;
        break;
    case TYPE_DIRLINK:
        cmrec_as<tagDIRLINK>(object)->lConnHidden = hidden;
        break;
    case TYPE_DIRPORT:
        cmrec_as<tagDIRPORT>(object)->lConnHidden = hidden;
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// One show or hide: each channel path is handled once, so that the two
// paths of a linkage do not hand the walk back and forth.
class ConnectionWalk {
public:
    void show(tagHEADER* object, bool fromAbove);
    void hide(tagHEADER* object, bool fromAbove);

private:
    bool firstVisit(const tagHEADER* path) { return paths_.insert(path).second; }

    void connectorShow(tagCONNECTOR* c, bool fromAbove);
    void connectorHide(tagCONNECTOR* c, bool fromAbove);
    void cuIntShow(tagCUINT* u);
    void cuIntHide(tagCUINT* u);
    void dirPortShow(tagDIRPORT* d);
    void dirPortHide(tagDIRPORT* d);
    void dirLinkShow(tagDIRLINK* l);
    void dirLinkHide(tagDIRLINK* l);
    void pathShow(tagPATH* p);
    void pathHide(tagPATH* p);

    std::unordered_set<const tagHEADER*> paths_;
};

void ConnectionWalk::show(tagHEADER* object, bool fromAbove)
{
    switch (cmrec_type(object)) {
    case TYPE_CONNECTOR:
        connectorShow(cmrec_as<tagCONNECTOR>(object), fromAbove);
        break;
    case TYPE_CONTROLLER: {
        OclTemplate<tagCUINT> cuInts(8);
        controller_cuIntSet(cmrec_as<tagCONTROLLER>(object), cuInts.getOclRef());
        for (int32_t i = 0; i < cuInts.size(); ++i)
            if (cuInts.at(i)->lpSuper != nullptr)
                cuIntShow(cuInts.at(i));
        break;
    }
    case TYPE_CUINT:
        cuIntShow(cmrec_as<tagCUINT>(object));
        break;
    case TYPE_DIRLINK:
        dirLinkShow(cmrec_as<tagDIRLINK>(object));
        break;
    case TYPE_DIRPORT:
        dirPortShow(cmrec_as<tagDIRPORT>(object));
        break;
    case TYPE_MACHINE: {
        OclTemplate<tagPATH> paths(8);
        machine_pathSet(cmrec_as<tagMACHINE>(object), paths.getOclRef());
        for (int32_t i = 0; i < paths.size(); ++i)
            if (paths.at(i)->lConnCount > 0)
                pathShow(paths.at(i));
        break;
    }
    case TYPE_PATH:
        pathShow(cmrec_as<tagPATH>(object));
        break;
    default:
        break;
    }
}

void ConnectionWalk::hide(tagHEADER* object, bool fromAbove)
{
    switch (cmrec_type(object)) {
    case TYPE_CONNECTOR:
        connectorHide(cmrec_as<tagCONNECTOR>(object), fromAbove);
        break;
    case TYPE_PORT:
        // A crossbar port keeps no mark of its own: only its line goes.
        clearLine(object);
        break;
    case TYPE_CONTROLLER: {
        OclTemplate<tagCUINT> cuInts(8);
        controller_cuIntSet(cmrec_as<tagCONTROLLER>(object), cuInts.getOclRef());
        for (int32_t i = 0; i < cuInts.size(); ++i)
            if (cuInts.at(i)->lpSuper != nullptr)
                cuIntHide(cuInts.at(i));
        break;
    }
    case TYPE_CUINT:
        cuIntHide(cmrec_as<tagCUINT>(object));
        break;
    case TYPE_DIRLINK:
        dirLinkHide(cmrec_as<tagDIRLINK>(object));
        break;
    case TYPE_DIRPORT:
        dirPortHide(cmrec_as<tagDIRPORT>(object));
        break;
    case TYPE_MACHINE: {
        OclTemplate<tagPATH> paths(8);
        machine_pathSet(cmrec_as<tagMACHINE>(object), paths.getOclRef());
        for (int32_t i = 0; i < paths.size(); ++i)
            if (paths.at(i)->lConnCount > 0 && paths.at(i)->place.rc.right != 0)
                pathHide(paths.at(i));
        break;
    }
    case TYPE_PATH:
        pathHide(cmrec_as<tagPATH>(object));
        break;
    default:
        break;
    }
}

void ConnectionWalk::connectorShow(tagCONNECTOR* c, bool fromAbove)
{
    c->lConnHidden = 0;
    tagHEADER* target = fromAbove ? c->lpUpper : c->lpLower;
    tagHEADER* second = fromAbove && cmrec_type(c->lpUpper) == TYPE_DIRPORT ? c->lpLower : nullptr;
    switch (cmrec_type(target)) {
    case TYPE_CONNECTOR:
        show(target, fromAbove);
        break;
    case TYPE_CUINT:
        showCuInt(target);
        break;
    case TYPE_DIRLINK:
        setHidden(target, 0);
        break;
    case TYPE_DIRPORT:
        markDirPort(target, false);
        if (cmrec_type(second) == TYPE_CONNECTOR)
            show(second, false);
        else if (cmrec_type(second) == TYPE_DIRPORT)
            markDirPort(second, false);
        break;
    case TYPE_PATH:
        showPathMark(target);
        break;
    default:
        break;
    }
}

void ConnectionWalk::connectorHide(tagCONNECTOR* c, bool fromAbove)
{
    clearLine(&c->cm.hdr);
    c->lConnHidden = 1;
    tagHEADER* target = fromAbove ? c->lpUpper : c->lpLower;
    tagHEADER* second = nullptr;
    bool up = fromAbove;
    if (fromAbove && cmrec_type(target) == TYPE_DIRPORT) {
        second = c->lpLower;
        up = false;
    } else if (fromAbove && cmrec_type(target) == TYPE_CUINT && target != cmrec_hdr(c->lpZoneOwner)) {
        up = false;
    }
    switch (cmrec_type(target)) {
    case TYPE_CONNECTOR:
        hide(target, up);
        second = up ? c->lpLower : c->lpUpper;
        if (cmrec_type(second) == TYPE_CUINT)
            setHidden(second, 1);
        else if (cmrec_type(second) == TYPE_DIRPORT)
            markDirPort(second, true);
        break;
    case TYPE_CUINT:
        if (up) {
            cuIntHide(cmrec_as<tagCUINT>(target));
        } else {
            setHidden(target, 1);
            clearLine(target);
        }
        break;
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
        clearLine(target);
        setHidden(target, 1);
        break;
    case TYPE_PATH:
        path_hideLine(target);
        break;
    case TYPE_PORT:
        cmrec_as<tagPORT>(target)->cm.line.lpLineEnd = nullptr;
        break;
    default:
        break;
    }
    if (second != nullptr && (cmrec_type(c->lpUpper) == TYPE_DIRPORT || cmrec_type(c->lpLower) == TYPE_DIRPORT)) {
        if (cmrec_type(second) == TYPE_CONNECTOR)
            hide(second, false);
        else if (cmrec_type(second) == TYPE_DIRPORT)
            setHidden(second, 1);
    }
}

void ConnectionWalk::cuIntShow(tagCUINT* u)
{
    u->lConnHidden = 0;
    tagHEADER* upper = u->lpSuper;
    switch (cmrec_type(upper)) {
    case TYPE_CONNECTOR:
        connectorShow(cmrec_as<tagCONNECTOR>(upper), cmrec_as<tagCONNECTOR>(upper)->lpUpper != &u->cm.hdr);
        break;
    case TYPE_CUINT:
    case TYPE_DIRLINK:
        setHidden(upper, 0);
        break;
    case TYPE_PATH:
        showPathMark(upper);
        break;
    default:
        break;
    }
}

void ConnectionWalk::cuIntHide(tagCUINT* u)
{
    u->lConnHidden = 1;
    clearLine(&u->cm.hdr);
    tagHEADER* upper = u->lpSuper;
    switch (cmrec_type(upper)) {
    case TYPE_CONNECTOR:
        connectorHide(cmrec_as<tagCONNECTOR>(upper), cmrec_as<tagCONNECTOR>(upper)->lpUpper != &u->cm.hdr);
        break;
    case TYPE_CUINT:
    case TYPE_DIRLINK:
        setHidden(upper, 1);
        clearLine(upper);
        break;
    case TYPE_PATH:
        path_hideLine(upper);
        break;
    default:
        break;
    }
}

void ConnectionWalk::dirPortShow(tagDIRPORT* d)
{
    markDirPort(&d->cm.hdr, false);
    tagHEADER* upper = d->lpSuper;
    switch (cmrec_type(upper)) {
    case TYPE_CONNECTOR:
        setHidden(upper, 1);
        show(upper, true);
        break;
    case TYPE_DIRPORT:
        setHidden(upper, 0);
        break;
    case TYPE_PATH:
        showPathMark(upper);
        break;
    default:
        break;
    }
}

void ConnectionWalk::dirPortHide(tagDIRPORT* d)
{
    markDirPort(&d->cm.hdr, true);
    tagHEADER* upper = d->lpSuper;
    switch (cmrec_type(upper)) {
    case TYPE_CONNECTOR:
        connectorHide(cmrec_as<tagCONNECTOR>(upper), true);
        break;
    case TYPE_DIRPORT:
        setHidden(upper, 1);
        clearLine(upper);
        clearLine(&d->cm.hdr);
        break;
    case TYPE_PATH:
        path_hideLine(upper);
        break;
    default:
        break;
    }
}

void ConnectionWalk::dirLinkShow(tagDIRLINK* l)
{
    l->lConnHidden = 0;
    tagHEADER* end = l->line.lpLineEnd;
    switch (cmrec_type(end)) {
    case TYPE_CONNECTOR:
        connectorShow(cmrec_as<tagCONNECTOR>(end), false);
        break;
    case TYPE_CUINT:
        setHidden(end, 0);
        break;
    case TYPE_DIRPORT:
        markDirPort(end, false);
        break;
    default:
        break;
    }
}

void ConnectionWalk::dirLinkHide(tagDIRLINK* l)
{
    clearLine(&l->hdr);
    l->lConnHidden = 1;
    tagHEADER* end = l->line.lpLineEnd;
    switch (cmrec_type(end)) {
    case TYPE_CONNECTOR:
        connectorHide(cmrec_as<tagCONNECTOR>(end), false);
        break;
    case TYPE_CUINT:
        setHidden(end, 1);
        break;
    case TYPE_DIRPORT:
        markDirPort(end, true);
        break;
    default:
        break;
    }
}

void ConnectionWalk::pathShow(tagPATH* p)
{
    if (!firstVisit(&p->hdr))
        return;
    p->wFlags &= static_cast<uint16_t>(~PATH_CONNECTION_HIDDEN);
    tagHEADER* end = p->line.lpLineEnd;
    if (end != nullptr) {
        switch (end->type) {
        case TYPE_CONNECTOR:
            connectorShow(cmrec_as<tagCONNECTOR>(end), false);
            if (tagPATH* other = path_otherLinkagePath(p))
                other->wFlags = p->wFlags;
            break;
        case TYPE_CUINT:
            showCuInt(end);
            break;
        case TYPE_DIRPORT:
            markDirPort(end, false);
            break;
        case TYPE_PATH:
            cmrec_as<tagPATH>(end)->wFlags &= static_cast<uint16_t>(~PATH_CONNECTION_HIDDEN);
            break;
        default:
            break;
        }
        return;
    }
    tagHEADER* head = p->lConnCount > 0 ? p->lpSubs[0] : nullptr;
    switch (cmrec_type(head)) {
    case TYPE_CONNECTOR:
        connectorShow(cmrec_as<tagCONNECTOR>(head), true);
        break;
    case TYPE_CUINT:
    case TYPE_PATH:
        if (tagPATH* other = path_otherLinkagePath(p))
            pathShow(other);
        break;
    default:
        break;
    }
}

void ConnectionWalk::pathHide(tagPATH* p)
{
    if (!firstVisit(&p->hdr))
        return;
    path_hideLine(&p->hdr);
    tagHEADER* end = p->line.lpLineEnd;
    if (end != nullptr) {
        switch (end->type) {
        case TYPE_CONNECTOR:
            connectorHide(cmrec_as<tagCONNECTOR>(end), false);
            if (tagPATH* other = path_otherLinkagePath(p))
                other->wFlags = p->wFlags;
            break;
        case TYPE_CUINT:
            setHidden(end, 1);
            break;
        case TYPE_DIRPORT:
            markDirPort(end, true);
            break;
        case TYPE_PATH:
            cmrec_as<tagPATH>(end)->wFlags = p->wFlags;
            break;
        case TYPE_PORT:
            cmrec_as<tagPORT>(end)->cm.line.lpLineEnd = nullptr;
            break;
        default:
            break;
        }
        return;
    }
    tagHEADER* head = p->lConnCount > 0 ? p->lpSubs[0] : nullptr;
    switch (cmrec_type(head)) {
    case TYPE_CONNECTOR:
        clearLine(head);
        setHidden(head, 1);
        break;
    case TYPE_CUINT:
    case TYPE_PATH:
        if (tagPATH* other = path_otherLinkagePath(p);
            other != nullptr && other->line.lPointCount > 0 && other->place.rc.right != 0)
            pathHide(other);
        break;
    default:
        break;
    }
}

} // namespace

void connection_show(void* object, int32_t fromAbove)
{
    ConnectionWalk().show(cmrec_hdr(object), fromAbove != 0);
    setPositionDirty(1);
}

void connection_hide(void* object, int32_t fromAbove)
{
    ConnectionWalk().hide(cmrec_hdr(object), fromAbove != 0);
    switch (cmrec_type(object)) {
    case TYPE_DIRLINK:
    case TYPE_DIRPORT:
    case TYPE_PATH:
        setOKToPaint(1);
        setPositionDirty(0);
        break;
    default:
        setPositionDirty(1);
        break;
    }
}
