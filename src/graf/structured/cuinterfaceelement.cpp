/*
 * Fills an element with a controller's details, the place and type of one of its interfaces, and
 * the strings the controller reaches. The segment is found through the interface's adapter, while
 * the strings come from the controller as a whole and not from this interface. The form carries
 * the two points on which callers may differ: how the adapter id is printed and whether an empty
 * list of strings is still shown.
 */
#include "cuinterfaceelement.h"

#include "di/relsets.h"
#include "graf/reportnode.h"
#include "objs/oclcpp.h"
#include "reporttext.h"

namespace {

constexpr int32_t NO_SYSTEM_ADAPTER = -1;

} // namespace

void addCuInterfaceElement(ReportGenerator& generator, const tagCUINT* interface, const tagCONTROLLER* controller,
                           ReportNode* element, const CuInterfaceElementForm& form)
{
    generator.addControllerDetails(controller, element, true);
    const tagCA* adapter = interface->lpCuIntCA;
    // The segment hangs on the adapter, so an interface without an adapter has neither, and both
    // are passed on as empty text.
    const tagSEGMENT* segment = adapter != nullptr ? adapter->lpCASegment : nullptr;
    element->addChild("segment", segment != nullptr ? recordText(segment->szName) : "", true);
    element->addChild("adapter", adapter != nullptr ? recordText(adapter->szName) : "", true);
    element->addChild("interface", recordText(interface->szName), true);
    element->addChild("interface-type", ReportGenerator::interfaceTypeText(interface->cm.lInterfaceType), false);
    if (interface->lSAID != NO_SYSTEM_ADAPTER)
        element->addNumberChild("system-adapter-id", interface->lSAID, form.adapterIdFormat);
    OclTemplate<tagHOS> strings(4);
    controller_hosSet(controller, strings.getOclRef());
    // Without strings the form decides between no reached-strings element and an empty one.
    if (strings.size() == 0 && !form.stringsWhenNone)
        return;
    ReportNode* reached = element->addChild("reached-strings", "", false);
    for (int32_t i = 0; i < strings.size(); ++i)
        generator.addStringDetails(strings.at(i), reached->addChild("string", "", false), true);
}
