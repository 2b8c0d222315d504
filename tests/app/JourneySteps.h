// The steps a learner takes through the program's panes, for the journeys:
// tiles found by their captions, themes paged to and pressed, and pictures of
// what the learner sees.
#pragma once

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "JourneyFixture.h"
#include "content/ThemeDsc.h"
#include "controls/ImgRadioButton.h"
#include "workspace/ThemePane.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/ThemeItemMng.h"

namespace journey {

// Writes a picture of the widget when LEXORIN_SHOTS names a folder, to look at.
inline void SaveShot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// The visible tile captions of a frame (the tile label has no meta-object of
// its own).
inline std::vector<TTileLabel*> TileLabels(QWidget* frame) {
    std::vector<TTileLabel*> labels;
    for (QLabel* l : frame->findChildren<QLabel*>()) {
        if (auto* t = dynamic_cast<TTileLabel*>(l); t && t->isVisible()) labels.push_back(t);
    }
    return labels;
}

// The captions of the visible tiles, in tile order.
inline std::vector<std::string> TileNames(QWidget* frame) {
    std::vector<std::pair<QPoint, std::string>> tiles;
    for (TTileLabel* l : TileLabels(frame)) tiles.emplace_back(l->pos(), l->text().toStdString());
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) {
        return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    std::vector<std::string> names;
    for (const auto& t : tiles) names.push_back(t.second);
    return names;
}

// The visible tile caption with that text.
inline TTileLabel* TileOf(QWidget* frame, const QString& name) {
    for (TTileLabel* l : TileLabels(frame)) {
        if (l->text() == name) return l;
    }
    return nullptr;
}

// Pages to the theme with that id with Next and Prev, as a learner would, and
// presses its tile.
inline bool ClickTheme(Program& program, std::uint32_t themeId) {
    auto* pane = static_cast<CThemePane*>(program.App().GetPaneMng().GetPane(CAppPaneMng::PANE_THEME));
    CThemeItemMng* mng = pane->GetThemeItemMng();
    CThemeDscMng* themes = program.App().GetDscMng().GetThemeDscMng();
    const std::vector<std::int32_t>& order = mng->GetOrder();
    std::uint32_t position = 0;
    while (position < order.size() &&
           themes->GetAt(static_cast<std::uint32_t>(order[position]))->GetId() != themeId)
        ++position;
    if (position == order.size() || mng->GetTilesPerPage() == 0) return false;
    const std::uint32_t page = position / mng->GetTilesPerPage();
    for (int steps = 0; mng->GetCurrentPage() != page && steps < 100; ++steps) {
        TToolButton* b =
            mng->GetCurrentPage() < page ? program.Wnd()->m_pTlbBtnNext : program.Wnd()->m_pTlbBtnPrev;
        if (!b->isEnabled()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    if (mng->GetCurrentPage() != page) return false;
    QWidget* shape = mng->GetGrid().GetAt(position - page * mng->GetTilesPerPage())->GetShape();
    QTest::mouseClick(shape, Qt::LeftButton, Qt::NoModifier, shape->rect().center());
    return true;
}

// Clicks an image radio button where a learner clicks it, and lets its
// deferred events run, as between two clicks of a learner.
inline void ClickRadio(TImgRadioButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(4, b->height() / 2));
    QTest::qWait(0);
}

// Puts the sound system's variables back as they were, for the tests after.
class SoundEnvironment {
public:
    SoundEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (const char* v = std::getenv(kNames[i])) m_saved[i] = v;
        }
    }
    ~SoundEnvironment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (m_saved[i]) {
                setenv(kNames[i], m_saved[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    SoundEnvironment(const SoundEnvironment&) = delete;
    SoundEnvironment& operator=(const SoundEnvironment&) = delete;

private:
    static constexpr std::array<const char*, 4> kNames = {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE",
                                                          "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIODELAY"};
    std::optional<std::string> m_saved[4];
};

}  // namespace journey
