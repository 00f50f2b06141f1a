#include "main/mismatch/cloud.h"

#include <cstring>
#include <string>

#include "main/compare/autosel.h"
#include "main/compare/errmsg.h"
#include "main/compare/ifkey.h"
#include "main/compare/list.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "workers.h"

namespace {

constexpr int32_t kCloudTrace = 70000;
constexpr const char* kCreate = "mcf_createConnectionCloud";
constexpr const char* kAppend = "mcf_AppendConnection";
// What the connect engine's texts hold: a type, a name.
constexpr size_t kTypeLength = 63;
constexpr size_t kNameLength = 255;

#define CLOUD_TRACE(...) obuTrace(kCloudTrace, __FILE_NAME__, __LINE__, __VA_ARGS__)

AutoSelContext& context()
{
    AutoSelContext* current = currentAutoSelContext();
    LOCALASSERT(current != nullptr);
    return *current;
}

// The type and name parts of a key "TYPE:NAME".
void splitKey(const std::string& key, std::string& type, std::string& name)
{
    const size_t colon = key.find(':');
    type = colon == std::string::npos ? std::string() : key.substr(0, colon);
    name = colon == std::string::npos ? key : key.substr(colon + 1);
}

std::string nameOf(const std::string& key)
{
    std::string type;
    std::string name;
    splitKey(key, type, name);
    return name;
}

void fail(s_mismatch* m, const std::string& text)
{
    m->resolution = MISMATCH_RESOLUTION_FAILED;
    mcf_setMismatchMessage(m, "%s", text.c_str());
}

// The connection on the converter's other side that the local graph
// holds, for the connect engine needs both; false when the graph lacks it
// (the mismatch failed), also when none is to be added (*added false).
bool converterPartner(s_mismatch* m, bool sourceIsConverter, const std::string& converterName, std::string& type,
                      std::string& name, std::string& otherType, std::string& otherName)
{
    const AutoSelContext& graph = context();
    std::string key = MakeKey("CONVERTR", converterName);
    graph.GetOtherSideOfConverter(1, key);
    const std::string* local =
        sourceIsConverter ? graph.LookupNextUpConnect(1, key) : graph.LookupNextDnConnect(1, key);
    if (local == nullptr) {
        const std::string text = std::string(kCreate) + ": invalid LOCAL connection graph: no object connected to " +
                                 (sourceIsConverter ? "target " : "source ") + key;
        KComp_ErrMsg("%s", text.c_str());
        fail(m, text);
        return false;
    }
    const std::string* master =
        sourceIsConverter ? graph.LookupNextUpConnect(2, key) : graph.LookupNextDnConnect(2, key);
    if (master != nullptr && *master != *local) {
        CLOUD_TRACE("%s: different connections %s %s, suppress extra cloud entry", kCreate,
                    sourceIsConverter ? "to" : "from", key.c_str());
        name.clear();
        return true;
    }
    type = "CONVERTR";
    name = nameOf(key);
    splitKey(*local, otherType, otherName);
    CLOUD_TRACE("%s: append connection %s converter, without mismatch", kCreate, sourceIsConverter ? "above" : "below");
    return true;
}

} // namespace

int32_t mcf_AppendConnection(McfConnectionCloud* cloud, std::set<std::string>& sources, s_mismatch* m,
                             const std::string& sourceType, const std::string& sourceName,
                             const std::string& targetType, const std::string& targetName, int32_t permanent)
{
    const std::string text = sourceType + ":" + sourceName + " --> " + targetType + ":" + targetName;
    const std::string key = sourceType + ":" + sourceName;
    if (sources.contains(key)) {
        CLOUD_TRACE("%s: connection rejected, source already in cloud: %s", kAppend, text.c_str());
        return 0;
    }
    // The connect engine's texts hold no more: a longer name would connect
    // a cut one.
    if (sourceType.size() > kTypeLength || targetType.size() > kTypeLength || sourceName.size() > kNameLength ||
        targetName.size() > kNameLength) {
        fail(m, std::string(kAppend) + ": name too long: " + text);
        return -1;
    }
    sources.insert(key);
    CLOUD_TRACE("%s: append connection %d: %s", kAppend, static_cast<int>(cloud->size()), text.c_str());
    cloud->appendConnection(new McfConnectionCloudMbr(sourceName.c_str(), sourceType.c_str(), targetName.c_str(),
                                                      targetType.c_str(), m, permanent));
    return 0;
}

int32_t mcf_createConnectionCloud(KComp_List* mismatches)
{
    auto* cloud = new McfConnectionCloud;
    std::set<std::string> sources;
    bool faulty = false;
    bool inConnects = false;
    mismatches->rewind();
    while (auto* m = static_cast<s_mismatch*>(mismatches->next())) {
        if (m->selection != MISMATCH_SEL_LOCAL)
            continue;
        if (!mcf_is(m->table, "CONNECT")) {
            // The compare writes one report's mismatches together.
            if (inConnects)
                break;
            continue;
        }
        inConnects = true;
        if (m->kind != MISMATCH_ATTRIBUTE || m->verb == MISMATCH_DELETE ||
            (m->parent != nullptr && m->parent->displayState == MISMATCH_DSTATE_DISABLE))
            continue;
        const char* attribute = m->verb == MISMATCH_ADD ? m->newColumn : m->oldColumn;
        if (!mcf_is(attribute, "Target Unique Key"))
            continue;
        const std::string value = mcf_localValue(m);
        const size_t colon = value.find(':');
        if (colon == std::string::npos) {
            KComp_ErrMsg("%s: malformed CONNECT mismatch, attribute %s: %s", kCreate, "Target Unique Key",
                         value.c_str());
            fail(m, std::string(kCreate) + ": unique key syntax TYPE:NAME expected: " + value);
            faulty = true;
            continue;
        }
        const std::string sourceType = m->sourceType != nullptr ? m->sourceType : "";
        const std::string sourceName = m->name != nullptr ? m->name : "";
        const std::string targetType = value.substr(0, colon);
        const std::string targetName = value.substr(colon + 1);
        auto* owner = const_cast<s_mismatch*>(m->parent != nullptr ? m->parent : m);
        // Without the automatic selection (switched off) there are no
        // connection rows to read.
        const AutoSelContext* graph = currentAutoSelContext();
        const int32_t permanent =
            graph != nullptr && graph->IsPermanentConnect(1, MakeKey(sourceType.c_str(), sourceName)) ? 1 : 0;
        if (mcf_AppendConnection(cloud, sources, owner, sourceType, sourceName, targetType, targetName, permanent) !=
            0) {
            faulty = true;
            continue;
        }
        const bool sourceIsConverter = sourceType == "CONVERTR";
        if ((!sourceIsConverter && targetType != "CONVERTR") || graph == nullptr)
            continue;
        std::string type;
        std::string name;
        std::string otherType;
        std::string otherName;
        if (!converterPartner(m, sourceIsConverter, sourceIsConverter ? sourceName : targetName, type, name, otherType,
                              otherName)) {
            faulty = true;
            continue;
        }
        if (name.empty())
            continue;
        // Above the converter the partner is the source, below it the
        // converter.
        const std::string& fromType = sourceIsConverter ? otherType : type;
        const std::string& fromName = sourceIsConverter ? otherName : name;
        const std::string& toType = sourceIsConverter ? type : otherType;
        const std::string& toName = sourceIsConverter ? name : otherName;
        const int32_t partnerPermanent = context().IsPermanentConnect(1, MakeKey(fromType.c_str(), fromName)) ? 1 : 0;
        mcf_AppendConnection(cloud, sources, owner, fromType, fromName, toType, toName, partnerPermanent);
    }
    McfConnectionCloud::setConnects(cloud);
    mismatches->rewind();
    return faulty ? -1 : 0;
}

int32_t mcf_deleteConnectionCloud()
{
    McfConnectionCloud::delConnects();
    return 0;
}

int32_t mcf_isConnectionSource(int side, const char* type, const char* name)
{
    return context().LookupNextDnConnect(side, MakeKey(type, name)) != nullptr ? 1 : 0;
}

int32_t mcf_isConnectionTarget(int side, const char* type, const char* name)
{
    return context().LookupNextUpConnect(side, MakeKey(type, name)) != nullptr ? 1 : 0;
}

int32_t mcf_getConnectionTarget(int side, std::string& targetType, std::string& targetName, const char* type,
                                const char* name)
{
    targetType.clear();
    targetName.clear();
    const std::string* target = context().LookupNextDnConnect(side, MakeKey(type, name));
    if (target == nullptr)
        return -1;
    splitKey(*target, targetType, targetName);
    return 0;
}

bool mcf_patchportChainTest(int side, const char* patchportName)
{
    return context().IsPatchportChainOpen(side, patchportName);
}

const std::string& mcf_otherPatchportSide(std::string& otherName, const char* patchportName)
{
    std::string key = MakeKey("PATCHPRT", patchportName);
    otherName = nameOf(GetOtherSideOfPatchport(key));
    return otherName;
}

int32_t mcf_converterSerialOut(std::string& serialName, const char* converterName)
{
    serialName.clear();
    std::string key = MakeKey("CONVERTR", converterName);
    serialName = nameOf(AutoSelContext::GetSerialOut(key));
    return 0;
}
