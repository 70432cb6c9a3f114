#pragma once
// The overlay's life stand-in while no life manager is attached: lives are read from and
// written to the saved count ("MyLivesLeftAmount", 5 when absent), kept between 0 and 5.
#include "app/overlay/LifeBridge.h"
#include "runtime/core/Component.h"

class PlainLifeBridge : public rt::Component, public LifeBridge {
  public:
    static constexpr int kMaxLives = 5;
    void CallTheLIFEHelper(bool) override {}
    bool IHaveLifeLeft(bool andShowNoLifeDialog) override;
    void MyLifeIsChanged(int lAmount) override;
    int Lives() const;
};
