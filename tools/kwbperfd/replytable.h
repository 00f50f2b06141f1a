// The replies of the performance data server stand-in: one per request path
// and decoded query, with its status, extra header lines, content and what
// happens to the connection around it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kwbperfd {

struct Reply {
    enum class Policy { keep, closeAfter, closeBefore, stall, cut };

    int status = 200;
    std::vector<std::string> headers; // "Name: value", such as a "Warning:" line
    std::string content;
    Policy policy = Policy::keep;
    int stallMs = 0; // Policy::stall: the wait before the reply
    // Policy::cut: the content bytes sent before the connection is closed,
    // the header declaring them all.
    int cutBytes = 0;
    // Sent after the content although the "Content-Length:" does not count
    // them: a server out of step with its client.
    std::string extraBytes;
    // Each answer of the reply is this many bytes longer than the one
    // before (a line of filler): a server whose reply never fits.
    int growBytes = 0;
};

class ReplyTable {
public:
    // The query that matches every query of a path.
    static constexpr const char* anyQuery = "*";

    // Adds or replaces the reply to `path` with the decoded `query`.
    void answer(const std::string& path, const std::string& query, const Reply& reply);
    // The reply of the path and decoded query, else of the path for any
    // query, else null.
    const Reply* find(const std::string& path, const std::string& query) const;
    // What find gives, as it is served now: a growing reply is longer the
    // next time. False when there is none.
    bool serve(const std::string& path, const std::string& query, Reply& served);

    // Basic credentials that every request must carry; none are checked
    // while no user is set. Only the password's salted hash is kept.
    void requireCredentials(const std::string& user, const std::string& password);
    void requireHashedCredentials(const std::string& user, const std::string& passwordHash);
    bool checksCredentials() const { return checks_; }
    const std::string& user() const { return user_; }
    // As crypt(3) makes it, the form of kwbhostd --hash.
    const std::string& passwordHash() const { return passwordHash_; }

    // Reads a table file; false with the line and the fault in `error`.
    //
    //   # comment
    //   user NAME                     (before the first reply: credentials)
    //   hash HASH                     (the password's, from kwbhostd --hash)
    //   [PATH] or [PATH?QUERY]        (a reply begins; QUERY decoded)
    //   status N
    //   header NAME: VALUE
    //   line TEXT                     (TEXT and CR LF go into the content)
    //   policy keep | close-after | close-before | stall N | cut N
    //   extra TEXT                    (bytes beyond the declared length)
    //   grow N                        (N bytes more at each answer, N >= 2)
    bool load(const std::string& fileName, std::string& error);

private:
    std::map<std::pair<std::string, std::string>, Reply> replies_;
    bool checks_ = false;
    std::string user_;
    std::string passwordHash_;
};

} // namespace kwbperfd
