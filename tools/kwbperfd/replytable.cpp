/*
 * Keeps scripted replies under path and query, along with the user and password hash that requests
 * must match. load() fills the table from a text file, first the credentials, then one section for
 * each reply; answer() sets single replies from code. Lookups prefer the exact query and fall back
 * to the entry for any query. The table has no lock, so a caller that shares it between threads
 * must guard it, as PerfServer does for its replies.
 */
#include "replytable.h"

#include <cstdlib>
#include <fstream>

#include "yuidpw.h"

namespace kwbperfd {

void ReplyTable::answer(const std::string& path, const std::string& query, const Reply& reply)
{
    // A reply already stored for the same path and query is replaced as a whole.
    replies_[{path, query}] = reply;
}

namespace {

// The entry of the path and query, else of the path for any query.
template <class Replies> auto entryOf(Replies& replies, const std::string& path, const std::string& query)
{
    auto exact = replies.find({path, query});
    // If this second search misses too, the result is end(), which the callers test for.
    return exact != replies.end() ? exact : replies.find({path, ReplyTable::anyQuery});
}

} // namespace

const Reply* ReplyTable::find(const std::string& path, const std::string& query) const
{
    auto entry = entryOf(replies_, path, query);
    // Unlike serve(), this leaves a growing reply as it is.
    return entry != replies_.end() ? &entry->second : nullptr;
}

bool ReplyTable::serve(const std::string& path, const std::string& query, Reply& served)
{
    auto entry = entryOf(replies_, path, query);
    if (entry == replies_.end())
        return false;
    // Copied before the stored reply grows, so the first request gets the original size: 4 bytes
    // of content with grow 10 are served as 4, 14, 24. Queries that fall back to the same entry
    // share its growth.
    served = entry->second;
    Reply& stored = entry->second;
    // The line end counts as two of the bytes: grow 10 adds eight "g" and CR LF. A value of 1
    // would make the length negative and the cast huge; load() refuses it.
    if (stored.growBytes > 0)
        stored.content += std::string(static_cast<size_t>(stored.growBytes - 2), 'g') + "\r\n";
    return true;
}

void ReplyTable::requireCredentials(const std::string& user, const std::string& password)
{
    // The table keeps the hash alone, not the password.
    requireHashedCredentials(user, yuidpw_hash(password.c_str(), "$6$"));
}

void ReplyTable::requireHashedCredentials(const std::string& user, const std::string& passwordHash)
{
    // From here on checksCredentials() asks for a logon, whatever the path.
    checks_ = true;
    user_ = user;
    passwordHash_ = passwordHash;
}

namespace {

// A decimal number of at most six digits; false for anything else.
bool numberOf(const std::string& text, int& value)
{
    // Six digits stay far below the limit of int, so atoi cannot overflow. Signs and blanks are
    // refused, and value is left untouched on failure.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::atoi(text.c_str());
    return true;
}

bool policyOf(const std::string& text, Reply& reply)
{
    // The blank belongs to the prefixes "stall " and "cut ", so either word without a number is
    // refused.
    if (text == "keep")
        reply.policy = Reply::Policy::keep;
    else if (text == "close-after")
        reply.policy = Reply::Policy::closeAfter;
    else if (text == "close-before")
        reply.policy = Reply::Policy::closeBefore;
    else if (text.rfind("stall ", 0) == 0 && numberOf(text.substr(6), reply.stallMs))
        reply.policy = Reply::Policy::stall;
    else if (text.rfind("cut ", 0) == 0 && numberOf(text.substr(4), reply.cutBytes))
        reply.policy = Reply::Policy::cut;
    else
        return false;
    return true;
}

} // namespace

bool ReplyTable::load(const std::string& fileName, std::string& error)
{
    // Binary mode hands over the line ends as they are; a CR before the LF is removed below, so
    // both kinds of file read alike.
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        error = fileName + ": cannot be read";
        return false;
    }
    std::pair<std::string, std::string> key;
    // Null until the first section begins; this decides whether a line is read as a credential or
    // as part of a reply.
    Reply* current = nullptr;
    std::string line;
    std::string user;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Always returns false, so that a caller can set the message and leave in one statement.
        // Replies read before the faulty line stay in the table.
        auto fault = [&](const std::string& what) {
            error = fileName + " line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            if (line.back() != ']' || line.size() < 3 || line[1] != '/')
                return fault("a reply begins with [/path] or [/path?query]");
            std::string target = line.substr(1, line.size() - 2);
            size_t mark = target.find('?');
            // "[/a?x=1]" answers that query only, "[/a]" any query, and "[/a?]" just the empty
            // one.
            key = mark == std::string::npos ? std::make_pair(target, std::string(anyQuery))
                                            : std::make_pair(target.substr(0, mark), target.substr(mark + 1));
            // A repeated heading starts from an empty reply and drops what the earlier section
            // said.
            replies_[key] = Reply{};
            current = &replies_[key];
            continue;
        }
        size_t blank = line.find(' ');
        std::string word = line.substr(0, blank);
        // Only the first blank separates, so further blanks belong to the text. The word "line"
        // alone adds an empty line.
        std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (current == nullptr) {
            if (word == "user")
                user = rest;
            else if (word == "hash" && !user.empty() && !rest.empty())
                requireHashedCredentials(user, rest);
            else if (word == "password")
                return fault("a password stands here only as its hash: \"hash\" and what kwbhostd --hash makes of it");
            else
                return fault("before the first reply only \"user\" and then \"hash\" may stand");
            continue;
        }
        if (word == "status") {
            if (!numberOf(rest, current->status) || current->status < 100 || current->status > 999)
                return fault("the status is a number from 100 to 999");
        } else if (word == "header") {
            // The server splits the header at this colon when it sends the reply.
            if (rest.find(':') == std::string::npos)
                return fault("a header is NAME: VALUE");
            current->headers.push_back(rest);
        } else if (word == "line") {
            current->content += rest + "\r\n";
        } else if (word == "policy") {
            if (!policyOf(rest, *current))
                return fault("the policy is keep, close-after, close-before, stall N or cut N");
        } else if (word == "extra") {
            // Added without a line end, unlike "line"; several of these join directly.
            current->extraBytes += rest;
        } else if (word == "grow") {
            if (!numberOf(rest, current->growBytes) || current->growBytes < 2)
                return fault("a reply grows by a number of at least 2 bytes");
        } else {
            return fault("unknown word \"" + word + "\"");
        }
    }
    // Without this check, a file naming a user but no hash would load as a table that asks for no
    // credentials at all.
    if (!user.empty() && !checks_) {
        error = fileName + ": the user has no \"hash\" line";
        return false;
    }
    return true;
}

} // namespace kwbperfd
