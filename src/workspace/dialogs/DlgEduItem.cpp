/*
 * Shows the item of a missed answer as one tile, with a button to go on. The dialog owns a tile
 * object for words and one for sentences, and m_pTile points to the one in use. Prepare has to
 * succeed before ShowItem has any effect, because it picks the tile, creates its controls and fits
 * the popup to them. A left click on the tile looks up the learned item's sound and plays it
 * through the host.
 */
#include "workspace/dialogs/DlgEduItem.h"

#include "content/AppDscMng.h"
#include "content/ThemeDsc.h"
#include "controls/ButtonEx.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/dialogs/EduDialogParts.h"
#include "workspace/items/GfxItem.h"

using namespace edudlg;

TFrmEduItem::TFrmEduItem(CWorkspaceHost& host, QWidget* owner)
    : TDialogBase(host, owner),
      m_pShpFrame(new dlgparts::TShape(this)),
      m_pSttLbl1(NewTitleBand(this, UiText(txt::kTheRightAnswer), host.GetUiFont(1))),
      m_pBtnExContinue(NewButton(this, txt::kContinue, 72)),
      m_pTileWords(std::make_unique<CGfxItemTPT>()),
      m_pTileSentences(std::make_unique<CGfxItemTT>()) {
    const int t = QFontMetrics(font()).height();
    // The panel has no height yet; Prepare sets it once the tile's size is known.
    m_pShpFrame->setGeometry(8, 8, kWidth - 16, 0);
    m_pSttLbl1->setGeometry(8, 8, kWidth - 16, m_pSttLbl1->height());
    m_pBtnExContinue->resize(m_pBtnExContinue->width(), t + 8);
    m_pBtnExContinue->setObjectName("m_pBtnExContinue");
    connect(m_pBtnExContinue, &QAbstractButton::clicked, this, [this] { m_pBtnExContinueClick(); });
    // Escape gives the same result as Continue, so the caller sees one way out.
    SetEscapeResult(1);
    setFixedSize(kWidth, m_pSttLbl1->geometry().bottom() + 1 + 16 + 8 + t + 16);
}

TFrmEduItem::~TFrmEduItem() {
    // The tiles' controls are the popup's children: they go before it does.
    ClearTile();
    m_pTileWords.reset();
    m_pTileSentences.reset();
}

// May be called again for another session: the old tile's controls go first. After a failure
// m_pTile is null, and ShowItem does nothing.
int TFrmEduItem::Prepare(std::uint32_t sessionFlags) {
    ClearTile();
    CAppDscMng& dsc = m_host.GetDscMng();
    CLngDscMng* lngs = dsc.GetLngDscMng();
    const CLngDsc* learned = lngs->GetCurrentLng();
    CGfxItemCreateParams params;
    params.parent = this;
    params.mouseDown = [this](QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        TileMouseDown(sender, button);
    };
    params.x = (width() - CGfxItem::kWidth) / 2;
    // QRect's bottom() is the last row inside the rectangle, so the + 1 gives the first row below
    // the band.
    params.y = m_pSttLbl1->geometry().bottom() + 1 + 16;
    params.firstFont = &lngs->GetNative().GetFont(0);
    // With no language being learned the tile gets a null second font.
    params.secondFont = learned ? &learned->GetFont(0) : nullptr;

    CGfxItem* tile = (sessionFlags & kSessionWords) ? static_cast<CGfxItem*>(m_pTileWords.get())
                                                    : static_cast<CGfxItem*>(m_pTileSentences.get());
    if (tile->Create(params) != 1) return 0;
    m_pTile = tile;
    std::int32_t w = 0, h = 0;
    tile->GetSize(w, h);
    const int t = QFontMetrics(font()).height();
    // The panel ends 16 pixels below the tile: with the tile at 45, a height of 100 and the panel
    // at 8, it becomes 45 + 100 - 8 + 16 = 153 high.
    m_pShpFrame->resize(m_pShpFrame->width(), params.y + h - m_pShpFrame->y() + 16);
    const int buttonTop = m_pShpFrame->geometry().bottom() + 1 + 8;
    m_pBtnExContinue->move(m_pBtnExContinue->x(), buttonTop);
    setFixedSize(kWidth, buttonTop + t + 8 + 8);
    return 1;
}

// Only the controls go; the tile object stays for the next Prepare. A second call finds no tile
// and does nothing.
void TFrmEduItem::ClearTile() {
    if (m_pTile) m_pTile->DestroyControls();
    m_pTile = nullptr;
}

// An item without an entry in one of the lists shows an empty text there.
void TFrmEduItem::ShowItem(std::uint32_t item) {
    if (!m_pTile) return;
    CEduItemsDscMng* items = m_host.GetDscMng().GetEduItemsDscMng();
    const CEduItemListRO::CEntry* native = items->GetNative().GetItems().GetViewItem(item);
    const CEduItemListRO::CEntry* learned = items->GetLearned().GetItems().GetViewItem(item);
    const char* nativeText = native ? native->m_pText : "";
    const char* learnedText = learned ? learned->m_pText : "";
    CGfxItemContent content;
    content.id = item;
    content.text1 = nativeText;
    if (m_pTile == m_pTileWords.get()) {
        // Without a picture the tile shows the texts alone.
        if (!items->GetNative().GetPicturePath(item, m_path) || !m_path.GetText()) m_path = "";
        content.text2OrPicture = m_path.GetText();
        content.text2 = learnedText;
    } else {
        // The sentence tile has no picture, so the learned text takes that field and text2 stays
        // unset.
        content.text2OrPicture = learnedText;
    }
    m_pTile->SetContent(content);
    m_pTile->SetState(CGfxItem::STATE_SHOW | CGfxItem::STATE_SELECTED);
    CentreOnOwner();
}

// The clicked control carries the item's number as its tag, so the sound is found without
// remembering the item last shown.
void TFrmEduItem::TileMouseDown(QWidget* sender, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    CEduItemsDscMng* items = m_host.GetDscMng().GetEduItemsDscMng();
    if (items->GetLearned().GetSoundPath(GfxItemTag(sender), m_path, false) == 1 && m_path.GetText())
        m_host.GetAudio().Play(m_path.GetText());
}

void TFrmEduItem::m_pBtnExContinueClick() {
    done(1);
}

void TFrmEduItem::FormHelp() {
    m_host.ShowHelp(kHelpContext);
}
