#include "peerscript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ypkg.h"

namespace {

// A script is ours to write but still read with care: a body of more than
// this is refused rather than allocated.
constexpr size_t maxBytes = 64u << 20;

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

bool number(const std::string& text, uint32_t& value)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno || *end != '\0' || v > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The words from `first` on as bytes, each word an even count of digits.
bool hexBytes(const std::vector<std::string>& w, size_t first, std::vector<uint8_t>& bytes)
{
    for (size_t i = first; i < w.size(); ++i) {
        if (w[i].size() % 2 || bytes.size() + w[i].size() / 2 > maxBytes)
            return false;
        for (size_t j = 0; j < w[i].size(); j += 2) {
            const int high = hexDigit(w[i][j]), low = hexDigit(w[i][j + 1]);
            if (high < 0 || low < 0)
                return false;
            bytes.push_back(static_cast<uint8_t>(high << 4 | low));
        }
    }
    return true;
}

bool parseStep(const std::vector<std::string>& w, t_ypeerstep& step)
{
    const std::string& verb = w[0];
    if (verb == "expect") {
        step.kind = t_ypeerstep::expect;
        return w.size() >= 2 && number(w[1], step.type) && hexBytes(w, 2, step.bytes);
    }
    if (verb == "send") {
        step.kind = t_ypeerstep::send;
        return w.size() >= 4 && number(w[1], step.type) && number(w[2], step.flags) && number(w[3], step.seqNo) &&
               hexBytes(w, 4, step.bytes);
    }
    if (verb == "raw") {
        step.kind = t_ypeerstep::raw;
        return w.size() >= 2 && hexBytes(w, 1, step.bytes);
    }
    const struct {
        const char* verb;
        t_ypeerstep::Kind kind;
    } counted[] = {{"closeafter", t_ypeerstep::closeAfter},
                   {"flip", t_ypeerstep::flip},
                   {"stall", t_ypeerstep::stall},
                   {"skip", t_ypeerstep::skip}};
    for (const auto& c : counted)
        if (verb == c.verb) {
            step.kind = c.kind;
            return w.size() == 2 && number(w[1], step.count);
        }
    // Keys: eight words of eight hexadecimal digits.
    if (verb == "started") {
        step.kind = t_ypeerstep::started;
        return w.size() == 11 && number(w[1], step.seqNo) && number(w[2], step.count) && hexBytes(w, 3, step.bytes) &&
               step.bytes.size() == 32;
    }
    if (verb == "agentkey") {
        step.kind = t_ypeerstep::agentKey;
        return w.size() == 9 && hexBytes(w, 1, step.bytes) && step.bytes.size() == 32;
    }
    if (verb == "serve") {
        step.kind = t_ypeerstep::serve;
        if (w.size() != 2)
            return false;
        step.file = w[1];
        return true;
    }
    return false;
}

} // namespace

bool parsePeerScript(const std::string& text, std::vector<t_ypeerstep>& steps, std::string& error)
{
    steps.clear();
    std::istringstream in(text);
    int32_t lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        t_ypeerstep step{};
        step.line = lineNo;
        if (!parseStep(w, step)) {
            error = "line " + std::to_string(lineNo) + ": not a step: " + line.substr(0, 80);
            steps.clear();
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

bool readPeerScript(const std::string& fileName, std::vector<t_ypeerstep>& steps, std::string& error)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parsePeerScript(text.str(), steps, error)) {
        error = fileName + ": " + error;
        return false;
    }
    return true;
}

std::vector<uint8_t> peerPackageBytes(uint32_t type, uint32_t flags, uint32_t seqNo, const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> bytes(t_yhdr::size + body.size(), 0);
    std::memcpy(bytes.data(), t_yhdr::magic, sizeof t_yhdr::magic);
    yput32(bytes.data() + t_yhdr::offTotalLength, static_cast<uint32_t>(t_yhdr::size + body.size()));
    yput32(bytes.data() + t_yhdr::offFlags, flags);
    yput32(bytes.data() + t_yhdr::offType, type);
    yput32(bytes.data() + t_yhdr::offSeqNo, seqNo);
    unsigned sum = 0;
    for (uint32_t i = 0; i < t_yhdr::size; ++i)
        sum += bytes[i];
    // The header's bytes add up to 0 modulo 256.
    bytes[t_yhdr::offChecksum] = static_cast<uint8_t>(256 - sum % 256);
    std::copy(body.begin(), body.end(), bytes.begin() + t_yhdr::size);
    return bytes;
}
