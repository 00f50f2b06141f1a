// The dialogs of the multiple connect: several sources of one controller
// or switch, each paired with a target interface of the model's
// connectable containers, and all pairs connected at once. The bases hold
// what every such dialog shares; the regular dialog ("SELECT_MULTIPLE")
// builds on them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "di/conintf.h"
#include "main/wizard.h"
#include "objs/ocl.h"

class SelectMultInterfaceDialog : public WizDialog {
public:
    explicit SelectMultInterfaceDialog(int32_t helpId) : WizDialog(helpId) {}

    virtual bool isEligible(const ConnectionInterface& ci, HWND window) = 0;
    virtual bool acceptsInterface(const ConnectionInterface& /*ci*/) { return true; }
    virtual std::string getInterfaceText(const ConnectionInterface& ci) { return ci.getName(); }
    virtual std::string getInterfaceSpanText(const ConnectionInterface& ci) { return ci.getSpanName(); }
    virtual void connectPhysicalOnly() = 0;

protected:
    std::set<OBJTYPEID> shownTypes;
    ConnectionInterface unused1;
    ConnectionInterface unused2;
};

class SelectMultConnectionTargetsDialog : public SelectMultInterfaceDialog {
public:
    explicit SelectMultConnectionTargetsDialog(int32_t helpId) : SelectMultInterfaceDialog(helpId) {}

    virtual bool onStandard() { return true; }
    virtual bool initialPermanent() { return false; }
    virtual int initialCableButton() { return 0; }

protected:
    std::vector<ConnectionInterface> sources;
    ConnectionInterface source;
    bool allowConnectAll = true;
};

class SelectMultRegularTargetDialog : public SelectMultConnectionTargetsDialog {
public:
    SelectMultRegularTargetDialog() : SelectMultConnectionTargetsDialog(5324) {}

    // The sources (`count` of them, of the kind of main_connectMultiple)
    // paired and connected; 1 after a connect that changed something.
    int32_t run(HWND owner, OCL sourceObjects, int32_t count, uint8_t* cancelled, int32_t kind);

    bool isEligible(const ConnectionInterface& ci, HWND window) override;
    void connectPhysicalOnly() override;
};
