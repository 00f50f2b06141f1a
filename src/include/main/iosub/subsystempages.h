// The pages of the I/O subsystem wizard: the overview, the controller
// attributes and type, the control units and their segments, the strings
// with their device interfaces and control units, and the Finish page. Each Edit class differs from its page only
// in its help context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/iosub/subsystemwizardcontext.h"
#include "main/wizard.h"
#include "objs/records.h"

// Help contexts of the Create and Copy pages, in sheet order, and of the
// Edit pages from the attributes page on.
constexpr int32_t SUBSYSWIZ_HELP[8] = {5940, 5941, 5945, 5946, 5947, 5948, 5949, 5953};
constexpr int32_t SUBSYSWIZ_EDIT_HELP[7] = {6031, 6032, 6033, 6034, 6035, 6036, 6037};

// The controls of the attributes page (12352).
constexpr int SWATTR_IDC_STEP = 1600;
constexpr int SWATTR_IDC_TYPE_GROUP = 1610;
constexpr int SWATTR_IDC_MODEL_LABEL = 1611;
constexpr int SWATTR_IDC_FROM_FILE = 1612;
constexpr int SWATTR_IDC_FROM_CONTROLLER = 1613;
constexpr int SWATTR_IDC_LIST_LABEL = 1614;
constexpr int SWATTR_IDC_LIST = 1615;
constexpr int SWATTR_IDC_CHOSEN_LABEL = 1616;
constexpr int SWATTR_IDC_CHOSEN = 1617;
constexpr int SWATTR_IDC_ATTRIBUTES_GROUP = 1620;
constexpr int SWATTR_IDC_COUNT_LABEL = 1621;
constexpr int SWATTR_IDC_COUNT = 1622;
constexpr int SWATTR_IDC_PREFIX_LABEL = 1623;
constexpr int SWATTR_IDC_PREFIX_DEFAULT = 1624;
constexpr int SWATTR_IDC_PREFIX_SPECIFY = 1625;
constexpr int SWATTR_IDC_PREFIX = 1626;
constexpr int SWATTR_IDC_CU_LABEL = 1630;
constexpr int SWATTR_IDC_CU_START = 1631;
constexpr int SWATTR_IDC_DEVICE_LABEL = 1632;
constexpr int SWATTR_IDC_DEVICE_START = 1633;
constexpr int SWATTR_IDC_SERIAL = 1092;
constexpr int SWATTR_IDC_SSID = 1093;
constexpr int SWATTR_IDC_ALL_CUS_LABEL = 1094;
constexpr int SWATTR_IDC_SERIAL_LABEL = 1095;
constexpr int SWATTR_IDC_SSID_LABEL = 1096;
constexpr int SWATTR_IDC_MESSAGE = 1640;

// The controls of the control-unit page (12353).
constexpr int SWCU_IDC_SERIAL = 1700;
constexpr int SWCU_IDC_FILTER = 1701;
constexpr int SWCU_IDC_TYPE = 1702;
constexpr int SWCU_IDC_START = 1703;
constexpr int SWCU_IDC_OFFSET = 1704;
constexpr int SWCU_IDC_SSID = 1705;
constexpr int SWCU_IDC_DESCRIPTION = 1706;
constexpr int SWCU_IDC_ADD = 1710;
constexpr int SWCU_IDC_REPEAT = 1711;
constexpr int SWCU_IDC_REMOVE = 1712;
constexpr int SWCU_IDC_RESET = 1713;
constexpr int SWCU_IDC_LIST = 1720;
constexpr int SWCU_IDC_NUMBER = 1730;
constexpr int SWCU_IDC_SEL_FILTER = 1731;
constexpr int SWCU_IDC_SEL_TYPE = 1732;
constexpr int SWCU_IDC_SEL_SSID = 1733;
constexpr int SWCU_IDC_SEL_DESCRIPTION = 1734;
constexpr int SWCU_IDC_UPDATE = 1735;
constexpr int SWCU_IDC_MESSAGE = 1740;

// What aToUnsignedLong reads from a text that is no hexadecimal number,
// and the characters the number fields take.
constexpr uint32_t SUBSYSWIZ_NOT_HEX = 0xFFFFFFFF;
constexpr int SUBSYSWIZ_NUMBER_CHARS = 4;
constexpr int SUBSYSWIZ_SERIAL_CHARS = 10;

// The controls of the control-unit to segment page (12354).
constexpr int SWSEG_IDC_SEGMENTS = 1800;
constexpr int SWSEG_IDC_CONNECT = 1810;
constexpr int SWSEG_IDC_DISCONNECT = 1811;
constexpr int SWSEG_IDC_CONNECT_ALL = 1812;
constexpr int SWSEG_IDC_DISCONNECT_ALL = 1813;
constexpr int SWSEG_IDC_CONNECTABLE = 1820;
constexpr int SWSEG_IDC_MESSAGE = 1830;

// The values of a prompt list the host answered with `rc` and `count`;
// false with the failure's code in *failure. A value that cannot be read
// ends the list where it stands.
bool subsystemWizard_readPromptList(int32_t rc, int32_t count, int32_t (*next)(char*), std::vector<std::string>& values,
                                    int32_t* failure);
// The channel-to-channel and director types no control unit of the wizard
// takes.
bool subsystemWizard_isRefusedCuType(const std::string& typeModel);

// What every page of the wizard shares: the context and the sheet's
// buttons, set after the sheet's own choice of them.
class SubsystemPage : public WizDialog {
public:
    explicit SubsystemPage(int32_t helpId) : WizDialog(helpId) {}
    void setContext(SubsystemWizardContext* context) { context_ = context; }
    SubsystemWizardContext* getContext() const { return context_; }

protected:
    void setButtons(bool back, bool next);
    // At most `chars` characters of the control's text, as they stand.
    std::string fieldText(int id, int chars) const;
    // The text set without its change notification acting on the page.
    void setField(int id, const std::string& text);
    void enable(int id, bool on);
    // "%.4X".
    static std::string hex4(uint32_t value);
    // The rows selected in the list box, as selectedrows_get answers them.
    std::vector<int32_t> listSelection(int id) const;
    bool isCreate() const { return context_->mode == SubsystemWizardMode::Create; }
    bool isCopy() const { return context_->mode == SubsystemWizardMode::Copy; }
    bool isEdit() const { return context_->mode == SubsystemWizardMode::Edit; }

    SubsystemWizardContext* context_ = nullptr;
    bool filling_ = false;
};

// The overview of the Create run: text only, no context.
class SubsystemWizardPage1 : public SubsystemPage {
public:
    SubsystemWizardPage1() : SubsystemPage(SUBSYSWIZ_HELP[0]) {}
};

// What the subsystem is modelled on, the number of controllers, the label
// prefix, the starting numbers, the serial number and the SSID.
class SubsystemWizardPage2 : public SubsystemPage {
public:
    SubsystemWizardPage2() : SubsystemWizardPage2(SUBSYSWIZ_HELP[1]) {}
    // Also sets the run's mode members; the controller is the Copy or
    // Edit run's.
    void setRunContext(SubsystemWizardContext* context, SubsystemWizardMode mode, tagCONTROLLER* controller);

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

protected:
    explicit SubsystemWizardPage2(int32_t helpId) : SubsystemPage(helpId) {}

private:
    void descriptionFileMode();
    void controllerMode();
    void fillControllerList();
    void chooseRow(int32_t row);
    void chooseType(int32_t row);
    void chooseController(int32_t row);
    // The steps of an edit change from the control on, in chain order.
    void editChain(int id);
    bool checkPrefix();
    bool checkCuStart();
    bool checkDeviceStart();
    void checkSsid();
    void updateNext();
    void enableNext();
    void disableNext();
    void showMessage(const std::string& text);
    void fillStringList();

    bool rowChosen_ = false;
    int32_t rowCount_ = 0;
    int32_t chosenRow_ = -1;
    int32_t builtRow_ = -1;
    std::vector<tagCONTROLLER*> controllers_;
    std::string displayClassName_;
    int32_t displayClassIndex_ = 0;
    int32_t controllerCount_ = 1;
    int32_t defaultControllerCount_ = 1;
    bool useDefaultPrefix_ = true;
    std::string defaultPrefix_;
    std::string specifiedPrefix_;
    std::string controllerLabel_;
    std::string controllerClassName_;
    std::string controllerSerial_;
    std::string controllerDeviceType_;
    bool validSsid_ = true;
    bool validPrefix_ = true;
    bool validCuStart_ = true;
    bool validDeviceStart_ = true;
};

class SubsystemEdtWizPage2 : public SubsystemWizardPage2 {
public:
    SubsystemEdtWizPage2() : SubsystemWizardPage2(SUBSYSWIZ_EDIT_HELP[0]) {}
};

// The control units of the subsystem: the filter and type lists from the
// host, the starting numbers, the list of control units ascending by
// number, and what keeps Next disabled.
class SubsystemWizardPage3 : public SubsystemPage {
public:
    SubsystemWizardPage3() : SubsystemWizardPage3(SUBSYSWIZ_HELP[2]) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

    // The number of segments of all controllers of the subsystem.
    int32_t countRequiredUnits() const;
    // The Filter list's nine entries, the current filter from the
    // subsystem's display class, then the Type list for its mask.
    void fillFilterAndTypes();
    // The Filter list's choice at the position, asking first when it
    // leaves the filter the page started with.
    void changeFilter(int32_t position);
    // Add, Remove, Update and Reset.
    void addControlUnits();
    void removeControlUnits();
    void updateSelectedControlUnit();
    void resetPage();

    // The rows selected last (at most SELECTED_ROWS_MAX).
    const std::vector<int32_t>& selectedRows() const { return selectedRows_; }
    const std::vector<uint32_t>& numbersInUse() const { return inUse_; }

protected:
    explicit SubsystemWizardPage3(int32_t helpId) : SubsystemPage(helpId) {}

private:
    bool describedByFile() const { return context_->fromDescriptionFile; }
    // A description-file run or an Edit.
    bool fieldsWork() const { return describedByFile() || isEdit(); }
    void initialisePage();
    void loadControlUnits();
    uint32_t firstFreeFrom(uint32_t number, bool* failed);
    int32_t rowFor(uint32_t number) const;
    void createControlUnit(bool inUse, const std::string& number, int32_t row);
    void removeRow(int32_t row);
    // The subsystem's control unit a loaded row stands for; null for none.
    IOControlUnit* loadedUnitOf(int32_t row);
    void renumberStringIndexes();
    void onSelectedNumberChange();
    void onSelectedSsidChange();
    void fillTypeList(const char* mask);
    void fillStartNumbers();
    bool isNumberFree(uint32_t number);
    void setDefaultOffset(const std::string& typeModel);
    void refillList();
    void updateNextState();
    void onListSelection();
    void emptySelectedFields(bool readOnly);
    void showSelectedControlUnit();
    std::string rowText(const IOControlUnit& unit) const;
    void showMessage(const std::string& text);
    void onStartNumberChange();
    bool checkOffset();
    bool checkSsid();

    std::string serialNumber_;
    std::string filterName_;
    std::string initialFilter_;
    int32_t displayClassIndex_ = 0;
    bool filterChangedByUser_ = false;
    bool filterChangeConfirmed_ = false;
    std::string typeModel_;
    std::string initialType_;
    int32_t listed_ = 0;
    int32_t required_ = 0;
    std::string workingNumber_;
    std::vector<uint32_t> rowNumbers_;
    std::vector<uint32_t> inUse_;
    uint32_t offset_ = 1;
    uint32_t repeat_ = 1;
    std::string ssid_;
    std::string description_;
    int32_t currentRow_ = -1;
    uint32_t shownNumber_ = 0;
    bool selectedNumberChanged_ = false;
    std::vector<int32_t> selectedRows_;
    bool moreUnitsNeeded_ = true;
    bool numbersInUsePresent_ = false;
    std::string neededText_;
};

class SubsystemEdtWizPage3 : public SubsystemWizardPage3 {
public:
    SubsystemEdtWizPage3() : SubsystemWizardPage3(SUBSYSWIZ_EDIT_HELP[1]) {}
};

// The control units connected to the segments of every controller, and
// those still to connect.
class SubsystemWizardPage4 : public SubsystemPage {
public:
    SubsystemWizardPage4() : SubsystemWizardPage4(SUBSYSWIZ_HELP[3]) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

    // A run modelled on a controller, or a description-file run whose
    // control units fill every segment alike.
    bool canDistributeEvenly();
    // True when every segment holds a control unit; except in an Edit the
    // segments take the control units their lines show.
    bool applyConnections();

protected:
    explicit SubsystemWizardPage4(int32_t helpId) : SubsystemPage(helpId) {}

private:
    struct SegmentLine {
        bool heading;
        int32_t controller;
        int32_t segment;
        int32_t unit;   // in the context's list; -1 on a heading
        int64_t number; // -1 on a heading
    };
    void fillLists();
    void fillSegmentList();
    void fillConnectableList();
    void connectSelected();
    void disconnectSelected();
    void connectAll();
    void disconnectAll();
    void afterConnect();
    void updateNextState();
    void onSegmentSelection();
    void onConnectableSelection();
    void addSegmentLine(const std::string& text, const SegmentLine& line, int32_t at);
    void addConnectableLine(int32_t unit, int32_t at);
    void moveToSegments(int32_t line, int32_t at);
    void moveToConnectable(int32_t line, int32_t at);
    std::string lineText(int id, int32_t index) const;
    std::string unitLine(const IOControlUnit& unit, const std::string& marks) const;
    int32_t unitIndexOf(const IOControlUnit& unit) const;
    const char* modeText() const;

    bool linesBuilt_ = false;
    std::vector<SegmentLine> segmentLines_;
    std::vector<int32_t> connectable_;
    bool headingSelected_ = false;
    bool connectableSelected_ = false;
    std::vector<int32_t> connectableRows_;
    int32_t perSegment_ = 0;
    bool answer_ = true;
};

class SubsystemEdtWizPage4 : public SubsystemWizardPage4 {
public:
    SubsystemEdtWizPage4() : SubsystemWizardPage4(SUBSYSWIZ_EDIT_HELP[2]) {}
};

// The controls of the strings page (12355).
constexpr int SWSTR_IDC_FILTER = 1900;
constexpr int SWSTR_IDC_TYPE = 1901;
constexpr int SWSTR_IDC_STRING_TYPES = 1902;
constexpr int SWSTR_IDC_LABEL = 1903;
constexpr int SWSTR_IDC_START = 1904;
constexpr int SWSTR_IDC_DEVICES = 1905;
constexpr int SWSTR_IDC_OFFSET = 1906;
constexpr int SWSTR_IDC_DESCRIPTION = 1907;
constexpr int SWSTR_IDC_ADD = 1910;
constexpr int SWSTR_IDC_REPEAT = 1911;
constexpr int SWSTR_IDC_REMOVE = 1912;
constexpr int SWSTR_IDC_RESET = 1913;
constexpr int SWSTR_IDC_LIST = 1920;
constexpr int SWSTR_IDC_SEL_LABEL = 1930;
constexpr int SWSTR_IDC_SEL_TYPE = 1931;
constexpr int SWSTR_IDC_SEL_DEVICES = 1932;
constexpr int SWSTR_IDC_SEL_START = 1933;
constexpr int SWSTR_IDC_SEL_DESCRIPTION = 1934;
constexpr int SWSTR_IDC_UPDATE = 1935;

// The types of channel-to-channel devices and directors no string of the
// wizard takes.
bool subsystemWizard_isRefusedDeviceType(const std::string& typeModel);

// The strings of the subsystem: the filter and type lists from the host,
// the string types of the chosen type, Add of like strings, the list of
// strings ascending by starting device number, and the selected string's
// fields.
class SubsystemWizardPage5 : public SubsystemPage {
public:
    SubsystemWizardPage5() : SubsystemWizardPage5(SUBSYSWIZ_HELP[4]) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

    // "ADD", "REMOVE", "SELECT", "UPDATE" and "RESET"; any other name does
    // nothing.
    void runAction(const std::string& action);
    const std::vector<int32_t>& selectedRows() const { return selectedRows_; }

protected:
    explicit SubsystemWizardPage5(int32_t helpId) : SubsystemPage(helpId) {}

private:
    bool describedByFile() const { return context_->fromDescriptionFile; }
    // A description-file run or an Edit.
    bool fieldsWork() const { return describedByFile() || isEdit(); }
    void initialisePage();
    int32_t fillDeviceClassFilter();
    void fillDeviceTypes(int32_t filter);
    void fillStringTypes();
    void chooseStringType();
    void addStrings();
    void removeStrings();
    void refillStringList();
    void showSelectedString();
    void updateSelectedString();
    void resetPage();
    void revertExistingStrings();
    void loadExistingStrings();
    void onTypeChange(int notificationCode);
    void onStartChange();
    void onSelectedStartChange();
    void onListSelection();
    void emptySelectedFields();
    void updateAdd();
    void clearType();
    std::string rowText(const IOString& string) const;
    // The loaded strings of the first controller with the current one's
    // identity: in its segments and their control units.
    std::vector<IOString*> loadedCopiesOf(const IOString& string);

    bool initialised_ = false;
    int32_t filterIndex_ = 0;
    std::string typeText_;
    bool typeChosen_ = false;
    bool typeEntered_ = false;
    std::vector<int32_t> stringTypeRows_;
    std::string label_;
    std::string startText_ = "0000";
    bool startValid_ = true;
    int32_t repeat_ = 1;
    std::string description_;
    std::vector<uint32_t> rowStarts_;
    // The current string's place in the context's strings; -1 for none.
    int32_t current_ = -1;
    std::vector<int32_t> selectedRows_;
    bool labelChanged_ = false;
    bool typeChanged_ = false;
    bool devicesChanged_ = false;
    bool startChanged_ = false;
    bool descriptionChanged_ = false;
    bool singleStringShown_ = false;
};

class SubsystemEdtWizPage5 : public SubsystemWizardPage5 {
public:
    SubsystemEdtWizPage5() : SubsystemWizardPage5(SUBSYSWIZ_EDIT_HELP[3]) {}
};

// The controls of the device-interface to string-interface page (12356).
constexpr int SWDISI_IDC_DEVICE_INTERFACES = 2000;
constexpr int SWDISI_IDC_CONNECT = 2010;
constexpr int SWDISI_IDC_DISCONNECT = 2011;
constexpr int SWDISI_IDC_CONNECT_ALL = 2012;
constexpr int SWDISI_IDC_DISCONNECT_ALL = 2013;
constexpr int SWDISI_IDC_CONNECTABLE = 2020;
constexpr int SWDISI_IDC_MESSAGE = 2030;

// Every device interface of every segment with the string interfaces
// connected to it, and the string interfaces still to connect; the even
// distribution of a description-file run.
class SubsystemWizardPage6 : public SubsystemPage {
public:
    SubsystemWizardPage6() : SubsystemWizardPage6(SUBSYSWIZ_HELP[5]) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

    // A run modelled on a controller, or a description-file run whose
    // strings share the device interfaces alike.
    bool canDistributeEvenly();

protected:
    explicit SubsystemWizardPage6(int32_t helpId) : SubsystemPage(helpId) {}

private:
    struct Row {
        bool deviceInterface;
        int32_t controller;
        int32_t segment;
        int32_t deviceInterfaceIndex;
        int32_t string;          // in the context's list; -1 on a device-interface row
        int32_t stringInterface; // in its string; -1 on a device-interface row
    };
    struct Connectable {
        int32_t string;
        int32_t stringInterface;
    };
    void buildLists();
    void buildDeviceInterfaceList();
    void fillConnectableList();
    void showConnectionsOfController();
    void connectRow(int32_t left, int32_t right);
    void disconnectRow(int32_t left, int32_t right);
    void connectSelected();
    void disconnectSelected();
    void connectAll();
    void disconnectAll();
    void writeConnections();
    void addNewStringsToSegment();
    void updateWizardButtons();
    void onDeviceListSelection();
    void onConnectableSelection();
    void insertLeft(int32_t at, const Row& row, const std::string& text);
    void insertRight(int32_t at, const Connectable& entry, const std::string& text);
    std::string interfaceText(int32_t string, int32_t stringInterface, bool marked) const;
    int32_t leftSelection() const;
    bool hasConnectedRows() const;
    void showMessage(const std::string& text);

    bool listsBuilt_ = false;
    bool deviceInterfaceSelected_ = false;
    bool connectableSelected_ = false;
    std::vector<Row> left_;
    std::vector<Connectable> right_;
    std::vector<int32_t> rightSelection_;
    int32_t perDeviceInterface_ = 0;
};

class SubsystemEdtWizPage6 : public SubsystemWizardPage6 {
public:
    SubsystemEdtWizPage6() : SubsystemWizardPage6(SUBSYSWIZ_EDIT_HELP[4]) {}
};

// The controls of the control-unit to string page (12357).
constexpr int SWCUSTR_IDC_CONTROL_UNITS = 2100;
constexpr int SWCUSTR_IDC_CONNECT = 2110;
constexpr int SWCUSTR_IDC_DISCONNECT = 2111;
constexpr int SWCUSTR_IDC_CONNECT_ALL = 2112;
constexpr int SWCUSTR_IDC_DISCONNECT_ALL = 2113;
constexpr int SWCUSTR_IDC_STRINGS = 2120;
constexpr int SWCUSTR_IDC_REACHABLE = 2121;
constexpr int SWCUSTR_IDC_MESSAGE = 2130;

// Every control unit with the strings attached to it, all strings of the
// run, and the control units the selected string reaches through its
// string interfaces; Next binds each string to its control unit.
class SubsystemWizardPage7 : public SubsystemPage {
public:
    SubsystemWizardPage7() : SubsystemWizardPage7(SUBSYSWIZ_HELP[6]) {}

    BOOL onInitDialog(HWND focusControl) override;
    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizNext(PSHNOTIFY* notification) override;

    // One controller whose control units share the strings alike.
    bool canDistributeEvenly();

protected:
    explicit SubsystemWizardPage7(int32_t helpId) : SubsystemPage(helpId) {}

private:
    struct Row {
        bool controlUnit;
        int32_t controller;
        int32_t segment;
        int32_t unit;
        int32_t string; // in the context's list; -1 on a control-unit row or where none is known
    };
    bool fieldsWork() const { return context_->fromDescriptionFile || isEdit(); }
    bool copiesController() const { return !context_->fromDescriptionFile && !isEdit(); }
    void buildLists();
    void fillStringList();
    void fillStringListFromSubsystem();
    void fillControlUnitList();
    void assignStringsToControlUnit(int32_t& next);
    void listAttachedStrings(const IOControlUnit& unit);
    void fillReachableList(const IOString& string);
    bool attachString(int32_t string, int32_t unitRow);
    void connectSelected();
    void disconnectSelected();
    void connectAll();
    void disconnectAll();
    void bindStringsToControlUnits();
    void onControlUnitSelection();
    void onStringSelection();
    void insertLeft(int32_t at, const Row& row, const std::string& text);
    void removeLeft(int32_t row);
    bool hasStringRows() const;
    std::string stringRow(const IOString& string, const char* lead, bool marked) const;
    std::string mark(const IOString& string) const;
    void showMessage(const std::string& text);

    bool listsBuilt_ = false;
    bool controlUnitSelected_ = false;
    bool stringSelected_ = false;
    std::vector<Row> left_;
    std::vector<int32_t> right_;
    std::vector<std::string> shownNumbers_;
    int32_t perUnit_ = 0;
    int32_t leftRow_ = -1;
    int32_t rightRow_ = -1;
};

class SubsystemEdtWizPage7 : public SubsystemWizardPage7 {
public:
    SubsystemEdtWizPage7() : SubsystemWizardPage7(SUBSYSWIZ_EDIT_HELP[5]) {}
};

// The controls of the Finish page (12358).
constexpr int SWFIN_IDC_TEXT = 2200;
constexpr int SWFIN_IDC_MESSAGE1 = 2210;
constexpr int SWFIN_IDC_MESSAGE2 = 2211;
constexpr int SWFIN_IDC_SAVE = 2212;
constexpr int SWFIN_IDC_STATUS = 2220;

// Each showing writes the whole model into the configuration in a unit of
// work of its own and lists what the subsystem contains; Finish keeps the
// work, Back and Cancel undo it.
class SubsystemWizardPage8 : public SubsystemPage {
public:
    SubsystemWizardPage8() : SubsystemWizardPage8(SUBSYSWIZ_HELP[7]) {}

    LRESULT onCommand(int id, HWND controlWindow, int notificationCode) override;
    LRESULT onSetActive(PSHNOTIFY* notification) override;
    LRESULT onWizBack(PSHNOTIFY* notification) override;
    LRESULT onReset(PSHNOTIFY* notification) override;
    LRESULT onWizFinish(PSHNOTIFY* notification) override;

    bool isValidated() const { return validated_; }
    bool isWorkOpen() const { return workOpen_; }
    // What the subsystem contains, as the page lists it.
    std::string summary();

protected:
    explicit SubsystemWizardPage8(int32_t helpId) : SubsystemPage(helpId) {}

private:
    void verify(std::string& text);
    void backOut();

    bool validated_ = false;
    bool workOpen_ = false;
};

class SubsystemEdtWizPage8 : public SubsystemWizardPage8 {
public:
    SubsystemEdtWizPage8() : SubsystemWizardPage8(SUBSYSWIZ_EDIT_HELP[6]) {}
};
