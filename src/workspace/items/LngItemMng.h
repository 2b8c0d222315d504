// CLngItemMng: the tiles of the language pane. Item k is the learnable
// language with index k; the tiles show them in alphabetical order of their
// names, each with its picture.
#pragma once

#include <cstdint>

#include "base/Text.h"
#include "workspace/items/ItemMng.h"

class CLngDscMng;
class CWorkspaceHost;

class CLngItemMng : public CItemMngPS {
public:
    explicit CLngItemMng(CWorkspaceHost& host);
    ~CLngItemMng() override;

    // {position, the language's name, the path of its picture 0000}; null past
    // the end and for a language whose picture has no path.
    const CGfxItemContent* GetContent(std::uint32_t position) override;
    // Builds the grid on the pane's frame (a TFrameLng): 1, or 0 with the
    // manager reset.
    int Init(CPane* pane) override;
    // Marks the tile, plays the language's name and asks to confirm it; a
    // confirmed language becomes the learned one and the theme pane follows.
    void Select(std::uint32_t position) override;

private:
    CWorkspaceHost& m_host;
    CLngDscMng* m_pLngs = nullptr;
    // The scratch text of the picture and sound paths.
    CText m_path;
    CGfxItemContent m_content;
};
