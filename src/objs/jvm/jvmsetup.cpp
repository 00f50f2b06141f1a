// Where the JVM library is and what the machine is started with.
#include "objs/jvm.h"

#include <plat/kernel.h>

#include "jvmlocal.h"
#include "objs/fatal.h"
#include "objs/profile.h"

namespace {

constexpr char JVM_LIBRARY_KEY[] = "JVM_LIBRARY";
constexpr char MAX_HEAP_KEY[] = "MAX_JVM_HEAP";
// Used when the heap setting is missing and also when it is there but empty.
constexpr char DEFAULT_MAX_HEAP[] = "64m";
constexpr size_t MAX_HEAP_LENGTH = 255;
constexpr char JAVA_DEBUG_KEY[] = "JAVA_DEBUG";
// Relative to a runtime's folder and without a leading slash, so each candidate folder has to end
// in one.
constexpr char JVM_IN_RUNTIME[] = "lib/server/libjvm.so";
constexpr char RUNTIMES_FOLDER[] = "/usr/lib/jvm/";
constexpr char DEBIAN_DEFAULT_RUNTIME[] = "/usr/lib/jvm/default-java/";
// Host paths may be longer than the system's own.
constexpr DWORD HOST_PATH_SIZE = 4096;

// A path that does not exist reports invalid attributes, and a folder of that name is turned down
// as well.
bool isFile(const std::string& path)
{
    DWORD attributes = GetFileAttributes(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string environment(LPCSTR name)
{
    char value[HOST_PATH_SIZE];
    DWORD length = GetEnvironmentVariable(name, value, sizeof value);
    // When the buffer is too small the call returns the size it needs, which is at least the
    // buffer's. A value that is too long thus counts as unset, the same as an empty one.
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// The runtimes installed under /usr/lib/jvm, in the order the folder lists
// them.
std::vector<std::string> installedRuntimes()
{
    std::vector<std::string> runtimes;
    WIN32_FIND_DATA found;
    HANDLE find = FindFirstFile((std::string(RUNTIMES_FOLDER) + "*").c_str(), &found);
    // Without that folder the list is simply empty, and the search goes on with the other
    // candidates.
    if (find == INVALID_HANDLE_VALUE)
        return runtimes;
    do {
        std::string name = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            runtimes.push_back(RUNTIMES_FOLDER + name + "/");
    } while (FindNextFile(find, &found));
    FindClose(find);
    return runtimes;
}

// This library's folder with a trailing separator: the jar and the bridge
// library are installed beside it.
std::string libraryFolder()
{
    char file[HOST_PATH_SIZE];
    DWORD length = GetModuleFileName(GetModuleHandle("QAVOBJS"), file, sizeof file);
    // A length equal to the buffer size means the path was cut off, hence the strict comparison.
    LOCALASSERT(length > 0 && length < sizeof file);
    std::string path(file, length);
    // "/opt/qav/lib.so" gives "/opt/qav/". A path without a slash gives an empty string, since the
    // not-found position plus one wraps to 0.
    return path.substr(0, path.find_last_of('/') + 1);
}

} // namespace

std::string jvm_libraryPath()
{
    // A configured path wins and is returned without a look at the disk, so a wrong setting shows
    // up as a failed load in jvm_invoke.
    std::string configured = util_getPrivateProfileString(JVM_LIBRARY_KEY, "");
    if (!configured.empty())
        return configured;
    std::vector<std::string> runtimes;
    std::string javaHome = environment("JAVA_HOME");
    if (!javaHome.empty())
        runtimes.push_back(javaHome + "/");
    // The order decides: JAVA_HOME first, then Debian's default, then whatever is installed. The
    // default may turn up again among the installed ones, which merely repeats a test that has
    // already failed.
    runtimes.push_back(DEBIAN_DEFAULT_RUNTIME);
    for (const std::string& installed : installedRuntimes())
        runtimes.push_back(installed);
    for (const std::string& runtime : runtimes)
        if (isFile(runtime + JVM_IN_RUNTIME))
            return runtime + JVM_IN_RUNTIME;
    // With no runtime found the default path is still returned, so the load fails with a definite
    // path in the trace.
    return std::string(DEBIAN_DEFAULT_RUNTIME) + JVM_IN_RUNTIME;
}

// Asked in two places that have to agree: jvm_invoke for its message box and jvm_options for the
// debugger's options.
bool jvm_debugOn()
{
    return GetProfileBoolean(getINISectionName(), JAVA_DEBUG_KEY);
}

std::vector<std::string> jvm_options()
{
    std::string folder = libraryFolder();
    std::string heap = util_getPrivateProfileString(MAX_HEAP_KEY, DEFAULT_MAX_HEAP);
    // An empty setting would otherwise give "-Xmx" without a size; this way it becomes "-Xmx64m".
    if (heap.empty())
        heap = DEFAULT_MAX_HEAP;
    std::vector<std::string> options{
        "-Djava.class.path=" + folder + "qavjava.jar",
        "-Djava.library.path=" + folder,
        "-Xmx" + heap.substr(0, MAX_HEAP_LENGTH),
    };
    if (jvm_debugOn()) {
        options.insert(options.end(), {"-Djava.compiler=NONE", "-Xdebug", "-Xnoagent",
                                       // The debugger attaches from this machine only.
                                       "-Xrunjdwp:transport=dt_socket,server=y,address=127.0.0.1:8000"});
    }
    return options;
}
