// TFrmUsers: the users of the program. Adds, renames and deletes users and
// chooses the current one. Every change is made at once in the users manager,
// whether the dialog then closes with OK or Cancel; the files follow at exit.
// The main window makes one for each use of its User button.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/UiTextIds.h"
#include "dialogs/DialogBase.h"

class CUserDscMng;
class QLineEdit;
class QListWidget;
class QWidget;
class TButtonEx;
class TFrmUserRes;
namespace dlgparts {
class TTitleBand;
}  // namespace dlgparts

class TFrmUsers : public TDialogBase {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 369;
    // What a name may hold, in characters; the configuration keeps the last
    // user's name in 18 bytes, which a name must fit as well.
    static constexpr int kNameMax = 15;
    static constexpr int kHelpContext = 1011;

    // UI texts: the title bands, the Results button, the messages.
    static constexpr txt::UiTextId TXT_USERS = txt::kUsers;
    static constexpr txt::UiTextId TXT_NAME = txt::kName;
    static constexpr txt::UiTextId TXT_RESULTS = txt::kResults;
    static constexpr txt::UiTextId TXT_NAME_TAKEN = txt::kNameTaken;
    static constexpr txt::UiTextId TXT_DELETE_ASK = txt::kDeleteUserAsk;
    static constexpr txt::UiTextId TXT_NAME_UNFIT = txt::kNameUnfit;

    TFrmUsers(CWorkspaceHost& host, QWidget* owner);
    ~TFrmUsers() override;

    // The rows of the users, the current one selected.
    void FillList();
    // True when no user bears the name; otherwise says so and gives false.
    bool CheckNewName(const char* name);

    // Handlers of the controls.
    void m_pLsbUsersClick();
    void m_pLsbUsersDblClick();
    void m_pTxtUserChange();
    void m_pTxtUserKeyDown(int key);
    void m_pBtnExAddClick();
    void m_pBtnExDelClick();
    void m_pBtnExResClick();
    void m_pBtnExOkClick();
    void m_pBtnExCancelClick();

    // The selected row, -1 for none.
    int GetSelectedRow() const;

    // Every way out (OK, Cancel, Escape, the window manager) refreshes the
    // user label of the active pane: a deletion or a renaming may have
    // changed the name it shows.
    void done(int result) override;

    QWidget* m_pShpFrame;
    dlgparts::TTitleBand* m_pSttLbl1;
    QListWidget* m_pLsbUsers;
    dlgparts::TTitleBand* m_pSttLbl2;
    QLineEdit* m_pTxtUser;
    TButtonEx* m_pBtnExAdd;
    TButtonEx* m_pBtnExDel;
    TButtonEx* m_pBtnExRes;
    TButtonEx* m_pBtnExOk;
    TButtonEx* m_pBtnExCancel;

protected:
    void FormHelp() override;
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void Layout();
    // The name field as bytes of the UI code page: false, after saying why,
    // when the name has a character the code page lacks or does not fit.
    bool NameBytes(std::string& out);
    void SelectRow(int row);
    void AddUser();
    void RenameUser(int row);
    // Opens the best results of the user at that index.
    void ShowUserResults(int index);

    CUserDscMng& m_users;
    // Made on the first use of Results and kept while this dialog lives.
    std::unique_ptr<TFrmUserRes> m_pFrmUserRes;
};
