// CAppPaneMng: the five panes of the main window and the switch between them.
// A new pane is prepared before the old one is hidden, so a pane that cannot
// be prepared leaves the old one on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CPane;
class CWorkspaceHost;

class CAppPaneMng {
public:
    enum : std::uint32_t {
        PANE_LANGUAGE = 0,
        PANE_THEME = 1,
        PANE_LIST = 2,
        PANE_LEARNING = 3,
        PANE_DESCRIPTION = 4,
        PANE_COUNT = 5,
    };

    // Makes the pane object of an index, or null when there is none; the
    // manager owns what it makes.
    using PaneFactory = std::function<CPane*(std::uint32_t index, CWorkspaceHost& host)>;

    // The panes reach the application through the host.
    explicit CAppPaneMng(CWorkspaceHost& host);
    ~CAppPaneMng();
    CAppPaneMng(const CAppPaneMng&) = delete;
    CAppPaneMng& operator=(const CAppPaneMng&) = delete;

    // Makes the pane objects (without content): 1, or 0 when one cannot be
    // made (everything made so far is deleted).
    int Create();
    // Hides the active pane and deletes every pane.
    void Destroy();
    // Prepares pane i with the parameter, hides the old pane and shows pane i:
    // 1, or 0 when pane i does not exist or could not be prepared or shown.
    int Switch(std::uint32_t index, std::int32_t param);

    // Null before Create, for an index of 5 or more, and for a pane this
    // program does not have.
    CPane* GetPane(std::uint32_t index) const;
    std::int32_t GetActive() const { return m_active; }
    bool IsCreated() const { return m_created != 0; }

    // Replaces the maker of the panes for the next Create; an empty one puts
    // the program's own back.
    void SetPaneFactory(PaneFactory factory) { m_factory = std::move(factory); }

    // The program's own panes.
    static CPane* NewPane(std::uint32_t index, CWorkspaceHost& host);

private:
    CWorkspaceHost& m_host;
    std::uint8_t m_created = 0;
    std::unique_ptr<CPane> m_panes[PANE_COUNT];
    std::int32_t m_active = -1;
    PaneFactory m_factory;
};
