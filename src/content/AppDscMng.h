// CAppDscMng: the root of the content model: the languages, the themes of
// the current pair, the one loaded theme's items and the users.
#pragma once

#include "content/EduItemsDsc.h"
#include "content/LngDsc.h"
#include "content/ThemeDsc.h"
#include "content/UserDsc.h"

class CAppDscMng {
public:
    static constexpr int kErrLanguages = 96;
    static constexpr int kErrUsers = 97;
    static constexpr int kErrSaveUsers = 98;

    CAppDscMng();
    CAppDscMng(const CAppDscMng&) = delete;
    CAppDscMng& operator=(const CAppDscMng&) = delete;

    // The languages, then the users: 1, 96 (languages) or 97 (users). Changes
    // of user-created themes and saves of the users that a kill interrupted
    // are finished or undone first.
    int Load();
    // Rewrites the users: 1 or 98.
    int Save();

    CLngDscMng* GetLngDscMng() { return &m_lngDscMng; }
    CThemeDscMng* GetThemeDscMng() { return &m_themeDscMng; }
    CEduItemsDscMng* GetEduItemsDscMng() { return &m_eduItemsDscMng; }
    CUserDscMng* GetUserDscMng() { return &m_userDscMng; }

private:
    // Destroyed in reverse: the users, the items, the themes, then the
    // languages (which write a list of user-created themes still marked modified).
    CLngDscMng m_lngDscMng;
    CThemeDscMng m_themeDscMng;
    CEduItemsDscMng m_eduItemsDscMng;
    CUserDscMng m_userDscMng;
};
