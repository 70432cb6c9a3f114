// The economy's saves under SIGKILL: a child process runs coin gains, lost and restored lives,
// puzzle stages with their bonus and mission rewards on the real managers, reporting each
// save once it has returned; the parent kills it at a random moment, 1,000 times in a row on
// the same store, and each time checks that the store opens as it is and holds the last
// reported state or the one the save in flight would make, never a part of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppScenes.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "economy/CoinManager.h"
#include "economy/DailyMissions.h"
#include "economy/EconomyLayouts.h"
#include "economy/LifeManager.h"
#include "games/GameCatalogue.h"
#include "runtime/ui/Canvas.h"
#include "tests/support/AppTestFixture.h"

namespace {

constexpr int kKills = 1000;
constexpr int kOps = 4;
constexpr int kStageBonus = 5, kCoinGain = 3;
std::string StageKey() {
    return MyVari::GetKeyForPuzzleProgress(0);
}

struct State {
    int coins = 0, lives = LifeManager::kMaxLives, stage = 0, reward = 0;
    std::array<std::string, DailyMissions::kSlotCount> links;

    bool operator==(const State&) const = default;
    std::string Text() const {
        std::ostringstream out;
        out << coins << ' ' << lives << ' ' << stage << ' ' << reward;
        for (const std::string& l : links) out << ' ' << (l.empty() ? "-" : l);
        return out.str();
    }
    static State Parse(const std::string& line) {
        State s;
        std::istringstream in(line);
        in >> s.coins >> s.lives >> s.stage >> s.reward;
        for (std::string& l : s.links)
            if (in >> l && l == "-") l.clear();
        return s;
    }
    static State Stored(rt::PrefStore& p) {
        State s;
        s.coins = p.GetInt(CoinManager::kCashKey, 0);
        s.lives = p.GetInt(LifeManager::kLivesKey, LifeManager::kMaxLives);
        s.stage = p.GetInt(StageKey(), 0);
        s.reward = p.GetInt(DailyMissions::kProgressKey, 0);
        for (int k = 0; k < DailyMissions::kSlotCount; ++k)
            s.links[size_t(k)] = p.GetString(DailyMissions::kRewardPrefix + std::to_string(k), "");
        return s;
    }
};

std::string RewardName(int p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "RW_%03d.jpg", p);
    return buf;
}

// The states that economy operation `op` passes through on disk, from `s`, in order: every
// save it makes. A store after a kill must hold one of them or the state before.
std::vector<State> Steps(State s, int op) {
    std::vector<State> out;
    switch (op % kOps) {
        case 0:
            s.coins += kCoinGain;
            break;
        case 1:
            s.lives = s.lives > 1 ? s.lives - 1 : LifeManager::kMaxLives;
            break;
        case 2:
            s.stage += 1;
            s.coins += kStageBonus;
            break;
        case 3: {
            const size_t slot = size_t(op / kOps) % s.links.size();
            s.links[slot].clear();
            out.push_back(s);
            const int p = s.reward >= DailyMissions::totalReward || s.reward < 0 ? 0 : s.reward;
            s.links[slot] = RewardName(p);
            s.reward = p + 1;
            break;
        }
    }
    out.push_back(s);
    return out;
}

void WriteLine(int fd, const std::string& text) {
    const std::string line = text + "\n";  // shorter than PIPE_BUF: one write is one line
    if (write(fd, line.data(), line.size()) != ssize_t(line.size())) _exit(6);
}

class EconomyKill : public AppTestFixture {
  protected:
    void SetUp() override {
        data = std::make_unique<rt::DataFolder>("vyr-test");
        data->SetRoot(dir / "data");
        App() = AppServices{};
        App().data = data.get();
        settings.SetDefault("site.prefix", "https://fans.example");
        App().settings = &settings;
        App().tablesDir = VYR_TEST_SOURCE_DIR "/content";
        App().contentRoot = dir.Path();
        FixClock(MyDateTime::FromLocal(2024, 3, 10, 12, 0, 0, 0));
        UseEnglishTerms();
        InstallGameCatalogue();
        MakeEngine();
        RegisterEmptyScene();
        engine->LoadSceneNow("Empty");
        rt::Platform::Get().Reset();
        RecordAlerts();
    }

    // The child: its own connection to the store (none is open in the parent across fork),
    // the managers as the overlay and the home menu carry them, then operations until killed.
    [[noreturn]] void RunEconomy(int fd, int firstOp) {
        // Thousands of children would each log the reward photo they cannot fetch.
        if (!std::freopen("/dev/null", "w", stderr)) _exit(5);
        std::string message;
        auto store = rt::PrefStore::Open(StorePath(), &message);
        if (!store) _exit(5);
        App().prefs = store.get();
        rt::Node& overlay = rt::MakeCanvas(engine->PersistentRoot(), "Overlay");
        CoinManager& coins = BuildCoinManager(overlay);
        LifeManager& lives = BuildLifeManager(overlay, coins);
        rt::Node& tab = Root().AddUIChild("CTNDailyMissions");
        DailyMissions& missions = BuildDailyMissionsTab(tab);
        Frames(1);
        missions.PrepareTodayMission();
        WriteLine(fd, "ready " + State::Stored(*store).Text());
        for (int op = firstOp;; ++op) {
            switch (op % kOps) {
                case 0:
                    if (!coins.GainSomeCoin(kCoinGain)) _exit(7);
                    break;
                case 1:
                    lives.MyLifeIsChanged(lives.Lives() > 1 ? -1 : LifeManager::kMaxLives);
                    break;
                case 2: {
                    const int stage = store->GetInt(StageKey(), 0);
                    if (!coins.GainSomeCoin(kStageBonus, {{StageKey(), stage + 1}})) _exit(7);
                    break;
                }
                case 3: {
                    // A new reward in a slot: the slot is emptied as a new day does, then the
                    // mission's reward is handed out.
                    const int slot = (op / kOps) % DailyMissions::kSlotCount;
                    MyUtilities::UpdateSaveString(
                        DailyMissions::kRewardPrefix + std::to_string(slot), "");
                    missions.PrepareTodayMission();
                    missions.GetTheReward(slot);
                    break;
                }
            }
            WriteLine(fd, "done " + State::Stored(*store).Text());
        }
    }

    // A process's death loses nothing the kernel already holds, so the store may live in
    // memory: the saves skip the disk's sync and a thousand rounds take seconds, not minutes.
    std::string StorePath() const { return storeDir / "prefs.sqlite"; }

    rt::Settings settings;
    TempDir storeDir{std::filesystem::is_directory("/dev/shm") ? "/dev/shm/vyr-kill" : "vyr-kill"};
};

TEST_F(EconomyKill, EveryCompletedSaveSurvivesAKillAndTheStoreAlwaysOpens) {
    {
        // Today's missions exist, as after the home menu's first visit today.
        std::string message;
        auto store = rt::PrefStore::Open(StorePath(), &message);
        ASSERT_TRUE(store) << message;
        ASSERT_TRUE(store->SetString(DailyMissions::kCreatedKey, MyUtilities::GetStringDate(0)));
        ASSERT_TRUE(store->Save());
    }
    std::mt19937 rng(20261225);
    State expected;
    int op = 0, completed = 0, killedWhileOpening = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // A quarter of the kills land while the child starts and opens the store; the others
        // once it has told 0 to 3 completed saves, a moment later (inside the next save, or
        // the one after), so every round cuts work short however busy the machine is.
        const bool early = rng() % 4 == 0;
        const int linesFirst = 1 + int(rng() % 4);  // "ready", then that many saves
        const auto delay = std::chrono::microseconds(rng() % (early ? 5000 : 2500));
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunEconomy(fds[1], op);
        }
        close(fds[1]);
        std::string journal;
        char buf[4096];
        while (!early && std::count(journal.begin(), journal.end(), '\n') < linesFirst) {
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            journal.append(buf, size_t(n));
        }
        std::this_thread::sleep_for(delay);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself, status " << status << " at kill " << round;
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) journal.append(buf, size_t(n));
        close(fds[0]);

        std::istringstream lines(journal);
        std::string line;
        int done = 0;
        bool ready = false;
        while (std::getline(lines, line)) {
            const std::string kind = line.substr(0, line.find(' '));
            const State reported = State::Parse(line.substr(line.find(' ') + 1));
            if (kind == "ready") {
                ASSERT_EQ(reported, expected)
                    << "the child did not find the stored state, kill " << round;
                ready = true;
                continue;
            }
            const std::vector<State> steps = Steps(expected, op + done);
            ASSERT_EQ(reported, steps.back()) << "operation " << op + done << ", kill " << round;
            expected = reported;
            ++done;
        }
        if (!ready) ++killedWhileOpening;

        // The store opens as it is (nothing moved aside) and holds the last reported state,
        // or one of the states the operation in flight saves on its way.
        std::string message;
        auto store = rt::PrefStore::Open(StorePath(), &message);
        ASSERT_TRUE(store) << message << " after kill " << round;
        ASSERT_TRUE(message.empty()) << message << " after kill " << round;
        const State stored = State::Stored(*store);
        store.reset();
        op += done;
        completed += done;
        if (stored == expected) continue;
        const std::vector<State> steps = Steps(expected, op);
        bool known = false;
        for (size_t k = 0; k < steps.size(); ++k) {
            if (stored != steps[k]) continue;
            known = true;
            expected = stored;
            if (k + 1 == steps.size()) ++op;  // that operation was complete but not yet told
        }
        ASSERT_TRUE(known) << "after kill " << round << " the store holds " << stored.Text()
                           << "; last told " << expected.Text() << ", operation " << op;
    }
    for (const auto& entry : std::filesystem::directory_iterator(storeDir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << entry.path();
    // Enough work was cut short to mean something: saves of every kind completed.
    EXPECT_GT(completed, kKills / 2);
    std::printf("%d kills, %d completed saves, %d kills before the store was open\n", kKills,
                completed, killedWhileOpening);
}

}  // namespace

namespace {

TEST_F(EconomyKill, GoingToTheBackgroundMakesWhatIsPendingDurable) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string message;
        auto store = rt::PrefStore::Open(StorePath(), &message);
        if (!store) _exit(5);
        App().prefs = store.get();
        RegisterShellScenes(*engine, -1);
        store->SetInt("PendingValue", 42);  // written, not yet saved
        engine->EnterBackground();
        raise(SIGKILL);  // the system ends the app in the background
        _exit(6);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    std::string message;
    auto store = rt::PrefStore::Open(StorePath(), &message);
    ASSERT_TRUE(store) << message;
    EXPECT_EQ(store->GetInt("PendingValue", 0), 42);
}

}  // namespace
