// CListItemMng: the items of the loaded theme on the list pane, page by page:
// the native text, the learned text and, for words, the picture. A left click
// plays an item's pronunciation, a right click the user's own recording of
// it; the record, stop and delete buttons of the frame make and remove the
// user's recordings, whose items have the marked look.
#pragma once

#include <QPointer>
#include <cstdint>

#include "base/Text.h"
#include "base/UiTextIds.h"
#include "workspace/items/ItemMng.h"

class CEduItemsCaps;
class CEduItemsDscMng;
class CListPane;
class CWorkspaceHost;
class TFrameList;
class TFrmDelUsrSnd;

class CListItemMng : public CItemMngPS {
public:
    // A recording takes at most this long, in mono PCM of this format.
    static constexpr std::uint32_t kRecordMs = 6000;
    static constexpr std::uint16_t kRecordBits = 16;
    static constexpr std::uint32_t kRecordRate = 22050;
    // The slices of the wait while a recording runs.
    static constexpr std::uint32_t kWaitSliceMs = 200;
    // UI text of the message after a recording that could not be saved.
    static constexpr txt::UiTextId kTextNotSaved = txt::kRecordingNotSaved;

    explicit CListItemMng(CWorkspaceHost& host);
    ~CListItemMng() override;

    // Position p shows item order[p]: its native text, for words its picture,
    // and its learned text; null past the end, or for a word whose picture
    // path cannot be built.
    const CGfxItemContent* GetContent(std::uint32_t position) override;
    // Builds the tiles on the pane's frame, marks the items already recorded
    // and orders them: 1, or 0 (the pane needs a CListPane with its frame).
    int Init(CPane* pane) override;
    // Also deletes the deletion dialog.
    void Reset() override;
    // Selects the position and plays the item's pronunciation.
    void Select(std::uint32_t position) override;
    int ShowPage(std::uint32_t page) override;

    // Selects the position and plays the user's recording of the item, if any.
    void PlayRecording(std::uint32_t position);
    // Records the selected item's pronunciation until the time is up or Stop
    // is pressed, then saves it as the item's own recording.
    void Record();
    // Deletes the selected item's recording or all of them, as the dialog asks.
    void DeleteRecordings();
    void UpdateRecordButton();
    void UpdateStopButton();
    void UpdateDeleteButton();

    // Null until the first delete command, and after Reset.
    TFrmDelUsrSnd* GetDelDialog() const;

private:
    TFrameList* Frame() const;
    bool IsRecording() const;
    bool SelectedOnPage() const;

    CWorkspaceHost& m_host;
    CEduItemsDscMng* m_pItems = nullptr;
    CEduItemsCaps* m_pCaps = nullptr;
    // A window of the main window; deleted by the manager, or by Qt with its owner.
    QPointer<TFrmDelUsrSnd> m_pDlgDelUsrSnd;
    CText m_path;
    CGfxItemContent m_content;
};
