#pragma once
// Lives for the puzzle games and the weekly challenges: at most five, one back every two
// minutes counted from the first loss from full, all back for an advert or 50 coins. With
// none left the no-life dialog blocks play. A child of the global overlay, reached through
// its bridges.
#include <array>
#include <string>

#include "app/overlay/LifeBridge.h"
#include "runtime/core/Component.h"

namespace rt {
class Node;
class Text;
}  // namespace rt

class CoinManager;

class LifeManager : public rt::Component, public LifeBridge {
  public:
    static constexpr int kMaxLives = 5;
    static constexpr int kRestoreSeconds = 120;
    static constexpr int kRestorePrice = 50;
    static inline const std::string kLivesKey = "MyLivesLeftAmount";
    static inline const std::string kLastLostKey = "KeyLastTimeLostLife";

    // Scene data, set by the layout.
    rt::Node* _CTNHearts = nullptr;
    std::array<rt::Node*, kMaxLives> _OBJHearts{};
    rt::Node* _RectRestoreInHearts = nullptr;
    // The empty slots behind the hearts, and how far right hearts and slots move while every
    // life is full: no restore time shows then, so the row is centred in the bar.
    std::array<rt::Node*, kMaxLives> _HeartSlots{};
    float _HeartsShiftWhenFull = 0;
    rt::Text* _RestoringTxtHeart = nullptr;
    rt::Text* _RestoringTxtDialog = nullptr;
    rt::Node* _NoLiveLeftDialog = nullptr;
    CoinManager* _Coins = nullptr;  // pays for a full restore

    void Awake() override;
    // Restoring over time, after every update of the frame.
    void LateUpdate() override;

    void CallTheLIFEHelper(bool toEnable) override;
    bool IHaveLifeLeft(bool andShowNoLifeDialog) override;
    void MyLifeIsChanged(int lAmount) override;
    void RecheckHearts();
    void ClickWatchAdToRestore();
    void WatchRewardSuccess();
    void ClickSpendCoins();
    void SpendRestoreSuccessfully();
    void RestoreToFull();
    void ShowTheFooterHeart();
    void ShowTheNoLifeDialog();

    int Lives() const { return myLIVES; }
    bool IsEnabled() const { return _ENABLE; }
    const std::string& TimeLeftText() const { return _StringTimeLeftForMoreLife; }

  private:
    bool NoLifeDialogOpen() const;

    int myLIVES = kMaxLives;
    bool _ENABLE = false;
    std::string _StringTimeLeftForMoreLife;
    std::array<rt::Vec2, kMaxLives> heartHome_{};  // where the layout put each heart
    bool heartsPlaced_ = false;
};
