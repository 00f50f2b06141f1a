// A dialog test of the controller family over description files of its
// own: a scratch folder whose subfolder ("CPDFA", "SPDFA") holds one file
// of the test's descriptions, read as the program reads its folders. Host
// errors without a window are shown over the main window; a new object is
// not left as the object to go to.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "di/distart.h"
#include "hostdlg_fixture.h"
#include "main/uow.h"
#include "objs/calllog.h"
#include "objs/oglobals.h"
#include "plat/kernel.h"

namespace maintest {

class DescriptionFolderTest : public HostDialogTest {
protected:
    using Loader = bool (*)(HWND, const char*);
    // The name of the fixture's own file in the subfolder.
    static constexpr char kDescriptionFile[] = "descriptions.PDF";

    DescriptionFolderTest(const char* subfolder, const char* descriptions, Loader load,
                          DialogConfig config = DialogConfig::online)
        : HostDialogTest(config), subfolder_(subfolder), descriptions_(descriptions), load_(load)
    {
    }
    void SetUp() override
    {
        HostDialogTest::SetUp();
        di_Init(plat_moduleHandle(nullptr), window());
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "kwbdescXXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        fs::create_directories(folder_ / subfolder_);
        std::ofstream(folder_ / subfolder_ / kDescriptionFile) << descriptions_;
        uow_startNull(__FILE_NAME__, __LINE__);
        EXPECT_TRUE(load_(window(), (folder_.string() + "/").c_str()));
        loaded();
        uow_end("");
        ready();
    }
    void TearDown() override
    {
        dropUnits();
        std::filesystem::remove_all(folder_);
        setGotoObject(nullptr);
        di_Init(plat_moduleHandle(nullptr), nullptr);
        HostDialogTest::TearDown();
    }
    // What a test changes in the types read, in the loading's unit.
    virtual void loaded() {}
    // What the test made is the user's starting point.
    void ready()
    {
        dropUnits();
        hifind_resetLookupTables();
        if (getRunningStandalone() == 0)
            host().server().clearLog();
        calllog_clear();
    }
    // The folder whose subfolder holds the description file.
    const std::filesystem::path& folder() const { return folder_; }

private:
    const char* subfolder_;
    const char* descriptions_;
    Loader load_;
    std::filesystem::path folder_;
};

} // namespace maintest
