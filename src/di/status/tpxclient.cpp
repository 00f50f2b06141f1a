/*
 * Fetches performance data as text from a WBR server through one shared client, or from files when
 * simulation is switched on. getInstance builds the client on first need from the settings or from
 * the first image with a performance server, and reset discards it. getTextResult splits what
 * getResult returns, and getResult takes the buffer from either queryServer or simulateQuery. Both
 * report transport failures through the error fields of the connection record, from which the
 * thrown exception is built. Exceptions are created with new and thrown as pointers, so they have
 * to be caught as pointers.
 */
#include "di/tpxclient.h"

#include <strings.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "di/osystem.h"
#include "di/tpxrequest.h"
#include "di/tpxres.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "objs/profile.h"
#include <plat/root.h>
#include <plat/shell.h>
#include <plat/wm.h>

namespace {

constexpr int32_t defaultWbrPort = 8803;
constexpr uint32_t firstBufferSize = 4096;
// A server whose reply keeps growing is not asked for ever.
constexpr int maxResizes = 3;

// Null until getInstance finds a server, and null again after reset. Pointers handed out earlier
// are dangling once reset has run.
TpxClient* tpxInstance = nullptr;

// The host the user logs on to, looked at once per client.
struct LogonHost {
    bool computed = false;
    std::string domain;
    bool isAddress = false;
};

LogonHost& logonHost()
{
    static LogonHost host;
    if (!host.computed) {
        host.computed = true;
        if (util_getPrivateProfileBool("TCPIPFLAG", FALSE)) {
            std::string name = util_getPrivateProfileString("TCPIPHOST", "");
            host.isAddress = isIpAddress(name.c_str());
            size_t dot = name.find('.');
            // The domain is what follows the first dot: "a.b.c" gives "b.c". It stays empty for an
            // address, for a name without a dot, and while TCPIPFLAG is off.
            if (!host.isAddress && dot != std::string::npos)
                host.domain = name.substr(dot + 1);
        }
    }
    return host;
}

void forgetLogonHost()
{
    LogonHost& host = logonHost();
    // Assigning a fresh value clears `computed`, so the next call reads the settings again.
    host = LogonHost{};
}

// A copy of the text in the object store's memory, or null.
char* storedCopy(const char* text)
{
    if (text == nullptr)
        return nullptr;
    size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(op_allocMem(static_cast<uint32_t>(length + 1)));
    std::memcpy(copy, text, length);
    // Only the characters are copied, so the closing null relies on op_allocMem returning zeroed
    // memory.
    return copy;
}

void wipeAndFree(const char* text)
{
    if (text == nullptr)
        return;
    // The text is overwritten before it is freed, so that a password does not linger in released
    // memory. The length comes from strlen and has to be taken before the wipe.
    char* owned = const_cast<char*>(text);
    ::explicit_bzero(owned, std::strlen(owned));
    op_freeMem(owned);
}

void wipe(std::string& text)
{
    ::explicit_bzero(text.data(), text.size());
    text.clear();
}

// A host name or dotted address, as a URL can carry it unchanged.
bool isUrlHost(const char* host)
{
    if (*host == '\0')
        return false;
    // Only letters, digits, '-' and '.' pass. A ':', '/' or '@' would change how the URL is
    // divided into host, port and path.
    for (const char* p = host; *p != '\0'; ++p) {
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '-' && *p != '.')
            return false;
    }
    return true;
}

// The server path's last name, as the reply files are named after it.
const char* replyFileSuffix(const TpxRequestType& type)
{
    const char* part = type.getUrlPart();
    const char* slash = std::strrchr(part, '/');
    // "/a/b.xml" gives "b.xml"; a path without a slash is used whole. The result points into the
    // type's own text.
    return slash != nullptr ? slash + 1 : part;
}

// The identifier's id as a file name: "*" as "#", and the separators of
// names and paths as "-".
std::string replyFileName(const TpxRequest& request)
{
    // A request without an identifier gives an empty name. The id "A,*,B" becomes "A-#-B".
    std::string name = request.getResourceIdentifier() ? request.getResourceIdentifier()->getId() : "";
    for (char& c : name) {
        if (c == '*')
            c = '#';
        else if (c == ',' || c == '/' || c == '\\' || c == ':')
            c = '-';
    }
    return name;
}

// No reply file is larger than what the server may send.
constexpr size_t maxReplyFileBytes = 64u * 1024 * 1024;

void freeResponse(DxrResponse* response)
{
    op_freeMem(response->buffer);
    op_freeMem(response);
}

// "DXR", a number, a severity letter, blanks and a word.
bool isDxrErrorLine(const std::string& line)
{
    int number = 0;
    char severity = 0;
    // %s has no width limit, so the buffer is as long as the whole line plus its null, which no
    // word in it can exceed.
    std::vector<char> word(line.size() + 1);
    // All three conversions have to succeed: "DXR12E failed" yields 12, 'E' and "failed", while
    // "DXR12E" alone yields two and is taken as data.
    return std::sscanf(line.c_str(), "DXR%d%c %s", &number, &severity, word.data()) == 3;
}

} // namespace

TpxWbrConnectionException::TpxWbrConnectionException(const DxrConnect* connect)
    : TpxWbrException(connect != nullptr ? std::string(connect->errorName) + " (" + std::to_string(connect->errorId) +
                                               "): " + connect->errorText
                                         : std::string())
{
    if (connect == nullptr)
        LocalAssertFail("include/di/tpxclient", __LINE__);
    errorId_ = connect->errorId;
    exceptionName_ = connect->errorName;
    errorText_ = connect->errorText;
}

TpxCancelException::TpxCancelException() : TpxException("The WBR query was cancelled.") {}

TpxResourceException::TpxResourceException(const std::string& typeName)
    : TpxException("Unknown TPX resource type: " + typeName)
{
}

bool isIpAddress(const char* text)
{
    size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length == 0 || text[0] == '.' || text[length - 1] == '.')
        return false;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (*p != '.')
                return false;
            ++p;
        }
        int value = 0;
        const char* digits = p;
        // Stopping once the value passes 255 keeps a long run of digits from overflowing the int;
        // the range test below then rejects it.
        while (*p >= '0' && *p <= '9' && value <= 255)
            value = value * 10 + (*p++ - '0');
        if (p == digits || value < 1 || value > 255)
            return false;
    }
    return *p == '\0';
}

bool isQualifiedHostName(const char* text)
{
    // A dotted address does not count as a qualified name, although it contains dots. Null is not
    // qualified either.
    return text != nullptr && !isIpAddress(text) && std::strchr(text, '.') != nullptr;
}

TpxClient::TpxClient(const std::string& host, int32_t port)
    : connect_(static_cast<DxrConnect*>(op_allocMem(sizeof(DxrConnect))))
{
    // A host longer than the field is cut to fit and still ends in a null.
    std::snprintf(connect_->host, sizeof connect_->host, "%s", host.c_str());
    connect_->port = port;
}

TpxClient::~TpxClient()
{
    dxrCloseConnection(connect_);
    // Passing nulls wipes and frees the stored user and password. This has to come before the
    // connection record that holds them is freed.
    setUserCredentials(nullptr, nullptr);
    op_freeMem(connect_);
    delete query_;
}

TpxClient* TpxClient::getInstance()
{
    if (tpxInstance != nullptr)
        return tpxInstance;
    // A host in the settings takes precedence, and the images are then not searched at all.
    std::string host = util_getPrivateProfileString("TPX_WBR_HOST", "");
    if (!host.empty()) {
        tpxInstance = new TpxClient(host, util_getPrivateProfileInt("TPX_WBR_PORT", defaultWbrPort));
        return tpxInstance;
    }
    for (const OSystem* image : OSystem::getAll()) {
        if (!image->hasPerformanceServer())
            continue;
        std::string name = image->getPerformanceServerHost();
        if (!isQualifiedHostName(name.c_str())) {
            // With logon domain "b.c", the name "sysa" becomes "sysa.b.c". Without a domain, a
            // logon host given as an address selects the server's address instead; otherwise the
            // short name is used as it is.
            const LogonHost& logon = logonHost();
            if (!logon.domain.empty())
                name += "." + logon.domain;
            else if (logon.isAddress)
                name = image->getPerformanceServerAddress();
        }
        tpxInstance = new TpxClient(name, static_cast<int32_t>(image->getPerformanceServerPort()));
        // Only the first image with a performance server is used. If there is none, null is
        // returned and the next call searches again.
        break;
    }
    return tpxInstance;
}

void TpxClient::reset()
{
    delete tpxInstance;
    tpxInstance = nullptr;
    forgetLogonHost();
}

void TpxClient::setUsernamePasswordQuery(UsernamePasswordQuery* query)
{
    // The client owns the query object and deletes it on replacement or destruction. Setting the
    // same pointer again must not delete it, or query_ would dangle.
    if (query != query_)
        delete query_;
    query_ = query;
}

void TpxClient::setUserCredentials(const char* user, const char* password)
{
    // The old values are wiped before the new ones are copied, so the arguments must not point at
    // the credentials already stored here.
    wipeAndFree(connect_->user);
    wipeAndFree(connect_->password);
    connect_->user = storedCopy(user);
    connect_->password = storedCopy(password);
}

bool TpxClient::isUserSet() const
{
    return connect_->user != nullptr && connect_->user[0] != '\0';
}

std::string TpxClient::getUrl(TpxRequest* request) const
{
    if (request == nullptr)
        LocalAssertFail("di/tpxclient", __LINE__);
    return "http://" + std::string(connect_->host) + ":" + std::to_string(connect_->port) + request->getUrlPath();
}

HINSTANCE TpxClient::launchRequest(HWND window, TpxRequest* request) const
{
    std::string url = getUrl(request);
    // The host came from the settings or from a host's reply: one that a
    // URL cannot carry as it stands would make it name another server.
    if (!isUrlHost(connect_->host)) {
        imt_printf("TpxClient::launchRequest - the server name cannot stand in a URL");
        // ShellExecute reports failure by values of 32 or less, so a caller can test this refusal
        // just like a failed launch.
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND));
    }
    return ShellExecute(window, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::vector<std::string> TpxClient::getTextResult(TpxRequest* request)
{
    std::vector<std::string> lines;
    char* text = getResult(request);
    if (text != nullptr) {
        // Empty lines are dropped: "A\n\nB" gives "A" and "B". A last line without a line feed is
        // still taken, and the step of 0 then leaves the pointer on the closing null.
        for (const char* line = text; *line != '\0';) {
            const char* end = std::strchr(line, '\n');
            size_t length = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
            if (length > 0)
                lines.emplace_back(line, length);
            line += length + (end != nullptr ? 1 : 0);
        }
        op_freeMem(text);
    }
    // An error message can arrive as the text of an accepted reply, so the first line is tested
    // before the lines are returned as data.
    if (!lines.empty() && isDxrErrorLine(lines.front()))
        throw new TpxWbrMessageException(lines.front());
    return lines;
}

char* TpxClient::getResult(TpxRequest* request)
{
    DxrResponse* response =
        util_getPrivateProfileBool("TPX_SIMULATE_WBR", FALSE) ? simulateQuery(request) : queryServer(request);
    // Only the response structure is freed here. The text passes to the caller, who has to release
    // it with op_freeMem, as getTextResult does.
    char* text = response->buffer;
    op_freeMem(response);
    return text;
}

DxrResponse* TpxClient::queryServer(TpxRequest* request)
{
    auto* asked = static_cast<DxrRequest*>(op_allocMem(sizeof(DxrRequest)));
    auto* response = static_cast<DxrResponse*>(op_allocMem(sizeof(DxrResponse)));
    asked->pathIndex = request->getRequestType()->getType();
    // This local copy lives until the function ends, so the pointer placed in the request stays
    // valid through every retry.
    const std::string resource =
        request->getResourceIdentifier() != nullptr ? request->getResourceIdentifier()->getId() : "";
    if (request->getResourceIdentifier() != nullptr)
        asked->resource = resource.c_str();
    // A perform path needs the metric id besides the resource.
    if (auto* perform = dynamic_cast<TpxPerformRequest*>(request)) {
        // An empty value is passed as null, so an option not given differs from one given as empty
        // text.
        auto given = [](const std::string& value) { return value.empty() ? nullptr : value.c_str(); };
        asked->id = given(perform->getMetricId());
        asked->filter = given(perform->getFilter());
        asked->workscope = given(perform->getWorkscope());
        asked->range = given(perform->getRange());
    }
    response->buffer = static_cast<char*>(op_allocMem(firstBufferSize));
    response->size = static_cast<int32_t>(firstBufferSize);
    // Thrown as the pointer type it was made as.
    auto fail = [&](auto* exception) {
        // The exception is built before this runs, so its message can still use the response's
        // buffer and size.
        op_freeMem(asked);
        freeResponse(response);
        throw exception;
    };

    int resizes = 0;
    for (;;) {
        // Only this call's failure may name the exception.
        connect_->errorName[0] = '\0';
        connect_->errorText[0] = '\0';
        connect_->errorId = 0;
        // A retry must not find text of the attempt before it, such as the page that came with a
        // refusal.
        response->buffer[0] = '\0';
        int32_t code = 0;
        try {
            code = dxrQuery(connect_, asked, response, 1);
        } catch (...) {
            imt_printf("Unexpected error during DXRQUERY call");
            // Code 20 matches none of the branches below, so an exception from the call ends as a
            // connection exception.
            code = 20;
        }
        imt_printf("DXRQUERY return code: %d", code);

        if (code == 0 || code == 4 || code == 8 || code == 12) {
            if (response->status == DXR_TOO_SMALL) {
                // Three larger buffers are tried after the first one; a fourth reply that is too
                // small gives up.
                if (++resizes > maxResizes) {
                    fail(new TpxWbrException("The WBR reply of " + std::to_string(response->size) +
                                             " bytes still did not fit after " + std::to_string(maxResizes) +
                                             " retries."));
                }
                // The new size is what the call left in response->size plus one byte: 9000 leads
                // to a buffer of 9001.
                uint32_t size = static_cast<uint32_t>(response->size) + 1;
                response->buffer = static_cast<char*>(op_reallocMemNZ(response->buffer, size));
                response->size = static_cast<int32_t>(size);
                continue;
            }
            // A 400 or 404, or a request the server could not be sent, is
            // no reply: its error page must not become data.
            if (response->status == DXR_NOT_FOUND || response->status == DXR_MISSING_PARAMETER) {
                // Only the first line is examined, and it becomes the exception's message if it
                // has the DXR form. Otherwise the status number is reported.
                std::string first(response->buffer, strcspn(response->buffer, "\n"));
                if (isDxrErrorLine(first))
                    fail(new TpxWbrMessageException(first));
                fail(new TpxWbrException("The WBR server refused the request (status " +
                                         std::to_string(response->status) + ")."));
            }
            break;
        }
        if (code == 16) {
            // Unasked, a refusal is an empty reply: its error page is no
            // data either.
            if (query_ == nullptr) {
                // getTextResult turns this empty text into an empty list, not an exception.
                response->buffer[0] = '\0';
                break;
            }
            std::pair<std::string, std::string>* pair = query_->query();
            // A null pair means the user cancelled. Nothing limits the number of attempts: a
            // refused password leads to another question until one is accepted or the user
            // cancels.
            if (pair == nullptr)
                fail(new TpxCancelException());
            // The client keeps copies of its own, so both strings can be wiped and the pair
            // deleted before the next attempt.
            setUserCredentials(pair->first.c_str(), pair->second.c_str());
            wipe(pair->first);
            wipe(pair->second);
            delete pair;
            continue;
        }
        if (code == 24)
            LocalAssertFail("di/tpxclient", __LINE__);
        // An unexpected HTTP status ends the call without an exception of
        // the transport to name.
        if (response->status == DXR_UNEXPECTED_STATUS && connect_->errorName[0] == '\0') {
            std::snprintf(connect_->errorName, sizeof connect_->errorName, "HttpStatusException");
            std::snprintf(connect_->errorText, sizeof connect_->errorText,
                          "The WBR server answered with an unexpected status.");
            connect_->errorId = DXR_UNEXPECTED_STATUS;
        }
        fail(new TpxWbrConnectionException(connect_));
    }
    op_freeMem(asked);
    return response;
}

DxrResponse* TpxClient::simulateQuery(TpxRequest* request)
{
    std::string folder = util_getPrivateProfileString("TPX_SIMULATE_WBR_PATH", "");
    if (folder.empty())
        folder = ".";
    // With no folder set, id "A,*,B" and type name "b.xml", the file is ".\A-#-B.b.xml".
    if (folder.back() != '\\')
        folder += '\\';
    std::string name = replyFileName(*request);
    // A name of the reply's making must not step out of the folder.
    if (name.find("..") != std::string::npos)
        failConnection("IOException", 0, "The reply file name is refused: " + name);
    std::string file = folder + name + "." + replyFileSuffix(*request->getRequestType());

    std::string hostPath;
    std::FILE* in = plat_resolvePath(file.c_str(), hostPath) ? std::fopen(hostPath.c_str(), "rb") : nullptr;
    if (in == nullptr)
        failConnection("FileNotFoundException", errno, file + " (" + std::strerror(errno) + ")");
    std::string bytes;
    char chunk[firstBufferSize];
    size_t got = 0;
    // Reading stops soon after the limit is passed, so an oversized file is never loaded whole.
    // The size test after the loop then refuses it.
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0 && bytes.size() <= maxReplyFileBytes)
        bytes.append(chunk, got);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed || bytes.size() > maxReplyFileBytes)
        failConnection("IOException", 0, file + " cannot be read whole");
    // Read as text: CR LF is a line end.
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb\rc" becomes "a\nb\rc".
        if (bytes[i] != '\r' || i + 1 >= bytes.size() || bytes[i + 1] != '\n')
            text += bytes[i];
    }
    auto* response = static_cast<DxrResponse*>(op_allocMem(sizeof(DxrResponse)));
    // The extra byte is the closing null that the line splitting depends on. It is not written
    // here, so it relies on op_allocMem returning zeroed memory, and response->size does not count
    // it.
    response->buffer = static_cast<char*>(op_allocMem(static_cast<uint32_t>(text.size() + 1)));
    std::memcpy(response->buffer, text.data(), text.size());
    response->size = static_cast<int32_t>(text.size());
    response->status = DXR_OK;
    return response;
}

void TpxClient::failConnection(const char* name, int32_t id, const std::string& text)
{
    // The fields are filled first because the exception's constructor reads its name, number and
    // text from them. Text too long for a field is cut.
    std::snprintf(connect_->errorName, sizeof connect_->errorName, "%s", name);
    std::snprintf(connect_->errorText, sizeof connect_->errorText, "%s", text.c_str());
    connect_->errorId = id;
    throw new TpxWbrConnectionException(connect_);
}
