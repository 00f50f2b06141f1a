// The create and edit dialog of a configuration package ("PACKAGEDIT") and
// the transmit dialog ("PACKAGE_TRANSMIT"), which the package list runs.
#pragma once

#include <cstdint>

#include <plat/windows.h>

constexpr char PACKAGEDIT_DIALOG[] = "PACKAGEDIT";
constexpr char PACKAGETRANSMIT_DIALOG[] = "PACKAGE_TRANSMIT";

class AddOrEditPackageDialog {
public:
    // `record` designates the package record: edit changes it, add sets the
    // pointer to the new record the host request allocated.
    AddOrEditPackageDialog(uint8_t** record, bool edit);
    // True only when the host accepted the add or update.
    bool doModal(HWND parent, LPCSTR templateName);

private:
    uint8_t** record_;
    bool edit_;
};

class TransmitPackageDialog {
public:
    // The job card's name and default lines, the package record and its
    // size in 4K blocks.
    TransmitPackageDialog(const char* cardName, const char* defaultText, uint8_t* record, uint32_t size);
    // True when the package was transmitted.
    bool doModal(HWND parent, LPCSTR templateName);

private:
    const char* cardName_;
    uint8_t* record_;
    uint32_t size_;
};
