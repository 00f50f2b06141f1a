// The rules for the UPKO names the UPKO dialogs take from the user or the
// host: completing a typed data set name, the proposal for a work UPKO made
// from a production one, the production naming convention, the blocks a
// new UPKO is proposed, and a name read out of the host's list record.
#pragma once

#include <cstdint>
#include <string>

#include "hi/lhrec.h"

// The longest data set name the host takes.
constexpr uint32_t UPKO_NAME_MAX = 45;
// What the name fields of the UPKO dialogs take as typed.
constexpr uint32_t UPKO_NAME_EDIT_LIMIT = 47;

// The name without enclosing quotes: a leading quote is dropped, and so is
// the first quote after it with everything that follows. Static buffer of
// 255 characters.
const char* filedlg_unquote(const char* name);

enum class UpkoNameCompletion { ok, empty, tooLong, partTooLong };
// A typed data set name completed: a quoted text taken without its quotes;
// on a hypervisor host the three parts joined with single blanks; otherwise
// `userName` and a period put in front. A result over UPKO_NAME_MAX
// characters is tooLong (the user is told by the caller), an empty one
// empty; `out` is left empty then. An unquoted hypervisor file name or type
// over 8 characters is partTooLong, with the complaint to show in `out`.
UpkoNameCompletion filedlg_completeName(const char* typed, const char* userName, bool hollo, std::string* out);

// The work UPKO's name for a production UPKO: a final ".PROD" (any case)
// dropped, ".WORK" appended; at most size - 1 characters.
void filedlg_workUPKOName(char* out, const char* production, uint32_t size);

bool filedlg_isHexDigit(char c);
// The convention of production UPKOs: one period, at most 8 characters
// before it, exactly 6 after it of which the first four are "UPKO" in any
// case and the last two hexadecimal digits.
bool filedlg_checkProdUPKOName(const char* name);

// The blocks the creation dialog proposes: 1024 without a source, else the
// source's allocation but at least 16.
int32_t filedlg_proposedBlocks(bool hasSource, int32_t allocated);

// The UPKO name of a listed record, read within its field whether or not
// the host ended it.
std::string filedlg_listedUPKOName(const LHIOI& record);
