// TFrmAbout: the information box. The learned language's logo and five
// lines of text on a painted panel, closed by Continue. The main window
// shows one, made for the occasion, while the learned language greets the
// user: after the start and after another learned language was chosen.
#pragma once

#include <QFont>
#include <QRect>
#include <cstdint>
#include <memory>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"
#include "dialogs/DlgParts.h"
#include "dialogs/TextViewer.h"

class QLabel;
class QPainter;
class TButtonEx;

class TFrmAbout : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 448;
    static constexpr int kHelpContext = 1005;
    // The painted box's colours.
    static constexpr std::uint32_t kBackColor = 13154489;
    static constexpr std::uint32_t kPanelColor = 11837599;
    static constexpr std::uint32_t kTextAreaColor = 7296855;
    static constexpr int kButtonWidth = dlgparts::kButtonWidth;

    TFrmAbout(CWorkspaceHost& host, QWidget* owner);
    ~TFrmAbout() override;

    // The logo, the lines and their layout; once, before the box shows.
    void Prepare();

    void m_pBtnExContinueClick();

    // The panel and the text area, in client coordinates.
    const QRect& GetPanelRect() const { return m_rcPanel; }
    const QRect& GetTextRect() const { return m_rcText; }
    CTextViewer& GetViewer() { return m_viewer; }
    // The font of the text area.
    const QFont& GetTextFont() const { return m_textFont; }

    QLabel* m_pImgLogo;
    TButtonEx* m_pBtnExContinue;

protected:
    void FormHelp() override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    class CCanvas;

    void FormPaint(QPainter& p);
    void LoadLogo();

    QRect m_rcPanel;
    QRect m_rcText;
    QFont m_textFont;
    std::unique_ptr<CCanvas> m_pCanvas;
    CTextViewer m_viewer;
};
