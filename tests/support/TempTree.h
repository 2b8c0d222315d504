// A temporary folder for one test, removed with everything in it at the end,
// and the application services over it for the layers that reach them.
#pragma once

#include <string>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/File.h"
#include "base/Random.h"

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

// The application services over a temporary data root, installed for the
// lifetime of the object.
class TestServices : public CAppServices {
public:
    TestServices();
    ~TestServices() override;

    const char* GetAppDir() const override { return m_dir.Path().c_str(); }
    CFile& GetAppFile() override { return m_file; }
    CAppCfg* GetCfg() override { return &m_cfg; }
    CAppTextList* GetTextList() override { return &m_texts; }
    CRandom& GetRandom() override { return m_random; }

    const TempDir& Dir() const { return m_dir; }
    std::string operator/(const std::string& rel) const { return m_dir / rel; }

private:
    TempDir m_dir;
    CFile m_file;
    CAppCfg m_cfg;
    CAppTextList m_texts;
    CRandom m_random{12345};
    CAppServices* m_previous = nullptr;
};

}  // namespace testsupport
