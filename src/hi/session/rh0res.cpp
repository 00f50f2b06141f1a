/*
 * Holds the message texts and registers them under the library's module name during static
 * initialization, so that stringText in rh0msg.cpp can read them back with LoadString.
 */
#include "rh0res.h"

#include "plat/res.h"

namespace {

// The ids are tied to the arithmetic in stringIdOf: 1005 gives 1005 - 1000 + 1 = 6, the hostname
// text, and 1107 gives 1107 - 1100 + 10 = 17. A renumbered entry would show the wrong text.
const PlatString kStrings[] = {
    {1, "RHOM_E_NO_CONVERSATION -\ninternal error\nRHOM interface violation:\nBad conversation handle"},
    {2, "RHOM_E_ALLOC -\nInsufficient memory (component RHOM)"},
    {3, "RHOM_E_NO_IBUF -\nInternal error\nRHOM interface violation:\nInput buffer must not be NULL"},
    {4, "RHOM_E_NO_OBUF -\nInternal error\nRHOM interface violation:\nOutput buffer must not be NULL"},
    {5, "RHOM_E_STARTSRV -\nCan't start KWB DDE server"},
    {6, "RHOM_E_HOSTNAME -\nMissing or illegal TCP/IP hostname"},
    {10, "RFHOM_E_BAD_REQUEST_CODE -\nInternal error\nRFHOM interface violation:\nUnknown request"},
    {11, "RFHOM_E_OPENLOG -\nError opening NLT server host logfile"},
    {12, "RFHOM_E_CLOSELOG -\nError closing NLT server host logfile"},
    {13, "RFHOM_E_LOADHOM -\nError loading HOM\nPlease verify that NLT is correctly installed."},
    {14, "RFHOM_E_DUMPHRB -\nInternal error (component RFHOM)\nError during DumpHRB"},
    {15, "RFHOM_E_DUMPIOBUF -\nInternal error (component RFHOM)\nError during DumpIOBuf"},
    {16, "RFHOM_E_ALLOC -\nInternal error (component RFHOM)\nmemory allocation failure in host NLT server"},
    {17, "RFHOM_E_REJECTED -\nHRB_SETUP request rejected by NLT server\nNLT server is already in use"},
};

// Registered when the library is loaded, as its resources would be.
const bool g_registered = [] {
    // The module name must be the one stringText loads, or the lookup finds no strings.
    plat_registerStrings(plat_moduleHandle(RH0_MODULE_NAME), kStrings);
    return true;
}();

} // namespace
