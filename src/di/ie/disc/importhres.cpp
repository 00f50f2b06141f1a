#include <set>
#include <string>
#include <vector>

#include "di/hiwrap.h"
#include "di/hportconn.h"
#include "di/hportlnk.h"
#include "di/importh.h"
#include "importdisc.h"
#include "objs/safestr.h"
#include "objs/status.h"
#include "physrec.h"
#include "relset.h"
#include "textbuf.h"

namespace importhres {
namespace {

constexpr int32_t kVOLSERSize = 7;

// The chosen rows after the resolved ones, up to the first without a
// choice: the objects and column-0 texts of choice 0, and the rows of
// choice 1 handed to `kept`.
class ChosenRows {
public:
    template <class Kept> ChosenRows(DiscrepancyList* list, Kept kept)
    {
        const int32_t count = list->countObjects();
        const auto resolved = static_cast<int32_t>(list->getResolvedCount());
        LOCALASSERT(resolved <= count);
        objects_ = ocl_new(count - resolved + 1);
        texts_ = ocl_new(count - resolved + 1);
        for (int32_t row = resolved; row < count; ++row) {
            const int32_t choice = list->getAcceptedColumn(row);
            if (choice == -1)
                break;
            if (choice == 0) {
                objects_ = ocl_add(objects_, reinterpret_cast<intptr_t>(list->getObject(row)));
                texts_ = ocl_add(texts_, reinterpret_cast<intptr_t>(list->getColumnText(row, 0)));
            } else {
                kept(row);
            }
        }
    }
    ~ChosenRows()
    {
        ocl_del(objects_);
        ocl_del(texts_);
    }
    ChosenRows(const ChosenRows&) = delete;
    ChosenRows& operator=(const ChosenRows&) = delete;

    OCL objects() const { return objects_; }
    OCL texts() const { return texts_; }
    // The multiple updates send inside the unit's host change without
    // opening it: values sent outside one would never be committed.
    bool hostChangeOpen() const { return ocl_size(objects_) == 0 || di_hiUOWBeginHOMUpdate() != FALSE; }

private:
    OCL objects_;
    OCL texts_;
};

// A result that ends the resolve's pass when false.
bool applied(bool ok, DiscrepancyList* list)
{
    if (ok)
        list->advanceResolved();
    return ok;
}

// One port's step under its status text, "Disconnecting Port 0A.05...".
bool portStep(tagHPORT* hport, HWND window, bool connect)
{
    const std::string text =
        formatString(connect ? "Connecting %s..." : "Disconnecting %s...", HPortLnk_getHObjText(hport));
    msgstack_pushMessage(text.c_str());
    const bool ok = connect ? HPort_doConnects(hport, window) : HPort_doDisconnects(hport, window);
    msgstack_popMessage();
    return ok;
}

} // namespace
} // namespace importhres

using namespace importhres;

bool import_copyVOLSERToDevice(tagHDEV* hdev, LPCSTR volser)
{
    tagDEVICE* device = hdev->lpDevice;
    // A host device the plant does not hold (a file may keep one) has no
    // physical VOLSER to take the imported one.
    if (device == nullptr)
        return false;
    RECORD_CHECK(device, TYPE_DEVICE);
    physrec_save(device);
    safe_lstrcpy(device->szVOLSER, volser, kVOLSERSize);
    return true;
}

bool import_resolveHostUpdates(HWND, DiscrepancyList* list, ImportUpdateRoutine update)
{
    const ChosenRows chosen(list, [](int32_t) {});
    return applied(chosen.hostChangeOpen() && update(chosen.objects(), chosen.texts()) != FALSE, list);
}

bool import_resolveVOLSERs(HWND, DiscrepancyList* list, bool copyToPhysical)
{
    const ChosenRows chosen(list, [&](int32_t row) {
        auto* hdev = static_cast<tagHDEV*>(list->getObject(row));
        RECORD_CHECK(hdev, TYPE_HDEV);
        if (copyToPhysical)
            import_copyVOLSERToDevice(hdev, list->getColumnText(row, 1));
    });
    for (int32_t i = 0; i < ocl_size(chosen.objects()); ++i)
        RECORD_CHECK(reinterpret_cast<const tagHEADER*>(ocl_at(chosen.objects(), i)), TYPE_HDEV);
    return applied(chosen.hostChangeOpen() && di_hiHDevs_updateVOLSERs(chosen.objects(), chosen.texts(),
                                                                       "Updating device VOLSERs...") != FALSE,
                   list);
}

bool import_portHasNonCuPartner(const tagHPORT* hport)
{
    RelTemp desired;
    HPort_getDesiredHObjs(hport, desired.handle());
    for (int32_t i = 0; i < ocl_size(desired.get()); ++i)
        if (reinterpret_cast<const tagHEADER*>(ocl_at(desired.get(), i))->type != TYPE_HCU)
            return true;
    return false;
}

int32_t import_comparePorts(const tagHPORT* a, const tagHPORT* b)
{
    RECORD_CHECK(a, TYPE_HPORT);
    RECORD_CHECK(b, TYPE_HPORT);
    RECORD_CHECK(a->lpHSwitch, TYPE_HSWITCH);
    RECORD_CHECK(b->lpHSwitch, TYPE_HSWITCH);
    const uint32_t switchA = a->lpHSwitch->ulSwitchNum;
    const uint32_t switchB = b->lpHSwitch->ulSwitchNum;
    if (switchA != switchB)
        return switchA < switchB ? -1 : 1;
    if (a->ulPortNum != b->ulPortNum)
        return a->ulPortNum < b->ulPortNum ? -1 : 1;
    return 0;
}

bool SerialNumberDiscrepancyList::resolve(HWND window)
{
    return import_resolveHostUpdates(window, this, di_hiHObjs_updateMultipleSerialNums);
}

bool DescriptionDiscrepancyList::resolve(HWND window)
{
    return import_resolveHostUpdates(window, this, di_hiHObjs_updateMultipleDescriptions);
}

bool VOLSERDiscrepancyList::resolve(HWND window)
{
    return import_resolveVOLSERs(window, this, false);
}

bool HPortLabelDiscrepancyList::resolve(HWND window)
{
    return import_resolveHostUpdates(window, this, di_hiHPortSet_updateNames);
}

// Every link that is to go first, then the ports whose desired partners
// are all control units, then those with CHPIDs or ports among them. A
// failure ends its pass; the next pass runs all the same.
bool HPortLinkDiscrepancyList::resolve(HWND window)
{
    const ChosenRows chosen(this, [](int32_t) {});
    std::vector<tagHPORT*> ports;
    for (int32_t i = 0; i < ocl_size(chosen.objects()); ++i) {
        auto* hport = reinterpret_cast<tagHPORT*>(ocl_at(chosen.objects(), i));
        RECORD_CHECK(hport, TYPE_HPORT);
        ports.push_back(hport);
    }
    // Which ports go last is known from the physical side alone, also for
    // the ports a failed disconnect leaves unvisited.
    std::set<const tagHPORT*> notOnlyCus;
    for (const tagHPORT* hport : ports)
        if (import_portHasNonCuPartner(hport))
            notOnlyCus.insert(hport);
    bool ok = true;
    const auto pass = [&](bool connect, const auto& skipped) {
        for (tagHPORT* hport : ports) {
            if (skipped(hport))
                continue;
            if (!portStep(hport, window, connect)) {
                ok = false;
                return;
            }
        }
    };
    pass(false, [](const tagHPORT*) { return false; });
    pass(true, [&](const tagHPORT* hport) { return notOnlyCus.count(hport) != 0; });
    pass(true, [&](const tagHPORT* hport) { return notOnlyCus.count(hport) == 0; });
    return applied(ok, this);
}
