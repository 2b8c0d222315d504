// CPane: one screen of the main window below its toolbar. A pane pairs a
// frame (its widgets, a child of the main window) with the item manager that
// fills the frame's tiles. The pane manager calls the operations in a fixed
// order: Prepare, then (after hiding the old pane) Show; Hide when another
// pane takes over.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

class CItemMng;
class CItemMngPS;
class CWorkspaceHost;
class QLabel;
class TFrmMain;

// What a pane is asked to refresh (the value is 0 unless noted).
enum : std::int32_t {
    UPD_LABELS = 1,     // every label of the frame
    UPD_USER = 2,       // the current user changed
    UPD_PAGE = 3,       // the page changed: page label and toolbar mask
    UPD_POSITION = 11,  // value: the position in the session
    UPD_CLOCK = 12,     // value: seconds
    UPD_MISTAKES = 13,  // value: mistakes
    UPD_ALERT = 14,     // value: 0 or 1, the answer alert off or on
    UPD_THEMES = 1000,  // value 0: the set of themes changed; 1: redraw the current page
};

// The help topics the panes offer while they are shown.
enum : int {
    HELP_TEACH = 1003,
    HELP_LIST = 1004,
    HELP_THEME = 1005,  // also the description pane
    HELP_TEST = 1006,
};

class CPane {
public:
    // The owner is the host's main window as it stands when the pane is made.
    explicit CPane(CWorkspaceHost& host);
    CPane(const CPane&) = delete;
    CPane& operator=(const CPane&) = delete;

    // Creates the frame (hidden, on the main window) and the item manager.
    virtual int Create() = 0;
    // Deletes the item manager and the frame.
    virtual void DestroyContent();
    virtual ~CPane();
    virtual int Prepare(std::int32_t param) = 0;
    virtual int Show(std::int32_t param) = 0;
    virtual void Hide() = 0;
    virtual void Update(std::int32_t code, std::int32_t value) = 0;
    // The toolbar's Back; nothing by default.
    virtual void Back() {}

    // Shows a page of a paged item manager: a page number, -1 the previous or
    // -2 the next page. 1 when the page was shown; 0 also when the pane has no
    // paged manager (or none at the moment).
    int ShowPage(std::int32_t page);

    bool IsCreated() const { return m_created != 0; }
    TFrmMain* GetOwner() const { return m_pOwner; }
    CWorkspaceHost& GetHost() const { return m_host; }
    CItemMng* GetItemMng() const { return m_pItemMng.get(); }
    QWidget* GetFrame() const { return m_pFrame; }

protected:
    CWorkspaceHost& m_host;
    TFrmMain* m_pOwner;
    std::unique_ptr<CItemMng> m_pItemMng;
    std::uint8_t m_created = 0;
    // Guarded: a frame is a child of the main window.
    QPointer<QWidget> m_pFrame;
};

// The base of the panes that page through their tiles.
class CPanePS : public CPane {
public:
    using CPane::CPane;
    ~CPanePS() override;

    // Prev where a page lies before the page shown, Next where one lies
    // after it (none when no page is shown).
    static std::uint16_t PageSteps(std::uint32_t page, std::uint32_t pageCount);

protected:
    // The page label ("page / pages") and the toolbar: the pane's mask with
    // the page steps.
    void ShowPageState(QLabel* pageLabel, std::uint16_t mask);
    // The paged manager; null while the pane has none.
    CItemMngPS* GetPagedMng() const;
};
