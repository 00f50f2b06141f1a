// PDF files read back by poppler's tools (pdfinfo, pdftoppm), for tests of
// what the platform wrote.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/png_read.h"

namespace kwbtest {

// Runs the program; true when it ended with 0, its standard output in
// `output`.
inline bool runTool(const std::vector<std::string>& args, std::string& output)
{
    int out[2];
    if (::pipe(out) != 0)
        return false;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    output.clear();
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct PdfInfo {
    int pages = 0;
    double width = 0; // points, of the first page
    double height = 0;
    std::string title; // the document's title, as pdfinfo shows it
};

// pdfinfo's page count and page size; no pages when it cannot read the file.
inline PdfInfo pdfInfo(const std::string& path)
{
    PdfInfo info;
    std::string text;
    if (!runTool({"pdfinfo", path}, text))
        return info;
    size_t at = text.find("\nPages:");
    if (at != std::string::npos)
        std::sscanf(text.c_str() + at, "\nPages: %d", &info.pages);
    at = text.rfind("Title:", 0) == 0 ? 0 : text.find("\nTitle:");
    if (at != std::string::npos) {
        const size_t from = text.find_first_not_of(' ', text.find(':', at) + 1);
        info.title = text.substr(from, text.find('\n', from) - from);
    }
    at = text.find("\nPage size:");
    if (at != std::string::npos)
        std::sscanf(text.c_str() + at, "\nPage size: %lf x %lf", &info.width, &info.height);
    return info;
}

// Page `page` rendered by pdftoppm at `dpi` into RGBA pixels (a PNG beside
// the file); empty when it cannot.
inline std::vector<unsigned char> renderPdfPage(const std::string& path, int page, int dpi, png_uint_32& width,
                                                png_uint_32& height)
{
    std::string prefix = path + "-page" + std::to_string(page);
    std::string number = std::to_string(page);
    std::string output;
    if (!runTool(
            {"pdftoppm", "-png", "-r", std::to_string(dpi), "-f", number, "-l", number, "-singlefile", path, prefix},
            output))
        return {};
    return readRgba(prefix + ".png", width, height);
}

} // namespace kwbtest
