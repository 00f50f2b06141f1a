// The agent conversation, serving half: the client's logon, calls and
// logoff, each checked against the identity block before it is acted on.
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include <plat/kernel.h>

#include "ycagnt.h"

namespace {

const char srvModule[] = "ycagntsrv.cpp 1.0";

// A name field of the logon body, cut at its width whatever the peer sent.
void copyName(char (&to)[32], const uint8_t* from)
{
    std::memcpy(to, from, sizeof to - 1);
    to[sizeof to - 1] = 0;
}

std::string upper(const char* text)
{
    std::string s(text);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

t_yc_agnt::~t_yc_agnt()
{
    unloadLibrary();
}

void t_yc_agnt::unloadLibrary()
{
    if (library_)
        FreeLibrary(library_);
    library_ = nullptr;
    function_ = nullptr;
}

int32_t t_yc_agnt::refuse(int32_t code, const char* functionName, const char* sourceFile, int32_t line,
                          const char* format, ...)
{
    char text[t_ypkg_err::textSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    failIn(ycagntLayer, srvModule, code, functionName, sourceFile, line, "%s", text);
    snd_err(code, "%s", text);
    return code;
}

int32_t t_yc_agnt::dispatch(t_ypkg& received)
{
    errorStack_->clear();
    switch (received.getType()) {
    case ypkgLogon:
        return agnt_clogon(received) ? 4 : 0;
    case ypkgLogoff: {
        const int32_t code = agnt_clogoff(received);
        return code ? code : 1;
    }
    case ypkgRfCall:
        return agnt_rfcall(received);
    default:
        return t_yc1::dispatch(received);
    }
}

int32_t t_yc_agnt::receiveRequest(t_ypkg_ident& request, const char* functionName, const char* what)
{
    log_->information(functionName, __FILE__, __LINE__, "%s request received", what);
    // Only an identity block that came whole is deciphered; a shorter body
    // fails the import below.
    if (request.receivedLength() >= identitySize)
        if (uint8_t* block = request.contiguous(identitySize))
            cipher_.decipher(block, static_cast<int>(identitySize));
    if (const int32_t c = request.imp())
        return refuse(ycagntBadRequest, functionName, __FILE__, __LINE__, "rc = %s importing received package",
                      ypkgImpText(c));
    return agnt_validate(request);
}

int32_t t_yc_agnt::agnt_validate(const t_ypkg_ident& request)
{
    static const char function[] = "t_yc_agnt::agnt_validate";
    const uint32_t number = request.getRequestNo();
    const uint32_t check = request.getRequestCheck();
    advanceIdentity(identity_);
    log_->information(function, __FILE__, __LINE__, "received request number is %u", number);
    if (check != ~number) {
        log_->information(function, __FILE__, __LINE__, "rqno = %08X", number);
        log_->information(function, __FILE__, __LINE__, "rqnc = %08X", check);
        return refuse(ycagntBadCheck, function, __FILE__, __LINE__, "received package is invalid (ctest failed)");
    }
    char user[userIdSize];
    std::memcpy(user, request.userId(), sizeof user - 1);
    user[sizeof user - 1] = 0;
    const char* expected = reinterpret_cast<const char*>(identity_ + 8);
    if (strcasecmp(user, expected) != 0) {
        log_->information(function, __FILE__, __LINE__, "received user id = <%s>", user);
        log_->information(function, __FILE__, __LINE__, "expected user id = <%s>", expected);
        return refuse(ycagntWrongUser, function, __FILE__, __LINE__,
                      "received package is invalid (unexpected client used id <%s>)", user);
    }
    if (number != yget32(identity_)) {
        log_->information(function, __FILE__, __LINE__, "received request number = %u", number);
        log_->information(function, __FILE__, __LINE__, "expected request number = %u", yget32(identity_));
        yput32(identity_, number);
        yput32(identity_ + 4, check);
    }
    validated_ = true;
    return 0;
}

int32_t t_yc_agnt::agnt_clogon(t_ypkg& received)
{
    static const char function[] = "t_yc_agnt::agnt_clogon";
    t_ypkg_clogon request(received);
    if (const int32_t rc = receiveRequest(request, function, "client logon"))
        return rc;
    unloadLibrary();
    copyName(libraryName_, request.names());
    char functionName[32];
    copyName(functionName, request.names() + 32);
    const auto allowed = agentCfg_.libraries.find(upper(libraryName_));
    if (allowed == agentCfg_.libraries.end())
        return refuse(ycagntNoLibrary, function, __FILE__, __LINE__, "rc=%d loading remote HOM DLL <%s>",
                      static_cast<int>(ERROR_ACCESS_DENIED), libraryName_);
    // Only a listed name is looked up: any other symbol of the library, or
    // of what it links, is no remote function.
    if (!allowed->second.functions.count(functionName))
        return refuse(ycagntNoFunction, function, __FILE__, __LINE__, "rc=%d loading remote HOM function <%s>",
                      static_cast<int>(ERROR_ACCESS_DENIED), functionName);
    library_ = LoadLibrary(allowed->second.module.c_str());
    if (!library_)
        return refuse(ycagntNoLibrary, function, __FILE__, __LINE__, "rc=%d loading remote HOM DLL <%s>",
                      static_cast<int>(GetLastError()), libraryName_);
    log_->information(function, __FILE__, __LINE__, "remote HOM DLL <%s> loaded", libraryName_);
    function_ = reinterpret_cast<t_yrfunc>(GetProcAddress(library_, functionName));
    if (!function_) {
        const auto rc = static_cast<int>(GetLastError());
        unloadLibrary();
        return refuse(ycagntNoFunction, function, __FILE__, __LINE__, "rc=%d loading remote HOM function <%s>", rc,
                      functionName);
    }
    log_->information(function, __FILE__, __LINE__, "remote HOM function <%s> loaded", functionName);
    const char* user = reinterpret_cast<const char*>(identity_ + 8);
    log_->information(function, __FILE__, __LINE__, "KWB client logon for user <%s> successful", user);
    return snd_err(0, "KWB client logon for user <%s> successful", user);
}

int32_t t_yc_agnt::agnt_clogoff(t_ypkg& received)
{
    static const char function[] = "t_yc_agnt::agnt_clogoff";
    t_ypkg_clogoff request(received);
    if (const int32_t rc = receiveRequest(request, function, "client logoff"))
        return rc;
    if (library_) {
        if (!FreeLibrary(library_)) {
            library_ = nullptr;
            function_ = nullptr;
            return refuse(ycagntNoUnload, function, __FILE__, __LINE__, "rc=%d un-loading remote HOM DLL <%s>",
                          static_cast<int>(GetLastError()), libraryName_);
        }
        log_->information(function, __FILE__, __LINE__, "remote HOM DLL <%s> un-loaded", libraryName_);
    }
    library_ = nullptr;
    function_ = nullptr;
    const char* user = reinterpret_cast<const char*>(identity_ + 8);
    log_->information(function, __FILE__, __LINE__, "KWB client logoff for user <%s> successful", user);
    return snd_err(0, "KWB client logoff for user <%s> successful", user);
}

// The output pointer's address is null for the termination call.
int32_t t_yc_agnt::callFunction(const uint8_t* input, int32_t inputLength, const uint8_t** output,
                                int32_t* outputLength, const char* functionName)
{
    log_->information(functionName, __FILE__, __LINE__, "calling remote function with ibl = <%d>", inputLength);
    if (output)
        *output = nullptr;
    *outputLength = 0;
    const int32_t rc = function_(input, &inputLength, output, outputLength, &workArea_);
    log_->information(functionName, __FILE__, __LINE__, "remote HOM function call returns <%d>", rc);
    log_->information(functionName, __FILE__, __LINE__, "remote HOM function call obl =   <%d>", *outputLength);
    return rc;
}

int32_t t_yc_agnt::agnt_rfcall(t_ypkg& received)
{
    static const char function[] = "t_yc_agnt::agnt_rfcall";
    t_ypkg_rfcall request(received);
    if (const int32_t rc = receiveRequest(request, function, "rfcall"))
        return rc;
    if (!isFunctionLoaded())
        return refuse(ycagntNotAvailable, function, __FILE__, __LINE__, "remote function not available");
    const uint8_t* output = nullptr;
    int32_t outputLength = 0;
    const int32_t code =
        callFunction(request.input(), static_cast<int32_t>(request.getInputLength()), &output, &outputLength, function);
    // No bytes to send without a place to send them from.
    if (outputLength < 0 || !output)
        outputLength = 0;
    t_ypkg_rfreply reply(code, outputLength);
    reply.exp();
    log_->information(function, __FILE__, __LINE__, "sending remote function call reply");
    if (const int32_t rc = sndp(reply, false))
        return failIn(ycagntLayer, srvModule, rc, function, __FILE__, __LINE__,
                      "rc = %d sending remote function call reply", rc);
    if (outputLength < 1)
        return 0;
    t_ypkg_rfout out(const_cast<uint8_t*>(output), static_cast<uint32_t>(outputLength));
    out.exp();
    log_->information(function, __FILE__, __LINE__, "sending %d bytes of remote function output", outputLength);
    if (const int32_t rc = sndp(out, false))
        return failIn(ycagntLayer, srvModule, rc, function, __FILE__, __LINE__,
                      "rc = %d sending remote function output", rc);
    return 0;
}

int32_t t_yc_agnt::agnt_termRF()
{
    static const char function[] = "t_yc_agnt::agnt_termRF";
    if (!isFunctionLoaded())
        return 0;
    log_->information(function, __FILE__, __LINE__, "calling remote function with termparms");
    static const uint8_t term[1] = {'x'};
    int32_t outputLength = 0;
    callFunction(term, 1, nullptr, &outputLength, function);
    return 0;
}
