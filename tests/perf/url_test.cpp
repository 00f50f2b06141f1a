/*
 * Checks the URL class from text to parts and back: what it accepts and how it writes it again,
 * what it refuses and with which message, and how it splits a query into parameters. Refusals come
 * as exceptions out of the constructor, so those tests fail explicitly when construction succeeds.
 */
#include "dxrbaurl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Url, ParsesAndNormalises)
{
    struct Case {
        const char* text;
        const char* normalised;
        const char* host;
        int port;
        const char* path;
        const char* query; // null: none
    } cases[] = {
        {"HTTP://srv:8080/a/b?x=1&y", "http://srv:8080/a/b?x=1&y", "srv", 8080, "/a/b", "x=1&y"},
        {"http://srv", "http://srv/", "srv", 80, "/", nullptr},
        {"ftp://files.example", "ftp://files.example/", "files.example", 21, "/", nullptr},
        {"Telnet://h:0/", "telnet://h:23/", "h", 23, "/", nullptr},
        {"http:///dxr/root.xml?", "http:///dxr/root.xml?", "", 80, "/dxr/root.xml", ""},
        {"http://h/p?q=a:b/c?d#frag", "http://h/p?q=a:b/c?d#frag", "h", 80, "/p", "q=a:b/c?d"},
        {"http://h/a%20b~(x)", "http://h/a%20b~(x)", "h", 80, "/a%20b~(x)", nullptr},
    };
    for (const Case& c : cases) {
        URL url(c.text);
        EXPECT_STREQ(url.toString(), c.normalised) << c.text;
        EXPECT_STREQ(url.getHost(), c.host) << c.text;
        EXPECT_EQ(url.getPort(), c.port) << c.text;
        EXPECT_STREQ(url.getPath(), c.path) << c.text;
        EXPECT_STREQ(url.getQuery(), c.query) << c.text;
    }
}

TEST(Url, RefusesWhatIsNoUrlWithTheReason)
{
    struct Case {
        const char* text;
        std::string message;
    } cases[] = {
        {"http:", "Missing host name: 'http:'"},
        {"gopher://h/", "Invalid/missing protocol: 'gopher://h/'"},
        {"//h/", "Invalid char at Pos 1: '//h/'"},
        {"http://h/a b", "Invalid char at Pos 11: 'http://h/a b'"},
        {"http://h:80:81/", "Invalid char at Pos 12: 'http://h:80:81/'"},
        {"http://h/p#a#b/", "Invalid char at Pos 15: 'http://h/p#a#b/'"},
        {"http://h_x/", "Invalid char at Pos 9: 'http://h_x/'"},
    };
    for (const Case& c : cases) {
        try {
            URL url(c.text);
            ADD_FAILURE() << c.text;
        } catch (const MalformedURLException& e) {
            EXPECT_EQ(e.text(), c.message);
            EXPECT_STREQ(e.className(), "MalformedURLException");
            EXPECT_EQ(e.errorId(), 0);
            EXPECT_EQ(e.severity(), 1);
        }
    }
    // A null pointer is a mistake of the caller and no bad URL, so it has a different exception,
    // which carries the number 9999 and the place it was thrown.
    try {
        URL url(nullptr);
        ADD_FAILURE() << "a null text parsed";
    } catch (const MalformedURLException&) {
        ADD_FAILURE() << "a null text is no malformed URL";
    } catch (const IException& e) {
        EXPECT_STREQ(e.text(), "URL constructor called with a NULL pointer");
        EXPECT_EQ(e.errorId(), 9999);
        ASSERT_EQ(e.locationCount(), 1);
        EXPECT_STREQ(e.location(0).functionName, "URL::URL");
        EXPECT_STREQ(e.location(0).fileName, "perf/dxrbaurl");
    }
}

TEST(Url, SplitsTheDecodedQueryIntoParameters)
{
    URL url("http://h/p?=v&x=1&flag&X=2&enc=%41%26b+c&x");
    // The query is decoded before it is split: "enc=%41%26b+c" turns into "enc=A&b c", which makes
    // two parameters, 4 and 5.
    ASSERT_EQ(url.getParameterCount(), 7); // the decoded "&" splits too
    EXPECT_STREQ(url.getParameterName(0), "");
    EXPECT_STREQ(url.getParameterValue(0), "v");
    EXPECT_STREQ(url.getParameterName(2), "flag");
    EXPECT_EQ(url.getParameterValue(2), nullptr);
    EXPECT_STREQ(url.getParameterValue(4), "A");
    EXPECT_STREQ(url.getParameterName(5), "b c");
    EXPECT_EQ(url.getParameterName(7), nullptr);
    EXPECT_EQ(url.getParameterName(-1), nullptr);
    // The last parameter of the name that has a value, ignoring case.
    EXPECT_STREQ(url.getParameter("x"), "2");
    // A parameter without a value answers null like an unknown one. The empty name finds nothing,
    // although parameter 0 has that name and the value "v", and a mere beginning of a name does
    // not match.
    EXPECT_EQ(url.getParameter("flag"), nullptr);
    EXPECT_EQ(url.getParameter(""), nullptr);
    EXPECT_EQ(url.getParameter(nullptr), nullptr);
    EXPECT_EQ(url.getParameter("fla"), nullptr);

    // The copy must hold parameters of its own, since set() on the original drops the original's
    // list.
    URL copy(url);
    url.set("http://other/");
    EXPECT_EQ(url.getParameterCount(), 0);
    EXPECT_STREQ(copy.getParameter("X"), "2");
    EXPECT_STREQ(copy.getParameterName(5), "b c");
    EXPECT_STREQ(copy.toString(), "http://h/p?=v&x=1&flag&X=2&enc=%41%26b+c&x");
}

} // namespace
