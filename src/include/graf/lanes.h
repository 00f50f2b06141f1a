// Connection lanes. Every connection line is stored as a polyline of up to
// six points in its record; a line that leaves an upper object at one x and
// reaches a lower object at another runs sideways on a lane, a horizontal
// track in the gap below a band. The lane assigner numbers the lanes of the
// channel-path lines and of the director-link lines, jogging a line that
// would drop too close beside another's drop; the line writers store them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "objs/records.h"

// The polyline of one line: the first and last points' y are placeholders
// for the y of the record and of the far end; a middle point's y is a lane
// number of the lane kind beside it.
using LinePath = LINEBLOCK;
inline int32_t& pointCount(LinePath& line)
{
    return line.lPointCount;
}
inline int32_t& laneKind(LinePath& line, int32_t point)
{
    return line.alSegments[point];
}
inline tagHEADER*& farEnd(LinePath& line)
{
    return line.lpLineEnd;
}
void linePath_clear(LinePath& line);
// Sets the points in order and the point count.
void linePath_setPoints(LinePath& line, std::initializer_list<POINT> points);

// The lane areas, in the order of the lane y table.
enum LaneKind : int32_t {
    LANES_PATH = 0,
    LANES_PATH_JOG = 1,
    LANES_DIRECTOR_PORT = 2,
    LANES_DIRECTOR_LINK = 3,
    LANES_DIRECTOR_LINK_JOG = 4,
    LANES_CROSSBAR_LINK = 5,
    LANES_CROSSBAR_PORT = 6,
    LANES_CU_CHAIN = 7,
    LANES_LINKAGE = 8,
};

// The line fields of a cable end under the layout's names.
inline int32_t& lineSrcX(tagCMINT* end)
{
    return end->lHotXSource;
}
inline int32_t& lineDstX(tagCMINT* end)
{
    return end->lHotXOther;
}
inline int32_t& laneIndex(tagCMINT* end)
{
    return end->lLane;
}
inline int32_t& chainEndX(tagCMINT* end)
{
    return end->lHotX;
}

// Drawing flags of a channel path's and a director link's line.
constexpr uint16_t PATH_LINE_TO_DIRPORT = 0x2000;
constexpr uint16_t PATH_LINE_TO_XPORT = 0x80;
constexpr uint16_t DIRLINK_LINE_TO_XPORT = 0x1;
constexpr uint16_t DIRLINK_LINE_FLAGS = 0x3;

// Lane state of the current build, read by the vertical geometry.
extern int32_t gnPathLaneCount;
extern int32_t gnWidestPathLine;
extern int32_t gnDirectorLinkLaneCount;
extern int32_t gnWidestDirectorLinkLine;

class LaneAssigner {
public:
    struct LaneConnection {
        tagHEADER* source;
        tagHEADER* visibleEnd;
        tagHEADER* target;
        int32_t fromX;
        int32_t toX;
        int32_t lane;
        int32_t sharedLane;
        int32_t joinX;
        bool assigned;
    };

    virtual void assignLanes() = 0;

    // Appends the line of source (a channel path, crossbar link, director
    // link or connector) that lands at visibleEnd above target.
    void addConnection(tagHEADER* source, tagHEADER* visibleEnd, tagHEADER* target);

    int32_t count() const { return static_cast<int32_t>(lines_.size()); }
    tagHEADER* source(int32_t i) const { return lines_.at(i).source; }
    tagHEADER* visibleEnd(int32_t i) const { return lines_.at(i).visibleEnd; }
    int32_t fromX(int32_t i) const { return lines_.at(i).fromX; }
    int32_t toX(int32_t i) const { return lines_.at(i).toX; }
    int32_t lane(int32_t i) const { return lines_.at(i).lane; }
    int32_t sharedLane(int32_t i) const { return lines_.at(i).sharedLane; }
    int32_t joinX(int32_t i) const { return lines_.at(i).joinX; }
    bool jogged(int32_t i) const { return lines_.at(i).joinX != 0; }
    // Highest lane + 1; 0 when empty.
    int32_t laneCount() const;

protected:
    LaneAssigner() = default;
    ~LaneAssigner() = default;
    void sortByFromX();
    void sortByToX();
    // Lines that would drop closer than a third of the pitch beside the drop
    // of a line on a lower lane step past it first.
    void jogCloseLines();
    // The index whose toX is nearest x in a list sorted by toX; -1 when empty.
    int32_t nearestByToX(int32_t x) const;

    std::vector<LaneConnection> lines_;
};

class MyLaneAssigner final : public LaneAssigner {
public:
    void assignLanes() override;
    // The line of a channel path, or of a director link, to its first shown end.
    void addPath(tagPATH* path);
    void addDirectorLink(tagDIRLINK* link);
};

std::unique_ptr<MyLaneAssigner> newLaneAssigner();

// Writes an assigned line into the record (a channel path or director link).
void writePathLine(tagPATH* path, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane);
void writeDirectorLinkLine(tagDIRLINK* link, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane);
void writeJoggedPathLine(tagPATH* path, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane,
                         int32_t sharedLane, int32_t joinX);
void writeJoggedDirectorLinkLine(tagDIRLINK* link, tagHEADER* visibleEnd, int32_t fromX, int32_t toX, int32_t lane,
                                 int32_t sharedLane, int32_t joinX);

// Assigns the lanes of a family of channel paths or director links (none in
// diagonal-line mode) and writes every line, jogged or plain; the family's
// lane count: the assigner's, or 2 in diagonal-line mode when it holds a line.
int32_t lanes_assignAndWrite(MyLaneAssigner& assigner);
