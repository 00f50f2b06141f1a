/*
 * Keeps a table of attachments with their paths and routes, so that those of one host control unit
 * can be handed out as a slice without a copy. It is filled by attroutes_begin, one attroutes_add
 * per attachment and attroutes_end, in that order. Readers ask attroutes_current first, since
 * attroutes_of does not check whether the table is complete or up to date.
 */
#include "graf/attroutes.h"

#include <cstdint>
#include <vector>

#include "objs/op.h"
#include "objs/vla.h"

namespace {

// A host control unit's attachments in the table: one run of the walk.
struct Run {
    uint32_t first = 0;
    // Negative when the walk met them in more than one run.
    int32_t count = 0;
};

// Stays false from begin to end, so a half-filled table never passes as current.
bool g_made = false;
uint64_t g_generation = 0;
std::vector<int32_t> g_views;
std::vector<AttachmentRoutes> g_attachments;
// By the host control unit's slot position.
std::vector<Run> g_runs;
// The control unit whose run may still grow; null when the next attachment cannot extend one.
const tagHCU* g_runCu = nullptr;

std::vector<int32_t> currentViews()
{
    std::vector<int32_t> views;
    for (tagHEADER* record : op_recordsOf(TYPE_DOMAIN))
        views.push_back(reinterpret_cast<const tagDOMAIN*>(record)->lCurrentView);
    return views;
}

// The run of a live host control unit; none when it has no slot.
Run* runOf(const tagHCU* hostCu, bool grow)
{
    if (!hostCu || hostCu->hdr.type != TYPE_HCU || !hostCu->hdr.block)
        return nullptr;
    const uint32_t position = op_slotPosition(&hostCu->hdr);
    if (position >= g_runs.size()) {
        if (!grow)
            return nullptr;
        // Growing may move the runs, so a pointer returned earlier must not be kept across this
        // call.
        g_runs.resize(position + 1);
    }
    return &g_runs[position];
}

} // namespace

void attroutes_begin()
{
    attroutes_forget();
    g_generation = op_poolsGeneration();
    g_views = currentViews();
}

void attroutes_add(const tagHCUCHPID* attachment, bool inView, IRouteList* routes)
{
    const tagHCU* hostCu = attachment->lpHCu;
    if (Run* run = runOf(hostCu, true)) {
        // Attachments of A, A, B give A first 0, count 2 and B first 2, count 1. A further A no
        // longer adjoins its run, so A's count becomes -1 for the rest of the table.
        if (hostCu == g_runCu && run->count >= 0) {
            ++run->count;
        } else if (run->count == 0) {
            *run = {static_cast<uint32_t>(g_attachments.size()), 1};
            g_runCu = hostCu;
        } else {
            run->count = -1;
            g_runCu = nullptr;
        }
    }
    tagPATH* path = inView ? attachment->lpHChpid->lpPath : nullptr;
    // An empty route list is stored as null, so readers need only one test.
    g_attachments.push_back({attachment, path, routes && routes->size() > 0 ? routes : nullptr});
}

void attroutes_end()
{
    g_runCu = nullptr;
    g_made = true;
}

void attroutes_forget()
{
    g_made = false;
    g_attachments.clear();
    g_runs.clear();
    g_views.clear();
    g_runCu = nullptr;
}

bool attroutes_current()
{
    // The cheap tests come first; the domains' views are gathered again only when the pools are
    // unchanged.
    return g_made && g_generation == op_poolsGeneration() && g_views == currentViews();
}

bool attroutes_of(const tagHCU* hostCu, std::span<const AttachmentRoutes>* attachments)
{
    const Run* run = runOf(hostCu, false);
    // A control unit without a run gets count 0, so an empty attachment list still succeeds with
    // an empty slice.
    const Run none;
    if (!run)
        run = &none;
    const std::span<const intptr_t> listed = vla_records(hostCu->vlaHCuChpids);
    if (run->count < 0 || listed.size() != static_cast<size_t>(run->count))
        return false;
    // The slice points into the table and is valid only until the next add, begin or forget.
    const std::span<const AttachmentRoutes> held(g_attachments.data() + run->first, listed.size());
    // Equal counts are not enough: the same attachments must stand in the same order, or the
    // caller's positions would not match.
    for (size_t i = 0; i < listed.size(); ++i)
        if (reinterpret_cast<const tagHCUCHPID*>(listed[i]) != held[i].attachment)
            return false;
    *attachments = held;
    return true;
}
