// Print tests: the paint fixture with the test printer chosen, a scripted
// user, and the spooled jobs read back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <plat/print.h>

#include "graf/printer.h"
#include "objs/globalflags.h"
#include "paint_fixture.h"
#include "support/scripted_user.h"
#include "support/spool_view.h"
#include "support/test_printer.h"

namespace kwbtest {

class PrintFixture : public PaintTest {
protected:
    static constexpr int32_t PAGE_BREAKS_FLAG = 27;

    void SetUp() override
    {
        PaintTest::SetUp();
        pageBefore_ = PageParams::getInstance();
        writeFile(root() + "/printers.txt", kTestPrinter);
        graf_forgetPrinter();
        ASSERT_TRUE(graf_checkPrinter());
        setGlobalFlag(PAGE_BREAKS_FLAG, 1);
        PageParams::getInstance().setScale(100);
        PageParams::getInstance().setMargins(RECT{0, 0, 0, 0});
    }
    void TearDown() override
    {
        setGlobalFlag(PAGE_BREAKS_FLAG, 0);
        graf_forgetPrinter();
        // The printer's geometry goes with it, for the tests that follow.
        PageParams::getInstance() = *pageBefore_;
        PageParams::getInstance().recalculate();
        PaintTest::TearDown();
    }

    // The spool folders of the jobs so far, oldest first.
    std::vector<std::string> jobs() const { return spoolJobFolders(root()); }
    std::string lastJob() const
    {
        const std::vector<std::string> all = jobs();
        return all.empty() ? std::string() : all.back();
    }
    std::string manifest() const { return readFile(lastJob() + "/manifest"); }
    // The ops of page n (from 1) of the last job.
    std::string pageOps(int n) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/page-%03d.ops", n);
        return readFile(lastJob() + name);
    }
    // The "[row/column]" labels of the last job's pages, in order.
    std::vector<std::string> pageLabels(int pages) const
    {
        std::vector<std::string> labels;
        for (int n = 1; n <= pages; ++n) {
            const std::string ops = pageOps(n);
            const size_t at = ops.rfind("text=\"[");
            labels.push_back(at == std::string::npos ? "" : ops.substr(at + 6, ops.find('"', at + 6) - at - 6));
        }
        return labels;
    }

private:
    // Taken in SetUp: a page made before the base library starts reads
    // settings that do not exist yet.
    std::optional<PageParams> pageBefore_;
};

} // namespace kwbtest
