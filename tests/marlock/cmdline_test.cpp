// The command line into the logon record, and the splash it decides on.
#include "program_fixture.h"

#include <cstring>

#include <plat/msgbox.h>
#include <plat/res.h>

#include "objs/oglobals.h"

namespace {

using marlocktest::ProgramTest;

// Checks the command line at three depths: the parser alone, the logon set-up with its splash, and
// a whole start-up. Parser results are copied into plain strings and numbers, so a table row can
// state a full expected record. The in-house flag decides how a syntax error ends: with it off the
// parser still returns 1 and shows nothing, with it on it shows the warning and returns 0. Boxes
// and dialogs must be queued before the call that raises them.
constexpr char kSyntaxWarning[] =
    "Invalid combination or syntax of command line arguments, or maximum number of arguments exceeded.";

// The defaults matter: {} in a table row means that nothing at all was stored.
struct Fields {
    std::string destination, userId, password;
    int32_t traceGiven = 0, traceOn = 0;
    std::string configFileName;
};

Fields fieldsOf(const LogonData& l)
{
    return Fields{l.destination, l.userId, l.password, l.traceGiven, l.traceOn, l.configFileName};
}

void expectFields(const Fields& got, const Fields& want)
{
    EXPECT_EQ(got.destination, want.destination);
    EXPECT_EQ(got.userId, want.userId);
    EXPECT_EQ(got.password, want.password);
    EXPECT_EQ(got.traceGiven, want.traceGiven);
    EXPECT_EQ(got.traceOn, want.traceOn);
    EXPECT_EQ(got.configFileName, want.configFileName);
}

class CommandLine : public ProgramTest {
protected:
    // Most tests here call the parser without run, so the instance, the resources and the
    // application name are set up by hand; the name is the title expected on the warning box.
    void SetUp() override
    {
        ProgramTest::SetUp();
        state().instance = plat_moduleHandle(nullptr);
        marlockres_register(state().instance);
        lstrcpy(oglobals_getAppName(), "Lattimer");
    }
    // The record marlock_parseCommandLine fills, and its result.
    int32_t parse(const std::string& line, LogonData& logon)
    {
        // The parser takes a writable buffer, so it gets a copy and the table's line stays intact
        // for the second pass.
        std::string buffer = line;
        // Zeroed first, so a field the parser leaves alone reads as empty or 0.
        std::memset(&logon, 0, sizeof logon);
        return marlock_parseCommandLine(buffer.data(), &logon);
    }
};

// Builds n words with one ID= in front: words(3) is "ID=U DEST=X DEST=X".
std::string words(int n)
{
    std::string line;
    for (int i = 0; i < n; ++i)
        line += i ? " DEST=X" : "ID=U";
    return line;
}

TEST_F(CommandLine, KeywordsQuotesAndLimitsFillTheRecordOrMakeASyntaxError)
{
    const std::string longName(260, 'n');
    // The fields also pin down what survives an error. A repeated keyword keeps the first value,
    // an unknown word does not stop later ones, but an overlong ID= does: the DEST=X after it is
    // not stored. With 20 words even the first is not stored, while 19 are still walked.
    struct Case {
        std::string line;
        Fields fields;
        bool syntaxError;
    } cases[] = {
        {"", {}, false},
        {"dest=h id=u password=p", {"H", "U", "P", 0, 0, ""}, false},
        {"ID=A ID=B", {"", "A", "", 0, 0, ""}, true},
        {"FOO DEST=X", {"X", "", "", 0, 0, ""}, true},
        {"TRACE=on", {"", "", "", 1, 1, ""}, false},
        {"TRACE=OFFLINE", {"", "", "", 1, 0, ""}, false},
        {"TRACE=ONE", {}, true},
        {"TRACE=", {}, true},
        {"TRACE=ON TRACE=OFF", {"", "", "", 1, 1, ""}, true},
        {words(19), {"X", "U", "", 0, 0, ""}, true}, // the second DEST= stops the walk
        {words(20), {}, true},
        {"\"missing.kwb\"", {"", "", "", 0, 0, "missing.kwb"}, false},
        {"\"\"", {}, false},
        // Values longer than their fields are refused, never copied.
        {"DEST=ABCDEFGH", {"ABCDEFGH", "", "", 0, 0, ""}, false},
        {"DEST=ABCDEFGHI", {}, true},
        {"ID=ABCDEFGHI DEST=X", {}, true},
        {"PASSWORD=" + std::string(100, 'P'), {"", "", std::string(100, 'P'), 0, 0, ""}, false},
        {"PASSWORD=" + std::string(101, 'P'), {}, true},
        {"\"" + longName.substr(0, 259) + "\"", {"", "", "", 0, 0, longName.substr(0, 259)}, false},
        {"\"" + longName + "\"", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        LogonData logon;
        // Each line is parsed twice, and the fields are compared in this first pass only.
        setInHouse(0);
        EXPECT_EQ(parse(c.line, logon), 1) << "silent outside in-house mode";
        expectFields(fieldsOf(logon), c.fields);
        setInHouse(1);
        if (c.syntaxError)
            user.answerBox(IDOK, {kSyntaxWarning, "Lattimer", MB_OK | MB_ICONWARNING});
        EXPECT_EQ(parse(c.line, logon), c.syntaxError ? 0 : 1);
        // Nothing pending means the warning came whenever it was queued.
        EXPECT_EQ(user.pending(), 0u);
        setInHouse(0);
    }
}

TEST_F(CommandLine, ALineThatNamesAnExistingFileIsTakenWholeEvenWithBlanks)
{
    const std::string path = tempDir() + "/my plan.kwb";
    writeFile(path, "x");
    LogonData logon;
    // The name holds a blank and no quotes, so only the file's existence keeps it in one piece; it
    // must be written before the parse.
    EXPECT_EQ(parse(path, logon), 1);
    EXPECT_EQ(std::string(logon.configFileName), path) << "not upper-cased, not split";
}

TEST_F(CommandLine, TheSplashShowsUnlessAllThreeLogonValuesAreGiven)
{
    struct Case {
        const char* line;
        bool splash;
    } cases[] = {
        {"", true},
        {"ID=U PASSWORD=P", true},
        {"DEST=H ID=U PASSWORD=P", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Moving the clock on by 15 seconds lets the splash run out without a click.
        if (c.splash)
            user.answerDialog("ABOUT", [](kwbtest::Dialog&) { plat_userAdvanceClock(15000); });
        std::string line = c.line;
        LogonData logon;
        EXPECT_EQ(marlock_initLogonData(&logon, line.data()), 1);
        EXPECT_EQ(user.pending(), 0u);
        // The string keeps its length, so this looks at every byte of the former text, password
        // included.
        EXPECT_EQ(line.find_first_not_of('\0'), std::string::npos) << "the line is wiped";
    }
}

TEST_F(CommandLine, ASyntaxErrorInInHouseModeEndsTheStartUpWithResult0)
{
    setInHouse(1);
    user.answerBox(IDOK, {kSyntaxWarning, "Lattimer", MB_OK | MB_ICONWARNING});
    // The repeated ID= is the error; no splash is queued, because the start-up ends before one is
    // due.
    EXPECT_EQ(run("ID=A ID=B"), 0);
    EXPECT_EQ(state().mainWindow, nullptr) << "no window was made";
}

} // namespace
