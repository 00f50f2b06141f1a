// Stand-in of the package transmit dialog; building the real one deletes it
// here. It records its call and answers as a test sets it.
#include <cstring>
#include <string>

#include "di/listrows.h"
#include "main/host/packagexmit.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "standin_answers.h"

namespace {

bool g_transmitted = false;

std::string packageNameOf(const uint8_t* record)
{
    const char* name = reinterpret_cast<const tagDPIRECORD*>(record)->szName;
    return std::string(name, strnlen(name, sizeof(tagDPIRECORD::szName)));
}

} // namespace

void standins_setPackagedlgsTransmitAnswer(bool transmitted)
{
    g_transmitted = transmitted;
}

TransmitPackageDialog::TransmitPackageDialog(const char* cardName, const char* /*defaultText*/, uint8_t* record,
                                             uint32_t size)
    : cardName_(cardName), record_(record), size_(size)
{
    LOCALASSERT(record != nullptr);
}

bool TransmitPackageDialog::doModal(HWND /*parent*/, LPCSTR templateName)
{
    calllog_record(std::string("TransmitPackageDialog::doModal(") + templateName + ", " + cardName_ + ", " +
                   packageNameOf(record_) + ", " + std::to_string(size_) + ")");
    return g_transmitted;
}
