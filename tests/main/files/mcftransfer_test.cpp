// The master configuration file's transfers against the HOM server
// stand-in: the export's bytes and the import that gives the configuration
// back, the import's refusals, hostile blocks from the host and hostile
// ".mcf" files refused before anything is written, the rename of a download
// whose name does not fit, what a failed write leaves under its target, and
// the upload a host without MCFs does not get.
#include "mcf_fixture.h"

#include <functional>
#include <set>

#include <plat/fault.h>
#include <plat/kernel.h>

#include "hi/rhhrb.h"
#include "hi/rhomconv.h"
#include "main/cmdids.h"
#include "objs/bebytes.h"
#include "objs/fmgmt.h"
#include "objs/kwbfile.h"
#include "objs/lebytes.h"
#include "support/assert_hook.h"

namespace {

using kwbtest::BoxMatch;
using kwbtest::FileAnswer;
using maintest::kMcfUpko;
using maintest::Token;

class McfTransferTest : public maintest::McfTest {
protected:
    // The configuration named as an open one is, with its UPKO.
    void nameConfiguration(const std::string& path)
    {
        fMgmt_setCFGFileData(path.c_str(), HFILE_ERROR, FALSE);
        fMgmt_setUPKOName(kMcfUpko);
    }
    // An ".mcf" file exported from the UPKO's MCF of `plan`.
    std::string exportOf(const std::string& plan)
    {
        putMCF(plan, token(3));
        nameConfiguration(plan);
        const std::string mcf = root() + "/cfg/plan.mcf";
        user.answerFileDialog(FileAnswer::path(mcf));
        user.answerBox(IDOK, maintest::boxText("MCF successfully exported to " + mcf + "."));
        EXPECT_EQ(filmain_exportMCF(), 0);
        EXPECT_EQ(user.pending(), 0u);
        fMgmt_reset();
        return mcf;
    }
    static std::set<std::string> filesIn(const std::string& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string importNotAsked(const std::string& mcf, const std::string& box)
    {
        user.answerFileDialog(FileAnswer::path(mcf));
        user.answerBox(IDOK, maintest::boxText(box));
        EXPECT_EQ(filmain_importMCF(), -1);
        EXPECT_EQ(user.pending(), 0u) << "no target was asked";
        return box;
    }
};

TEST_F(McfTransferTest, TheExportIsTheBlockAndItsImportGivesTheConfigurationBack)
{
    const std::string plan = writeConfig("plan.kwb", token(-1));
    const std::string image = readFile(plan);
    const std::string mcf = exportOf(plan);
    const std::string bytes = readFile(mcf);
    ASSERT_EQ(bytes.size(), 288 + image.size());
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_EQ(bytes.substr(0, 4), "MCFI");
    EXPECT_EQ(le_get32(b + 4), 256u);
    EXPECT_EQ(Token(b + 24, b + 40), stamp_) << "the UPKO token";
    EXPECT_EQ(Token(b + 40, b + 58), token(3)) << "the MCF token";
    EXPECT_EQ(Token(b + 144, b + 162), Token(18, 0xFF)) << "no previous token";
    EXPECT_EQ(bytes.substr(100, 44), std::string(kMcfUpko) + std::string(44 - std::strlen(kMcfUpko), ' '));
    EXPECT_EQ(bytes.substr(256, 4), "TXTI");
    EXPECT_EQ(le_get32(b + 260), 32 + image.size());
    EXPECT_EQ(bytes.substr(264, 4), std::string("F\0Y\0", 4));
    EXPECT_EQ(le_get32(b + 268), image.size());
    EXPECT_EQ(le_get32(b + 272), 1u);
    EXPECT_EQ(bytes.substr(288), image) << "the file from 288";

    const std::string copy = root() + "/cfg/copy.kwb";
    user.answerFileDialog(FileAnswer::path(mcf));
    user.answerBox(IDOK, maintest::boxText("The exported MCF contains an uncompressed configuration"));
    user.answerFileDialog(FileAnswer::path(copy));
    user.answerBox(IDOK, maintest::boxText("Successfully imported " + mcf + "\nto " + copy));
    EXPECT_EQ(filmain_importMCF(), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(readFile(copy), image) << "the same configuration, byte for byte";
}

TEST_F(McfTransferTest, AnImportIsRefusedBeforeATargetForAFileThatIsNoMCFAndIntoTheOpenConfiguration)
{
    const std::string other = root() + "/cfg/other.mcf";
    writeFile(other, std::string(300, 'x'));
    importNotAsked(other, "File " + other + "  does not appear to be an exported MCF\n(does not start with \"MCFI\").");
    EXPECT_FALSE(exists(root() + "/cfg/other.kwb"));

    const std::string plan = writeConfig("plan.kwb", token(-1));
    const std::string mcf = exportOf(plan);
    nameConfiguration(plan);
    user.answerFileDialog(FileAnswer::path(mcf));
    user.answerBox(IDOK);
    user.answerFileDialog(FileAnswer::path(plan));
    user.answerBox(IDYES); // the dialog's own question: replace it?
    user.answerBox(IDOK, maintest::boxText("Can't import into the currently opened configuration " + plan +
                                           ",\nplease choose a different filename."));
    const std::string copy = root() + "/cfg/copy.kwb";
    user.answerFileDialog(FileAnswer::path(copy));
    user.answerBox(IDOK, maintest::boxText("Successfully imported " + mcf + "\nto " + copy));
    EXPECT_EQ(filmain_importMCF(), 0);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(readFile(copy), readFile(plan));
}

// A block as a host or a file may bring it, spoilt one way.
// A file size field of 4 GiB less the text header, as a text length of
// 0xFFFFFFFF would make it.
constexpr uint32_t kFourGiB = 0xFFFFFFFF - 32;

struct Hostile {
    const char* name;
    uint32_t offset; // where `value` is put
    uint32_t value;
    size_t cut;             // the block cut to this many bytes; 0: whole
    bool checkedByTheBlock; // from the host: past the record conversion
};
const Hostile kHostile[] = {
    {"text length below 32", 260, 16, 0, false},
    {"text length beyond the block", 260, 32 + 5000, 0, false},
    {"file size disagreeing with the text length", 268, 1, 0, true},
    {"header length other than 256", 4, 260, 0, false},
    {"a 4 GiB size", 268, kFourGiB, 0, true},
    {"truncated header", 0, 0, 200, false},
};

std::string spoilt(std::string block, const Hostile& h)
{
    if (h.offset != 0)
        le_put32(reinterpret_cast<uint8_t*>(block.data()) + h.offset, h.value);
    // In a file the text length agrees, and both lie far beyond its end.
    if (h.value == kFourGiB)
        le_put32(reinterpret_cast<uint8_t*>(block.data()) + 260, 0xFFFFFFFF);
    return h.cut != 0 ? block.substr(0, h.cut) : block;
}

TEST_F(McfTransferTest, AHostileMCFFileIsRefusedAndNothingIsWritten)
{
    const std::string plan = writeConfig("plan.kwb", token(-1));
    const std::string good = readFile(exportOf(plan));
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        const std::string mcf = root() + "/cfg/bad.mcf";
        writeFile(mcf, spoilt(good, h));
        importNotAsked(mcf, "error reading from file " + mcf);
        EXPECT_FALSE(exists(root() + "/cfg/bad.kwb"));
    }
}

TEST_F(McfTransferTest, AHostileBlockFromTheHostIsRefusedAndNothingIsWrittenUnderTheTarget)
{
    kwbtest::ThrowingFatalEnd fatal;
    const std::string plan = writeConfig("plan.kwb", token(-1));
    const std::string good = readFile(exportOf(plan));
    const std::string target = root() + "/cfg/down.kwb";
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.name);
        // The host's bytes as its wire carries them, spoilt after they were
        // put into host form (big-endian numbers), which the stand-in would
        // not write itself.
        std::vector<uint8_t> wire(good.begin(), good.end());
        ASSERT_EQ(rhomServeRecords(wire.data(), static_cast<uint32_t>(wire.size()), RHOM_TO_HOST), 0u);
        if (h.offset != 0)
            be_put32(wire.data() + h.offset, h.value);
        if (h.cut != 0)
            wire.resize(h.cut);
        HomCanned canned;
        canned.match.function = HRB_GETTEXT;
        canned.match.object = HRB_MCF;
        canned.uses = 1;
        canned.wire = wire;
        canned.dataNr = 2;
        host().server().can(canned);
        // The conversion refuses what breaks its records (a host error);
        // the rest reaches the block's checks.
        user.answerBox(IDOK);
        char path[FILEDLG_NAME_SIZE];
        lstrcpyn(path, target.c_str(), FILEDLG_NAME_SIZE);
        char mcfUpko[MCFBLOCK_UPKO_NAME_SIZE + 1];
        EXPECT_EQ(MCFGet(kMcfUpko, path, mcfUpko), -1);
        EXPECT_EQ(user.pending(), 0u) << "one box told of it";
        if (h.checkedByTheBlock) {
            EXPECT_NE(boxes().back().find("No MCF file was downloaded"), std::string::npos) << boxes().back();
        }
        EXPECT_FALSE(exists(target));
        EXPECT_EQ(getMCFIUPKO(), nullptr);
    }
}

TEST_F(McfTransferTest, ADownloadWhoseNameDoesNotFitIsRenamedAfterAskingAndDeletedOnCancel)
{
    // The compressed configuration starts the Java machine.
    kwbtest::checkLeaksBeforeTheMachine();
    struct Case {
        bool compressed; // the configuration on the host
        const char* asked;
        const char* fitting;
    };
    const Case cases[] = {{true, "down.kwb", "down.kwbz"}, {false, "down.kwbz", "down.kwb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        file_setCompression(c.compressed ? TRUE : FALSE);
        const std::string plan = writeConfig(c.compressed ? "plan.kwbz" : "plan.kwb", token(-1));
        file_setCompression(FALSE);
        EXPECT_EQ(readFile(plan).substr(0, 2) == "PK", c.compressed);
        putMCF(plan, token(1));
        const std::string asked = root() + "/cfg/" + c.asked;
        const std::string fitting = root() + "/cfg/" + c.fitting;
        const std::string question = std::string("The downloaded configuration file is ") +
                                     (c.compressed ? "compressed" : "not compressed") + " but the current file name\n" +
                                     asked + "\nindicates " + (c.compressed ? "an uncompressed" : "a compressed") +
                                     " file.\nThe file gets renamed to " + fitting + ".";
        // The local file the download is to replace, as the open's
        // download has it.
        writeFile(asked, "the local file");
        const std::set<std::string> before = filesIn(root() + "/cfg");
        char path[FILEDLG_NAME_SIZE];
        char mcfUpko[MCFBLOCK_UPKO_NAME_SIZE + 1];
        lstrcpyn(path, asked.c_str(), FILEDLG_NAME_SIZE);
        user.answerBox(IDCANCEL, BoxMatch{question, std::nullopt, static_cast<UINT>(MB_OKCANCEL | MB_ICONEXCLAMATION)});
        EXPECT_EQ(MCFGet(kMcfUpko, path, mcfUpko), -1);
        EXPECT_EQ(readFile(asked), "the local file") << "the download is deleted, the local file kept";
        EXPECT_FALSE(exists(fitting));
        EXPECT_EQ(filesIn(root() + "/cfg"), before);

        user.answerBox(IDOK, maintest::boxText(question));
        EXPECT_EQ(MCFGet(kMcfUpko, path, mcfUpko), 0);
        EXPECT_STREQ(path, fitting.c_str());
        EXPECT_EQ(readFile(fitting), readFile(plan));
        EXPECT_STREQ(mcfUpko, kMcfUpko);
        EXPECT_STREQ(getMCFIUPKO(), kMcfUpko);
        EXPECT_EQ(user.pending(), 0u);
        std::filesystem::remove(fitting);
        std::filesystem::remove(asked);
    }
}

// Each writer of a local file whose write fails leaves what stood under its
// target as it was, and no temporary file beside it.
TEST_F(McfTransferTest, AFailedWriteLeavesWhatStoodUnderTheTargetAndNoFileOfItsOwn)
{
    const std::string plan = writeConfig("plan.kwb", token(-1));
    const std::string mcf = exportOf(plan);
    struct Case {
        const char* name;
        const char* target;
        // The user's answers up to the write, then the write's failure.
        std::function<int32_t(const std::string& target, const kwbtest::BoxMatch& failure)> run;
    };
    const Case cases[] = {
        {"export", "kept.mcf",
         [&](const std::string& target, const kwbtest::BoxMatch& failure) {
             nameConfiguration(plan);
             user.answerFileDialog(FileAnswer::path(target));
             user.answerBox(IDYES); // the dialog's own question: replace it?
             user.answerBox(IDOK, failure);
             return filmain_exportMCF();
         }},
        {"import", "kept.kwb",
         [&](const std::string& target, const kwbtest::BoxMatch& failure) {
             user.answerFileDialog(FileAnswer::path(mcf));
             user.answerBox(IDOK);
             user.answerFileDialog(FileAnswer::path(target));
             user.answerBox(IDYES);
             user.answerBox(IDOK, failure);
             return filmain_importMCF();
         }},
        {"download", "kept.kwb",
         [&](const std::string& target, const kwbtest::BoxMatch& failure) {
             user.answerBox(IDOK, failure);
             char path[FILEDLG_NAME_SIZE];
             lstrcpyn(path, target.c_str(), FILEDLG_NAME_SIZE);
             char mcfUpko[MCFBLOCK_UPKO_NAME_SIZE + 1];
             return MCFGet(kMcfUpko, path, mcfUpko);
         }},
    };
    // The disk fills at the first write.
    struct FullDisk {
        FullDisk() { plat_failFileCall(PlatFileCall::Write, 1, ERROR_DISK_FULL); }
        ~FullDisk() { plat_failFileCall(PlatFileCall::Write, 0, 0); }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = root() + "/cfg/" + c.target;
        writeFile(target, "kept as it was");
        const std::set<std::string> before = filesIn(root() + "/cfg");
        {
            FullDisk full;
            EXPECT_EQ(c.run(target, maintest::boxText("error writing to file " + target)), -1);
        }
        EXPECT_EQ(user.pending(), 0u);
        EXPECT_EQ(readFile(target), "kept as it was");
        EXPECT_EQ(filesIn(root() + "/cfg"), before);
        fMgmt_reset();
        std::filesystem::remove(target);
    }
}

TEST_F(McfTransferTest, AnUploadWhoseUPKOViewCameBackWithoutItsRecordIsRefused)
{
    kwbtest::ThrowingFatalEnd fatal;
    const std::string plan = writeConfig("plan.kwb", token(-1));
    HomCanned canned;
    canned.match.function = HRB_IVIEW;
    canned.match.object = HRB_UPKO;
    canned.uses = 1;
    host().server().can(canned);
    user.answerBox(IDOK, maintest::boxText("upload to KWB master configuration file failed: can't get information "
                                           "about UPKO " +
                                           std::string(kMcfUpko)));
    int32_t result = 0;
    EXPECT_EQ(kwbtest::fatalEndOf(
                  [&] { result = MCFUpload(kMcfUpko, nullptr, plan.c_str(), token(1).data(), rh_getNoOldPTOK(), 0); }),
              0);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(user.pending(), 0u);
    EXPECT_EQ(sent(), (std::vector<std::pair<uint32_t, uint32_t>>{{HRB_IVIEW, HRB_UPKO}})) << "nothing uploaded";
}

TEST_F(McfTransferTest, AHostWithoutMCFsGetsNoUploadAndTheUploadSucceeds)
{
    const std::string plan = writeConfig("plan.kwb", token(-1));
    hostFeatures(false);
    EXPECT_EQ(MCFUpload(kMcfUpko, nullptr, plan.c_str(), token(1).data(), rh_getNoOldPTOK(), 0), 0);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(boxes().empty());
}

} // namespace
