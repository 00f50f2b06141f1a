// The workstation-side attributes of a controller: its flags, device type,
// physical description, display class and the controllers it is grouped
// with.
#include <cstring>

#include "di/ctrlchange.h"
#include "di/iehash.h"
#include "di/ietableid.h"
#include "di/pcu.h"
#include "di/subsystem.h"
#include "di/subsystp.h"
#include "di/unbinders.h"
#include "objs/records.h"
#include "workers.h"

namespace {

constexpr uint16_t kControllerNotInstalled = 0x1;

constexpr McfWord kControllerDisplayClasses[] = {
    {"DASD", 1},      {"Tape", 2},      {"Terminal", 4}, {"Unit record", 8}, {"Telecommunications", 16},
    {"MICR/OCR", 32}, {"Graphics", 64}, {"Other", 128},  {"Tambo CTC", 256},
};

bool controllerValueIsYes(const char* value)
{
    return std::strcmp(value, "Yes") == 0;
}

// Into the subsystem of the one controller the name finds, or into a new
// subsystem of its own type when none or several carry it.
void groupControllerWith(tagCONTROLLER* controller, const char* name)
{
    void* found = nullptr;
    tagSUBSYSTEM* target = nullptr;
    if (ieHash_findObject(IETABLE_CONTROLLER, name, &found) == 1)
        target = static_cast<tagCONTROLLER*>(found)->lpSubsystem;
    if (found != controller)
        controller_moveToSubsystem(controller, target);
    if (target == nullptr)
        return;
    // Communicator-grouped types keep their controllers in device order.
    if (target->lpSubsysType->lComGroup != 0)
        subsystem_sortControllers(target);
    pcu_subsystemRelabel(target, target->lpSubsysType);
    // The interfaces' keys follow their new labels.
    ieHash_forgetChildKeys();
}

// The description found becomes the type of the controller's subsystem;
// false when none is found.
bool setControllerType(tagCONTROLLER* controller, tagSUBSYSTYPE* type)
{
    if (type == nullptr)
        return false;
    mcf_save(controller->lpSubsystem);
    controller->lpSubsystem->lpSubsysType = type;
    return true;
}

} // namespace

int32_t applyControllerMismatch(s_mismatch* m)
{
    if (!mcf_isAttributeModify("applyControllerMismatch", m))
        return 0;
    auto* controller = static_cast<tagCONTROLLER*>(mcf_findByImport(m, IETABLE_CONTROLLER, m->name));
    if (controller == nullptr)
        return -1;
    const char* value = mcf_localValue(m);
    if (mcf_attributeIs(m, "Installed")) {
        mcf_save(controller);
        mcf_setFlag(&controller->wFlags, kControllerNotInstalled, !controllerValueIsYes(value));
    } else if (mcf_attributeIs(m, "Integrated")) {
        mcf_save(controller);
        mcf_setFlag(&controller->wFlags, CONTROLLER_INTEGRATED, controllerValueIsYes(value));
    } else if (mcf_attributeIs(m, "Device Type")) {
        mcf_save(controller);
        mcf_copyText(m, controller->szDevType, value);
    } else if (mcf_attributeIs(m, "PDF AbbrevId")) {
        if (!setControllerType(controller, subsystp_findByAbbrevId(value)))
            return -1;
    } else if (mcf_attributeIs(m, "PDF Name")) {
        if (!setControllerType(controller, subsystp_find(value)))
            return -1;
    } else if (mcf_attributeIs(m, "Display class")) {
        int32_t displayClass = 0;
        if (!mcf_codeOf(kControllerDisplayClasses, value, &displayClass))
            return mcf_failUnknownValue(m);
        mcf_save(controller);
        controller->wClass = static_cast<uint16_t>(displayClass);
    } else if (mcf_attributeIs(m, "Grouped with")) {
        groupControllerWith(controller, value);
    } else {
        return 0;
    }
    return mcf_succeed(m);
}
