// The diagnostic dump of the chains below a cable source.
#include <cstdio>
#include <filesystem>
#include <string>

#include <plat/root.h>

#include "cmrec.h"
#include "di/cmint.h"
#include "di/connector.h"
#include "di/find.h"
#include "di/iegen.h"
#include "physrec.h"

namespace {

constexpr char DAISYCHAIN_FILE[] = "d:/daisychain.txt";

// The object's line; empty for a kind the dump does not name.
std::string objectLine(const tagHEADER* object)
{
    // A host object marked deleted has no key: its line shows the prefix.
    auto keyed = [](const char* prefix, int32_t table, const void* keyed) {
        return std::string(prefix) + iegen_objectKey(table, keyed).value_or("");
    };
    // Connectors are split further, because patchports and converters have their keys in different
    // host tables.
    switch (cmrec_type(object)) {
    case TYPE_CONNECTOR:
        return physObj_isPatchport(object) ? keyed("PATCHPRT: ", IETABLE_PATCHPORT, object)
                                           : keyed("CONVERTR: ", IETABLE_CONVERTER, object);
    case TYPE_CUINT:
        return keyed("CCI: ", IETABLE_CUINT, object);
    // A DIRLINK is shown by the host port of its socket; without a socket or host port the line
    // stays empty.
    case TYPE_DIRLINK: {
        const tagDIRSOC* socket = cmrec_as<tagDIRLINK>(object)->lpDirSoc;
        if (socket == nullptr || socket->lpHPort == nullptr)
            return {};
        return keyed("PORT: ", IETABLE_PORT, socket->lpHPort);
    }
    case TYPE_PATH: {
        const tagHCHPID* chpid = path_findHChpid(cmrec_as<tagPATH>(object));
        return chpid != nullptr ? keyed("CHPID: ", IETABLE_CHPID, chpid) : std::string();
    }
    case TYPE_PORT:
        return keyed("XCI: ", IETABLE_XBARPORT, object);
    default:
        return {};
    }
}

// Follows lpLower from the head through the connectors until a CU interface or a PORT closes the
// chain. A connector with nothing below also ends it, without the closing line. Any other type is
// an internal failure.
void writeChain(std::FILE* file, tagHEADER* head)
{
    // Counts the steps so that connectors linked in a circle cannot keep the loop running.
    CmIntWalk walk("writeDaisyChain");
    for (tagHEADER* q = head; q != nullptr;) {
        walk.step();
        std::fprintf(file, "  %s\n", objectLine(q).c_str());
        switch (q->type) {
        case TYPE_CONNECTOR:
            q = cmrec_as<tagCONNECTOR>(q)->lpLower;
            break;
        case TYPE_CUINT:
        case TYPE_PORT:
            // The upward pointer is read from the record itself, so a mismatch with the line
            // printed just before shows a broken link.
            std::fprintf(file, "  Bottom obj points up to %s\n", objectLine(cmInt_superObj(q)).c_str());
            return;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
}

} // namespace

// Replaces the previous dump. The result tells whether the file could be opened, not whether a
// source was found: without one the file is left empty.
bool writeDaisyChain(const void* object)
{
    std::string hostPath;
    if (!plat_resolvePath(DAISYCHAIN_FILE, hostPath))
        return false;
    std::error_code ignored;
    // An error here needs no handling, since fopen then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path(), ignored);
    std::FILE* file = std::fopen(hostPath.c_str(), "w");
    if (file == nullptr)
        return false;
    // A cable end other than a connector hangs below its source.
    const bool end = cmInt_isCableEnd(object) && cmrec_type(object) != TYPE_CONNECTOR;
    if (tagHEADER* source = cableSrc_logSuper(end ? cmInt_superObj(object) : object); source != nullptr) {
        std::fprintf(file, "%s\n", objectLine(source).c_str());
        // A CU interface as source has a single chain, which starts at its lpSuper; other sources
        // are asked for their heads by index until null comes back.
        if (source->type == TYPE_CUINT) {
            std::fprintf(file, "\nChain #%d:\n", 0);
            writeChain(file, cmrec_as<tagCUINT>(source)->lpSuper);
        } else {
            for (int32_t i = 0; tagHEADER* head = cableSrc_subObj(source, i); ++i) {
                std::fprintf(file, "\nChain #%d:\n", i);
                writeChain(file, head);
            }
        }
    }
    std::fclose(file);
    return true;
}
