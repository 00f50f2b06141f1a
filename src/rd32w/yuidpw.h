// The dispatcher's validation of a user id and password against its users
// file, a text file of one user a line:
//   USERID:HASH
// HASH as crypt(3) makes it from a random salt (yuidpw_hash); a HASH that
// begins with "!" locks the user. Blank lines and lines starting with '#'
// are ignored; user ids compare ignoring case.
#pragma once

#include <cstdint>
#include <string>

enum : int32_t {
    yuidpwValid = 0,
    yuidpwUnknownUser = 4,
    yuidpwWrongPassword = 8,
    yuidpwLocked = 12,
    // No users file, or one that cannot be read.
    yuidpwNoFile = -999,
};

// One of the codes above. The hashes are compared in constant time, and an
// unknown user costs a hash as well.
int32_t yuidpw_check(const std::string& usersFile, const char* userId, const char* password);
// Whether the password makes the hash; the comparison takes as long
// wherever the two differ.
bool yuidpw_matches(const char* password, const char* hash);
// Two texts alike, compared in a time that does not tell where they differ.
bool yuidpw_sameText(const char* a, const char* b);
// A new entry's HASH for the password by the method (crypt(3)'s prefix,
// "$6$" for instance; null: the system's preferred one); empty when none
// can be made.
std::string yuidpw_hash(const char* password, const char* method = nullptr);
