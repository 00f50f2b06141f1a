/*
 * Sends a batch of GET requests to the performance server over one kept-open connection and fills
 * one response per request. Each request is checked against what its path needs, turned into a
 * URL, sent and received under a deadline, and its HTTP status mapped to a response status. The
 * socket lives in the caller's connect structure, so it outlasts a call and the next batch reuses
 * it until it is closed or dropped. A thrown IException drops the connection and the same request
 * is tried once more on a new one. The return code sums up the batch from the counted warnings and
 * errors.
 */
#include "perf/dxrquery.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "dxrbahtp.h"
#include "dxrbaurl.h"
#include "dxrutil.h"
#include "iexception.h"
#include "nbstr.h"
#include "plat/clock.h"
#include "plat/kernel.h"
#include "socket.h"
#include "socketimpl.h"

// A request picks its path by its index here, so the order is part of the interface. The two
// report folders must stay at 10 and 20, where isReportPath expects them.
const char* const pathNames[dxrPathCount] = {
    "/dxr/root.xml",
    "/dxr/index.xml",
    "/dxr/contained.xml",
    "/dxr/listmetrics.xml",
    "/dxr/details.xml",
    "/dxr/detailsname.xml",
    "/dxr/workscopes.xml",
    "/dxr/filterinst.xml",
    "/dxr/dsnvols.xml",
    "/dxr/perform.xml",
    "/dxr/reports/",
    "/dxr/config/index.xml",
    "/dxr/config/contained.xml",
    "/dxr/config/listmetrics.xml",
    "/dxr/config/details.xml",
    "/dxr/config/detailsname.xml",
    "/dxr/config/workscopes.xml",
    "/dxr/config/reslist.xml",
    "/dxr/config/dsnvols.xml",
    "/dxr/perform/perform.xml",
    "/dxr/perform/reports/",
    "/dxr/config/index.txt",
    "/dxr/config/contained.txt",
    "/dxr/config/listmetrics.txt",
    "/dxr/config/details.txt",
    "/dxr/config/detailsname.txt",
    "/dxr/config/reslist.txt",
    "/dxr/config/dsnvols.txt",
    "/dxr/perform/perform.txt",
};

namespace {

const char queryFile[] = "perf/dxrquery";
constexpr int receiveTimeoutMs = 99000;

// How long one request may take in all, however slowly its reply trickles
// in: the setting QAVKWB_PERF_DEADLINE_MS, by default the receive time-out.
uint64_t requestDeadlineMs()
{
    // The whole text must be a number from 1 to 86400000 (24 hours). "5000" gives 5000, while "0",
    // "5s" and an empty text fall back to 99000.
    const char* setting = std::getenv("QAVKWB_PERF_DEADLINE_MS");
    if (setting == nullptr)
        return receiveTimeoutMs;
    char* end = nullptr;
    unsigned long long value = std::strtoull(setting, &end, 10);
    bool valid = end != setting && *end == '\0' && value > 0 && value <= 24ull * 3600 * 1000;
    return valid ? value : receiveTimeoutMs;
}

// What a path needs besides its name.
enum Needs : unsigned {
    needsNothing = 0,
    needsResource = 1,
    needsId = 2,
    needsName = 4,
    needsListtype = 8,
    needsType = 0x10,
    needsDsn = 0x20,
    needsWorkscopeResource = 0x40, // a resource naming both CLOWDER and KRQ_IMAGE
};

// The needs of a path follow from its last name, the same under every
// folder and in both reply forms.
unsigned needsOf(const char* path)
{
    // The closing "." or "/" belongs to the match: "/details." does not hit "/detailsname.xml",
    // nor "/perform." the folder in "/dxr/perform/reports/". Without it the first hit could give a
    // path the wrong needs.
    static const struct {
        const char* name;
        unsigned needs;
    } names[] = {
        {"/contained.", needsResource},
        {"/listmetrics.", needsResource},
        {"/details.", needsResource},
        {"/detailsname.", needsResource | needsName | needsListtype},
        {"/workscopes.", needsResource | needsWorkscopeResource},
        {"/filterinst.", needsResource | needsType},
        {"/reslist.", needsResource | needsType},
        {"/dsnvols.", needsResource | needsDsn},
        {"/perform.", needsResource | needsId},
        {"/reports/", needsResource | needsId},
    };
    for (const auto& n : names) {
        if (std::strstr(path, n.name) != nullptr)
            return n.needs;
    }
    return needsNothing; // the root and the indexes
}

// Report paths end in a folder, and the request's id becomes the file name instead of a query
// parameter.
bool isReportPath(int pathIndex)
{
    return pathIndex == 10 || pathIndex == 20;
}

// The path index must already be in range. A true result is what lets urlTextOf use the id of a
// report without a null check.
bool hasWhatItNeeds(const DxrRequest& request)
{
    unsigned needs = needsOf(pathNames[request.pathIndex]);
    struct Field {
        unsigned need;
        const char* value;
    } fields[] = {
        {needsResource, request.resource}, {needsId, request.id},     {needsName, request.name},
        {needsListtype, request.listtype}, {needsType, request.type}, {needsDsn, request.dsn},
    };
    for (const Field& f : fields) {
        if ((needs & f.need) != 0 && f.value == nullptr)
            return false;
    }
    // The resource cannot be null here, because the table pairs this need with needsResource and
    // the loop has already refused a null one.
    if ((needs & needsWorkscopeResource) != 0)
        return std::strstr(request.resource, "CLOWDER") != nullptr && std::strstr(request.resource, "KRQ_IMAGE");
    return true;
}

// A value as it goes into the URL: what a server reads as a parameter's
// end, the query's end or a step out of the path is escaped. In the path a
// blank is "%20", since "+" is a plus there; ":" cannot stand in a path.
std::string escaped(const char* value, bool inPath)
{
    return inPath ? percentEncoded(value, "-_.~*,@!$'()", '\0') : percentEncoded(value, dxrQueryValueKept, '+');
}

// For path 10 with id "rpt1" and resource "A" the text after the host is
// "/dxr/reports/RPT1.xml?resource=A". Optional fields that are null are left out altogether, while
// an empty one still sends its key.
std::string urlTextOf(const DxrConnect& connect, const DxrRequest& request)
{
    const char* path = pathNames[request.pathIndex];
    std::string text = "http://";
    if (connect.port != 1)
        text += connect.host;
    text += path;
    bool report = isReportPath(request.pathIndex);
    if (report) {
        // The report's id names its file, in capitals; the caller's text
        // stays as it is.
        std::string id = request.id;
        nbstr_toUpper(id.data());
        text += escaped(id.c_str(), true) + ".xml";
    }
    text += "?";
    if (request.resource != nullptr)
        text += "resource=" + escaped(request.resource, false);
    struct Parameter {
        const char* key;
        const char* value;
    } parameters[] = {
        {"&id=", report ? nullptr : request.id},
        {"&range=", request.range},
        {"&filter=", request.filter},
        {"&workscope=", request.workscope},
        {"&name=", request.name},
        {"&listtype=", request.listtype},
        {"&type=", request.type},
        {"&dsn=", request.dsn},
    };
    for (const Parameter& p : parameters) {
        if (p.value != nullptr)
            text += p.key + escaped(p.value, false);
    }
    return text;
}

// "Www Mmm dd hh:mm:ss yyyy" of the local time.
std::string localTimeText()
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[32];
    // The remainders keep the table indexes in range and each number within its width, so the text
    // is 24 characters and fits the buffer. Months count from 1: (1 + 11) % 12 is 0 for "Jan", (12
    // + 11) % 12 is 11 for "Dec".
    std::snprintf(text, sizeof text, "%s %s %2u %02u:%02u:%02u %04u", days[now.wDayOfWeek % 7],
                  months[(now.wMonth + 11) % 12], now.wDay % 100u, now.wHour % 100u, now.wMinute % 100u,
                  now.wSecond % 100u, now.wYear % 10000u);
    return text;
}

// Turns a failed send or receive into an IOException, which dxrQuery catches to retry or give up.
// The socket must still exist, as the error number is read from it before the connection is
// dropped.
[[noreturn]] void transportFailed(const char* call, int32_t errorId, const std::string& when,
                                  const std::string& binding, const Socket* socket)
{
    int error = socket->getImpl() != nullptr ? socket->getImpl()->lastError() : 0;
    char errorText[256] = "no error reported";
    if (error != 0)
        std::snprintf(errorText, sizeof errorText, "%s", std::strerror(error));
    char text[512];
    // The precisions bound each part, so a long host name cannot push the error's text out of the
    // message.
    std::snprintf(text, sizeof text, "%.24s : %s() call for '%.100s' failed: %.300s", when.c_str(), call,
                  binding.c_str(), errorText);
    dxrThrow(IOException(text, errorId), queryFile, "processRequest", __LINE__);
}

// The number that starts at that place of the warning text, 0 past its end.
int warningNumber(const char* warning, size_t at)
{
    if (std::strlen(warning) <= at)
        return 0;
    // Reading stops at the first non-digit, or once the value reaches 100000000. The largest
    // result is therefore 999999999, which an int holds.
    int value = 0;
    for (const char* p = warning + at; *p >= '0' && *p <= '9' && value < 100000000; ++p)
        value = value * 10 + (*p - '0');
    return value;
}

// Totals over the whole batch, from which dxrQuery works out its return code.
struct Counts {
    int warnings = 0;
    int errors = 0;
};

// Runs one request that has passed hasWhatItNeeds. Zero lets the batch go on, even when the
// response carries an error status; any other value ends the batch and becomes dxrQuery's result.
// Transport failures leave by exception.
int32_t processRequest(DxrConnect& connect, const DxrRequest& request, DxrResponse& response, DxrHttpRequest& http,
                       DxrHttpResponse& reply, Counts& counts, uint64_t deadlineMs)
{
    // Taken before sending, so a failure message shows when the request began, not when it timed
    // out.
    std::string when = localTimeText();
    char binding[200];
    std::snprintf(binding, sizeof binding, "SocketImpl<Binding=%.128s,localport=%d>", connect.host, connect.port);

    URL url(urlTextOf(connect, request).c_str());
    // The deadline is a point on the platform clock, set before the send so that sending uses up
    // the same allowance. Each request, and each retry, gets a fresh one.
    reply.setDeadline(plat_clockNow() + deadlineMs);
    if (http.sendRequest(&url, "GET", 0) == 0)
        transportFailed("Send", 4, when, binding, connect.socket);
    if (reply.receiveResponse() == 0)
        transportFailed("Recv", 3, when, binding, connect.socket);

    int status = reply.getStatusCode();
    int length = reply.getContentLength();
    // One byte must remain for the NUL: a buffer of 100 takes a length of 99, but not 100. When it
    // does not fit, nothing is copied and size tells the caller the content length, which excludes
    // the NUL.
    if (length >= response.size) {
        response.status = DXR_TOO_SMALL;
        response.size = length;
        return 0;
    }
    if (length > 0) {
        // The reply's lines end in LF only; the text stays NUL-terminated.
        const char* content = reply.getContent();
        char* out = response.buffer;
        for (int i = 0; i < length; ++i) {
            if (content[i] != '\r')
                *out++ = content[i];
        }
        *out = '\0';
    }
    switch (status) {
    case 200: {
        const char* warning = reply.getHeaderValue("Warning:");
        if (warning == nullptr) {
            // A 200 without a warning header is a plain success. With one, the number at offset 32
            // decides between error (above 2) and warning, and the number at offset 41 only tells
            // the two warnings apart.
            response.status = DXR_OK;
        } else if (warningNumber(warning, 32) > 2) {
            response.status = DXR_WARNING_ERROR;
            ++counts.errors;
        } else {
            response.status = warningNumber(warning, 41) == 1 ? DXR_WARNING_ONE : DXR_WARNING;
            ++counts.warnings;
        }
        break;
    }
    case 400:
    case 404:
        response.status = DXR_NOT_FOUND;
        ++counts.errors;
        break;
    // This and the unexpected statuses below end the whole batch, unlike 400 and 404, which
    // concern a single request.
    case 401:
        return 16;
    default:
        response.status = DXR_UNEXPECTED_STATUS;
        return 20;
    }
    response.size = length;
    return 0;
}

// The pointers are tested in order and the first complaint wins. A negative count is refused along
// with zero.
bool argumentsMissing(const DxrConnect* connect, const DxrRequest* requests, const DxrResponse* responses,
                      int32_t count)
{
    const char* complaint = connect == nullptr     ? "Connect structure missing"
                            : requests == nullptr  ? "Request structure missing"
                            : responses == nullptr ? "Response structure missing"
                            : count <= 0           ? "Request count is zero"
                                                   : nullptr;
    if (complaint == nullptr)
        return false;
    std::printf("*** DXRQUERY error *** %s\n", complaint);
    std::fflush(stdout);
    return true;
}

// "BASIC " and the Base64 of "user:password"; wiped when the call ends.
class Authorization {
public:
    Authorization(const char* user, const char* password)
    {
        std::string_view u = user != nullptr ? user : "";
        std::string_view p = password != nullptr ? password : "";
        // Both vectors get their full size before any text goes in. Growing them later could leave
        // a copy in freed memory that the destructor does not wipe.
        credentials_.resize(u.size() + 1 + p.size() + 1);
        std::memcpy(credentials_.data(), u.data(), u.size());
        credentials_[u.size()] = ':';
        std::memcpy(credentials_.data() + u.size() + 1, p.data(), p.size());
        credentials_.back() = '\0';
        // Six bytes for "BASIC ", four for each started group of three, and the NUL. User "ab" and
        // password "cd" make 6 bytes with their NUL, so 6 + 2 * 4 + 1 = 15.
        value_.resize(6 + (credentials_.size() + 2) / 3 * 4 + 1);
        std::memcpy(value_.data(), "BASIC ", 6);
        base64Encode(credentials_.data(), value_.data() + 6);
    }
    ~Authorization()
    {
        ::explicit_bzero(credentials_.data(), credentials_.size());
        ::explicit_bzero(value_.data(), value_.size());
    }
    Authorization(const Authorization&) = delete;
    Authorization& operator=(const Authorization&) = delete;

    const char* value() const { return value_.data(); }

private:
    std::vector<char> credentials_;
    std::vector<char> value_;
};

// Clearing the pointer makes a second call harmless and tells dxrQuery to connect anew.
void dropConnection(DxrConnect& connect)
{
    delete connect.socket;
    connect.socket = nullptr;
}

} // namespace

// Returns 0 when all went well, 4 for warnings only, 8 when some requests had errors, 12 when
// every one did, 16 or 20 when the batch was cut short, and 24 for missing arguments. After an
// early end the later responses are untouched.
int32_t dxrQuery(DxrConnect* connect, DxrRequest* requests, DxrResponse* responses, int32_t count)
{
    if (argumentsMissing(connect, requests, responses, count))
        return 24;
    Authorization authorization(connect->user, connect->password);
    uint64_t deadlineMs = requestDeadlineMs();
    Counts counts;
    int failures = 0;
    // Declared outside the try, so after an exception the outer loop resumes at the request that
    // failed and does not repeat those already answered.
    int32_t next = 0;
    while (next < count) {
        try {
            if (connect->socket == nullptr || failures == 1) {
                dropConnection(*connect);
                connect->socket = new Socket(connect->host, connect->port, true);
                connect->socket->setSoTimeout(receiveTimeoutMs);
            }
            DxrHttpRequest http(connect->socket, DxrHttpBase::roleClient);
            DxrHttpResponse reply(connect->socket, DxrHttpBase::roleClient);
            // A connection out of step with the server ends the inner loop;
            // the outer one goes on with a new one.
            for (; next < count && connect->socket != nullptr; ++next) {
                const DxrRequest& request = requests[next];
                DxrResponse& response = responses[next];
                // Set for every request, since http is reset after each one.
                http.setKeepAlive(1);
                http.addHeader("Authorization:", authorization.value(), 0);
                int32_t code = 0;
                if (request.pathIndex < 0 || request.pathIndex >= dxrPathCount) {
                    std::printf("*** Unknown Request Type ***\n");
                    std::fflush(stdout);
                    response.status = DXR_MISSING_PARAMETER;
                    ++counts.errors;
                } else if (!hasWhatItNeeds(request)) {
                    response.status = DXR_MISSING_PARAMETER;
                    ++counts.errors;
                } else {
                    code = processRequest(*connect, request, response, http, reply, counts, deadlineMs);
                }
                // Must be asked before the reply is reset, as it concerns the exchange just
                // finished.
                bool inStep = reply.isReusable() != 0;
                http.reset();
                reply.reset();
                if (code != 0) {
                    dropConnection(*connect);
                    return code;
                }
                // Only failures in a row count, so a long batch survives several broken
                // connections as long as each retry succeeds.
                failures = 0;
                if (!inStep)
                    dropConnection(*connect);
            }
        } catch (const IException& e) {
            ++failures;
            dropConnection(*connect);
            // The second failure in a row gives up and leaves the exception's class, text and id
            // in the connect structure for the caller.
            if (failures > 1) {
                std::snprintf(connect->errorName, sizeof connect->errorName, "%s", e.className());
                std::snprintf(connect->errorText, sizeof connect->errorText, "%s", e.text() ? e.text() : "");
                connect->errorId = e.errorId();
                return 20;
            }
        }
    }
    if (counts.errors == 0)
        return counts.warnings == 0 ? 0 : 4;
    // With 3 requests, one or two errors give 8 and three give 12.
    return counts.errors < count ? 8 : 12;
}

// Ends the connection that dxrQuery leaves open between calls. A null pointer or a connection
// already closed is accepted.
void dxrCloseConnection(DxrConnect* connect)
{
    if (connect != nullptr)
        dropConnection(*connect);
}

int32_t DXRQUERY(DxrConnect* connect, DxrRequest* requests, DxrResponse* responses, int32_t count)
{
    return dxrQuery(connect, requests, responses, count);
}
