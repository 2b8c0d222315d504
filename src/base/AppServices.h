// The application's services that the pure layers reach: the data root, the
// one shared data-file object, the configuration, the UI texts and the random
// draws. The application object provides them; tests provide their own.
#pragma once

#include <cstdint>

class CAppCfg;
class CAppTextList;
class CFile;
class CRandom;

class CAppServices {
public:
    virtual ~CAppServices() = default;
    virtual const char* GetAppDir() const = 0;
    virtual CFile& GetAppFile() = 0;
    virtual CAppCfg* GetCfg() = 0;
    virtual CAppTextList* GetTextList() = 0;
    virtual CRandom& GetRandom() = 0;
};

// The services in force; set by whoever provides them.
CAppServices& AppServices();
void SetAppServices(CAppServices* services);
