/*
 * Shows the pages of a help file in a window of their own, with the contents and the index beside
 * them. A request enters at ShowContext, which reads the file again if it changed and then picks a
 * page or a message. Clicks in the contents, the index or a page go through OpenTopic instead.
 * Both ways end in Go, which records the page in m_history and hands it to Display; Back and
 * Forward only move m_position and call Display. The browser asks loadResource for its data, which
 * comes from the m_file that the viewer shares with it by reference.
 */
#include "platform/HelpViewer.h"

#include <sys/stat.h>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStringDecoder>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace lexorin {

namespace {

constexpr const char* kTopicScheme = "help";
// Messages are pages of their own, so the browser never mistakes a page that
// follows a message for the page it already shows.
constexpr const char* kMessageScheme = "help-message";
// Go drops the oldest page once the history grows past this.
constexpr std::size_t kMaxHistory = 200;
// The role under which both the contents and the index items carry the path they open; the visible
// text is never used as a path.
constexpr int kLocalRole = Qt::UserRole;

// A QPointer turns null by itself when the window is destroyed, so OpenHelpViewer can tell that it
// has to make a new one.
QPointer<CHelpViewer> g_viewer;

QString FromFile(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ToFile(const QString& s) {
    QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The decoder follows a byte order mark or the charset the page declares. It is invalid when the
// page names a charset Qt cannot convert, and UTF-8 is used then.
QString DecodePage(const std::string& bytes) {
    QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder = QStringDecoder::decoderForHtml(view);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(view);
}

// The lines go in as HTML, so a caller must escape any file name or other plain text first.
QString Paragraphs(const QStringList& lines) {
    QString html;
    for (const QString& line : lines) html += QStringLiteral("<p>%1</p>").arg(line);
    return html;
}

}  // namespace

// The page view: reads pages, style sheets and pictures from the help file
// and from nowhere else.
class CHelpBrowser : public QTextBrowser {
public:
    // Holds a reference, not a copy: after Reload the next page is read from the new contents of
    // the file without telling the browser.
    CHelpBrowser(const CHelpFile& file, QWidget* parent) : QTextBrowser(parent), m_file(file) {}

    // Must come before setSource with the same address, because loadResource gives the text out
    // for exactly this address.
    void SetMessage(const QUrl& url, const QString& html) {
        m_messageUrl = url;
        m_messageHtml = html;
    }

    // Relative names, such as a picture's, are resolved against the page shown. Unknown schemes
    // and missing objects give an empty result; the base class is not asked, since it would look
    // for the name on the local disk.
    QVariant loadResource(int type, const QUrl& name) override {
        QUrl url = name.isRelative() ? source().resolved(name) : name;
        if (url.scheme() == QLatin1String(kMessageScheme)) {
            if (type == QTextDocument::HtmlResource && url == m_messageUrl) return m_messageHtml;
            return {};
        }
        if (url.scheme() != QLatin1String(kTopicScheme)) return {};
        // The path carries no anchor here, since the address keeps that in its fragment.
        const std::string* bytes = m_file.Find(ToFile(HelpTopicPath(url)));
        if (!bytes) return {};
        switch (type) {
            case QTextDocument::HtmlResource:
                return DecodePage(*bytes);
            case QTextDocument::StyleSheetResource:
                return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
            case QTextDocument::ImageResource: {
                QImage image;
                if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                        static_cast<int>(bytes->size())))
                    return {};
                return image;
            }
            default:
                return {};
        }
    }

private:
    const CHelpFile& m_file;
    QUrl m_messageUrl;
    QString m_messageHtml;
};

// Splits at the first "#": "/search.htm#top" gets the path "/search.htm" and the fragment "top".
// Left in the path, the "#" would be encoded as a character of the file name and the page would
// not be found.
QUrl HelpTopicUrl(const QString& path) {
    QUrl url;
    url.setScheme(QLatin1String(kTopicScheme));
    qsizetype hash = path.indexOf(QLatin1Char('#'));
    url.setPath(hash < 0 ? path : path.left(hash));
    if (hash >= 0) url.setFragment(path.mid(hash + 1));
    return url;
}

QString HelpTopicPath(const QUrl& url) {
    return url.path();
}

CHelpViewer::CHelpViewer() : QWidget(nullptr, Qt::Window) {
    // A help window left open must not keep the application running once its other windows are
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Lexorin Help"));

    m_back = new QToolButton(this);
    m_back->setText(tr("Back"));
    m_back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setAutoRaise(true);
    m_forward = new QToolButton(this);
    m_forward->setText(tr("Forward"));
    m_forward->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_forward->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_forward->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, &CHelpViewer::GoBack);
    connect(m_forward, &QToolButton::clicked, this, &CHelpViewer::GoForward);
    // The shortcuts work even while the buttons are disabled, so GoBack and GoForward check the
    // range themselves.
    auto* back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, this, &CHelpViewer::GoBack);
    auto* forward = new QShortcut(QKeySequence::Forward, this);
    connect(forward, &QShortcut::activated, this, &CHelpViewer::GoForward);

    m_contents = new QTreeWidget(this);
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);
    // A heading has no path, so a click on it opens nothing.
    auto openItem = [this](QTreeWidgetItem* item) {
        if (!item) return;
        QString local = item->data(0, kLocalRole).toString();
        if (!local.isEmpty()) OpenTopic(local);
    };
    // Where one click also activates an item, both signals arrive. The second finds its page
    // already current in Go and adds nothing to the history.
    connect(m_contents, &QTreeWidget::itemClicked, this, openItem);
    connect(m_contents, &QTreeWidget::itemActivated, this, openItem);

    auto* indexPage = new QWidget(this);
    auto* indexLabel = new QLabel(tr("Type the word you are looking for:"), indexPage);
    m_indexFilter = new QLineEdit(indexPage);
    m_indexFilter->setClearButtonEnabled(true);
    indexLabel->setBuddy(m_indexFilter);
    m_index = new QListWidget(indexPage);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    indexLayout->addWidget(indexLabel);
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(m_index, 1);
    auto openIndex = [this](QListWidgetItem* item) {
        if (!item) return;
        QString local = item->data(kLocalRole).toString();
        if (!local.isEmpty()) OpenTopic(local);
    };
    connect(m_index, &QListWidget::itemClicked, this, openIndex);
    connect(m_index, &QListWidget::itemActivated, this, openIndex);
    connect(m_indexFilter, &QLineEdit::textChanged, this, &CHelpViewer::IndexFilterChanged);
    // The current item is null when nothing is selected; openIndex checks for that.
    connect(m_indexFilter, &QLineEdit::returnPressed, this,
            [this, openIndex] { openIndex(m_index->currentItem()); });

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_contents, tr("Contents"));
    m_tabs->addTab(indexPage, tr("Index"));

    m_browser = new CHelpBrowser(m_file, this);
    // The browser must not follow links itself: each click has to reach LinkClicked, or the page
    // would be missing from m_history and the Back button.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CHelpViewer::LinkClicked);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Extra width goes to the page; the contents keep theirs when the window grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 800});
    splitter->setChildrenCollapsible(false);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    UpdateButtons();
}

CHelpViewer::~CHelpViewer() = default;

QTextBrowser* CHelpViewer::Browser() const {
    return m_browser;
}

// The page is chosen before the window is shown, so it never appears with the page of an earlier
// request. Every state of the file leads to a page or a message, and the window comes up in any
// case.
void CHelpViewer::ShowContext(QWidget* owner, const std::string& helpFile, int context) {
    m_context = context;
    Reload(helpFile);

    const QFileInfo info(FromFile(helpFile));
    // Both names end up inside HTML, where a "&" or "<" in a folder name would break the text.
    const QString name = info.fileName().toHtmlEscaped();
    const QString folder = tr("Folder: %1").arg(info.absolutePath().toHtmlEscaped());
    switch (m_file.State()) {
        case HelpFileState::Open: {
            std::string topic;
            // Zero asks for the first page. A negative number leaves the topic empty and so ends
            // in the message below, as does a number the file does not map.
            if (context == 0) {
                topic = m_file.DefaultTopic();
            } else if (context > 0) {
                topic = m_file.TopicOfContext(static_cast<std::uint32_t>(context));
            }
            if (!topic.empty()) {
                Go(Page{FromFile(topic), {}, {}});
                break;
            }
            QStringList lines{
                tr("The help file has no page about this part of Lexorin (help number %1).").arg(context),
                tr("The contents and the index on the left list every page of the help.")};
            // The link is built with HelpTopicUrl because LinkClicked ignores addresses of any
            // other scheme.
            if (!m_file.DefaultTopic().empty())
                lines << tr("<a href=\"%1\">Go to the first page of the help</a>")
                             .arg(HelpTopicUrl(FromFile(m_file.DefaultTopic())).toString().toHtmlEscaped());
            ShowMessage(tr("No help for this part"), Paragraphs(lines));
            break;
        }
        case HelpFileState::Missing:
            ShowMessage(
                tr("The help file is missing"),
                Paragraphs({tr("Lexorin keeps its help in the file %1 in its own folder, and that file "
                               "is not there.")
                                .arg(name),
                            folder, tr("Installing Lexorin again puts the file back.")}));
            break;
        case HelpFileState::NoReader:
            ShowMessage(tr("The help cannot be shown"),
                        Paragraphs({tr(
                            "This copy of Lexorin was built without the part that reads its help file.")}));
            break;
        case HelpFileState::Damaged:
        case HelpFileState::Closed:
        default:
            ShowMessage(
                tr("The help file cannot be read"),
                Paragraphs({tr("The file %1 in the folder of Lexorin is damaged, or it is not a help file.")
                                .arg(name),
                            folder, tr("Installing Lexorin again replaces it.")}));
            break;
    }

    AttachTo(owner);
    PlaceFirstTime(owner);
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

// Reads the file only when its path or stamp differs or the last attempt did not open it, so a
// file put back after a failure is picked up by the next request. Otherwise the history and the
// lists stay as they are.
void CHelpViewer::Reload(const std::string& helpFile) {
    Stamp now;
    struct stat st {};
    // The stamp is taken before the file is read: a file replaced in between then differs from the
    // stamp at the next request and is read again.
    if (::stat(helpFile.c_str(), &st) == 0) {
        now.device = static_cast<unsigned long long>(st.st_dev);
        now.inode = static_cast<unsigned long long>(st.st_ino);
        now.size = static_cast<unsigned long long>(st.st_size);
        now.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    if (helpFile == m_path && m_file.IsOpen() && now == m_stamp) return;
    // Pages of the file read before must not be taken for pages of this one.
    m_history.clear();
    // Goes with the cleared history; the position must never point past its end.
    m_position = 0;
    m_path = helpFile;
    m_stamp = now;
    m_file.Open(helpFile);
    // Tells the next Display that the browser may still hold text of the old file.
    m_fileChanged = true;
    FillContents();
    FillIndex();
}

// Builds the tree from a flat list; parents holds the chain of items from the top level down to
// the line added last.
void CHelpViewer::FillContents() {
    m_contents->clear();
    const QIcon book = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon page = style()->standardIcon(QStyle::SP_FileIcon);
    std::vector<QTreeWidgetItem*> parents;
    const std::vector<HelpEntry>& entries = m_file.Contents();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HelpEntry& e = entries[i];
        // A level may be negative or skip steps, so it is held between 0 and the depth reached.
        // For levels 0, 3, 1 the second line becomes a child of the first (3 is cut to 1), and the
        // third becomes its sibling.
        std::size_t level = std::min(static_cast<std::size_t>(std::max(e.level, 0)), parents.size());
        parents.resize(level);
        auto* item = parents.empty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.back());
        item->setText(0, FromFile(e.name));
        item->setData(0, kLocalRole, FromFile(e.local));
        // A line counts as a book when the next one lies deeper; the last line is always a page.
        bool hasChildren = i + 1 < entries.size() && entries[i + 1].level > e.level;
        item->setIcon(0, hasChildren ? book : page);
        parents.push_back(item);
    }
    m_contents->expandAll();
}

void CHelpViewer::FillIndex() {
    m_index->clear();
    for (const HelpEntry& e : m_file.Index()) {
        // Four blanks for each level, at most 32; IndexFilterChanged trims them off before it
        // compares.
        QString text = QString(std::min(std::max(e.level, 0), 8) * 4, QLatin1Char(' ')) + FromFile(e.name);
        auto* item = new QListWidgetItem(text, m_index);
        item->setData(kLocalRole, FromFile(e.local));
    }
}

// Takes the page's spelling from the file and the anchor from the link. If CanonicalPath gives
// "/search.htm" for "/Search.HTM#top", the history gets "/search.htm#top". Go compares topics with
// case, so one spelling keeps a page from being entered twice in a row.
void CHelpViewer::OpenTopic(const QString& path) {
    std::string wanted = ToFile(path);
    std::string page = m_file.CanonicalPath(wanted);
    if (page.empty()) {
        ShowMessage(tr("This page is missing"),
                    Paragraphs({tr("The help file does not hold the page that this link leads to."),
                                tr("The contents and the index on the left list every page of the help.")}));
        return;
    }
    qsizetype hash = path.indexOf(QLatin1Char('#'));
    Go(Page{FromFile(page) + (hash < 0 ? QString() : path.mid(hash)), {}, {}});
}

// The heading is plain text and is escaped here, while the text must already be HTML. The message
// enters the history like a page, so Back can return to it.
void CHelpViewer::ShowMessage(const QString& heading, const QString& text) {
    // In the look of the help's own pages.
    Go(Page{{},
            heading,
            QStringLiteral(
                "<html><body style=\"font-size: 10pt\"><h1 style=\"font-size: 17pt; color: #59576f\">%1</h1>"
                "%2</body></html>")
                .arg(heading.toHtmlEscaped(), text)});
}

// Asking for the current page again only displays it, which also scrolls back to its anchor.
// Otherwise the pages ahead are dropped: with A, B, C and the position on A, going to D leaves A,
// D.
void CHelpViewer::Go(Page page) {
    if (!m_history.empty()) {
        const Page& now = m_history[m_position];
        if (now.topic == page.topic && now.message == page.message) {
            Display(now);
            return;
        }
        m_history.resize(m_position + 1);
    }
    m_history.push_back(std::move(page));
    // The position is set after this, since dropping the first page shifts the others down by one.
    if (m_history.size() > kMaxHistory) m_history.erase(m_history.begin());
    m_position = m_history.size() - 1;
    Display(m_history[m_position]);
}

void CHelpViewer::GoBack() {
    if (m_history.empty() || m_position == 0) return;
    --m_position;
    Display(m_history[m_position]);
}

void CHelpViewer::GoForward() {
    // Adding to the position, not subtracting from the size, keeps this right for an empty
    // history, where an unsigned size minus one would wrap round.
    if (m_position + 1 >= m_history.size()) return;
    ++m_position;
    Display(m_history[m_position]);
}

// The page is a reference into m_history, so nothing called from here may change the history.
// m_position must already point at it, because CurrentTitle and UpdateButtons read it from there.
void CHelpViewer::Display(const Page& page) {
    static int messages = 0;
    QUrl url;
    if (page.message.isEmpty()) {
        url = HelpTopicUrl(page.topic);
    } else {
        url.setScheme(QLatin1String(kMessageScheme));
        // A new number for each display gives even the same message a fresh address, so the
        // browser loads it.
        url.setPath(QString::number(++messages));
        m_browser->SetMessage(url, page.message);
    }
    // A page of a file read again has the address it had before; the browser
    // would keep the old text without the reload.
    bool same = m_browser->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment);
    m_browser->setSource(url);
    if (same && m_fileChanged) m_browser->reload();
    m_fileChanged = false;
    // Comes after the reload, which would otherwise undo the scrolling.
    if (url.hasFragment()) m_browser->scrollToAnchor(url.fragment());
    // m_history is the one history; the browser's own would send its back and forward keys along a
    // different path.
    m_browser->clearHistory();

    SyncContents(page.topic);
    const QString base = m_file.Title().empty() ? tr("Lexorin Help") : FromFile(m_file.Title());
    const QString title = CurrentTitle();
    // A page titled like the help itself does not repeat the name: "Lexorin Help" stands alone,
    // while a page "Search" gives "Lexorin Help - Search".
    setWindowTitle(title.isEmpty() || title == base ? base : QStringLiteral("%1 - %2").arg(base, title));
    UpdateButtons();
}

void CHelpViewer::SyncContents(const QString& topic) {
    // The line of the page and its anchor, else the line of the page.
    auto page = [](QString path) {
        qsizetype hash = path.indexOf(QLatin1Char('#'));
        if (hash >= 0) path.truncate(hash);
        return path;
    };
    QTreeWidgetItem* exact = nullptr;
    QTreeWidgetItem* samePage = nullptr;
    // Stops at the first exact match and remembers the first line of the same page meanwhile. For
    // "/a.htm#two", a line "/a.htm#two" wins over an earlier "/a.htm". A message has no topic and
    // matches nothing.
    for (QTreeWidgetItemIterator it(m_contents); *it && !topic.isEmpty() && !exact; ++it) {
        const QString local = (*it)->data(0, kLocalRole).toString();
        if (local.compare(topic, Qt::CaseInsensitive) == 0) exact = *it;
        if (!samePage && page(local).compare(page(topic), Qt::CaseInsensitive) == 0) samePage = *it;
    }
    QTreeWidgetItem* match = exact ? exact : samePage;
    const QSignalBlocker block(m_contents);
    // Null is allowed and clears the current line, so no stale one stays marked.
    m_contents->setCurrentItem(match);
    if (match) m_contents->scrollToItem(match);
}

void CHelpViewer::UpdateButtons() {
    m_back->setEnabled(!m_history.empty() && m_position > 0);
    m_forward->setEnabled(m_position + 1 < m_history.size());
}

void CHelpViewer::AttachTo(QWidget* owner) {
    // A window of its own, yet it belongs to the window that asked: it stays
    // above that window and takes input while a modal dialog is open.
    QWidget* top = owner ? owner->window() : QApplication::activeModalWidget();
    // The request came from the help window itself, which cannot be its own parent.
    if (top == this) return;
    (void)winId();
    // The window handle exists only once the native window does, which is why winId is called
    // first. Without an owner or modal dialog the earlier parent is taken away.
    if (QWindow* own = windowHandle()) own->setTransientParent(top ? top->windowHandle() : nullptr);
}

void CHelpViewer::PlaceFirstTime(QWidget* owner) {
    if (m_placed) return;
    // Set once and for all, so a window the user has moved or resized stays where it was left.
    m_placed = true;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Wide enough for the pages' widest picture, the toolbar, beside the contents.
    const QSize size(std::min(1100, area.width() * 9 / 10), std::min(760, area.height() * 9 / 10));
    // The size fits the screen: an area of 1000 by 700 gives 900 by 630, while one of 1920 by 1040
    // gives the full 1100 by 760.
    resize(size);
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

// Moves the selection and hides nothing. The first pass looks for a line that starts with the
// text, the second for one that contains it, so "print" finds "Printing" even when "Blueprint"
// stands before it. Without a match the selection stays.
void CHelpViewer::IndexFilterChanged(const QString& text) {
    if (text.trimmed().isEmpty()) return;
    const QString wanted = text.trimmed();
    QListWidgetItem* found = nullptr;
    for (int pass = 0; pass < 2 && !found; ++pass) {
        for (int i = 0; i < m_index->count(); ++i) {
            QString name = m_index->item(i)->text().trimmed();
            if (pass == 0 ? name.startsWith(wanted, Qt::CaseInsensitive)
                          : name.contains(wanted, Qt::CaseInsensitive)) {
                found = m_index->item(i);
                break;
            }
        }
    }
    if (found) {
        m_index->setCurrentItem(found);
        m_index->scrollToItem(found, QAbstractItemView::PositionAtTop);
    }
}

// A link that is only "#top" resolves to the page shown with that anchor. Links that lead out of
// the help file are ignored.
void CHelpViewer::LinkClicked(const QUrl& link) {
    QUrl url = link.isRelative() ? m_browser->source().resolved(link) : link;
    if (url.scheme() != QLatin1String(kTopicScheme)) return;
    QString path = HelpTopicPath(url);
    if (url.hasFragment()) path += QLatin1Char('#') + url.fragment();
    OpenTopic(path);
}

QString CHelpViewer::CurrentTopic() const {
    if (m_history.empty()) return {};
    const Page& page = m_history[m_position];
    if (!page.message.isEmpty()) return {};
    qsizetype hash = page.topic.indexOf(QLatin1Char('#'));
    return hash < 0 ? page.topic : page.topic.left(hash);
}

// A message gives its own heading, a page the title found by the help file.
QString CHelpViewer::CurrentTitle() const {
    if (m_history.empty()) return {};
    const Page& page = m_history[m_position];
    if (!page.message.isEmpty()) return page.heading;
    return FromFile(m_file.TopicTitle(ToFile(page.topic)));
}

// The message text is what tells the two kinds of history entry apart; a page of the file leaves
// it empty.
bool CHelpViewer::ShowsMessage() const {
    return !m_history.empty() && !m_history[m_position].message.isEmpty();
}

CHelpViewer* HelpViewerWindow() {
    return g_viewer.data();
}

// Each new window registers the clean-up again. The extra calls do no harm, as CloseHelpViewer
// then deletes a null pointer.
CHelpViewer* OpenHelpViewer() {
    if (!g_viewer) {
        g_viewer = new CHelpViewer;
        // The window has no parent; it goes while the application still runs.
        qAddPostRoutine(CloseHelpViewer);
    }
    return g_viewer.data();
}

void CloseHelpViewer() {
    delete g_viewer.data();
}

}  // namespace lexorin
