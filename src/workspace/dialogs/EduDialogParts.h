// What the dialogs of a learning session share beyond the parts of every
// dialog (dialogs/DlgParts.h): their group panels, value boxes and report
// lists, the mm:ss time fields with their rules, and the figures they show
// (success rates, durations, difficulty levels).
#pragma once

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/UiTextIds.h"
#include "dialogs/DlgParts.h"
#include "workspace/MaskEdit.h"

class CWorkspaceHost;
class TButtonEx;
class TImgCheckBox;
class TImgList;
class TImgRadioButton;
struct CEduSettings;

namespace edudlg {

// ---- figures ----

// "%02d:%02d" of minutes and seconds; the minutes are not cut to two digits.
std::string FormatMinSec(std::uint32_t seconds);
// A time field's text: the minutes at its start and the seconds after the
// colon, each read as a decimal number (leading blanks skipped, digits up to
// the first other character, none giving 0).
void ParseMinSec(std::string_view text, std::uint32_t& minutes, std::uint32_t& seconds);
std::uint32_t SecondsOf(std::string_view text);
// What a user may type into a time field: 00:05 to 59:59.
bool IsTypableTime(std::string_view text);
// A whole number followed by a percent sign.
QString Percent(std::uint32_t value);
// Level 1 to 3 of a difficulty word (any other word is level 3), and back.
int LevelOf(std::uint32_t difficulty);
std::uint32_t DifficultyOfLevel(int level);

// ---- widgets ----

// A dialog an object keeps while the main window is its parent: deleted with
// the holder, unless the window has taken it along already.
template <class T>
class CKeptDialog {
public:
    CKeptDialog() = default;
    ~CKeptDialog() { reset(); }
    CKeptDialog(const CKeptDialog&) = delete;
    CKeptDialog& operator=(const CKeptDialog&) = delete;

    void reset(T* dialog = nullptr) {
        delete m_p.data();
        m_p = dialog;
    }
    T* get() const { return m_p.data(); }
    T* operator->() const { return m_p.data(); }
    explicit operator bool() const { return !m_p.isNull(); }

private:
    QPointer<T> m_p;
};

// A title band of the dialogs (dialogs/DlgParts.h) in the heading font,
// one line high.
dlgparts::TTitleBand* NewTitleBand(QWidget* parent, const QString& text, const QFont& font);

// A panel behind a group of controls, in a single border.
class TGroupPanel : public dlgparts::TShape {
public:
    TGroupPanel(QWidget* parent, std::uint32_t color) : dlgparts::TShape(parent, color) {}

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A static text of fixed size: the text on a coloured ground, with a border,
// placed in it by the alignment.
class TStaticBox : public QLabel {
public:
    TStaticBox(QWidget* parent, std::uint32_t color, Qt::Alignment alignment);
};

// A gradient button of the dialogs, 113 wide, with its caption.
TButtonEx* NewButton(QWidget* parent, txt::UiTextId textId, int x, int width = 113);

// A report list (dialogs/DlgParts.h) whose selection stays as plain to see
// without the focus, on white.
QTreeWidget* NewReportList(QWidget* parent, const std::vector<dlgparts::CColumn>& columns);
// Adds a row of cells with the columns' alignments.
QTreeWidgetItem* AddRow(QTreeWidget* list, const std::vector<QString>& cells);

// The current user's settings record for the session flags; null without a user.
CEduSettings* CurrentSettings(CWorkspaceHost& host, std::uint32_t sessionFlags);

// The image radio buttons and the check box of the settings dialogs, on
// their group panel: the caption, the images of the list, fitted to both.
TImgRadioButton* NewImgRadio(QWidget* panel, TImgList* images, txt::UiTextId textId);
TImgCheckBox* NewImgCheck(QWidget* panel, TImgList* images, txt::UiTextId textId);
// The buttons of levels 1, 2 and 3: the one of a difficulty word checked
// (any other word checks level 3), and the word of the one checked.
void ShowDifficulty(TImgRadioButton* level1, TImgRadioButton* level2, TImgRadioButton* level3,
                    std::uint32_t difficulty);
std::uint32_t CheckedDifficulty(const TImgRadioButton* level1, const TImgRadioButton* level2);

// A mm:ss field: "99:99;1;0" (wider for a time of more than 99 minutes),
// white, whose typing is undone when it leaves 00:05 to 59:59.
TMaskEdit* NewTimeField(QWidget* parent);
// Shows seconds in a time field.
void SetTime(TMaskEdit* field, std::uint32_t seconds);

}  // namespace edudlg
