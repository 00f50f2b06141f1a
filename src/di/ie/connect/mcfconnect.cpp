// The connections that mismatch resolution takes over: the members of the
// compare's connection cloud made by one connection run, each member on a
// scratch CONNECT record of its own that keeps its mismatch apart from the
// file index, the run's own texts and steps traced instead of listed; and
// the generic converters that the members' names call for.
#include "di/mcfconnect.h"

#include <cstdio>
#include <string>
#include <vector>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/ie.h"
#include "di/ieerrmgr.h"
#include "di/iehash.h"
#include "di/ieprogress.h"
#include "di/impconn.h"
#include "di/mcfcloud.h"
#include "di/mismatch.h"
#include "di/tmgr.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "physrec.h"
#include "textbuf.h"

namespace {

constexpr int32_t kTraceClass = 80000;
constexpr const char* kConnect = "mcf_connect";
// No captured file names a member's record.
constexpr int32_t kNoFile = -1;

#define MCF_TRACE(...) obuTrace(kTraceClass, __FILE_NAME__, __LINE__, __VA_ARGS__)

const char* textOf(const char* text)
{
    return text != nullptr ? text : "";
}

// A member's stand-in for a CONNECT record: the header that the checks
// report on, and beside it, not in its file index, the mismatch that names
// the member's sides.
struct ScratchRecord {
    ieTableRecord header{};
    s_mismatch* mismatch = nullptr;
};

// The run's own texts go to the trace, through the message manager, which
// traces in mismatch resolution; a member has no file or line to name.
class McfMessages final : public ConnectionMessages {
public:
    explicit McfMessages(int32_t members) : records_(static_cast<size_t>(members)) {}

    ScratchRecord& record(int32_t member) { return records_.at(static_cast<size_t>(member)); }
    // The member's connection was not made: its mismatch says why.
    void failMember(int32_t member, const std::string& text)
    {
        s_mismatch* m = record(member).mismatch;
        if (m == nullptr)
            return;
        m->resolution = MISMATCH_RESOLUTION_FAILED;
        mismatch_setMessage(m, text);
    }
    void edgeFailed(const ConnectionEdge& edge, const std::string& text) override
    {
        failMember(edge.recordIndex, text);
    }

    void stepBegins(int32_t step) override
    {
        static constexpr const char* kSteps[] = {"%s: 1/7 build connection edge ... ",
                                                 "%s: 2/7 ensure same the same cable is not used twice ... ",
                                                 "%s: 3/7 match tops and bottoms of converters ... ",
                                                 "%s: 4/7 disconnect all non-parallel interfaces that need it ...",
                                                 "%s: 5/7 connect all non-parallel interfaces that need it ... ",
                                                 "%s: 6/7 connect all parallel interfaces that need it ... ",
                                                 "%s: 7/7 do the cabling ... ",
                                                 "%s: finito ... "};
        LOCALASSERT(step >= 1 && step <= 8);
        MCF_TRACE(kSteps[step - 1], kConnect);
    }
    void interfaceUsed(const ConnectionNode& used, int32_t file, int32_t line) override
    {
        ieErrMgr_lineError(
            formatString("Connection interface \"%s\" is already used in a connection ", used.name()).c_str(), file,
            line);
    }
    void cableUsed(const ConnectionEdge& edge, const ConnectionEdge&) override
    {
        const std::string text = formatString("%s '%s' is already used ", "CABLE", edge.cable->szName);
        ieErrMgr_lineError(text.c_str(), edge.file, edge.line);
        failMember(edge.recordIndex, text);
    }
    std::string predecessorFailed(const ConnectionEdge& before) const override
    {
        return formatString("This connection cannot be made because the connection %s --> %s could not be made.",
                            before.sourceName, before.targetName);
    }
    bool setsPositions() const override { return false; }

private:
    std::vector<ScratchRecord> records_;
};

// "<type>:<name> (<role>)", as messages name a side of the record's
// mismatch; empty without one.
std::string sideName(const ScratchRecord& record, bool source)
{
    const s_mismatch* m = record.mismatch;
    if (m == nullptr)
        return {};
    return source ? std::string(textOf(m->sourceType)) + ":" + textOf(m->name) + " (source)"
                  : std::string(textOf(m->targetType)) + ":" + textOf(m->target) + " (target)";
}

// Member i's edge, made as step 1 makes a record's: converters the names
// ask for created first, both sides resolved, the pair checked, each
// interface used once.
void addMember(ConnectionRun& run, McfMessages& messages, const McfConnectionCloud& cloud, int32_t i)
{
    run.progress().step();
    auto* mismatch = static_cast<s_mismatch*>(cloud.getMismatch(i));
    ScratchRecord& scratch = messages.record(i);
    scratch.header.tableId = IETABLE_CONNECT;
    scratch.header.fileIndex = kNoFile;
    scratch.header.lineNumber = 0;
    std::snprintf(scratch.header.keyText, sizeof scratch.header.keyText, "%s",
                  mismatch != nullptr ? textOf(mismatch->name) : "");
    scratch.mismatch = mismatch;

    const char* sourceType = textOf(cloud.getSourceType(i));
    const char* targetType = textOf(cloud.getTargetType(i));
    const char* sourceName = textOf(cloud.getSourceName(i));
    const char* targetName = textOf(cloud.getTargetName(i));
    const std::string source = mcf_ExtractConverter(sourceName);
    const std::string target = mcf_ExtractConverter(targetName);
    mcf_CreateConverter(source);
    mcf_CreateConverter(target);
    MCF_TRACE("%s: %s:%s (%s) --> %s:%s (%s)", kConnect, sourceType, source.c_str(), sourceName, targetType,
              target.c_str(), targetName);

    ConnectionNode sourceNode;
    ConnectionNode targetNode;
    // A member refused here says so in its mismatch, with the text the
    // refusal traced.
    ieErrMgr_takeMismatchText();
    if (!impconn_resolveSide(source.c_str(), sourceType, "Source", &scratch.header, sourceNode) ||
        !impconn_resolveSide(target.c_str(), targetType, "Target", &scratch.header, targetNode) ||
        !run.acceptPair(sourceNode, targetNode, source.c_str(), &scratch.header)) {
        messages.failMember(i, ieErrMgr_takeMismatchText());
        return;
    }
    const std::string sourceText = sideName(scratch, true);
    const std::string targetText = sideName(scratch, false);
    ConnectionEdge* edge = run.addEdge(sourceNode, targetNode, i, scratch.header.fileIndex, scratch.header.lineNumber,
                                       sourceText.c_str(), targetText.c_str());
    if (edge == nullptr)
        messages.failMember(i, ieErrMgr_takeMismatchText());
    if (edge == nullptr || cloud.GetPermanent(i) == 0)
        return;
    MCF_TRACE("%s: connection is permanent: %s:%s --> %s:%s", kConnect, sourceType, source.c_str(), targetType,
              target.c_str());
    edge->mark(IMPCONN_PERMANENT, true);
}

bool isGenericConverterName(const std::string& name, uint16_t* kind)
{
    if (name.rfind("S->P #", 0) == 0)
        *kind = CONNECTOR_SERIAL_TO_PARALLEL;
    else if (name.rfind("P->S #", 0) == 0)
        *kind = CONNECTOR_PARALLEL_TO_SERIAL;
    else
        return false;
    return true;
}

} // namespace

void mcf_connect()
{
    const McfConnectionCloud* cloud = McfConnectionCloud::getConnects();
    const int32_t members = cloud != nullptr ? cloud->size() : 0;
    McfMessages messages(members);
    ConnectionRun run(members, messages);
    if (cloud == nullptr) {
        MCF_TRACE("%s: no connections to be done", kConnect);
        return;
    }
    // The resolution starts no progress message of its own.
    ieProgress_start(formatString("Processing %s records", "CONNECT").c_str(), 7 * members);
    MCF_TRACE("%s: numConnect - 1: %i ", kConnect, members);
    messages.stepBegins(1);
    for (int32_t i = 0; i < members; ++i)
        addMember(run, messages, *cloud, i);
    run.runRemainingSteps();
    ieProgress_end();
}

void mcf_CreateConverter(const std::string& name)
{
    uint16_t kind = 0;
    if (!isGenericConverterName(name, &kind) || ieHash_findObject(IETABLE_CONVERTER, name, nullptr) > 0)
        return;
    tagCONNECTOR* converter = nullptr;
    if (name.size() >= sizeof converter->szName) {
        MCF_TRACE("%s: generic converter name %s is longer than a label, not created", __func__, name.c_str());
        return;
    }
    converter = connector_saveNew(kind);
    physrec_copyName(converter->szName, name.c_str());
    ieHashTbl_addEntry(IETABLE_CONVERTER, converter->szName, converter);
    MCF_TRACE("%s: generic converter %s created", __func__, converter->szName);
}

int32_t testMcfConnectionCloud()
{
    const McfConnectionCloud* cloud = McfConnectionCloud::getConnects();
    if (cloud == nullptr) {
        MCF_TRACE("%s: no connections to be done", __func__);
        return 0;
    }
    for (int32_t i = 0; i < cloud->size(); ++i)
        MCF_TRACE("%s: %s:%s --> %s:%s", __func__, textOf(cloud->getSourceType(i)), textOf(cloud->getSourceName(i)),
                  textOf(cloud->getTargetType(i)), textOf(cloud->getTargetName(i)));
    return cloud->size();
}
