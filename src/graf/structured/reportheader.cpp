// The report header with which every report root begins.
#include <cstring>
#include <string>

#include "di/upkosession.h"
#include "graf/reportgenerator.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/reportupko.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/util.h"
#include "reporttext.h"

namespace {

// The host function level that knows UPKO descriptions.
constexpr int32_t UPKO_DESCRIPTION_LEVEL = 9;
constexpr size_t TIME_STAMP_LENGTH = 19;

// By the options' scope, 0 to 3.
constexpr const char* SCOPE_TEXTS[] = {"ALL", "VISIBLE", "SELECTED", "LIMITED"};

// The element of a limitation list entry, by kind; cabinets name their kind
// per entry.
constexpr const char* LIMITATION_ELEMENTS[LIMIT_KIND_COUNT] = {"processor", "switch", "controller", "cabinet",
                                                               "crossbar-switch"};

} // namespace

const char* report_upkoTypeText(const HIUPKOINFO& info)
{
    switch (info.chType) {
    case 'P':
        return "Production";
    case 'W':
        return info.chCode184 == 'Y' ? "Validated Work" : "Work";
    case 'I':
        return "Empty";
    default:
        return "";
    }
}

bool report_upkoDetails(const char* name, HIUPKOINFO& info)
{
    if (getRunningStandalone()) {
        if (objs_getUPKODetailsNeedRefreshing() || op_countObjs(TYPE_HUPKO) != 1)
            return false;
        di_hiUPKOGetInfoFromLocalUPKO(&info);
        return true;
    }
    // A configuration of no UPKO has nothing to ask the host about.
    return name[0] != '\0' && di_hiUPKOGetInfo(name, &info, FALSE);
}

void ReportGenerator::addReportHeader(ReportNode* root)
{
    const ReportOptions& options = *limiter->options;
    if (options.output == REPORT_OUTPUT_CSV) {
        root->addAttribute("field-delimiter", options.fieldDelimiter);
        if (options.textQualifier[0] != '"')
            root->addAttribute("text-qualifier", options.textQualifier);
    }
    root->addChild("title", options.title, false);
    root->addChild("note1", options.note1, true);
    root->addChild("note2", options.note2, true);
    root->addChild("config-file", fMgmt_getCFGName(), false);
    addUpko(root);
    // One reading of the clock for both, "%Y-%m-%d %H:%M:%S".
    const std::string now = util_getTimeStamp(0);
    const bool stamped = now.size() == TIME_STAMP_LENGTH;
    root->addChild("date", stamped ? now.substr(0, 10) : "", false);
    root->addChild("time", stamped ? now.substr(11, 8) : "", false);
    addScope(root);
    ReportNode* names = root->addChild("user-field-names", "", false);
    for (int32_t index = 0; index < OBJ_USER_FIELD_TITLES; ++index) {
        const char* title = getSZUserFieldTitle(index);
        ReportNode* field =
            names->addChild("user-field", std::string(title, strnlen(title, OBJS_USER_FIELD_TITLE_SIZE)), false);
        field->addAttribute("index", std::to_string(index + 1).c_str());
    }
}

void ReportGenerator::addUpko(ReportNode* root)
{
    ReportNode* upko = root->addChild("upko", "", false);
    const char* name = fMgmt_getUPKOName();
    upko->addChild("name", name, false);
    HIUPKOINFO info{};
    if (!report_upkoDetails(name, info))
        return;
    upko->addChild("type", report_upkoTypeText(info), false);
    if (getRunningStandalone() || di_hi_rhomSupports(UPKO_DESCRIPTION_LEVEL))
        upko->addChild("description", recordText(info.szDescription), true);
}

void ReportGenerator::addScope(ReportNode* root)
{
    const ReportOptions& options = *limiter->options;
    if (options.scope < REPORT_SCOPE_ALL || options.scope > REPORT_SCOPE_LIMITED)
        return;
    root->addChild("scope", SCOPE_TEXTS[options.scope], false);
    if (options.scope != REPORT_SCOPE_LIMITED)
        return;
    ReportNode* limitations = root->addChild("limitations", "", false);
    for (int32_t kind = 0; kind < LIMIT_KIND_COUNT; ++kind) {
        if (options.notLimited[kind])
            continue;
        const std::vector<std::string>& names = options.limitNames[kind];
        const std::vector<tagHEADER*>& objects = options.limitObjects[kind];
        // The lists are filled together; a name without its object is a
        // cabinet, never a read past the list.
        if (kind == LIMIT_CABINETS && names.size() != objects.size() && getInHouse())
            LocalAssertFail(__FILE_NAME__, __LINE__);
        for (size_t i = 0; i < names.size(); ++i) {
            const char* element = LIMITATION_ELEMENTS[kind];
            if (kind == LIMIT_CABINETS && i < objects.size() && objects[i] != nullptr &&
                objects[i]->type == TYPE_CABINET && record_as<tagCABINET>(objects[i])->lGeneralBox != 0)
                element = "general-box";
            limitations->addChild(element, names[i], false);
        }
    }
}
