/*
 * Sends update messages to an open update panel and reads back its texts, bar and tip box. A count
 * message sets the total and starts the step counter at 1; each UPDATE_MESSAGE or SHOWTIPWORDS
 * after it adds a step, and text and bar show step over total. A tip raises a message box whose
 * button hides it, starts a download or opens the browser, depending on whether a new version was
 * announced and on the URL. The fixture opens the panel and runs one frame first, so each test
 * starts from the initial text.
 */
#include "PanelsFixture.h"
#include "bridges/DownProject.h"
#include "core/NotiConst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hotupdate/UpdatePanel.h"

namespace panels {
namespace {

class UpdatePanelTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        panels->OpenUpdatePanel();
        ASSERT_TRUE(panels->m_UpdatePanel);
        panel = panels->m_UpdatePanel->GetComponent<UpdatePanel>();
        ASSERT_TRUE(panel);
        engine->Step(0.02f);  // its first frame
    }
    void TearDown() override {
        panel.reset();
        PanelsTest::TearDown();
    }
    std::string Status() const { return panel->BarText->text(); }
    bool TipShown() const { return panel->tipMessageBox->activeSelf(); }

    std::shared_ptr<UpdatePanel> panel;
};

TEST_F(UpdatePanelTest, FirstFrameShowsConnectingAndAnEmptyBar) {
    EXPECT_EQ(Status(), "Connecting to server");
    EXPECT_EQ(panel->BarPanel->value(), 0.0f);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(panel->loadTextLen, 7);
}

TEST_F(UpdatePanelTest, CountTenThenNineMessagesEndsFull) {
    Send(NotiConst::UPDATE_MESSAGE_Count, 10);
    std::vector<std::string> lines;
    for (int i = 0; i < 9; ++i) {
        Send(NotiConst::UPDATE_MESSAGE, "Extracting");
        lines.push_back(Status());
    }
    // The count of 10 leaves the counter at 1, so the first message makes 2 of 10, or 20%, and the
    // ninth makes 10 of 10.
    EXPECT_EQ(lines.front(), "Extracting[20%]");
    EXPECT_EQ(lines.back(), "Extracting[100%]");
    EXPECT_FLOAT_EQ(panel->BarPanel->value(), 1.0f);
    EXPECT_TRUE(panel->BarText->gameObject()->activeSelf());
    EXPECT_FALSE(panel->LoadText->gameObject()->activeSelf());
}

TEST_F(UpdatePanelTest, DownloadLineShowsMegabytesAndFiles) {
    Send(NotiConst::UPDATE_MESSAGE_Count, 1024 * 1024);
    Send(NotiConst::UPDATE_MESSAGE_FileCount, 3);
    EXPECT_TRUE(Logged("UPDATE_MESSAGE_FileCount 3"));
    Send(NotiConst::UPDATE_MESSAGE_FileSize, 512 * 1024);
    // Sizes arrive in bytes: 524288 of 1048576 is 0.5 MB of 1 MB, and half a bar. File numbering
    // starts at 1 as soon as the file count is known.
    EXPECT_EQ(Status(), "0.5MB/1MB [1/3]");
    EXPECT_FLOAT_EQ(panel->BarPanel->value(), 0.5f);
}

TEST_F(UpdatePanelTest, NothingButVisibilityChangesBeforeACount) {
    Send(NotiConst::UPDATE_MESSAGE, "config error");
    Send(NotiConst::SHOWTIPWORDS, "Checking");
    EXPECT_EQ(Status(), "Connecting to server");
    EXPECT_EQ(panel->m_CurCount, 0);
    // The visibility rule: the checking line only for ShowTipWords, the bar hidden for others.
    EXPECT_TRUE(panel->LoadText->gameObject()->activeSelf());
    EXPECT_TRUE(panel->BarPanel->gameObject()->activeSelf());
    Send(NotiConst::UPDATE_SUCCEEDED);
    EXPECT_FALSE(panel->BarPanel->gameObject()->activeSelf());
    EXPECT_FALSE(panel->BarText->gameObject()->activeSelf());
    EXPECT_FALSE(panel->LoadText->gameObject()->activeSelf());
}

TEST_F(UpdatePanelTest, CheckingLineCountsSteps) {
    Send(NotiConst::UPDATE_MESSAGE_Count, 4);
    Send(NotiConst::SHOWTIPWORDS, "Checking update resource");
    EXPECT_EQ(panel->LoadText->text(), "Checking update resource2/4");
    EXPECT_FLOAT_EQ(panel->BarPanel->value(), 0.5f);
}

TEST_F(UpdatePanelTest, TwoTipsInARowShowTheSecond) {
    Send(NotiConst::UPDATE_TIPS, "first");
    Send(NotiConst::UPDATE_TIPS, "second");
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(panel->tipsText->text(), "second");
    panel->tipMessageBoxActivite(true, "");  // an empty text keeps the previous one
    EXPECT_EQ(panel->tipsText->text(), "second");
}

TEST_F(UpdatePanelTest, NewVersionButtonWithApkStartsTheDownloader) {
    Send(NotiConst::NEWVERSION_TIPS, "A new version is out");
    EXPECT_TRUE(AppConst::isNeedToDown);
    AppConst::DownloadUrl = "http://127.0.0.1:9/pkg/lumora_1.2.apk";
    std::vector<std::string> opened;
    engine->application().SetOpenURLHandler([&](const std::string& u) { opened.push_back(u); });
    panel->TipsButtonFun();
    auto down = panels->m_UpdatePanel->GetComponent<DownProject>();
    ASSERT_TRUE(down);
    EXPECT_TRUE(opened.empty());
    // The saved name is the URL's file name cut at its first full stop, lumora_1, with .apk put
    // back, so the .2 does not appear.
    EXPECT_EQ(down->file_SaveUrl, profile.dataPath + "/lumora_1.apk");
    ASSERT_TRUE(down->text1);
    // The downloader writes into the tip's own text object, so its waiting message replaces the
    // tip.
    EXPECT_EQ(down->text1, panel->tipsText);
    EXPECT_EQ(down->text1->text(), "下載中，請稍后......");
}

TEST_F(UpdatePanelTest, NewVersionButtonWithOtherUrlOpensTheBrowser) {
    Send(NotiConst::NEWVERSION_TIPS, "A new version is out");
    AppConst::DownloadUrl = "http://127.0.0.1/download/index.html";
    std::vector<std::string> opened;
    engine->application().SetOpenURLHandler([&](const std::string& u) { opened.push_back(u); });
    panel->TipsButtonFun();
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/download/index.html"});
    EXPECT_FALSE(panels->m_UpdatePanel->GetComponent<DownProject>());
}

TEST_F(UpdatePanelTest, ButtonWithoutNewVersionHidesTheTipAndResetsTheCount) {
    Send(NotiConst::UPDATE_MESSAGE_Count, 5);
    Send(NotiConst::UPDATE_TIPS, "network error");
    panel->TipsButtonFun();
    EXPECT_FALSE(TipShown());
    // The button zeroes the counter that the count message had started, so a new count is needed
    // before progress shows again.
    EXPECT_EQ(panel->m_CurCount, 0);
}

TEST_F(UpdatePanelTest, ReopenedPanelIsRegisteredOnceAndClosedPanelNoMore) {
    panels->CloseUpdatePanel();
    engine->Step(0.02f);
    panels->OpenUpdatePanel();
    auto second = panels->m_UpdatePanel->GetComponent<UpdatePanel>();
    engine->Step(0.02f);
    Send(NotiConst::UPDATE_MESSAGE_Count, 2);
    Send(NotiConst::UPDATE_MESSAGE, "x");
    // The second panel goes from 1 to 2 with one message; a double registration would make it 3.
    // The fixture still holds the first panel, which lets the next check see that a closed panel
    // no longer counts.
    EXPECT_EQ(second->m_CurCount, 2);
    EXPECT_EQ(panel->m_CurCount, 0);
}

TEST_F(UpdatePanelTest, RandomTextAndLoadingEffect) {
    for (int i = 0; i < 20; ++i) {
        std::string t = panel->getRandomLoadText();
        EXPECT_EQ(t.rfind("正在載入遊戲", 0), 0u) << t;
        EXPECT_NE(t, UpdatePanel::loadTextlist[7]);  // the pick stops one short of the last
    }
    panel->StartCoroutine(panel->LoadingEffect());
    EXPECT_EQ(panel->LoadText->text(), "努力加載中·");
    // One step of 0.31 s outlasts the effect's wait, and the resumed coroutine adds a second dot.
    engine->Step(0.31f);
    EXPECT_EQ(panel->LoadText->text(), "努力加載中··");
}

}  // namespace
}  // namespace panels
