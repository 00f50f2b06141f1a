// The master configuration file's tests: the file dialogs and operations of
// FileTest, online against the HOM server stand-in in-process, with
// configuration files made for the UPKO (its time stamp, so that no
// resynchronisation is asked for, an MCF token and the local-changes flag),
// and an MCF put on the stand-in through the upload.
#pragma once

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <plat/driver.h>
#include <plat/msgbox.h>
#include <plat/wm.h>

#include "filedlg_fixture.h"
#include "hi/hiupko.h"
#include "hi/rhioi.h"
#include "hi/rhmcf.h"
#include "main/filmain.h"
#include "main/filmain_files.h"
#include "main/filmcf.h"
#include "main/filopen.h"
#include "main/filsave.h"
#include "main/mcfblock.h"
#include "main/uow.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/rdwrt.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "standin_scope.h"
#include "support/host_session.h"

namespace maintest {

constexpr char kMcfUpko[] = "USER1.UPKO01.WORK";

using Token = std::vector<uint8_t>;

// A message box known by its text alone.
inline kwbtest::BoxMatch boxText(const std::string& text)
{
    return kwbtest::BoxMatch{text, std::nullopt, std::nullopt};
}

class McfTest : public FileTest {
protected:
    void SetUp() override
    {
        standIn_.emplace();
        FileTest::SetUp();
        host().server().store().define(kMcfUpko);
        std::filesystem::create_directories(root() + "/cfg");
        uint8_t raw[RH_IOI_SIZE] = {};
        LHIOI record = {};
        ASSERT_EQ(rhIOI_get(kMcfUpko, &record, raw), 0u);
        stamp_.assign(raw + 164, raw + 180);
        host().server().clearLog();
    }
    void TearDown() override
    {
        rh_setMCFenabled(0);
        setMCFSavedAs(nullptr);
        setMCFIUPKO(nullptr);
        FileTest::TearDown();
        main_initConfig();
        standIn_.reset();
    }

    kwbtest::StandInHost& host() { return standIn_->host(); }
    StandInScope& standIn() { return *standIn_; }

    // A token of the UPKO's time stamp with this update count (low byte
    // first); a count of -1 gives the null token.
    Token token(int32_t count) const
    {
        Token t(MCFBLOCK_TOKEN_SIZE, 0);
        if (count < 0)
            return t;
        std::copy(stamp_.begin(), stamp_.end(), t.begin());
        t[16] = static_cast<uint8_t>(count & 0xFF);
        t[17] = static_cast<uint8_t>(count >> 8);
        return t;
    }

    // A configuration file of the UPKO, in the folder "cfg", with the MCF
    // token, local-changes flag, chart title and data set name given; the
    // store is empty afterwards.
    std::string writeConfig(const std::string& name, const Token& mcfToken, char localChanges = 'N',
                            bool volserSafe = true, const char* title = "Plan A", const char* upkoName = kMcfUpko)
    {
        const std::string path = root() + "/cfg/" + name;
        main_initConfig();
        if (savehdr_get() == nullptr)
            savehdr_initNew();
        // Kept in step with the host's VOLSERs (unless said otherwise): an
        // open asks no reconciliation.
        savehdr_setVOLSERSafe(volserSafe ? TRUE : FALSE);
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
        std::strcpy(upko->szUpkoName, upkoName);
        std::memcpy(upko->abUpkoToken, stamp_.data(), stamp_.size());
        std::memcpy(upko->abMcfToken, mcfToken.data(), mcfToken.size());
        upko->chLCFlag = localChanges;
        setChartTitle(title);
        uint32_t bytes = 0;
        EXPECT_TRUE(rdwrt_saveFile(path.c_str(), FALSE, nullptr, nullptr, &bytes));
        uow_end("");
        main_initConfig();
        calllog_clear();
        return path;
    }

    // A store with the UPKO record, its MCF token and local-changes flag,
    // unchanged.
    void loadStore(const Token& mcfToken, char localChanges = 'N')
    {
        main_initConfig();
        uow_startNull(__FILE_NAME__, __LINE__);
        tagHUPKO* upko = objs_getHUPKOPtrWithCreate();
        std::strcpy(upko->szUpkoName, kMcfUpko);
        std::memcpy(upko->abUpkoToken, stamp_.data(), stamp_.size());
        std::memcpy(upko->abMcfToken, mcfToken.data(), mcfToken.size());
        upko->chLCFlag = localChanges;
        uow_end("");
        setChanged(0);
    }

    // The production file "plan.kwr" written from the work file as the
    // production build writes it (the host calls must fill its host-record
    // cache); the files closed and the user's log cleared afterwards.
    std::string writeProduction(const std::string& work)
    {
        const std::string production = root() + "/cfg/plan.kwr";
        EXPECT_TRUE(filmain_openCFGFile(work.c_str()));
        uow_startNull(__FILE_NAME__, __LINE__);
        int32_t upgrade = 0;
        EXPECT_TRUE(filmain_readConfigFile(&upgrade));
        uow_end("");
        EXPECT_EQ(hiUPKOOpenSession(kMcfUpko, nullptr), 0);
        fMgmt_setUPKOName(kMcfUpko);
        // In a unit of its own, as the production build writes it.
        uow_start(__FILE_NAME__, __LINE__);
        EXPECT_TRUE(filmain_saveCopyAs(production.c_str(), TRUE));
        uow_backout();
        setChanged(0);
        CloseFiles(0);
        plat_clearUserLog();
        return production;
    }

    // The file uploaded as the UPKO's MCF with this token, as a close
    // uploads it (the UPKO not open in the session).
    void putMCF(const std::string& file, const Token& mcfToken)
    {
        user.answerBox(IDOK,
                       boxText("KWB master configuration file successfully updated for UPKO " + std::string(kMcfUpko)));
        ASSERT_EQ(MCFUpload(kMcfUpko, nullptr, file.c_str(), mcfToken.data(), rh_getNoOldPTOK(), 0), 0);
        host().server().clearLog();
        plat_clearUserLog();
    }

    // The functions and objects of the requests since the log was cleared.
    std::vector<std::pair<uint32_t, uint32_t>> sent()
    {
        std::vector<std::pair<uint32_t, uint32_t>> requests;
        for (const HomLoggedRequest& r : host().server().requests())
            requests.emplace_back(r.function, r.object);
        return requests;
    }
    std::vector<std::string> boxes() const { return user.log(PlatLogKind::MessageBox); }
    // The session's host of the stand-in's version, with or without the
    // feature level of MCF support (bit 0x400).
    void hostFeatures(bool withMCF) { hsi_.start(2, 7, withMCF ? 0xFFFFFFFFu : 0xFFFFFFFFu & ~0x400u); }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    Token stamp_;

private:
    kwbtest::HostSession hsi_;
    std::optional<StandInScope> standIn_;
};

// The UPKO load's tests: the empty configuration, as the program starts
// with it, on a host with MCF support; after each test no load in progress
// and no command left posted to the main window.
class UpkoLoadTest : public McfTest {
protected:
    void SetUp() override
    {
        McfTest::SetUp();
        main_initConfig();
        hostFeatures(true);
    }
    void TearDown() override
    {
        setUPKOLoad(0);
        posted();
        McfTest::TearDown();
    }
    // The commands posted to the main window, taken off its queue.
    static std::vector<UINT> posted()
    {
        std::vector<UINT> ids;
        MSG message{};
        while (PeekMessage(&message, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ids.push_back(LOWORD(message.wParam));
        return ids;
    }
};

} // namespace maintest
