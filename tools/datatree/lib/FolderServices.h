// The application's services over a data root of the caller's, for what runs
// the content layer without the application: the data-tree builder's checks,
// the tests, the benchmarks and the fuzz targets. The data-file object uses the
// build's key; the configuration starts with its defaults.
#pragma once

#include <cstdint>
#include <string>

#include "base/AppCfg.h"
#include "base/AppServices.h"
#include "base/AppTextList.h"
#include "base/File.h"
#include "base/Random.h"

namespace datatree {

class FolderServices : public CAppServices {
public:
    // Installs itself as the services in force until it is destroyed.
    explicit FolderServices(std::string root, std::uint32_t seed = 12345);
    ~FolderServices() override;
    FolderServices(const FolderServices&) = delete;
    FolderServices& operator=(const FolderServices&) = delete;

    const char* GetAppDir() const override { return m_root.c_str(); }
    CFile& GetAppFile() override { return m_file; }
    CAppCfg* GetCfg() override { return &m_cfg; }
    CAppTextList* GetTextList() override { return &m_texts; }
    CRandom& GetRandom() override { return m_random; }

private:
    std::string m_root;
    CFile m_file;
    CAppCfg m_cfg;
    CAppTextList m_texts;
    CRandom m_random;
};

}  // namespace datatree
