// CAppDscMng: the root of the content model: the languages, the themes of
// the current pair and the one loaded theme's items.
#pragma once

#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"
#include "content/ThemeDsc.h"

class CAppDscMng {
public:
    static constexpr int kErrLanguages = 96;
    static constexpr int kErrUsers = 97;

    CAppDscMng();
    CAppDscMng(const CAppDscMng&) = delete;
    CAppDscMng& operator=(const CAppDscMng&) = delete;

    // The languages, then the users: 1, 96 (languages) or 97 (users).
    int Load();

    CLngDscMng* GetLngDscMng() { return &m_lngDscMng; }
    CThemeDscMng* GetThemeDscMng() { return &m_themeDscMng; }
    CEduItemsDscMng* GetEduItemsDscMng() { return &m_eduItemsDscMng; }

private:
    // The users are loaded here once they are part of the model; until then
    // there is nothing to load and nothing can fail.
    int LoadUsers() { return 1; }

    // Destroyed in reverse: the items, the themes, then the languages (which
    // write a list of user-created themes still marked modified).
    CLngDscMng m_lngDscMng;
    CThemeDscMng m_themeDscMng;
    CEduItemsDscMng m_eduItemsDscMng;
};
