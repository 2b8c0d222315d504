// A temporary folder for one test, removed with everything in it at the end,
// and the application services over it for the layers that reach them.
#pragma once

#include <string>

#include "lib/FolderServices.h"

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // The path of a file or folder below the folder.
    std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

private:
    std::string m_path;
};

// Writes bytes to a file below the folder, creating its parents; the bytes are
// written as they are (not scrambled).
void WriteRaw(const std::string& path, const std::string& bytes);
std::string ReadRaw(const std::string& path);

// Owns the folder for TestServices, built before the services that use it.
struct TempDirHolder {
    TempDir m_dir;
};

// The application services over a temporary data root with a Data folder,
// installed for the lifetime of the object.
class TestServices : private TempDirHolder, public datatree::FolderServices {
public:
    TestServices();

    const TempDir& Dir() const { return m_dir; }
    std::string operator/(const std::string& rel) const { return m_dir / rel; }
};

}  // namespace testsupport
