// The table files without the program: "kwbtables check FILES" reads the
// files as an import reads them, into the record stores, and prints every
// message that the import would list, one per line, as stored. The exit
// code is the reading's result: 0 all taken, 1 a record not taken, 2 the
// import terminated.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../toolstore.h"

#include "di/ieerrmgr.h"
#include "di/iefiles.h"
#include "di/ieimport.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: kwbtables check FILE...\n");
    return 2;
}

// The selection text of the open dialog for the files: their common folder,
// then each name below it.
std::string selectionOf(int count, char** paths)
{
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < count; ++i)
        files.push_back(std::filesystem::absolute(paths[i]).lexically_normal());
    if (files.size() == 1)
        return files[0].string() + '\0' + '\0';
    std::filesystem::path folder = files[0].parent_path();
    for (const std::filesystem::path& file : files)
        while (file.string().rfind(folder.string() + "/", 0) != 0 && folder != folder.root_path())
            folder = folder.parent_path();
    std::string text = folder.string() + '\0';
    for (const std::filesystem::path& file : files)
        text += file.lexically_relative(folder).string() + '\0';
    return text + '\0';
}

int check(int count, char** paths)
{
    toolstore_start();
    ImportInit();
    int result = 2;
    if (IECaptureFileNames(selectionOf(count, paths).c_str()) == 1)
        result = CreateTablesFromInput(nullptr);
    else
        std::fprintf(stderr, "kwbtables: at most %d files at once\n", IE_MAX_FILES);
    for (int32_t i = 0; i < ieErrMgr_count(); ++i)
        std::printf("%s\n", ieErrMgr_entry(i));
    ImportTerm();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || std::strcmp(argv[1], "check") != 0)
        return usage();
    return check(argc - 2, argv + 2);
}
