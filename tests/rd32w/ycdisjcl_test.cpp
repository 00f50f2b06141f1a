// The agent's job: job names, the substitution of the skeleton's tags, the
// job-card checks that keep the password inside one job card, and the names
// that the dispatcher takes from a request.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "dispatcher_fixture.h"
#include "jclline.h"

namespace {

using kwbtest::PlatformRoot;

class JobGeneration : public kwbtest::DispatcherFixture {
protected:
    // A request's parameters as the port search leaves them.
    void prepare(t_aparms& parms, const char* user = "ZAQ", uint32_t port = 10000)
    {
        fill(parms, user);
        parms.setWord(t_aparms::agentPort, port);
    }
    std::string job() { return PlatformRoot::readFile(cfg_.output); }
    std::string firstError() const
    {
        const t_yerr* first = server_.getErrorStack()->first();
        return first ? first->message : "";
    }
};

TEST_F(JobGeneration, JobNamesFromTheTemplateTheCounterOrTheNumber)
{
    const struct {
        const char* pattern;
        const char* user;
        uint32_t port;
        int32_t firstNumber;
        const char* first;
        const char* second;
    } cases[] = {
        // Two letters and the user id, then the counter in base 36.
        {"AB+U", "ZAQ1", 10000, 0, "ABZAQ101", "ABZAQ102"},
        // "C", zeros, and the number's last three digits and the port's last two.
        {"", "ZAQ", 10042, 7, "C0000742", "C0000742"},
        // "+X" is dropped: "AB", one zero and the digits.
        {"A+XB", "ZAQ", 10005, 1234, "AB023405", "AB023405"},
        {"ABCDEFGHIJ", "ZAQ", 10000, 0, "ABCDEFG1", "ABCDEFG2"},
        {"+u", "ZAQ1", 10000, 0, "ZAQ10001", "ZAQ10002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        state_.jobCounter = 0;
        state_.lastAgentPort = 9999;
        cfg_.jobNameTemplate = c.pattern;
        cfg_.firstNumber = c.firstNumber;
        apply();
        for (const char* expected : {c.first, c.second}) {
            t_aparms parms;
            prepare(parms, c.user, c.port);
            ASSERT_EQ(server_.gen_agent_jcl(parms), 0) << firstError();
            EXPECT_STREQ(server_.jobName(), expected);
            EXPECT_EQ(job().rfind(std::string("//") + expected + " JOB ", 0), 0u) << job();
        }
    }
}

TEST_F(JobGeneration, EveryTagOfTheTableIsReplaced)
{
    t_aparms parms;
    prepare(parms);
    const struct {
        t_aparms::Field field;
        const char* value;
    } fields[] = {
        {t_aparms::accounting, "ACCT1"},      {t_aparms::programmer, "PRG"}, {t_aparms::notify, "NTFY"},
        {t_aparms::stepLibrary, "STEP.LIB"},  {t_aparms::logMask, "IE"},     {t_aparms::messagePrefix, "PFX"},
        {t_aparms::agentArguments, "ARGS=1"}, {t_aparms::jobLine1, "L1"},    {t_aparms::jobLine2, "L2"},
        {t_aparms::jobLine3, "L3"},
    };
    for (const auto& f : fields)
        parms.setText(f.field, f.value);
    ASSERT_EQ(server_.gen_agent_jcl(parms), 0) << firstError();
    const std::string text = job();
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
    const char* expected[] = {
        "//ABCD", // placeholder, replaced below
        "JOB (ACCT1),'PRG',CLASS=A,MSGCLASS=0,\n",
        "//         REGION=128M,USER=ZAQ,PASSWORD=SECRET,NOTIFY=NTFY\n",
        "//* host.example LOCALSYS ",
        " NOLOG \n",
        "//AGENT    EXEC PGM=TXWQAGNT,PARM='10000 60 MSK=IE MPX=\"PFX\" ARGS=1'\n",
        "//         DD DISP=SHR,DSN=STEP.LIB\n",
        "//SYSOUT   DD SYSOUT=*\n//SYSPRINT DD SYSOUT=*\n//CEEDUMP  DD SYSOUT=*\n",
        "//NLTPROF  DD DISP=SHR,DSN=&SYSUID..NLT.PROFILE\n//NLTTRACE DD DISP=SHR,DSN=&SYSUID..KWB.TRACE\n",
        "//* L1 L2 L3\n",
    };
    for (size_t i = 1; i < sizeof expected / sizeof expected[0]; ++i)
        EXPECT_NE(text.find(expected[i]), std::string::npos) << expected[i] << "\n" << text;
    EXPECT_EQ(text.rfind(std::string("//") + server_.jobName() + " JOB", 0), 0u);
    // The time stamp, as "%04d-%02d-%02d %02d:%02d:%02d".
    const std::string stamp = parms.text(t_aparms::timeStamp);
    ASSERT_EQ(stamp.size(), 19u);
    EXPECT_NE(text.find("LOCALSYS " + stamp + " NOLOG"), std::string::npos);
    // The table's 26 entries and the empty "<ENV>".
    EXPECT_EQ(server_.substitutionCount(), 27);
    // Cleared as soon as the table had it, and emptied in the table.
    EXPECT_STREQ(parms.text(t_aparms::password), "");
    EXPECT_FALSE(kwbtest::holds(reinterpret_cast<const uint8_t*>(server_.substitutions()),
                                sizeof(t_jclentry) * jclMaxEntries, "SECRET"));
    EXPECT_EQ(state_.lastAgentPort, 10000u);
    // Only the dispatcher's user may read it.
    struct stat st {};
    ASSERT_EQ(::stat(cfg_.output.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(JobGeneration, TheMessagePrefixAddsSubstitutionsAndTheClauseIsText)
{
    PlatformRoot::writeFile(cfg_.skeleton, "//<JOBNAM> JOB ,'X',USER=<USER><PASSWD>\n//* [<X>] [<Y>] [<ENV>] [<AV>]\n");
    const struct {
        const char* name;
        const char* prefix;
        const char* clause;
        const char* line1End;
        const char* line2;
        int32_t entries;
    } cases[] = {
        {"two pairs", "$<X>$1$<Y>$2$", ",PASSWORD=%s", "USER=ZAQ,PASSWORD=SECRET\n", "//* [1] [2] [] []\n", 29},
        {"an unclosed pair is not taken", "$<X>$1$<Y>$2", ",PASSWORD=%s", "USER=ZAQ,PASSWORD=SECRET\n",
         "//* [1] [<Y>] [] []\n", 28},
        {"<ENV> with a value", "$<ENV>$prod$", ",PASSWORD=%s", "USER=ZAQ,PASSWORD=SECRET\n",
         "//* [<X>] [<Y>] [prod] []\n", 27},
        // Read as text: only "%s" is the password, nothing else is a format.
        {"clause with other formats", "", ",PASSWORD=%s%d%n%x", "USER=ZAQ,PASSWORD=SECRET%d%n%x\n",
         "//* [<X>] [<Y>] [] []\n", 27},
        // A value never brings in a tag: the password stays in its place.
        {"a value holding the password's tag", "$<X>$<PASSWD>$", ",PASSWORD=%s", "USER=ZAQ,PASSWORD=SECRET\n",
         "//* [<PASSWD>] [<Y>] [] []\n", 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t_aparms parms;
        prepare(parms);
        parms.setText(t_aparms::messagePrefix, c.prefix);
        parms.setText(t_aparms::passwordClause, c.clause);
        ASSERT_EQ(server_.gen_agent_jcl(parms), 0) << firstError();
        const std::string text = job();
        const size_t lineEnd = text.find('\n') + 1;
        EXPECT_EQ(text.substr(lineEnd - std::strlen(c.line1End), std::strlen(c.line1End)), c.line1End) << text;
        EXPECT_EQ(text.substr(lineEnd), c.line2);
        EXPECT_EQ(server_.substitutionCount(), c.entries);
    }
    EXPECT_NE(log_.text().find("apply additional substitution: \"<X>\" -> \"1\""), std::string::npos);
}

// The names a request may give: used only when the dispatcher allows it,
// and then only inside its folders.
TEST_F(JobGeneration, NamesFromTheRequestOnlyAsAllowed)
{
    const std::string skeletons = root_.path() + "/skeletons";
    const std::string jobs = root_.path() + "/jobs";
    const std::string logs = root_.path() + "/logs";
    PlatformRoot::writeFile(skeletons + "/own.jcl", "//<JOBNAM> JOB ,'OWN',USER=<USER><PASSWD>\n");
    PlatformRoot::writeFile(jobs + "/.keep", "");
    const struct {
        const char* name;
        bool allow;
        const char* skeleton;
        const char* output;
        const char* log;
        int32_t rc;
        std::string jobFile;
        std::string logName;
    } cases[] = {
        {"not allowed: the dispatcher's", false, "own.jcl", "mine.jcl", "KWB%d.LOG", 0, cfg_.output, "NOLOG"},
        {"allowed: in the folders", true, "own.jcl", "mine.jcl", "KWB%d.LOG", 0, jobs + "/mine.jcl",
         logs + "/KWB1.LOG"},
        {"a DD name is the dispatcher's", true, "", "DD:JCLOUT", "", 0, cfg_.output, "NOLOG"},
        {"a skeleton outside its folder", true, "../agent.jcl", "mine.jcl", "", 406, "", ""},
        {"a job file outside its folder", true, "own.jcl", "/tmp/mine.jcl", "", 407, "", ""},
        {"a log outside its folder", true, "own.jcl", "mine.jcl", "../x.log", 0, jobs + "/mine.jcl", "NOLOG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state_.jobCounter = 0;
        state_.lastAgentPort = 9999;
        cfg_.allowOverrides = c.allow;
        cfg_.skeletonFolder = skeletons;
        cfg_.outputFolder = jobs;
        cfg_.logFolder = logs;
        apply();
        t_aparms parms;
        prepare(parms);
        parms.setText(t_aparms::jobSkeleton, c.skeleton);
        parms.setText(t_aparms::jobOutput, c.output);
        parms.setText(t_aparms::logDataSet, c.log);
        EXPECT_EQ(server_.gen_agent_jcl(parms), c.rc) << firstError();
        EXPECT_EQ(server_.jobFile(), c.jobFile);
        if (c.rc == 0) {
            EXPECT_STREQ(parms.text(t_aparms::logDataSet), c.logName.c_str());
        }
        EXPECT_FALSE(std::ifstream("/tmp/mine.jcl").good());
    }
}

TEST_F(JobGeneration, ALineTooLongOnceSubstitutedIsRefusedAndNoJobIsLeft)
{
    PlatformRoot::writeFile(cfg_.skeleton,
                            "//<JOBNAM> JOB ,'X',USER=<USER><PASSWD>\n//* <ACCT><ACCT><ACCT><ACCT><ACCT>\n");
    t_aparms parms;
    prepare(parms);
    parms.setText(t_aparms::accounting, std::string(60, 'A').c_str());
    EXPECT_EQ(server_.gen_agent_jcl(parms), 408);
    EXPECT_EQ(firstError(), "JCL validation error on KWB agent skeleton " + cfg_.skeleton +
                                ": line 2: line longer than 255 characters once substituted");
    // Recorded where the refusal was found, as a path within the tree.
    EXPECT_STREQ(server_.getErrorStack()->first()->sourceFile, "src/rd32w/ycdisjcl.cpp");
    EXPECT_FALSE(std::ifstream(cfg_.output).good());
    EXPECT_STREQ(parms.text(t_aparms::password), "");
}

TEST_F(JobGeneration, NoJobWhenTheRequestSaysSo)
{
    t_aparms parms;
    prepare(parms);
    parms.setWord(t_aparms::flags, t_aparms::flagNoAgentJob);
    EXPECT_EQ(server_.gen_agent_jcl(parms), 0);
    EXPECT_FALSE(std::ifstream(cfg_.output).good());
    EXPECT_STREQ(parms.text(t_aparms::password), "");
    EXPECT_EQ(state_.lastAgentPort, 9999u);
    EXPECT_NE(log_.text().find("skipping agent JCL generation"), std::string::npos);
}

// The verbose job-card log, switched on by job line 3, never shows the
// password.
TEST_F(JobGeneration, TheVerboseJobCardLogMasksThePassword)
{
    for (const char* clause : {",PASSWORD=%s", ",PW=%s"}) {
        SCOPED_TRACE(clause);
        const std::string before = log_.text();
        t_aparms parms;
        prepare(parms);
        parms.setText(t_aparms::jobLine3, "%&j");
        parms.setText(t_aparms::passwordClause, clause);
        ASSERT_EQ(server_.gen_agent_jcl(parms), 0) << firstError();
        const std::string added = log_.text().substr(before.size());
        EXPECT_NE(added.find("JOB card=<"), std::string::npos) << added;
        EXPECT_NE(added.find("Found: parameter USER     in job card"), std::string::npos) << added;
        EXPECT_EQ(added.find("SECRET"), std::string::npos) << added;
    }
}

// The checker on skeletons: the code, and the line it names.
TEST(JobCards, TheCheckFindsWhereThePasswordCouldLeaveTheJobCard)
{
    t_jclentry table[2] = {};
    std::strcpy(table[0].tag, "<USER>");
    std::strcpy(table[0].value, "ZAQ");
    std::strcpy(table[1].tag, jclPasswordTag);
    std::strcpy(table[1].value, ",PASSWORD=SECRET");
    const std::string col16 = "//" + std::string(13, ' ');
    const std::string col17 = "//" + std::string(14, ' ');
    const struct {
        const char* name;
        std::string skeleton;
        int32_t rc;
        const char* text;
    } cases[] = {
        {"a job card continued", "//J1 JOB ,'ZAQ',CLASS=A,\n//         USER=<USER><PASSWD>\n//S1 EXEC PGM=X\n", 0, ""},
        {"comment lines inside the card", "//J1 JOB ,'ZAQ',\n//* note\n//   USER=<USER><PASSWD>\n", 0, ""},
        {"a quoted string continued from column 16",
         "//J1 JOB ,'A NAME" + std::string(54, 'X') + "\n" + col16 + "END',USER=<USER><PASSWD>\n", 0, ""},
        {"no job card", "//S1 EXEC PGM=X\n", -7, "no JOB card found"},
        {"a step line with the password", "//J1 JOB ,'ZAQ',USER=ZAQ\n//S1 EXEC PGM=X,PARM='<PASSWD>'\n", -9,
         "line 2: <PASSWD> pattern outside of JOB card"},
        {"two in one continued card", "//* first\n//J1 JOB ,'ZAQ',USER=ZAQ<PASSWD>,\n//         CLASS=A<PASSWD>\n", -10,
         "line 2: more than one <PASSWD> pattern in JOB card"},
        {"a card without parameters", "//J1 JOB\n", -3, "line 1: missing keyword parameter USER=user"},
        {"an unclosed quote", "//J1 JOB ,'ZAQ,USER=ZAQ<PASSWD>\n", -5, "line 1: unmatched quote"},
        {"an open parenthesis", "//J1 JOB (ACCT,'ZAQ',USER=ZAQ<PASSWD>\n", -6, "line 1: missing closing parenthesis"},
        // The next parameters must start before column 17: the card ends
        // before that line, which then holds the password outside it.
        {"continued into column 16", "//J1 JOB ,'ZAQ',\n" + col16 + "USER=ZAQ<PASSWD>\n", 0, ""},
        {"continued into column 17", "//J1 JOB ,'ZAQ',\n" + col17 + "USER=ZAQ<PASSWD>\n", -9,
         "line 2: <PASSWD> pattern outside of JOB card"},
        {"a line that does not fit", "//J1 JOB ,'ZAQ'\n//*" + std::string(4100, 'X') + "\n", -2,
         "line 2: string buffer overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fputs(c.skeleton.c_str(), file);
        std::rewind(file);
        char text[256];
        EXPECT_EQ(JclLine::verify_secure_job_cards(table, 2, file, text, false, nullptr), c.rc);
        EXPECT_STREQ(text, c.text);
        // Rewound for the generation.
        EXPECT_EQ(std::ftell(file), 0);
        std::fclose(file);
    }
}

TEST_F(JobGeneration, ACheckFailureReachesTheClientAs408)
{
    PlatformRoot::writeFile(cfg_.skeleton, "//J1 JOB ,'ZAQ',USER=ZAQ\n//S1 EXEC PGM=X,PARM='<PASSWD>'\n");
    t_aparms parms;
    fill(parms);
    t_agentreply reply;
    std::string text;
    EXPECT_EQ(startAgent(parms, reply, text), 408);
    EXPECT_EQ(text, "JCL validation error on KWB agent skeleton " + cfg_.skeleton +
                        ": line 2: <PASSWD> pattern outside of JOB card");
}

} // namespace
