// The list of virtual printers under the platform root.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "plat/driver.h"
#include "plat/print.h"
#include "plat/root.h"
#include "wholefile.h"

namespace {

// Reads printers.txt under the platform root into a list of printers, one per line. Each line goes
// through splitFields to parsePrinter, which checks the field count and every numeric range; a
// refused line is logged and skipped, and reading goes on. If the file does not exist, the list is
// one built-in printer. A list that is not empty leaves here with exactly one default printer.
constexpr int kPrinterFields = 14;

// Empty fields are kept, so the count is the number of bars plus one: "a||b" gives three fields
// and "a|" gives two.
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        size_t bar = line.find('|', from);
        fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos)
            return fields;
        from = bar + 1;
    }
}

// A decimal number within [low, high]; anything else is refused.
bool number(const std::string& text, double low, double high, double& value)
{
    // strtod leaves end on the terminator for an empty string, so without this test an empty field
    // would read as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so a stale error would
    // refuse a good number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value) && value >= low && value <= high;
}

bool integer(const std::string& text, int low, int high, int& value)
{
    double d = 0;
    // The bounds make the cast below fit an int. "3.0" passes and "3.5" is refused.
    if (!number(text, low, high, d) || d != std::floor(d))
        return false;
    value = static_cast<int>(d);
    return true;
}

bool parsePrinter(const std::vector<std::string>& f, PlatPrinter& p)
{
    if (f.size() != kPrinterFields || f[0].empty() || f[0].size() >= CCHDEVICENAME)
        return false;
    // From here on p is filled as the checks go, so after a refusal it is half set and must be
    // dropped.
    p.name = f[0];
    p.driver = f[1];
    p.port = f[2];
    const double maxMm = 10000;
    if (!number(f[3], 1, 4800, p.dpiX) || !number(f[4], 1, 4800, p.dpiY) || !number(f[5], 1, maxMm, p.paperWidth) ||
        !number(f[6], 1, maxMm, p.paperHeight) || !number(f[7], 0, maxMm, p.offsetX) ||
        !number(f[8], 0, maxMm, p.offsetY) || !number(f[9], 1, maxMm, p.printableWidth) ||
        !number(f[10], 1, maxMm, p.printableHeight) || !integer(f[11], -1, 1 << 24, p.numColors) ||
        !integer(f[12], DT_PLOTTER, DT_RASPRINTER, p.technology))
        return false;
    // The printable area may touch the paper's edge but not cross it: on paper 210 wide, offset 5
    // with width 205 passes and 206 does not.
    if (p.offsetX + p.printableWidth > p.paperWidth || p.offsetY + p.printableHeight > p.paperHeight)
        return false;
    p.isDefault = f[13] == "1";
    return true;
}

PlatPrinter defaultPrinter()
{
    PlatPrinter p;
    p.name = PLAT_DEFAULT_PRINTER_NAME;
    p.driver = PLAT_DEFAULT_PRINTER_DRIVER;
    p.port = PLAT_DEFAULT_PRINTER_PORT;
    p.dpiX = p.dpiY = PLAT_DEFAULT_PRINTER_DPI;
    p.paperWidth = PLAT_DEFAULT_PRINTER_PAPER_WIDTH_MM;
    p.paperHeight = PLAT_DEFAULT_PRINTER_PAPER_HEIGHT_MM;
    p.offsetX = p.offsetY = PLAT_DEFAULT_PRINTER_BORDER_MM;
    // The border is taken off both sides, which keeps the rule that parsePrinter enforces for
    // printers from the file.
    p.printableWidth = p.paperWidth - 2 * PLAT_DEFAULT_PRINTER_BORDER_MM;
    p.printableHeight = p.paperHeight - 2 * PLAT_DEFAULT_PRINTER_BORDER_MM;
    p.isDefault = true;
    return p;
}

} // namespace

std::vector<PlatPrinter> plat_printers()
{
    std::string data;
    // Only a missing file brings in the built-in printer; a file without one usable line gives an
    // empty list.
    if (wholefile_read(plat_getRoot() + "/printers.txt", data) == ENOENT)
        return {defaultPrinter()};
    std::vector<PlatPrinter> printers;
    std::istringstream in(data);
    std::string line;
    int number = 0;
    bool marked = false;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so that the logged number is the line's place in the
        // file.
        ++number;
        // getline removes only the line feed. A carriage return left behind would turn the last
        // field into something other than "1" and lose the default mark.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        PlatPrinter p;
        if (!parsePrinter(splitFields(line), p)) {
            plat_logUser(PlatLogKind::Gdi, "printers.txt line " + std::to_string(number) + ": not a printer");
            continue;
        }
        // The first marked printer wins, and later marks are cleared.
        p.isDefault = p.isDefault && !marked;
        marked = marked || p.isDefault;
        printers.push_back(p);
    }
    if (!marked && !printers.empty())
        printers.front().isDefault = true;
    return printers;
}
