// The list pane in the whole program: an own recording made, saved, played
// and deleted through the real sound path (SDL's disk driver: what is
// recorded comes from a file, what is played lands in one), and the pane on
// the sample tree.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "JourneyFixture.h"
#include "PanesFixture.h"
#include "controls/ImgButton.h"
#include "controls/ImgRadioButton.h"
#include "dialogs/DlgParts.h"
#include "sound/SoundFixture.h"
#include "support/ModalDriver.h"
#include "workspace/ListPane.h"
#include "workspace/dialogs/DlgDelUsrSnd.h"
#include "workspace/items/ListItemMng.h"

namespace {

using apptest::PanesApp;

using journey::SaveShot;
using journey::SoundEnvironment;

// Loads the words of a theme and switches to the list pane: the list pane.
CListPane* OpenList(CApp& app, std::uint32_t themeId) {
    CThemeDscMng* themes = app.GetDscMng().GetThemeDscMng();
    if (themes->GetCount() == 0 && themes->LoadThemes() != 1) return nullptr;
    const std::int32_t index = themes->IndexOfId(themeId);
    if (index < 0) return nullptr;
    themes->SetSelected(static_cast<std::uint32_t>(index));
    if (app.GetDscMng().GetEduItemsDscMng()->LoadTheme(static_cast<std::uint32_t>(index), kSessionWords) != 1)
        return nullptr;
    if (app.GetPaneMng().Switch(CAppPaneMng::PANE_LIST, 0) != 1) return nullptr;
    return static_cast<CListPane*>(app.GetPaneMng().GetPane(CAppPaneMng::PANE_LIST));
}

TEST(ListPaneSound, AnOwnRecordingIsRecordedSavedPlayedAndDeleted) {
    SoundEnvironment restore;
    testsupport::TempDir sound;
    soundkit::UseDiskDriver(sound, "1");
    const auto input = soundkit::Sine(22050, 1, 22050 * 6, 500);
    testsupport::WriteRaw(sound / "in.raw", soundkit::Bytes(input));

    PanesApp app;
    ASSERT_EQ(app.Init(), 1);
    ASSERT_TRUE(app.App().GetAudio().GetState() & CWorkspaceAudio::STATE_DEVICE);
    CListPane* pane = OpenList(app.App(), 10);
    ASSERT_NE(pane, nullptr);
    TFrameList* frame = pane->GetFrameList();
    CListItemMng* mng = pane->GetListItemMng();

    // The tree has no sound folders: the recording makes its whole path.
    const std::string own = app.Dir() / "Themes/0010/Languages/0002/Sound/User/Words/0001.wav";
    ASSERT_FALSE(lexorin::os::DirExists(app.Dir() / "Themes/0010/Languages/0002/Sound"));
    QTest::mouseClick(mng->GetGrid().GetAt(0)->GetShape(), Qt::LeftButton);
    ASSERT_TRUE(frame->m_pIBtnRecord->isEnabled());
    // The click returns once the six seconds are recorded and saved.
    QTest::mouseClick(frame->m_pIBtnRecord, Qt::LeftButton);
    EXPECT_FALSE(app.App().IsWaiting());
    const soundkit::Wave w = soundkit::ReadWave(own);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.info.samplerate, 22050);
    EXPECT_EQ(w.info.channels, 1);
    EXPECT_EQ(w.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(w.info.frames, 22050 * 6);
    EXPECT_TRUE(std::equal(w.samples.begin(), w.samples.end(), input.begin()));
    EXPECT_EQ(mng->GetGrid().GetAt(0)->m_mark & 1u, 1u);
    EXPECT_TRUE(frame->m_pIBtnDelete->isEnabled());
    EXPECT_FALSE(frame->m_pIBtnStop->isEnabled());
    EXPECT_EQ(app.App().GetAudio().GetState(), CWorkspaceAudio::STATE_DEVICE) << "the recording is closed";

    // A right click plays it back.
    QTest::mouseClick(mng->GetGrid().GetAt(0)->GetShape(), Qt::RightButton);
    EXPECT_TRUE(app.App().GetAudio().GetState() & CWorkspaceAudio::STATE_PLAYING);
    EXPECT_TRUE(soundkit::PumpUntil(
        [&] { return !(app.App().GetAudio().GetState() & CWorkspaceAudio::STATE_PLAYING); }));
    app.App().GetAudioMng()->CloseDevice();
    // The device plays at 44.1 kHz in stereo: six seconds of sound come out.
    const auto played = soundkit::Samples(testsupport::ReadRaw(sound / "out.raw"));
    const auto sounding = std::count_if(played.begin(), played.end(), [](std::int16_t v) { return v != 0; });
    EXPECT_GT(sounding, 44100 * 2 * 6 * 9 / 10);
    EXPECT_LT(sounding, 44100 * 2 * 6 * 11 / 10);

    // Deleted through the dialog: the file and its folder go.
    testsupport::OnNextModal([](QWidget* modal) {
        auto* d = qobject_cast<TFrmDelUsrSnd*>(modal);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->m_pIRdbSelected->isEnabled());
        QTest::mouseClick(d->m_pBtnExOk, Qt::LeftButton);
    });
    QTest::mouseClick(frame->m_pIBtnDelete, Qt::LeftButton);
    EXPECT_FALSE(lexorin::os::FileExists(own));
    EXPECT_FALSE(lexorin::os::DirExists(app.Dir() / "Themes/0010/Languages/0002/Sound/User/Words"));
    EXPECT_FALSE(frame->m_pIBtnDelete->isEnabled());
    EXPECT_EQ(mng->GetGrid().GetAt(0)->m_mark & 1u, 0u);
    EXPECT_TRUE(app.messages.empty());
}

}  // namespace

// ---- the sample tree ----

// The program on a copy of the sample tree, started up but not shown, so its
// start leaves the panes to the test; German is learned.
class SampleProgram {
public:
    SampleProgram() {
        namespace fs = std::filesystem;
        const fs::path from = journey::SampleTree();
        if (from.empty() || !fs::exists(from / "Data/AppText.dat")) return;
        for (const char* part : {"Data", "Languages", "Themes"})
            fs::copy(from / part, fs::path(m_dir.Path()) / part, fs::copy_options::recursive);
        g_AppFile = &m_file;
        m_app = std::make_unique<CApp>();
        g_App = m_app.get();
        m_app->SetDataRootOverride(m_dir.Path().c_str());
        if (m_app->Init() != 1) return;
        CLngDscMng* lngs = m_app->GetDscMng().GetLngDscMng();
        for (std::uint32_t i = 0; i < lngs->GetCount(); ++i) {
            if (lngs->GetAt(i)->GetId() == 2) lngs->SetCurrent(static_cast<std::int32_t>(i));
        }
        m_ok = lngs->GetCurrent() != -1 && m_app->GetDscMng().GetThemeDscMng()->LoadThemes() == 1;
    }
    ~SampleProgram() {
        m_app.reset();
        g_App = nullptr;
        g_AppFile = nullptr;
    }

    bool Ok() const { return m_ok; }
    CApp& App() { return *m_app; }
    std::string operator/(const std::string& rel) const { return m_dir / rel; }

private:
    testsupport::TempDir m_dir;
    CFile m_file;
    std::unique_ptr<CApp> m_app;
    bool m_ok = false;
};

std::string Text(const QLabel* l) {
    return l->text().toStdString();
}

TEST(ListPaneSample, AWordThemeAndASentenceThemeOfTheSampleTree) {
    SampleProgram program;
    if (!program.Ok()) GTEST_SKIP() << "the build made no sample tree";
    // Animals: sorted by their English names, each with its picture.
    CListPane* pane = OpenList(program.App(), 1);
    ASSERT_NE(pane, nullptr);
    CListItemMng* mng = pane->GetListItemMng();
    TFrameList* frame = pane->GetFrameList();
    auto* first = dynamic_cast<CGfxItemTPT*>(mng->GetGrid().GetAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetLabel1()->text().toStdString(), "the bear");
    EXPECT_EQ(first->GetLabel2()->text().toStdString(), "der Bär");
    for (std::uint32_t t = 0; t < mng->GetTilesPerPage() && t < mng->GetCount(); ++t) {
        EXPECT_FALSE(static_cast<CGfxItemTPT*>(mng->GetGrid().GetAt(t))->GetImage()->GetPicture().isNull())
            << t;
    }
    EXPECT_EQ(Text(frame->m_pLblTheme2), "Animals");
    EXPECT_EQ(Text(frame->m_pLblItemCnt2), "22");
    // One own recording, so the delete button is on; the first tile selected.
    testsupport::WriteRaw(program / "Themes/0001/Languages/0002/Sound/User/Words/0014.wav", "RIFF");
    ASSERT_NE(OpenList(program.App(), 1), nullptr);
    QTest::mouseClick(mng->GetGrid().GetAt(0)->GetShape(), Qt::LeftButton);
    EXPECT_TRUE(frame->m_pIBtnRecord->isEnabled());
    EXPECT_TRUE(frame->m_pIBtnDelete->isEnabled());
    EXPECT_EQ(mng->GetGrid().GetAt(0)->m_mark & 1u, 1u) << "the bear has his own recording";
    SaveShot(program.App().GetMainWnd(), "sample_list_words");

    testsupport::OnNextModal([](QWidget* modal) {
        SaveShot(modal, "sample_del_usr_snd");
        auto* d = qobject_cast<TFrmDelUsrSnd*>(modal);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_pSttLbl1->text().toStdString(), "Delete my recordings");
        QTest::mouseClick(d->m_pBtnExCancel, Qt::LeftButton);
    });
    QTest::mouseClick(frame->m_pIBtnDelete, Qt::LeftButton);

    // Greetings: sentences, two texts to a tile.
    CThemeDscMng* themes = program.App().GetDscMng().GetThemeDscMng();
    const std::int32_t greetings = themes->IndexOfId(1000);
    ASSERT_GE(greetings, 0);
    themes->SetSelected(static_cast<std::uint32_t>(greetings));
    ASSERT_EQ(program.App().GetDscMng().GetEduItemsDscMng()->LoadTheme(static_cast<std::uint32_t>(greetings),
                                                                       kSessionSentences),
              1);
    ASSERT_EQ(program.App().GetPaneMng().Switch(CAppPaneMng::PANE_LIST, 0), 1);
    auto* hello = dynamic_cast<CGfxItemTT*>(mng->GetGrid().GetAt(0));
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->GetLabel1()->text().toStdString(), "Hello!");
    EXPECT_EQ(hello->GetLabel2()->text().toStdString(), "Hallo!");
    EXPECT_EQ(Text(frame->m_pLblTheme2), "Greetings");
    SaveShot(program.App().GetMainWnd(), "sample_list_sentences");
}
