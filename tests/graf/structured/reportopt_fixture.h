// Report option tests: a started base library in a hermetic root, both
// option sets and the index-category mask forgotten before and after, and
// option files written byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "graf/graf.h"
#include "graf/reportoptions.h"
#include "support/objs_start_fixture.h"

namespace kwbtest {

class ReportOptionsFileTest : public ObjsStartedTest {
protected:
    void SetUp() override
    {
        ObjsStartedTest::SetUp();
        reportOptions_resetForTest();
        setGnReportSet(0);
        file_ = root() + "/ReportOptions.ini";
    }
    void TearDown() override
    {
        reportOptions_resetForTest();
        setGnReportSet(0);
    }

    // The option file as the section "Reports" with these lines.
    void writeSection(const std::string& lines) const { writeFile(file_, "[Reports]\r\n" + lines); }
    std::vector<std::string> fileLines() const { return linesOf(readFile(file_)); }
    static std::vector<std::string> linesOf(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    std::string file_;
};

} // namespace kwbtest
