// A hermetic platform root for one test: a fresh temporary folder that holds
// everything the platform keeps for the user (registry file, known folders,
// the "Windows folder"), removed afterwards.
#pragma once

#include <string>

namespace kwbtest {

class PlatformRoot {
public:
    PlatformRoot();
    ~PlatformRoot();
    PlatformRoot(const PlatformRoot&) = delete;
    PlatformRoot& operator=(const PlatformRoot&) = delete;

    const std::string& path() const { return path_; }
    // The known folders as the platform reports them, already created;
    // host paths without a trailing separator.
    const std::string& windowsDir() const { return windowsDir_; }
    const std::string& appDataDir() const { return appDataDir_; }
    const std::string& documentsDir() const { return documentsDir_; }
    const std::string& tempDir() const { return tempDir_; }

    // Writes the bytes exactly as given (no line-end translation), creating
    // missing folders; throws on failure.
    static void writeFile(const std::string& hostPath, const std::string& bytes);
    // The file's bytes; throws when it cannot be read.
    static std::string readFile(const std::string& hostPath);

private:
    void findKnownFolders();
    void removeFolders();

    bool outermost_ = false;
    std::string path_;
    std::string previous_;
    std::string windowsDir_;
    std::string appDataDir_;
    std::string documentsDir_;
    std::string tempDir_;
};

} // namespace kwbtest
