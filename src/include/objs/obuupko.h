// UPKO names and host tokens: the hypervisor form of a UPKO name (file name,
// file type and file mode), local file names made from a UPKO name, and the
// texts of host tokens for traces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// True when the name, after leading white space, has a second word.
bool isHolloUpkoName(const char* name);
// The first and second word, each cut at 8 characters, blank-padded to 8 and
// terminated (fileName and fileType hold 9 bytes), and the file mode: the
// first character after the blanks behind the second word, 0 when none.
void splitHolloUpkoName(const char* name, char* fileName, char* fileType, char* fileMode);
// 0 when the name is a valid hypervisor file identification; else -1 and the
// reason in errorText (OBU_HOLLO_ERROR_MAX bytes).
constexpr uint32_t OBU_HOLLO_ERROR_MAX = 64;
int32_t ValidateHolloFilename(const char* name, char* errorText);

// A text from the host or the settings made safe to stand in a file name:
// "/", "\", ":", control characters and ".." are taken out, so that it
// cannot leave the folder it is put in.
std::string obuSafeFileNamePart(std::string_view text);

// A local file name from a UPKO name and a pattern whose tags are replaced:
// "[h0]" the host name of the "TCPIPHOST" setting up to its first ".", "[h]"
// the whole host name (":" becomes "_" in both), "[i]" the base name of the
// UPKO name in lower case, "[I]" as it is; any other "[...]" is dropped. The
// host's texts cannot leave the folder the pattern names: "/", "\", ":",
// ".." and control characters are taken out of them. At most size - 1
// characters. Returns out.
char* obuBFI_BuildFilenameFromUpkoName(char* out, uint32_t size, const char* upkoName, const char* pattern,
                                       const char* prefix);
// The same with the host name given.
char* obuBFI_BuildFilename(char* out, uint32_t size, const char* upkoName, const char* pattern, const char* prefix,
                           const char* hostName);

// Texts of a token (16 bytes, then a 2-byte count low byte first); out holds
// OBU_TOKEN_TEXT_MAX bytes.
constexpr uint32_t OBU_TOKEN_TEXT_MAX = 160;
// "(null pointer)", "(null token)", else "IOIPHCNT=%lu" and the token text.
char* obuFmtPTOK(char* out, const uint8_t* token);
// ", IOITTOD = " with the token's time, ", IOITOKEN = " with its 16 bytes.
char* obuFmtUPKOTOK(char* out, const uint8_t* token);
// The token's time of day as "%04d-%03d %02x:%02x:%02x.%02x": year, day of
// the year, hour, minute, second, hundredths.
char* obuFmtIOITTOD(char* out, const uint8_t* token);
// The count behind the token; 0 for a null token.
uint32_t obuGetPTOKphcnt(const uint8_t* token);
// True for a null token or one whose 16 bytes are all zero.
bool obuIsNullToken(const uint8_t* token);
