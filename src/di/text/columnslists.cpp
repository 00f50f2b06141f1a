// Columns of the lists recognised by their names: coupling-facility and
// remote-copy connections, the priming lists, control-unit types,
// configuration packages, OS configurations and the discovery proposals.
#include <cstring>
#include <string>

#include "columnskinds.h"
#include "columnstable.h"
#include "di/cfconn.h"
#include "di/columns.h"
#include "di/cuint.h"
#include "di/dienum.h"
#include "di/hchpidattr.h"
#include "di/hitext.h"
#include "di/listrows.h"
#include "di/objbar.h"
#include "di/path.h"
#include "di/prime.h"
#include "di/route.h"
#include "di/twilconn.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hobj.h"
#include "hi/hproc.h"
#include "objs/obuhcp.h"
#include "objs/obuupko.h"
#include "objs/records_host.h"
#include "objs/util.h"
#include "objs/vla.h"
#include "textbuf.h"
#include <plat/text.h>

namespace {

// An exact comparison that respects case. Neither text may be null, as strcmp requires.
bool named(const char* text, const char* name)
{
    return std::strcmp(text, name) == 0;
}

const tagHEADER* headerOf(const void* object)
{
    // The cast relies on a row that begins with a tagHEADER. Rows of other kinds, such as
    // TWILConnection, do not come through here.
    LOCALASSERT(object != nullptr);
    return static_cast<const tagHEADER*>(object);
}

// Coupling-facility connections: the two sides of a row.
struct CFRow {
    // For a path row this is the row itself and its partner is looked up; for a CHPID row both
    // paths come from the two CHPIDs. A null path leaves its column empty.
    const tagPATH* osPath = nullptr;
    const tagPATH* cfPath = nullptr;
    // Path rows leave both CHPIDs null, so the image, control unit, device and type columns test
    // for null before they read them.
    tagHCHPID* osChpid = nullptr;
    tagHCHPID* cfChpid = nullptr;
    uint32_t cuNumber = 0;
    // Holds the device number in its upper half, which the Devices column shifts down.
    uint32_t deviceKey = 0;
    int32_t deviceCount = 0;
    // Nonzero marks a timing-only link, which has its own wording in the Devices column.
    int32_t ztk = 0;
    // Set once the other side is known. While it is false, columnsCF_text gives empty text and
    // columnsCF_bool gives 0, whatever else the row holds.
    bool partnered = false;
};

// The control unit and devices of a coupling pair as far as the host data
// holds them: a pair without its one control unit, or beyond a timing-only
// link without devices, still gets its row.
void connectionAttrs(CFRow& row)
{
    tagHCHPID* chpid = row.osChpid;
    const bool oneUnit = chpid->vlaHCuChpids != nullptr && vla_size(chpid->vlaHCuChpids) == 1;
    const bool devices = chpid->vlaCFHDevs != nullptr && vla_size(chpid->vlaCFHDevs) > 0;
    // CF_getConnectionAttrs is called only for a CHPID with exactly one control-unit link and
    // either devices or a timing-only end. A CHPID with two control units takes the second way
    // even when it has devices.
    if (oneUnit && (CF_isTimingOnlyEnd(chpid) || devices)) {
        CF_getConnectionAttrs(chpid, &row.cfChpid, &row.cuNumber, &row.deviceKey, &row.deviceCount, &row.ztk);
        return;
    }
    CF_getReConnectionAttrs(chpid, &row.cfChpid, &row.cuNumber, &row.deviceKey, &row.deviceCount);
    // CF_getReConnectionAttrs does not report ztk, so it is worked out here. For a timing-only
    // link the device data are cleared too, so that the row claims no devices.
    row.ztk = CF_isTimingOnlyEnd(chpid) ? 1 : 0;
    if (row.ztk != 0) {
        row.deviceCount = 0;
        row.deviceKey = 0;
    }
}

CFRow cfRowOf(const void* object)
{
    CFRow row;
    const tagHEADER* header = headerOf(object);
    if (header->type == TYPE_PATH) {
        row.osPath = reinterpret_cast<const tagPATH*>(header);
        row.cfPath = path_otherCFPath(row.osPath);
        row.partnered = row.cfPath != nullptr;
        return row;
    }
    LOCALASSERT(header->type == TYPE_HCHPID);
    // The row keeps a non-const pointer because it is passed on to functions that take one, such
    // as cfImagesText.
    row.osChpid = const_cast<tagHCHPID*>(reinterpret_cast<const tagHCHPID*>(header));
    // A CHPID without a partner returns with osChpid set and partnered false, so its row exists
    // but its text columns stay empty.
    if (row.osChpid->lpHChpidCF == nullptr)
        return row;
    connectionAttrs(row);
    // Covers a partner link for which no CF CHPID was delivered. The row must stay unpartnered
    // then, since the lines below follow cfChpid.
    if (row.cfChpid == nullptr)
        return row;
    row.partnered = true;
    row.osPath = row.osChpid->lpPath;
    row.cfPath = row.cfChpid->lpPath;
    return row;
}

const char* qualifiedName(const void* object)
{
    // Lets callers pass a missing path without a test of their own.
    if (object == nullptr)
        return columnsEmpty();
    LPSTR out = RingString(0);
    objectBarText(object, out, RINGSTRING_SIZE, OBJBAR_QUALIFIED);
    return out;
}

// The images of the CHPID whose partitions' usage names the role, with the
// processor itself where processors count.
void appendCfImages(TextBuf& text, tagHCHPID* chpid, const char* role, bool processors, bool withCss)
{
    OCL images = ocl_new(8);
    HChpid_imageSet(chpid, &images);
    for (int32_t i = 0; i < ocl_size(images); ++i) {
        const auto* header = reinterpret_cast<const tagHEADER*>(ocl_at(images, i));
        std::string item;
        if (header->type == TYPE_HPART) {
            const auto* part = reinterpret_cast<const tagHPART*>(header);
            // This is a substring test, so a usage text that names both roles matches either one:
            // "CF/OS" passes for "CF" and for "OS".
            if (fieldText(part->szUsage).find(role) == std::string::npos)
                continue;
            // With the prefix, a partition LP01 in CSS 1 reads "1.LP01", which keeps equal names
            // in different channel subsystems apart.
            item = withCss ? formatString("%X.%s", part->ulCssId, fieldText(part->szName).c_str())
                           : fieldText(part->szName);
        } else if (processors) {
            // The role is not tested for a processor; the caller's flag alone decides whether it
            // is listed.
            item = fieldText(reinterpret_cast<const tagHPROC*>(header)->szProcId);
        } else {
            continue;
        }
        // Tests the text and not the index, because images may be skipped and because cfImagesText
        // appends several instances to the same buffer.
        if (!text.empty())
            text.append(' ');
        text.append(item.c_str());
    }
    ocl_del(images);
}

const char* cfImagesText(tagHCHPID* chpid, const char* role, bool processors)
{
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    // A CHPID that is not spanned has one set of images, and they carry the CSS number only on an
    // XMP processor.
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN) {
        appendCfImages(text, chpid, role, processors, HProc_isXMP(chpid->lpChpidProc));
        return out;
    }
    // The images of a spanned CHPID are gathered instance by instance in CSS order, with the
    // prefix: mask 0x60 visits CSS 1 and 2. A CSS without an instance record adds nothing.
    for (uint32_t css = 0; css < CSS_COUNT; ++css)
        if (chpid->bCssMask & (0x80 >> css))
            if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css))
                appendCfImages(text, instance, role, processors, true);
    return out;
}

// The CHPID that a column "HCA ID/Port (<side>)" names: the CF side for a
// side text that begins with "CF", else the OS side. The side is read
// within the brackets and never past them.
const tagHCHPID* hcaSide(const char* column, const CFRow& row)
{
    // sizeof counts the closing null, so taking 1 off gives the 13 characters that columnsCF_text
    // compares. The column must already be known to start with them, or side would point into
    // unrelated text or past its end.
    static const char kPrefix[] = "HCA ID/Port (";
    const char* side = column + sizeof kPrefix - 1;
    const char* end = std::strchr(side, ')');
    const size_t length = end != nullptr ? static_cast<size_t>(end - side) : std::strlen(side);
    // "CF CHPID)" selects the CF side, while "OS CHPID)" and an empty side select the OS side.
    // Without a closing bracket the rest of the text counts as the side.
    return length >= 2 && std::strncmp(side, "CF", 2) == 0 ? row.cfChpid : row.osChpid;
}

using CFText = ColumnEntry<const CFRow&, const char*>;
// columnsCF_text runs these functions only for a partnered row. Columns that begin with "HCA
// ID/Port (" have no entry here and are worked out there.
const CFText kCFTexts[] = {
    {"OS CHPID", [](const CFRow& r) -> const char* { return qualifiedName(r.osPath); }},
    {"CF CHPID", [](const CFRow& r) -> const char* { return qualifiedName(r.cfPath); }},
    {"OS images",
     [](const CFRow& r) -> const char* {
         // The OS side lists processors as well as partitions; the CF side passes false and shows
         // partitions alone.
         return r.osChpid != nullptr ? cfImagesText(r.osChpid, "OS", true) : columnsEmpty();
     }},
    {"CF image",
     [](const CFRow& r) -> const char* {
         return r.cfChpid != nullptr ? cfImagesText(r.cfChpid, "CF", false) : columnsEmpty();
     }},
    {"Control unit",
     [](const CFRow& r) -> const char* {
         // A path row keeps the default number 0, so without the test of osChpid it would show
         // "0000". A CHPID row marks a missing unit with CF_NO_CU.
         return r.osChpid != nullptr && r.cuNumber != CF_NO_CU ? scratchText(formatString("%04X", r.cuNumber))
                                                               : columnsEmpty();
     }},
    {"Devices",
     [](const CFRow& r) -> const char* {
         if (r.osChpid == nullptr)
             return columnsEmpty();
         // Tested ahead of the count, since connectionAttrs may clear the count of a timing-only
         // link and the column would then stay empty.
         if (r.ztk != 0)
             return "Timing-only Link - No Devices";
         if (r.deviceCount == 0)
             return columnsEmpty();
         // A key of 0x0F000000 with 8 devices reads "0F00,8".
         return scratchText(formatString("%04X,%d", r.deviceKey >> 16, r.deviceCount));
     }},
    {"OS CHPID type",
     [](const CFRow& r) -> const char* { return r.osChpid != nullptr ? HChpid_szType(r.osChpid) : columnsEmpty(); }},
    {"CF CHPID type",
     [](const CFRow& r) -> const char* { return r.cfChpid != nullptr ? HChpid_szType(r.cfChpid) : columnsEmpty(); }},
    {"PCHID (OS CHPID)", [](const CFRow& r) -> const char* { return columnsChpid_pchidText(r.osChpid); }},
    {"PCHID (CF CHPID)", [](const CFRow& r) -> const char* { return columnsChpid_pchidText(r.cfChpid); }},
    {"OS CHPID Spanned with", [](const CFRow& r) -> const char* { return columnsChpid_spannedWithText(r.osChpid); }},
    {"CF CHPID Spanned with", [](const CFRow& r) -> const char* { return columnsChpid_spannedWithText(r.cfChpid); }},
};

// Remote-copy connections.
const TWILConnection* twilOf(const void* object)
{
    LOCALASSERT(object != nullptr);
    const auto* connection = static_cast<const TWILConnection*>(object);
    // The cast above cannot check the row's type, so the links are checked in its place before a
    // column reads them.
    for (const tagCUINTCU* link : connection->getLinks())
        LOCALASSERT(link != nullptr && link->hdr.type == TYPE_CUINTCU);
    return connection;
}

// A link whose first route is not defined needs a dedicated connection.
bool needsDedicatedConnection(const tagCUINTCU* link)
{
    // HCuChpids_getRoutes takes a collection, so the link is wrapped in one of its own. It can be
    // deleted before the routes are read, as the route list has its own owner.
    OCL one = ocl_new(1);
    one = ocl_add(one, reinterpret_cast<intptr_t>(link));
    std::unique_ptr<IRouteList> routes = HCuChpids_getRoutes(one, nullptr);
    ocl_del(one);
    // The first route alone decides. A link without routes counts as not needing a dedicated
    // connection.
    return routes != nullptr && routes->size() > 0 && !routes->at(0)->isDefined();
}

const char* interfacesText(const TWILConnection* c, bool targets)
{
    LPSTR out = RingString(0);
    TextBuf text(out, RINGSTRING_SIZE);
    auto item = [&](const void* cuInt) {
        if (!text.empty())
            text.append(' ');
        text.append(qualifiedName(cuInt));
    };
    for (const tagCUINTCU* link : c->getLinks()) {
        // On the primary side a link gives one interface; on the target side it may reach several,
        // gathered in a collection that lasts for that link. Repeats across links are not removed.
        if (!targets) {
            item(link->lpCuInt);
            continue;
        }
        OCL set = ocl_new(4);
        cuIntCu_getTargetCuInts(link, &set);
        for (int32_t i = 0; i < ocl_size(set); ++i)
            item(reinterpret_cast<const void*>(ocl_at(set, i)));
        ocl_del(set);
    }
    return out;
}

using TwilText = ColumnEntry<const TWILConnection*, const char*>;
const TwilText kTwilTexts[] = {
    {"Primary Subsystem",
     [](const TWILConnection* c) -> const char* { return scratchText(c->getPrimary().getText()); }},
    {"Secondary Subsystem",
     [](const TWILConnection* c) -> const char* { return scratchText(c->getSecondary().getText()); }},
    {"Links",
     [](const TWILConnection* c) -> const char* {
         LPSTR out = RingString(0);
         TextBuf text(out, RINGSTRING_SIZE);
         // Remembers that some link got the asterisk, so the explanation is added once, after the
         // last link. Links A and B, of which B is marked, give "A B* (*link requires a dedicated
         // connection)".
         bool marked = false;
         for (const tagCUINTCU* link : c->getLinks()) {
             if (!text.empty())
                 text.append(' ');
             text.append(cuIntCu_getLink(link));
             if (needsDedicatedConnection(link)) {
                 text.append('*');
                 marked = true;
             }
         }
         if (marked)
             text.append(" (*link requires a dedicated connection)");
         return out;
     }},
    {"Description", [](const TWILConnection* c) -> const char* { return scratchText(c->getDescription()); }},
    {"DEVN",
     [](const TWILConnection* c) -> const char* {
         // The first link answers for the whole connection. The test for an empty list is needed,
         // because front() on an empty container is undefined.
         return c->getLinks().empty() ? columnsEmpty() : cuIntCu_getDEVN(c->getLinks().front());
     }},
    {"Primary interface(s)", [](const TWILConnection* c) -> const char* { return interfacesText(c, false); }},
    {"Secondary interface(s)", [](const TWILConnection* c) -> const char* { return interfacesText(c, true); }},
};

// The priming lists.
const void* hostObjectOf(const void* object)
{
    // Asserts that the row is a host object and returns it untyped, because the priming columns
    // read it through HObj functions that are not tied to one record kind.
    LOCALASSERT(HObj_isHObjType(headerOf(object)->type));
    return object;
}

using PrimingText = ColumnEntry<const void*, const char*>;
// The tab in the first column is part of the value: an object that is found gives "Y" and a tab.
// columnsPrimingVolser_text writes its own Use column the same way.
const PrimingText kPrimingSNTexts[] = {
    {"Use Sensed S/N",
     [](const void* o) -> const char* { return scratchText(formatString("%c\t", primingSN_find(o) ? 'Y' : 'N')); }},
    {"ID", [](const void* o) -> const char* { return scratchText(HObj_getText(o)); }},
    {"Class", [](const void* o) -> const char* { return scratchText(HObj_getTextClass(o)); }},
    {"Type", [](const void* o) -> const char* { return scratchText(HObj_getTextType(o)); }},
    {"Description", [](const void* o) -> const char* { return scratchText(HObj_getTextDescription(o)); }},
    {"Sensed S/N",
     [](const void* o) -> const char* {
         // The trailing " <" is added when primingImplied_find finds the object.
         return scratchText(std::string(HObj_getFormattedTextSensedSN(o)) + (primingImplied_find(o) ? " <" : ""));
     }},
    {"Old S/N", [](const void* o) -> const char* { return scratchText(HObj_getTextSerialNumber(o)); }},
};

// Control-unit types.
const char* cuTypeText(const char* column, const CUQ* type)
{
    if (named(column, "Class")) {
        // The index of the first flag set becomes a bit of wClass: index 3 gives the value 8,
        // whose enum text is returned. A type with flags 1 and 4 shows the text for 2, as later
        // flags are not looked at.
        for (int i = 0; i < 8; ++i)
            if (type->classFlags[i] == 'Y')
                return diEnum_uLongToString(TYPE_CONTROLLER, offsetof(tagCONTROLLER, wClass), 1u << i);
        return columnsEmpty();
    }
    if (named(column, "Supported devices")) {
        std::string text;
        for (const std::string& device : CUQList::getSupportedDeviceTypes(type))
            text += (text.empty() ? "" : " ") + device;
        return scratchText(text);
    }
    if (named(column, "Supported attachments"))
        return columnsEmpty();
    if (named(column, "Supported protocols")) {
        // Each protocol brings a leading ", " and the first two characters are cut at the end, so
        // no branch has to know whether it comes first. The empty text is returned as it stands,
        // since substr(2) on an empty string throws.
        std::string text;
        if (type->dcInterlock == 'Y')
            text += ", DC interlock";
        if (type->dataStreaming == 'Y')
            text += ", Data streaming";
        if (type->dataStreaming45 == 'Y')
            text += ", 4.5 MB data streaming";
        return scratchText(text.empty() ? text : text.substr(2));
    }
    // Null, unlike the empty text above, tells the caller that the column is not known here.
    return nullptr;
}

// Configuration packages: each field in the module's buffer, at most its
// width.
char packageBuffer[RINGSTRING_SIZE];

template <size_t N> const char* packageField(const char (&field)[N])
{
    // One buffer serves all the package columns, so a returned text lasts until the next of them
    // is read. A caller that needs two texts at once has to copy the first.
    TextBuf(packageBuffer, sizeof packageBuffer).field(field);
    return packageBuffer;
}

const char* packageUpkoName(const tagDPIRECORD* p)
{
    packageField(p->szUpkoName);
    if (!isHolloUpkoName(packageBuffer))
        return packageBuffer;
    // Nine bytes hold a part of eight characters and its closing null. The parts get arrays of
    // their own, so that packageBuffer, from which they are split, can take the joined result.
    char fileName[9] = {}, fileType[9] = {}, fileMode = 0;
    splitHolloUpkoName(packageBuffer, fileName, fileType, &fileMode);
    const char mode[2] = {fileMode, '\0'};
    TextBuf(packageBuffer, sizeof packageBuffer).format("%s %s %s", tb_strip(fileName), tb_strip(fileType), mode);
    return packageBuffer;
}

using PackageText = ColumnEntry<const tagDPIRECORD*, const char*>;
const PackageText kPackageTexts[] = {
    {"Name", [](const tagDPIRECORD* p) -> const char* { return packageField(p->szName); }},
    {"User", [](const tagDPIRECORD* p) -> const char* { return packageField(p->szUser); }},
    {"Node", [](const tagDPIRECORD* p) -> const char* { return packageField(p->szNode); }},
    {"Description", [](const tagDPIRECORD* p) -> const char* { return packageField(p->szDescription); }},
    {"Volume", [](const tagDPIRECORD* p) -> const char* { return packageField(p->szVolume); }},
    {"Date", [](const tagDPIRECORD* p) -> const char* { return packageField(p->szDate); }},
    {"Time", [](const tagDPIRECORD* p) -> const char* { return packageField(p->szTime); }},
    {"UPKO name", [](const tagDPIRECORD* p) -> const char* { return packageUpkoName(p); }},
    {"Attended",
     [](const tagDPIRECORD* p) -> const char* {
         // Whatever is not 'Y' reads "No".
         TextBuf(packageBuffer, sizeof packageBuffer).append(p->chAttended == 'Y' ? "Yes" : "No");
         return static_cast<const char*>(packageBuffer);
     }},
};

const char* packageObjectText(const char* column, const void* object)
{
    const tagHEADER* header = headerOf(object);
    // A TYPE_FREE row stands for a member that is not in the configuration. It answers ID,
    // Description and Type, and another column fails the assertion.
    if (header->type == TYPE_FREE) {
        const auto* row = reinterpret_cast<const PackageMemberRow*>(header);
        if (named(column, "ID"))
            return scratchText(fieldText(row->szName));
        if (named(column, "Description"))
            return "(not in this configuration)";
        LOCALASSERT(named(column, "Type"));
        return row->kind == TYPE_HOPSYS ? "OS" : "PR";
    }
    if (header->type == TYPE_HOPSYS)
        return columnsOpsys_text(column, reinterpret_cast<const tagHOPSYS*>(header));
    LOCALASSERT(header->type == TYPE_HPROC);
    const auto* hproc = reinterpret_cast<const tagHPROC*>(header);
    // ID and Description are answered here, ahead of columnsProc_text, which takes the remaining
    // columns.
    if (named(column, "ID"))
        return scratchText(fieldText(hproc->szProcId));
    if (named(column, "Description"))
        return HObj_getTextDescription(hproc);
    return columnsProc_text(column, hproc);
}

// Discovery proposals.
template <size_t N> bool flagIs(const char (&flag)[N], char letter)
{
    // Accepts a single letter in either case: for 'y' the arithmetic gives 'Y', while "yes" fails
    // on its second character and an empty flag on the first test. The letter has to be passed in
    // lower case, and the field needs at least two characters.
    return flag[0] != '\0' && (flag[0] == letter || flag[0] == letter - 'a' + 'A') && flag[1] == '\0';
}

template <size_t N> const char* newText(const char (&flag)[N])
{
    // Everything except a lone y or Y reads "No", an empty flag included.
    return flagIs(flag, 'y') ? "Yes" : "No";
}

using NuboControllerText = ColumnEntry<const s_NuboController*, const char*>;
const NuboControllerText kNuboNuboControllerTexts[] = {
    {"Include", [](const s_NuboController* c) -> const char* { return scratchText(fieldText(c->selected)); }},
    {"Type", [](const s_NuboController* c) -> const char* { return scratchText(fieldText(c->type)); }},
    {"Model", [](const s_NuboController* c) -> const char* { return scratchText(fieldText(c->model)); }},
    {"Manufacturer", [](const s_NuboController* c) -> const char* { return scratchText(fieldText(c->manufacturer)); }},
    {"Plant", [](const s_NuboController* c) -> const char* { return scratchText(fieldText(c->plant)); }},
    {"Serial Number", [](const s_NuboController* c) -> const char* { return scratchText(fieldText(c->serial)); }},
    {"New", [](const s_NuboController* c) -> const char* { return newText(c->isNew); }},
    {"Processed",
     [](const s_NuboController* c) -> const char* {
         // The letters y, n and f have their own words. Other content, an empty field included,
         // reads "Unknown" and is not taken for "No".
         if (flagIs(c->state, 'y'))
             return "Yes";
         if (flagIs(c->state, 'n'))
             return "No";
         return flagIs(c->state, 'f') ? "Failed" : "Unknown";
     }},
};

using NuboCuText = ColumnEntry<const s_NuboCu*, const char*>;
const NuboCuText kNuboCuTexts[] = {
    {"Include", [](const s_NuboCu* u) -> const char* { return scratchText(fieldText(u->selected)); }},
    {"CUADD", [](const s_NuboCu* u) -> const char* { return scratchText(fieldText(u->cuadd)); }},
    {"Type", [](const s_NuboCu* u) -> const char* { return scratchText(fieldText(u->type)); }},
    {"Serial Number", [](const s_NuboCu* u) -> const char* { return scratchText(fieldText(u->serial)); }},
    {"# Devices", [](const s_NuboCu* u) -> const char* { return scratchText(fieldText(u->deviceCount)); }},
    {"LPAR Access", [](const s_NuboCu* u) -> const char* { return scratchText(fieldText(u->lparAccess)); }},
    {"Description", [](const s_NuboCu* u) -> const char* { return scratchText(fieldText(u->description)); }},
    {"CU Number", [](const s_NuboCu* u) -> const char* { return scratchText(formatString("%04X", u->number)); }},
    {"New", [](const s_NuboCu* u) -> const char* { return newText(u->isNew); }},
};

using NuboDeviceText = ColumnEntry<const s_NuboDevice*, const char*>;
const NuboDeviceText kNuboDeviceTexts[] = {
    {"Include", [](const s_NuboDevice* d) -> const char* { return scratchText(fieldText(d->selected)); }},
    {"Type", [](const s_NuboDevice* d) -> const char* { return scratchText(fieldText(d->type)); }},
    {"SCHS", [](const s_NuboDevice* d) -> const char* { return scratchText(fieldText(d->subchannelSet)); }},
    {"OS Access", [](const s_NuboDevice* d) -> const char* { return scratchText(fieldText(d->osAccess)); }},
    {"Description", [](const s_NuboDevice* d) -> const char* { return scratchText(fieldText(d->description)); }},
    {"Device Number",
     [](const s_NuboDevice* d) -> const char* { return scratchText(formatString("%04X,%u", d->number, d->count)); }},
    {"CU Number", [](const s_NuboDevice* d) -> const char* { return scratchText(formatString("%04X", d->cuNumber)); }},
    {"UA Range",
     [](const s_NuboDevice* d) -> const char* {
         // The last address is part of the range: address 0x10 with 32 devices gives 0x10 + 32 - 1
         // = 0x2F and reads "10-2F".
         return scratchText(formatString("%02X-%02X", d->unitAddress, d->unitAddress + d->count - 1));
     }},
    {"New", [](const s_NuboDevice* d) -> const char* { return newText(d->isNew); }},
};

} // namespace

const char* columnsCF_text(const char* column, const void* object)
{
    const CFRow row = cfRowOf(object);
    // These column names go on with a side text that hcaSide reads, so they are matched by their
    // first 13 characters and kept out of the table lookup.
    const bool hca = std::strncmp(column, "HCA ID/Port (", 13) == 0;
    const CFText* entry = hca ? nullptr : columnEntry(kCFTexts, column);
    // An unknown column is caught before the partner test, so a wrong name shows up on unpartnered
    // rows too. Past this point entry is non-null unless hca is set.
    if (!hca && entry == nullptr)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    if (!row.partnered)
        return columnsEmpty();
    if (!hca)
        return entry->value(row);
    const tagHCHPID* chpid = hcaSide(column, row);
    // A path row has no CHPIDs, so its HCA columns are empty. For the others both the type and the
    // presence flag must agree before the adapter id and port are read.
    if (chpid == nullptr || !HChpid_isHcaType(chpid) || chpid->eHCAPresent != 'Y')
        return columnsEmpty();
    return scratchText(formatString("%s/%d", getDisplayNameForHcaId(chpid->ulAdapterId), chpid->ulAdapterPort));
}

int32_t columnsCF_bool(const char* column, const void* object)
{
    if (!named(column, "Has missing route"))
        LocalAssertFail(__FILE_NAME__, __LINE__);
    const CFRow row = cfRowOf(object);
    // A row given as a path has no osChpid and reports 0, as an unpartnered row does.
    if (row.osChpid == nullptr || !row.partnered)
        return 0;
    // The route is missing when there is no OS path, or when the partner of that path is not the
    // row's CF path. The null test stands first, so path_otherCFPath gets a real path.
    return row.osPath == nullptr || path_otherCFPath(row.osPath) != row.cfPath ? 1 : 0;
}

const char* columnsTwil_text(const char* column, const void* object)
{
    return columnValue(kTwilTexts, column, twilOf(object));
}

const char* columnsPrimingSN_text(const char* column, const void* object)
{
    return columnValue(kPrimingSNTexts, column, hostObjectOf(object));
}

const char* columnsPrimingVolser_text(const char* column, const void* object)
{
    const tagHEADER* header = headerOf(object);
    LOCALASSERT(header->type == TYPE_HDEV);
    const auto* hdev = reinterpret_cast<const tagHDEV*>(header);
    if (named(column, "Use Sensed VOLSER"))
        return scratchText(formatString("%c\t", primingVOLSER_find(hdev) ? 'Y' : 'N'));
    // A name handled in this function hides the column of the same name in columnsDev_text, as
    // happens with ID. Names not handled here fall through to the device columns.
    if (named(column, "ID"))
        return scratchText(formatString("%s", HObj_getText(hdev)));
    if (named(column, "Old VOLSER"))
        return hdev->lpDevice != nullptr ? scratchText(fieldText(hdev->lpDevice->szVOLSER)) : columnsEmpty();
    return columnsDev_text(column, hdev);
}

const char* columnsTypeList_text(const char* list, const char* column, const void* object)
{
    // The list name is the sole evidence of the row's type, so it is tested before the cast to
    // CUQ. Other lists get empty text without a look at the object.
    if (!named(list, "Control Unit Type"))
        return columnsEmpty();
    LOCALASSERT(object != nullptr);
    return cuTypeText(column, static_cast<const CUQ*>(object));
}

const char* columnsPackage_text(const char* list, const char* column, const void* object)
{
    LOCALASSERT(object != nullptr);
    // The list name decides how the row is read: rows of this list are tagDPIRECORD, while the
    // content rows handled below begin with a tagHEADER.
    if (named(list, "Configuration Package")) {
        if (const PackageText* entry = columnEntry(kPackageTexts, column))
            return entry->value(static_cast<const tagDPIRECORD*>(object));
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    // Has to come before packageObjectText, which would pass Type on to columnsOpsys_text and show
    // "KRQ" or "Hollo" in place of "OS". TYPE_FREE rows are kept out because they carry their kind
    // in a field of their own.
    if (named(list, "Configuration Package Content") && named(column, "Type") && headerOf(object)->type != TYPE_FREE) {
        const OBJTYPEID type = headerOf(object)->type;
        LOCALASSERT(type == TYPE_HOPSYS || type == TYPE_HPROC);
        return type == TYPE_HOPSYS ? "OS" : "PR";
    }
    return packageObjectText(column, object);
}

const char* columnsOpsys_text(const char* column, const tagHOPSYS* hopsys)
{
    LOCALASSERT(hopsys != nullptr && hopsys->hdr.type == TYPE_HOPSYS);
    if (named(column, "ID"))
        return scratchText(fieldText(hopsys->szId));
    if (named(column, "Description"))
        return scratchText(fieldText(hopsys->szDescription));
    // A type other than 1 or 2 leaves this block without a result and reaches the same assertion
    // as an unknown column.
    if (named(column, "Type")) {
        if (hopsys->ulType == 1)
            return "KRQ";
        if (hopsys->ulType == 2)
            return "Hollo";
    }
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

const char* columnsNubo_text(const char* list, const char* column, const void* object)
{
    LOCALASSERT(object != nullptr);
    // The rows get no type test; the list name alone selects the cast. A list with neither of the
    // two names is read as device rows, so a further list needs its own test ahead of the last
    // return.
    if (named(list, "Autoconfiguration Controller"))
        return columnValue(kNuboNuboControllerTexts, column, static_cast<const s_NuboController*>(object));
    if (named(list, "Autoconfiguration Control Unit"))
        return columnValue(kNuboCuTexts, column, static_cast<const s_NuboCu*>(object));
    return columnValue(kNuboDeviceTexts, column, static_cast<const s_NuboDevice*>(object));
}
