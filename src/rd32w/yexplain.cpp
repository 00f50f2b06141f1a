/*
 * Turns the failed step and the code of the oldest stack entry into a hint for the user.
 * yexplain_add looks the pair up in a constant table, writeExplanation formats the row's text with
 * the values it names, and the row may then replace the block's code. The block must have been
 * filled with its stack before, and its message not yet printed, since printing forgets the stack.
 */
#include "yexplain.h"

#include <cstdio>

#include "yerrblk.h"

namespace {

// Which value of the arguments a text names, in its one conversion.
enum class Arg {
    none,
    hostName,
    // The one kind with two conversions: %s for the host name, then %d for the port.
    hostAndPort,
    dispatcherTimeout,
    userId,
    jobOutput,
    dispatcherWait,
    agentTimeout,
    agentSendTimeout
};

struct Explanation {
    t_ystep step;
    int32_t firstCode;
    int32_t newCode; // 0: the block's code stays
    // Must fit the conversions in text: a %d row with a string kind would make snprintf read the
    // wrong type, and the format warning is switched off below.
    Arg arg;
    const char* text;
};

// The same code means different things at different steps: 100 is a busy dispatcher for
// connectDispatcher, but a lost agent connection for remoteCall. Each pair of step and code stands
// here once, so the order of the rows does not matter; of two rows for one pair, only the earlier
// would be used.
const Explanation explanations[] = {
    {t_ystep::connectDispatcher, 102, 0, Arg::hostName,
     "The hostname %s is unknown:\nplease verify that the hostname is spelled correctly;\nif the spelling is "
     "correct, please try to 'ping' the host"},
    {t_ystep::connectDispatcher, 100, 0, Arg::hostAndPort,
     "The KWB dispatcher on host %s may be busy or\nnot listening on port %d"},
    {t_ystep::startAgent, 100, 500, Arg::none,
     "I/O exception waiting for KWB dispatcher reply:\nthe connection to the KWB dispatcher was interrupted,\nplease "
     "verify that the dispatcher is still running"},
    {t_ystep::startAgent, 101, 0, Arg::dispatcherTimeout,
     "timeout waiting for KWB dispatcher reply,\nincreasing <qavkwb.ini[TXWQTDIS]rtimeout>\n(currently %d seconds) "
     "might help"},
    {t_ystep::startAgent, 416, 0, Arg::none,
     "KWB dispatcher received an invalid request package:\nthe KWB client request may have been corrupted during "
     "transfer,\nplease retry"},
    {t_ystep::startAgent, 415, 0, Arg::none,
     "KWB dispatcher can't do security validations:\nplease verify that the dispatcher is running as an APF "
     "authorized program"},
    {t_ystep::startAgent, 401, 0, Arg::userId,
     "security validation failed:\nplease verify the spelling of your KWB user id: <%s> ?"},
    {t_ystep::startAgent, 402, 0, Arg::userId,
     "security validation failed:\nit appears that the password is invalid (or expired) for user id <%s>"},
    {t_ystep::startAgent, 403, 0, Arg::none,
     "security validation failed:\nit appears that your password has expired,\nplease change your password by doing "
     "a ZNV logon"},
    {t_ystep::startAgent, 406, 0, Arg::none,
     "KWB dispatcher can't open the JCL skeleton for the KWB agent job:\nthe dispatcher should to be re-configured "
     "to access an existing and\nreadable JCL skeleton.\nSpecifying <qavkwb.ini[TXWQAGNT]ajclskel>=<skeleton "
     "dataset name>\nmight be an interim solution."},
    {t_ystep::startAgent, 405, 0, Arg::none,
     "no available server port found for new KWB agent,\nwidening <qavkwb.ini[TXWQAGNT]portmin..portmax> might "
     "help"},
    {t_ystep::startAgent, 407, 0, Arg::jobOutput,
     "the host KWB dispatcher could not write the KWB agent JCL file,\nspecifying [TXWQAGNT]ajclofn=<writable "
     "dataset>\n(currently %s) might help"},
    {t_ystep::startAgent, 411, 0, Arg::none,
     "KWB dispatcher error during system() library call,\nsubmitting the KWB agent job probably failed.\nPlease "
     "examine the KWB dispatcher host log for details"},
    {t_ystep::startAgent, 414, 0, Arg::dispatcherWait,
     "KWB dispatcher timed out waiting for new KWB agent,\nincreasing <qavkwb.ini[TXWQTDIS]atimeout>\n(currently "
     "%d seconds) might help.\nAlso: check agent job log / agent trace on host for startup errors."},
    {t_ystep::startAgent, 410, 0, Arg::none,
     "KWB dispatcher could not verify successful start of new KWB agent,\nplease check agent job log / agent trace "
     "on host for startup errors."},
    {t_ystep::startAgent, 417, 0, Arg::none,
     "the KWB dispatcher is busy serving other KWB clients,\nplease try again later"},
    {t_ystep::clientLogon, 101, 502, Arg::agentTimeout,
     "timeout waiting for KWB agent's reply to client logon request,\nincreasing "
     "<qavkwb.ini[TXWQAGNT]rtimeout>\n(currently %d seconds) might help"},
    {t_ystep::remoteCall, 100, 501, Arg::none,
     "exception receiving KWB agent reply,\nKWB client-agent connection may be lost"},
    {t_ystep::remoteCall, 101, 503, Arg::agentTimeout,
     "timeout waiting for KWB agent reply,\nplease verify that the KWB agent is still running.\nIncreasing "
     "<qavkwb.ini[TXWQAGNT]rtimeout>\n(currently %d seconds) might help"},
    // The connection base's code stays: the agent's reply was never waited
    // for, so the receive time-out's 503 would mislead.
    {t_ystep::remoteSend, 101, 101, Arg::agentSendTimeout,
     "timeout during send: the KWB agent took no data,\nplease verify that the KWB agent is still running.\n"
     "Increasing <qavkwb.ini[TXWQAGNT]stimeout>\n(currently %d seconds) might help"},
};

// Overwrites the explanation field. The switch has no default, so a compiler that warns about
// unhandled enumerators points out a new Arg kind without a case.
void writeExplanation(BusC3Error& error, const Explanation& e, const t_yexplainArgs& a)
{
    char* to = error.explanation;
    // The field is an array inside the block, so sizeof gives its full size; a longer text is cut
    // and still terminated.
    const size_t size = sizeof error.explanation;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The texts are the table's own, each with the one conversion its
    // argument kind gives.
    switch (e.arg) {
    case Arg::none:
        // Through %s, so that a percent sign in the text would be printed and not taken as a
        // conversion.
        std::snprintf(to, size, "%s", e.text);
        break;
    case Arg::hostName:
        std::snprintf(to, size, e.text, a.hostName);
        break;
    case Arg::hostAndPort:
        // The arguments follow the order of the text: alpha and 5000 give "on host alpha may be
        // busy or" and then "not listening on port 5000".
        std::snprintf(to, size, e.text, a.hostName, a.dispatcherPort);
        break;
    case Arg::dispatcherTimeout:
        // The text calls the number seconds and prints it unconverted, so the caller has to pass
        // seconds; the same holds for the other waits and time-outs below.
        std::snprintf(to, size, e.text, a.dispatcherTimeout);
        break;
    case Arg::userId:
        // The string must not be null; one left unset is the empty default and prints as <>.
        std::snprintf(to, size, e.text, a.userId);
        break;
    case Arg::jobOutput:
        std::snprintf(to, size, e.text, a.jobOutput);
        break;
    case Arg::dispatcherWait:
        std::snprintf(to, size, e.text, a.dispatcherWait);
        break;
    case Arg::agentTimeout:
        std::snprintf(to, size, e.text, a.agentTimeout);
        break;
    case Arg::agentSendTimeout:
        std::snprintf(to, size, e.text, a.agentSendTimeout);
        break;
    }
#pragma GCC diagnostic pop
}

} // namespace

void yexplain_add(BusC3Error& error, t_ystep step, const t_yexplainArgs& args)
{
    int32_t first = 0;
    // Without a kept stack the block stays as it was, both code and explanation.
    if (!yerrblk_firstCode(error, first))
        return;
    for (const Explanation& e : explanations)
        if (e.step == step && e.firstCode == first) {
            writeExplanation(error, e, args);
            // For clientLogon with an oldest code of 101 the block ends with 502; for startAgent
            // with 101 the row has 0 and error.code is left alone.
            if (e.newCode)
                error.code = e.newCode;
            return;
        }
}
