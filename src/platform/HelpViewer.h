// The help window: one window for the whole program that shows the pages of
// the help file, with its contents and its index beside them, Back and
// Forward. Every help request brings it up at the page of its context.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/HelpFile.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace lexorin {

class CHelpBrowser;

class CHelpViewer : public QWidget {
    Q_OBJECT

public:
    CHelpViewer();
    ~CHelpViewer() override;

    // Shows the page of the context id from the help file, above the owner's
    // window; context 0 shows the file's first page. A missing or damaged
    // file, or a context the file does not map, is said on the page itself.
    void ShowContext(QWidget* owner, const std::string& helpFile, int context);

    // Opens a page of the file: a path inside it, perhaps with "#anchor".
    // The contents, the index and the links of the pages lead here.
    void OpenTopic(const QString& path);
    void GoBack();
    void GoForward();

    // What the window shows.
    int CurrentContext() const { return m_context; }
    // The path inside the file of the page shown, without its anchor; empty
    // while a message is shown.
    QString CurrentTopic() const;
    // The shown page's title, or the message's heading.
    QString CurrentTitle() const;
    bool ShowsMessage() const;
    const CHelpFile& File() const { return m_file; }

    QTextBrowser* Browser() const;
    QTreeWidget* ContentsTree() const { return m_contents; }
    QListWidget* IndexList() const { return m_index; }
    QLineEdit* IndexFilter() const { return m_indexFilter; }
    QTabWidget* Tabs() const { return m_tabs; }
    QToolButton* BackButton() const { return m_back; }
    QToolButton* ForwardButton() const { return m_forward; }

private:
    // One place in the history: a page of the file, or a message.
    struct Page {
        QString topic;  // path inside the file, with its anchor
        QString heading;
        QString message;
    };

    void Reload(const std::string& helpFile);
    void FillContents();
    void FillIndex();
    void Go(Page page);
    void Display(const Page& page);
    void ShowMessage(const QString& heading, const QString& text);
    void SyncContents(const QString& topic);
    void UpdateButtons();
    void AttachTo(QWidget* owner);
    void PlaceFirstTime(QWidget* owner);
    void IndexFilterChanged(const QString& text);
    void LinkClicked(const QUrl& url);

    CHelpFile m_file;
    std::string m_path;
    // What identified the file on disk when it was read: a replaced file is
    // read again.
    struct Stamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long mtimeNs = 0;
        bool operator==(const Stamp&) const = default;
    } m_stamp;
    int m_context = 0;
    bool m_placed = false;
    bool m_fileChanged = false;

    std::vector<Page> m_history;
    std::size_t m_position = 0;

    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_indexFilter = nullptr;
    QListWidget* m_index = nullptr;
    CHelpBrowser* m_browser = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
};

// The program's help window, or null before the first help request.
CHelpViewer* HelpViewerWindow();
// The help window, made at the first call.
CHelpViewer* OpenHelpViewer();
// Closes and deletes the help window; the next request opens a new one.
void CloseHelpViewer();

// The address of a page of the help file in the window, and back.
QUrl HelpTopicUrl(const QString& path);
QString HelpTopicPath(const QUrl& url);

}  // namespace lexorin
