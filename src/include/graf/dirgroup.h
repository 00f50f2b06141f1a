// Director groups and daisy chains: a director group gathers, from one root
// (a channel path, a director, a crossbar switch or a controller), the
// directors joined through shared controllers or links and the daisy chains
// below them; a daisy chain is a run of logical subsystems and crossbar
// switches hanging on the same channel paths, crossbar links or director
// links, placed side by side.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "graf/logsub.h"
#include "graf/placement.h"
#include "objs/records.h"

// drawFlags of a director port chained (cascaded) to another director's.
inline constexpr uint16_t DIRPORT_CHAINED = 0x400;

// The walk queue of a daisy chain: cable sources, first in first out.
using SourceQueue = std::deque<tagHEADER*>;

class DaisyChainNode : public Moveable {
public:
    enum Kind { SWITCH_NODE = 0, SUBSYSTEM_NODE = 1 };
    explicit DaisyChainNode(Kind kind) : kind(kind) {}
    virtual void place(int32_t& x) = 0;
    const Kind kind;
};

class LSNode : public DaisyChainNode {
public:
    explicit LSNode(std::unique_ptr<LogicalSubsystem> subsystem)
        : DaisyChainNode(SUBSYSTEM_NODE), subsystem_(std::move(subsystem))
    {
    }
    void place(int32_t& x) override;
    void moveBy(int32_t dx) override;
    const LogicalSubsystem& subsystem() const { return *subsystem_; }

private:
    std::unique_ptr<LogicalSubsystem> subsystem_;
};

class SwitchNode : public DaisyChainNode {
public:
    explicit SwitchNode(tagSWITCH* crossbar) : DaisyChainNode(SWITCH_NODE), crossbar_(crossbar) {}
    void place(int32_t& x) override;
    void moveBy(int32_t dx) override;
    tagSWITCH* crossbar() const { return crossbar_; }

private:
    tagSWITCH* crossbar_;
};

class DaisyChainGroup : public Moveable {
public:
    // A chain built from the controller with the root's flags, or from the
    // crossbar switch.
    DaisyChainGroup(tagCONTROLLER* controller, bool a, bool b);
    explicit DaisyChainGroup(tagSWITCH* crossbar);
    void place(int32_t& x);
    void moveBy(int32_t dx) override;

    const std::vector<tagDIR*>& directorsFound() const { return directorsFound_; }
    const std::vector<std::unique_ptr<DaisyChainNode>>& nodes() const { return nodes_; }
    bool fromChannelPath() const { return fromChannelPath_; }

private:
    void gatherFromController(tagCONTROLLER* controller, SourceQueue& queue, bool follow);
    void registerCuChain(tagCUINT* cuInt, tagCUINT* upper);
    void queueCableSource(tagHEADER* source, SourceQueue& queue, bool follow);
    void queueSwitchSources(tagSWITCH* crossbar, SourceQueue& queue, bool follow);
    void processQueue(SourceQueue& queue, bool a, bool b);
    void addControllerNode(tagCONTROLLER* controller, SourceQueue& queue, bool a, bool b);
    void addLinkedController(tagCONTROLLER* controller, SourceQueue& queue);
    void addSwitchNode(tagSWITCH* crossbar, SourceQueue& queue);

    std::vector<tagDIR*> directorsFound_;
    std::vector<std::unique_ptr<DaisyChainNode>> nodes_;
    bool fromChannelPath_ = false;
};

class DirectorGroup : public Placeable {
public:
    // The roots; a and b are the placer's flags of the root (a work-list
    // root or a cropped rest-group controller root, and withStrings). A
    // director root is taken only outside a work list, and then whole.
    void addPathRoot(tagHEADER* path, bool a, bool b);
    void addDirectorRoot(tagHEADER* director, bool a, bool b);
    void addSwitchRoot(tagSWITCH* crossbar);
    void addControllerRoot(tagCONTROLLER* controller, bool a, bool b);
    bool isEmpty() const { return directors_.empty() && chainGroups_.empty(); }
    // Appends to the placer's work list every pending director not yet in it.
    void mergePendingDirectors(std::vector<tagHEADER*>& pending) const;

    void place(int32_t& x) override;
    void moveBy(int32_t dx) override;
    // The lanes of the directors' links.
    void finish() override;

    const std::vector<tagDIR*>& directors() const { return directors_; }
    const std::vector<std::unique_ptr<DaisyChainGroup>>& chainGroups() const { return chainGroups_; }
    const std::vector<tagDIR*>& pendingDirectors() const { return pendingDirectors_; }

private:
    void addBelowSource(tagHEADER* source, bool a, bool b);
    void addDirector(tagDIR* director, bool a, bool b);
    void addChainFromController(tagCONTROLLER* controller, bool a, bool b);
    void addChainFromSwitch(tagSWITCH* crossbar);
    void addChain(std::unique_ptr<DaisyChainGroup> chain);
    void followChainedDirectors(bool a, bool b);
    void followChainedPort(tagDIRPORT* port);
    void placeDirectorRows(tagDIR* director);
    void spreadWithinColumn(int32_t lo, int32_t hi);

    std::vector<tagDIR*> directors_;
    std::vector<std::unique_ptr<DaisyChainGroup>> chainGroups_;
    std::vector<tagDIR*> pendingDirectors_;
};
