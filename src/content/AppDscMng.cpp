#include "content/AppDscMng.h"

// The themes and the items know each other; each only keeps the reference
// until both are built.
CAppDscMng::CAppDscMng() : m_themeDscMng(m_lngDscMng, m_eduItemsDscMng), m_eduItemsDscMng(m_themeDscMng) {}

int CAppDscMng::Load() {
    if (m_lngDscMng.Load() != 1) return kErrLanguages;
    if (LoadUsers() != 1) return kErrUsers;
    return 1;
}
