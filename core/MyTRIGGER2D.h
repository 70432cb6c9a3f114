#pragma once
// Watches its object's 2D contacts, keeps those with the listed names or objects, and turns
// them into hooks and calls by name on a receiver (a contact of the player with an
// obstacle becomes the game's "YouFailed", for example).
#include <string>
#include <vector>

#include "core/MyEvent.h"
#include "runtime/core/Component.h"

class MyTRIGGER2D : public rt::Component {
  public:
    enum TargetCheckType { ByName = 0, ByGameobject = 1 };

    bool _ENABLE = true;
    TargetCheckType _MyTargetCheckType = ByName;
    std::vector<std::string> _MatchedNames;
    std::vector<rt::Node*> _MatchedObjects;  // compared only, never followed
    MyEvent _EVEnter, _EVExit, _EVCollide;
    rt::Node* _ReicevedMSGObj = nullptr;  // receives _MSG_Enter / _MSG_Exit with the other object
    std::string _MSG_Enter, _MSG_Exit;

    bool IsTarget(const rt::Node& other) const;

    void OnTriggerEnter2D(rt::Node& other) override;
    void OnTriggerExit2D(rt::Node& other) override;
    void OnCollisionEnter2D(rt::Node& other) override;
};
