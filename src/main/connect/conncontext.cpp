/*
 * Keeps one connect operation inside a unit of work and remembers enough of it to do it again.
 * begin opens the unit, the setters record target, replaced interface, cable and answers, and end
 * commits or drops the unit. If the commit fails, restart opens a new unit and replays the
 * recorded steps. In multiple mode several connections share one unit, so begin, end and backout
 * of a single connection only change this object's state, and endMultipleConnect closes the unit.
 * The active flag guards the order of these calls.
 */
#include "main/connect/conncontext.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <plat/text.h>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/connect.h"
#include "di/hostconnect.h"
#include "hi/hiuow.h"
#include "main/uow.h"
#include "main/windialog.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/undo.h"

namespace {

constexpr char MULTIPLE_CONNECT[] = "Multiple Connect";

// A catalogue format filled into a string as long as it needs: the unit's
// name must not depend on a scratch buffer's size or later use.
std::string formatted(int32_t id, ...)
{
    const std::string format = RingString(id);
    va_list args;
    va_start(args, id);
    // The first vsnprintf uses up args while measuring, so the real formatting needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format.c_str(), args);
    va_end(args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // A negative length means a formatting error, and the result is then an empty string.
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format.c_str(), again);
    va_end(again);
    return text;
}

// The cable end that carries the interface's connection.
tagCMINT* cableEndOf(const ConnectionInterface& ci)
{
    tagCMINT* end = ci.getConnectionCmInt();
    LOCALASSERT(end != nullptr);
    switch (end->hdr.type) {
    case TYPE_HOSINT:
    case TYPE_PORT:
    case TYPE_DIRPORT:
    case TYPE_CUINT:
    case TYPE_CONNECTOR:
        return end;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
}

// Thrown when a replay cannot be completed. A single connection's restart backs out its unit
// before passing it on.
[[noreturn]] void restartFailure()
{
    throw DialogException(CONNCONTEXT_RESTART_FAILURE);
}

} // namespace

ConnectionContext::ConnectionContext(tagPHYSOBJ* object, int32_t interfaceNumber, bool callerFlag)
    : callerFlag_(callerFlag), source_(object, interfaceNumber)
{
}

// Clears the recorded answers, cable data and control unit for a new connection. It starts no unit
// of work, which is why begin and reset can share it.
void ConnectionContext::open()
{
    answers_.clear();
    cablePosition_ = -1;
    cableLabel_.clear();
    permanent_ = false;
    controlUnit_ = nullptr;
    active_ = true;
    changed_ = false;
}

void ConnectionContext::begin()
{
    // The shared unit is already running in multiple mode, so only the recorded state is renewed.
    if (multiple_) {
        reset();
        return;
    }
    LOCALASSERT(!active_);
    uow_start(__FILE_NAME__, __LINE__);
    open();
}

void ConnectionContext::reset()
{
    LOCALASSERT(!active_);
    open();
}

// Choosing the interface that the source is already connected to does not count as a change, so
// end can still drop an otherwise empty unit.
void ConnectionContext::setTarget(tagPHYSOBJ* object, int32_t interfaceNumber)
{
    const ConnectionInterface target(object, interfaceNumber);
    if (source_.getLogicalConnection() != target)
        markChanged();
    target_ = target;
}

void ConnectionContext::markChanged()
{
    LOCALASSERT(active_);
    changed_ = true;
}

void ConnectionContext::setReplacedInterface(tagPHYSOBJ* object, int32_t interfaceNumber)
{
    markChanged();
    replaced_ = {object, interfaceNumber};
}

void ConnectionContext::setCablePosition(int32_t position)
{
    markChanged();
    cablePosition_ = position;
}

void ConnectionContext::setUpdateAnswers(const std::vector<unsigned long>& answers)
{
    // The answers alone are no change. They count only if applying them led to a host update.
    if (hiHOMUpdateWasMade())
        markChanged();
    answers_ = answers;
}

// Copies the cable data of the replaced interface so that a replay can restore it after the unit
// has been backed out. The replaced interface has to be set first, which also marks the change
// that is asserted here. Returns whether that connection was permanent.
bool ConnectionContext::takeOverCable()
{
    LOCALASSERT(!replaced_.isNull());
    LOCALASSERT(changed_);
    const tagCMINT* end = cableEndOf(replaced_);
    if (const tagCABLE* cable = end->lpCable) {
        cableLabel_ = cable->szName;
        cableType_ = cable->sCableType;
        cableLength_ = cable->szLength;
        lossA_ = cable->fLossA;
        lossB_ = cable->fLossB;
    } else {
        // An empty label stands for no cable. The other cable fields may keep old values, as
        // reapply reads them only when there is a label.
        cableLabel_.clear();
    }
    permanent_ = cmInt_isConnectionPermanent(end);
    return permanent_;
}

void ConnectionContext::setControlUnit(tagHCU* controlUnit)
{
    LOCALASSERT(active_);
    controlUnit_ = controlUnit;
}

// Ends this connection's turn without touching the unit of work, which other connections may still
// be using.
void ConnectionContext::stop()
{
    LOCALASSERT(active_);
    active_ = false;
}

void ConnectionContext::backout()
{
    if (multiple_) {
        stop();
        return;
    }
    LOCALASSERT(active_);
    uow_backout();
    active_ = false;
}

// A connection change decides the name before a control unit does, so a connect that also updated
// hosts is named after its source.
std::string ConnectionContext::unitName() const
{
    if (changed_)
        return formatted(MSGID_CONNECT_5632, source_.getShortName().c_str());
    if (controlUnit_ != nullptr)
        return formatted(MSGID_CONNECTIVITY_CHANGES_TO_CONTROL_UNIT, static_cast<unsigned>(controlUnit_->ulCuNumber));
    // Host updates without a connection change and no control unit named:
    // the caller forgot to say whose connectivity changed.
    if (getInHouse())
        obuTrace(UOW_TRACE_NUMBER, __FILE_NAME__, __LINE__, "host updates without a control unit");
    return source_.isNull() ? std::string() : formatted(MSGID_CONNECT_5632, source_.getShortName().c_str());
}

bool ConnectionContext::end()
{
    if (multiple_)
        return endMultiple();
    LOCALASSERT(active_);
    active_ = false;
    // Both conditions matter: host updates can be made without a connection change and must still
    // be committed.
    if (!changed_ && !hiHOMUpdateWasMade()) {
        // Nothing worth keeping.
        uow_backout();
        return true;
    }
    uow_markForBuild();
    const std::string name = unitName();
    // On failure changed_ stays set and committed_ is not set here, which is what lets restart
    // replay the connection.
    if (!uow_end(name.c_str()))
        return false;
    committed_ = true;
    return true;
}

bool ConnectionContext::endMultiple()
{
    LOCALASSERT(active_);
    active_ = false;
    if (!changed_ && !hiHOMUpdateWasMade())
        return true;
    uow_markForBuild();
    committed_ = true;
    return true;
}

// Closes the unit that the single connections of a multiple connect left open. With
// nameAfterSource the unit is committed even without host updates. Otherwise it is backed out when
// there are none.
bool ConnectionContext::endMultipleConnect(bool nameAfterSource)
{
    active_ = false;
    if (!nameAfterSource && !hiHOMUpdateWasMade()) {
        uow_backout();
        return true;
    }
    uow_markForBuild();
    const std::string name =
        nameAfterSource ? formatted(MSGID_CONNECT_5632, source_.getShortName().c_str()) : std::string(MULTIPLE_CONNECT);
    if (!uow_end(name.c_str()))
        return false;
    committed_ = true;
    return true;
}

void ConnectionContext::restart(HWND owner)
{
    if (multiple_) {
        restartMultiple(owner);
        return;
    }
    if (active_) {
        uow_backout();
        active_ = false;
    }
    // After a commit there is nothing to repeat, so the next connection starts with fresh state.
    // Otherwise the recorded state is kept for the replay below.
    if (committed_) {
        begin();
        return;
    }
    uow_start(__FILE_NAME__, __LINE__);
    active_ = true;
    if (!changed_)
        return;
    try {
        reapply(owner);
    } catch (...) {
        // The unit goes before anyone hears of the failure.
        uow_backout();
        active_ = false;
        throw;
    }
}

// Starts no new unit and backs none out. A failure in reapply goes straight to the caller, who is
// in charge of the shared unit.
void ConnectionContext::restartMultiple(HWND owner)
{
    active_ = false;
    if (committed_) {
        active_ = true;
        return;
    }
    active_ = true;
    if (!changed_)
        return;
    reapply(owner);
}

// Repeats the recorded steps in their original dependency order: free the old connection, connect,
// update the hosts with the stored answers, then set the position and restore the cable. Throws
// when the disconnect or the host update does not succeed.
void ConnectionContext::reapply(HWND owner)
{
    // If the source is already connected to the target, the physical steps are skipped and only
    // the rest is replayed.
    if (source_.getLogicalConnection() != target_) {
        if (source_.hasLogicalConnection()) {
            LOCALASSERT(!replaced_.isNull());
            if (!disconnectCompletely(replaced_, owner))
                restartFailure();
        }
        connectPhysically(source_, target_);
    }
    if (updateUPKOOnConnect(owner, source_, false, answers_) == 0)
        restartFailure();
    // A position of -1 means that none was chosen.
    if (cablePosition_ != -1)
        setDaisyPosition(source_, cablePosition_);
    if (replaced_.isNull())
        return;
    tagCMINT* end = cableEndOf(replaced_);
    tagCABLE* cable = nullptr;
    if (!cableLabel_.empty()) {
        // Looks for the label at this end first, then among the existing cables, and creates a new
        // one only if both fail, so a replay does not add a second cable with the same label.
        if (end->lpCable != nullptr && cableLabel_ == end->lpCable->szName)
            cable = end->lpCable;
        else if (!(cable = cable_findCableLIFO(cableLabel_.c_str())))
            cable = cable_saveNew(cableLabel_.c_str(), cableType_, cableLength_.c_str());
        LOCALASSERT(cable->hdr.type == TYPE_CABLE);
        // The record has to be saved before its fields change, or backing out could not bring the
        // old values back.
        undo_save(&cable->hdr);
        cable->sCableType = cableType_;
        lstrcpyn(cable->szLength, cableLength_.c_str(), sizeof cable->szLength);
        cable->fLossA = lossA_;
        cable->fLossB = lossB_;
    }
    // A different cable at this end is taken off first. This also covers an empty label, where
    // cable is null and whatever hangs here is removed.
    if (end->lpCable != nullptr && end->lpCable != cable)
        cable_disconnect(end);
    undo_save(&end->hdr);
    // A kept cable goes back into use here, so that it is no longer offered
    // as kept while it hangs at this end.
    cable_assign(cable, end);
    cmInt_setConnectionPermanent(end, permanent_);
}
