// The in-memory trace as imt_write writes it out, for tests that look for
// a traced line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "objs/imt.h"
#include "support/platform_root.h"

namespace kwbtest {

// A file of this process's own in the test temporary folder: CTest runs
// test programs side by side, and they share that folder.
inline std::string processTempPath(const std::string& name)
{
    return ::testing::TempDir() + "kwb_" + std::to_string(::getpid()) + "_" + name;
}

inline std::string imtText()
{
    const std::string path = processTempPath("imt.txt");
    EXPECT_EQ(imt_write(path.c_str(), "w"), 0);
    const std::string text = PlatformRoot::readFile(path);
    std::remove(path.c_str());
    return text;
}

inline std::vector<std::string> imtLines()
{
    std::istringstream in(imtText());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A place in the in-memory trace: a line of its own traced there, found
// again however many older lines the bounded trace dropped meanwhile (an
// index into the lines stops working once the trace is full, as it is late
// in a long test program).
class ImtMark {
public:
    // Traced at the place (the trace started); again moves it.
    void set()
    {
        static int count = 0;
        text_ = "kwbtest trace mark " + std::to_string(++count);
        imt_trace(text_.c_str());
    }
    // The lines traced since the mark, as imtLines gives them.
    std::vector<std::string> linesSince() const
    {
        const std::vector<std::string> lines = imtLines();
        for (size_t i = lines.size(); !text_.empty() && i-- > 0;) {
            std::string line = lines[i];
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() >= text_.size() && line.compare(line.size() - text_.size(), text_.size(), text_) == 0)
                return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end());
        }
        ADD_FAILURE() << "the trace holds no line \"" << text_ << "\" any more";
        return {};
    }

private:
    std::string text_;
};

} // namespace kwbtest
