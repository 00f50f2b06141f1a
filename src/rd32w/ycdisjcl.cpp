// The dispatcher conversation, serving half: the agent's job from its
// skeleton.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/kernel.h>

#include "ycdis.h"

namespace {

// A generated line, as the skeleton's lines, holds at most this much.
constexpr size_t jobLineSize = 256;
// Room for the agent variables and the table's texts.
constexpr size_t textRoom = 256;
// Where the message prefix's substitutions stop.
constexpr int32_t prefixEntriesEnd = 62;

// A plain file name: no folder part, nothing that climbs out of a folder.
bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// Every "%d" replaced by the number; nothing else of the text is read as a
// format.
std::string withNumber(const std::string& text, uint32_t number)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "%d") == 0) {
            out += std::to_string(number);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Created for this user only, never through a link: it will hold the
// password.
FILE* openJobFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    if (::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "w");
    if (!file)
        ::close(fd);
    return file;
}

} // namespace

std::string t_yc_cdis::servedName(const char* requested, const std::string& fallback, const std::string& folder,
                                  const char* what)
{
    static const char function[] = "t_yc_cdis::servedName";
    const std::string name = requested ? requested : "";
    if (name.empty() || ::strncasecmp(name.c_str(), "DD:", 3) == 0)
        return fallback;
    if (!cfg_.allowOverrides) {
        log_->information(function, __FILE__, __LINE__, "%s %s of the request ignored: the dispatcher's is used", what,
                          name.c_str());
        return fallback;
    }
    if (folder.empty() || !plainName(name)) {
        log_->error(function, __FILE__, __LINE__, "%s %s of the request refused: not a name in its folder", what,
                    name.c_str());
        return std::string();
    }
    return folder + "/" + name;
}

std::string t_yc_cdis::jobNameFor(const t_aparms& parms)
{
    std::string expanded;
    const std::string& pattern = cfg_.jobNameTemplate;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '+') {
            expanded += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && (pattern[i + 1] == 'U' || pattern[i + 1] == 'u'))
            expanded += parms.text(t_aparms::userId);
        ++i;
    }
    std::string name = expanded.substr(0, 7);
    const uint32_t port = parms.word(t_aparms::agentPort);
    if (name.size() <= 3) {
        if (name.empty())
            name = "C";
        name.resize(3, '0');
        const int32_t first = (cfg_.firstNumber % 1000 + 1000) % 1000;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(first * 100 + port % 100));
        name += digits;
    }
    const uint32_t counter = ++state_->jobCounter;
    if (name.size() < 8) {
        static const char base36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const size_t kept = name.size();
        name.resize(8, '0');
        uint32_t rest = counter;
        for (size_t at = 8; at > kept; --at) {
            name[at - 1] = base36[rest % 36];
            rest /= 36;
        }
    }
    return name;
}

void t_yc_cdis::addSubstitution(const char* tag, const char* value)
{
    if (substCount_ >= jclMaxEntries)
        return;
    t_jclentry& e = subst_[substCount_++];
    std::snprintf(e.tag, sizeof e.tag, "%s", tag);
    std::snprintf(e.value, sizeof e.value, "%s", value);
}

void t_yc_cdis::clearPasswordValue()
{
    for (int32_t i = 0; i < substCount_; ++i)
        if (std::strcmp(subst_[i].tag, jclPasswordTag) == 0)
            explicit_bzero(subst_[i].value, sizeof subst_[i].value);
}

void t_yc_cdis::buildSubstitutions(t_aparms& parms, const std::string& agentVariables,
                                   char (&secret)[t_jclentry::textSize])
{
    static const char function[] = "t_yc_cdis::buildSubstitutions";
    explicit_bzero(subst_, sizeof subst_);
    substCount_ = 0;
    addSubstitution("<JOBNAM>", jobName_);
    addSubstitution("<ACCT>", parms.text(t_aparms::accounting));
    addSubstitution("<PRGNAM>", parms.text(t_aparms::programmer));
    addSubstitution("<USER>", parms.text(t_aparms::userId));
    {
        // The clause's "%s" is replaced as text: the clause came from the
        // client and is never a format.
        char* password = secret;
        char text[textRoom];
        const char* given = parms.text(t_aparms::password)[0] ? parms.text(t_aparms::password) : parms.passPhrase();
        const bool phrase = !parms.text(t_aparms::password)[0];
        std::snprintf(secret, sizeof secret, "%s", given);
        for (char* p = password; *p && !phrase; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        const char* clause = parms.text(t_aparms::passwordClause);
        const char* mark = std::strstr(clause, "%s");
        size_t used = 0;
        const auto put = [&](const char* from, size_t n) {
            n = std::min(n, sizeof text - 1 - used);
            std::memcpy(text + used, from, n);
            used += n;
        };
        put(clause, mark ? static_cast<size_t>(mark - clause) : std::strlen(clause));
        if (mark) {
            put(password, std::strlen(password));
            put(mark + 2, std::strlen(mark + 2));
        }
        text[used] = 0;
        addSubstitution(jclPasswordTag, text);
        explicit_bzero(text, sizeof text);
        parms.clearPassword();
    }
    addSubstitution("<JCLASS>", parms.text(t_aparms::jobClass));
    addSubstitution("<MCLASS>", parms.text(t_aparms::messageClass));
    addSubstitution("<REGION>", parms.text(t_aparms::region));
    const char* notifyUser = parms.text(t_aparms::notify);
    addSubstitution("<NOTIFY>", notifyUser[0] ? (std::string(",NOTIFY=") + notifyUser).c_str() : "");
    addSubstitution("<LOCALSYS>", parms.text(t_aparms::localSystem));
    addSubstitution("<TSYS>", "LOCALSYS");
    addSubstitution("<PORT>", std::to_string(parms.word(t_aparms::agentPort)).c_str());
    addSubstitution("<TIMEOUT>", std::to_string(parms.word(t_aparms::agentTimeout)).c_str());
    addSubstitution("<ALOGDSN>", parms.text(t_aparms::logDataSet));
    addSubstitution("<AV>", agentVariables.c_str());
    addSubstitution("<TSTAMP>", parms.text(t_aparms::timeStamp));
    addSubstitution("<PROG>", parms.text(t_aparms::agentProgram));
    const char* stepLibrary = parms.text(t_aparms::stepLibrary);
    addSubstitution("<STEPLIB>",
                    stepLibrary[0] ? (std::string("//         DD DISP=SHR,DSN=") + stepLibrary).c_str() : "//*");
    addSubstitution("<SYSOUT>", "SYSOUT=*");
    addSubstitution("<SYSPRINT>", "SYSOUT=*");
    addSubstitution("<CEEDUMP>", "SYSOUT=*");
    addSubstitution("<NLTPROF>", parms.text(t_aparms::profileLine));
    addSubstitution("<NLTTRACE>", parms.text(t_aparms::traceLine));
    addSubstitution("<JLINE1>", parms.text(t_aparms::jobLine1));
    addSubstitution("<JLINE2>", parms.text(t_aparms::jobLine2));
    addSubstitution("<JLINE3>", parms.text(t_aparms::jobLine3));

    // "$tag$value$tag$value$...": pairs closed by a dollar sign each.
    const char* prefix = parms.text(t_aparms::messagePrefix);
    if (prefix[0] == '$') {
        for (const char* p = prefix + 1; substCount_ < prefixEntriesEnd;) {
            const char* tagEnd = std::strchr(p, '$');
            const char* valueEnd = tagEnd ? std::strchr(tagEnd + 1, '$') : nullptr;
            if (!valueEnd)
                break;
            const std::string tag(p, tagEnd);
            const std::string value(tagEnd + 1, valueEnd);
            if (!tag.empty()) {
                log_->debug(function, __FILE__, __LINE__, "apply additional substitution: \"%s\" -> \"%s\"",
                            tag.c_str(), value.c_str());
                addSubstitution(tag.c_str(), value.c_str());
            }
            p = valueEnd + 1;
        }
    }
    bool env = false;
    for (int32_t i = 0; i < substCount_ && !env; ++i)
        env = std::strcmp(subst_[i].tag, "<ENV>") == 0;
    if (!env)
        addSubstitution("<ENV>", "");
}

void t_yc_cdis::removeJob()
{
    if (!jobFile_.empty() && !cfg_.keepJob)
        std::remove(jobFile_.c_str());
}

int32_t t_yc_cdis::writeJob(FILE* skeleton, FILE* output, const std::string& skeletonName,
                            const std::string& outputName)
{
    static const char function[] = "t_yc_cdis::writeJob";
    char raw[jobLineSize + 1];
    char line[jobLineSize];
    int32_t number = 0;
    int32_t rc = 0;
    while (rc == 0 && std::fgets(raw, sizeof raw, skeleton)) {
        ++number;
        const size_t n = std::strlen(raw);
        const bool whole = (n && raw[n - 1] == '\n') || std::feof(skeleton);
        raw[std::strcspn(raw, "\r\n")] = 0;
        // Cutting a line could split the password clause: refused.
        if (!whole || !jclSubstitute(subst_, substCount_, raw, line, sizeof line))
            rc = notify(ycdisBadSkeleton, function, __FILE__, __LINE__,
                        "JCL validation error on KWB agent skeleton %s: line %d: %s", skeletonName.c_str(), number,
                        "line longer than 255 characters once substituted");
        else if (std::fprintf(output, "%s\n", line) < 0)
            rc = notify(ycdisBadSkeleton, function, __FILE__, __LINE__,
                        "error generating JCL file %s for KWB agent from skeleton %s", outputName.c_str(),
                        skeletonName.c_str());
    }
    if (rc == 0 && std::ferror(skeleton))
        rc = notify(ycdisBadSkeleton, function, __FILE__, __LINE__,
                    "error generating JCL file %s for KWB agent from skeleton %s", outputName.c_str(),
                    skeletonName.c_str());
    explicit_bzero(raw, sizeof raw);
    explicit_bzero(line, sizeof line);
    return rc;
}

int32_t t_yc_cdis::gen_agent_jcl(t_aparms& parms)
{
    static const char function[] = "t_yc_cdis::gen_agent_jcl";
    jobFile_.clear();
    if (parms.word(t_aparms::flags) & t_aparms::flagNoAgentJob) {
        parms.clearPassword();
        log_->information(function, __FILE__, __LINE__, "skipping agent JCL generation");
        return 0;
    }
    const std::string skeletonName =
        servedName(parms.text(t_aparms::jobSkeleton), cfg_.skeleton, cfg_.skeletonFolder, "job skeleton");
    FILE* skeleton = skeletonName.empty() ? nullptr : std::fopen(skeletonName.c_str(), "r");
    if (!skeleton) {
        parms.clearPassword();
        return notify(ycdisNoSkeleton, function, __FILE__, __LINE__, "can't open JCL skeleton for KWB agent: %s",
                      skeletonName.empty() ? parms.text(t_aparms::jobSkeleton) : skeletonName.c_str());
    }
    const std::string outputName =
        servedName(parms.text(t_aparms::jobOutput), cfg_.output, cfg_.outputFolder, "job output");
    FILE* output = outputName.empty() ? nullptr : openJobFile(outputName);
    if (!output) {
        std::fclose(skeleton);
        parms.clearPassword();
        return notify(ycdisNoJobFile, function, __FILE__, __LINE__, "can't write-open JCL file for KWB agent: %s",
                      outputName.empty() ? parms.text(t_aparms::jobOutput) : outputName.c_str());
    }
    jobFile_ = outputName;

    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    parms.setText(t_aparms::timeStamp, stamp);

    std::snprintf(jobName_, sizeof jobName_, "%s", jobNameFor(parms).c_str());

    std::string logName = servedName(parms.text(t_aparms::logDataSet), "", cfg_.logFolder, "agent log");
    if (::strcasecmp(parms.text(t_aparms::logDataSet), "NOLOG") == 0)
        logName.clear();
    logName = logName.empty() ? "NOLOG" : withNumber(logName, state_->jobCounter);
    parms.setText(t_aparms::logDataSet, logName.c_str());

    std::string variables;
    if (parms.text(t_aparms::logMask)[0])
        variables += std::string("MSK=") + parms.text(t_aparms::logMask) + " ";
    const char* prefix = parms.text(t_aparms::messagePrefix);
    if (prefix[0] && prefix[0] != '$')
        variables += std::string("MPX=\"") + prefix + "\" ";
    variables += parms.text(t_aparms::agentArguments);
    if (variables.size() > textRoom - 1)
        variables.resize(textRoom - 1);
    if (!variables.empty() && variables.back() == ' ')
        variables.pop_back();

    char secret[t_jclentry::textSize] = {};
    buildSubstitutions(parms, variables, secret);
    state_->lastAgentPort = parms.word(t_aparms::agentPort);

    verboseJcl_ = waitTrace_ = loopback_ = false;
    const char* line3 = parms.text(t_aparms::jobLine3);
    if (line3[0] == '%' && line3[1] == '&')
        for (const char* p = line3 + 2; *p; ++p) {
            verboseJcl_ = verboseJcl_ || *p == 'j';
            waitTrace_ = waitTrace_ || *p == 't';
            loopback_ = loopback_ || *p == 'l';
        }

    char errorText[256];
    int32_t rc = JclLine::verify_secure_job_cards(subst_, substCount_, skeleton, errorText, verboseJcl_, log_, secret);
    explicit_bzero(secret, sizeof secret);
    if (rc)
        rc = notify(ycdisBadSkeleton, function, __FILE__, __LINE__, "JCL validation error on KWB agent skeleton %s: %s",
                    skeletonName.c_str(), errorText);
    else
        rc = writeJob(skeleton, output, skeletonName, outputName);
    clearPasswordValue();
    std::fclose(skeleton);
    const bool closed = std::fclose(output) == 0;
    if (rc == 0 && !closed)
        rc = notify(ycdisJobNotClosed, function, __FILE__, __LINE__,
                    "error closing generated JCL file %s for KWB agent", outputName.c_str());
    if (rc) {
        // Half a job, or none: never left behind.
        std::remove(outputName.c_str());
        jobFile_.clear();
    }
    return rc;
}
