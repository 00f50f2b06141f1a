// Fuzz target of the performance client's URL parser. Each input is a URL
// text (cut at its first NUL): it parses, and then its parts and parameters
// can be read and copied, or it is refused with one of the parser's three
// texts. Any other exception, a crash or a sanitizer report is a finding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dxrbaurl.h"

namespace {

bool isParserText(const char* text)
{
    static const char* const starts[] = {"Invalid char at Pos ", "Invalid/missing protocol: '", "Missing host name: '"};
    for (const char* start : starts) {
        if (std::strncmp(text, start, std::strlen(start)) == 0)
            return true;
    }
    return false;
}

void readAll(const URL& url)
{
    size_t total = std::strlen(url.toString()) + std::strlen(url.getPath()) + std::strlen(url.getHost());
    for (int i = -1; i <= url.getParameterCount(); ++i) {
        if (const char* name = url.getParameterName(i))
            total += std::strlen(name);
        if (const char* value = url.getParameterValue(i))
            total += std::strlen(value);
    }
    if (url.getParameter("resource") != nullptr)
        ++total;
    if (total == 0)
        std::abort(); // a parsed URL always has its protocol and path
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        URL url(text.c_str());
        readAll(url);
        URL copy(url);
        readAll(copy);
        if (std::strcmp(copy.toString(), url.toString()) != 0)
            std::abort();
    } catch (const MalformedURLException& e) {
        if (e.text() == nullptr || !isParserText(e.text()))
            std::abort();
    }
    return 0;
}
