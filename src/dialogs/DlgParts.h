// The pieces the dialogs are drawn with: the panel behind a group of
// controls, the title band over it, a field's label and the label band, the
// report-style list, the hourglass over a long piece of work, and the line
// edits that take only what a language's code page can hold within a number
// of bytes.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QString>
#include <QValidator>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/UiTextIds.h"

class CWorkspaceHost;
class QLineEdit;
class QTreeWidget;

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

namespace dlgparts {

// The label bands of the edits, light slate, as 0x00BBGGRR.
inline constexpr std::uint32_t kBandColor = 0xA08A8A;

// UI texts of a refused keystroke.
inline constexpr txt::UiTextId TXT_CHARSET_REFUSED = txt::kCharsetRefused;
inline constexpr txt::UiTextId TXT_TOO_LONG = txt::kTooLong;

// The panel behind a dialog's controls, in the dialogs' panel colour.
class TShape : public TPanelShape {
public:
    explicit TShape(QWidget* parent);
};

using ::CWaitCursor;
using ::TTitleBand;

// A label band: its text at the top left on the band colour, in a single
// border; the edit it names sits on its lower part.
class TLabelBand : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override;
};

// A list in report style: read-only, whole rows selected one at a time,
// headers that do not sort; the columns' titles, widths and whether each is
// centred.
struct CColumn {
    QString title;
    int width;
    bool centred;
};
void SetUpReportList(QTreeWidget* list, const std::vector<CColumn>& columns);
// Selects the row and gives it the focus mark, or with -1 clears both;
// without raising the list's signals.
void SelectReportRow(QTreeWidget* list, int row);
// The selected row, -1 for none.
int SelectedReportRow(const QTreeWidget* list);

// Asks the active pane to refresh (the theme pane, where the theme dialogs
// are opened from).
void UpdateActivePane(CWorkspaceHost& host, std::int32_t code, std::int32_t value);

// The bytes of a UI text ("" when missing).
std::string UiTextBytes(txt::UiTextId id);

// Takes into an edit only text that the code page of `charset` can hold in
// at most `maxBytes` bytes. A text already longer (shown as it was stored)
// may still be shortened.
class TCodePageValidator : public QValidator {
    Q_OBJECT
public:
    enum Refusal { REFUSED_NONE, REFUSED_CHARSET, REFUSED_LENGTH };

    TCodePageValidator(QLineEdit* edit, std::uint8_t charset, std::size_t maxBytes);

    State validate(QString& input, int& pos) const override;
    Refusal GetLastRefusal() const { return m_lastRefusal; }
    std::uint8_t GetCharset() const { return m_charset; }

private:
    std::uint8_t m_charset;
    std::size_t m_maxBytes;
    std::size_t m_currentBytes = 0;
    mutable Refusal m_lastRefusal = REFUSED_NONE;
};

// Gives the edit a code-page validator (replacing one it had) and tells the
// user why a keystroke or a paste was refused, in a tip under the edit.
void LimitToCodePage(QLineEdit* edit, std::uint8_t charset, std::size_t maxBytes);

}  // namespace dlgparts
