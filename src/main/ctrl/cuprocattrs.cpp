// What both editors of a control unit's processor attributes share: the
// two value tables, the host's proposal lists, the first range, CUADD,
// protocol and concurrency fields, and the single editor's template.
#include "cuprocattrs.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/wm.h>

#include "cuprompts.h"
#include "di/convert.h"
#include "di/genctl.h"
#include "di/gennum.h"
#include "di/genwin.h"
#include "di/hiterat.h"
#include "hi/hiprompt.h"
#include "main/ctrl/cuprocdefs.h"
#include "main/dlgtemplate.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oclcpp.h"
#include "objs/util.h"

namespace {

const VALUETEXT kProtocols[] = {{0, ""}, {1, "D"}, {2, "S"}, {3, "S4"}};
const VALUETEXT kConcurrencyLevels[] = {{0, ""}, {1, "1"}, {2, "2"}, {3, "3"}};
constexpr int32_t PROTOCOL_COUNT = static_cast<int32_t>(std::size(kProtocols));
constexpr int32_t CONCURRENCY_COUNT = static_cast<int32_t>(std::size(kConcurrencyLevels));

// What the fields take.
constexpr int32_t PROTOCOL_SIZE = 2;
constexpr int32_t CONCURRENCY_SIZE = 1;

// The four combos with proposals, in the order of the fill flags.
constexpr int kPromptCombos[] = {PCUPROC_IDC_UNIT_ADDRESS, PCUPROC_IDC_CUADD, PCUPROC_IDC_PROTOCOL,
                                 PCUPROC_IDC_CONCURRENCY};

std::string lookup(const VALUETEXT* table, int32_t count, uint32_t value)
{
    char text[sizeof table->szText] = {};
    convert_ulValue2szValue(table, count, value, text);
    return text;
}

void addItem(HWND dialog, int id, const char* text)
{
    SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

template <class Count>
bool fillPrompt(HWND dialog, int id, Count count, int32_t (*next)(char*), const std::function<void(const char*)>& add)
{
    int32_t n = 0;
    const int32_t rc = count(&n);
    if (!cuprompt_readPrompt(dialog, rc, n, next, add))
        return false;
    gen_comboSelEditFieldInList(dialog, id);
    return true;
}

bool fillAsTheyCome(HWND dialog, int id, int32_t (*count)(tagHCU*, tagHCP*, OCL, int32_t*), int32_t (*next)(char*),
                    tagHCU* cu, tagHCP* hcp, OCL chpids)
{
    return fillPrompt(
        dialog, id, [&](int32_t* n) { return count(cu, hcp, chpids, n); }, next,
        [&](const char* value) { addItem(dialog, id, value); });
}

} // namespace

std::string cuproc_protocolText(uint32_t protocol)
{
    return lookup(kProtocols, PROTOCOL_COUNT, protocol);
}

std::string cuproc_concurrencyText(uint32_t level)
{
    return lookup(kConcurrencyLevels, CONCURRENCY_COUNT, level);
}

bool cuproc_fillUnitAddresses(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids)
{
    return fillPrompt(
        dialog, id, [&](int32_t* n) { return hiCUUnitAddCount(cu, hcp, chpids, n); }, hiNextCUUnitAdd,
        [&](const char* proposal) {
            unsigned first = 0;
            int units = 0;
            if (std::sscanf(proposal, "%2X%d", &first, &units) != 2)
                return;
            // The host's count cannot take the addresses past FF.
            for (unsigned address = first;
                 address < first + static_cast<unsigned>(std::max(units, 0)) && address < CUPROC_UNIT_ADDRESSES;
                 ++address) {
                char text[8] = {};
                std::snprintf(text, sizeof text, "%02X", address);
                addItem(dialog, id, text);
            }
        });
}

bool cuproc_fillLogicalAddresses(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids)
{
    return fillAsTheyCome(dialog, id, hiCULogicalAddCount, hiNextCULogicalAdd, cu, hcp, chpids);
}

bool cuproc_fillProtocols(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids)
{
    return fillAsTheyCome(dialog, id, hiCUProtocolCount, hiNextCUProtocol, cu, hcp, chpids);
}

bool cuproc_fillConcurrencyLevels(HWND dialog, int id, tagHCU* cu, tagHCP* hcp, OCL chpids)
{
    return fillAsTheyCome(dialog, id, hiCUIOConcurCount, hiNextCUIOConcur, cu, hcp, chpids);
}

std::string cuproc_typeModelText(const tagHCU* cu)
{
    char text[RINGSTRING_SIZE] = {};
    makeTypeModelString(text, cu->szCuUnit, cu->szCuModel);
    return text;
}

std::vector<tagHCUPROC_UNITADDRRNG> cuproc_rangesOf(const tagHCUPROC* attachment)
{
    std::vector<tagHCUPROC_UNITADDRRNG> ranges;
    const uint32_t count = std::min<uint32_t>(attachment->ulUnitAddrNum, LHCAI_RANGES);
    for (uint32_t i = 0; i < count; ++i)
        ranges.push_back({attachment->ulUnitAddr[i], attachment->ulUnitAddrRange[i]});
    return ranges;
}

bool cuproc_attributesOf(tagHCUPROC* attachment, uint32_t* protocol, uint32_t* concurrency)
{
    HCuProcAttrs attrs{};
    const bool read = HCuProc_getAttrs(attachment, &attrs) == 0;
    *protocol = read ? attrs.ulProtocol : 0;
    *concurrency = read ? attrs.ulConcurrency : 0;
    return read;
}

void CuProcAttrDialog::showRanges()
{
    char address[8] = {};
    char units[16] = {};
    if (!ranges_.empty()) {
        std::snprintf(address, sizeof address, "%02X", static_cast<unsigned>(ranges_[0].ulUnitAddr));
        std::snprintf(units, sizeof units, "%d", static_cast<int>(ranges_[0].ulUnitAddrRange + 1));
    }
    SetDlgItemText(hwnd, PCUPROC_IDC_UNIT_ADDRESS, address);
    SetDlgItemText(hwnd, PCUPROC_IDC_UNITS, units);
    char more[RINGSTRING_SIZE] = {};
    const int further = ranges_.empty() ? 0 : static_cast<int>(ranges_.size()) - 1;
    std::snprintf(more, sizeof more, RingString(MSGID_ADDITIONAL_RANGES), further);
    SetDlgItemText(hwnd, PCUPROC_IDC_MORE_RANGES, more);
}

void CuProcAttrDialog::showAttributes(uint32_t cuAddr, bool given, uint32_t protocol, uint32_t concurrency)
{
    char text[16] = {};
    if (cuAddr != CUPROC_NO_CUADD || given)
        std::snprintf(text, sizeof text, "%lX", static_cast<unsigned long>(cuAddr));
    SetDlgItemText(hwnd, PCUPROC_IDC_CUADD, text);
    SetDlgItemText(hwnd, PCUPROC_IDC_PROTOCOL, cuproc_protocolText(protocol).c_str());
    SetDlgItemText(hwnd, PCUPROC_IDC_CONCURRENCY, cuproc_concurrencyText(concurrency).c_str());
}

void CuProcAttrDialog::prepareFields()
{
    const std::pair<int, int32_t> limits[] = {
        {PCUPROC_IDC_UNIT_ADDRESS, CUPROC_ADDRESS_SIZE}, {PCUPROC_IDC_UNITS, CUPROC_UNITS_SIZE},
        {PCUPROC_IDC_CUADD, CUPROC_ADDRESS_SIZE},        {PCUPROC_IDC_PROTOCOL, PROTOCOL_SIZE},
        {PCUPROC_IDC_CONCURRENCY, CONCURRENCY_SIZE},
    };
    for (const auto& [id, size] : limits)
        SendDlgItemMessage(hwnd, id, id == PCUPROC_IDC_UNITS ? EM_LIMITTEXT : CB_LIMITTEXT, static_cast<WPARAM>(size),
                           0);
    std::fill(std::begin(filled_), std::end(filled_), false);
    for (int id : kPromptCombos)
        gen_preparePromptableCombo(hwnd, id);
}

bool CuProcAttrDialog::onPromptDropDown(int id, int code)
{
    const int* at = std::find(std::begin(kPromptCombos), std::end(kPromptCombos), id);
    if (code != CBN_DROPDOWN || at == std::end(kPromptCombos))
        return false;
    bool& filled = filled_[at - std::begin(kPromptCombos)];
    if (filled)
        return true;
    OclTemplate<tagHCHPID> chpids(8);
    HCu_HChpidSetForHCP(promptCu_, promptHcp_, chpids.getOclRef());
    switch (id) {
    case PCUPROC_IDC_UNIT_ADDRESS:
        filled = cuproc_fillUnitAddresses(hwnd, id, promptCu_, promptHcp_, chpids.getOcl());
        break;
    case PCUPROC_IDC_CUADD:
        filled = cuproc_fillLogicalAddresses(hwnd, id, promptCu_, promptHcp_, logicalAddressChpids(chpids.getOcl()));
        break;
    case PCUPROC_IDC_PROTOCOL:
        filled = cuproc_fillProtocols(hwnd, id, promptCu_, promptHcp_, chpids.getOcl());
        break;
    default:
        filled = cuproc_fillConcurrencyLevels(hwnd, id, promptCu_, promptHcp_, chpids.getOcl());
        break;
    }
    return true;
}

bool CuProcAttrDialog::readFirstRange()
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t address = gen_ulGetDlgItemHex(hwnd, PCUPROC_IDC_UNIT_ADDRESS, &valid, &empty);
    if (!valid || empty || address >= CUPROC_UNIT_ADDRESSES) {
        gen_invalidComboValue(hwnd, PCUPROC_IDC_UNIT_ADDRESS);
        return false;
    }
    const uint32_t units = gen_ulGetDlgItemDecimal(hwnd, PCUPROC_IDC_UNITS, &valid, &empty);
    // A range past unit address FF is none the host can hold.
    if (!valid || empty || units == 0 || units > CUPROC_UNIT_ADDRESSES - address) {
        gen_invalidEditValue(hwnd, PCUPROC_IDC_UNITS);
        return false;
    }
    const tagHCUPROC_UNITADDRRNG first{address, units - 1};
    if (ranges_.empty())
        ranges_.push_back(first);
    else
        ranges_[0] = first;
    return true;
}

void CuProcAttrDialog::editRanges()
{
    if (!readFirstRange())
        return;
    std::vector<tagHCUPROC_UNITADDRRNG> edited = ranges_;
    if (cuproc_editRanges(hwnd, promptCu_, promptHcp_, edited))
        ranges_ = edited;
    showRanges();
}

bool CuProcAttrDialog::readCuAddr(uint32_t* cuAddr, bool* given)
{
    int32_t valid = 0;
    int32_t empty = 0;
    const uint32_t value = gen_ulGetDlgItemHex(hwnd, PCUPROC_IDC_CUADD, &valid, &empty);
    if (empty) {
        *cuAddr = CUPROC_NO_CUADD;
        *given = false;
        return true;
    }
    if (!valid || value > 0xFF) {
        gen_invalidComboValue(hwnd, PCUPROC_IDC_CUADD);
        return false;
    }
    *cuAddr = value;
    *given = true;
    return true;
}

bool CuProcAttrDialog::readProtocolAndConcurrency(uint32_t* protocol, uint32_t* concurrency)
{
    int32_t valid = 0;
    int32_t empty = 0;
    *protocol = gen_ulGetDlgItemLookup(hwnd, PCUPROC_IDC_PROTOCOL, kProtocols, PROTOCOL_COUNT, &valid, &empty);
    if (!valid) {
        gen_invalidComboValue(hwnd, PCUPROC_IDC_PROTOCOL);
        return false;
    }
    *concurrency =
        gen_ulGetDlgItemLookup(hwnd, PCUPROC_IDC_CONCURRENCY, kConcurrencyLevels, CONCURRENCY_COUNT, &valid, &empty);
    if (!valid) {
        gen_invalidComboValue(hwnd, PCUPROC_IDC_CONCURRENCY);
        return false;
    }
    return true;
}

std::vector<PlatDialogItem> cuproc_attributeItems(int x, int fieldX, int y)
{
    return {
        DlgLText("&Protocol:", -1, x, y + 2, fieldX - x - 4, 8),
        DlgComboBox(PCUPROC_IDC_PROTOCOL, fieldX, y, 32, 60, CUPROC_PROMPT_COMBO | CBS_UPPERCASE),
        DlgLText("(D,S or S4)", -1, fieldX + 38, y + 2, 60, 8),
        DlgLText("&I/O Concurrency:", -1, x, y + 20, fieldX - x - 4, 8),
        DlgComboBox(PCUPROC_IDC_CONCURRENCY, fieldX, y + 18, 32, 60, CUPROC_PROMPT_COMBO),
        DlgLText("(1,2 or 3)", -1, fieldX + 38, y + 20, 60, 8),
    };
}

namespace {

PlatDialog editDefinitionTemplate()
{
    std::vector<PlatDialogItem> items = {
        DlgLText("Control unit:", -1, 6, 8, 64, 8),
        DlgLText("", PCUPROC_IDC_CU_NUMBER, 74, 8, 40, 8),
        DlgLText("Type-model:", -1, 6, 20, 64, 8),
        DlgLText("", PCUPROC_IDC_TYPE_MODEL, 74, 20, 100, 8),
        DlgLText("Processor:", -1, 6, 32, 64, 8),
        DlgLText("", PCUPROC_IDC_PROCESSOR, 74, 32, 100, 8),
        DlgLText("Unit &Address:", -1, 6, 50, 64, 8),
        DlgComboBox(PCUPROC_IDC_UNIT_ADDRESS, 74, 48, 32, 80, CUPROC_PROMPT_COMBO),
        DlgPushButton("&Unitadds...", PCUPROC_IDC_UNITADDS, 112, 47, 54, 14, WS_TABSTOP),
        DlgLText("&No. of Units:", -1, 6, 68, 64, 8),
        DlgEditText(PCUPROC_IDC_UNITS, 74, 66, 32, 12, ES_AUTOHSCROLL | WS_TABSTOP),
        DlgLText("", PCUPROC_IDC_MORE_RANGES, 112, 68, 80, 8),
        DlgLText("&Logical address:\n(Same as CUADD)", -1, 6, 84, 66, 18),
        DlgComboBox(PCUPROC_IDC_CUADD, 74, 86, 32, 80, CUPROC_PROMPT_COMBO | CBS_UPPERCASE),
    };
    for (PlatDialogItem& item : cuproc_attributeItems(6, 74, 108))
        items.push_back(std::move(item));
    return dlgtemplate_standard(PCUHCU_EDIT_DEFINITION_DIALOG, "Edit Control Unit <=> Processor Definitions", 250, 150,
                                items, DlgButtonRow{194, 6, 18, false});
}

} // namespace

void cuprocattrs_registerTemplates(HINSTANCE module)
{
    plat_registerDialog(module, editDefinitionTemplate());
}
