// CThemeItemMng: the theme pane's tiles, one per theme of the current pair and
// theme type, with the theme's picture and its names in both languages. A
// click on a tile leads into a session: the theme says its name, a user is
// made sure of, the session setup asks what to do, the theme's items are
// loaded when needed, and the main window is asked for the pane of the work.
#pragma once

#include <QPointer>
#include <cstdint>

#include "base/Text.h"
#include "workspace/items/ItemMng.h"

class CThemeDsc;
class CThemeDscMng;
class CWorkspaceHost;
class TFrmThemeSet;

class CThemeItemMng : public CItemMngPS {
public:
    explicit CThemeItemMng(CWorkspaceHost& host);
    ~CThemeItemMng() override;

    const CGfxItemContent* GetContent(std::uint32_t position) override;
    // The tiles of the current theme type on the pane's frame (a TFrameTheme).
    int Init(CPane* pane) override;
    void Select(std::uint32_t position) override;

    // Whether a session of these flags needs the theme's items loaded anew,
    // given what is loaded: never for the grammar description, always for the
    // mixed theme, else unless the theme, its learned language and the kind
    // are the loaded ones.
    static bool NeedsLoad(std::uint32_t flags, const CThemeDsc& theme, std::uint32_t loadedThemeId,
                          std::uint32_t loadedLearnedId, std::int32_t loadedKind);
    // The pane the session goes on in: the description, the list or the
    // learning pane.
    static std::uint32_t TargetPane(std::uint32_t flags);

    // The session setup, once the first click made it.
    TFrmThemeSet* GetSetupDialog() const;

private:
    CWorkspaceHost& m_host;
    // Made at the first click and kept, so its choices carry over.
    QPointer<TFrmThemeSet> m_pFrmThemeSet;
    CThemeDscMng* m_pThemes;
    // The picture path of the last content, then the sound path of a click.
    CText m_text;
    CGfxItemContent m_content;
};
