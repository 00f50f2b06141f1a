// Commands under test: units of work as in UowTest, the host seam's calls in
// the call log beside the stand-ins', painting allowed, and the dispatcher's
// state (crop flags, show-or-hide, previous view, in-house mode) reset after
// each test.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "di/diview.h"
#include "di/namedview.h"
#include "graf/graf.h"
#include "graf/select.h"
#include "hi/daimatch.h"
#include "main/command.h"
#include "objs/records.h"
#include "objs/status.h"
#include "uow_fixture.h"

namespace maintest {

class CommandTest : public UowTest {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override
    {
        UowTest::SetUp();
        previousObserver_ = hiuow_setObserver(&calllog_record);
        setOKToPaint(1);
    }
    void TearDown() override
    {
        hiuow_setObserver(previousObserver_);
        daimatch_setStandInResult(0);
        resetViewSettings();
        setInHouse(0);
        setTextDirty(0);
        setShowHide(0);
        setPreviousView(0);
        setDiagramIsCropped(0);
        setGbPaintSelectedCablesOnly(0);
        msgstack_clearMessages();
        command_crop() = CommandCrop{};
        select_unMarkSelections();
        if (OCL selected = getOCLSelected();
            selected && ocl_getIndex(selected, reinterpret_cast<intptr_t>(&probe_)) >= 0)
            removeOCLSelected(&probe_.hdr);
        UowTest::TearDown();
    }

    // The view settings are the process's: each test starts from zero.
    static void resetViewSettings()
    {
        for (int32_t id = VIEWFLAG_FIRST; id <= VIEWFLAG_LAST; ++id)
            setViewFlag(id, 0);
        setWControllerClasses(0);
        namedView_setFitZoom(0);
        namedView_setPage(0, 0);
    }

    // A selection of one cabinet with its marks on, to see whether a step
    // takes them off.
    void putMarksOn()
    {
        probe_.hdr.type = TYPE_CABINET;
        addOCLSelected(&probe_.hdr);
        select_markSelections(0);
        ASSERT_TRUE(select_marksAreValid());
    }

    static Lines without(const Lines& lines, const std::string& prefix)
    {
        Lines kept;
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) != 0)
                kept.push_back(line);
        return kept;
    }

    static size_t count(const std::string& line)
    {
        const Lines& lines = calllog_entries();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

private:
    HiUowObserver previousObserver_ = nullptr;
    tagCABINET probe_{};
};

} // namespace maintest
