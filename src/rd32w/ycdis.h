// The dispatcher conversation. Client half: the start-agent request with the
// agent parameters, and the dispatcher's answer, the port and key of the
// agent that it started, or its refusal. Serving half, run by a dispatcher
// program on each accepted connection: one start-agent request (import,
// user validation, agent port, agent job, agent start, wait for the agent,
// reply), the agent history and the dispatcher's debug requests.
#pragma once

#include <cstdint>
#include <string>

#include "jclline.h"
#include "yaparms.h"
#include "yc1.h"
#include "ycrypt.h"
#include "ydiscfg.h"

// The error-stack layer of this conversation, and the client's code for a
// reply of an unexpected kind. The dispatcher's own codes are 401 to 417.
enum : int32_t {
    ycdisLayer = 400,
    ycdisUnknownUser = 401,
    ycdisWrongPassword = 402,
    ycdisValidationFailed = 404,
    ycdisNoPort = 405,
    ycdisNoSkeleton = 406,
    ycdisNoJobFile = 407,
    ycdisBadSkeleton = 408,
    ycdisJobNotClosed = 409,
    ycdisAgentInit = 410,
    ycdisAgentStart = 411,
    ycdisUnexpectedReply = 412,
    ycdisNoAgent = 414,
    ycdisNotAuthorised = 415,
    ycdisBadRequest = 416,
    // A dispatcher serving as many clients as it may at once refuses the
    // next one with this.
    ycdisBusy = 417,
};

// The dispatcher's debug requests; the others go to the base.
enum : uint32_t {
    ydbgNothing = 700,
    ydbgStartTime = 701,
    ydbgLogToConsole = 702,
    ydbgLogNotToConsole = 703,
    ydbgHere = 704,
    ydbgLoadCopy = 705,
    ydbgCallCopy = 706,
    ydbgSampleJob = 707,
    ydbgNothingToo = 708,
    ydbgHistory = 711,
};

// The agent program as the dispatcher shows it in its arguments.
constexpr char ycdisAgentName[] = "txwqagnw.exe";

// What the dispatcher answers a start: the new agent's port and key.
struct t_agentreply {
    uint32_t port = 0;
    uint32_t key[8] = {};
};

class t_yc_cdis : public t_yc1 {
public:
    explicit t_yc_cdis(t_ylog* log);
    ~t_yc_cdis() override;

    // 0 with the reply, or a code of the package exchange, the dispatcher's
    // code of its refusal, or 412.
    int32_t snd_start_agent(const t_aparms& parms, t_agentreply& reply);

    // Serving: the dispatcher's configuration, and its state kept across
    // connections (not owned; null: this conversation's own).
    void setDispatcher(const t_ydiscfg& cfg, t_ydisstate* state);
    // One start-agent request per connection: the loop ends after it.
    int32_t srvloop() override;
    int32_t dispatch(t_ypkg& received) override;
    int32_t dbgreq(uint32_t request, const uint8_t* args, uint32_t argLength, const uint8_t** reply,
                   uint32_t* replyLength, int32_t* freeReply) override;

    // The steps of a start-agent request. Each failing step has sent the
    // client an error notification with its code.
    // The parameters and the client key from the request; a copy without
    // the password enters the history.
    int32_t get_aparms(t_ypkg& received, t_aparms& parms, uint32_t (&clientKey)[8]);
    int32_t client_uidpw(const t_aparms& parms);
    int32_t find_agent_port(t_aparms& parms);
    // Clears the password fields on every path.
    int32_t gen_agent_jcl(t_aparms& parms);
    // The agent is told the file of its key (k=); none: no such argument.
    int32_t start_agent(const t_aparms& parms, const std::string& keyFile = std::string());
    // Hands the new agent its key, made by the caller.
    int32_t wait_agent(const t_aparms& parms, const uint32_t (&agentKey)[8]);

    // What the last request left behind: its parameters, the substitution
    // table and the generated job.
    const t_aparms& parameters() const { return parms_; }
    const t_jclentry* substitutions() const { return subst_; }
    int32_t substitutionCount() const { return substCount_; }
    const std::string& jobFile() const { return jobFile_; }
    const char* jobName() const { return jobName_; }

private:
    // The reply to the request whose client key the cipher holds.
    int32_t rcv_tdis_reply(t_crypt& cipher, t_agentreply& reply);

    void srv_start_agent(t_ypkg& received);
    // Sends the client the error notification and records it; returns the
    // code.
    int32_t notify(int32_t code, const char* functionName, const char* sourceFile, int32_t line, const char* format,
                   ...) __attribute__((format(printf, 6, 7)));
    void operatorMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The host path for a name that the client sent: the default when it
    // names none ("" or a "DD:" name) or when overrides are not allowed,
    // else the plain name inside the folder; empty when it is refused.
    std::string servedName(const char* requested, const std::string& fallback, const std::string& folder,
                           const char* what);
    std::string jobNameFor(const t_aparms& parms);
    // The password as substituted goes to secret, for masking.
    void buildSubstitutions(t_aparms& parms, const std::string& agentVariables, char (&secret)[t_jclentry::textSize]);
    void addSubstitution(const char* tag, const char* value);
    void clearPasswordValue();
    // The generated job holds the password: gone unless it is to be kept.
    void removeJob();
    int32_t writeJob(FILE* skeleton, FILE* output, const std::string& skeletonName, const std::string& outputName);
    static void consoleCallback(void* self, t_ylog* log, uint32_t messageClass, const char* functionName,
                                const char* sourceFile, int32_t line, const char* format, va_list args);

    t_ydiscfg cfg_;
    t_ydisstate ownState_;
    t_ydisstate* state_ = &ownState_;
    t_aparms parms_;
    t_jclentry subst_[jclMaxEntries] = {};
    int32_t substCount_ = 0;
    std::string jobFile_;
    char jobName_[9] = {};
    // From job line 3: the verbose job-card log, the wait trace, the
    // loopback address for the agent connection.
    bool verboseJcl_ = false;
    bool waitTrace_ = false;
    bool loopback_ = false;
    bool consoleLog_ = false;
};
