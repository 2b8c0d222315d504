// The information box: its painted panel and text area, the lines in them,
// the learned language's logo, Continue, and the main window showing the box
// on its message while the language greets the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <map>
#include <memory>
#include <string>

#include "base/TreePaths.h"
#include "controls/ButtonEx.h"
#include "dialogs/DlgAbout.h"
#include "lib/ContentWriters.h"
#include "platform/Color.h"
#include "platform/Messages.h"
#include "support/FakeHost.h"
#include "support/ModalDriver.h"
#include "support/TreeBuilder.h"

namespace {

using lexorin::ColorFromRef;

const std::map<std::uint32_t, std::string> kTexts = {
    {0, "OK"},
    {176, "|Lexorin"},
    {177, "|A vocabulary trainer"},
    {178, "|"},
    {179, "Choose a theme to learn its words."},
    {180, "Press F1 for help."},
};

struct Options {
    int learnable = 1;     // two or more: none learned yet
    QSize logo{256, 96};   // an empty size: no logo file
    bool allTexts = true;  // false: the installation lacks text 178
};

// English and German (or several languages), the box's texts, the logo.
class AboutApp {
public:
    explicit AboutApp(const Options& o = {}) {
        testsupport::TreeBuilder tree(m_host.Services());
        std::map<std::uint32_t, std::string> texts = kTexts;
        if (!o.allTexts) texts.erase(178);
        tree.Config(1, -1).Texts(texts).Language(1, {10});
        std::vector<std::int32_t> lngs{1};
        for (int i = 0; i < o.learnable; ++i) {
            tree.Language(2 + i, {10});
            lngs.push_back(2 + i);
        }
        tree.Theme(10, lngs, 2, 0);
        EXPECT_TRUE(tree.Ok());
        if (!o.logo.isEmpty()) {
            EXPECT_TRUE(
                datatree::WritePlainFile(treepaths::LngPicturePath(2, 1),
                                         datatree::SmallBitmap(o.logo.width(), o.logo.height(), kLogoColor)));
        }
        EXPECT_EQ(m_host.LoadContent(), 1);
        m_host.MakeMainWnd();
    }

    static constexpr std::uint32_t kLogoColor = 0x3080E0;
    testsupport::FakeHost& Host() { return m_host; }

    // A box prepared and shown, not modally: the test drives it from here.
    TFrmAbout& Open() {
        m_dlg = std::make_unique<TFrmAbout>(m_host, m_host.GetMainWnd());
        m_dlg->Prepare();
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
        return *m_dlg;
    }

private:
    testsupport::FakeHost m_host;
    std::unique_ptr<TFrmAbout> m_dlg;
};

void SaveShot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LEXORIN_SHOTS");
    if (!dir.isEmpty()) w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

bool IsWhite(const QColor& c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

TEST(AboutBox, PaintsItsPanelTextAreaAndLines) {
    AboutApp app;
    TFrmAbout& box = app.Open();
    SaveShot(&box, "about_box");
    const int h = QFontMetrics(app.Host().GetUiFont(0)).height();

    // Continue 24 below the text area, centred, the client 8 below it.
    EXPECT_EQ(box.width(), TFrmAbout::kClientWidth);
    EXPECT_EQ(box.m_pBtnExContinue->geometry(), QRect((TFrmAbout::kClientWidth - TFrmAbout::kButtonWidth) / 2,
                                                      273, TFrmAbout::kButtonWidth, h + 8));
    EXPECT_EQ(box.height(), 273 + h + 8 + 8);
    EXPECT_EQ(box.m_pBtnExContinue->text(), "OK");

    const QImage img = box.grab().toImage();
    const QColor back = ColorFromRef(TFrmAbout::kBackColor), panel = ColorFromRef(TFrmAbout::kPanelColor),
                 area = ColorFromRef(TFrmAbout::kTextAreaColor), black(0, 0, 0);
    EXPECT_EQ(img.pixelColor(3, 3), back);
    EXPECT_EQ(img.pixelColor(444, 270), back);
    EXPECT_EQ(img.pixelColor(8, 100), black) << "the panel's frame";
    EXPECT_EQ(img.pixelColor(439, 264), black);
    EXPECT_EQ(img.pixelColor(12, 200), panel);
    EXPECT_EQ(img.pixelColor(430, 40), panel);
    EXPECT_EQ(img.pixelColor(24, 150), black) << "the text area's frame";
    EXPECT_EQ(img.pixelColor(423, 248), black);
    EXPECT_EQ(img.pixelColor(26, 246), area);

    // The lines in the area's font: the first centred, the fourth 4 pixels in.
    CTextViewer& v = box.GetViewer();
    const int lh = QFontMetrics(box.GetTextFont()).height();
    EXPECT_EQ(v.GetLineHeight(), lh);
    EXPECT_EQ(v.GetLinesPerPage(), 143 / lh);
    EXPECT_EQ(v.GetPageCount(), 1);
    EXPECT_EQ(v.GetCurrentPage(), 0);
    auto whiteSpan = [&](int line) {
        int first = -1, last = -1;
        for (int y = v.GetTop() + line * lh; y < v.GetTop() + (line + 1) * lh; ++y)
            for (int x = 25; x < 423; ++x)
                if (IsWhite(img.pixelColor(x, y))) {
                    if (first < 0 || x < first) first = x;
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    const auto [l0, r0] = whiteSpan(0);
    ASSERT_GE(l0, 0) << "the first line is drawn in white";
    EXPECT_NEAR((l0 + r0) / 2.0, 25 + 398 / 2.0, 3.0);
    EXPECT_EQ(whiteSpan(2).first, -1) << "a bar alone draws nothing";
    const auto [l3, r3] = whiteSpan(3);
    EXPECT_GE(l3, 25 + 4);
    EXPECT_LE(l3, 25 + 4 + 2);
    EXPECT_EQ(whiteSpan(5).first, -1) << "nothing below the five lines";

    // Another window passing over it: the same page is painted again.
    box.repaint();
    EXPECT_EQ(box.grab().toImage(), img);
}

TEST(AboutBox, ShowsTheLogoAboveTheTextArea) {
    struct Case {
        QSize file, shown;
    };
    // A logo too high for the room above the text area is made smaller.
    const Case cases[] = {
        {{100, 50}, {100, 50}}, {{256, 96}, {192, 72}}, {{800, 60}, {400, 30}}, {{}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file.width() << "x" << c.file.height());
        AboutApp app({.logo = c.file});
        TFrmAbout& box = app.Open();
        EXPECT_EQ(box.m_pImgLogo->geometry(), QRect(QPoint(24, 24), c.shown));
        if (c.file.isEmpty()) {
            // A missing logo leaves its place to the panel.
            EXPECT_EQ(box.grab().toImage().pixelColor(40, 40), ColorFromRef(TFrmAbout::kPanelColor));
            continue;
        }
        const QImage img = box.grab().toImage();
        EXPECT_EQ(img.pixelColor(24 + c.shown.width() / 2, 24 + c.shown.height() / 2),
                  ColorFromRef(AboutApp::kLogoColor));
        EXPECT_LE(24 + c.shown.height(), 104 - 8);
    }
}

TEST(AboutBox, ContinueEscapeAndHelp) {
    AboutApp app({.allTexts = false});
    TFrmAbout& box = app.Open();
    // A text the installation lacks still takes its line.
    EXPECT_EQ(box.GetViewer().GetLines().GetCount(), 5u);
    QTest::keyClick(&box, Qt::Key_F1);
    EXPECT_EQ(app.Host().helpContexts, std::vector<int>{TFrmAbout::kHelpContext});
    QTest::mouseClick(box.m_pBtnExContinue, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), 2);

    TFrmAbout& again = app.Open();
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.result(), 2);
}

// The main window's message: the greeting starts, then the box shows
// modally; without a learned language the box shows in silence.
TEST(AboutBox, TheMainWindowShowsItWhileTheLanguageGreets) {
    for (int learnable : {1, 2}) {
        SCOPED_TRACE(learnable);
        AboutApp app({.learnable = learnable});
        app.Host().GetMainWnd()->show();
        std::vector<std::string> heard;
        bool logo = false;
        testsupport::OnNextModal([&](QWidget* w) {
            auto* box = qobject_cast<TFrmAbout*>(w);
            ASSERT_NE(box, nullptr);
            heard = app.Host().audio.calls;
            logo = box->m_pImgLogo->width() > 0;
            QTest::mouseClick(box->m_pBtnExContinue, Qt::LeftButton);
        });
        lexorin::PostMessage(app.Host().GetMainWnd(), lexorin::WM_APP_REQUEST);
        QTest::qWait(20);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "the box has closed";
        if (learnable == 1) {
            EXPECT_EQ(heard, std::vector<std::string>{"play " + treepaths::LngSoundPath(2, 0)});
            EXPECT_TRUE(logo);
        } else {
            EXPECT_TRUE(heard.empty());
            EXPECT_FALSE(logo);
        }
        EXPECT_TRUE(app.Host().errors.empty());
    }
}

}  // namespace
