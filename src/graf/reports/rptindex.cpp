// The index printed after the reports: the objects the reports recorded
// page references for, by category, each with its pages.
#include "graf/rptindex.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <plat/gdi.h>
#include <plat/text.h>

#include "di/cmint.h"
#include "di/ctrlsensed.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/sort.h"
#include "graf/graf.h"
#include "graf/rptmain.h"
#include "objs/obj.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/pstring.h"
#include "objs/records.h"
#include "objs/vla.h"
#include "rptfont.h"
#include "rptmacshared.h"

namespace {

constexpr size_t TEXT_ROOM = 512;
constexpr char SERIAL_PREFIX[] = "SN:";
// The serial numbers stand right-aligned at 3.5 indents.
constexpr int32_t SERIAL_COLUMN_TENTHS = 35;

// An object list owned for one scope.
class IndexList {
public:
    IndexList() : list_(ocl_new(8)) {}
    ~IndexList() { ocl_del(list_); }
    IndexList(const IndexList&) = delete;
    IndexList& operator=(const IndexList&) = delete;
    OCL& get() { return list_; }
    int32_t size() const { return ocl_size(list_); }
    tagHEADER* at(int32_t i) const { return reinterpret_cast<tagHEADER*>(ocl_at(list_, i)); }
    void add(const void* object) { list_ = ocl_add(list_, reinterpret_cast<intptr_t>(object)); }

private:
    OCL list_;
};

using TextFn = int32_t (*)(const void* object, LPSTR buffer, size_t size);

std::string textOf(TextFn fn, const void* object)
{
    char buffer[TEXT_ROOM] = {};
    fn(object, buffer, sizeof buffer);
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

std::string serialForm(const void* object)
{
    return textOf(serialObjectBarText, object);
}

std::string fullText(const void* object)
{
    return textOf(fullObjectBarText, object);
}

// The serial number without its prefix; empty without one.
std::string serialNumber(const void* object)
{
    std::string text = textOf(serialNumberOnly, object);
    if (text.rfind(SERIAL_PREFIX, 0) == 0)
        text.erase(0, sizeof SERIAL_PREFIX - 1);
    return text;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = text.find(separator, at);
        const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return parts;
}

// One category: its objects in order, how an entry reads and where.
struct Category {
    const char* heading;
    IndexList* objects;
    std::string (*entry)(tagHEADER* object);
    int32_t indents = 1;
    bool serialColumn = false;
    int32_t userField = -1; // the entry reads the field's value first
    bool keepWithNext = true;
    bool twoLines = false; // entries tend to take two lines
};

bool printEntryOf(HDC dc, const Category& category, tagHEADER* object, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const std::string& refs = rpt_getPageRef(object);
    if (category.serialColumn) {
        const int32_t column = page.leftMargin + SERIAL_COLUMN_TENTHS * page.indent / 10;
        const std::string serial = serialNumber(object);
        if (!serial.empty()) {
            SetTextAlign(dc, TA_RIGHT);
            rpt_textOut(dc, column, y, serial, RPT_FONT_BODY);
            SetTextAlign(dc, TA_LEFT);
        }
        return rptindex_printEntry(dc, fullText(object), refs, y, column + page.indent / 2);
    }
    std::string name = category.userField >= 0
                           ? rptindex_userFieldText(object, category.userField) + ", " + fullText(object)
                           : category.entry(object);
    return rptindex_printEntry(dc, name, refs, y, page.leftMargin + category.indents * page.indent);
}

bool printCategory(HDC dc, const Category& category, int32_t& y)
{
    const int32_t n = category.objects->size();
    if (n == 0)
        return true;
    const ReportPage& page = rpt_page();
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    const int32_t rows = category.twoLines ? 2 * n + 1 : n + 1;
    if (category.keepWithNext && y >= (page.textBottom + page.topMargin) / 2 && y + rows * line >= page.textBottom &&
        !rptmac_breakPage(dc, y))
        return false;
    rpt_textOut(dc, page.leftMargin, y, category.heading, RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    rpt_addContentsEntry(category.heading, 1);
    for (int32_t i = 0; i < n; ++i) {
        if (y + 2 * page.lineHeight[RPT_FONT_BOLD] >= page.textBottom && !rptmac_breakPage(dc, y))
            return false;
        if (!printEntryOf(dc, category, category.objects->at(i), y))
            return false;
    }
    y += line;
    return true;
}

std::string serialEntry(tagHEADER* object)
{
    return serialForm(object);
}

std::string partitionEntry(tagHEADER* object)
{
    return lpar_szPartitionLabel(reinterpret_cast<const tagLPAR*>(object));
}

std::string deviceTypeEntry(tagHEADER* object)
{
    return std::string(controller_getHardwareDeviceType(reinterpret_cast<const tagCONTROLLER*>(object))) + " " +
           fullText(object);
}

// The partitions with page references of the current view of every domain
// of every machine, by machine, domain and view order.
void collectPartitions(OCL machines, IndexList& partitions)
{
    for (int32_t m = 0; m < ocl_size(machines); ++m) {
        const auto* machine = reinterpret_cast<const tagMACHINE*>(ocl_at(machines, m));
        for (int32_t d = 0; d < vla_size(machine->vlaDomains); ++d) {
            const auto* domain = reinterpret_cast<const tagDOMAIN*>(vla_get(machine->vlaDomains, d));
            if (!domain || domain->lCurrentView < 0 || domain->lCurrentView >= vla_size(domain->vlaViews))
                continue;
            const auto* view = reinterpret_cast<const tagVIEW*>(vla_get(domain->vlaViews, domain->lCurrentView));
            for (int32_t p = 0; view && p < vla_size(view->vlaLpars); ++p) {
                const auto* lpar = reinterpret_cast<const tagHEADER*>(vla_get(view->vlaLpars, p));
                if (lpar && !rpt_getPageRef(lpar).empty())
                    partitions.add(lpar);
            }
        }
    }
}

// The kinds the "Serial numbers" category lists.
constexpr OBJTYPEID SERIAL_KINDS[] = {TYPE_CONNECTOR,  TYPE_DIR,     TYPE_SWITCH, TYPE_UNIT,
                                      TYPE_CONTROLLER, TYPE_CABINET, TYPE_MACHINE};

// By one user field's text in the platform's collation.
class ByUserField final : public OclComparator {
public:
    explicit ByUserField(int32_t field) : field_(field) {}
    int32_t compare(intptr_t a, intptr_t b) const override
    {
        return lstrcmp(rptindex_userFieldText(reinterpret_cast<tagHEADER*>(a), field_).c_str(),
                       rptindex_userFieldText(reinterpret_cast<tagHEADER*>(b), field_).c_str());
    }

private:
    int32_t field_;
};

} // namespace

int32_t rptindex_collectReferenced(OCL* list, OBJTYPEID type)
{
    for (tagHEADER* record : op_recordsOf(type))
        if (!rpt_getPageRef(record).empty())
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
    return ocl_size(*list);
}

bool rptindex_hasDeviceTypes(OCL controllers)
{
    for (int32_t i = 0; i < ocl_size(controllers); ++i)
        if (*controller_getHardwareDeviceType(reinterpret_cast<const tagCONTROLLER*>(ocl_at(controllers, i))))
            return true;
    return false;
}

tagPSTR** rptindex_userFieldBlock(tagHEADER* object)
{
    if (!object)
        return nullptr;
    if (object->type == TYPE_MACHINE) {
        const tagHPROC* hproc = machine_firstCurrentHProc(reinterpret_cast<const tagMACHINE*>(object));
        // A processor's fields live in its view, a record the pools keep
        // without a user-field block of their own.
        return hproc && hproc->lpView ? reinterpret_cast<tagPSTR**>(hproc->lpView->lpUserFields) : nullptr;
    }
    return obj_hasUserFields(object) ? obj_userFieldsPtr(object) : nullptr;
}

bool rptindex_hasUserFieldBlock(tagHEADER* object)
{
    return rptindex_userFieldBlock(object) != nullptr;
}

std::string rptindex_userFieldText(tagHEADER* object, int32_t field)
{
    tagPSTR** block = rptindex_userFieldBlock(object);
    if (!block || field < 0 || field >= RPT_USER_FIELDS || !block[field])
        return "";
    return string_text(block[field]);
}

void rptindex_sortByUserField(OCL objects, int32_t field)
{
    ocl_sort(objects, ByUserField(field));
}

bool rptindex_printEntry(HDC dc, const std::string& name, const std::string& pageRefs, int32_t& y, int32_t x0)
{
    const ReportPage& page = rpt_page();
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    int32_t x = x0;
    bool first = true;
    for (const std::string& word : split(name, ' ')) {
        const std::string text = word + " ";
        if (!first && x + page.indent + page.rightMargin + rptFontWidth(dc, RPT_FONT_BODY, word) >= page.pageWidth) {
            x = x0;
            y += line;
            if (y + line >= page.textBottom && !rptmac_breakPage(dc, y))
                return false;
        }
        first = false;
        x += rpt_textOut(dc, x, y, text, RPT_FONT_BODY);
    }
    const std::vector<std::string> entries = split(pageRefs, ',');
    const std::string comma = ", ";
    for (size_t i = 0; i < entries.size(); ++i) {
        const bool bold = entries[i][0] == 'B';
        const std::string number = bold ? entries[i].substr(1) : entries[i];
        const int32_t font = bold ? RPT_FONT_BOLD : RPT_FONT_BODY;
        const bool last = i + 1 == entries.size();
        const int32_t width = rptFontWidth(dc, font, number) + (last ? 0 : rptFontWidth(dc, RPT_FONT_BODY, comma));
        if (x + width + page.indent + page.rightMargin >= page.pageWidth) {
            x = page.leftMargin + 2 * page.indent;
            y += line;
            if (y + line + page.bottomMargin >= page.pageHeight && !rptmac_breakPage(dc, y))
                return false;
        }
        x += rpt_textOut(dc, x, y, number, font);
        if (!last)
            x += rpt_textOut(dc, x, y, comma, RPT_FONT_BODY);
    }
    y += line;
    return true;
}

bool rptindex_printIndex(HDC dc)
{
    if (!rpt_newPage(dc))
        return false;
    ReportPage& page = rpt_page();
    SetTextAlign(dc, TA_CENTER);
    rpt_textOut(dc, (page.pageWidth + page.leftMargin - page.rightMargin) / 2, page.topMargin, "Index", RPT_FONT_TITLE);
    SetTextAlign(dc, TA_LEFT);
    int32_t y = page.topMargin + rpt_lineHeight(dc, RPT_FONT_TITLE) + page.lineHeight[RPT_FONT_BODY];
    rpt_addContentsEntry("Index", 0);

    IndexList machines, partitions, typed, controllers, converters, strings, stringsByType, crossbars, directors,
        cabinets, paths, serials;
    rptindex_collectReferenced(&machines.get(), TYPE_MACHINE);
    sort_machineSetById(machines.get());
    {
        IndexList allMachines;
        for (tagHEADER* record : op_recordsOf(TYPE_MACHINE))
            allMachines.add(record);
        sort_machineSetById(allMachines.get());
        collectPartitions(allMachines.get(), partitions);
    }
    rptindex_collectReferenced(&controllers.get(), TYPE_CONTROLLER);
    for (int32_t i = 0; rptindex_hasDeviceTypes(controllers.get()) && i < controllers.size(); ++i)
        if (*controller_getHardwareDeviceType(reinterpret_cast<const tagCONTROLLER*>(controllers.at(i))))
            typed.add(controllers.at(i));
    sort_controllersByDeviceType(typed.get());
    sort_pcuSetByLabel(controllers.get());
    for (tagHEADER* record : op_recordsOf(TYPE_CONNECTOR))
        if (physObj_isConverter(record) && !rpt_getPageRef(record).empty())
            converters.add(record);
    sort_connectorSetByLabel(converters.get());
    rptindex_collectReferenced(&strings.get(), TYPE_HOS);
    rptindex_collectReferenced(&stringsByType.get(), TYPE_HOS);
    sort_hosSet(strings.get());
    sort_hosSetByUnitNumber(stringsByType.get());
    rptindex_collectReferenced(&crossbars.get(), TYPE_SWITCH);
    sort_switchesByLabel(crossbars.get());
    rptindex_collectReferenced(&directors.get(), TYPE_DIR);
    sort_dirsByNumber(directors.get());
    rptindex_collectReferenced(&cabinets.get(), TYPE_CABINET);
    sort_cabinetSetById(cabinets.get());
    rptindex_collectReferenced(&paths.get(), TYPE_PATH);
    for (OBJTYPEID kind : SERIAL_KINDS)
        rptindex_collectReferenced(&serials.get(), kind);
    sort_objSetBySerial(serials.get());

    const Category categories[] = {
        {"Processors", &machines, serialEntry, 1, false, -1, false},
        {"Partitions", &partitions, partitionEntry, 1, false, -1, true, true},
        {"Controllers, by device type", &typed, deviceTypeEntry},
        {"Controllers, by label", &controllers, serialEntry},
        {"Converters, by label", &converters, serialEntry},
        {"Strings, by address", &strings, serialEntry},
        {"Strings, by unittype, address", &stringsByType, serialEntry, 2},
        {"Switches", &crossbars, serialEntry},
        {"Switches", &directors, serialEntry},
        {"Cabinets, by ID", &cabinets, serialEntry},
        {"CTC Connections, by Path", &paths, serialEntry},
        {"Serial numbers", &serials, serialEntry, 1, true},
    };
    for (const Category& category : categories)
        if (!printCategory(dc, category, y))
            return false;

    const uint32_t mask = static_cast<uint32_t>(getGnReportSet());
    for (int32_t field = 0; field < RPT_USER_FIELDS; ++field) {
        if (!(mask & (1u << field)))
            continue;
        IndexList valued;
        for (int32_t i = 0; i < serials.size(); ++i)
            if (!rptindex_userFieldText(serials.at(i), field).empty())
                valued.add(serials.at(i));
        for (int32_t i = 0; i < strings.size(); ++i)
            if (!rptindex_userFieldText(strings.at(i), field).empty())
                valued.add(strings.at(i));
        rptindex_sortByUserField(valued.get(), field);
        const char* title = getSZUserFieldTitle(field);
        const std::string heading(title, strnlen(title, OBJS_USER_FIELD_TITLE_SIZE - 1));
        const Category category{heading.c_str(), &valued, serialEntry, 1, false, field, true, true};
        if (!printCategory(dc, category, y))
            return false;
    }
    rpt_pageFooter(dc, 0);
    return true;
}
