#include "content/AppDscMng.h"

// The themes and the items know each other; each only keeps the reference
// until both are built.
CAppDscMng::CAppDscMng() : m_themeDscMng(m_lngDscMng, m_eduItemsDscMng), m_eduItemsDscMng(m_themeDscMng) {
    m_themeDscMng.SetUserDscMng(&m_userDscMng);
}

int CAppDscMng::Load() {
    // What an interrupted creation or deletion of a theme left is dealt with
    // before the languages read their lists.
    CThemeDscMng::RecoverUserThemes();
    if (m_lngDscMng.Load() != 1) return kErrLanguages;
    if (m_userDscMng.Load() != 1) return kErrUsers;
    return 1;
}

int CAppDscMng::Save() {
    return m_userDscMng.Save() == 1 ? 1 : kErrSaveUsers;
}
