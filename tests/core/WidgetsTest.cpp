/*
 * Tests the countdown timer and the quiz's answer buttons in a running engine, on node trees built
 * by hand. Both components send messages to other nodes, so a receiver that records message names
 * takes the part of the game and of the sound manager. The timer tests advance time in whole
 * frames of a fixed step and check the time left, the display and the number of time-up calls. The
 * quiz tests set up answers, click the buttons and read the marks, event counters and sounds.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/MyConstant.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Counts the calls it receives by name.
struct Receiver : rt::Component {
    std::vector<std::string> calls;
    explicit Receiver(std::vector<std::string> names) {
        // Each handler captures its own copy of the name, because the loop's reference is gone by
        // the time a message arrives.
        for (const std::string& n : names)
            RegisterMessage(n, [this, n](auto&) { calls.push_back(n); });
    }
    int Count(const std::string& n) const { return int(std::count(calls.begin(), calls.end(), n)); }
};

constexpr float kDt = 0.25f;  // exact in binary, so times compare exactly
}  // namespace

class TimerTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        StartEngine();
        game = &Root().AddChild("Game").Add<Receiver>(std::vector<std::string>{"onTimeUp"});
        rt::Node& t = Root().AddUIChild("Timer");
        timer = &t.Add<TimerControl>();
        timer->theControl = &game->node();
        timer->txtCount = &t.AddUIChild("TxtCount").Add<rt::Text>();
        rt::Node& bar = t.AddUIChild("Bar");
        // The width of 400 stands for the full time. The timer scales it by the share left, so
        // 2.75 s of 3 gives about 367; the ring's fill follows the same share.
        bar.Place({0.5f, 0.5f}, {0, 0}, {400, 20});
        timer->theScale = &bar;
        timer->radialTimer = &t.AddUIChild("Ring").Add<rt::Image>();
    }
    std::string Shown() const { return timer->txtCount->GetText(); }
    int TimeUps() const { return game->Count("onTimeUp"); }

    Receiver* game = nullptr;
    TimerControl* timer = nullptr;
};

TEST_F(TimerTest, CountsDownWithoutEverShowingZero) {
    timer->StartCountDown(3);
    EXPECT_EQ(Shown(), "3");
    // A part of a second counts as a whole one in the text: 2.75 s left reads 3, 1.75 reads 2 and
    // 0.75 reads 1.
    Frames(1, kDt);
    EXPECT_EQ(Shown(), "3");
    EXPECT_FLOAT_EQ(timer->theScale->Size().x, 400 * 2.75f / 3);
    EXPECT_FLOAT_EQ(timer->radialTimer->FillAmount(), 2.75f / 3);
    Frames(4, kDt);  // 1.75 s left
    EXPECT_EQ(Shown(), "2");
    Frames(4, kDt);  // 0.75 s left
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(TimeUps(), 0);
    // These frames complete twelve steps of 0.25 s, the full 3 s. The text stays at 1 while the
    // time-up call goes out.
    Frames(3, kDt);
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(TimeUps(), 1);
    EXPECT_FALSE(timer->counting);
    // Frames after the end must not repeat the call.
    Frames(8, kDt);
    EXPECT_EQ(TimeUps(), 1);
    // Neither a resume nor a penalty after the end calls it again.
    timer->onPause();
    timer->onResume();
    timer->penaltyTime(5);
    Frames(2, kDt);
    EXPECT_EQ(TimeUps(), 1);
}

TEST_F(TimerTest, PauseIsNotCounted) {
    timer->StartCountDown(10);
    Frames(4, kDt);
    EXPECT_DOUBLE_EQ(timer->TimeLeft(), 9);
    timer->onPause();
    Frames(20, kDt);  // 5 s paused
    EXPECT_DOUBLE_EQ(timer->TimeLeft(), 9);
    timer->onResume();
    EXPECT_DOUBLE_EQ(timer->TimeLeft(), 9);
    // With exactly 9 s left the text still reads 10: at the whole second the number has not moved
    // on yet.
    EXPECT_EQ(Shown(), "10");
    // 36 frames are exactly the 9 s that were left, so the end comes on time only if none of the
    // paused 5 s were charged.
    Frames(36, kDt);
    EXPECT_EQ(TimeUps(), 1);
}

TEST_F(TimerTest, ASecondPauseKeepsTheFirstPausesTime) {
    timer->StartCountDown(10);
    Frames(4, kDt);
    timer->onPause();
    Frames(8, kDt);
    timer->onPause();  // a pause panel over an already paused game
    Frames(8, kDt);
    // If the second pause replaced the moment of the first, the 2 s between them would count and
    // only 7 s would be left.
    EXPECT_DOUBLE_EQ(timer->TimeLeft(), 9);
    timer->onResume();
    EXPECT_DOUBLE_EQ(timer->TimeLeft(), 9);
}

TEST_F(TimerTest, PenaltyShortensOrEndsAtOnce) {
    timer->StartCountDown(10);
    Frames(20, kDt);  // 5 s left
    timer->penaltyTime(1);
    EXPECT_DOUBLE_EQ(timer->TimeLeft(), 4);
    Frames(8, kDt);  // 2 s left
    // A penalty larger than the time left ends the countdown instead of leaving a negative time.
    timer->penaltyTime(3);
    EXPECT_EQ(TimeUps(), 1);  // at once, not on the next frame
    EXPECT_FALSE(timer->counting);

    // While paused the time left is the paused one.
    timer->StartCountDown(10);
    timer->onPause();
    // 80 frames are 20 s, twice the whole countdown. A penalty reckoned from the running clock
    // would end the game here, while the paused time gives 10 - 4 = 6.
    Frames(80, kDt);
    timer->penaltyTime(4);
    EXPECT_DOUBLE_EQ(timer->TimeLeft(), 6);
    // Still the single call from the first countdown.
    EXPECT_EQ(TimeUps(), 1);
}

TEST_F(TimerTest, ResetShowsTheTimeWithoutCounting) {
    // A reset shows the time as given, fraction included, unlike the whole seconds shown during a
    // count.
    timer->MyDisplayReset(2.5f);
    EXPECT_EQ(Shown(), "2.5");
    EXPECT_FLOAT_EQ(timer->radialTimer->FillAmount(), 1);
    Frames(20, kDt);
    EXPECT_EQ(TimeUps(), 0);
    timer->onResume();  // never paused: nothing starts
    Frames(20, kDt);
    EXPECT_EQ(TimeUps(), 0);
}

class QuizOptionsTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        StartEngine();
        // The pointers sounds and quiz are set when this function runs, so the scene has to be
        // loaded before a test uses them.
        engine->RegisterScene("Quiz", [this](rt::Node& root) {
            sounds = &root.AddChild(MyConstant::_GLBNameForGoodiesManager)
                          .Add<Receiver>(
                              std::vector<std::string>{"PlaySoundCorrect", "PlaySoundWrong1"});
            rt::Node& block = root.AddUIChild("CTNAnswers");
            block.AddUIChild("TxtQuestion").Add<rt::Text>();
            for (int i = 0; i < 4; ++i) {
                rt::Node& b = block.AddUIChild("Answer" + std::to_string(i));
                b.Add<rt::Image>();
                b.Add<rt::Button>();
                b.AddUIChild("Text").Add<rt::Text>();
                b.AddUIChild("Correct");
                b.AddUIChild("Wrong");
            }
            // The component is handed no buttons and has to find them among the block's children,
            // which are already built at this point.
            quiz = &block.Add<QuizOptions>();
            quiz->_EVAnswerCorrect.AddListener([this] { ++rights; });
            quiz->_EVAnswerWrong.AddListener([this] { ++wrongs; });
        });
        engine->LoadSceneNow("Quiz");
    }
    // Goes through the button's own click, so the wiring between button and quiz is tested as
    // well.
    void Pick(int i) { engine->FindNode("Answer" + std::to_string(i))->Get<rt::Button>()->Click(); }
    // Gives a button that is not the right one: with correctPick 3 it is (3 + 1) % 4 = 0. The
    // result changes with each set-up, because the right place is drawn again.
    int Wrong() const { return (quiz->correctPick + 1) % 4; }
    bool Marked(const std::vector<rt::Node*>& marks, int i) const {
        return marks[size_t(i)]->ActiveSelf();
    }

    Receiver* sounds = nullptr;
    QuizOptions* quiz = nullptr;
    int rights = 0, wrongs = 0;
};

TEST_F(QuizOptionsTest, TheRightAnswerIsNeverOnTheFirstButton) {
    EXPECT_EQ(quiz->AmountOfOptions(), 4);  // the question label is no answer
    std::vector<int> seen(4, 0);
    for (int round = 0; round < 300; ++round) {
        // The right answer comes first in the list, so an order that left it in place would put it
        // on the first button.
        quiz->SetUpAnswers({"Right", "w1", "w2", "w3"}, true);
        ASSERT_NE(quiz->correctPick, 0);
        EXPECT_EQ(quiz->_TXTNames[size_t(quiz->correctPick)]->GetText(), "Right");
        ++seen[size_t(quiz->correctPick)];
    }
    EXPECT_EQ(seen[0], 0);
    // The product is positive only if each of the other three buttons held the right answer at
    // least once.
    EXPECT_GT(seen[1] * seen[2] * seen[3], 0);
}

TEST_F(QuizOptionsTest, OnePickOnlyUnlessMultipleAnswersAllowed) {
    quiz->SetUpAnswers({"Right", "w1", "w2", "w3"}, true);
    Pick(Wrong());
    EXPECT_TRUE(Marked(quiz->_ResWrong, Wrong()));
    // The right button is not revealed after a wrong pick unless showTheCorrectAnswer is set.
    EXPECT_FALSE(Marked(quiz->_ResCorrect, quiz->correctPick));
    Pick(quiz->correctPick);  // ignored
    EXPECT_EQ(wrongs, 1);
    EXPECT_EQ(rights, 0);
    EXPECT_EQ(sounds->calls, (std::vector<std::string>{"PlaySoundWrong1"}));

    // A new question hides the marks; with multiple answers the user picks until right.
    quiz->multilpeAnswer = true;
    quiz->SetUpAnswers({"Right", "w1", "w2", "w3"}, true);
    EXPECT_FALSE(Marked(quiz->_ResWrong, Wrong()));
    Pick(Wrong());
    Pick((quiz->correctPick + 2) % 4);
    Pick(quiz->correctPick);
    Pick(quiz->correctPick);  // ignored: answered
    // One wrong pick came from the first question and two from this one, since the test's counters
    // run on across set-ups.
    EXPECT_EQ(wrongs, 3);
    EXPECT_EQ(rights, 1);
    EXPECT_TRUE(Marked(quiz->_ResCorrect, quiz->correctPick));
    EXPECT_EQ(sounds->Count("PlaySoundCorrect"), 1);
}

TEST_F(QuizOptionsTest, ShowsTheRightButtonOnAWrongPickAndWaitsWhenAsked) {
    quiz->showTheCorrectAnswer = true;
    quiz->soundOnAnswer = false;
    // The second argument says whether picks count at once. With false they are ignored until
    // canClick is set.
    quiz->SetUpAnswers({"Right", "w1", "w2", "w3"}, false);
    Pick(Wrong());  // not yet accepted
    EXPECT_EQ(wrongs, 0);
    quiz->canClick = true;
    Pick(Wrong());
    EXPECT_EQ(wrongs, 1);
    EXPECT_TRUE(Marked(quiz->_ResCorrect, quiz->correctPick));
    EXPECT_TRUE(sounds->calls.empty());
}
