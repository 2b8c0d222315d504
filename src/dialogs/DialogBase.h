// TDialogBase: the common ground of the program's dialogs. Modal pop-ups
// without caption or border in the dialog colour. Escape gives the dialog's
// cancel result, or does nothing in a dialog without one; a close by the
// window manager ends the dialog with 2, the result of Cancel; F1 asks for
// the dialog's help.
#pragma once

#include <QDialog>

class CWorkspaceHost;

class TDialogBase : public QDialog {
    Q_OBJECT
public:
    TDialogBase(CWorkspaceHost& host, QWidget* owner);

    static constexpr int kCancel = 2;

    // The result Escape gives; 0 makes Escape do nothing.
    void SetEscapeResult(int result) { m_escapeResult = result; }
    // Centres the dialog on its owner, or on the screen without one.
    void CentreOnOwner();

    CWorkspaceHost& GetHost() const { return m_host; }

protected:
    // The dialog's help; the base has none.
    virtual void FormHelp() {}

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    CWorkspaceHost& m_host;

private:
    int m_escapeResult = 0;
};
