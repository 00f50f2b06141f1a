// The prompt lists of the stand-in host ("RWP " records, one value each):
// the processor type-models of the host's processor types ("PRQ "),
// the CHPID types a range of CHPID numbers of a processor may have (the
// host's CHPID types, "CTQ "), the maximum frame sizes of a CHPID type (the
// settings' table), the control-unit type-models of the host's control-unit
// types ("CUQ "), the free control-unit numbers of the open UPKO from the
// asked number on, the device type-models of the supported device types
// ("SDQ "), the partition usages, the names of the LP or OS groups, the
// control units of a device, the port ranges of a CHPID type on a switch,
// the CHPID numbers of a CHPID type, the parameter names of an OS
// configuration's device definitions and the tape and DASD control units
// whose number begins with the asked text. The prompt is named by the request's "INP "
// record and qualified by its "ELP " records, each read inside its own
// length.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hi/lhrec.h"
#include "hi/rhhrb.h"
#include "hi/rhkey.h"
#include "hi/rhtrans.h"
#include "homopsys.h"
#include "homserver.h"
#include "homtypes.h"
#include "homwire.h"
#include "objs/lebytes.h"

using namespace homwire;

namespace homprompt {
namespace {

constexpr uint32_t INP_PROMPT = 16;
constexpr uint32_t PROMPT_ID_LEN = 4;
constexpr uint32_t ELP_NAME = 8;
constexpr uint32_t ELP_LENGTH = 16;
constexpr uint32_t ELP_VALUE = 20;
constexpr uint32_t RWP_INDEX = 8;
constexpr uint32_t CUI_RECORD_SIZE = 124;
// The class indicators of a control unit, in the host object's order.
constexpr int CUI_DASD = 0;
constexpr int CUI_TAPE = 1;
constexpr int32_t CLASS_YES = 'Y';
// The columns of a tape or DASD control unit's entry behind its number.
constexpr size_t TYPE_COLUMN = 10;
constexpr size_t DESCRIPTION_COLUMN = 32;
constexpr uint32_t RWP_LENGTH = 12;
constexpr uint32_t RWP_TEXT = 16;
// What a partition of any processor may be used for.
const std::vector<std::string> PARTITION_USAGES{"CF", "CF/OS", "OS"};
// A parameter name stands behind two characters of its value.
constexpr char PARM_NAME_LEAD[] = "  ";
// A list of free numbers stops after this many.
constexpr uint32_t FREE_NUMBERS = 32;
constexpr uint32_t DAGI_KIND = 48;
constexpr uint32_t CTQ_NAME = 8;
constexpr uint32_t CTQ_NAME_LEN = 5;
constexpr uint32_t PRI_ID = 8;
// The highest CHPID number of a processor (a machine with MDF) and the most
// CHPIDs a channel subsystem holds.
constexpr unsigned long CHPID_MAX = 0x1FF;
constexpr unsigned long CHPIDS_IN_CSS = 256;
// The stand-in's device-to-control-unit link records.
constexpr uint32_t DCU_DEVICE = 8;
constexpr uint32_t DCU_CU = 12;

using Elements = std::map<std::string, std::string>;

HomRecord value(const std::string& text, uint32_t index)
{
    HomRecord r = blankRecord("RWP ", RWP_TEXT + static_cast<uint32_t>(text.size()));
    le_put32(r.data() + RWP_INDEX, index);
    le_put32(r.data() + RWP_LENGTH, static_cast<uint32_t>(text.size()));
    std::memcpy(r.data() + RWP_TEXT, text.data(), text.size());
    return r;
}

HomReply values(const std::vector<std::string>& texts)
{
    HomReply reply;
    for (const std::string& t : texts)
        reply.records.push_back(value(t, static_cast<uint32_t>(reply.records.size() + 1)));
    return reply;
}

std::string typeModel(const HomRecord& r)
{
    const std::string type = trimmedText(r.data() + 8, 8);
    const std::string model = trimmedText(r.data() + 16, 4);
    return model.empty() ? type : type + "-" + model;
}

// A processor type-model names its model after the dash, if any.
std::string processorTypeModel(const HomRecord& r)
{
    return trimmedText(r.data() + 8, 8) + "-" + trimmedText(r.data() + 16, 8);
}

// The type-models of a family of the type lists, each once, in key order.
std::vector<std::string> typeModels(HomServer& server, const char* family, uint32_t size = 20,
                                    std::string (*name)(const HomRecord&) = typeModel)
{
    std::vector<std::string> out;
    std::set<std::string> seen;
    if (HomUpko* upko = homTypesUpko(server))
        for (const auto& [key, r] : upko->families[family])
            if (r.size() >= size && seen.insert(name(r)).second)
                out.push_back(name(r));
    return out;
}

HomReply freeNumbers(HomServer& server, const Elements& elements)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    uint32_t from = 0;
    if (const auto it = elements.find("QCUID"); it != elements.end() && !it->second.empty()) {
        char* end = nullptr;
        const unsigned long asked = std::strtoul(it->second.c_str(), &end, 16);
        if (*end != '\0' || asked > HOM_CU_MAX) {
            char text[96];
            std::snprintf(text, sizeof text, "%s is not a control-unit number", it->second.c_str());
            return HomReply::failed(HOM_FAILED, text);
        }
        from = static_cast<uint32_t>(asked);
    }
    const auto& units = upko->families["CUI "];
    std::vector<std::string> out;
    for (uint32_t cu = from; cu <= HOM_CU_MAX && out.size() < FREE_NUMBERS; ++cu) {
        RHKey key;
        RHKey_cu(key, cu);
        if (units.count(hostKey(key)) == 0)
            out.push_back(line("%04X", cu));
    }
    return values(out);
}

// The tape and DASD control units of the open UPKO whose number begins
// with the asked text, ascending: the number, the type-model in 10
// characters and the description in 32.
HomReply tapeDasdUnits(HomServer& server, const Elements& elements)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto it = elements.find("QCUID");
    const std::string asked = it != elements.end() ? it->second : "";
    std::map<uint32_t, std::string> found;
    for (const auto& [key, record] : upko->families["CUI "]) {
        if (record.size() < CUI_RECORD_SIZE)
            continue;
        LHCUI lh{};
        rh2lh_CUI(record.data(), &lh);
        if (lh.alFlags4[CUI_DASD] != CLASS_YES && lh.alFlags4[CUI_TAPE] != CLASS_YES)
            continue;
        const std::string number = line("%04X", static_cast<uint32_t>(lh.ulCuNumber));
        if (number.compare(0, asked.size(), asked) != 0)
            continue;
        std::string typeModel = std::string(lh.szCuUnit) + (lh.szCuModel[0] ? "-" : "") + lh.szCuModel;
        typeModel.resize(TYPE_COLUMN, ' ');
        std::string description = lh.szDescription;
        description.resize(DESCRIPTION_COLUMN, ' ');
        found[static_cast<uint32_t>(lh.ulCuNumber)] = number + typeModel + description;
    }
    std::vector<std::string> out;
    for (const auto& [number, text] : found)
        out.push_back(text);
    return values(out);
}

// The qualifier of a prompt read as a number of this base, or false.
bool qualifier(const Elements& elements, const char* name, int base, unsigned long* value)
{
    const auto it = elements.find(name);
    if (it == elements.end() || it->second.empty())
        return false;
    char* end = nullptr;
    *value = std::strtoul(it->second.c_str(), &end, base);
    return *end == '\0';
}

// The types of the host's list, the same for every range: the stand-in
// keeps no rules of which number may take which type.
HomReply rangeTypes(HomServer& server, const Elements& elements)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto proc = elements.find("QPRID");
    bool known = false;
    for (const auto& [key, pri] : upko->families["PRI "])
        known = known || (proc != elements.end() && pri.size() >= PRI_ID + HRB_NAME_LEN &&
                          trimmedText(pri.data() + PRI_ID, HRB_NAME_LEN) == proc->second);
    if (!known)
        return HomReply::failed(HOM_FAILED, "the CHPID range names no processor of the UPKO");
    unsigned long first = 0;
    unsigned long length = 0;
    unsigned long css = 0;
    if (!qualifier(elements, "CPQCPID", 16, &first) || !qualifier(elements, "QCRANGE", 10, &length) ||
        !qualifier(elements, "QCSID", 16, &css) || first > CHPID_MAX || length == 0 || length > CHPIDS_IN_CSS ||
        first + length - 1 > CHPID_MAX)
        return HomReply::failed(HOM_FAILED, "the CHPID range is not a range of CHPID numbers");
    std::vector<std::string> out;
    for (const auto& [key, ctq] : upko->families["CTQ "])
        if (ctq.size() >= CTQ_NAME + CTQ_NAME_LEN)
            out.push_back(trimmedText(ctq.data() + CTQ_NAME, CTQ_NAME_LEN));
    return values(out);
}

HomReply frameSizes(HomServer& server, const Elements& elements)
{
    unsigned long type = 0;
    if (!qualifier(elements, "QCHMFS", 16, &type))
        return HomReply::failed(HOM_FAILED, "the frame size prompt names no CHPID type");
    const auto found = server.settings().frameSizes.find(static_cast<uint32_t>(type));
    if (found == server.settings().frameSizes.end()) {
        char text[96];
        std::snprintf(text, sizeof text, "CHPID type %lX has no maximum frame sizes", type);
        return HomReply::failed(HOM_FAILED, text);
    }
    return values(found->second);
}

// A range's value: the first port in two hex digits, the number of ports
// in three decimal digits.
HomReply portRanges(HomServer& server, const Elements& elements)
{
    unsigned long sw = 0;
    const auto type = elements.find("CPQTYPE");
    if (!qualifier(elements, "QSWID", 16, &sw) || type == elements.end())
        return HomReply::failed(HOM_FAILED, "the port range prompt names no switch and CHPID type");
    const auto found = server.settings().portRanges.find({type->second, static_cast<uint32_t>(sw)});
    if (found == server.settings().portRanges.end())
        return HomReply::failed(HOM_FAILED, "the switch has no port ranges of the CHPID type");
    std::vector<std::string> out;
    for (const auto& [first, ports] : found->second)
        out.push_back(line("%02X%03u", first, ports));
    return values(out);
}

HomReply chpidNumbers(HomServer& server, const Elements& elements)
{
    const auto type = elements.find("CPQTYPE");
    const auto found = type != elements.end() ? server.settings().chpidNumbers.find(type->second)
                                              : server.settings().chpidNumbers.end();
    if (found == server.settings().chpidNumbers.end())
        return HomReply::failed(HOM_FAILED, "the CHPID type has no CHPID numbers");
    std::vector<std::string> out;
    for (uint32_t chpid : found->second)
        out.push_back(line("%02X", chpid));
    return values(out);
}

HomReply groupNames(HomServer& server, const Elements& elements)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto it = elements.find("QGRPNAM");
    const std::string kind = it != elements.end() ? it->second : "";
    if (kind != "LP" && kind != "OS")
        return HomReply::failed(HOM_FAILED, "the group prompt asks for LP or OS groups");
    std::vector<std::string> out;
    for (const auto& [key, dagi] : upko->families["DAGI"])
        if (numberAt(dagi, DAGI_KIND) == (kind == "LP" ? HRB_LPGROUP : HRB_OSGROUP))
            out.push_back(trimmedText(dagi.data() + 8, 8));
    return values(out);
}

// The control units a device is connected to, by the stand-in's link
// records; the device is named by its key in hexadecimal.
HomReply deviceCus(HomServer& server, const Elements& elements)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto it = elements.find("QDVID");
    const std::string asked = it != elements.end() ? it->second : "";
    char* end = nullptr;
    const unsigned long device = std::strtoul(asked.c_str(), &end, 16);
    if (asked.empty() || *end != '\0' || device > 0xFFFFFFFFul) {
        char text[96];
        std::snprintf(text, sizeof text, "\"%.16s\" is not a device", asked.c_str());
        return HomReply::failed(HOM_FAILED, text);
    }
    std::vector<std::string> out;
    for (const auto& [key, link] : upko->families["DCU "])
        if (link.size() >= DCU_CU + 4 && numberAt(link, DCU_DEVICE) == device)
            out.push_back(line("%04X", numberAt(link, DCU_CU)));
    return values(out);
}

// The parameter names of the configuration named by "QOSID".
HomReply parameterNames(HomServer& server, const Elements& elements)
{
    HomUpko* upko = server.openUpko();
    if (!upko)
        return HomReply::failed(HOM_FAILED, "no UPKO open");
    const auto it = elements.find("QOSID");
    std::vector<std::string> out;
    for (const std::string& name : homOpsysParameterNames(*upko, it != elements.end() ? it->second : ""))
        out.push_back(PARM_NAME_LEAD + name);
    return values(out);
}

HomReply prompt(HomServer& server, const HomRequest& request)
{
    if (request.records.empty() || std::memcmp(request.records[0].data(), "INP ", 4) != 0 ||
        request.records[0].size() < INP_PROMPT + PROMPT_ID_LEN)
        return HomReply::failed(HOM_BAD_INPUT, "a prompt request begins with an \"INP \" record");
    const std::string id(reinterpret_cast<const char*>(request.records[0].data() + INP_PROMPT), PROMPT_ID_LEN);
    Elements elements;
    for (size_t k = 1; k < request.records.size(); ++k) {
        const HomRecord& r = request.records[k];
        const uint32_t length = numberAt(r, ELP_LENGTH);
        if (std::memcmp(r.data(), "ELP ", 4) != 0 || r.size() < ELP_VALUE || length > r.size() - ELP_VALUE)
            return HomReply::failed(HOM_BAD_INPUT, "a prompt's qualifier is not one whole \"ELP \" record");
        elements[trimmedText(r.data() + ELP_NAME, HRB_NAME_LEN)] = trimmedText(r.data() + ELP_VALUE, length);
    }
    if (id == "PRS0")
        return values(typeModels(server, "PRQ ", 24, processorTypeModel));
    if (id == "CHS0")
        return rangeTypes(server, elements);
    if (id == "CHS8")
        return frameSizes(server, elements);
    if (id == "CUS1")
        return values(typeModels(server, "CUQ "));
    if (id == "CUS8")
        return freeNumbers(server, elements);
    if (id == "CUS9")
        return tapeDasdUnits(server, elements);
    if (id == "DVS1")
        return values(typeModels(server, "SDQ "));
    if (id == "PAS0")
        return values(PARTITION_USAGES);
    if (id == "DVS2")
        return deviceCus(server, elements);
    if (id == "UTGR")
        return groupNames(server, elements);
    if (id == "SWS9")
        return portRanges(server, elements);
    if (id == "CHS6")
        return chpidNumbers(server, elements);
    if (id == "DVSX")
        return parameterNames(server, elements);
    const std::string shown = trimmedText(request.records[0].data() + INP_PROMPT, PROMPT_ID_LEN);
    char text[96];
    std::snprintf(text, sizeof text, "the prompt %s is not served by this host", shown.c_str());
    return HomReply::failed(HOM_FAILED, text);
}

} // namespace
} // namespace homprompt

void homAddPromptRoutes(HomServer& server)
{
    server.route({HRB_PROMPT, {}, {}, {}, {}, homprompt::prompt});
}
