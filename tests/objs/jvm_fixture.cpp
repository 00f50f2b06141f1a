#include "jvm_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <plat/root.h>

#include "objs/imt.h"

namespace kwbtest {

std::string stderrOf(const std::function<void()>& action, int* fatal)
{
    testing::internal::CaptureStderr();
    int kind = fatalEndOf(action);
    std::string text = testing::internal::GetCapturedStderr();
    if (fatal)
        *fatal = kind;
    return text;
}

namespace {

// The texts of the in-memory trace, oldest first, and how many were ever
// written (the trace drops its oldest ones when full).
std::vector<std::string> imtTexts(unsigned long* written)
{
    std::filesystem::create_directories(plat_getDriveRoot('c'));
    const std::string path = plat_getDriveRoot('c') + "/imt.txt";
    EXPECT_EQ(imt_write(path.c_str(), "w"), 0);
    // Read through the stream buffer in one copy: the trace holds thousands
    // of lines, and a character at a time (unoptimised) was most of the time
    // of a test that traces often.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::filesystem::remove(path);
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // Five header lines, the third counting the entries written.
    if (lines.size() < 5)
        return {};
    *written = std::stoul(lines[2].substr(lines[2].find(':') + 1));
    std::vector<std::string> texts;
    for (size_t i = 5; i < lines.size(); ++i)
        texts.push_back(lines[i].substr(std::min<size_t>(14, lines[i].size())));
    return texts;
}

} // namespace

std::string traceOf(const std::function<void()>& action, int* fatal, std::string* stderrText, std::string* numbered)
{
    unsigned long before = 0;
    imtTexts(&before);
    std::string err = stderrOf(action, fatal);
    if (stderrText)
        *stderrText = err;
    unsigned long after = 0;
    std::vector<std::string> texts = imtTexts(&after);
    size_t added = std::min<size_t>(after - before, texts.size());
    std::string plain;
    std::string full;
    for (size_t i = texts.size() - added; i < texts.size(); ++i) {
        const std::string& t = texts[i];
        full += t + "\n";
        // "(nnnnnn) source\line: message"
        size_t colon = t.size() > 9 && t[0] == '(' && t[7] == ')' ? t.find(": ") : std::string::npos;
        plain += (colon == std::string::npos ? t : t.substr(colon + 2)) + "\n";
    }
    if (numbered)
        *numbered = full;
    return plain;
}

size_t openDescriptorsIn(const std::string& folder)
{
    size_t n = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        n += !ec && target.rfind(std::filesystem::canonical(folder).string(), 0) == 0;
    }
    return n;
}

void JvmTest::SetUp()
{
    ObjsStartedTest::SetUp();
    checkLeaksBeforeTheMachine();
}

} // namespace kwbtest
