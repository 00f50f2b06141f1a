#include "yaparms.h"

#include <cstring>

#include <plat/ini.h>

#include "ypkg.h"

namespace {

constexpr uint32_t widths[t_aparms::fieldCount] = {
    16, 16, 4,  4,  4,  4,  4,  4,  32, 256, 80, 80,  64, 32, 32, 32,
    32, 32, 32, 64, 32, 80, 80, 80, 80, 32,  64, 256, 80, 80, 80,
};

constexpr uint32_t total()
{
    uint32_t n = 0;
    for (uint32_t w : widths)
        n += w;
    return n;
}
static_assert(total() == t_aparms::size, "the fields fill the block");

// Only the open's password may reach the block; the INI file is not read
// for one, as it would hold it in the clear.
constexpr uint32_t maxPassword = 8;

} // namespace

uint32_t t_aparms::offset(Field f)
{
    uint32_t at = 0;
    for (uint32_t i = 0; i < f; ++i)
        at += widths[i];
    return at;
}

uint32_t t_aparms::width(Field f)
{
    return widths[f];
}

t_aparms::t_aparms()
{
    std::memset(bytes_, 0, sizeof bytes_);
}

t_aparms::~t_aparms()
{
    wipe();
}

void t_aparms::wipe()
{
    // Through a volatile pointer, so that the compiler keeps the stores.
    volatile uint8_t* p = bytes_;
    for (uint32_t i = 0; i < size; ++i)
        p[i] = 0;
}

void t_aparms::assign(const uint8_t* block)
{
    std::memcpy(bytes_, block, size);
    for (uint32_t f = 0; f < fieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        // The pass phrase behind a first 0 byte ends within the field too.
        if (width(field) > 4)
            bytes_[offset(field) + width(field) - 1] = 0;
    }
}

void t_aparms::clearPassword()
{
    volatile uint8_t* p = bytes_ + offset(password);
    for (uint32_t i = 0; i < width(password); ++i)
        p[i] = 0;
    if (bytes_[offset(agentArguments)] != 0)
        return;
    p = bytes_ + offset(agentArguments);
    for (uint32_t i = 0; i < width(agentArguments); ++i)
        p[i] = 0;
}

const char* t_aparms::passPhrase() const
{
    const char* arguments = text(agentArguments);
    return arguments[0] == 0 ? arguments + 1 : "";
}

uint32_t t_aparms::word(Field f) const
{
    return yget32(bytes_ + offset(f));
}

void t_aparms::setWord(Field f, uint32_t v)
{
    yput32(bytes_ + offset(f), v);
}

void t_aparms::setText(Field f, const char* text)
{
    char* field = textField(f);
    std::memset(field, 0, width(f));
    std::strncpy(field, text ? text : "", width(f) - 1);
}

void t_aparms::readText(Field f, const char* section, const char* key, const char* def, const char* iniFile)
{
    GetPrivateProfileString(section, key, def, textField(f), width(f), iniFile);
}

void t_aparms::fill(const char* openUserId, const char* openPassword, const char* hostName, const char* iniFile,
                    t_ylog* log)
{
    wipe();
    readText(userId, dispatcherSection, "CID", openUserId ? openUserId : "", iniFile);
    char ignored[2] = {};
    if (GetPrivateProfileString(dispatcherSection, "CPW", "", ignored, sizeof ignored, iniFile) > 0 && log)
        log->information("t_aparms::fill", __FILE__, __LINE__,
                         "[TXWQTDIS]CPW is ignored: the password comes from the logon only");
    ignored[0] = 0;
    const char* pw = openPassword ? openPassword : "";
    const size_t pwLength = strnlen(pw, width(agentArguments) - 2);
    if (pwLength <= maxPassword) {
        setText(password, pw);
    } else {
        // Behind a first 0 byte the field reads as empty arguments.
        std::memcpy(textField(agentArguments) + 1, pw, pwLength);
    }
    setWord(portMin, GetPrivateProfileInt(agentSection, "portmin", 0, iniFile));
    setWord(portMax, GetPrivateProfileInt(agentSection, "portmax", 0, iniFile));

    readText(logMask, agentSection, "ALOGMASK", "", iniFile);
    readText(messagePrefix, agentSection, "AMSGPFX", "", iniFile);
    readText(jobSkeleton, agentSection, "AJCLSKEL", "", iniFile);
    readText(jobOutput, agentSection, "AJCLOFN", "DD:JCLOUT", iniFile);
    readText(accounting, agentSection, "AJCLACCT", "", iniFile);
    readText(programmer, agentSection, "APRGRNM", text(userId), iniFile);
    readText(passwordClause, agentSection, "AJCLPWD", ",PASSWORD=%s", iniFile);
    readText(jobClass, agentSection, "AJCLASS", "A", iniFile);
    readText(messageClass, agentSection, "AMCLASS", "0", iniFile);
    readText(region, agentSection, "AREGION", "128M", iniFile);
    readText(notify, agentSection, "ANOTIFY", "", iniFile);
    readText(localSystem, agentSection, "ALOCSYS", hostName ? hostName : "", iniFile);
    readText(agentProgram, agentSection, "ALOADMOD", "TXWQAGNT", iniFile);
    readText(logDataSet, agentSection, "ALOGDSN", "", iniFile);
    readText(stepLibrary, agentSection, "ASTEPLIB", "", iniFile);
    readText(profileLine, agentSection, "NLTPROF", "//NLTPROF  DD DISP=SHR,DSN=&SYSUID..NLT.PROFILE", iniFile);
    readText(traceLine, agentSection, "NLTTRACE", "//NLTTRACE DD DISP=SHR,DSN=&SYSUID..KWB.TRACE", iniFile);
    readText(procedureName, agentSection, "APROCNAM", "TXWQAGNT", iniFile);
    char arguments[256] = {};
    if (GetPrivateProfileString(agentSection, "AGNTARGS", "", arguments, sizeof arguments, iniFile) > 0)
        setText(agentArguments, arguments);
    readText(jobLine1, agentSection, "JLINE1", "", iniFile);
    readText(jobLine2, agentSection, "JLINE2", "", iniFile);
    readText(jobLine3, agentSection, "JLINE3", "", iniFile);

    setWord(agentTimeout, GetPrivateProfileInt(agentSection, "ATIMEOUT", 60, iniFile));
    setWord(dispatcherWait, GetPrivateProfileInt(dispatcherSection, "ATIMEOUT", 60, iniFile));
    const struct {
        const char* section;
        const char* key;
        uint32_t bit;
    } switches[] = {
        {agentSection, "ADEBUGF", flagDebug},
        {dispatcherSection, "ZNVSUBMIT", flagZnvSubmit},
        {dispatcherSection, "ASCREF", flagNoAgentJob},
        {dispatcherSection, "DISPWCHK", flagPasswordCheck},
    };
    uint32_t bits = 0;
    for (const auto& s : switches)
        if (GetPrivateProfileInt(s.section, s.key, 0, iniFile) != 0)
            bits |= s.bit;
    setWord(flags, bits);
}
