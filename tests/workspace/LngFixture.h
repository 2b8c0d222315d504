// The workspace with the program's language and description panes over a
// tree of languages with names, pictures and sounds, and test panes for the
// others.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "WorkspaceFixture.h"
#include "base/TreePaths.h"
#include "controls/ButtonEx.h"
#include "lib/ContentWriters.h"
#include "platform/os/FileSystem.h"
#include "support/ModalDriver.h"
#include "workspace/DscPane.h"
#include "workspace/FrameShape.h"
#include "workspace/LngPane.h"
#include "workspace/dialogs/DlgLngCnfr.h"
#include "workspace/items/GfxItem.h"
#include "workspace/items/LngItemMng.h"

namespace lngtest {

inline const std::map<std::uint32_t, std::string> kTexts = {
    {0, "OK"},        {1, "Cancel"},     {26, "Learn this language?"},
    {93, "Choose"},   {96, "Grammar"},   {97, "User"},
    {100, "Page"},    {101, "Theme"},    {102, "Count"},
    {114, "Prev"},    {115, "Next"},     {116, "Back"},
    {117, "Search"},  {118, "Print"},    {119, "Theme type"},
    {120, "User"},    {121, "Language"}, {122, "About"},
    {123, "Exit"},    {126, "Content"},  {127, "User interface error"},
    {137, "English"}, {138, "German"},   {139, "French"},
    {140, "Spanish"}, {141, "Italian"},  {142, "Dutch"}};

struct LngTreeOptions {
    int learnable = 3;            // languages 2 (German), 3 (French), 4 (Spanish), ...
    std::int32_t learnedId = -1;  // the configured learned language
};

// Languages 1 (English, native) and 2.. sharing theme 10 (words and
// sentences); each with its picture 0000 and its sound 0001.
class LngApp {
public:
    explicit LngApp(const LngTreeOptions& o = {}) {
        testsupport::TreeBuilder tree(m_host.Services());
        tree.Config(1, o.learnedId).Texts(kTexts);
        std::vector<std::int32_t> lngs{1};
        tree.Language(1, {10});
        for (int i = 0; i < o.learnable; ++i) {
            const std::int32_t id = 2 + i;
            tree.Language(id, {10});
            lngs.push_back(id);
            EXPECT_TRUE(datatree::WritePlainFile(treepaths::LngPicturePath(id, 0),
                                                 datatree::SmallBitmap(8, 6, 0x00FF00)));
            EXPECT_TRUE(datatree::WritePlainFile(treepaths::LngSoundPath(id, 1), datatree::SmallWave(10)));
        }
        tree.Theme(10, lngs, 4, 2);
        EXPECT_TRUE(tree.Ok());
    }

    // The content, the main window at the size given, the program's panes 0
    // and 4 and test panes 1 to 3.
    void Init(QSize window = {}) {
        ASSERT_EQ(m_host.LoadContent(), 1);
        m_host.MakeMainWnd();
        if (window.isValid()) Wnd()->resize(window);
        Panes()->SetPaneFactory([this](std::uint32_t i, CWorkspaceHost& host) -> CPane* {
            if (i == 0) return lng = new CLngPane(host);
            if (i == 4) return dsc = new CDscPane(host);
            auto* p = new wstest::TestPane(host, i, log, 0);
            panes[i] = p;
            return p;
        });
        ASSERT_EQ(Panes()->Create(), 1);
    }
    // Loads the themes of the learned language, as the start does: 1 or 0.
    int LoadThemes() { return Themes()->LoadThemes(); }

    testsupport::FakeHost& Host() { return m_host; }
    TFrmMain* Wnd() { return m_host.GetMainWnd(); }
    CAppPaneMng* Panes() { return &m_host.GetPaneMng(); }
    CLngDscMng* Lngs() { return m_host.GetDscMng().GetLngDscMng(); }
    CThemeDscMng* Themes() { return m_host.GetDscMng().GetThemeDscMng(); }
    std::string Path(const std::string& rel) { return m_host.Services() / rel; }
    // The index of the learnable language with that id; -1 when none.
    std::int32_t IndexOf(std::int32_t id) {
        for (std::uint32_t i = 0; i < Lngs()->GetCount(); ++i)
            if (Lngs()->GetAt(i)->GetId() == id) return static_cast<std::int32_t>(i);
        return -1;
    }
    // The learned language's id, -1 for none.
    std::int32_t CurrentId() {
        const CLngDsc* l = Lngs()->GetCurrentLng();
        return l ? l->GetId() : -1;
    }

    TFrameLng* LngFrame() { return lng ? lng->GetLngFrame() : nullptr; }
    CLngItemMng* LngItems() { return lng ? static_cast<CLngItemMng*>(lng->GetItemMng()) : nullptr; }

    // The visible tile captions of the language pane, in tile order.
    std::vector<std::string> TileNames() {
        std::vector<std::string> names;
        for (TTileLabel* l : TileLabels()) names.push_back(l->text().toStdString());
        return names;
    }
    std::vector<TTileLabel*> TileLabels() {
        std::vector<TTileLabel*> labels;
        if (!LngFrame()) return labels;
        for (QLabel* l : LngFrame()->findChildren<QLabel*>()) {
            auto* t = dynamic_cast<TTileLabel*>(l);
            if (t && t->isVisibleTo(LngFrame())) labels.push_back(t);
        }
        std::sort(labels.begin(), labels.end(), [](TTileLabel* a, TTileLabel* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        return labels;
    }
    // The state of the tile that shows the language (its shape's brush).
    std::uint32_t TileColor(const std::string& name) {
        for (TTileLabel* l : TileLabels()) {
            if (l->text().toStdString() != name) continue;
            const CGfxItem* item = LngItems()->GetGrid().GetAt(GfxItemTag(l) % LngItems()->GetTilesPerPage());
            return item ? item->GetShape()->GetBrushColor() : 0;
        }
        return 0;
    }

    // Clicks the tile of the language and answers the confirmation with its
    // OK (1) or Cancel (2); false when there is no such tile or no dialog came.
    bool Choose(const std::string& name, int answer) {
        TTileLabel* tile = nullptr;
        for (TTileLabel* l : TileLabels())
            if (l->text().toStdString() == name) tile = l;
        if (!tile) return false;
        bool asked = false;
        testsupport::OnNextModal([&](QWidget* w) {
            auto* d = qobject_cast<TFrmLngCnfr*>(w);
            if (!d) return;
            asked = true;
            confirmed.push_back(d->m_pLblLngName->text().toStdString());
            QTest::mouseClick(answer == 1 ? d->m_pBtnExOk : d->m_pBtnExCancel, Qt::LeftButton);
        });
        QTest::mouseClick(tile, Qt::LeftButton);
        wstest::WorkspaceApp::Pump();
        return asked;
    }

    wstest::PaneLog log;
    wstest::TestPane* panes[5] = {};
    CLngPane* lng = nullptr;
    CDscPane* dsc = nullptr;
    std::vector<std::string> confirmed;

private:
    testsupport::FakeHost m_host;
};

}  // namespace lngtest
