// The pieces the dialogs are drawn with: the panel behind a group of
// controls, the title band over it, the label band a field sits on, the row
// of buttons under the panel, the lists, the hourglass over a long piece of
// work, the texts of the native language, and the line edits that take only
// what a language's code page can hold within a number of bytes.
#pragma once

#include <QFont>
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
#include "workspace/Colors.h"

class CLngDsc;
class CThemeDsc;
class CWorkspaceHost;
class QLineEdit;
class QTreeWidget;
class TButtonEx;

namespace dlgparts {

// The label bands of the fields, light slate, as 0x00BBGGRR.
inline constexpr std::uint32_t kBandColor = 0xA08A8A;
// The margin of a dialog's client area, and the gap between its rows.
inline constexpr int kMargin = 8;
// The width of a dialog's gradient buttons.
inline constexpr int kButtonWidth = 113;

// UI texts of a refused keystroke.
inline constexpr txt::UiTextId TXT_CHARSET_REFUSED = txt::kCharsetRefused;
inline constexpr txt::UiTextId TXT_TOO_LONG = txt::kTooLong;

// ---- shapes and bands ----

// A panel: a rectangle of one colour, the dialogs' panel colour unless told.
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent, std::uint32_t color = lexorin::kPanelColor);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::uint32_t m_color;
};

// A title band: white text centred on the title colour, in a single border.
class TTitleBand : public QLabel {
public:
    using QLabel::QLabel;
    // One line of its font within the border.
    int BandHeight() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A label band: its text at the top left on the band colour, in a single
// border. The field it names covers its lower third, so it is half as high
// again as a line of its text.
class TLabelBand : public QLabel {
public:
    using QLabel::QLabel;
    int BandHeight() const;
    // Where the field on the band starts: two thirds of its height down.
    int FieldTop() const { return y() + height() / 3 * 2; }

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Lays the dialog's buttons out in a row `top` pixels down, each as wide as
// a dialog button and as high as the dialog font's line plus 8, across a
// client area `clientWidth` wide: one centred, two or more from margin to
// margin with equal gaps. The client area then ends 8 pixels below them.
void LayOutButtonRow(QWidget* dialog, int clientWidth, int top, const std::vector<TButtonEx*>& buttons);

// ---- lists ----

// The height of a list that shows `rows` whole rows of its own kind: with
// tick boxes when `checkable` is set.
int ListHeightForRows(QListWidget* list, int rows, bool checkable = false);

// A list in report style: read-only, whole rows selected one at a time,
// headers that do not sort; the columns' titles, widths and whether each is
// centred.
struct CColumn {
    QString title;
    int width;
    bool centred;
};
void SetUpReportList(QTreeWidget* list, const std::vector<CColumn>& columns);
// The height of a report list that shows its header and `rows` whole rows.
int ReportListHeightForRows(QTreeWidget* list, int rows);
// Selects the row and gives it the focus mark, or with -1 clears both;
// without raising the list's signals.
void SelectReportRow(QTreeWidget* list, int row);
// The selected row, -1 for none.
int SelectedReportRow(const QTreeWidget* list);

// ---- the program ----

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

// Tells the theme pane that the themes changed: 0 rebuild its tiles, 1 show
// its page again.
void UpdateThemePane(CWorkspaceHost& host, std::int32_t value);
// Asks the pane in front to refresh (the users dialog's close: its user label).
void UpdateActivePane(CWorkspaceHost& host, std::int32_t code, std::int32_t value);

// The bytes of a UI text ("" when missing).
std::string UiTextBytes(txt::UiTextId id);

// The character set the native language's texts are kept in: its screen
// font's.
std::uint8_t NativeCharset(CWorkspaceHost& host);
// A theme's name in the native language, as the dialogs list it.
QString NativeThemeName(CWorkspaceHost& host, const CThemeDsc& theme);
// A language's screen font, its first; the fallback without a language.
QFont ScreenFont(const CLngDsc* lng, const QFont& fallback = QFont());

// ---- edits in a code page ----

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
