#include "base/AppServices.h"

#include <cstdlib>

namespace {
CAppServices* g_pServices = nullptr;
}  // namespace

CAppServices& AppServices() {
    // Reaching the services before anyone provides them is a programming error.
    if (!g_pServices) std::abort();
    return *g_pServices;
}

void SetAppServices(CAppServices* services) {
    g_pServices = services;
}
