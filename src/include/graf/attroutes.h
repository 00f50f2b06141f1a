// The attachments of every host control unit as the connectivity marks'
// walk saw them: each one's channel path when it is in the current view and
// the routes the route cache holds for it. The visibility pass reads them
// here instead of every attachment, its CHPID and the route cache again: on a
// large installation those records have left the cache by the time the pass
// comes to them. Made by the marks' walk; it ends with the marks and with the
// route cache, which owns the lists.
#pragma once

#include <span>

#include "di/route.h"
#include "objs/records.h"

struct AttachmentRoutes {
    const tagHCUCHPID* attachment;
    // Its CHPID's path; null when out of the current view or without one.
    tagPATH* path;
    // Null when out of view, without a list or with no route in it.
    IRouteList* routes;
};

// A table made afresh; the attachments follow in the walk's order.
void attroutes_begin();
void attroutes_add(const tagHCUCHPID* attachment, bool inView, IRouteList* routes);
void attroutes_end();
void attroutes_forget();
// Whether the table stands for the store as it is: made, of the same pools,
// and every domain's current view as it was (a view may change without a
// unit of work, and the pass then reads the view afresh).
bool attroutes_current();
// The host control unit's attachments in the order of its list, or false
// when the table does not hold that list as it stands now: the caller then
// asks each attachment itself.
bool attroutes_of(const tagHCU* hostCu, std::span<const AttachmentRoutes>* attachments);
