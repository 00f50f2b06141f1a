// The statement reader of the remote-copy link files.
#include <plat/kernel.h>

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/twilfile.h"
#include "objs/fatal.h"
#include "objs/util.h"

void ietwil_fail(ErrorCode code, const std::string& text, int32_t line)
{
    if (code == ErrorCode::Terminating)
        ieErrMgr_lineSevere(text.c_str(), 0, line);
    else
        ieErrMgr_lineError(text.c_str(), 0, line);
    throw code;
}

void TWILFileReader::open()
{
    close();
    line_ = 0;
    LOCALASSERT(ieCountFileNames() == 1);
    LPCSTR name = ieGetFileName(0);
    HANDLE file = CreateFile(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        ietwil_fail(ErrorCode::Terminating, std::string("Error opening ") + name + ".", 0);
    file_ = file;
    at_ = 0;
    used_ = 0;
}

void TWILFileReader::close()
{
    if (file_ != nullptr)
        CloseHandle(file_);
    file_ = nullptr;
}

int TWILFileReader::nextByte()
{
    if (at_ == used_) {
        DWORD got = 0;
        if (!ReadFile(file_, chunk_, sizeof chunk_, &got, nullptr)) {
            close();
            ietwil_fail(ErrorCode::Terminating, "Error reading file", line_);
        }
        if (got == 0)
            return -1;
        at_ = 0;
        used_ = got;
    }
    return static_cast<unsigned char>(chunk_[at_++]);
}

bool TWILFileReader::readLine(std::string& line)
{
    LOCALASSERT(file_ != nullptr);
    ++line_;
    line.clear();
    // As a text stream reads it: CR LF is a line end, and the end counts
    // as one of the piece's characters.
    while (line.size() < TWIL_LINE_PIECE) {
        int c = nextByte();
        if (c == '\r') {
            const int after = nextByte();
            if (after == '\n')
                c = after;
            else if (after != -1)
                --at_;
        }
        if (c == -1)
            return !line.empty();
        if (c == '\n')
            return true;
        line += static_cast<char>(c);
    }
    return true;
}

std::string TWILFileReader::readStatement()
{
    std::string statement;
    bool continued = false;
    std::string line;
    for (;;) {
        if (!statement.empty() && !continued)
            return statement;
        if (!readLine(line))
            return statement;
        if (!line.empty() && (line[0] == '/' || line[0] == '*'))
            continue;
        const std::string piece = trim(line);
        continued = !piece.empty() && piece.back() == '-';
        statement += continued ? piece.substr(0, piece.size() - 1) : piece;
    }
}
