/*
 * Puts a carriage return before each newline and hands the text to a buffer that the object owns.
 */
#include "main/compare/winwriter.h"

#include "objs/obugb.h"

namespace {

constexpr uint32_t KCOMP_OUTPUT_FIRST = 1048576;

} // namespace

KComp_WinWriter::KComp_WinWriter() : output_(obuGbNew(KCOMP_OUTPUT_FIRST)) {}

KComp_WinWriter::~KComp_WinWriter()
{
    obuGbDelete(output_);
}

void KComp_WinWriter::write(const std::string& text)
{
    std::string lines;
    lines.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    obuGbStrcpy(output_, lines.c_str());
}

// The buffer remains the writer's and is gone once the writer is destroyed.
void* KComp_WinWriter::getOutput()
{
    return output_;
}
