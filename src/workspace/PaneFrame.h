// TPaneFrame: what the frames of the language, theme, list and description
// panes share. A frame fills the main window below its toolbar and speaks in
// the second UI font. A side panel runs down its left edge, holding boxes of
// a caption over a value; a heading box runs along its top, from under the
// panel to the right edge, with the pane's heading in the first UI font six
// points larger, centred over the part right of the panel. The tiles take
// the rest.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "base/UiTextIds.h"
#include "workspace/FrameShape.h"
#include "workspace/items/GfxItemMng.h"

class CWorkspaceHost;

// A label of a side box: its caption or its value, centred on the one line
// it has, or on the lines it has for a name whose words wrap. A text that
// does not fit (a long name, a long UI text) is drawn whole in a smaller
// font rather than cut off.
class TBoxLabel : public QLabel {
public:
    // The smallest font a text shrinks to; past it a line is elided.
    static constexpr int kMinPixelSize = 8;

    using QLabel::QLabel;
    // The font the text is drawn in.
    QFont DrawnFont() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TPaneFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr std::uint32_t kPanelColor = 0xD1A18E;
    static constexpr std::uint32_t kInfoColor = 0x3EB5F4;
    static constexpr std::uint32_t kBoxColor = 0xF0F0F0;
    static constexpr std::uint32_t kValueColor = 0x000080;
    static constexpr int kPanelWidth = 169;
    static constexpr int kInfoLeft = 140;
    static constexpr int kBoxLeft = 8;
    static constexpr int kBoxWidth = 153;
    static constexpr int kBoxTop = 16;
    // Between two boxes, and from a box's top to its caption.
    static constexpr int kBoxGap = 6;
    static constexpr int kCaptionTop = 4;
    static constexpr int kLabelLeft = 10;
    static constexpr int kLabelWidth = 149;
    // Round the tiles, and between them.
    static constexpr int kTileMargin = 8;

    // On the owner (the main window), with the heading's UI text.
    TPaneFrame(QWidget* owner, CWorkspaceHost& host, txt::UiTextId headingText);

    // The grid of the frame's tiles: right of the side panel and below the
    // heading, with the margin to every edge and between the tiles.
    CGfxItemMngLayout TileArea(CGfxItemCreateParams& params, const CGfxItem& prototype,
                               std::uint32_t maximum);

    // The current user's name, or "-" when no user is current.
    QString UserName() const;

    TFrameShape* m_pShpInfo;
    QLabel* m_pLblInfo;
    TFrameShape* m_pShpPanel;

protected:
    TFrameShape* NewBox(const char* name);
    // A box's caption or value: one line of the frame's font, centred; the
    // values in dark red.
    QLabel* NewBoxLabel(const char* name, bool value);
    // The height of a line of the frame's font; a box holds two and 8 pixels.
    int LineHeight() const;
    int BoxHeight() const { return 2 * LineHeight() + 8; }
    // The box at `top` with that height, its caption at its top and its value
    // below the caption.
    void PlaceBox(TFrameShape* box, QLabel* caption, QLabel* value, int top, int height);
    // The selected theme's name in the native language as the value: on one
    // line, or on two when it is wider than the label; the box takes the
    // height of its caption and value. True when the box's height changed.
    bool ShowThemeName(TFrameShape* box, QLabel* caption, QLabel* value);

    CWorkspaceHost& m_host;
};

// The bottom edge of a widget, as the frames stack their boxes by it.
inline int Bottom(const QWidget* w) {
    return w->y() + w->height();
}
