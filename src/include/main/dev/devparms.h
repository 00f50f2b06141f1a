// The OS parameter names of an OS configuration kind, which the column
// dialog offers: asked for once per kind while the program runs and never
// again, also after a host error or an empty answer (a passing host error
// hides the names until the program starts again).
#pragma once

#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// The entries of the kind of opsys. Online: the host's prompt list of the
// configuration, each entry a name in its first 10 characters and its
// description (a host error shown over owner, and no entries). Standalone:
// the parameter names of every definition of every configuration of the
// kind in the order they first occur, then the kind's default names that
// are missing.
const std::vector<std::string>& devparms_namesOf(HWND owner, const tagHOPSYS* opsys);
// The name an entry gives: its first 10 characters without outer blanks.
std::string devparms_entryName(const std::string& entry);
// For tests: every kind is asked for again.
void devparms_forget();
