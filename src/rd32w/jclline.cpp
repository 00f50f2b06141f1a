#include "jclline.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr uint32_t openQuote = 999;
// The last column of a statement; 73 to 80 are ignored.
constexpr uint32_t lastColumn = 72;

int32_t countTags(const char* text, const char* tag)
{
    int32_t n = 0;
    const size_t length = std::strlen(tag);
    for (const char* p = std::strstr(text, tag); p; p = std::strstr(p + length, tag))
        ++n;
    return n;
}

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The text as it may be logged: the secret, and every run of letters and
// digits after "PASSWORD=", shown as "*".
void masked(const char* text, const char* secret, char (&out)[JclLine::lineSize])
{
    size_t o = 0;
    const size_t secretLength = std::strlen(secret);
    static const char keyword[] = "PASSWORD=";
    for (const char* p = text; *p && o + 1 < sizeof out;) {
        if (secretLength && std::strncmp(p, secret, secretLength) == 0) {
            out[o++] = '*';
            p += secretLength;
        } else if (::strncasecmp(p, keyword, sizeof keyword - 1) == 0) {
            for (size_t i = 0; i < sizeof keyword - 1 && o + 1 < sizeof out; ++i)
                out[o++] = *p++;
            if (std::isalnum(static_cast<unsigned char>(*p)) && o + 1 < sizeof out)
                out[o++] = '*';
            while (std::isalnum(static_cast<unsigned char>(*p)))
                ++p;
        } else {
            out[o++] = *p++;
        }
    }
    out[o] = 0;
}

} // namespace

bool jclSubstitute(const t_jclentry* table, int32_t count, const char* line, char* out, size_t outSize)
{
    size_t o = 0;
    bool fits = outSize > 0;
    for (const char* p = line; *p && fits;) {
        const char* value = nullptr;
        size_t tagLength = 0;
        for (int32_t i = 0; i < count && !value; ++i) {
            tagLength = std::strlen(table[i].tag);
            if (tagLength && std::strncmp(p, table[i].tag, tagLength) == 0)
                value = table[i].value;
        }
        const char* from = value ? value : p;
        const size_t n = value ? std::strlen(value) : 1;
        if (o + n >= outSize) {
            fits = false;
            break;
        }
        std::memcpy(out + o, from, n);
        o += n;
        p += value ? tagLength : 1;
    }
    if (!fits) {
        explicit_bzero(out, outSize);
        return false;
    }
    out[o] = 0;
    return true;
}

const char* jclErrorText(int32_t code)
{
    switch (code) {
    case -1:
        return "i/o error";
    case -2:
        return "string buffer overflow";
    case -3:
        return "missing keyword parameter USER=user";
    case -5:
        return "unmatched quote";
    case -6:
        return "missing closing parenthesis";
    case -7:
        return "no JOB card found";
    case -9:
        return "<PASSWD> pattern outside of JOB card";
    case -10:
        return "more than one <PASSWD> pattern in JOB card";
    default:
        return "unknown error (shouldn't happen)";
    }
}

JclLine::JclLine(const t_jclentry* table, int32_t count, FILE* skeleton, bool verbose, t_ylog* log, const char* secret)
    : table_(table), count_(count), file_(skeleton), verbose_(verbose), log_(log), secret_(secret ? secret : "")
{
}

JclLine::~JclLine()
{
    explicit_bzero(line_, sizeof line_);
    explicit_bzero(card_, sizeof card_);
}

void JclLine::verboseLine(const char* format, const char* text)
{
    if (!verbose_ || !log_)
        return;
    char shown[lineSize];
    masked(text, secret_, shown);
    log_->information("JclLine", __FILE__, __LINE__, format, shown);
    explicit_bzero(shown, sizeof shown);
}

int32_t JclLine::readLine()
{
    lineStart_ = std::ftell(file_);
    char raw[lineSize];
    if (!std::fgets(raw, sizeof raw, file_))
        return std::ferror(file_) ? -1 : 0;
    size_t n = std::strlen(raw);
    const bool whole = (n && raw[n - 1] == '\n') || std::feof(file_);
    raw[std::strcspn(raw, "\r\n")] = 0;
    ++lineNo_;
    passwordTags_ = countTags(raw, jclPasswordTag);
    const bool substituted = whole && jclSubstitute(table_, count_, raw, line_, sizeof line_);
    explicit_bzero(raw, sizeof raw);
    if (!substituted)
        return -2;
    length_ = static_cast<uint32_t>(std::strlen(line_));
    return 1;
}

void JclLine::giveBack()
{
    std::fseek(file_, lineStart_, SEEK_SET);
    --lineNo_;
}

bool JclLine::isJobCard()
{
    if (length_ <= 5 || !startsWith(line_, "//"))
        return false;
    const char c = line_[2];
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != '#' && c != '$' && c != '@')
        return false;
    const char* blank = std::strchr(line_, ' ');
    if (!blank || blank - line_ + 1 > 11)
        return false;
    const char* p = blank;
    while (*p == ' ')
        ++p;
    if (!startsWith(p, "JOB") || (p[3] != 0 && p[3] != ' '))
        return false;
    const auto jobEnd = static_cast<uint32_t>(p - line_ + 3);
    p += 3;
    while (*p == ' ')
        ++p;
    parmStart_ = *p ? static_cast<uint32_t>(p - line_ + 1) : 0;
    closingQuote_ = 0;
    comment_ = 0;
    fieldEnd_ = jobEnd;
    if (parmStart_)
        scanParameterField(parmStart_, false);
    return true;
}

void JclLine::scanParameterField(uint32_t column, bool inQuote)
{
    closingQuote_ = 0;
    comment_ = 0;
    bool quoted = inQuote;
    for (uint32_t col = column;;) {
        if (quoted) {
            if (col >= lastColumn || col > length_) {
                closingQuote_ = openQuote;
                fieldEnd_ = std::min<uint32_t>(length_, lastColumn - 1);
                comment_ = length_ >= lastColumn ? lastColumn : 0;
                return;
            }
            if (at(col) == '\'') {
                if (col == lastColumn - 1 || at(col + 1) != '\'') {
                    closingQuote_ = col++;
                    quoted = false;
                    if (col < lastColumn && at(col) == ')')
                        ++col;
                    continue;
                }
                ++col;
            }
            ++col;
            continue;
        }
        if (col > length_) {
            fieldEnd_ = length_;
            return;
        }
        if (col == lastColumn) {
            fieldEnd_ = lastColumn - 1;
            comment_ = lastColumn;
            return;
        }
        if (at(col) == '\'') {
            quoted = true;
        } else if (at(col) == ' ') {
            fieldEnd_ = col - 1;
            comment_ = col + 1;
            return;
        }
        ++col;
    }
}

int32_t JclLine::continuationReason() const
{
    if (closingQuote_ == openQuote)
        return 1;
    if (parmStart_ && fieldEnd_ >= 1 && at(fieldEnd_) == ',')
        return 2;
    if (comment_ && length_ >= lastColumn && at(lastColumn) != ' ')
        return 3;
    return 0;
}

bool JclLine::append(uint32_t from, uint32_t to)
{
    if (to < from)
        return true;
    const uint32_t n = to - from + 1;
    if (cardLength_ + n >= sizeof card_) {
        cardOverflow_ = true;
        return false;
    }
    std::memcpy(card_ + cardLength_, line_ + from - 1, n);
    cardLength_ += n;
    card_[cardLength_] = 0;
    return true;
}

int32_t JclLine::complete_job_card()
{
    cardLength_ = 0;
    card_[0] = 0;
    cardOverflow_ = false;
    const uint32_t cardParmStart = parmStart_;
    int32_t tags = passwordTags_;
    append(1, fieldEnd_);
    int32_t reason = continuationReason();
    while (reason != 0) {
        if (verbose_ && log_)
            log_->information("JclLine::complete_job_card", __FILE__, __LINE__, "continuation reason = %d", reason);
        const int32_t r = readLine();
        if (r < 0)
            return r;
        if (r == 0)
            break;
        tags += passwordTags_;
        if (startsWith(line_, "//*"))
            continue;
        uint32_t start = 0;
        if (startsWith(line_, "// ")) {
            if (reason == 3) {
                reason = length_ >= lastColumn && at(lastColumn) != ' ' ? 3 : 0;
                continue;
            }
            for (uint32_t col = 4; col <= length_ && !start; ++col)
                if (at(col) != ' ')
                    start = col;
            if (start && ((reason == 1 && start < 16) || (reason == 2 && start >= 17)))
                start = 0;
        }
        if (!start) {
            tags -= passwordTags_;
            giveBack();
            break;
        }
        scanParameterField(start, reason == 1);
        if (reason == 1 && closingQuote_ && closingQuote_ != openQuote) {
            uint32_t after = closingQuote_ + 1;
            if (at(after) == ')')
                ++after;
            if (at(after) && at(after) != ' ' && at(after) != ',' && log_)
                log_->information("JclLine::complete_job_card", __FILE__, __LINE__,
                                  "unexpected char in column %u of line %d", after, lineNo_);
        }
        append(start, fieldEnd_);
        reason = continuationReason();
    }
    parmStart_ = cardParmStart;
    if (cardOverflow_)
        return -2;
    if (tags > 1)
        return -10;
    return 0;
}

int32_t JclLine::validate_job_card()
{
    if (parmStart_ == 0)
        return -3;
    bool user = false;
    bool password = false;
    for (uint32_t p = parmStart_ - 1; p < cardLength_;) {
        const uint32_t start = p;
        int32_t depth = 0;
        while (p < cardLength_) {
            const char c = card_[p];
            if (c == '\'') {
                for (++p; p < cardLength_; ++p) {
                    if (card_[p] != '\'')
                        continue;
                    if (p + 1 < cardLength_ && card_[p + 1] == '\'')
                        ++p;
                    else
                        break;
                }
                if (p >= cardLength_)
                    return -5;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')' && depth > 0) {
                --depth;
            } else if (c == ' ' || (c == ',' && depth == 0)) {
                break;
            }
            ++p;
        }
        if (depth > 0)
            return -6;
        char parameter[lineSize];
        std::memcpy(parameter, card_ + start, p - start);
        parameter[p - start] = 0;
        verboseLine("parm=<%s>", parameter);
        user = user || (startsWith(parameter, "USER=") && parameter[5]);
        password = password || (startsWith(parameter, "PASSWORD=") && parameter[9]);
        explicit_bzero(parameter, sizeof parameter);
        if (user && password) {
            if (verbose_ && log_)
                log_->information("JclLine::validate_job_card", __FILE__, __LINE__, "required parms found");
            break;
        }
        if (p >= cardLength_ || card_[p] != ',')
            break;
        ++p;
    }
    if (log_) {
        log_->debug("JclLine::validate_job_card", __FILE__, __LINE__, "%s: parameter USER     in job card",
                    user ? "Found" : "Not found");
        log_->debug("JclLine::validate_job_card", __FILE__, __LINE__, "%s: parameter PASSWORD in job card",
                    password ? "Found" : "Not found");
    }
    return 0;
}

int32_t JclLine::verify_secure_job_cards(const t_jclentry* table, int32_t count, FILE* skeleton, char (&errorText)[256],
                                         bool verbose, t_ylog* log, const char* secret)
{
    JclLine check(table, count, skeleton, verbose, log, secret);
    int32_t rc = 0;
    int32_t cards = 0;
    int32_t failedLine = 0;
    for (;;) {
        const int32_t r = check.readLine();
        if (r <= 0) {
            rc = r;
            failedLine = check.lineNo_;
            break;
        }
        check.verboseLine("JCL line=<%s>", check.line_);
        if (check.isJobCard()) {
            failedLine = check.lineNo_;
            check.verboseLine("JOB card found: <%s>", check.line_);
            rc = check.complete_job_card();
            if (rc == 0) {
                check.verboseLine("JOB card=<%s>", check.card_);
                rc = check.validate_job_card();
            }
            if (rc)
                break;
            ++cards;
        } else if (check.passwordTags_ > 0) {
            rc = -9;
            failedLine = check.lineNo_;
            break;
        }
    }
    if (rc == 0 && cards == 0)
        rc = -7;
    std::rewind(skeleton);
    errorText[0] = 0;
    if (rc == -7)
        std::snprintf(errorText, sizeof errorText, "%s", jclErrorText(rc));
    else if (rc)
        std::snprintf(errorText, sizeof errorText, "line %d: %s", failedLine, jclErrorText(rc));
    return rc;
}
