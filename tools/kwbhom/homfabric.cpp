// The fabric file, one fact a line (blank lines and lines beginning with
// `#` skipped; numbers in C notation; "-" for an empty text):
//   controller TYPE MODEL MANUFACTURER PLANT SEQUENCE NEW(Y|N)
//   switch ADDRESS PORT                         of the last controller
//   chpid PROC CSS CHPID                        a CHPID that reaches it
//   lss CUADD CU TYPE LPACCESS OSACCESS EXISTS(Y|N) DESCRIPTION...
//   range DEVICE COUNT TYPE UNITADDRESS         of the last lss
#include "homfabric.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "homstatus.h"

namespace homfabric {
namespace {

// Turns a fabric's text into nested controllers, logical subsystems and ranges, and writes them
// back in the same form. The parser splits a line into words and hands them to the reader its
// first word selects; a reader returns an empty string on success and otherwise the complaint,
// which the parser prefixes with name and line number. Lines carry no parent key, so their order
// matters: each fact belongs to the controller or lss most recently read. Loading and saving wrap
// these two conversions with file access.
constexpr uint32_t BYTE_MAX = 0xFF;
// This and the next constant are counts, one past the highest value, so a device number is checked
// against DEVICE_NUMBERS - 1 while a range's count may equal UNIT_ADDRESSES.
constexpr uint32_t DEVICE_NUMBERS = 0x10000;
constexpr uint32_t UNIT_ADDRESSES = 0x100;

struct Width {
    const char* what;
    size_t most;
};

// Inverse of word() below: the placeholder keeps an empty text countable as a word.
std::string textOf(const std::string& word)
{
    return word == "-" ? std::string() : word;
}

// Looks at w[first] onwards without a bounds check, so callers check the word count before
// calling. The length is taken after "-" has become empty, and the first text that is too long
// ends the check.
std::string checkWidths(const std::vector<std::string>& w, size_t first, const std::vector<Width>& widths)
{
    for (size_t k = 0; k < widths.size(); ++k)
        if (textOf(w[first + k]).size() > widths[k].most)
            return std::string("the ") + widths[k].what + " '" + w[first + k] + "' is longer than " +
                   std::to_string(widths[k].most) + " characters";
    return "";
}

std::string readFlag(const std::string& word, bool& flag)
{
    if (word != "Y" && word != "N")
        return "a flag is Y or N, not '" + word + "'";
    flag = word == "Y";
    return "";
}

// The limit is inclusive: with BYTE_MAX, 0xFF passes and 0x100 is refused. The value is already
// stored when the limit is tested, so callers pass a field of a local record that they drop on
// failure.
std::string readNumber(const std::string& word, uint32_t most, uint32_t& value)
{
    if (!homParseNumber(word, value))
        return "'" + word + "' is not a number";
    if (value > most)
        return "'" + word + "' is above " + std::to_string(most);
    return "";
}

std::string readController(const std::vector<std::string>& w, HomFabric& fabric)
{
    // The size counts the keyword too, hence 7 words for 6 facts.
    if (w.size() != 7)
        return "a controller line has 6 facts";
    if (std::string what =
            checkWidths(w, 1, {{"type", 6}, {"model", 3}, {"manufacturer", 3}, {"plant", 2}, {"sequence", 12}});
        !what.empty())
        return what;
    HomFabricController c;
    c.type = textOf(w[1]);
    c.model = textOf(w[2]);
    c.manufacturer = textOf(w[3]);
    c.plant = textOf(w[4]);
    c.sequence = textOf(w[5]);
    if (std::string what = readFlag(w[6], c.isNew); !what.empty())
        return what;
    // Appended only once all facts are good; from here on the following lines attach to this
    // controller.
    fabric.controllers.push_back(std::move(c));
    return "";
}

std::string readSwitch(const std::vector<std::string>& w, HomFabricController& c)
{
    if (w.size() != 3)
        return "a switch line has 2 facts";
    // Tested before the append, so the 64th connection is still taken and the 65th refused.
    if (c.switches.size() == HOM_FABRIC_SWITCHES_MAX)
        return "a controller has at most " + std::to_string(HOM_FABRIC_SWITCHES_MAX) + " switch connections";
    HomFabricSwitchPort s;
    if (std::string what = readNumber(w[1], BYTE_MAX, s.switchAddress); !what.empty())
        return what;
    if (std::string what = readNumber(w[2], BYTE_MAX, s.port); !what.empty())
        return what;
    c.switches.push_back(s);
    return "";
}

std::string readChpid(const std::vector<std::string>& w, HomFabricController& c)
{
    if (w.size() != 4)
        return "a chpid line has 3 facts";
    if (std::string what = checkWidths(w, 1, {{"processor", 8}}); !what.empty())
        return what;
    HomFabricChpid chpid;
    chpid.proc = textOf(w[1]);
    if (std::string what = readNumber(w[2], BYTE_MAX, chpid.css); !what.empty())
        return what;
    if (std::string what = readNumber(w[3], BYTE_MAX, chpid.chpid); !what.empty())
        return what;
    // Counts the CHPIDs already held for the same processor and channel subsystem. The limit
    // applies to each such pair, so eight in css 0 leave room for eight more in css 1. The
    // comparison adds 0 or 1.
    size_t inCss = 0;
    for (const HomFabricChpid& other : c.chpids) {
        if (other == chpid)
            return "the CHPID is named twice";
        inCss += other.proc == chpid.proc && other.css == chpid.css;
    }
    if (inCss == HOM_FABRIC_CHPIDS_MAX)
        return "at most " + std::to_string(HOM_FABRIC_CHPIDS_MAX) + " CHPIDs of a channel subsystem reach a controller";
    c.chpids.push_back(chpid);
    return "";
}

// The description is the rest of the line, as it stands.
std::string readLss(const std::vector<std::string>& w, const std::string& line, HomFabricController& c)
{
    if (w.size() < 7)
        return "an lss line has at least 6 facts";
    HomFabricLss lss;
    if (std::string what = readNumber(w[1], BYTE_MAX, lss.cuadd); !what.empty())
        return what;
    if (std::string what = readNumber(w[2], HOM_CU_MAX, lss.cu); !what.empty())
        return what;
    if (std::string what = checkWidths(w, 3, {{"type", 13}, {"LP access", 8}, {"OS access", 8}}); !what.empty())
        return what;
    lss.type = textOf(w[3]);
    lss.lpAccess = textOf(w[4]);
    lss.osAccess = textOf(w[5]);
    if (std::string what = readFlag(w[6], lss.exists); !what.empty())
        return what;
    // Reads the original line again, because the split words have lost the spacing inside the
    // description. Seven words are skipped: the keyword and six facts.
    std::istringstream words(line);
    for (int k = 0; k < 7; ++k) {
        std::string skipped;
        words >> skipped;
    }
    // Without a description the stream is already at its end and the field stays empty. A "-" here
    // is kept as text, unlike in the other fields.
    std::getline(words >> std::ws, lss.description);
    if (lss.description.size() > 32)
        return "a description has at most 32 characters";
    // Unique within this controller only; another controller may use the same CUADD.
    for (const HomFabricLss& other : c.lss)
        if (other.cuadd == lss.cuadd)
            return "the CUADD is used twice in the controller";
    c.lss.push_back(std::move(lss));
    return "";
}

std::string readRange(const std::vector<std::string>& w, HomFabricLss& lss)
{
    if (w.size() != 5)
        return "a range line has 4 facts";
    if (lss.ranges.size() == HOM_FABRIC_RANGES_MAX)
        return "a logical subsystem has at most " + std::to_string(HOM_FABRIC_RANGES_MAX) + " device ranges";
    HomFabricRange range;
    if (std::string what = readNumber(w[1], DEVICE_NUMBERS - 1, range.device); !what.empty())
        return what;
    if (std::string what = readNumber(w[2], UNIT_ADDRESSES, range.count); !what.empty())
        return what;
    if (std::string what = checkWidths(w, 3, {{"type", 13}}); !what.empty())
        return what;
    range.type = textOf(w[3]);
    if (std::string what = readNumber(w[4], BYTE_MAX, range.unitAddress); !what.empty())
        return what;
    // Both ends are exclusive: device 0xFFF0 with count 16 gives 0x10000 and passes, count 17 does
    // not. The limits checked above keep both sums far from overflowing 32 bits.
    if (range.count == 0 || range.device + range.count > DEVICE_NUMBERS ||
        range.unitAddress + range.count > UNIT_ADDRESSES)
        return "the range's devices or unit addresses run out of their numbers";
    lss.ranges.push_back(std::move(range));
    return "";
}

// An empty text written as nothing would shift every later word of the line by one when it is read
// back.
std::string word(const std::string& text)
{
    return text.empty() ? "-" : text;
}

} // namespace
} // namespace homfabric

bool homParseFabric(const std::string& text, const std::string& name, HomFabric& fabric, std::string& error)
{
    using namespace homfabric;
    // Earlier contents go even if the text then fails to parse.
    fabric = {};
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string one; words >> one;)
            w.push_back(one);
        // Words taken with >> are never empty, so the first character exists. An indented # also
        // starts a comment.
        if (w.empty() || w[0][0] == '#')
            continue;
        // Fetched anew for each line, since appending a controller can move the vector's elements.
        HomFabricController* last = fabric.controllers.empty() ? nullptr : &fabric.controllers.back();
        std::string what;
        if (w[0] == "controller")
            what = readController(w, fabric);
        else if (!last)
            what = "a " + w[0] + " line before the first controller";
        else if (w[0] == "switch")
            what = readSwitch(w, *last);
        else if (w[0] == "chpid")
            what = readChpid(w, *last);
        else if (w[0] == "lss")
            what = readLss(w, line, *last);
        else if (w[0] == "range")
            what =
                last->lss.empty() ? "a range line before the controller's first lss" : readRange(w, last->lss.back());
        else
            what = "'" + w[0] + "' is not a fact of a fabric";
        // The first bad line ends the parse, and what was read before it is discarded.
        if (!what.empty()) {
            error = name + ":" + std::to_string(number) + ": " + what;
            fabric = {};
            return false;
        }
    }
    return true;
}

// An empty file is no error: it yields a fabric without controllers.
bool homLoadFabric(const std::string& path, HomFabric& fabric, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fabric = {};
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return homParseFabric(text.str(), path, fabric, error);
}

std::string homFabricText(const HomFabric& fabric)
{
    using homfabric::word;
    std::ostringstream out;
    // These settings stay on the stream, so a range's count switches to decimal and back: device
    // 0x1000 with 16 devices begins "range 0x1000 16".
    out << std::hex << std::uppercase;
    for (const HomFabricController& c : fabric.controllers) {
        out << "controller " << word(c.type) << ' ' << word(c.model) << ' ' << word(c.manufacturer) << ' '
            << word(c.plant) << ' ' << word(c.sequence) << ' ' << (c.isNew ? 'Y' : 'N') << '\n';
        for (const HomFabricSwitchPort& s : c.switches)
            out << "switch 0x" << s.switchAddress << " 0x" << s.port << '\n';
        for (const HomFabricChpid& chpid : c.chpids)
            out << "chpid " << word(chpid.proc) << " 0x" << chpid.css << " 0x" << chpid.chpid << '\n';
        // Each lss is followed at once by its ranges, as the parser gives a range to the last lss.
        for (const HomFabricLss& lss : c.lss) {
            out << "lss 0x" << lss.cuadd << " 0x" << lss.cu << ' ' << word(lss.type) << ' ' << word(lss.lpAccess) << ' '
                << word(lss.osAccess) << ' ' << (lss.exists ? 'Y' : 'N') << ' ' << lss.description << '\n';
            for (const HomFabricRange& r : lss.ranges)
                out << "range 0x" << r.device << " " << std::dec << r.count << std::hex << ' ' << word(r.type) << " 0x"
                    << r.unitAddress << '\n';
        }
    }
    return out.str();
}

// Writes a neighbouring file first and renames it over the target, so a failed write leaves the
// old fabric file as it was.
bool homSaveFabric(const std::string& path, const HomFabric& fabric, std::string& error)
{
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << homFabricText(fabric);
        // Also catches a failed open or an earlier failed write, as the stream keeps its error
        // state. The enclosing block closes the file before the rename.
        if (!out.flush()) {
            error = temporary + ": cannot be written";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be replaced";
        return false;
    }
    return true;
}
