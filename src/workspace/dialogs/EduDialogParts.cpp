/*
 * Turns seconds into mm:ss text and back, maps difficulty words to levels 1 to 3, and builds the
 * widgets of the learning dialogs with their colours, sizes and captions set. The time functions
 * build on each other: SecondsOf and IsTypableTime read through ParseMinSec, NewTimeField gives
 * its field IsTypableTime as validator, and SetTime writes what FormatMinSec returns. The radio
 * button helpers go through LevelOf and DifficultyOfLevel, so the fallback to level 3 is the same
 * when showing and when reading. No state is kept between calls; widgets are created under the
 * parent passed in.
 */
#include "workspace/dialogs/EduDialogParts.h"

#include <QPainter>
#include <cstdio>

#include "content/AppDscMng.h"
#include "content/EduSettings.h"
#include "controls/ButtonEx.h"
#include "controls/ImgCheckBox.h"
#include "controls/ImgRadioButton.h"
#include "platform/Color.h"
#include "workspace/Colors.h"
#include "workspace/UiText.h"
#include "workspace/WorkspaceHost.h"

using lexorin::ColorFromRef;

namespace edudlg {

std::string FormatMinSec(std::uint32_t seconds) {
    // The largest input, 4294967295, gives 71582788:15, which is 11 characters, so the buffer
    // holds every result.
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
    return text;
}

namespace {

// A decimal number from pos on: leading blanks skipped, digits up to the
// first other character; none gives 0. Very long runs stop growing.
std::uint32_t ReadNumber(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    std::uint64_t v = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        v = v * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        // Clamped after each digit: the largest step is 4294967295 * 10 + 9, which 64 bits hold
        // easily, and the narrowing at the end loses nothing.
        if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    }
    return static_cast<std::uint32_t>(v);
}

}  // namespace

void ParseMinSec(std::string_view text, std::uint32_t& minutes, std::uint32_t& seconds) {
    minutes = ReadNumber(text, 0);
    const std::size_t colon = text.find(':');
    // Without a colon the seconds are read from position 3, their place in mm:ss: "12 34" gives 12
    // and 34. A text shorter than that gives 0 seconds.
    seconds = ReadNumber(text, colon == std::string_view::npos ? 3 : colon + 1);
}

std::uint32_t SecondsOf(std::string_view text) {
    std::uint32_t m = 0, s = 0;
    ParseMinSec(text, m, s);
    // Seconds above 59 simply count, so "01:75" gives 135. The product needs 64 bits because the
    // minutes alone may fill 32.
    const std::uint64_t total = std::uint64_t{m} * 60 + s;
    return total > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(total);
}

bool IsTypableTime(std::string_view text) {
    std::uint32_t m = 0, s = 0;
    ParseMinSec(text, m, s);
    // "00:04" and "12:60" are refused, "00:05" and "59:59" pass; the lower limit matters only
    // while the minutes are 0.
    return m <= 59 && s <= 59 && !(m == 0 && s < 5);
}

QString Percent(std::uint32_t value) {
    // Put together, not printed: a format would take the sign for a conversion.
    return QString::number(value) + QLatin1Char('%');
}

int LevelOf(std::uint32_t difficulty) {
    if (difficulty == kDifficultyLevel1) return 1;
    if (difficulty == kDifficultyLevel2) return 2;
    return 3;
}

// Any level other than 1 and 2, 0 included, gives the word of level 3.
std::uint32_t DifficultyOfLevel(int level) {
    return level == 1 ? kDifficultyLevel1 : level == 2 ? kDifficultyLevel2 : kDifficultyLevel3;
}

// ---- widgets ----

dlgparts::TTitleBand* NewTitleBand(QWidget* parent, const QString& text, const QFont& font) {
    auto* band = new dlgparts::TTitleBand(text, parent);
    band->setFont(font);
    // The font is set before the height is asked for, as the band is to be one line of that font
    // high; the width stays.
    band->resize(band->width(), band->BandHeight());
    return band;
}

void TGroupPanel::paintEvent(QPaintEvent* e) {
    dlgparts::TShape::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(0x40, 0x40, 0x40));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle given, so
    // without the adjustment both would be clipped.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TStaticBox::TStaticBox(QWidget* parent, std::uint32_t color, Qt::Alignment alignment) : QLabel(parent) {
    // QLabel would otherwise guess the format and render a text that looks like markup as rich
    // text.
    setTextFormat(Qt::PlainText);
    setAlignment(alignment);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    // The Window colour set below is painted as the ground only with this on.
    setAutoFillBackground(true);
    setIndent(2);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromRef(color));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

TButtonEx* NewButton(QWidget* parent, txt::UiTextId textId, int x, int width) {
    auto* b = new TButtonEx(parent);
    b->SetDialogColors();
    b->setText(UiText(textId));
    b->move(x, 0);
    b->resize(width, b->height());
    return b;
}

QTreeWidget* NewReportList(QWidget* parent, const std::vector<dlgparts::CColumn>& columns) {
    auto* list = new QTreeWidget(parent);
    dlgparts::SetUpReportList(list, columns);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, Qt::white);
    // Qt takes the Inactive colours while the window is not the active one; giving them the Active
    // pair keeps a selected row from fading.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(pal);
    return list;
}

QTreeWidgetItem* AddRow(QTreeWidget* list, const std::vector<QString>& cells) {
    // Made with the list as parent, the item is appended as the last row and belongs to the list.
    auto* item = new QTreeWidgetItem(list);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        item->setText(i, cells[static_cast<std::size_t>(i)]);
        // The alignment is read from the header, so the columns must be set up before the first
        // row is added.
        item->setTextAlignment(i, Qt::Alignment(list->headerItem()->textAlignment(i)));
    }
    return item;
}

CEduSettings* CurrentSettings(CWorkspaceHost& host, std::uint32_t sessionFlags) {
    CUserDscMng* users = host.GetDscMng().GetUserDscMng();
    CUserDsc* user = users->GetUser(users->GetCurrent());
    return user ? &user->GetSettings(sessionFlags) : nullptr;
}

TImgRadioButton* NewImgRadio(QWidget* panel, TImgList* images, txt::UiTextId textId) {
    auto* b = new TImgRadioButton(panel);
    b->SetImages(images);
    b->SetColor(lexorin::kPanelColor);
    // Sizing is done once by AutoResize, after images and caption are both in place.
    b->SetAutoSize(false);
    b->setText(UiText(textId));
    b->AutoResize();
    return b;
}

TImgCheckBox* NewImgCheck(QWidget* panel, TImgList* images, txt::UiTextId textId) {
    auto* b = new TImgCheckBox(panel);
    b->SetImages(images);
    // The box's four looks follow the radio buttons' in the list.
    b->SetIndexOn(4);
    b->SetIndexOff(5);
    b->SetIndexDisOn(6);
    b->SetIndexDisOff(7);
    b->SetColor(lexorin::kPanelColor);
    b->SetAutoSize(false);
    b->setText(UiText(textId));
    b->AutoResize();
    return b;
}

void ShowDifficulty(TImgRadioButton* level1, TImgRadioButton* level2, TImgRadioButton* level3,
                    std::uint32_t difficulty) {
    TImgRadioButton* const levels[] = {level1, level2, level3};
    // LevelOf gives only 1 to 3, so the index stays within 0 to 2 for any word.
    levels[LevelOf(difficulty) - 1]->SetChecked(true);
}

std::uint32_t CheckedDifficulty(const TImgRadioButton* level1, const TImgRadioButton* level2) {
    // The third button need not be asked: with neither of the first two checked, even with none at
    // all, the answer is level 3.
    return DifficultyOfLevel(level1->isChecked() ? 1 : level2->isChecked() ? 2 : 3);
}

TMaskEdit* NewTimeField(QWidget* parent) {
    auto* field = new TMaskEdit(parent);
    field->SetEditMask("99:99;1;0");
    field->SetValidator([](const std::string& text) { return IsTypableTime(text); });
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::white);
    field->setPalette(pal);
    // The field starts disabled, so it takes no typing until it is enabled.
    field->setEnabled(false);
    return field;
}

void SetTime(TMaskEdit* field, std::uint32_t seconds) {
    const std::string text = FormatMinSec(seconds);
    // More than 99 minutes need more places than the field's usual two.
    const std::size_t digits = text.find(':');
    // 6000 seconds read "100:00", which needs the mask "999:99;1;0"; a later 300 seconds, "05:00",
    // brings back the usual one.
    const std::string mask = std::string(digits, '9') + ":99;1;0";
    if (mask != field->GetEditMask()) field->SetEditMask(mask);
    field->SetEditText(text);
}

}  // namespace edudlg
