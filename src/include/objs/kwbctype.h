// Character classes that do not depend on the locale: codes outside 0 to
// 127 are in no class.
#pragma once

bool kwb_isdigit(int c);
bool kwb_isupper(int c);
bool kwb_islower(int c);
bool kwb_isalnum(int c);
bool kwb_isxdigit(int c);
bool kwb_isspace(int c); // 9 to 13 and the blank
bool kwb_iscntrl(int c); // 0 to 31 and 127
bool kwb_isprint(int c); // 32 to 126
bool kwb_ispunct(int c); // printable, not alphanumeric, not the blank
