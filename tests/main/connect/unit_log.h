// The units of work a test sees through the trace: each start, backout and
// end with its name since the last mark.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "objs/imt.h"
#include "support/imt_text.h"

namespace maintest {

// The unit-of-work lines of the trace since the last mark: "start",
// "backout" and "end '<name>'".
class UnitLog {
public:
    void mark() { imt_trace(("unit log mark " + std::to_string(++marks_)).c_str()); }
    std::vector<std::string> units() const
    {
        const std::string text = kwbtest::imtText();
        const size_t at = text.rfind("unit log mark " + std::to_string(marks_));
        std::istringstream in(at == std::string::npos ? std::string() : text.substr(at));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find("uow_start - start processing") != std::string::npos)
                lines.push_back("start");
            else if (line.find("uow_backout - start processing") != std::string::npos)
                lines.push_back("backout");
            else if (const size_t end = line.find("uow_end - start processing: "); end != std::string::npos)
                lines.push_back("end " + line.substr(end + 28));
        }
        return lines;
    }

private:
    int marks_ = 0;
};

} // namespace maintest
