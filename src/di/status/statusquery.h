// What the live-status queries of the Skelda hosts share: the status-line
// text held for the length of a query, the two ways a query fails (a text
// for a warning box, a host-interface code for the host error display), the
// bounded reading of a reply record and the order of the answering hosts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "di/dierror.h"
#include "di/gen.h"
#include "hi/hiframe.h"
#include "hi/rhhrb.h"
#include "objs/boundedread.h"
#include "objs/status.h"

// The status-bar field of the time the diagram's status was last asked.
constexpr int32_t STATUS_TIME_FIELD = 4;

// A status-line text for the length of a scope, popped on every way out.
class StatusQueryLine {
public:
    explicit StatusQueryLine(const std::string& text) { msgstack_pushMessage(text.c_str()); }
    ~StatusQueryLine() { msgstack_popMessage(); }
    StatusQueryLine(const StatusQueryLine&) = delete;
    StatusQueryLine& operator=(const StatusQueryLine&) = delete;
};

// A failure shown in a warning box; host-interface codes travel as uint32_t.
struct StatusQueryWarning {
    std::string text;
};

// Runs a query: true when it completed, false after its warning or its
// host-interface code has been shown over the owner.
template <class Query> bool statusQuery_run(HWND owner, Query query)
{
    try {
        query();
        return true;
    } catch (const StatusQueryWarning& warning) {
        gen_messageWarning(warning.text.c_str());
    } catch (uint32_t code) {
        diDisplayHIError(owner, code);
    }
    return false;
}

// A reply record read within its own length, which the call layer has
// checked to lie inside the reply.
inline BoundedReader statusQuery_record(const uint8_t* record)
{
    return BoundedReader(record, rhHOMRecLength(record));
}

// Every read of a reply field: one outside the record is a reply of an
// unexpected form.
inline void statusQuery_need(bool read)
{
    if (!read)
        throw HI_RC_UNEXPECTED_NUMOF_OBJECTS;
}

// The reader of entry k of a record whose entries of `stride` bytes start
// at `first`, after `count` was checked to fit; an entry outside the record
// is a reply of an unexpected form.
BoundedReader statusQuery_entry(const uint8_t* record, uint32_t first, uint32_t stride, uint32_t k);
// The entry count at `countOffset`, refused unless that many entries lie
// wholly inside the record.
uint32_t statusQuery_count(const uint8_t* record, uint32_t countOffset, uint32_t first, uint32_t stride);

// The name a record of the answering host `applName` sorts by: the display
// name of the image with that application name, or the name itself.
std::string statusQuery_displayName(const std::string& applName);
// a before b by those names as byte strings.
bool statusQuery_before(const std::string& applA, const std::string& applB);

// The processor of an image: its own, or its partition's.
const tagHPROC* statusQuery_processorOfImage(const tagHEADER* hpp);

// Whether the image (a host processor or partition) is one of those that
// reach the device.
bool statusQuery_deviceReachedBy(const tagHDEV* hdev, const tagHEADER* hpp);
// Whether the images that reach the device are those that reach the one
// decided before: the same control units, the same explicit candidate
// list and attachments to the same channel subsystems.
bool statusQuery_reachedAlike(const tagHDEV* hdev, const tagHDEV* decided);

// An answer is what the diagram shows while the object is stamped with the
// current diagram status token and the focus host gave it.
bool statusQuery_showsInDiagram(int32_t statusToken, const std::string& applName);
// After such an answer: the object texts are drawn again and the diagram's
// status time stamp is marked as older than a status shown.
void statusQuery_shownInDiagram();

// The one record the focus host answers a diagram refresh with; null for
// none. Several are a reply of an unexpected form, except in-house, where
// the first is used to see what it holds.
const uint8_t* statusQuery_focusRecord(const std::vector<const uint8_t*>& records);
