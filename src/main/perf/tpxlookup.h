// The server lookups of the mappers: the client's exceptions (thrown as
// pointers) caught, traced and turned into what the mapping does next.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <plat/core.h>

#include "objs/records_host.h"

class TpxClient;

enum class TpxLookup { done, unreachable, cancelled };

// Runs the lookup. An error answer of the server, or any other failure of
// it, is traced as "<where>: <text>" and ends the lookup as done (nothing
// found); an unreachable server is traced and warned of (7812) once; a
// cancelled credentials question ends it silently.
TpxLookup tpxlookup_run(const char* where, const std::function<void()>& lookup);
// A lookup inside one: only the server's error answer is caught (traced),
// every other failure goes to the enclosing lookup.
void tpxlookup_runPart(const char* where, const std::function<void()>& lookup);

// The partition the user picks among the candidates (those with a system
// image): its KRQ image into `qualifier`; the mapping state.
int tpxmap_qualifyByPartition(HWND owner, TpxClient* client, const std::string& objectName, int32_t objectType,
                              const std::vector<tagHPART*>& candidates, std::string& qualifier);
