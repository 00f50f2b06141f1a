// The pages of the OS configuration, EDT and esoteric-group copy wizards:
// the context the target page fills and the summary page reads, each
// wizard's target and summary pages, and the wizards that own them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "main/copywiz/copywizard.h"
#include "main/opsys/copyoswiz.h"
#include "objs/records.h"

void copyos_registerTemplates(HINSTANCE module);

struct CopyOSEDTEsotericContext {
    virtual ~CopyOSEDTEsotericContext() = default;
    tagHEADER* source = nullptr;
    char osConfigName[9] = {};
    uint32_t osType = 0;
    char description[33] = {};
    char edtId[3] = {};
    char edtDescription[33] = {};
    char esotericName[9] = {};
    int32_t token = 0;
    bool vioEligible = false;
    bool tokenGiven = false;
};

// A target page: the name field read into the context on activation and
// on every change, Next offered only while it holds text.
class CopyOSTargetPage : public CopyWizardPage {
public:
    CopyOSTargetPage(const char* pageName, int32_t helpId, int nameId);
    void setContext(CopyOSEDTEsotericContext* context) { context_ = context; }
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

protected:
    // The name field into the context, its buttons set.
    void nameChanged();
    virtual void readName(const std::string& text) = 0;
    // An error message, the field's text selected, the page kept.
    LRESULT refuse(const std::string& text, int control);

    CopyOSEDTEsotericContext* context_ = nullptr;

private:
    int nameId_;
};

class CopyOSWizardTarget : public CopyOSTargetPage {
public:
    CopyOSWizardTarget();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

private:
    void readName(const std::string& text) override;
};

class CopyEDTWizardTarget : public CopyOSTargetPage {
public:
    CopyEDTWizardTarget();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

private:
    void readName(const std::string& text) override;
};

class CopyEDGWizardTarget : public CopyOSTargetPage {
public:
    CopyEDGWizardTarget();
    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

private:
    void readName(const std::string& text) override;
};

// The summary page of a copy: the copy on activation in its unit of work.
class CopyOSSummaryPage : public CopySummaryPage {
public:
    CopyOSSummaryPage();
    void setContext(CopyOSEDTEsotericContext* context) { context_ = context; }
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual bool copy() = 0;
    virtual std::string failureLine() const = 0;

    CopyOSEDTEsotericContext* context_ = nullptr;
};

class CopyOSWizardSummary : public CopyOSSummaryPage {
    bool copy() override;
    std::string failureLine() const override;
};

class CopyEDTWizardSummary : public CopyOSSummaryPage {
    bool copy() override;
    std::string failureLine() const override;
};

class CopyEDGWizardSummary : public CopyOSSummaryPage {
    bool copy() override;
    std::string failureLine() const override;
};
