// The host's HOM version and feature bits, the workstation's own version,
// and the table by which every part of the system asks whether the host
// supports a numbered feature.
#pragma once

#include <cstdint>

constexpr int32_t RH_OUR_MAJOR_VERSION = 2;
constexpr int32_t RH_OUR_MINOR_VERSION = 6;
// Results of the version check.
constexpr uint32_t RH_HOST_TOO_OLD = 0x80002714;
constexpr uint32_t RH_HOST_NOT_MUA_AWARE = 0x80002715;
// The feature bits lie at this offset of the session's "HSI " record.
constexpr uint32_t HSI_FEATURES = 32;
constexpr uint32_t HSI_SIZE = 64;
// The host kind lies at this offset: 1, or 2 for the hypervisor operating
// system.
constexpr uint32_t HSI_HOST_KIND = 20;
constexpr uint32_t HSI_HOST_HOLLO = 2;
constexpr int32_t RH_FEATURE_COUNT = 33;

// The session's HSI record (local form; null: none) and whether the session
// is valid. The session start sets them, logoff clears them.
void rhSetSessionHSI(const uint8_t* hsi);
const uint8_t* rhGetSessionHSI();
void rhSetSessionValid(int32_t valid);
int32_t rhSessionValid();
// 1 when a session is open (its HSI record is there) and the host runs the
// hypervisor operating system, whose UPKO names are three blank-separated
// parts.
int32_t rh_HostIsHollo();

// A packed version: major × 65536 + minor.
uint32_t rhPackVersion(uint32_t major, uint32_t minor);

// 1 when the host supports feature n (1 to 33, not 20), else 0; stand-alone
// every feature is supported. An unsupported answer remembers n.
int32_t rhomSupports(int32_t n);
int32_t rhom_isMUACapable();
int32_t rhom_isMUAAware();
// The name of the last feature found unsupported, in a static buffer.
const char* rhLastUnsupportedFeatureName();
int32_t rhGetHOMMajorVersion();
int32_t rhGetHOMMinorVersion();
int32_t rhGetOurMajorVersion();
int32_t rhGetOurMinorVersion();
// 1 when the host keeps device volume serials and the configuration is not
// a production configuration; 0 stand-alone.
int32_t rhHostEnhancedForVOLSERs();
// Run by the session setup once the HSI record is stored: 0, or one of the
// results above.
uint32_t rhCheckHOMVersion();
