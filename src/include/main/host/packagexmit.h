// The transmit dialog of a configuration package ("PACKAGE_TRANSMIT"),
// which the package list runs outside any unit of work.
#pragma once

#include <cstdint>

#include <plat/windows.h>

constexpr char PACKAGETRANSMIT_DIALOG[] = "PACKAGE_TRANSMIT";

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
