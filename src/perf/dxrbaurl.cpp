#include "dxrbaurl.h"

#include <cstring>
#include <string>

#include "dxrbahtp.h"
#include "dxrutil.h"
#include "nbstr.h"
#include "objs/kwbctype.h"

namespace {

const char sourceFile[] = "perf/dxrbaurl";

// The states of the scan; each part begins at its state.
enum State { protocolState, afterColon, afterSlash, hostState, portState, pathState, queryState, fragmentState };
constexpr int partCount = fragmentState + 1;

// Characters, beyond letters, digits and ".", that a state takes as they are.
const char* allowedIn(int state)
{
    switch (state) {
    case protocolState:
        return "+-.";
    case hostState:
        return "-%.";
    case pathState:
        return "-_.!~*'()%\\:@&=+$,";
    case fragmentState:
        return "-_.!~*'()%;/?:@&=+$,";
    default:
        return "";
    }
}

char* copyText(const std::string& text)
{
    return dxrCopyText(text.c_str());
}

int* copyOffsets(const int* offsets, int count)
{
    if (offsets == nullptr)
        return nullptr;
    int* copy = new int[count];
    std::memcpy(copy, offsets, sizeof(int) * static_cast<size_t>(count));
    return copy;
}

[[noreturn]] void malformed(const std::string& message)
{
    dxrThrow(MalformedURLException(message.c_str(), 0, 1), sourceFile, "URL::parse", __LINE__);
}

std::string quoted(const char* text)
{
    return std::string("'") + text + "'";
}

// The scan's outcome: the parts that were begun and what they hold.
struct Parts {
    std::string text[partCount];
    bool begun[partCount] = {true};
};

// Runs the scan of the table of states; throws at the first bad character.
Parts scan(const char* text)
{
    Parts parts;
    int state = protocolState;
    int part = protocolState;
    bool moved = false;
    auto begin = [&](int next, int newPart) {
        moved = true;
        state = next;
        if (newPart >= 0) {
            part = newPart;
            parts.begun[part] = true;
        }
    };
    for (size_t i = 0; text[i] != '\0'; ++i) {
        char c = text[i];
        // A character either moves the scan to its next state, or is copied
        // into the current part, or is an error.
        bool copy = false;
        moved = false;
        if (kwb_isalnum(static_cast<unsigned char>(c)) || c == '.') {
            copy = true;
        } else if (c == ':' && state == protocolState) {
            begin(afterColon, -1);
        } else if (c == ':' && state == hostState) {
            begin(portState, portState);
        } else if (c == ':') {
            copy = state == queryState;
        } else if (c == '/' && state == afterColon) {
            begin(afterSlash, -1);
        } else if (c == '/' && state == afterSlash) {
            begin(hostState, hostState);
        } else if (c == '/' && (state == hostState || state == portState)) {
            begin(pathState, pathState);
            copy = true;
        } else if (c == '/') {
            copy = state == pathState || state == queryState;
        } else if (c == '?' && state == pathState) {
            begin(queryState, queryState);
        } else if (c == '?') {
            copy = state == queryState;
        } else if (c == '#' && (state == pathState || state == queryState)) {
            begin(fragmentState, fragmentState);
        } else if (c == '#') {
            copy = true;
        } else {
            copy = state == queryState || std::strchr(allowedIn(state), c) != nullptr;
        }
        if (!copy && !moved)
            malformed("Invalid char at Pos " + std::to_string(i + 1) + ": " + quoted(text));
        if (copy)
            parts.text[part] += c;
    }
    return parts;
}

int decimalOf(const std::string& text)
{
    int value = 0;
    for (char c : text) {
        if (!kwb_isdigit(static_cast<unsigned char>(c)) || value > 99999999)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

MalformedURLException::MalformedURLException(const char* text, int32_t errorId, int32_t severity)
    : IException(text, errorId, severity)
{
    setClassName("MalformedURLException");
}

MalformedURLException::~MalformedURLException() = default;

URL::URL(const char* text)
{
    if (text == nullptr)
        dxrThrow(IException("URL constructor called with a NULL pointer", 9999, 0), sourceFile, "URL::URL", __LINE__);
    parse(text);
}

URL::URL(const URL& other)
    : full_(dxrCopyText(other.full_)), query_(dxrCopyText(other.query_)), fragment_(dxrCopyText(other.fragment_)),
      host_(dxrCopyText(other.host_)), path_(dxrCopyText(other.path_)), protocol_(dxrCopyText(other.protocol_)),
      port_(other.port_), parameterCount_(other.parameterCount_), decodedSize_(other.decodedSize_)
{
    if (other.decodedQuery_ != nullptr) {
        decodedQuery_ = new char[decodedSize_];
        std::memcpy(decodedQuery_, other.decodedQuery_, decodedSize_);
    }
    nameStarts_ = copyOffsets(other.nameStarts_, parameterCount_);
    valueStarts_ = copyOffsets(other.valueStarts_, parameterCount_);
}

URL::~URL()
{
    clear();
}

void URL::set(const char* text)
{
    clear();
    parse(text);
}

void URL::clear()
{
    for (char** part : {&full_, &query_, &fragment_, &host_, &path_, &protocol_, &decodedQuery_}) {
        delete[] * part;
        *part = nullptr;
    }
    delete[] nameStarts_;
    delete[] valueStarts_;
    nameStarts_ = valueStarts_ = nullptr;
    decodedSize_ = 0;
    port_ = 0;
    parameterCount_ = 0;
}

void URL::parse(const char* text)
{
    Parts parts = scan(text);
    std::string& protocol = parts.text[protocolState];
    int port = parts.begun[portState] ? decimalOf(parts.text[portState]) : -1;
    struct Known {
        const char* name;
        int port;
    };
    static const Known known[] = {{"http", 80}, {"ftp", 21}, {"telnet", 23}};
    const Known* found = nullptr;
    for (const Known& k : known) {
        if (protocol.size() == std::strlen(k.name) && nbstr_compareNoCase(protocol.c_str(), k.name, 8) == 0)
            found = &k;
    }
    if (found == nullptr)
        malformed("Invalid/missing protocol: " + quoted(text));
    protocol = found->name;
    if (port < 1)
        port = found->port;
    if (!parts.begun[hostState])
        malformed("Missing host name: " + quoted(text));
    if (!parts.begun[pathState])
        parts.text[pathState] = "/";

    std::string full = protocol + "://" + parts.text[hostState];
    if (parts.begun[portState])
        full += ":" + std::to_string(port);
    full += parts.text[pathState];
    if (parts.begun[queryState])
        full += "?" + parts.text[queryState];
    if (parts.begun[fragmentState])
        full += "#" + parts.text[fragmentState];

    full_ = copyText(full);
    protocol_ = copyText(protocol);
    host_ = copyText(parts.text[hostState]);
    path_ = copyText(parts.text[pathState]);
    port_ = port;
    if (parts.begun[queryState]) {
        query_ = copyText(parts.text[queryState]);
        splitQuery();
    }
    if (parts.begun[fragmentState])
        fragment_ = copyText(parts.text[fragmentState]);
}

void URL::splitQuery()
{
    decodedQuery_ = dxrCopyText(query_);
    urlDecode(decodedQuery_);
    int length = static_cast<int>(std::strlen(decodedQuery_));
    decodedSize_ = static_cast<size_t>(length) + 1;
    parameterCount_ = 1;
    for (int i = 0; i < length; ++i)
        parameterCount_ += decodedQuery_[i] == '&';
    nameStarts_ = new int[parameterCount_];
    valueStarts_ = new int[parameterCount_];
    int current = 0;
    nameStarts_[0] = 0;
    valueStarts_[0] = -1;
    for (int i = 0; i < length; ++i) {
        if (decodedQuery_[i] == '&') {
            decodedQuery_[i] = '\0';
            ++current;
            nameStarts_[current] = i + 1;
            valueStarts_[current] = -1;
        } else if (decodedQuery_[i] == '=' && valueStarts_[current] < 0) {
            decodedQuery_[i] = '\0';
            valueStarts_[current] = i + 1;
        }
    }
}

const char* URL::getParameterName(int index) const
{
    if (index < 0 || index >= parameterCount_)
        return nullptr;
    return decodedQuery_ + nameStarts_[index];
}

const char* URL::getParameterValue(int index) const
{
    if (index < 0 || index >= parameterCount_ || valueStarts_[index] < 0)
        return nullptr;
    return decodedQuery_ + valueStarts_[index];
}

const char* URL::getParameter(const char* name) const
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    int length = static_cast<int>(std::strlen(name));
    for (int i = parameterCount_ - 1; i >= 0; --i) {
        const char* candidate = getParameterName(i);
        if (valueStarts_[i] >= 0 && std::strlen(candidate) == static_cast<size_t>(length) &&
            nbstr_compareNoCase(candidate, name, length) == 0)
            return getParameterValue(i);
    }
    return nullptr;
}
