// The discovery's profile keywords, profile data set name, LP and OS
// groups and the prompt lists of the stand-in host, asked as the client's
// request builders ask them.
#include "hom_fixture.h"

#include "hi/lhrec.h"
#include "hi/rhtrans.h"

namespace kwbtest {
namespace {

HomRecord keyword(const char* name, char kind, const char* defaultValue, const char* value,
                  const std::vector<const char*>& allowed)
{
    HomRecord r = UpkoBuilder::record("PRFI", static_cast<uint32_t>(328 + 16 * std::max<size_t>(allowed.size(), 1)));
    UpkoBuilder::text(r, 8, 24, name);
    r[124] = 2;
    r[132] = static_cast<uint8_t>(kind);
    r[126] = defaultValue[0] ? 'Y' : 'N';
    r[134] = static_cast<uint8_t>(std::strlen(value));
    r[135] = static_cast<uint8_t>(std::strlen(defaultValue));
    UpkoBuilder::text(r, 136, 64, value);
    UpkoBuilder::text(r, 200, 64, defaultValue);
    UpkoBuilder::text(r, 264, 32, "a description");
    r[312] = static_cast<uint8_t>(allowed.size());
    for (size_t k = 0; k < allowed.size(); ++k)
        UpkoBuilder::text(r, static_cast<uint32_t>(328 + 16 * k), 16, allowed[k]);
    return r;
}

HomRecord prfi(const char* name, uint8_t keyGroup = 0, const char* value = "", const char* description = "")
{
    HomRecord r = UpkoBuilder::record("PRFI", 344);
    UpkoBuilder::text(r, 8, 24, name);
    r[124] = keyGroup;
    UpkoBuilder::text(r, 136, 64, value);
    UpkoBuilder::text(r, 264, 32, description);
    return r;
}

class ProfileTest : public HomTest {
protected:
    void SetUp() override
    {
        HomTest::SetUp();
        UpkoBuilder(server_.store(), "SYS1.IODF01")
            .processor("PROC1")
            .partition("PROC1", 0, "LP02", 2)
            .chpidType("FC", 14)
            .chpidType("IQD", 24)
            .opsys("OS2")
            .controlUnit(0x0100)
            .controlUnit(0x0102)
            .cuType("2107", "900", {"3390", "3390-A"})
            .cuType("3990", "", {"3390"})
            .processorType("2964", "N30", "L1")
            .processorType("2964", "N30", "L2")
            .processorType("3906", "", "L1");
        HomUpko& upko = *server_.store().find("SYS1.IODF01");
        std::string error;
        for (const HomRecord& r :
             {keyword("AUTO_SUG_DYN_CHPIDS", 'E', "6", "", {"0", "1", "2", "7"}),
              keyword("AUTO_MATCH_CU_DEVNUM", 'Y', "YES", "Yes", {}), keyword("OTHER_GROUP_KEY", 'H', "", "X", {})}) {
            HomRecord copy = r;
            if (textAt(copy, 8, 5) == "OTHER")
                copy[124] = 3;
            ASSERT_TRUE(HomStore::put(upko, copy.data(), static_cast<uint32_t>(copy.size()), error)) << error;
        }
        setUp();
        ASSERT_EQ(client_.openUpko("SYS1.IODF01", true).returnCode(), 0u);
        before_ = server_.store().image();
    }

    HomAnswer query(const HomRecord& asked, uint32_t scope)
    {
        return client_.call(HRB_QUERY, HRB_NLTPROF, {asked}, [&](uint8_t* h) { le_put32(h + HRB_SCOPE, scope); });
    }
    HomAnswer update(const char* name, const char* value, const char* description)
    {
        return client_.call(HRB_UPDATE, HRB_NLTPROF, {prfi(name, 0, value, description)},
                            [](uint8_t* h) { le_put32(h + HRB_SCOPE, 1); });
    }
    HomAnswer groups(uint32_t kind, const char* name = nullptr)
    {
        return client_.call(HRB_GET, kind, {}, [&](uint8_t* h) {
            le_put32(h + HRB_SCOPE, name ? 1 : 4);
            if (name)
                rhCopyBlankPadded(reinterpret_cast<char*>(h + HRB_OBJ_NAME), name, HRB_NAME_LEN);
        });
    }
    HomAnswer group(uint32_t function, uint32_t kind, const char* name, const char* description = "")
    {
        HomRecord dagi = UpkoBuilder::record("DAGI", 80);
        UpkoBuilder::text(dagi, 8, 8, name);
        UpkoBuilder::text(dagi, 16, 32, description);
        UpkoBuilder::number(dagi, 48, kind);
        std::vector<HomRecord> records;
        if (function != HRB_DELETE)
            records.push_back(dagi);
        return client_.call(function, kind, records, [&](uint8_t* h) {
            rhCopyBlankPadded(reinterpret_cast<char*>(h + HRB_OBJ_NAME), name, HRB_NAME_LEN);
        });
    }
    // Partitions of PROC1 CSS 0 or OS configurations, the first in the
    // request block, the others as "CX2 " records.
    HomAnswer members(uint32_t function, uint32_t kind, const char* name, const std::vector<const char*>& names)
    {
        const bool lp = kind == HRB_LPGROUP;
        std::vector<HomRecord> more;
        for (size_t k = 1; k < names.size(); ++k) {
            HomRecord cx2 = UpkoBuilder::record("CX2 ", 144);
            UpkoBuilder::number(cx2, 8, lp ? HRB_PART : HRB_OPSYS);
            UpkoBuilder::number(cx2, 128, 1);
            UpkoBuilder::text(cx2, 132, 8, names[k]);
            UpkoBuilder::text(cx2, 12, 8, lp ? "PROC1" : "");
            more.push_back(cx2);
        }
        return client_.call(function, kind, more, [&](uint8_t* h) {
            rhCopyBlankPadded(reinterpret_cast<char*>(h + HRB_OBJ_NAME), name, HRB_NAME_LEN);
            le_put32(h + HRB_SOBJ_CODE, lp ? HRB_PART : HRB_OPSYS);
            rhCopyBlankPadded(reinterpret_cast<char*>(h + HRB_SOBJ_NAME), names[0], HRB_NAME_LEN);
            if (lp)
                rhCopyBlankPadded(reinterpret_cast<char*>(h + HRB_SOBJ_PATH + HRB_PATH_NAME), "PROC1", HRB_NAME_LEN);
        });
    }
    HomAnswer prompt(const char* id, const std::vector<std::pair<const char*, const char*>>& elements)
    {
        std::vector<HomRecord> records;
        HomRecord inp = UpkoBuilder::record("INP ", 20);
        UpkoBuilder::text(inp, 8, 8, "");
        std::memcpy(inp.data() + 16, id, 4);
        records.push_back(inp);
        for (const auto& [name, value] : elements) {
            HomRecord elp = UpkoBuilder::record("ELP ", 28);
            UpkoBuilder::text(elp, 8, 8, name);
            UpkoBuilder::number(elp, 16, 8);
            UpkoBuilder::text(elp, 20, 8, value);
            records.push_back(elp);
        }
        return client_.call(HRB_PROMPT, HRB_NOO, records);
    }
    static std::vector<std::string> values(const HomAnswer& a)
    {
        std::vector<std::string> out;
        for (const HomRecord& r : a.records)
            out.push_back(textAt(r, 16, le_get32(r.data() + 12)));
        return out;
    }
    std::vector<std::string> names(const HomAnswer& a)
    {
        std::vector<std::string> out;
        for (const HomRecord& r : a.records)
            out.push_back(textAt(r, 0, 4) + textAt(r, 8, 8));
        return out;
    }
    std::vector<uint8_t> before_;
};

TEST_F(ProfileTest, AKeyGroupAnswersItsKeywordsWithDefaultsAndAllowedValues)
{
    HomRecord asked = prfi("");
    asked[124] = 2;
    const HomAnswer all = query(asked, 4);
    ASSERT_EQ(all.returnCode(), 0u);
    ASSERT_EQ(all.records.size(), 2u);
    const HomRecord& chpids = all.records[1];
    EXPECT_EQ(textAt(chpids, 8, 19), "AUTO_SUG_DYN_CHPIDS");
    EXPECT_EQ(chpids[126], 'Y');
    EXPECT_EQ(chpids[134], 0);
    EXPECT_EQ(chpids[135], 1);
    EXPECT_EQ(textAt(chpids, 200, 1), "6");
    EXPECT_EQ(chpids[312], 4);
    EXPECT_EQ(textAt(chpids, 328 + 48, 1), "7");
    EXPECT_EQ(query(prfi("AUTO_MATCH_CU_DEVNUM"), 1).records.size(), 1u);
    EXPECT_EQ(query(prfi("%s%n"), 1).returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"the profile keyword %s%n is not defined"});
}

TEST_F(ProfileTest, AnUpdateSurvivesACommitAndABackoutRestoresIt)
{
    const auto value = [&](const char* name) {
        const HomRecord r = query(prfi(name), 1).records.at(0);
        return textAt(r, 136, r[134]);
    };
    ASSERT_EQ(update("AUTO_SUG_DYN_CHPIDS", "2", "two").returnCode(), 0u);
    EXPECT_EQ(value("AUTO_SUG_DYN_CHPIDS"), "2");
    ASSERT_EQ(client_.call(HRB_BACKOUT, HRB_UPKO).returnCode(), 0u);
    EXPECT_EQ(value("AUTO_SUG_DYN_CHPIDS"), "");
    ASSERT_EQ(client_.call(HRB_INITCHANGE, HRB_UPKO).returnCode(), 0u);
    ASSERT_EQ(update("AUTO_SUG_DYN_CHPIDS", "7", "seven").returnCode(), 0u);
    ASSERT_EQ(client_.call(HRB_COMMIT, HRB_UPKO).returnCode(), 0u);
    EXPECT_EQ(value("AUTO_SUG_DYN_CHPIDS"), "7");
    EXPECT_EQ(textAt(query(prfi("AUTO_SUG_DYN_CHPIDS"), 1).records.at(0), 264, 5), "seven");

    EXPECT_EQ(update("AUTO_SUG_DYN_CHPIDS", "5", "").returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"the value 5 is not allowed for the keyword"});
    EXPECT_EQ(update("NO_SUCH_KEY", "5", "").returnCode(), HOM_FAILED);
}

TEST_F(ProfileTest, TheProfileDataSetIsNamedInADataSetRecord)
{
    const HomAnswer a = client_.call(HRB_QUERY, HRB_DATA, {}, [](uint8_t* h) {
        rhCopyBlankPadded(reinterpret_cast<char*>(h + HRB_OBJ_NAME), "NLTPROF", HRB_NAME_LEN);
        setQualifier(h, 0, 137);
    });
    ASSERT_EQ(a.returnCode(), 0u);
    ASSERT_EQ(a.records.size(), 1u);
    EXPECT_EQ(textAt(a.records[0], 0, 4), "DSI ");
    EXPECT_EQ(textAt(a.records[0], 8, 16), "SYS1.NLT.PROFILE");
}

TEST_F(ProfileTest, GroupsAreAddedConnectedUpdatedAndDeletedWithTheirMembers)
{
    ASSERT_EQ(group(HRB_ADD, HRB_LPGROUP, "LPG1", "first").returnCode(), 0u);
    ASSERT_EQ(members(HRB_CONNECT, HRB_LPGROUP, "LPG1", {"LP01", "LP02"}).returnCode(), 0u);
    ASSERT_EQ(group(HRB_ADD, HRB_OSGROUP, "OSG1").returnCode(), 0u);
    ASSERT_EQ(members(HRB_CONNECT, HRB_OSGROUP, "OSG1", {"OS2"}).returnCode(), 0u);
    const HomAnswer lp = groups(HRB_LPGROUP);
    EXPECT_EQ(names(lp), (std::vector<std::string>{"DAGILPG1    ", "PAI LP01    ", "PAI LP02    "}));
    EXPECT_EQ(le_get32(lp.records[0].data() + 52), 2u);
    EXPECT_EQ(le_get32(lp.records[0].data() + 4), 80u);
    EXPECT_EQ(names(groups(HRB_OSGROUP, "OSG1")), (std::vector<std::string>{"DAGIOSG1    ", "OSI OS2     "}));

    ASSERT_EQ(group(HRB_UPDATE, HRB_LPGROUP, "LPG1", "renamed %s").returnCode(), 0u);
    ASSERT_EQ(members(HRB_DISCONNECT, HRB_LPGROUP, "LPG1", {"LP01"}).returnCode(), 0u);
    const HomAnswer one = groups(HRB_LPGROUP, "LPG1");
    EXPECT_EQ(names(one), (std::vector<std::string>{"DAGILPG1    ", "PAI LP02    "}));
    EXPECT_EQ(textAt(one.records[0], 16, 10), "renamed %s");

    const struct {
        HomAnswer answer;
        const char* message;
    } refused[] = {
        {group(HRB_ADD, HRB_LPGROUP, "LPG1"), "the group LPG1 is defined already"},
        {members(HRB_CONNECT, HRB_LPGROUP, "LPG1", {"LP02"}), "PROC1.0.LP02 is a member already"},
        {members(HRB_CONNECT, HRB_LPGROUP, "LPG1", {"LP01", "LP09"}), "PROC1.0.LP09 is not defined"},
        {members(HRB_DISCONNECT, HRB_OSGROUP, "OSG1", {"OS1"}), "OS1 is not a member"},
        {group(HRB_DELETE, HRB_OSGROUP, "NOSUCH"), "the group NOSUCH is not defined"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(r.answer.returnCode(), HOM_FAILED) << r.message;
    // A refused connect keeps the members as they were.
    EXPECT_EQ(names(groups(HRB_LPGROUP, "LPG1")).size(), 2u);
    ASSERT_EQ(group(HRB_DELETE, HRB_LPGROUP, "LPG1").returnCode(), 0u);
    EXPECT_EQ(names(groups(HRB_LPGROUP)), std::vector<std::string>{});
    ASSERT_EQ(client_.call(HRB_BACKOUT, HRB_UPKO).returnCode(), 0u);
    EXPECT_EQ(server_.store().image(), before_);
}

TEST_F(ProfileTest, PromptsAnswerFromTheOpenUpko)
{
    const std::vector<std::string> from0100 = values(prompt("CUS8", {{"QCUID", "0100"}}));
    ASSERT_GE(from0100.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(from0100.begin(), from0100.begin() + 3),
              (std::vector<std::string>{"0101", "0103", "0104"}));
    EXPECT_EQ(values(prompt("CUS8", {{"QCUID", "FFFE"}})), std::vector<std::string>{"FFFE"});
    EXPECT_EQ(prompt("CUS8", {{"QCUID", "10000"}}).returnCode(), HOM_FAILED);
    EXPECT_EQ(values(prompt("CUS1", {{"QGROUP", "FF"}})), (std::vector<std::string>{"2107-900", "3990"}));
    EXPECT_EQ(values(prompt("DVS1", {{"QGROUP", "01"}})), (std::vector<std::string>{"3390", "3390-A"}));
    EXPECT_EQ(values(prompt("PAS0", {{"QPRID", "PROCA"}})), (std::vector<std::string>{"CF", "CF/OS", "OS"}));
    // Each processor type-model once whatever its levels, the dash also
    // before an empty model.
    EXPECT_EQ(values(prompt("PRS0", {})), (std::vector<std::string>{"2964-N30", "3906-"}));
    ASSERT_EQ(group(HRB_ADD, HRB_OSGROUP, "OSG1").returnCode(), 0u);
    EXPECT_EQ(values(prompt("UTGR", {{"QGRPNAM", "OS"}})), std::vector<std::string>{"OSG1"});
    EXPECT_EQ(values(prompt("UTGR", {{"QGRPNAM", "LP"}})), std::vector<std::string>{});
    // The parameter names stand behind two characters of the value.
    EXPECT_EQ(values(prompt("DVSX", {{"QOSID", "OS1"}})),
              (std::vector<std::string>{"  OFFLINE", "  DYNAMIC", "  LOCANY", "  SHARED", "  UIRATE"}));
    EXPECT_EQ(prompt("ZZ%s", {}).returnCode(), HOM_FAILED);
    EXPECT_EQ(messages(), std::vector<std::string>{"the prompt ZZ%s is not served by this host"});
}

// The CHPID types of a range and the frame sizes of a type: the processor,
// range and type each checked, the range's types those of the host's list.
TEST_F(ProfileTest, ChpidRangesOfAProcessorTakeTheHostsTypesAndFrameSizesComeFromTheTable)
{
    server_.settings().frameSizes[24] = {"16", "24", "40", "64"};
    using Elements = std::vector<std::pair<const char*, const char*>>;
    const auto range = [&](const char* proc, const char* first, const char* length) {
        return prompt("CHS0", Elements{{"QPRID", proc}, {"CPQCPID", first}, {"QCRANGE", length}, {"QCSID", "0"}});
    };
    EXPECT_EQ(values(range("PROC1", "1F0", "16")), (std::vector<std::string>{"FC", "IQD"}));
    EXPECT_EQ(values(prompt("CHS8", {{"QCHMFS", "18"}})), (std::vector<std::string>{"16", "24", "40", "64"}));
    const struct {
        HomAnswer answer;
        const char* what;
    } refused[] = {
        {range("PROC9", "00", "1"), "an unknown processor"},
        {range("PROC1", "1F0", "17"), "a range past the highest number"},
        {range("PROC1", "00", "0"), "an empty range"},
        {range("PROC1", "G0", "1"), "a number that is not hexadecimal"},
        {prompt("CHS8", {{"QCHMFS", "E"}}), "a type without frame sizes"},
        {prompt("CHS8", {}), "no type"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(r.answer.returnCode(), HOM_FAILED) << r.what;
}

// The tape and DASD control units whose number begins with the text asked:
// the number, the type-model in 10 characters, the description in 32.
TEST_F(ProfileTest, TheTapeAndDasdControlUnitsArePromptedByTheirNumbersBeginning)
{
    HomUpko& upko = *server_.store().find("SYS1.IODF01");
    const struct {
        uint32_t number;
        int indicator; // 0 DASD, 1 tape, 5 another class
        const char* description;
    } units[] = {{0x0110, 0, "first DASD"}, {0x0120, 1, "a tape"}, {0x0130, 5, "a console"}, {0x2110, 0, ""}};
    std::string error;
    for (const auto& u : units) {
        LHCUI lh{};
        lh.ulCuNumber = static_cast<int32_t>(u.number);
        for (int32_t& flag : lh.alFlags4)
            flag = 'N';
        lh.alFlags4[u.indicator] = 'Y';
        std::strcpy(lh.szCuUnit, "2107");
        std::strcpy(lh.szCuModel, "900");
        std::strcpy(lh.szDescription, u.description);
        HomRecord r = UpkoBuilder::record("CUI ", 124);
        lh2rh_CUI(&lh, r.data());
        ASSERT_TRUE(HomStore::put(upko, r.data(), static_cast<uint32_t>(r.size()), error)) << error;
    }
    const std::string blanks(32, ' ');
    EXPECT_EQ(values(prompt("CUS9", {{"QCUID", "01"}})),
              (std::vector<std::string>{"01102107-900  first DASD" + blanks.substr(10),
                                        "01202107-900  a tape" + blanks.substr(6)}));
    EXPECT_EQ(values(prompt("CUS9", {{"QCUID", "211"}})), std::vector<std::string>{"21102107-900  " + blanks});
    EXPECT_EQ(values(prompt("CUS9", {})).size(), 3u);
}

} // namespace
} // namespace kwbtest
