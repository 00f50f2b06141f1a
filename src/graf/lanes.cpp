/*
 * Gathers paths and director links into one list of sources, in the order they are added, and logs
 * what is asked of the assigner. The line writers pick a source by index and log its type through
 * a shared helper. No lanes are computed from the sources.
 */
#include "graf/lanes.h"

#include <string>

#include "objs/calllog.h"

int32_t gnPathLaneCount = 0;
int32_t gnWidestPathLine = 0;
int32_t gnDirLinkLaneCount = 0;
int32_t gnWidestDirLinkLine = 0;

void MyLaneAssigner::addPath(tagPATH* path)
{
    // Only the header's address is stored, so the path must outlive its use through the assigner.
    sources_.push_back(&path->hdr);
}

void MyLaneAssigner::addDirectorLink(tagDIRLINK* link)
{
    sources_.push_back(&link->hdr);
}

void MyLaneAssigner::assignLanes()
{
    // Paths and director links count together: two paths and one link log assignLanes(3).
    calllog_record("assignLanes(" + std::to_string(sources_.size()) + ")");
}

int32_t MyLaneAssigner::laneCount() const
{
    // One lane stands for any number of sources, and none for an empty list.
    return sources_.empty() ? 0 : 1;
}

std::unique_ptr<MyLaneAssigner> newLaneAssigner()
{
    return std::make_unique<MyLaneAssigner>();
}

namespace {

void recordWrite(const char* writer, const MyLaneAssigner& assigner, int32_t index)
{
    // The source is dereferenced at once, so index must name one already added.
    calllog_record(std::string(writer) + "(" + std::to_string(assigner.source(index)->type) + ")");
}

} // namespace

void writePathLine(const MyLaneAssigner& assigner, int32_t index)
{
    recordWrite("writePathLine", assigner, index);
}

void writeJoggedPathLine(const MyLaneAssigner& assigner, int32_t index)
{
    recordWrite("writeJoggedPathLine", assigner, index);
}

void writeDirectorLinkLine(const MyLaneAssigner& assigner, int32_t index)
{
    recordWrite("writeDirectorLinkLine", assigner, index);
}

void writeJoggedDirectorLinkLine(const MyLaneAssigner& assigner, int32_t index)
{
    recordWrite("writeJoggedDirectorLinkLine", assigner, index);
}

void runLanePasses()
{
    calllog_record("runLanePasses");
}
