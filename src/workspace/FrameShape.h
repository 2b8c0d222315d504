// TFrameShape: the shapes the panes are drawn with: the side panels, boxes
// and headings of their frames, and the background of every tile. A filled
// rounded or plain rectangle with a black pen drawn inside the control's
// bounds; a pen of 0 draws none.
#pragma once

#include <QWidget>
#include <cstdint>

class TFrameShape : public QWidget {
public:
    enum class Kind { RoundRect, Rectangle };

    TFrameShape(QWidget* parent, Kind kind, std::uint32_t brushColor, int penWidth);

    void SetBrushColor(std::uint32_t color);
    void SetPenWidth(int width);
    Kind GetKind() const { return m_kind; }
    std::uint32_t GetBrushColor() const { return m_brushColor; }
    int GetPenWidth() const { return m_penWidth; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Kind m_kind;
    std::uint32_t m_brushColor;
    int m_penWidth;
};
