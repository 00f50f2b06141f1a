// Reading the argument list of the agent and dispatcher programs: positional
// arguments, key=value arguments and -options. Argument 0, the program
// name, is never looked at.
#pragma once

#include <string>

// The n-th argument (from 1) that neither begins with "-" nor is a
// key=value; one whose first "=" follows an odd number of backslashes is
// positional. Null when there is none.
const char* yarg_positional(int argc, const char* const* argv, int n);
// The value of the n-th (from 1) occurrence of key: an argument that begins
// with the key, then blanks or tabs, then "="; null when there is none.
const char* yarg_value(int argc, const char* const* argv, const char* key, int n, bool ignoreCase);
// As yarg_value, but an empty value is the next argument, and a value that
// begins with a quote runs over the following arguments up to one ending in
// the same quote, joined by single blanks, the quotes removed (unchanged
// without a closing quote). False when the key is not there.
bool yarg_copy(int argc, const char* const* argv, const char* key, int n, bool ignoreCase, std::string& value);
// Whether an argument is "-" and the name.
bool yarg_option(int argc, const char* const* argv, const char* name, bool ignoreCase);
