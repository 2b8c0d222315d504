// The language pane: the languages the learner can learn, as tiles with
// their flags and names, page by page. A click asks to confirm the choice;
// a new language loads the themes it shares with the native one and leads
// to the theme pane. Its content lives only while it is shown.
#pragma once

#include <QLabel>
#include <QWidget>
#include <cstdint>

#include "workspace/Pane.h"
#include "workspace/PaneFrame.h"

class CLngPane;

// The frame of the language pane: a side panel with the user, the number of
// languages and the page, a heading across the top, and the tiles.
class TFrameLng : public TPaneFrame {
    Q_OBJECT
public:
    TFrameLng(TFrmMain* owner, CLngPane* pane);

    // The tiles' mouse handlers.
    void TileMouseDown(QWidget* sender, Qt::MouseButton button);
    void TileMouseMove(QWidget* sender);

    CLngPane* GetPane() const { return m_pPane; }

    TFrameShape* m_pShpUser;
    TFrameShape* m_pShpCount;
    TFrameShape* m_pShpPage;
    QLabel* m_pLblUser1;
    QLabel* m_pLblUser2;
    QLabel* m_pLblCount1;
    QLabel* m_pLblCount2;
    QLabel* m_pLblPage1;
    QLabel* m_pLblPage2;

private:
    CLngPane* m_pPane;
};

class CLngPane : public CPanePS {
public:
    using CPanePS::CPanePS;
    ~CLngPane() override;

    int Create() override;
    // Rebuilds the frame and the tiles; the parameter is not used.
    int Prepare(std::int32_t param) override;
    int Show(std::int32_t param) override;
    // Hides the frame and removes it with the tiles.
    void Hide() override;
    void Update(std::int32_t code, std::int32_t value) override;
    // Returns to the theme pane with the language of the opening.
    void Back() override;

    void ShowUser();
    void ShowLngCount();
    void UpdatePage();

    TFrameLng* GetLngFrame() const;
    // The learned language when the pane was last prepared; -1 for none.
    std::int32_t GetOpeningLng() const { return m_openingLng; }

    // The toolbar of the pane: Search, User and Exit; Back when a language
    // was learned as it opened; Prev and Next where there is a page to go to.
    static std::uint16_t ToolbarMask(std::int32_t openingLng, std::uint32_t page, std::uint32_t pageCount);

    // Makes the language at `index` the learned one (or -1 none) and loads
    // the themes of the new pair. On failure says so, leaves no language
    // learned and gives 0.
    static int LoadPair(CWorkspaceHost& host, std::int32_t index);
    // Whether the themes of the learned language now current are loaded.
    static bool IsPairLoaded(CWorkspaceHost& host);

private:
    std::int32_t m_openingLng = -1;
};
