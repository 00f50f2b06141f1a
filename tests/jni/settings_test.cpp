// The settings natives: settings files named by the Java caller, read
// through one scratch buffer of 2048 bytes.
#include <gtest/gtest.h>

#include <fstream>

#include "bridge_fixture.h"
#include "profilenatives.h"

namespace {

using kwbtest::BridgeTest;

// These are JNI descriptors of the probe's methods, with the argument types in brackets and the
// result after them. A descriptor that does not match finds no method, which methodOf reports. The
// write returns a string too, "true" on success.
constexpr char PROFILE_READ[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
constexpr char PROFILE_WRITE[] =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
constexpr char PROFILE_SECTIONS[] = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr char PROFILE_KEYS[] = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

class SettingsNatives : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        path_ = tempDir() + "/layout.ini";
    }
    void TearDown() override
    {
        // The replaced class name would otherwise carry over into the next test when one stops
        // before its own reset.
        qavjni_setNameClass(nullptr);
        BridgeTest::TearDown();
    }
    jstring file() { return java(path_); }
    void writeSettings(const std::string& content)
    {
        // Binary mode writes line ends and zero bytes exactly as given. The stream closes when the
        // method returns, so the natives find the whole file.
        std::ofstream out(path_, std::ios::binary);
        out << content;
    }
    std::string read(const char* section, const char* key)
    {
        // The probe answers with the length, a colon and the value, such as "1:v", or with "null".
        return text("read", PROFILE_READ, file(), java(section), java(key));
    }

    std::string path_;
};

TEST_F(SettingsNatives, AWrittenValueReadsBackAndAnEmptyOrAbsentOneIsNull)
{
    EXPECT_EQ(text("writeProfile", PROFILE_WRITE, file(), java("S"), java("K"), java("v")), "true");
    EXPECT_EQ(read("S", "K"), "1:v");
    EXPECT_EQ(text("writeProfile", PROFILE_WRITE, file(), java("S"), java("E"), java("")), "true");
    // A key written with an empty value cannot be told from one that was never written.
    EXPECT_EQ(read("S", "E"), "null");
    EXPECT_EQ(read("S", "none"), "null");
    EXPECT_EQ(read("T", "K"), "null");
    // Texts keep their code page on the way there and back.
    EXPECT_EQ(text("writeProfile", PROFILE_WRITE, file(), java("S"), java("Ü"), java("Grüße €")), "true");
    // The length counts characters: "Grüße €" has 7, though its UTF-8 form takes 11 bytes.
    EXPECT_EQ(read("S", "Ü"), "7:Grüße €");
    // In the file each character is one byte. The literal is split before the "e" because a hex
    // escape would take that letter as a further digit.
    EXPECT_NE(kwbtest::fileText(path_).find("\xDC=Gr\xFC\xDF"
                                            "e \x80\r\n"),
              std::string::npos);
}

TEST_F(SettingsNatives, SectionsAndKeysComeInFileOrder)
{
    writeSettings("[b]\r\nz=1\r\nx=2\r\n[a]\r\nk=3\r\n[c]\r\n");
    // The order b, a, c shows that nothing is sorted, and section c is listed although it has no
    // keys.
    EXPECT_EQ(text("sections", PROFILE_SECTIONS, file()), "3:b,a,c");
    EXPECT_EQ(text("keys", PROFILE_KEYS, file(), java("b")), "2:z,x");
    EXPECT_EQ(text("keys", PROFILE_KEYS, file(), java("c")), "0:");
    EXPECT_EQ(text("keys", PROFILE_KEYS, file(), java("none")), "0:");
    // A missing file gives an empty list, just as a missing section does, and no error.
    EXPECT_EQ(text("sections", PROFILE_SECTIONS, java(tempDir() + "/missing.ini")), "0:");
}

TEST_F(SettingsNatives, LongValuesAndListsAreCutWithinTheScratchBuffer)
{
    const std::string value(3000, 'v');
    std::string keys;
    // The names run aa, ab and so on to zz, which makes 676. From i = 676 they start again at aa,
    // and the last, i = 699, is ax.
    for (int i = 0; i < 700; ++i)
        keys += std::string(1, static_cast<char>('a' + i / 26 % 26)) + static_cast<char>('a' + i % 26) + "=1\r\n";
    writeSettings("[S]\r\nlong=" + value + "\r\n[M]\r\n" + keys);
    // One of the 2048 bytes goes to the terminating zero, which leaves 2047 of the 3000
    // characters.
    EXPECT_EQ(read("S", "long"), "2047:" + value.substr(0, 2047));
    std::string list = text("keys", PROFILE_KEYS, file(), java("M"));
    const size_t colon = list.find(':');
    ASSERT_NE(colon, std::string::npos) << list;
    const int names = std::stoi(list.substr(0, colon));
    // Three bytes a name and the list's end within 2048 bytes.
    EXPECT_GE(names, 680);
    // 682 names take 2046 bytes. The bound lets 683 pass, as 683 * 3 + 1 is 2050, but not 684.
    EXPECT_LE(names * 3 + 1, 2048 + 3);
    EXPECT_EQ(list.substr(colon + 1, 9), "aa,ab,ac,");
}

TEST_F(SettingsNatives, AnExceptionWhileTheArrayIsMadeReachesTheCaller)
{
    writeSettings("[a]\r\nk=1\r\n");
    // No such class exists, so looking it up raises the Java error. The native has to return with
    // that error pending, and the probe turns it into a "thrown: " answer.
    qavjni_setNameClass("java/lang/NoSuchString");
    EXPECT_EQ(text("sections", PROFILE_SECTIONS, file()), "thrown: java.lang.NoClassDefFoundError");
    EXPECT_EQ(text("keys", PROFILE_KEYS, file(), java("a")), "thrown: java.lang.NoClassDefFoundError");
    // Null brings the usual class back, and the same file is then listed as before.
    qavjni_setNameClass(nullptr);
    EXPECT_EQ(text("sections", PROFILE_SECTIONS, file()), "1:a");
}

TEST_F(SettingsNatives, ANullArgumentIsRefusedAndWritesNothing)
{
    writeSettings("[S]\r\nK=keep\r\n");
    // The prefix stops at the backslash. The number that follows is not compared, so the source
    // can move.
    const std::string refused = "refused: internal failure jnitext.cpp\\";
    // Each row has exactly one null, so a refusal can come from that argument alone.
    const std::string answers[] = {
        text("read", PROFILE_READ, nullptr, java("S"), java("K")),
        text("read", PROFILE_READ, file(), nullptr, java("K")),
        text("read", PROFILE_READ, file(), java("S"), nullptr),
        text("writeProfile", PROFILE_WRITE, nullptr, java("S"), java("K"), java("v")),
        text("writeProfile", PROFILE_WRITE, file(), nullptr, java("K"), java("v")),
        text("writeProfile", PROFILE_WRITE, file(), java("S"), nullptr, java("v")),
        text("writeProfile", PROFILE_WRITE, file(), java("S"), java("K"), nullptr),
        text("sections", PROFILE_SECTIONS, nullptr),
        text("keys", PROFILE_KEYS, file(), nullptr),
        text("keys", PROFILE_KEYS, nullptr, java("S")),
    };
    for (const std::string& answer : answers)
        EXPECT_TRUE(answer.starts_with(refused)) << answer;
    // A null value would have deleted the key.
    EXPECT_EQ(read("S", "K"), "4:keep");
}

// The settings file is outside input: whatever it holds, reads end with a
// value or a list inside the buffer.
TEST_F(SettingsNatives, AHostileSettingsFileIsReadWithoutHarm)
{
    // The first section has no closing bracket, and two lines end in a lone \r.
    std::string content = "[open\r\nk=1\r\n[S]\rcr=only\rnext=2\r\n";
    // The length 9 is given because the text has a zero byte in it, at which a plain literal would
    // end.
    content += std::string("nul=a\0b\r\n", 9);
    content += "wide=" + std::string(5000, 'w') + "\r\n";
    // The list of these keys is far larger than the scratch buffer, and k99999 lies at the very
    // end of the file.
    for (int i = 0; i < 100000; ++i)
        content += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    writeSettings(content);
    for (const char* key : {"k", "cr", "next", "nul", "wide", "k99999"}) {
        std::string answer = read("S", key);
        ASSERT_FALSE(answer.starts_with("refused") || answer.starts_with("thrown")) << key << answer;
        // A value need not be found for such input. Where one is, its length must fit the buffer.
        if (answer != "null") {
            EXPECT_LE(std::stoi(answer.substr(0, answer.find(':'))), 2047) << key;
        }
    }
    EXPECT_FALSE(text("sections", PROFILE_SECTIONS, file()).starts_with("thrown"));
    std::string keys = text("keys", PROFILE_KEYS, file(), java("S"));
    // The 8 bytes on top allow for the count and the colon that the probe puts before the list.
    EXPECT_LE(keys.size(), 2048u + 8);
    EXPECT_FALSE(keys.starts_with("thrown"));
}

} // namespace
