// The lanes of the processor-side lines: the lane assigner of the channel
// paths' and director links' lines, their writers, the lane counts they
// leave and the lane passes that follow. Stands in until the connection
// lanes are built: the assigner keeps the lines added and gives each lane
// 0, nothing is jogged, and the sweep, the writers and the passes record
// their calls in the call log.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "objs/records.h"

class MyLaneAssigner {
public:
    void addPath(tagPATH* path);
    void addDirectorLink(tagDIRLINK* link);
    void assignLanes();
    // Highest lane + 1, 0 when empty.
    int32_t laneCount() const;
    int32_t connectionCount() const { return static_cast<int32_t>(sources_.size()); }
    tagHEADER* source(int32_t index) const { return sources_[static_cast<size_t>(index)]; }
    // Jogged when its join x is not 0.
    bool isJogged(int32_t) const { return false; }

private:
    std::vector<tagHEADER*> sources_;
};

std::unique_ptr<MyLaneAssigner> newLaneAssigner();

// Write connection `index` of the assigner as its line.
void writePathLine(const MyLaneAssigner& assigner, int32_t index);
void writeJoggedPathLine(const MyLaneAssigner& assigner, int32_t index);
void writeDirectorLinkLine(const MyLaneAssigner& assigner, int32_t index);
void writeJoggedDirectorLinkLine(const MyLaneAssigner& assigner, int32_t index);

// The lane counts and widest lines of the current build.
extern int32_t gnPathLaneCount;
extern int32_t gnWidestPathLine;
extern int32_t gnDirLinkLaneCount;
extern int32_t gnWidestDirLinkLine;

// The remaining lines' lanes, at the end of the placer's last step.
void runLanePasses();
