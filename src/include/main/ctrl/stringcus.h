// The control units a string's first device is defined to, as the host
// reports them: kept while a string interface of the string is connected,
// so that the choice of its target can tell which targets fit. Empty
// standalone, for a string without devices and after a host failure.
#pragma once

#include "objs/records.h"

// Forgets a set kept before and asks the host anew.
void devcre_collectStringCUs(const tagHOS* hos);
void devcre_freeStringCUs();
bool devcre_isStringCU(const tagHCU* hcu);

// The set of the string for as long as the scope lasts.
class StringCUsScope {
public:
    explicit StringCUsScope(const tagHOS* hos) { devcre_collectStringCUs(hos); }
    ~StringCUsScope() { devcre_freeStringCUs(); }
    StringCUsScope(const StringCUsScope&) = delete;
    StringCUsScope& operator=(const StringCUsScope&) = delete;
};
