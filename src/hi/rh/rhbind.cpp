// The session library is loaded by name when the first session function is
// needed. The request library re-exports its functions under the same names,
// so that the rest of the system calls them here.
#include "rhbind.h"

#include <cstring>

#include "hi/rh0.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/objs.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "plat/kernel.h"
#include "plat/msgbox.h"
#include "plat/text.h"

namespace {

// The first two texts leave the program running without a session library; the two level texts go
// with fatal true and end it.
constexpr int32_t MSG_NO_LIBRARY = 4267;
constexpr int32_t MSG_NO_EXPORT = 4268;
constexpr int32_t MSG_LEVEL_FAILED = 5130;
constexpr int32_t MSG_LEVEL_TOO_LOW = 5131;
// Compared with the first of the two numbers from _rh0_suppLevel: 10 is accepted, 9 is refused.
constexpr int32_t LOWEST_LEVEL = 10;

// The name is the lookup key and must match the export letter for letter. The slot is null until
// load() fills it, and null again after forget().
struct SessionExport {
    const char* name;
    void* slot;
};

// In the order in which they are looked for; the number after the at sign
// is four times the argument count.
SessionExport g_exports[] = {
    {"_rh0_dc_i16@4", nullptr},    {"_rh0_dc_i32@4", nullptr},   {"_rh0_dc_sna@8", nullptr},
    {"_rh0_dc_sne@8", nullptr},    {"_rh0_logon@16", nullptr},   {"_rh0_tlogon@24", nullptr},
    {"_rh0_setrf@12", nullptr},    {"_rh0_send@20", nullptr},    {"_rh0_logoff@4", nullptr},
    {"_rh0_hom@28", nullptr},      {"_rh0_message@12", nullptr}, {"_rh0_suppLevel@8", nullptr},
    {"_rh0_keyNotice@8", nullptr},
};

// The session library's file; tests name one that is nowhere.
const char* g_libraryName = "QAVRHM32.DLL";
// Set by refuse() and not reset here, so unbinding the library does not allow a new try after a
// refusal.
int32_t g_noLibrary = 0;
// Stays true once set, because showing the error calls rh0_message, whose result passes through
// rhCheckSessionResult again.
bool g_inMemoryCheck = false;

// "_rh0_hom@28" gives 28 / 4 = 7. A name without an at sign gives -1, which equals no real
// argument count.
int32_t argumentCountOf(const char* name)
{
    const char* at = std::strchr(name, '@');
    return at ? static_cast<int32_t>(std::strtol(at + 1, nullptr, 10) / 4) : -1;
}

void forget()
{
    // With no handle there is nothing to free, so a second call in a row does no harm.
    if (HMODULE module = objs_getQAVRHOMWInst())
        FreeLibrary(module);
    // The handle is what rhBoundExport takes as the sign of a bound library, so it must go
    // together with the slots, which would point into unloaded code.
    objs_setQAVRHOMWInst(nullptr);
    for (SessionExport& e : g_exports)
        e.slot = nullptr;
}

// The library that was found is not usable: no further try in this process.
void refuse(LPCSTR text, bool fatal)
{
    // Set before the message box, whose message loop can let other session calls in: they then get
    // null instead of starting another load.
    g_noLibrary = 1;
    forget();
    MessageBox(objs_getMainHwnd(), text, oglobals_getAppName(), MB_ICONSTOP | MB_TASKMODAL);
    if (fatal)
        cleanupAndExitImmediately();
}

void load()
{
    HMODULE module = LoadLibrary(g_libraryName);
    if (!module)
        return refuse(RingString(MSG_NO_LIBRARY), false);
    // Recorded before the exports are looked up, so that a refusal further down finds the handle
    // and frees the library.
    objs_setQAVRHOMWInst(module);
    for (SessionExport& e : g_exports) {
        e.slot = reinterpret_cast<void*>(GetProcAddress(module, e.name));
        if (!e.slot) {
            // A local buffer is enough, as refuse() shows the text before it returns.
            char text[RINGSTRING_SIZE];
            wsprintf(text, RingString(MSG_NO_EXPORT), e.name);
            return refuse(text, false);
        }
    }
    int32_t first = 0;
    int32_t second = 0;
    // Index 11 is _rh0_suppLevel; an entry put in before it would shift this call to another
    // function. The call bypasses rhCheckSessionResult, so an out-of-memory code is refused below
    // like other nonzero codes.
    const int32_t rc = reinterpret_cast<decltype(&rh0_suppLevel)>(g_exports[11].slot)(&first, &second);
    if (rc != 0)
        return refuse(RingString(MSG_LEVEL_FAILED), true);
    if (first < LOWEST_LEVEL)
        return refuse(RingString(MSG_LEVEL_TOO_LOW), true);
}

} // namespace

void* rhBoundExport(const char* decoratedName, int32_t argumentCount)
{
    // After a refusal both tests are settled, and later calls return null without touching the
    // disk or showing the message again.
    if (!objs_getQAVRHOMWInst() && !g_noLibrary)
        load();
    if (!objs_getQAVRHOMWInst())
        return nullptr;
    for (const SessionExport& e : g_exports)
        if (std::strcmp(e.name, decoratedName) == 0) {
            LOCALASSERT(e.slot != nullptr);
            // callSessionExport counts the arguments it was given, so a call with one too many or
            // too few stops here: _rh0_send@20 needs 20 / 4 = 5.
            LOCALASSERT(argumentCountOf(e.name) == argumentCount);
            return e.slot;
        }
    LOCALASSERT(!"a session export outside the binding table");
    return nullptr;
}

int32_t rhCheckSessionResult(int32_t result)
{
    if ((result == RH0_E_ALLOC || result == 1207 || result == 1301) && !g_inMemoryCheck) {
        g_inMemoryCheck = true;
        // Comes before the message, since rhShowSessionError allocates a text buffer of at least
        // 1024 bytes.
        op_freeLastResortMem();
        rhShowSessionError(result);
        fatalErrOutOfMemory();
    }
    return result;
}

// Unless the library was refused, the next session call loads it again.
void rhUnbindSessionLibrary()
{
    forget();
}

// Zero before the first session call too, so zero does not prove that the library can be loaded.
int32_t rhSessionLibraryMissing()
{
    return g_noLibrary;
}

// Keeps the pointer, not a copy, so the string must outlive its use. A library already bound stays
// until it is unbound.
void rhSetSessionLibraryName(const char* name)
{
    g_libraryName = name;
}

extern "C" {

// The result is a pointer and cannot carry RH_NO_SESSION_LIBRARY, so null stands for the missing
// library and rhCheckSessionResult is not asked.
void* rh0_dc_i16(void* field)
{
    void* bound = rhBoundExport("_rh0_dc_i16@4", 1);
    return bound ? reinterpret_cast<decltype(&rh0_dc_i16)>(bound)(field) : nullptr;
}

void* rh0_dc_i32(void* field)
{
    void* bound = rhBoundExport("_rh0_dc_i32@4", 1);
    return bound ? reinterpret_cast<decltype(&rh0_dc_i32)>(bound)(field) : nullptr;
}

int32_t rh0_dc_sna(char* field, int32_t length)
{
    return callSessionExport<decltype(&rh0_dc_sna)>("_rh0_dc_sna@8", field, length);
}

int32_t rh0_dc_sne(char* field, int32_t length)
{
    return callSessionExport<decltype(&rh0_dc_sne)>("_rh0_dc_sne@8", field, length);
}

// The one-byte flags still take a full four-byte argument slot, hence 7 arguments and 28 in the
// name.
int32_t rh0_hom(void* session, void* request, uint32_t parameterLength, void* reply, uint32_t outputLength,
                uint8_t flags, char* message)
{
    return callSessionExport<decltype(&rh0_hom)>("_rh0_hom@28", session, request, parameterLength, reply, outputLength,
                                                 flags, message);
}

int32_t rh0_logoff(void** session)
{
    // The session ends here whatever the library answers.
    rhClearSessionHSI();
    // Also the way out after a failed logon that left no session: the library is not called.
    if (!session || !*session)
        return 0;
    // The fatal path must not log off a session that has ended.
    if (getConvHandle() == *session)
        setConvHandle(nullptr);
    return callSessionExport<decltype(&rh0_logoff)>("_rh0_logoff@4", session);
}

int32_t rh0_logon(const char* destination, const char* userId, const char* password, void** session)
{
    const int32_t rc = callSessionExport<decltype(&rh0_logon)>("_rh0_logon@16", destination, userId, password, session);
    // Drops whatever session the failed logon left behind. The logoff's own result is ignored so
    // that the caller sees why the logon failed.
    if (rc != 0)
        rh0_logoff(session);
    return rc;
}

// The result can reach or exceed bufferLength when the text does not fit; rhShowSessionError then
// calls again with a buffer one byte larger than that length.
int32_t rh0_message(int32_t code, char* buffer, int32_t bufferLength)
{
    return callSessionExport<decltype(&rh0_message)>("_rh0_message@12", code, buffer, bufferLength);
}

int32_t rh0_keyNotice(char* buffer, int32_t bufferLength)
{
    return callSessionExport<decltype(&rh0_keyNotice)>("_rh0_keyNotice@8", buffer, bufferLength);
}

int32_t rh0_send(void* session, const void* input, uint32_t inputLength, void* output, uint32_t outputLength)
{
    return callSessionExport<decltype(&rh0_send)>("_rh0_send@20", session, input, inputLength, output, outputLength);
}

int32_t rh0_setrf(void* session, const char* remoteFunction, uint16_t value)
{
    return callSessionExport<decltype(&rh0_setrf)>("_rh0_setrf@12", session, remoteFunction, value);
}

int32_t rh0_suppLevel(int32_t* first, int32_t* second)
{
    return callSessionExport<decltype(&rh0_suppLevel)>("_rh0_suppLevel@8", first, second);
}

int32_t rh0_tlogon(const char* host, uint16_t port, const char* userId, const char* password, const char* jobSkeleton,
                   void** session)
{
    const int32_t rc =
        callSessionExport<decltype(&rh0_tlogon)>("_rh0_tlogon@24", host, port, userId, password, jobSkeleton, session);
    // Same clean-up as in rh0_logon, and again the logon's code is the one returned.
    if (rc != 0)
        rh0_logoff(session);
    return rc;
}

} // extern "C"
