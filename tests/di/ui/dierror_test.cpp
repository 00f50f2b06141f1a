/*
 * Follows an error code from the host interface to what the user gets to see: a message box, a
 * dialog for one message, a list of several, or nothing. The fake host supplies queued message
 * replies and help texts, and the scripted user answers the windows, so both must be prepared
 * before the display is called. Messages logged locally compete with the host's for the same
 * display. The remaining tests cover the neighbouring services that read help lines, send commands
 * and collect message texts.
 */
#include "di/dierror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "di/msglist.h"
#include "di_fixture.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "plat/controls.h"
#include "support/assert_hook.h"
#include "support/scripted_user.h"

namespace {

using kwbtest::Dialog;

// An empty key is the normal case here; the explanation is then looked up by the message text
// instead.
HOMMsg hostMessage(const char* text, char severity, const char* key = "")
{
    return HOMMsg{text, severity, "", key};
}

class HostErrorDisplay : public kwbtest::DiTest {
protected:
    // The rows of a message list: the texts by item data, in list box order.
    static std::vector<int32_t> rows(Dialog& d)
    {
        // Item data is collected rather than row text because it tells which message a row stands
        // for: {0, 1} means the first and second message added, in that order.
        std::vector<int32_t> out;
        const int n = static_cast<int>(SendMessage(d.item(IDC_MSG_LIST), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i)
            out.push_back(static_cast<int32_t>(d.itemData(IDC_MSG_LIST, i)));
        return out;
    }

    kwbtest::ScriptedUser user;
};

// What the user sees for one code: boxes by text and message dialogs with
// their number of rows.
struct DisplayCase {
    const char* name;
    // May be empty, in which case the fake host is left as constructed.
    std::function<void(kwbtest::FakeHost&)> arrange;
    uint32_t code;
    bool nullOwner;
    // An entry starting with "box " gives the exact text of a message box. Any other entry is a
    // dialog template name followed by its number of rows.
    std::vector<std::string> seen;
};

TEST_F(HostErrorDisplay, EachKindOfCodeShowsWhatItMeans)
{
    // A local error number is the code without its top bit: 0x80002710 leaves 0x2710, which is
    // 10000. Other codes make the display fetch messages from the host, whose reply holds the
    // messages, a reason code and the return code of the fetch itself.
    const DisplayCase cases[] = {
        {"local error", {}, 0x80002710u, false, {"box \nLocal error 10000."}},
        {"local error, no owner", {}, 0x80002710u, true, {"box \nLocal error 10000."}},
        {"no message, error",
         [](kwbtest::FakeHost& h) {
             // The 17 in the box is the reason code of the reply. The code given to the display
             // only selects the wording: 0x80000005 yields the error text, and 0 with the same
             // reply yields the informational one.
             h.messageReplies.push_back({{}, 17, 0});
         },
         0x80000005u,
         false,
         {"box HOM Interface error.\r\n\r\nPlease contact Corvell technical support and refer to this Reason code: "
          "\"17\"."}},
        {"no message, no error",
         [](kwbtest::FakeHost& h) {
             h.messageReplies.push_back({{}, 17, 0});
         },
         0,
         false,
         {"box HOM warning/informational message -- Reason code: 17"}},
        {"no message, internal ones hidden",
         [](kwbtest::FakeHost& h) {
             h.hideInternalMessages = true;
             h.messageReplies.push_back({{}, 17, 0});
         },
         0x80000005u,
         false,
         {}},
        {"one message",
         [](kwbtest::FakeHost& h) {
             h.messageReplies.push_back({{hostMessage("QAV0001  One", 'E')}, 0, 0});
         },
         0x80000005u,
         true,
         {"ONE_MESSAGE 1"}},
        {"two messages",
         [](kwbtest::FakeHost& h) {
             h.messageReplies.push_back({{hostMessage("QAV0001  One", 'E'), hostMessage("QAV0002  Two", 'W')}, 0, 0});
         },
         0x80000005u,
         false,
         {"MESSAGE_LIST 2"}},
        {"recursive chain shows one",
         [](kwbtest::FakeHost& h) {
             // Three messages arrive, yet with this flag set the dialog for a single message
             // appears instead of the list.
             h.showOneRecursiveMessageOnly = true;
             h.messageReplies.push_back({{hostMessage("QAV0001  One", 'E'), hostMessage("QAV0002  Two", 'W'),
                                          hostMessage("QAV0003  Three", 'W')},
                                         0,
                                         0});
         },
         0x80000005u,
         false,
         {"ONE_MESSAGE 1"}},
        {"failing fetch in house",
         [](kwbtest::FakeHost& h) {
             // The in-house setting wins: the failed fetch is reported even though internal
             // messages are hidden.
             setInHouse(1);
             h.hideInternalMessages = true;
             h.messageReplies.push_back({{}, 0, static_cast<int32_t>(0x80000001u)});
         },
         0x80000005u,
         false,
         {"box hiErrMsgCount returned bad hirc"}},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own host, so replies and flags left by one cannot influence the next.
        kwbtest::FakeHost fresh;
        kwbtest::FakeHostScope scope(fresh);
        if (c.arrange)
            c.arrange(fresh);
        std::vector<std::string> seen;
        for (const std::string& s : c.seen) {
            if (s.rfind("box ", 0) == 0) {
                // A local error box belongs to the owner passed in, which may be null, and has no
                // icon. The host boxes belong to the last active popup of the main window and
                // carry the information icon.
                const HWND owner = s.find("Local error") != std::string::npos ? (c.nullOwner ? nullptr : mainWindow())
                                                                              : GetLastActivePopup(mainWindow());
                const UINT style = s.find("Local error") != std::string::npos ? MB_OK : MB_OK | MB_ICONINFORMATION;
                user.answerBox(IDOK, {s.substr(4), kAppName, style, owner});
            } else {
                const std::string name = s.substr(0, s.find(' '));
                // The name is captured by value because it goes out of scope before the dialog
                // opens. The seen vector outlives the display call, so a reference is enough.
                user.answerDialog(name.c_str(), [&seen, name](Dialog& d) {
                    // Only the list is counted. For any other dialog the 1 is written here, and
                    // its appearance is the whole proof.
                    if (name == "MESSAGE_LIST")
                        seen.push_back(name + " " + std::to_string(rows(d).size()));
                    else
                        seen.push_back(name + " 1");
                    d.ok();
                });
            }
        }
        diDisplayHIError(c.nullOwner ? nullptr : mainWindow(), c.code);
        EXPECT_EQ(user.pending(), 0u);
        // Boxes add nothing to seen; that they appeared follows from no answer being left pending.
        // Only the dialogs are looked up here.
        for (const std::string& s : c.seen) {
            if (s.rfind("box ", 0) != 0) {
                EXPECT_NE(std::find(seen.begin(), seen.end(), s), seen.end()) << s;
            }
        }
        // The setting is global, so it is reset after each case and not left on for later tests.
        setInHouse(0);
    }
}

TEST_F(HostErrorDisplay, LocalMessagesShowOnceWithCodeZeroAndNeverAfterAnError)
{
    // A local text has a letter such as W or E as its ninth character, where the host texts have a
    // second blank and pass the severity separately.
    errmess_logLocalMessage("QAV0010 WLocal one");
    errmess_logLocalMessage("QAV0011 ELocal two");
    // The host's reply is queued before the first display to show that local messages take
    // precedence: the first call leaves it untouched and the second one fetches it.
    host.messageReplies.push_back({{hostMessage("QAV0001  Host", 'E'), hostMessage("QAV0002  Host", 'W')}, 0, 0});
    std::vector<size_t> shown;
    user.answerDialog("MESSAGE_LIST", [&](Dialog& d) {
        shown.push_back(rows(d).size());
        EXPECT_FALSE(d.enabled(IDC_MSG_EXPLAIN)) << "no selection";
        d.select(IDC_MSG_LIST, 0);
        EXPECT_FALSE(d.enabled(IDC_MSG_EXPLAIN)) << "a local message has no details";
        EXPECT_TRUE(d.enabled(IDC_MSG_DELETE));
        d.ok();
    });
    diDisplayHIError(mainWindow(), 0);
    EXPECT_EQ(host.calls("hiGetMessages"), 0) << "the local messages, not the host's";
    user.answerDialog("MESSAGE_LIST", [&](Dialog& d) {
        shown.push_back(rows(d).size());
        d.select(IDC_MSG_LIST, 0);
        EXPECT_TRUE(d.enabled(IDC_MSG_EXPLAIN)) << "a host message has an explanation";
        d.ok();
    });
    diDisplayHIError(mainWindow(), 0);
    EXPECT_EQ(shown, (std::vector<size_t>{2, 2}));
    EXPECT_EQ(host.calls("hiGetMessages"), 1);

    errmess_logLocalMessage("QAV0012 WNever seen");
    host.messageReplies.push_back({{hostMessage("QAV0003  Host", 'E')}, 0, 0});
    user.answerDialog("ONE_MESSAGE", [](Dialog& d) {
        // The field shows the first eight characters of the text, so the blank after the number
        // belongs to the expected value.
        EXPECT_EQ(d.text(IDC_MSG_ID_TEXT), "QAV0003 ");
        d.ok();
    });
    diDisplayHIError(mainWindow(), 0x80000005u);
    // An empty reply with internal messages hidden shows nothing, so a window at this point could
    // only come from the local message.
    host.messageReplies.push_back({{}, 0, 0});
    host.hideInternalMessages = true;
    diDisplayHIError(mainWindow(), 0);
    // One fetch came from the earlier display, one from the error and one from the last call. Had
    // the local message survived the error, the last call would have shown it without asking the
    // host, and the count would be 2.
    EXPECT_EQ(host.calls("hiGetMessages"), 3) << "the dropped local message is not shown";
}

TEST_F(HostErrorDisplay, TheLastHostMessagesKeepTheirBlankAndEndWithNull)
{
    host.messageReplies.push_back({{hostMessage("QAV0001  One", 'E'), hostMessage("QAV0002  Two", 'W')}, 0, 0});
    user.answerDialog("MESSAGE_LIST", [](Dialog& d) { d.ok(); });
    diDisplayHIError(mainWindow(), 0x80000005u);
    ASSERT_NE(diGetHIErrorMessage(1), nullptr);
    EXPECT_STREQ(diGetHIErrorMessage(0), "QAV0001  One");
    EXPECT_STREQ(diGetHIErrorMessage(1), "QAV0002  Two");
    // Two messages make 0 and 1 the valid indexes. An index beyond either end gives null, so a
    // caller can count up from 0 until null comes back.
    EXPECT_EQ(diGetHIErrorMessage(2), nullptr);
    EXPECT_EQ(diGetHIErrorMessage(-1), nullptr);
}

TEST_F(HostErrorDisplay, AMadeUpMessageFollowsTheHostsAndExplainsWithItsKey)
{
    host.messageReplies.push_back({{hostMessage("QAV0001  Host", 'E')}, 0, 0});
    host.help["QAV9999"] = {"Explanation:", "\tMade up."};
    user.answerDialog("MESSAGE_LIST", [](Dialog& d) {
        ASSERT_EQ(rows(d), (std::vector<int32_t>{0, 1})) << "in order of addition";
        // Row 1 is the made-up message, behind the one fetched from the host. Its explanation is
        // found under the separate key QAV9999, not under its text.
        d.select(IDC_MSG_LIST, 1);
        d.click(IDC_MSG_EXPLAIN);
        d.ok();
    });
    // This dialog opens from the click above while the list is still on screen, so its answer has
    // to be waiting before the logging call starts.
    user.answerDialog("MESSAGE_DETAILS", [](Dialog& d) {
        EXPECT_EQ(d.text(3011), "Explanation:\r\nMade up.");
        d.ok();
    });
    errmess_logFakedHOMMessage(mainWindow(), "QAV9999 WMade up", "QAV9999", 20484);
    EXPECT_EQ(host.calls("hiHelpCount"), 1);
}

TEST_F(HostErrorDisplay, NothingIsShownWhenTheProgramCannotContinue)
{
    host.messageReplies.push_back({{hostMessage("QAV0001  Host", 'E')}, 0, 0});
    // No answers are queued, since neither a host code nor a local one may open a window now. The
    // flag is global and is cleared again before the check.
    setCannotContinue(1);
    diDisplayHIError(mainWindow(), 0x80000005u);
    diDisplayHIError(mainWindow(), 0x80002710u);
    setCannotContinue(0);
    EXPECT_EQ(host.calls("hiGetMessages"), 0);
}

// A failed exchange showed its text where it failed: the display adds none.
TEST_F(HostErrorDisplay, NothingMoreIsShownForAFailedExchange)
{
    host.messageReplies.push_back({{hostMessage("QAV0001  Host", 'E')}, 0, 0});
    diDisplayHIError(mainWindow(), RH_SESSION_FAILED);
    EXPECT_EQ(host.calls("hiGetMessages"), 0);
    // The code is still entered in the log although nothing is shown and no messages are fetched.
    EXPECT_EQ(diDisplayHIErrorLog().back().code, RH_SESSION_FAILED);
}

// Help lines as the host gives them and as they are kept.
struct HelpCase {
    const char* name;
    std::vector<std::string> host;
    std::vector<std::string> kept;
};

TEST_F(HostErrorDisplay, HelpLinesAreCleanedAndBeginAtTheExplanation)
{
    // In the first case a leading tab goes, an inner tab or line feed becomes a blank, trailing
    // blanks go, an empty or blank line becomes a single blank, and the end line is dropped, so
    // five lines give four. A start line counts only from its first column: the indented
    // "Explanation:" is skipped. Without a start line everything is kept.
    const HelpCase cases[] = {
        {"cleaned", {"\tone\ttab", "line\nfeed\xD5  ", "", "   ", " - end -"}, {"one tab", "line feed", " ", " "}},
        {"from the explanation",
         {"QAV0001 header", " Explanation: indented", "Explanation:", "\tText."},
         {"Explanation:", "Text."}},
        {"from the abbreviations",
         {"Title", "Abbreviations used in the processor support level", "A"},
         {"Abbreviations used in the processor support level", "A"}},
        {"no start line", {"One", "Two"}, {"One", "Two"}},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.help["KEY"] = c.host;
        OCL lines = ocl_new(4);
        EXPECT_EQ(errmess_getHelpLines("KEY", &lines), 0);
        std::vector<std::string> kept;
        for (int32_t i = 0; i < ocl_size(lines); ++i)
            kept.emplace_back(reinterpret_cast<const char*>(ocl_at(lines, i)));
        EXPECT_EQ(kept, c.kept);
        ocl_deepDelete(lines);
    }
}

TEST_F(HostErrorDisplay, AHelpErrorMidwayKeepsTheLinesSoFarAndALongKeyIsAFault)
{
    host.help["KEY"] = {"One", "Two", "Three"};
    // The second hiNextHelp call fails, so only "One" reaches the collection. The caller receives
    // the host's code together with this partial result and still has to delete the collection.
    host.script("hiNextHelp", 2, static_cast<int32_t>(0x80000009u));
    OCL lines = ocl_new(4);
    EXPECT_EQ(errmess_getHelpLines("KEY", &lines), static_cast<int32_t>(0x80000009u));
    EXPECT_EQ(ocl_size(lines), 1);
    ocl_deepDelete(lines);

    // Turns the end of the program into an exception, so the test can observe the fault and carry
    // on.
    kwbtest::ThrowingFatalEnd fatalEnd;
    OCL more = ocl_new(4);
    EXPECT_THROW(errmess_getHelpLines(std::string(256, 'K').c_str(), &more), kwbtest::FatalEnd);
    ocl_del(more);
}

TEST_F(HostErrorDisplay, AHostMessageWithoutKeyAsksHelpForItsTextCutToAKey)
{
    // The text has 9 + 300 = 309 characters. Used as a key it is cut to the limit, unlike an
    // overlong key passed directly to errmess_getHelpLines, which is fatal.
    const std::string longText = "QAV0001  " + std::string(300, 'x');
    host.messageReplies.push_back({{hostMessage(longText.c_str(), 'E')}, 0, 0});
    user.answerDialog("ONE_MESSAGE", [](Dialog& d) { d.click(IDC_MSG_EXPLAIN); });
    user.answerDialog("MESSAGE_DETAILS", [](Dialog& d) {
        EXPECT_EQ(d.text(3011), "No extended help available for this message");
        d.ok();
    });
    diDisplayHIError(mainWindow(), 0x80000005u);
    ASSERT_EQ(host.calls("hiHelpCount"), 1);
    const std::string asked = host.log().back();
    // The log keeps the call with its argument in quotes. Taking away the length of the call with
    // an empty argument leaves the length of the key.
    EXPECT_EQ(asked.size(), std::string("hiHelpCount(\"\")").size() + DI_HELP_KEY_MAX);
}

TEST_F(HostErrorDisplay, HelpPanelsShowTheKeysHelpOrItsError)
{
    host.help["CHPID"] = {"Title", "Explanation:", "\tThe channel."};
    user.answerDialog("PROCSUPPORT_DETAILS", [](Dialog& d) {
        EXPECT_EQ(d.text(3011), "Explanation:\r\nThe channel.");
        d.ok();
    });
    // The last argument selects the template: 1 opens PROCSUPPORT_DETAILS and 0 opens
    // PARAMETER_DETAILS. The title line is missing from the text because the kept lines begin at
    // the explanation.
    diDisplayHelpPanelText(mainWindow(), "CHPID", 1);
    user.answerDialog("PARAMETER_DETAILS", [](Dialog& d) { d.ok(); });
    diDisplayHelpPanelText(mainWindow(), "CHPID", 0);
    user.answerDialog("KEYWORD_DETAILS", [](Dialog& d) { d.ok(); });
    diDisplayHelpDialog(mainWindow(), "CHPID", 1);
    diDisplayHelpDialog(mainWindow(), "CHPID", 2);
    EXPECT_EQ(host.calls("hiHelpCount"), 4) << "kind 2 asks but shows nothing";

    // Clears the log so that the single entry expected below belongs to the failed lookup.
    diClearHIErrorLog();
    user.answerBox(IDOK, {"\nLocal error 10050.", {}, {}});
    diDisplayHelpPanelText(mainWindow(), "NOSUCH", 0);
    ASSERT_EQ(diDisplayHIErrorLog().size(), 1u);
    EXPECT_EQ(diDisplayHIErrorLog()[0].code, static_cast<uint32_t>(kwbtest::FakeHost::kNoHelp));
}

TEST_F(HostErrorDisplay, SkeldaRepliesAreAppendedAndAFailureIsShown)
{
    host.skeldaReplies["D A"] = {"line 1", "line 2"};
    // The entry already present shows that replies are added behind existing content. The failing
    // command then leaves the vector at three entries.
    std::vector<std::string> replies{"kept"};
    EXPECT_EQ(diSkeldaCommand("D A", &replies, mainWindow()), 1);
    EXPECT_EQ(replies, (std::vector<std::string>{"kept", "line 1", "line 2"}));
    user.answerBox(IDOK, {"\nLocal error 10001.", {}, {}});
    EXPECT_EQ(diSkeldaCommand("D B", &replies, mainWindow()), 0);
    EXPECT_EQ(replies.size(), 3u);
}

TEST_F(HostErrorDisplay, TheHostMessagesGoIntoABufferOneALine)
{
    host.messageReplies.push_back({{hostMessage("QAV0001  One", 'E'), hostMessage("QAV0002  Two", 'W')}, 0, 0});
    OBUGB* buffer = obuGbNew(4);
    // The result is the number of messages, and each text ends with its own line break, the last
    // one included. A failed fetch gives -1, which differs from the 0 an empty result would
    // suggest.
    EXPECT_EQ(obuGetHOMMessages(buffer), 2);
    EXPECT_EQ(std::string(obuGbFirst(buffer)), "QAV0001  One\r\nQAV0002  Two\r\n");
    host.messageReplies.push_back({{}, 0, static_cast<int32_t>(0x80000001u)});
    EXPECT_EQ(obuGetHOMMessages(buffer), -1);
    obuGbDelete(buffer);
}

TEST_F(HostErrorDisplay, NoDeepDataInStandaloneWithAWorkFile)
{
    // The mode is global, so it is saved here and put back after the three checks.
    const int32_t mode = getKWBMode();
    setKWBMode(KWBMODE_STANDALONE);
    // The complaint needs both conditions: standalone mode and a configuration that is not
    // production. Changing either one gives 0 and no box.
    setConfigIsProd(1);
    EXPECT_EQ(errmess_complainIfNoDeepData(mainWindow()), 0);
    setConfigIsProd(0);
    user.answerBox(IDOK, {"QAV0212E Operation not allowed in Standalone Mode.", {}, {}});
    EXPECT_EQ(errmess_complainIfNoDeepData(mainWindow()), 1);
    setKWBMode(KWBMODE_NORMAL);
    EXPECT_EQ(errmess_complainIfNoDeepData(mainWindow()), 0);
    setKWBMode(mode);

    kwbtest::ThrowingFatalEnd fatalEnd;
    EXPECT_THROW(di_beepMessage(mainWindow(), 1), kwbtest::FatalEnd);
}

} // namespace
