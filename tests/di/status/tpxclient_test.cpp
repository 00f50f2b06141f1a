// The performance-data client: where it finds the server, its credentials,
// how it reads replies and failures of the server and the transport, the
// file mode, and the browser's URL.
#include "di/tpxclient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "di/tpxrequest.h"
#include "di/tpxres.h"
#include "objs/profile.h"
#include "plat/driver.h"
#include "support/death_root.h"
#include "support/imt_text.h"
#include "support/objs_start.h"
#include "support/scripted_run.h"
#include "support/system_images.h"
#include "tpx_fixture.h"

namespace {

using kwbtest::thrownMessage;
using kwbtest::TpxTest;
using Lines = std::vector<std::string>;

// A loopback port that nothing listens on.
int closedPort()
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Answers with the next pair of its list, then with null; counts its calls.
class ListedQuery : public UsernamePasswordQuery {
public:
    ListedQuery(std::vector<std::pair<std::string, std::string>> answers, int& calls)
        : answers_(std::move(answers)), calls_(calls)
    {
    }
    std::pair<std::string, std::string>* query() override
    {
        size_t next = static_cast<size_t>(calls_++);
        return next < answers_.size() ? new std::pair<std::string, std::string>(answers_[next]) : nullptr;
    }

private:
    std::vector<std::pair<std::string, std::string>> answers_;
    int& calls_;
};

class TpxClientTest : public TpxTest {
protected:
    Lines contained(const char* text)
    {
        std::unique_ptr<TpxResourceIdentifier> id(TpxResourceIdentifier::newInstance(text));
        TpxContainedRequest request(id.get(), false);
        return client()->getTextResult(&request);
    }
};

TEST_F(TpxClientTest, ServerOfTheSettingsKeptOnceTheClientIsMade)
{
    util_setPrivateProfileString("TPX_WBR_HOST", "srv");
    TpxClient* made = TpxClient::getInstance();
    ASSERT_NE(made, nullptr);
    TpxRootRequest root;
    EXPECT_EQ(made->getUrl(&root), "http://srv:8803/dxr/root.xml");

    util_setPrivateProfileString("TPX_WBR_HOST", "other");
    util_setPrivateProfileInt("TPX_WBR_PORT", 9000);
    EXPECT_EQ(TpxClient::getInstance(), made);
    EXPECT_EQ(made->getUrl(&root), "http://srv:8803/dxr/root.xml");

    TpxClient::reset();
    EXPECT_EQ(TpxClient::getInstance()->getUrl(&root), "http://other:9000/dxr/root.xml");
}

TEST_F(TpxClientTest, ServerOfTheFirstImageThatReportsOne)
{
    struct Case {
        const char* serverHost;
        const char* tcpipFlag;
        const char* logonHost;
        const char* host;
    } cases[] = {
        {"wbr", "Y", "logon.lab.example", "wbr.lab.example"},
        {"wbr", "Y", "12.34.56.78", "10.1.1.9"},
        {"wbr", "N", "logon.lab.example", "wbr"},
        {"wbr", "Y", "logon", "wbr"},
        {"wbr.other.example", "Y", "logon.lab.example", "wbr.other.example"},
        // A part 0 is no address part: such a logon host counts as a name.
        {"wbr", "Y", "10.0.0.5", "wbr.0.0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serverHost) + " " + c.tcpipFlag + " " + c.logonHost);
        util_setPrivateProfileString("TCPIPFLAG", c.tcpipFlag);
        util_setPrivateProfileString("TCPIPHOST", c.logonHost);
        kwbtest::ImageFacts silent;
        silent.system = "SYSA";
        kwbtest::ImageFacts reporting;
        reporting.system = "SYSB";
        reporting.serverHost = c.serverHost;
        reporting.serverAddress = "10.1.1.9";
        reporting.serverPort = 8804;
        kwbtest::SystemImages images({silent, reporting});
        TpxClient* made = TpxClient::getInstance();
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->getConnect()->host, c.host);
        EXPECT_EQ(made->getConnect()->port, 8804);
        TpxClient::reset();
    }
}

TEST_F(TpxClientTest, NoServerKnownGivesNoClient)
{
    kwbtest::ImageFacts silent;
    silent.system = "SYSA";
    kwbtest::SystemImages images({silent});
    EXPECT_EQ(TpxClient::getInstance(), nullptr);
}

TEST(TpxAddress, DottedAddressesOfFourPartsFrom1To255)
{
    const struct {
        const char* text;
        bool address;
    } cases[] = {
        {"12.34.56.78", true},   {"1.2.3.4", true},       {"255.255.255.255", true},
        {"1.2.0.4", false},      {"1.2.387.4", false},    {"1.2.3.4.5", false},
        {"12.34.56.78.", false}, {".12.34.56.78", false}, {"12.34.56.abc", false},
        {"12.34.xyz.56", false}, {"n.34.56.78", false},   {"", false},
        {"a.b.c", false},        {"host", false},         {"1.2.3", false},
        {"1..2.3", false},       {"1.2.3.4x", false},     {"99999999999.1.1.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isIpAddress(c.text), c.address) << c.text;
    EXPECT_TRUE(isQualifiedHostName("a.b"));
    EXPECT_FALSE(isQualifiedHostName("1.2.3.4"));
    EXPECT_FALSE(isQualifiedHostName("host"));
}

TEST_F(TpxClientTest, RefusedQueryAsksTheUserAndRepeatsWithTheAnswer)
{
    serve(std::string("user ") + kwbtest::tpxUser + "\nhash " + kwbtest::tpxPasswordHash +
          "\n[/dxr/config/contained.txt]\nline S,N,VOLUME,1\n");
    int calls = 0;
    client()->setUsernamePasswordQuery(
        new ListedQuery({{"nobody", "wrong-guess"}, {kwbtest::tpxUser, kwbtest::tpxPassword}}, calls));
    EXPECT_FALSE(client()->isUserSet());

    EXPECT_EQ(contained("Q,N,VOLUME"), (Lines{"S,N,VOLUME,1"}));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(client()->isUserSet());
    EXPECT_EQ(requests(), 3);
    EXPECT_EQ(logged("3: header Authorization: present"), 1);
    const std::string trace = kwbtest::imtText();
    for (const char* secret : {kwbtest::tpxPassword, "wrong-guess", kwbtest::tpxUser, "nobody"})
        EXPECT_EQ(trace.find(secret), std::string::npos) << secret;
}

TEST_F(TpxClientTest, CancelledOrUnaskedRefusal)
{
    serve(std::string("user ") + kwbtest::tpxUser + "\nhash " + kwbtest::tpxPasswordHash +
          "\n[/dxr/config/contained.txt]\nline S,N,VOLUME,1\n");
    // Without a callback the refusal is an empty reply.
    EXPECT_EQ(contained("Q,N,VOLUME"), Lines{});

    int calls = 0;
    client()->setUsernamePasswordQuery(new ListedQuery({}, calls));
    EXPECT_EQ(thrownMessage<TpxCancelException>([&] { contained("Q,N,VOLUME"); }), "The WBR query was cancelled.");
    EXPECT_EQ(calls, 1);
}

TEST_F(TpxClientTest, ResetClosesTheKeptConnection)
{
    serve("[/dxr/config/contained.txt]\nline S,N,VOLUME,1\n");
    EXPECT_EQ(contained("Q,N,VOLUME"), Lines{"S,N,VOLUME,1"});
    EXPECT_EQ(contained("Q,M,VOLUME"), Lines{"S,N,VOLUME,1"});
    EXPECT_EQ(logged("accept"), 1);
    TpxClient::reset();
    // The stand-in keeps an idle connection for 15 seconds: a close long
    // before that is the client's.
    for (int i = 0; i < 500 && logged("close 1") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(logged("close 1"), 1);
}

TEST_F(TpxClientTest, UserIsSetOnlyWithAName)
{
    util_setPrivateProfileString("TPX_WBR_HOST", "srv");
    client()->setUserCredentials("", "pw");
    EXPECT_FALSE(client()->isUserSet());
    client()->setUserCredentials(nullptr, nullptr);
    EXPECT_FALSE(client()->isUserSet());
    client()->setUserCredentials("u", "");
    EXPECT_TRUE(client()->isUserSet());
}

TEST_F(TpxClientTest, RepliesAsLinesAndErrorLines)
{
    serve("[/dxr/config/contained.txt?resource=E,N,VOLUME]\nline DXR12E Unknown resource\nline more\n"
          "[/dxr/config/contained.txt?resource=D,N,VOLUME]\nline DXR12\n"
          "[/dxr/config/contained.txt?resource=L,N,VOLUME]\nline a\nline \nline b\n"
          "[/dxr/config/contained.txt?resource=B,N,VOLUME]\nline " +
          std::string(4998, 'x') +
          "\n"
          "[/dxr/config/contained.txt?resource=NF,N,VOLUME]\nstatus 404\nline DXR0404E Not here\n"
          "[/dxr/config/contained.txt?resource=BR,N,VOLUME]\nstatus 400\nline <html>bad</html>\n"
          "[/dxr/config/contained.txt?resource=SE,N,VOLUME]\nstatus 500\nline oops\n");
    EXPECT_EQ(thrownMessage<TpxWbrMessageException>([&] { contained("E,N,VOLUME"); }), "DXR12E Unknown resource");
    EXPECT_EQ(contained("D,N,VOLUME"), Lines{"DXR12"});
    EXPECT_EQ(contained("L,N,VOLUME"), (Lines{"a", "b"}));

    // 5000 bytes do not fit the first buffer: asked again with one that does.
    int before = requests();
    EXPECT_EQ(contained("B,N,VOLUME"), Lines{std::string(4998, 'x')});
    EXPECT_EQ(requests() - before, 2);

    // Error pages are no data.
    EXPECT_EQ(thrownMessage<TpxWbrMessageException>([&] { contained("NF,N,VOLUME"); }), "DXR0404E Not here");
    EXPECT_EQ(thrownMessage<TpxWbrException>([&] { contained("BR,N,VOLUME"); }),
              "The WBR server refused the request (status 4).");
    const std::string unexpected = thrownMessage<TpxWbrConnectionException>([&] { contained("SE,N,VOLUME"); });
    EXPECT_EQ(unexpected, "HttpStatusException (6): The WBR server answered with an unexpected status.");
}

TEST_F(TpxClientTest, ReplyThatKeepsGrowingIsAskedForThreeTimesMoreAtMost)
{
    serve("[/dxr/config/contained.txt]\nline " + std::string(5000, 'x') + "\ngrow 5000\n");
    EXPECT_EQ(thrownMessage<TpxWbrException>([&] { contained("G,N,VOLUME"); }),
              "The WBR reply of 20002 bytes still did not fit after 3 retries.");
    EXPECT_EQ(requests(), 4);
}

TEST_F(TpxClientTest, QueryOfTheRequestTypeWithItsParameters)
{
    serve("[/dxr/config/listmetrics.txt]\nline m,1\n[/dxr/perform/perform.txt]\nline 8D10,42\n");
    std::unique_ptr<TpxResourceIdentifier> id(TpxResourceIdentifier::newInstance("SYS1,CPU1,PROC"));
    TpxListmetricsRequest metrics(id.get(), false);
    EXPECT_EQ(client()->getTextResult(&metrics), Lines{"m,1"});
    EXPECT_EQ(logged("GET /dxr/config/listmetrics.txt?resource=SYS1,CPU1,PROCESSOR HTTP/1.1"), 1);
    EXPECT_EQ(logged("parameter resource=SYS1,CPU1,PROCESSOR"), 1);

    // A perform path needs its metric id: without one nothing is sent.
    TpxPerformRequest perform(id.get(), false);
    EXPECT_EQ(thrownMessage<TpxWbrException>([&] { client()->getTextResult(&perform); }),
              "The WBR server refused the request (status 5).");
    EXPECT_EQ(logged("perform.txt"), 0);
    perform.setMetricId("8D10");
    perform.setRange("5 min");
    EXPECT_EQ(client()->getTextResult(&perform), Lines{"8D10,42"});
    EXPECT_EQ(logged("parameter id=8D10"), 1);
    EXPECT_EQ(logged("parameter range=5 min"), 1);
    EXPECT_EQ(logged("parameter filter"), 0);
}

TEST_F(TpxClientTest, TransportFailuresNameTheConnectRecordsError)
{
    util_setPrivateProfileString("TPX_WBR_HOST", "127.0.0.1");
    util_setPrivateProfileInt("TPX_WBR_PORT", closedPort());
    const std::string message = thrownMessage<TpxWbrConnectionException>([&] { contained("Q,N,VOLUME"); });
    const DxrConnect* connect = client()->getConnect();
    EXPECT_STREQ(connect->errorName, "IOException");
    EXPECT_NE(connect->errorText[0], '\0');
    EXPECT_EQ(message, "IOException (" + std::to_string(connect->errorId) + "): " + connect->errorText);
}

TEST_F(TpxClientTest, ServerThatFailsMidwayEndsInAConnectionFailure)
{
    ::setenv("QAVKWB_PERF_DEADLINE_MS", "300", 1);
    serve("[/dxr/config/contained.txt?resource=C,N,VOLUME]\npolicy close-before\n"
          "[/dxr/config/contained.txt?resource=M,N,VOLUME]\nline S,N,VOLUME,1\npolicy cut 4\n"
          "[/dxr/config/contained.txt?resource=S,N,VOLUME]\npolicy stall 3000\nline late\n"
          "[/dxr/config/contained.txt?resource=OK,N,VOLUME]\nline fine\n");
    for (const char* failing : {"C,N,VOLUME", "M,N,VOLUME", "S,N,VOLUME"}) {
        const std::string message = thrownMessage<TpxWbrConnectionException>([&] { contained(failing); });
        EXPECT_EQ(message.rfind("IOException (", 0), 0u) << failing << ": " << message;
    }
    // Each failure was tried twice, and the next query finds a server.
    EXPECT_EQ(requests(), 6);
    EXPECT_EQ(contained("OK,N,VOLUME"), Lines{"fine"});
    ::unsetenv("QAVKWB_PERF_DEADLINE_MS");
}

class TpxFileModeTest : public TpxClientTest {
protected:
    void SetUp() override
    {
        TpxClientTest::SetUp();
        // A server that must never be asked.
        serve("[/dxr/config/details.txt]\nline from,server\n");
        util_setPrivateProfileString("TPX_SIMULATE_WBR", "Y");
        folder = tempDir() + "/replies";
        util_setPrivateProfileString("TPX_SIMULATE_WBR_PATH", folder.c_str());
    }
    void TearDown() override
    {
        EXPECT_EQ(logged("accept"), 0);
        TpxClientTest::TearDown();
    }
    Lines details(const TpxResourceIdentifier& id)
    {
        TpxDetailsRequest request(&id, false);
        return client()->getTextResult(&request);
    }

    std::string folder;
};

TEST_F(TpxFileModeTest, ReplyFileNamedAfterTheIdentifier)
{
    writeFile(folder + "/SYS#-A-B-VOLUME.details.txt", "k,v\r\nx,y\n");
    TpxResourceIdentifier id("SYS*", "A/B", TpxResourceType::VOLUME);
    EXPECT_EQ(details(id), (Lines{"k,v", "x,y"}));

    // Neither a folder nor a drive can be named through it.
    writeFile(folder + "/Q-a-b-c-VOLUME.details.txt", "q,1\n");
    EXPECT_EQ(details(TpxResourceIdentifier("Q", "a\\b:c", TpxResourceType::VOLUME)), Lines{"q,1"});
    writeFile(tempDir() + "/VOLUME.details.txt", "outside,1\n");
    EXPECT_NE(thrownMessage<TpxWbrConnectionException>(
                  [&] { details(TpxResourceIdentifier("..", "..", TpxResourceType::VOLUME)); }),
              "");
}

TEST_F(TpxFileModeTest, MissingFileIsAConnectionFailure)
{
    const std::string message = thrownMessage<TpxWbrConnectionException>(
        [&] { details(TpxResourceIdentifier("NO", "FILE", TpxResourceType::VOLUME)); });
    EXPECT_NE(message.find("NO-FILE-VOLUME.details.txt"), std::string::npos) << message;
}

TEST_F(TpxFileModeTest, DefaultFolderIsTheCurrentOne)
{
    util_setPrivateProfileString("TPX_SIMULATE_WBR_PATH", "");
    writeFile(folder + "/C-D-VOLUME.details.txt", "here,1\n");
    // An earlier test may have left the process in a folder since removed.
    char previous[4096];
    const std::string back = ::getcwd(previous, sizeof previous) != nullptr ? previous : ::testing::TempDir();
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    Lines got;
    try {
        got = details(TpxResourceIdentifier("C", "D", TpxResourceType::VOLUME));
    } catch (TpxException* e) {
        ADD_FAILURE() << e->getMessage();
        delete e;
    }
    ASSERT_EQ(::chdir(back.c_str()), 0);
    EXPECT_EQ(got, Lines{"here,1"});
}

// In a scripted run of its own, whose transcript the test reads.
class TpxLaunchTest : public kwbtest::DeathTestRootTest {
protected:
    void SetUp() override
    {
        DeathTestRootTest::SetUp();
        kwbtest::startObjs();
    }
    void TearDown() override
    {
        TpxClient::reset();
        DeathTestRootTest::TearDown();
    }
    // The transcript of launching the request on a server of that name,
    // with the answer as a note.
    std::string launched(const char* host, const char* identifier)
    {
        return kwbtest::scriptedRunTranscript(shared(), [&] {
            util_setPrivateProfileString("TPX_WBR_HOST", host);
            std::unique_ptr<TpxResourceIdentifier> id(TpxResourceIdentifier::newInstance(identifier));
            std::unique_ptr<TpxRequest> request(TpxRequest::newRequest(id.get(), TpxRequestType::LISTMETRICS));
            HINSTANCE answer = TpxClient::getInstance()->launchRequest(nullptr, request.get());
            plat_transcriptNote(reinterpret_cast<INT_PTR>(answer) > 32 ? "opened" : "failed");
        });
    }
};

TEST_F(TpxLaunchTest, BrowserOpensTheRequestsUrlThroughTheShell)
{
    EXPECT_EQ(launched("srv", "SYS1,CPU 1&x,PROCESSOR"),
              "shell open \"http://srv:8803/dxr/listmetrics.xml?resource=SYS1,CPU+1%26x,PROCESSOR\"\n"
              "note opened\nexit 0\n");
}

TEST_F(TpxLaunchTest, ServerNameThatAUrlCannotCarryIsNotHandedOn)
{
    EXPECT_EQ(launched("evil.example/x?", "SYS1,CPU1,PROCESSOR"), "note failed\nexit 0\n");
}

} // namespace
