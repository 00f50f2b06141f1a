// The configuration packages of the UPKO in use, read from the host at
// every opening ("PACKAGES_LIST", Edit > Configuration Packages...): create,
// edit and delete in a work UPKO, each a unit of work; transmit from a
// production UPKO; the members of a package ("PACKAGE_OBJECTS_LIST") and
// the objects added to it ("PACKAGE_ADD_OBJECTS_LIST"). The list dialog
// keeps, for its run, which OS configurations and processors each package
// holds; the member dialogs read and change that bookkeeping after each
// request the host accepted.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <plat/windows.h>

#include "main/headerlistview.h"
#include "main/objlistdlg.h"
#include "main/recordtype.h"
#include "main/windialog.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

struct PackageMemberRow;

constexpr char PACKAGELIST_DIALOG[] = "PACKAGES_LIST";
constexpr char PACKAGEOBJECTS_DIALOG[] = "PACKAGE_OBJECTS_LIST";
constexpr char PACKAGEADD_DIALOG[] = "PACKAGE_ADD_OBJECTS_LIST";

constexpr int PACKAGELIST_IDC_ADD = 3002;
constexpr int PACKAGELIST_IDC_EDIT = 3018;
constexpr int PACKAGELIST_IDC_DELETE = 1002;
constexpr int PACKAGELIST_IDC_OBJECTS = 3026;
constexpr int PACKAGELIST_IDC_TRANSMIT = 1001;

constexpr int PACKAGEOBJECTS_IDC_TEXT = 1030;
constexpr int PACKAGEOBJECTS_IDC_LIST = 1031;
constexpr int PACKAGEOBJECTS_IDC_ADD_OS = 1032;
constexpr int PACKAGEOBJECTS_IDC_ADD_PROCESSORS = 1033;
constexpr int PACKAGEOBJECTS_IDC_REMOVE = 1034;
constexpr int PACKAGEOBJECTS_IDC_ALL = 1035;
constexpr int PACKAGEOBJECTS_IDC_OS_ONLY = 1036;
constexpr int PACKAGEOBJECTS_IDC_PROCESSORS_ONLY = 1037;

// The three templates; registered again they are replaced.
void packagelist_registerTemplates(HINSTANCE module);

class PackageListDialog : public ObjectListDialog {
public:
    using Objects = std::vector<tagHEADER*>;

    PackageListDialog();
    ~PackageListDialog() override;

    // Runs "PACKAGES_LIST" titled "Configuration Packages" over the record
    // type; true when the dialog ended with a non-zero result.
    bool setUp(HWND parent, const RecordType* type);

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onOK() override;
    void reloadObjects() override;

    std::string getCurrentPackageName() const { return currentPackageName_; }
    // The first 8 characters of a package record's name field, which need
    // not be terminated; trailing blanks are dropped.
    void setCurrentPackageName(const char* nameField);
    // 'W' work UPKO, 'P' production UPKO, anything else neither.
    char getUpkoKind() const { return upkoKind_; }

    // The current package's members of the kind, or every object of the
    // kind, appended and sorted.
    void collectPackageOsConfigs(Objects& out) const;
    void collectPackageProcessors(Objects& out) const;
    void collectAllOsConfigs(Objects& out) const;
    void collectAllProcessors(Objects& out) const;
    // The current package gains or loses the objects.
    void addMembers(const Objects& objects);
    void removeMembers(const Objects& objects);
    // A member the host names that no object of the model matches: listed
    // under its host name, never sent to the host.
    static bool isUnmatchedMember(const tagHEADER* member);
    // After a change the host accepted: Close for Cancel, and a work UPKO's
    // configuration marked changed.
    void afterChange();
    void updateButtons();

private:
    using Members = std::multimap<std::string, tagHEADER*>;

    static void collectMembers(const Members& members, const std::string& package, Objects& out);
    static void collectAll(const std::map<std::string, tagHEADER*>& objects, Objects& out);
    void enterMember(Members& members, const std::map<std::string, tagHEADER*>& byName, OBJTYPEID kind,
                     const uint8_t* record);
    void forgetPackageMembers();
    void freeOwnedBlocks();
    // The first selected package; null when none is.
    uint8_t* firstSelected() const;
    bool hasMembers(const uint8_t* package) const;
    void addPackage();
    void editPackage();
    void deletePackages();
    void showObjects();
    void transmitPackage();

    OclTemplate<void> packages_;
    std::set<void*> ownedBlocks_;
    std::map<std::string, tagHEADER*> osConfigsByName_;
    Members packageOsConfigs_;
    std::map<std::string, tagHEADER*> processorsByName_;
    Members packageProcessors_;
    std::vector<std::unique_ptr<PackageMemberRow>> unmatched_;
    std::string currentPackageName_;
    char upkoKind_ = 0;
};

// The members of the current package, filtered by kind by the radio button
// last chosen in this run of the program; members added and removed in a
// work UPKO.
class PackageObjectsListDialog : public WinDialog {
public:
    explicit PackageObjectsListDialog(PackageListDialog* owner);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;

    // The filter radio button the next member dialog starts with.
    static int getObjectFilterChoice();
    static void setObjectFilterChoice(int id);

private:
    void collectShownObjects();
    void updateButtons();
    void refreshList();
    void afterChange();
    void removeSelected();
    void runAddDialog(bool osConfigs);

    ObjectListView<tagHEADER*>* list_ = nullptr;
    PackageListDialog* owner_;
    std::vector<tagHEADER*> shown_;
};

// The OS configurations or processors not yet members, to add to the
// current package; true from doModal when objects were added.
class PackageAddObjectsListDialog : public WinDialog {
public:
    PackageAddObjectsListDialog(PackageListDialog* owner, bool osConfigs);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onOK() override;

private:
    ObjectListView<tagHEADER*>* list_ = nullptr;
    PackageListDialog* owner_;
    bool osConfigs_;
};
