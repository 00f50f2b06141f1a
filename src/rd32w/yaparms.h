// The agent parameter block: what a start-agent request asks the dispatcher
// for, 1768 bytes of zero-terminated texts and 32-bit integers least
// significant byte first, filled from the open's user id, password and host
// name and the per-user INI file's sections "TXWQTDIS" and "TXWQAGNT".
#pragma once

#include <cstdint>

#include "ylog.h"

class t_aparms {
public:
    static constexpr uint32_t size = 1768;
    // The INI file's sections of the dispatcher and of the agent.
    static constexpr const char* dispatcherSection = "TXWQTDIS";
    static constexpr const char* agentSection = "TXWQAGNT";

    // Offsets and widths of the fields, in their order.
    enum Field : uint32_t {
        userId,
        password,
        portMin,
        portMax,
        agentPort,
        agentTimeout,
        dispatcherWait,
        flags,
        logMask,
        messagePrefix,
        jobSkeleton,
        jobOutput,
        accounting,
        programmer,
        passwordClause,
        jobClass,
        messageClass,
        region,
        notify,
        localSystem,
        agentProgram,
        logDataSet,
        stepLibrary,
        profileLine,
        traceLine,
        procedureName,
        timeStamp,
        agentArguments,
        jobLine1,
        jobLine2,
        jobLine3,
        fieldCount,
    };
    static uint32_t offset(Field f);
    static uint32_t width(Field f);

    // The flags word's bits.
    enum : uint32_t {
        flagDebug = 0x0001,
        flagZnvSubmit = 0x2000,
        flagNoAgentJob = 0x4000,
        flagPasswordCheck = 0x8000,
    };

    t_aparms();
    // The password travels in these bytes: they are wiped.
    ~t_aparms();
    t_aparms(const t_aparms&) = delete;
    t_aparms& operator=(const t_aparms&) = delete;

    // All fields afresh from the open's values and the INI file. A password
    // of more than 8 characters is a pass phrase: it goes behind a 0 byte
    // into the agent-arguments field, which AGNTARGS takes when set. The
    // password is never read from the file; a CPW there is logged as
    // ignored, without its value.
    void fill(const char* openUserId, const char* openPassword, const char* hostName, const char* iniFile, t_ylog* log);
    void wipe();
    // All 1768 bytes from a received block; every text field ends within
    // its width afterwards.
    void assign(const uint8_t* block);
    // The password zeroed, and the agent arguments too when they hold a
    // pass phrase (first byte 0).
    void clearPassword();
    // The pass phrase behind the agent arguments' first 0 byte; "" when
    // they hold arguments.
    const char* passPhrase() const;

    const uint8_t* bytes() const { return bytes_; }
    const char* text(Field f) const { return reinterpret_cast<const char*>(bytes_ + offset(f)); }
    uint32_t word(Field f) const;
    void setWord(Field f, uint32_t v);
    // At most the field's width less one, and the terminator.
    void setText(Field f, const char* text);

private:
    char* textField(Field f) { return reinterpret_cast<char*>(bytes_ + offset(f)); }
    // The key's text, at most the field's width with its terminator, or the
    // default.
    void readText(Field f, const char* section, const char* key, const char* def, const char* iniFile);

    uint8_t bytes_[size];
};
