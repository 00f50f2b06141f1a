// The text report as the compare dialog shows and saves it: every piece
// appended to one growing buffer, lines ended by CR LF.
#pragma once

#include "main/compare/txtwriter.h"

struct OBUGB;

class KComp_WinWriter : public KComp_TxtWriter {
public:
    KComp_WinWriter();
    ~KComp_WinWriter() override;
    void write(const std::string& text) override;
    // The buffer (OBUGB) that holds the report's text.
    void* getOutput() override;

private:
    OBUGB* output_;
};
