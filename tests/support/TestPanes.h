// Small panes of the tests' own in place of the program's: each logs what the
// pane manager asks of it and answers as scripted.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "workspace/MainWnd.h"
#include "workspace/Pane.h"
#include "workspace/WorkspaceHost.h"
#include "workspace/items/ItemMng.h"

namespace testsupport {

// A paged manager over n items with one-text tiles on a frame.
class TestItemMng : public CItemMngPS {
public:
    TestItemMng(QWidget* frame, std::uint32_t n) : m_frame(frame), m_n(n) {}

    const CGfxItemContent* GetContent(std::uint32_t position) override {
        m_text = "Item " + std::to_string(position);
        m_content = {position, m_text.c_str(), nullptr, nullptr};
        return &m_content;
    }
    int Init(CPane* pane) override {
        AttachPane(pane);
        m_count = m_n;
        CGfxItemCreateParams params;
        params.parent = m_frame;
        CGfxItemT prototype;
        CGfxItemMngLayout layout;
        layout.left = 8;
        layout.top = 8;
        layout.right = 8 + 3 * 144 + 2 * 8;  // three tiles a page
        layout.bottom = 400;
        layout.hGap = layout.vGap = 8;
        layout.params = &params;
        layout.prototype = &prototype;
        layout.maximum = 3;
        if (m_grid.Create(layout) != 1) {
            Reset();
            return 0;
        }
        m_tilesPerPage = layout.count;
        m_pageCount = (m_count + m_tilesPerPage - 1) / m_tilesPerPage;
        m_order.resize(m_count);
        for (std::uint32_t i = 0; i < m_count; ++i) m_order[i] = static_cast<std::int32_t>(i);
        m_initialised = 1;
        return 1;
    }

private:
    QWidget* m_frame;
    std::uint32_t m_n;
    std::string m_text;
    CGfxItemContent m_content;
};

// What the test panes did, in order: "P1(0)" prepare of pane 1 with 0, "S1(0)"
// show, "H1" hide, "U1(3)" update, "B1" back.
struct PaneLog {
    std::vector<std::string> calls;
    std::string Joined() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
};

// A pane of the tests: a frame on the main window, a paged manager of
// `items` items (none with 0), and scripted results. Its preparation sets a
// toolbar mask of its own, as the program's panes do.
class TestPane : public CPanePS {
public:
    TestPane(CWorkspaceHost& host, std::uint32_t index, PaneLog& log, std::uint32_t items)
        : CPanePS(host), m_index(index), m_log(log), m_items(items) {}

    int Create() override {
        m_pFrame = new QWidget(m_pOwner);
        m_pFrame->hide();
        if (m_items) {
            m_pItemMng = std::make_unique<TestItemMng>(m_pFrame, m_items);
            if (m_pItemMng->Init(this) != 1) {
                DestroyContent();
                return 0;
            }
        }
        m_created = 1;
        return 1;
    }
    int Prepare(std::int32_t param) override {
        Log("P", param);
        if (!m_created && Create() != 1) return 0;
        m_host.EnableToolbar(prepareMask);
        return prepareResult;
    }
    int Show(std::int32_t param) override {
        Log("S", param);
        if (m_pFrame) {
            m_pFrame->setGeometry(m_pOwner->GetPaneArea());
            m_pFrame->show();
        }
        if (auto* mng = dynamic_cast<CItemMngPS*>(m_pItemMng.get())) mng->ShowPage(0);
        if (m_pOwner) m_pOwner->SetHelpContext(helpContext);
        m_host.EnableToolbar(showMask);
        return showResult;
    }
    void Hide() override {
        Log("H");
        if (m_pFrame) m_pFrame->hide();
    }
    void Update(std::int32_t code, std::int32_t) override { Log("U", code); }
    void Back() override { Log("B"); }

    int prepareResult = 1;
    int showResult = 1;
    std::uint16_t prepareMask = 0x4;
    std::uint16_t showMask = 0x1F8;
    int helpContext = 0;

private:
    void Log(const char* what, std::int32_t param) {
        m_log.calls.push_back(what + std::to_string(m_index) + "(" + std::to_string(param) + ")");
    }
    void Log(const char* what) { m_log.calls.push_back(what + std::to_string(m_index)); }

    std::uint32_t m_index;
    PaneLog& m_log;
    std::uint32_t m_items;
};

}  // namespace testsupport
