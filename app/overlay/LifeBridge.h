#pragma once
// What the overlay asks of the life manager; games reach it only through the overlay.
class LifeBridge {
  public:
    virtual ~LifeBridge() = default;
    // Show or hide the hearts.
    virtual void CallTheLIFEHelper(bool toEnable) = 0;
    // True when at least one life is left; with none left and the flag set, the no-life
    // dialog is shown.
    virtual bool IHaveLifeLeft(bool andShowNoLifeDialog) = 0;
    // Negative to lose lives.
    virtual void MyLifeIsChanged(int lAmount) = 0;
};
