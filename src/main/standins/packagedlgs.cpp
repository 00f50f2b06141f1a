// Stand-ins of the package create and edit dialog and the transmit dialog;
// building the real ones deletes them here. Each records its call; the
// create and edit dialog lets a test fill its working record and sends it
// as the dialog would, recording the host field a refusal names.
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "di/hiwrap.h"
#include "di/listrows.h"
#include "hi/himsg.h"
#include "main/host/packageedit.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "standin_answers.h"

namespace {

std::function<bool(uint8_t* working, bool edit)> g_packageFill;
bool g_transmitted = false;

std::string packageNameOf(const uint8_t* record)
{
    const char* name = reinterpret_cast<const tagDPIRECORD*>(record)->szName;
    return std::string(name, strnlen(name, sizeof(tagDPIRECORD::szName)));
}

} // namespace

void standins_setPackagedlgsEditAnswer(std::function<bool(uint8_t* working, bool edit)> fill)
{
    g_packageFill = std::move(fill);
}

void standins_setPackagedlgsTransmitAnswer(bool transmitted)
{
    g_transmitted = transmitted;
}

AddOrEditPackageDialog::AddOrEditPackageDialog(uint8_t** record, bool edit) : record_(record), edit_(edit)
{
    LOCALASSERT(record != nullptr && *record != nullptr);
}

bool AddOrEditPackageDialog::doModal(HWND /*parent*/, LPCSTR templateName)
{
    calllog_record(std::string("AddOrEditPackageDialog::doModal(") + templateName + ", " +
                   (edit_ ? "edit " + packageNameOf(*record_) : std::string("add")) + ")");
    uint8_t working[sizeof(tagDPIRECORD)] = {};
    if (edit_)
        std::memcpy(working, *record_, sizeof working);
    if (!g_packageFill || !g_packageFill(working, edit_))
        return false;
    if (edit_ && std::memcmp(working, *record_, sizeof working) == 0)
        return false;
    uint8_t* sent = working;
    if (!di_hiDPI_AddOrUpdate(&sent, edit_ ? 1 : 0)) {
        calllog_record(std::string("AddOrEditPackageDialog: refused on ") + hiGetErrFieldStr());
        return false;
    }
    if (edit_)
        std::memcpy(*record_, working, sizeof working);
    else
        *record_ = sent;
    return true;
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
