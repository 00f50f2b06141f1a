// The fixed controllers, control units, ports and device ranges the
// discovery context offers without a host, so that the pages can be tried.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "main/nubo/nubocontext.h"

namespace {

// One row of the controller list. The texts are copied into the controller's own fields, so the
// table itself stays constant.
struct SampleController {
    const char* type;
    const char* model;
    const char* serial;
    const char* isNew;
    const char* state;
};

constexpr SampleController CONTROLLERS[] = {
    {"6604", "511", "28824", "Y", "N"}, {"6604", "522", "43560", "Y", "F"}, {"6615", "F10", "28251", "N", "N"},
    {"6615", "F20", "12353", "N", "N"}, {"6615", "800", "17791", "N", "Y"}, {"6615", "800", "98765", "Y", "F"},
    {"6617", "9A2", "14564", "N", "Y"}, {"6617", "9A2", "15663", "y", "N"}, {"6617", "921", "34211", "N", "N"},
    {"6617", "921", "56134", "N", "N"}, {"6617", "922", "67884", "N", "N"}, {"6650", "A01", "18321", "N", "Y"},
};

// A control unit takes its number in one of two ways: from the offset, which moves with the
// controller's serial, or from a fixed number that wins when it is not 0.
struct SampleCu {
    const char* cuadd;
    unsigned int offset; // from h * 0x1000; 0 with `number` given
    unsigned int number;
    const char* type;
    const char* serial;
    int devices;
    const char* description;
};

constexpr SampleCu CUS[] = {
    {"00", 0x10, 0, "6617", "67884", 160, "desc 4010"},
    {"01", 0x20, 0, "4022", "67884", 96, "desc 4020"},
    {"02", 0x30, 0, "4033", "67884", 64, "desc 4030"},
    {"04", 0x40, 0, "4040", "67884", 64, "desc 4040"},
    // The widest texts the pages must show.
    {"07", 0, 0xABCD, "1234567890123", "1234567890", 77, "12345678901234567890123456789012"},
};

// The two tables go together by index: row 0 holds the ports of the switch with low digit 7, row 1
// those of the switch with low digit 12.
constexpr int SWITCH_PORTS[2][5] = {{0x11, 0x17, 0x1C, 0xCC, 0xCA}, {0x71, 0x7A, 0x81, 0x8C, 0xAF}};
constexpr int SWITCH_LOW[2] = {7, 12};

struct SampleRange {
    unsigned int offset;
    unsigned int count;
    const char* type;
    unsigned int cuNumber;
    unsigned int unitAddress;
    const char* description;
};

// The offsets are added to the controller's block of numbers, while the control unit numbers are
// complete as they stand. For a serial starting with 4, the first row becomes device 4200 on
// control unit 4010.
constexpr SampleRange RANGES[] = {
    {0x200, 64, "6639B", 0x4010, 0x00, "desc 0200,64"},
    {0x240, 96, "6639A", 0x4010, 0x40, ""},
    {0x300, 32, "6639B", 0x4020, 0x20, ""},
    {0x320, 64, "6639A", 0x4020, 0x20, ""},
    {0x600, 16, "6639B", 0x4030, 0x00, ""},
    {0x610, 48, "6639A", 0x4030, 0x10, ""},
    {0x700, 16, "6639B", 0x4040, 0x00, ""},
    {0x710, 48, "6639A", 0x4040, 0x10, ""},
};

// The first character of the serial as a hexadecimal digit, 7 when it is
// none.
unsigned int serialDigit(const s_NuboController* controller)
{
    const char c = controller->serial[0];
    if (c >= '0' && c <= '9')
        return static_cast<unsigned int>(c - '0');
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    const int upper = std::toupper(static_cast<unsigned char>(c));
    if (upper >= 'A' && upper <= 'F')
        return static_cast<unsigned int>(upper - 'A' + 10);
    return 7;
}

} // namespace

// Appends to controllers_ without clearing it, so a second call would list each sample twice.
// Indexes start at 1.
int NuboContext::discoverSample()
{
    int index = 0;
    for (const SampleController& s : CONTROLLERS) {
        auto* c = new s_NuboController;
        // snprintf cuts a table text that is longer than its field, whereas the strcpy calls rely
        // on their short literals fitting.
        std::snprintf(c->type, sizeof c->type, "%s", s.type);
        std::snprintf(c->model, sizeof c->model, "%s", s.model);
        std::strcpy(c->manufacturer, "XXX");
        std::strcpy(c->plant, "13");
        std::snprintf(c->serial, sizeof c->serial, "%s", s.serial);
        std::snprintf(c->isNew, sizeof c->isNew, "%s", s.isNew);
        std::snprintf(c->state, sizeof c->state, "%s", s.state);
        c->index = ++index;
        controllers_.push_back(c);
    }
    return 0;
}

// Gives the controller five control units and ten switch ports, numbered after the first digit of
// its serial. Both are appended, so it is meant to run once for a controller.
int NuboContext::sampleCus(s_NuboController* controller)
{
    const unsigned int h = serialDigit(controller);
    for (const SampleCu& s : CUS) {
        auto* cu = new s_NuboCu;
        std::snprintf(cu->cuadd, sizeof cu->cuadd, "%s", s.cuadd);
        // For serial 28824 the digit is 2, and offset 0x10 gives 0x2 * 0x1000 + 0x10 = 2010. The
        // last row keeps ABCD for any serial.
        cu->number = s.number != 0 ? s.number : h * 0x1000 + s.offset;
        std::snprintf(cu->type, sizeof cu->type, "%s", s.type);
        std::snprintf(cu->serial, sizeof cu->serial, "%s", s.serial);
        std::snprintf(cu->deviceCount, sizeof cu->deviceCount, "%d", s.devices);
        std::strcpy(cu->lparAccess, "XXXGROUP");
        std::snprintf(cu->description, sizeof cu->description, "%s", s.description);
        cu->controller = controller;
        controller->cus.push_back(cu);
    }
    for (int sw = 0; sw < 2; ++sw)
        for (int port : SWITCH_PORTS[sw]) {
            auto* p = new s_NuboPort;
            // The serial digit becomes the high half of the address: digit 2 gives 2 * 16 + 7 =
            // 0x27 for the first switch and 2 * 16 + 12 = 0x2C for the second.
            p->switchAddress = static_cast<int>(h * 16) + SWITCH_LOW[sw];
            p->port = port;
            controller->ports.push_back(p);
        }
    return 0;
}

// Needs sampleCus to have run for the same controller, because each range is tied to a control
// unit already in its list.
int NuboContext::sampleDevices(s_NuboController* controller)
{
    const unsigned int h = serialDigit(controller);
    for (const SampleRange& s : RANGES) {
        auto* d = new s_NuboDevice;
        d->number = h * 0x1000 + s.offset;
        d->count = s.count;
        std::snprintf(d->type, sizeof d->type, "%s", s.type);
        std::strcpy(d->subchannelSet, "0");
        d->cuNumber = s.cuNumber;
        d->unitAddress = s.unitAddress;
        std::strcpy(d->osAccess, "XXGROUP");
        std::snprintf(d->description, sizeof d->description, "%s", s.description);
        // Null when the controller has no control unit of that number, so code that follows d->cu
        // has to test it.
        d->cu = findCuOfDevice(controller, d);
        controller->devices.push_back(d);
    }
    return 0;
}
