/*
 * Gives each test a uniquely named folder, with helpers for raw bytes and services rooted in it.
 * Destruction removes the folder without throwing.
 */
#include "support/TempTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "lexorin-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so tmpl holds the real path
    // afterwards.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    m_path = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave folders read-only; make them writable again to remove them.
    for (auto it = fs::recursive_directory_iterator(m_path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Runs before the iterator steps on, so a locked subfolder is opened up before it is
        // entered.
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(m_path, ec);
}

void WriteRaw(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The folder comes from the first base class, so it exists before FolderServices gets its path and
// outlives it on destruction.
TestServices::TestServices() : FolderServices(m_dir.Path()) {
    fs::create_directories(m_dir / "Data");
}

}  // namespace testsupport
