// TFrmEduItem: the popup after a teach answer that was not right. It shows
// the item that was asked as a tile: for words its picture between the
// native and the learned text, for sentences the two texts; a click on the
// tile speaks the item, Continue closes the popup.
#pragma once

#include <memory>

#include "base/Text.h"
#include "dialogs/DialogBase.h"

namespace dlgparts {
class TShape;
class TTitleBand;
}  // namespace dlgparts

class CGfxItem;
class CGfxItemTPT;
class CGfxItemTT;
class TButtonEx;

class TFrmEduItem : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1003;
    static constexpr int kWidth = 257;

    TFrmEduItem(CWorkspaceHost& host, QWidget* owner);
    ~TFrmEduItem() override;

    // Makes the tile for the session's item kind and sizes the popup to it:
    // 1, or 0 when the tile cannot be made.
    int Prepare(std::uint32_t sessionFlags);
    // The tile's controls go; no tile afterwards.
    void ClearTile();
    // Fills the tile with item i and marks it; nothing without a tile.
    void ShowItem(std::uint32_t item);
    void TileMouseDown(QWidget* sender, Qt::MouseButton button);

    CGfxItem* GetTile() const { return m_pTile; }

    dlgparts::TShape* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttLbl1;
    TButtonEx* m_pBtnExContinue;

protected:
    void FormHelp() override;

private:
    void m_pBtnExContinueClick();

    std::unique_ptr<CGfxItemTPT> m_pTileWords;
    std::unique_ptr<CGfxItemTT> m_pTileSentences;
    CGfxItem* m_pTile = nullptr;  // one of the two, or none
    CText m_path;
};
