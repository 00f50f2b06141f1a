// The export run as the export dialog runs it: the data interface started
// with a main window, so that the message list can be shown, a scripted
// user to answer it, and the table files written under "D:\out". The list
// that the export shows is read back from the file its Save button writes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "di/distart.h"
#include "di/export.h"
#include "di/ieoptions.h"
#include "di/msglist.h"
#include "ie_model.h"
#include "objs/oglobals.h"
#include "objs/pstring.h"
#include "plat/res.h"
#include "plat/root.h"
#include "plat/text.h"
#include "support/fake_host.h"
#include "support/scripted_user.h"
#include "support/test_window.h"

namespace kwbtest {

class ExportTest : public IeModelTest {
protected:
    static constexpr const char* kOut = "D:\\out";

    void SetUp() override
    {
        IeModelTest::SetUp();
        ieForgetOptions();
        mainWindow_ = makeTestWindow("Main");
        lstrcpy(oglobals_getAppName(), "Kestrel Workbench");
        // The library starts as the program starts it, over a host seam.
        previousHost_ = rh_installHostCalls(&fakeHost_);
        di_Init(plat_moduleHandle(nullptr), mainWindow_);
        std::filesystem::create_directories(hostPath(kOut));
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < 20; ++i)
            getSZUserFieldTitle(i)[0] = '\0';
        ieSetKWBComparing(FALSE);
        ieSetUseFileTypeCSV(FALSE);
        ieForgetOptions();
        di_Term();
        rh_installHostCalls(previousHost_);
        DestroyWindow(mainWindow_);
        IeModelTest::TearDown();
    }

    static std::string hostPath(const std::string& path)
    {
        std::string host;
        EXPECT_TRUE(plat_mapPath(path.c_str(), host)) << path;
        return host;
    }
    static std::string outFile(const std::string& name) { return hostPath(std::string(kOut) + "\\" + name); }
    static bool exists(const std::string& name) { return std::filesystem::exists(outFile(name)); }
    static std::string bytes(const std::string& name) { return readFile(outFile(name)); }
    // The records of a written table file, without its header and line ends.
    static std::vector<std::string> fileRecords(const std::string& name)
    {
        std::vector<std::string> lines;
        const std::string text = bytes(name);
        size_t at = text.find("\r\n");
        for (size_t end; at != std::string::npos && (end = text.find("\r\n", at + 2)) != std::string::npos; at = end)
            lines.push_back(text.substr(at + 2, end - at - 2));
        return lines;
    }

    // The 30 flags of a selection of these tables.
    static OCL selectionOf(std::initializer_list<int32_t> tables)
    {
        OCL list = ocl_new(IETABLE_COUNT);
        for (int32_t id = 0; id < IETABLE_COUNT; ++id)
            list = ocl_add(list, std::find(tables.begin(), tables.end(), id) != tables.end() ? 1 : 0);
        return list;
    }
    static std::vector<int32_t> allTables()
    {
        std::vector<int32_t> ids;
        for (int32_t id = 0; id < IETABLE_COUNT; ++id)
            ids.push_back(id);
        return ids;
    }

    // An export that lists no message.
    int32_t exportQuiet(std::initializer_list<int32_t> tables, const std::string& path = kOut)
    {
        return run(tables, path);
    }
    // An export that shows its message list once; the entries as the list
    // holds them ("<number><letter><text>").
    int32_t exportShowing(std::initializer_list<int32_t> tables, std::vector<std::string>& shown,
                          const std::string& path = kOut)
    {
        const std::string saved = root() + "/shown" + std::to_string(++shownFiles_) + ".txt";
        user.answerDialog(DI_DLG_MESSAGE_LIST, [](Dialog& d) {
            d.click(IDC_MSG_SAVE);
            d.ok();
        });
        user.answerFileDialog(FileAnswer::path(saved));
        const int32_t result = run(tables, path);
        shown = readShown(saved);
        return result;
    }

    static void setUserField(tagHEADER** fields, int32_t index, const std::string& text)
    {
        fields[index] = reinterpret_cast<tagHEADER*>(string_saveAndAddCut(text.c_str()));
    }

    ScriptedUser user;

private:
    static int32_t run(std::initializer_list<int32_t> tables, const std::string& path)
    {
        OCL selection = selectionOf(tables);
        const int32_t result = runExport(path.c_str(), 0, selection, 0);
        ocl_del(selection);
        return result;
    }

    // Each saved line is "<letter> <number, 8> <text>"; a line that does not
    // start so continues the text before it.
    static std::vector<std::string> readShown(const std::string& file)
    {
        std::vector<std::string> entries;
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() > 11 && line[1] == ' ' && line.compare(2, 3, "QAV") == 0 && line[10] == ' ')
                entries.push_back(line.substr(2, 8) + line[0] + line.substr(11));
            else if (!entries.empty())
                entries.back() += "\n" + line;
        }
        return entries;
    }

    HWND mainWindow_ = nullptr;
    int shownFiles_ = 0;
    FakeHost fakeHost_;
    RHHostCalls* previousHost_ = nullptr;
};

} // namespace kwbtest
