// The pieces the search, printing and information dialogs are drawn with:
// the panel behind a group of controls, the title band over it, a field's
// label, and the hourglass over a long piece of work.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <cstdint>

class CWorkspaceHost;

// A panel: a rectangle of one colour.
class TPanelShape : public QWidget {
public:
    explicit TPanelShape(QWidget* parent, std::uint32_t color);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::uint32_t m_color;
};

// A title band: white text centred on the title colour, in a single border.
// Its height is that of its text in its font, with the border.
class TTitleBand : public QLabel {
public:
    using QLabel::QLabel;
    int BandHeight() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A field's label: its text on a colour of its own, at its top left. Its
// field covers its lower third, so it is half as high again as its text.
class TFieldLabel : public QLabel {
public:
    TFieldLabel(QWidget* parent, std::uint32_t background);
    int LabelHeight() const;
};

// The height of a list that shows `rows` whole rows of its own kind: with
// tick boxes when `checkable` is set.
int ListHeightForRows(QListWidget* list, int rows, bool checkable = false);

// The program's busy cursor over every window while the object lives. It
// shows at once: what is already queued, input aside, is dispatched first.
class CWaitCursor {
public:
    explicit CWaitCursor(const CWorkspaceHost& host);
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // The normal cursor back before the object goes.
    void Restore();

private:
    bool m_active = false;
};
