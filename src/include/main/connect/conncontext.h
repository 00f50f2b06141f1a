// One physical connect operation of the user interface as a restartable
// unit of work: the source being connected, the target chosen, the
// interface where the new cable attaches with that cable's data, the daisy
// position, the permanence and the answers the host update asked for. It
// opens, names and ends (or backs out) the unit; a restart backs everything
// out and puts back only the physical connection in a fresh unit, so that a
// later step can be abandoned without losing the connection.
//
// It lives on its caller's stack and holds no record of the model beyond
// the interfaces it was given. In multiple-connect mode the caller owns the
// unit: begin, end, backout and restart then neither open, end nor back it
// out, and endMultipleConnect closes it once after every member.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/wm.h>

#include "di/conintf.h"

struct tagHCU;

// What a restart throws when the connection cannot be put back.
constexpr char CONNCONTEXT_RESTART_FAILURE[] = "Restart failure";

class ConnectionContext {
public:
    ConnectionContext() = default;
    ConnectionContext(tagPHYSOBJ* object, int32_t interfaceNumber, bool callerFlag);
    ~ConnectionContext() = default;
    ConnectionContext(const ConnectionContext&) = delete;
    ConnectionContext& operator=(const ConnectionContext&) = delete;

    void setSource(tagPHYSOBJ* object, int32_t interfaceNumber) { source_ = {object, interfaceNumber}; }
    void setMultiple(bool multiple) { multiple_ = multiple; }
    // Kept as the callers give it; no operation reads it.
    void setCallerFlag(bool flag) { callerFlag_ = flag; }
    void setCommitted(bool committed) { committed_ = committed; }
    ConnectionInterface getSource() const { return source_; }
    ConnectionInterface getTarget() const { return target_; }
    ConnectionInterface getReplacedInterface() const { return replaced_; }
    bool isActive() const { return active_; }
    bool isChanged() const { return changed_; }
    bool isCommitted() const { return committed_; }
    bool isMultiple() const { return multiple_; }
    bool getCallerFlag() const { return callerFlag_; }
    bool isPermanent() const { return permanent_; }
    int32_t getCablePosition() const { return cablePosition_; }
    const std::vector<unsigned long>& getUpdateAnswers() const { return answers_; }
    tagHCU* getControlUnit() const { return controlUnit_; }
    const std::string& getCableLabel() const { return cableLabel_; }

    // The steps of a connect, in order.
    void begin();
    void reset();
    void setTarget(tagPHYSOBJ* object, int32_t interfaceNumber);
    void markChanged();
    void setReplacedInterface(tagPHYSOBJ* object, int32_t interfaceNumber);
    void setCablePosition(int32_t position);
    void setUpdateAnswers(const std::vector<unsigned long>& answers);
    // Keeps the data of the cable at the replaced interface; returns
    // whether that connection is permanent.
    bool takeOverCable();
    void setControlUnit(tagHCU* controlUnit);

    // Ends the operation without touching the unit.
    void stop();
    void backout();
    // False when the configuration refused the unit (it was backed out).
    bool end();
    bool endMultiple();
    bool endMultipleConnect(bool nameAfterSource);
    // Throws DialogException(CONNCONTEXT_RESTART_FAILURE) when the
    // connection cannot be put back; the unit is backed out then.
    void restart(HWND owner);
    void restartMultiple(HWND owner);

private:
    void open();
    void reapply(HWND owner);
    std::string unitName() const;

    bool active_ = false;
    bool committed_ = false;
    bool changed_ = false;
    bool multiple_ = false;
    bool callerFlag_ = false;
    ConnectionInterface source_;
    ConnectionInterface target_;
    ConnectionInterface replaced_;
    int32_t cablePosition_ = -1;
    bool permanent_ = false;
    std::vector<unsigned long> answers_;
    tagHCU* controlUnit_ = nullptr;
    std::string cableLabel_;
    int16_t cableType_ = 0;
    std::string cableLength_;
    float lossA_ = 0;
    float lossB_ = 0;
};
