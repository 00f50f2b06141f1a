// The controller description writer: a controller's subsystem, as its
// controllers, segments, adapters and interfaces stand now, written as the
// description of a new subsystem type in the grammar the description-file
// reader reads. The file is written beside its target and put in its place
// only when complete, so that the reader never meets a partial one.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include <plat/kernel.h>
#include <plat/text.h>

#include "ctrlsmall.h"
#include "di/gen.h"
#include "di/objname.h"
#include "di/subsystp.h"
#include "main/ctrl/ctrledit.h"
#include "main/filedlg.h"
#include "objs/msgcat.h"
#include "objs/recordcheck.h"
#include "objs/util.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

constexpr uint32_t PURPOSE_SAVE_DESCRIPTION = 3188;
constexpr int32_t BUSY_CURSOR = 32514;
constexpr char CANT_OPEN[] = "can't open file %s";
constexpr char CANT_WRITE[] = "error writing to file %s";
constexpr char TEMPORARY_PREFIX[] = "KWB";
constexpr char BUILT_IN_UNIT_TYPE[] = "Default";
constexpr size_t ABBREV_UNIT_PART = 4;
constexpr uint32_t ABBREV_NUMBER_MAX = 0xFFFF;
constexpr int32_t SAID_MAX = 0xFFFF;
constexpr int32_t SHORT_SAID_MAX = 0xFF;

const std::string kAttributeIndent(9, ' ');
const std::string kSegmentIndent(12, ' ');
const std::string kAdapterIndent(15, ' ');

// Copies the pointers, not the records, out of an untyped array. Nothing checks that the entries
// are of type T, so the caller must name the type the array really holds.
template <class T> std::vector<T*> itemsOf(tagVLA* vla)
{
    std::vector<T*> items;
    for (int32_t i = 0; i < vla_size(vla); ++i)
        items.push_back(reinterpret_cast<T*>(vla_get(vla, i)));
    return items;
}

// Adds no escapes, and a double quote inside the text would end the quoted part early;
// structureFault refuses labels that hold one before anything is written.
std::string quoted(const char* text)
{
    return "\"" + std::string(text) + "\"";
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : separator) + parts[i];
    return text;
}

// The counts of adapters a segment is allowed: its own number and, below
// it, every second (every eighth for 32); n is at least 1.
std::string allowance(int32_t n)
{
    if (n <= 2)
        return "Allow " + std::to_string(n);
    if (n == 3)
        return "Allow (1, 2, 3)";
    // For 8 the step is 2 and the loop gives 2, 4, 6; for 5 it gives 2, 4; for 32 the step is 8
    // and it gives 8, 16, 24. The loop stops short of n, which is added last, so n appears once
    // whether or not it is a multiple of the step.
    const int32_t step = n == 32 ? 8 : 2;
    std::string text = "Allow (";
    for (int32_t i = step; i < n; i += step)
        text += std::to_string(i) + ", ";
    return text + std::to_string(n) + ")";
}

// Every count from 1 to the number of controllers, as the reader wants the
// largest allowed count to be the number defined.
std::string controllerAllowance(int32_t n)
{
    if (n == 1)
        return "Allow 1 Controllers";
    std::string text = "Allow (1";
    for (int32_t i = 2; i <= n; ++i)
        text += ", " + std::to_string(i);
    return text + ") Controllers";
}

// One entry of a CUINTS list: the quoted name and, when the SAID lies in 0 to FFFF hex, that
// number in brackets. For a name A, a SAID of 1A hex gives "A"[1A] and 123 hex gives "A"[0123]. An
// interface without a name becomes an empty pair of quotes and its SAID is not looked at.
std::string cuIntEntry(const tagCUINT* cuInt)
{
    if (cuInt->szName[0] == '\0')
        return "\"\"";
    std::string entry = quoted(cuInt->szName);
    if (cuInt->lSAID >= 0 && cuInt->lSAID <= SAID_MAX) {
        char said[8] = {};
        std::snprintf(said, sizeof said, cuInt->lSAID <= SHORT_SAID_MAX ? "[%2.2X]" : "[%4.4X]",
                      static_cast<unsigned>(cuInt->lSAID));
        entry += said;
    }
    return entry;
}

// Builds the text for one whole subsystem, going down from controllers to segments to adapters and
// appending each line to text_. Neither text_ nor replacedSegments_ is ever reset, so an object
// serves for one build. It checks nothing itself: the subsystem and its type must exist, and
// structures the reader could not take have to be kept out beforehand by structureFault.
class DescriptionText {
public:
    explicit DescriptionText(const tagCONTROLLER* controller) : subsystem_(controller->lpSubsystem) {}

    std::string build(const char* name, const char* abbrevId, bool integrated)
    {
        const tagSUBSYSTYPE* type = subsystem_->lpSubsysType;
        line("! Controller physical description saved by KWB from the structure of a controller.");
        line("! It takes effect when a configuration is loaded again.");
        line(" Subsystem = " + quoted(name));
        attribute("AbbrevId = " + quoted(abbrevId));
        const std::string unitType = type->szUnitType;
        // The built-in unit type is called Default in the type record but is written in small
        // letters; other names go out unchanged.
        attribute("UnitType = " + quoted(unitType == BUILT_IN_UNIT_TYPE ? "default" : unitType.c_str()));
        attribute("Class = " + quoted(ctrltype_classText(type->wClass)));
        attribute("ComGroup = " + yesNo(type->lComGroup != 0));
        attribute("CanGroupAdapters = " + yesNo(type->lCanGroupAdapters != 0));
        attribute("OwnsAllDevices = " + yesNo(type->lOwnsAllDevices != 0));
        attribute("Integrated = " + yesNo(integrated));
        const std::vector<tagCONTROLLER*> controllers = itemsOf<tagCONTROLLER>(subsystem_->vlaControllers);
        if (!controllers.empty())
            attribute(controllerAllowance(static_cast<int32_t>(controllers.size())));
        for (const tagCONTROLLER* controller : controllers)
            writeController(controller);
        return text_;
    }

private:
    static std::string yesNo(bool on) { return on ? "Yes" : "No"; }
    // The line end comes before the text, so the file starts with an empty line and its last line
    // has no line end. CR and LF are both spelled out because _lwrite puts the bytes out as they
    // are.
    void line(const std::string& text) { text_ += "\r\n" + text; }
    void attribute(const std::string& text) { line(kAttributeIndent + text); }

    void writeController(const tagCONTROLLER* controller)
    {
        attribute("CONTROLLER");
        const std::vector<tagSEGMENT*> segments = itemsOf<tagSEGMENT>(controller->vlaSegments);
        // A count is written only for several segments. A single segment gets the bare keyword
        // below instead of its label, so its name is not kept in the file.
        if (segments.size() > 1)
            line("\t    Allow " + std::to_string(segments.size()) + " Segments");
        for (const tagSEGMENT* segment : segments) {
            if (segments.size() == 1)
                line(kSegmentIndent + "SEGMENT ");
            else
                line(kSegmentIndent + "Segment = " + quoted(segmentLabel(segment).c_str()));
            writeChannelAdapters(segment);
            writeDeviceAdapters(segment);
        }
    }

    // Labels the reader would take for something else are numbered over
    // the whole file.
    std::string segmentLabel(const tagSEGMENT* segment)
    {
        // With the labels A, an empty one and 2B, the last two become SEG 1 and SEG 2, and the
        // next label replaced under a later controller is SEG 3. The cast is needed because
        // isdigit takes no negative values, which a plain char above 127 may be.
        if (segment->szName[0] != '\0' && !std::isdigit(static_cast<unsigned char>(segment->szName[0])))
            return segment->szName;
        return "SEG " + std::to_string(++replacedSegments_);
    }

    void writeChannelAdapters(const tagSEGMENT* segment)
    {
        const std::vector<tagCA*> adapters = itemsOf<tagCA>(segment->vlaCAs);
        if (adapters.empty())
            return;
        // The short form is possible only when no adapter has a name and none has more than one
        // interface; position alone then tells which interface belongs to which adapter. One named
        // adapter, or one with two interfaces, switches the whole segment to a line for each
        // adapter.
        bool compact = true;
        for (const tagCA* ca : adapters)
            compact = compact && ca->szName[0] == '\0' && vla_size(ca->vlaCuInts) < 2;
        const std::string n = std::to_string(adapters.size());
        line(kAdapterIndent + allowance(static_cast<int32_t>(adapters.size())) + " DEFAULT " + n +
             (compact ? "" : " CAs"));
        std::vector<std::string> groups;
        for (const tagCA* ca : adapters) {
            std::vector<std::string> entries;
            for (const tagCUINT* cuInt : itemsOf<tagCUINT>(ca->vlaCuInts))
                entries.push_back(cuIntEntry(cuInt));
            if (compact)
                groups.push_back(joined(entries, ", "));
            else
                line(kAdapterIndent + "CA =  " + quoted(ca->szName) + " DEFAULT " + std::to_string(entries.size()) +
                     " CUINTS = (" + joined(entries, ", ") + ")");
        }
        if (compact)
            line(kAdapterIndent + "CUINTS = (" + joined(groups, ",") + ")");
    }

    void writeDeviceAdapters(const tagSEGMENT* segment)
    {
        const std::vector<tagDA*> adapters = itemsOf<tagDA>(segment->vlaDAs);
        if (adapters.empty())
            return;
        // The same choice as for channel adapters, but made separately, so a segment may have its
        // channel adapters in the short form and its device adapters in the long one.
        bool compact = true;
        for (const tagDA* da : adapters)
            compact = compact && da->szName[0] == '\0' && vla_size(da->vlaDevInts) < 2;
        const std::string n = std::to_string(adapters.size());
        line(kAdapterIndent + allowance(static_cast<int32_t>(adapters.size())) + " DEFAULT " + n +
             (compact ? "" : " DAs"));
        // The quotes around these labels come from the separator and the text around the list, not
        // from quoted(): labels 1 and 2 join to 1", "2 and the line adds the outer pair. An empty
        // list would still give one empty label, which structureFault rules out by refusing
        // adapters without interfaces.
        std::vector<std::string> all;
        for (const tagDA* da : adapters) {
            std::vector<std::string> labels;
            for (const tagDEVINT* devInt : itemsOf<tagDEVINT>(da->vlaDevInts))
                labels.emplace_back(devInt->szName);
            if (compact)
                all.insert(all.end(), labels.begin(), labels.end());
            else
                line(kAdapterIndent + "DA =  " + quoted(da->szName) + " DEFAULT " + std::to_string(labels.size()) +
                     " DEVINTS = (\"" + joined(labels, "\", \"") + "\")");
        }
        if (compact)
            line(kAdapterIndent + "DEVINTS = (\"" + joined(all, "\", \"") + "\")");
    }

    const tagSUBSYSTEM* subsystem_;
    std::string text_;
    int32_t replacedSegments_ = 0;
};

bool writableLabel(const char* label)
{
    for (const char* c = label; *c != '\0'; ++c)
        if (*c == '"' || std::iscntrl(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

std::string objectName(const void* record)
{
    char name[RINGSTRING_SIZE] = {};
    nameObjectBarText(record, name, sizeof name);
    return name;
}

std::string labelFault(const void* record)
{
    return objectName(record) +
           ": its label holds a double quote or a control character, which a physical description file can not "
           "hold.";
}

// What the reader could not read back: a label that would end its quotes
// or its line, a segment without adapters of a kind, an adapter without
// interfaces. Empty when the subsystem can be written.
std::string structureFault(const tagSUBSYSTEM* subsystem)
{
    // Goes through the tree in the order in which it is written and returns the first fault it
    // meets, so one message names one object. The controllers' own labels are not tested because
    // the description does not hold them.
    for (const tagCONTROLLER* controller : itemsOf<tagCONTROLLER>(subsystem->vlaControllers)) {
        if (vla_size(controller->vlaSegments) == 0)
            return objectName(controller) + " has no segment, which a physical description must give it.";
        for (const tagSEGMENT* segment : itemsOf<tagSEGMENT>(controller->vlaSegments)) {
            if (!writableLabel(segment->szName))
                return labelFault(segment);
            if (vla_size(segment->vlaCAs) == 0 || vla_size(segment->vlaDAs) == 0)
                return objectName(segment) +
                       " has no channel adapter or no device adapter, which a physical description must give it.";
            for (const tagCA* ca : itemsOf<tagCA>(segment->vlaCAs)) {
                if (!writableLabel(ca->szName))
                    return labelFault(ca);
                if (vla_size(ca->vlaCuInts) == 0)
                    return objectName(ca) + " has no interface, which a physical description must give it.";
                for (const tagCUINT* cuInt : itemsOf<tagCUINT>(ca->vlaCuInts))
                    if (!writableLabel(cuInt->szName))
                        return labelFault(cuInt);
            }
            for (const tagDA* da : itemsOf<tagDA>(segment->vlaDAs)) {
                if (!writableLabel(da->szName))
                    return labelFault(da);
                if (vla_size(da->vlaDevInts) == 0)
                    return objectName(da) + " has no interface, which a physical description must give it.";
                for (const tagDEVINT* devInt : itemsOf<tagDEVINT>(da->vlaDevInts))
                    if (!writableLabel(devInt->szName))
                        return labelFault(devInt);
            }
        }
    }
    return {};
}

void showFileError(const char* format, const char* file)
{
    // CANT_WRITE is the longer of the two formats, so a buffer sized by it holds either one with
    // the file name put in; a longer format added later needs a larger size here.
    std::vector<char> text(std::string(file).size() + sizeof CANT_WRITE + 1);
    std::snprintf(text.data(), text.size(), format, file);
    gen_messageError(text.data());
}

// The first id of the unit type's four characters and a number that no
// loaded type and no description saved since has; it is taken at once.
std::string reserveAbbrevId(const tagSUBSYSTYPE* type)
{
    // A unit type shorter than four characters is used whole. For ABCDEF the first candidate is
    // ABCD0000, then ABCD0001, and so on up to ABCDFFFF.
    const std::string prefix = std::string(type->szUnitType).substr(0, ABBREV_UNIT_PART);
    std::vector<std::string>& known = ctrlname_knownSubsystems().abbrevIds;
    // The counter is wider than 16 bits so that it can pass ABBREV_NUMBER_MAX and end the loop
    // instead of wrapping to 0.
    for (uint32_t n = 0; n <= ABBREV_NUMBER_MAX; ++n) {
        char number[8] = {};
        std::snprintf(number, sizeof number, "%4.4X", n);
        const std::string id = prefix + number;
        bool taken = subsystp_findByAbbrevId(id.c_str()) != nullptr;
        for (const std::string& other : known)
            taken = taken || other == id;
        if (!taken) {
            // Entered before the file is written, so the next save passes over this id even if
            // this one fails later.
            known.push_back(id);
            return id;
        }
    }
    return {};
}

// The text in a new file beside the target (of an extension the reader
// passes over), which then replaces it; the new file goes again when
// anything fails.
bool writeInPlace(const char* target, const std::string& text)
{
    const std::string folder = extractPathParts(target, EPP_DRIVE | EPP_DIR);
    char temporary[MAX_PATH] = {};
    HFILE file = HFILE_ERROR;
    // Given 0 as its number, GetTempFileName picks a free name and creates the file itself;
    // _lcreat then opens it emptied. Using the target's folder keeps the final move on one volume,
    // which MoveFileEx needs when it is not allowed to copy.
    if (GetTempFileName(folder.empty() ? "." : folder.c_str(), TEMPORARY_PREFIX, 0, temporary) != 0)
        file = _lcreat(temporary, 0);
    if (file == HFILE_ERROR) {
        if (temporary[0] != '\0')
            DeleteFile(temporary);
        showFileError(CANT_OPEN, target);
        return false;
    }
    const auto size = static_cast<UINT>(text.size());
    bool written = _lwrite(file, text.data(), size) == size;
    // The close stands first in the expression so that it happens even after a failed write. The
    // file must be closed before it is moved, and an error on closing counts as a failed write.
    written = _lclose(file) == 0 && written;
    written = written && MoveFileEx(temporary, target, MOVEFILE_REPLACE_EXISTING);
    if (!written) {
        DeleteFile(temporary);
        showFileError(CANT_WRITE, target);
    }
    return written;
}

} // namespace

// Gives the text alone, with no checks and no file; the controller, its subsystem and the
// subsystem's type must not be null.
std::string pcuhcu7_controllerDescriptionText(const tagCONTROLLER* controller, const char* subsystemName,
                                              const char* abbrevId, bool integrated)
{
    return DescriptionText(controller).build(subsystemName, abbrevId, integrated);
}

bool pcuhcu7_writeControllerDescription(HWND /*window*/, tagCONTROLLER* controller, const char* subsystemName,
                                        bool integrated)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    if (subsystem == nullptr || subsystem->lpSubsysType == nullptr)
        return false;
    // Name and structure are judged before the user is asked for a file. The structure is looked
    // at only when the name has no fault, so one message is shown at a time.
    std::string refusal = pcuhcu7_subsystemNameFault(subsystemName);
    if (refusal.empty())
        refusal = structureFault(subsystem);
    if (!refusal.empty()) {
        gen_messageError(refusal.c_str());
        return false;
    }
    ScopedCursor busy(BUSY_CURSOR);
    char file[FILEDLG_NAME_SIZE] = {};
    lstrcpyn(file, subsystem->lpSubsysType->szUnitType, sizeof file);
    // The unit type is offered as the first file name. A zero result ends the save without a
    // message and before an id is reserved, so a save given up here uses up none.
    if (filedlg_chooseFile(file, PURPOSE_SAVE_DESCRIPTION, 0) == 0)
        return false;
    const std::string abbrevId = reserveAbbrevId(subsystem->lpSubsysType);
    if (abbrevId.empty()) {
        showFileError(CANT_WRITE, file);
        return false;
    }
    return writeInPlace(file,
                        pcuhcu7_controllerDescriptionText(controller, subsystemName, abbrevId.c_str(), integrated));
}
