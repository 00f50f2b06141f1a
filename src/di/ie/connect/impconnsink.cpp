// A connection run's progress and the import's sink for the texts that
// only the import words with the earlier record's file and line.
#include "di/impconn.h"

#include <algorithm>
#include <string>

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/iegen.h"
#include "di/ieprogress.h"
#include "textbuf.h"

namespace {

std::string displayFile(int32_t file)
{
    return iegen_displayFileName(ieGetFileName(file));
}

// The errors are placed at the later record's file and line, while their text names the earlier
// record that already holds the interface or cable.
class ImportMessages final : public ConnectionMessages {
public:
    void stepBegins(int32_t) override {}
    void interfaceUsed(const ConnectionNode& used, int32_t file, int32_t line) override
    {
        // The node must already have its edge, since the earlier file and line are read from it.
        const ConnectionEdge* earlier = used.edge;
        ieErrMgr_lineError(formatString("Connection interface \"%s\" is already used in a connection in file %s at "
                                        "line #%6.6d.",
                                        used.name(), displayFile(earlier->file).c_str(), earlier->line)
                               .c_str(),
                           file, line);
    }
    void cableUsed(const ConnectionEdge& edge, const ConnectionEdge& before) override
    {
        ieErrMgr_lineError(formatString("%s '%s' is already used in file %s at line #%6.6ld.", "CABLE",
                                        edge.cable->szName, displayFile(before.file).c_str(),
                                        static_cast<long>(before.line))
                               .c_str(),
                           edge.file, edge.line);
    }
    // Only words the text; the caller reports it against the edge that failed.
    std::string predecessorFailed(const ConnectionEdge& before) const override
    {
        return formatString("This connection cannot be made because the connection in file %s at line #%6.6ld could "
                            "not be made.",
                            displayFile(before.file).c_str(), static_cast<long>(before.line));
    }
    bool setsPositions() const override { return true; }
};

} // namespace

ConnectionMessages& impconn_importMessages()
{
    // The object has no state, so one instance serves every run.
    static ImportMessages messages;
    return messages;
}

// A negative maximum becomes 0, which keeps the range given to std::clamp below valid.
ConnectionProgress::ConnectionProgress(int32_t maximum, bool setsPositions)
    : maximum_(std::max(maximum, 0)), setsPositions_(setsPositions)
{
}

void ConnectionProgress::forward()
{
    ieProgress_setPosition(position_);
}

void ConnectionProgress::step()
{
    // Stops at the maximum, so extra steps do no harm.
    position_ = std::min(position_ + 1, maximum_);
    forward();
}

void ConnectionProgress::setPosition(int32_t position)
{
    // Without positions the bar moves by steps alone, and a jump to a step's start is ignored.
    if (!setsPositions_)
        return;
    position_ = std::clamp(position, 0, maximum_);
    forward();
}

void ConnectionProgress::finish()
{
    // Fills the bar in both modes, however many steps were taken.
    position_ = maximum_;
    forward();
}

// Lets the connecting loops report one way for both modes. With 10 records, the serial edge of
// record 3 asks for 4 * 10 + 3: the bar goes to 43 where positions are set, and otherwise just one
// further.
void ConnectionProgress::at(int32_t position)
{
    if (setsPositions_)
        setPosition(position);
    else
        step();
}
